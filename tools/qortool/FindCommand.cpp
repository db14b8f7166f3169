// qortool find -f FILTER [-f FILTER...] PATH...: searches the all-symbols
// index of the code base as the panel's filter box does. For each filter:
//
//   >	FILTER	COUNT
//   KIND	SCOPE	NAME	PATH	LINE      (one per result, in index order)
//
// A filter that asks for nothing in particular ("*") lists the whole index.
#include "CodeBaseSession.h"

#include "core/FieldEscape.h"
#include "symbols/FilterFinder.h"

#include <cstdio>
#include <string>

namespace {

void appendResults(std::string& out, const ProjectFileDatabase& db, GlobalIndexPage& result,
                   const std::string& filter) {
    result.search(db, FilterFinder(filter), db.indexes().allSymbols.page());
    const GlobalIndexPage& page = result.effectivePage();
    out += ">\t";
    appendEscaped(out, filter);
    out.append("\t").append(std::to_string(page.count())).append("\n");
    for (const GlobalIndexEntry& e : page.names().entries()) {
        const ProjectFile* file = db.fileById(e.fileId);
        RecordKey k = RecordKey::read(file->symbols().symbolTable(), e.recordOffset);
        out.append(std::to_string(k.kind)).append("\t");
        appendEscaped(out, k.scope);
        out += "\t";
        appendEscaped(out, k.name);
        out += "\t";
        appendEscaped(out, file->info().GetFullPath());
        out.append("\t").append(std::to_string(k.line)).append("\n");
    }
}

int runFind(std::span<char*> args) {
    CodeBaseSession session("find");
    std::vector<std::string> filters;
    auto extra = [&filters](std::span<char*> a, size_t i) -> int {
        if (std::string_view(a[i]) != "-f")
            return 0;
        if (i + 1 >= a.size())
            return -1;
        filters.emplace_back(a[i + 1]);
        return 2;
    };
    if (int status = session.parseArgs(args, extra))
        return status;
    if (filters.empty())
        return usageError("find", "-f FILTER missing");
    // Only the tables a search compares and the results print are read.
    session.codeBase().tablesOnFirstUse = true;
    if (!session.load(false))
        return 1;
    ProjectFileDatabase& db = session.db();
    GlobalIndexPage result(GlobalIndexPage::kResultCapacity, GlobalIndexPage::kResultCapacity,
                           false);
    std::string out;
    for (const std::string& filter : filters) {
        // A cache entry found unusable while searching is parsed again and
        // the search repeated: its symbols may have been missed.
        const size_t start = out.size();
        do {
            out.resize(start);
            appendResults(out, db, result, filter);
        } while (db.reparseLostEntries() != 0);
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{
    "find", "[--macros FILE] [--cache FILE] [-j N] -f FILTER [-f FILTER...] PATH...",
    "search the symbol index with filter-box filters", runFind};

} // namespace

// qortool find -f FILTER [-f FILTER...] PATH...: searches the all-symbols
// index of the code base as the panel's filter box does. For each filter:
//
//   >	FILTER	COUNT
//   KIND	SCOPE	NAME	PATH	LINE      (one per result, in index order)
//
// A filter that asks for nothing in particular ("*") lists the whole index.
#include "CodeBaseSession.h"

#include "core/CheckedBytes.h"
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

// Loads the code base for a find: from the snapshot beside the cache, each
// table and snapshot block read when first used, or (`useSnapshot` off)
// from the cache alone. 0 when loaded, else the exit status.
int loadFor(CodeBaseSession& session, std::span<char*> args, std::vector<std::string>& filters,
            bool useSnapshot) {
    filters.clear();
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
    session.codeBase().readOnFirstUse = useSnapshot;
    session.codeBase().useSnapshot = useSnapshot;
    return session.load(false) ? 0 : 1;
}

int runFind(std::span<char*> args) {
    std::vector<std::string> filters;
    CodeBaseSession* session = &CodeBaseSession::create("find");
    if (int status = loadFor(*session, args, filters, true))
        return status;
    GlobalIndexPage result;
    std::string out;
    bool withSnapshot = true;
    for (size_t i = 0; i < filters.size(); ++i) {
        try {
            // A cache entry found unusable while searching is parsed again
            // and the search repeated: its symbols may have been missed.
            do {
                out.clear();
                appendResults(out, session->db(), result, filters[i]);
            } while (session->db().reparseLostEntries() != 0);
        } catch (const DamagedBytesException&) {
            if (!withSnapshot)
                throw; // only stored index arrays are proven as they are read
            withSnapshot = false;
            // A block of the index snapshot is not what was written: load
            // again without the snapshot (which writes a sound one) and
            // search again from this filter on.
            session = &CodeBaseSession::create("find");
            if (int status = loadFor(*session, args, filters, false))
                return status;
            --i;
            continue;
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{
    "find", "[--macros FILE] [--cache FILE] [-j N] -f FILTER [-f FILTER...] PATH...",
    "search the symbol index with filter-box filters", runFind};

} // namespace

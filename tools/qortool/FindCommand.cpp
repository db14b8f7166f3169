// qortool find -f FILTER [-f FILTER...] PATH...: searches the all-symbols
// index of the code base as the panel's filter box does. For each filter:
//
//   >	FILTER	COUNT
//   KIND	SCOPE	NAME	PATH	LINE      (one per result, in index order)
//
// A filter that asks for nothing in particular ("*") lists the whole index.
#include "Command.h"
#include "core/FieldEscape.h"

#include "symbols/FilterFinder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <cstdio>
#include <string>

bool loadCodeBase(ProjectFileDatabase& db, CodeBase& cb, bool progress);

namespace {

int runFind(std::span<char*> args) {
    CodeBase cb;
    std::vector<std::string> filters;
    std::string error;
    auto extra = [&filters](std::span<char*> a, size_t i) -> int {
        if (std::string_view(a[i]) != "-f")
            return 0;
        if (i + 1 >= a.size())
            return -1;
        filters.emplace_back(a[i + 1]);
        return 2;
    };
    if (!cb.parseArgs(args, extra, error))
        return usageError("find", error);
    if (filters.empty())
        return usageError("find", "-f FILTER missing");
    if (cb.paths.empty())
        return usageError("find", "PATH missing");
    ProjectFileDatabase db(standardFrontEnds());
    if (!loadCodeBase(db, cb, false))
        return 1;
    const GlobalIndexPage& all = db.indexes().allSymbols.page();
    GlobalIndexPage result(GlobalIndexPage::kResultCapacity, GlobalIndexPage::kResultCapacity,
                           false);
    std::string out;
    for (const std::string& filter : filters) {
        result.search(db, FilterFinder(filter), all);
        const GlobalIndexPage& page = result.effectivePage();
        out += ">\t";
        appendEscaped(out, filter);
        out += "\t" + std::to_string(page.count()) + "\n";
        for (const GlobalIndexEntry& e : page.names().entries()) {
            const ProjectFile* file = db.fileById(e.fileId);
            RecordKey k = RecordKey::read(file->symbols().symbolTable(), e.recordOffset);
            out += std::to_string(k.kind) + "\t";
            appendEscaped(out, k.scope);
            out += "\t";
            appendEscaped(out, k.name);
            out += "\t";
            appendEscaped(out, file->info().GetFullPath());
            out += "\t" + std::to_string(k.line) + "\n";
            if (out.size() > (1 << 16)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"find", "[--cache FILE] -f FILTER [-f FILTER...] PATH...",
                                       "search the symbol index with filter-box filters", runFind};

} // namespace

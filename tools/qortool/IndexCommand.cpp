// qortool index [--library] PATH...: builds the symbol database of the
// files below PATH (the default C++ and C# extension lists) and prints
//
//   files	N
//   symbols	N      (the all-symbols index)
//   types	N
//   namespaces	N
//
// With a terminal on stderr a progress bar runs while the files are parsed.
// With --cache FILE, files unchanged since FILE was written are indexed from
// it instead of being parsed, and FILE is written afterwards. A file that
// cannot be read gets "qortool: cannot read PATH: REASON" on stderr and
// keeps what the cache held for it.
#include "Command.h"

#include "options/GlobalOptions.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <cstdio>
#include <string>

// Shared by the commands that work on an indexed code base.
bool loadCodeBase(ProjectFileDatabase& db, CodeBase& cb, bool progress) {
    GlobalOptions defaults;
    defaults.SetDefaults();
    std::string error;
    if (!cb.load(db, defaults.GetCppExtensions(), defaults.GetCSharpExtensions(), progress,
                 error)) {
        std::fprintf(stderr, "qortool: %s\n", error.c_str());
        return false;
    }
    // Like a peer indexer's warning: the rest of the code base is complete,
    // so the command goes on and its status stays 0.
    for (const auto& [path, reason] : cb.unreadable)
        cannotRead(path.view(), reason);
    return true;
}

namespace {

int runIndex(std::span<char*> args) {
    CodeBase cb;
    std::string error;
    if (!cb.parseArgs(args, {}, error))
        return usageError("index", error);
    if (cb.paths.empty())
        return usageError("index", "PATH missing");
    ProjectFileDatabase db(standardFrontEnds());
    if (!loadCodeBase(db, cb, true))
        return 1;
    const SymbolIndexSet& set = db.indexes();
    std::printf("files\t%zu\nsymbols\t%u\ntypes\t%u\nnamespaces\t%zu\n", db.projectFiles().size(),
                set.allSymbols.page().count(), set.types.page().count(),
                set.namespaces.allNamespaces().size());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"index", "[--cache FILE] [--library] PATH...",
                                       "build the symbol database of source trees", runIndex};

} // namespace

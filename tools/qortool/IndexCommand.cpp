// qortool index [--library] PATH...: builds the symbol database of the
// files below PATH (the default C++ and C# extension lists) and prints
//
//   files	N
//   symbols	N      (the all-symbols index)
//   types	N
//   namespaces	N
//
// With a terminal on stderr a progress bar runs while the files are parsed,
// on -j N threads (default: every processor it may run on; CodeBase.h).
// With --cache FILE, files unchanged since FILE was written are indexed from
// it instead of being parsed, and FILE is written afterwards. A file that
// cannot be read gets "qortool: cannot read PATH: REASON" on stderr and
// keeps what the cache held for it. C++ files are read with the macros of
// --macros FILE, else of the shipped macro file (CodeBaseSession.h).
#include "CodeBaseSession.h"

#include <cstdio>
#include <string>

namespace {

int runIndex(std::span<char*> args) {
    CodeBaseSession& session = CodeBaseSession::create("index");
    if (int status = session.parseArgs(args))
        return status;
    if (!session.load(true))
        return 1;
    const ProjectFileDatabase& db = session.db();
    const SymbolIndexSet& set = db.indexes();
    std::printf("files\t%zu\nsymbols\t%u\ntypes\t%u\nnamespaces\t%zu\n", db.projectFiles().size(),
                set.allSymbols.page().count(), set.types.page().count(),
                set.namespaces.allNamespaces().size());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"index",
                                       "[--macros FILE] [--cache FILE] [--library] [-j N] PATH...",
                                       "build the symbol database of source trees", runIndex};

} // namespace

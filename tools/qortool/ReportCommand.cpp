// qortool report [--name NAME] PATH...: the statistics report of the code
// base (files, lines, symbols by kind), as the "Solution Statistics" dialog
// shows it, with its CR LF line ends.
#include "Command.h"

#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/StatisticsReport.h"

#include <cstdio>
#include <string>

bool loadCodeBase(ProjectFileDatabase& db, CodeBase& cb, bool progress);

namespace {

int runReport(std::span<char*> args) {
    CodeBase cb;
    cb.allowCache = false;
    std::string name;
    std::string error;
    auto extra = [&name](std::span<char*> a, size_t i) -> int {
        if (std::string_view(a[i]) != "--name")
            return 0;
        if (i + 1 >= a.size())
            return -1;
        name = a[i + 1];
        return 2;
    };
    if (!cb.parseArgs(args, extra, error))
        return usageError("report", error);
    if (cb.paths.empty())
        return usageError("report", "PATH missing");
    ProjectFileDatabase db(standardFrontEnds());
    if (!loadCodeBase(db, cb, false))
        return 1;
    StringX text;
    StatisticsReport(db, name).build(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"report", "[--name NAME] [--library] PATH...",
                                       "print the statistics report of source trees", runReport};

} // namespace

// qortool report [--name NAME] PATH...: the statistics report of the code
// base (files, lines, symbols by kind), as the "Solution Statistics" dialog
// shows it, with its CR LF line ends.
#include "CodeBaseSession.h"

#include "symbols/index/StatisticsReport.h"

#include <cstdio>
#include <string>

namespace {

int runReport(std::span<char*> args) {
    CodeBaseSession& session = CodeBaseSession::create("report");
    session.codeBase().allowCache = false;
    std::string name;
    auto extra = [&name](std::span<char*> a, size_t i) -> int {
        if (std::string_view(a[i]) != "--name")
            return 0;
        if (i + 1 >= a.size())
            return -1;
        name = a[i + 1];
        return 2;
    };
    if (int status = session.parseArgs(args, extra))
        return status;
    if (!session.load(false))
        return 1;
    StringX text;
    StatisticsReport(session.db(), name).build(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"report",
                                       "[--name NAME] [--macros FILE] [--library] [-j N] PATH...",
                                       "print the statistics report of source trees", runReport};

} // namespace

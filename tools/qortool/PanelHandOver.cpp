// qortool panel, as qortool runs it: replaces this process with
// qortool-panel from qortool's own folder (PanelCommand.h), which runs the
// command with the same arguments, standard streams and exit status.
#include "Command.h"
#include "PanelCommand.h"

#include "core/FileError.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string panelProgramPath() {
    char resolved[PATH_MAX];
    if (!::realpath("/proc/self/exe", resolved))
        return std::string(panelProgramName);
    std::string path(resolved);
    path.erase(path.rfind('/') + 1);
    return path.append(panelProgramName);
}

int runPanelProgram(std::span<char*> args) {
    const std::string program = panelProgramPath();
    std::vector<char*> argv;
    argv.reserve(args.size() + 3);
    argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(const_cast<char*>("panel"));
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(program.c_str(), argv.data());
    const int error = errno;
    std::fprintf(stderr, "qortool: cannot run %s: %s\n", program.c_str(),
                 fileErrorText(error).c_str());
    return 1;
}

const CommandRegistration registration{"panel", panelCommandUsage, panelCommandSummary,
                                       runPanelProgram};

} // namespace

/*
 * Turns the arguments into an action, a list of paths and the first unknown-option message. It
 * then sorts existing paths into one solution, library files and other paths, resolving each one
 * against a given folder. Switches count only before "--", and the last action switch wins. Paths
 * that stat cannot reach become problem messages instead of entries.
 */
#include "QorCommandLine.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace {

// Lengths must match first; the bytes are then compared after std::tolower, and the cast to
// unsigned char keeps negative chars inside tolower's range.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The switch an argument names ("-RegServer", "/unregserver"), if any.
bool isSwitch(std::string_view argument, std::string_view name) {
    return argument.size() > 1 && (argument[0] == '-' || argument[0] == '/') &&
           equalsIgnoringCase(argument.substr(1), name);
}

std::string extensionOf(const std::filesystem::path& path) {
    // Lowercased so that "X.SLN" matches ".sln"; a path without an extension gives an empty
    // string.
    std::string extension = path.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

} // namespace

const char* const kQorUsage =
    "usage: qor [PATH...]\n"
    "       qor -RegServer | -UnregServer\n"
    "Shows the Qorvane panel in a window of its own. A workspace (.dsw) or solution\n"
    "(.sln) is opened, a library file (.qorlib) loaded for this session, other files\n"
    "and folders are added as manually added files. Without a display, prints the\n"
    "rows of the solution view and exits.\n"
    "  -RegServer, -UnregServer   register or remove the program's entries and exit\n"
    "                             (also with \"/\", in any case)\n";

QorCommandLine parseQorCommandLine(const std::vector<std::string>& arguments) {
    QorCommandLine line;
    bool switches = true;
    for (const std::string& argument : arguments) {
        // After "--" every argument, even "-RegServer", falls through to the paths.
        if (switches && argument == "--") {
            switches = false;
        } else if (switches && isSwitch(argument, "RegServer")) {
            line.action = QorCommandLine::RegisterServer;
        } else if (switches && isSwitch(argument, "UnregServer")) {
            line.action = QorCommandLine::UnregisterServer;
        } else if (switches && (argument == "-h" || argument == "--help")) {
            line.action = QorCommandLine::Help;
        } else if (switches && argument.size() > 1 && argument[0] == '-') {
            if (line.error.empty())
                line.error = "unknown option " + argument;
        } else {
            line.paths.push_back(argument);
        }
    }
    return line;
}

OpenRequest classifyPaths(const std::vector<std::string>& paths, const std::string& currentFolder) {
    namespace fs = std::filesystem;
    OpenRequest request;
    for (const std::string& given : paths) {
        fs::path path(given);
        if (path.is_relative())
            path = fs::path(currentFolder) / path;
        // lexically_normal removes "." and ".." without touching the file system, so "a/../b.sln"
        // becomes currentFolder/b.sln.
        const std::string full = path.lexically_normal().string();
        struct stat status;
        // stat follows symbolic links, so a link to a .sln file counts as a regular file; errno's
        // text goes into the problem message.
        if (::stat(full.c_str(), &status) != 0) {
            request.problems.push_back("cannot open " + given + ": " + std::strerror(errno));
            continue;
        }
        const std::string extension = extensionOf(path);
        const bool file = S_ISREG(status.st_mode);
        // Only regular files are sorted by extension; a folder named "x.sln" becomes a manual
        // path.
        if (file && (extension == ".dsw" || extension == ".sln")) {
            if (request.solution.empty())
                request.solution = full;
            else
                request.problems.push_back("one workspace or solution at a time: " + given +
                                           " is left out");
        } else if (file && extension == ".qorlib") {
            request.libraries.push_back(full);
        } else {
            request.manualPaths.push_back(full);
        }
    }
    return request;
}

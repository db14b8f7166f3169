// The command line of the standalone program:
//
//   qor [-RegServer | -UnregServer] [PATH...]
//
// A switch is introduced by "-" or "/" and compared without regard to case;
// "-h" and "--help" ask for the usage, "--" ends the switches. Every other
// argument is a path: a workspace (.dsw) or solution (.sln) to open, a
// library file (.qorlib) to load for this session, or files and folders to
// add as manually added files (folders walked, files kept by extension).
#pragma once

#include <string>
#include <vector>

struct QorCommandLine {
    enum Action { Run, RegisterServer, UnregisterServer, Help };

    Action action = Run;
    std::vector<std::string> paths;
    std::string error; // an option we do not know; empty when none
};

QorCommandLine parseQorCommandLine(const std::vector<std::string>& arguments);

// What the paths of a command line ask for, as absolute paths.
struct OpenRequest {
    std::string solution;                 // the workspace or solution
    std::vector<std::string> libraries;   // library files
    std::vector<std::string> manualPaths; // files and folders to add
    std::vector<std::string> problems;    // a message per path that cannot be used
};

// Relative paths are taken from `currentFolder`. Only the first workspace or
// solution is opened (one can be open at a time); a path that names nothing
// is reported and left out.
OpenRequest classifyPaths(const std::vector<std::string>& paths, const std::string& currentFolder);

extern const char* const kQorUsage;

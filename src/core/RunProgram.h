// Running another program, without a shell: either waiting for it and
// collecting what it writes (runProgram), or starting it and letting it run
// on its own (startProgram: an editor, a browser, a file manager).
//
// The program gets an argument list (no word splitting, no quoting, nothing
// a shell would interpret), standard input from /dev/null, and one pipe for
// both standard output and standard error. A program that does not finish in
// time is killed, so a hanging tool can never hold up its caller:
//
//   ProgramRun run = runProgram({"/usr/bin/c++", "-xc++", "-E", "-v", "/dev/null"},
//                               {{"LC_ALL", "C"}}, 10000);
//   if (run.exited && run.exitStatus == 0) ... run.output ...
#pragma once

#include "core/StringX.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ProgramRun {
    bool started = false;  // the program could be started
    bool exited = false;   // it ended by itself (not by a signal, not killed)
    bool timedOut = false; // it was killed after the time limit
    int exitStatus = -1;   // its exit status when `exited`
    std::string output;    // standard output and error, as written, cut at the size limit
};

// Runs argv[0] (a path, or a bare name looked up in PATH) with the arguments
// argv[1...] and the caller's environment, with `environment` entries set on
// top of it. Waits at most `timeoutMs` of real time; keeps at most
// `maxOutputBytes` of the output (the rest is read and dropped, so the
// program never blocks on a full pipe).
ProgramRun runProgram(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment,
                      int timeoutMs, size_t maxOutputBytes = 1 << 20);

struct ProgramStart {
    bool started = false; // the program is running
    int error = 0;        // why not: an errno value (ENOENT when it is not found)
    StringX program;      // the file that was run (empty when not found)
};

// Starts argv[0] (a path, or a bare name looked up in PATH) with the
// arguments argv[1...] in a session of its own, standard input from
// /dev/null and the caller's standard output and error, and returns at once.
// A program that cannot be run is reported here, never later; a program
// that ends with a failure status or a signal is logged (Warning) when it
// is collected.
ProgramStart startProgram(const std::vector<std::string>& argv);

// The full path of the executable file `name` in the folders of PATH, first
// match; empty when there is none. A name holding a "/" is returned as it is
// when it names an executable file.
StringX findProgramOnPath(std::string_view name);

// The script language of `qortool session`: one command a line, checked as a
// whole before anything runs.
//
//   # a comment line; blank lines are ignored
//   add src/shapes.h          paths are taken relative to the working folder
//   tick 100                  milliseconds of the session's clock
//   observer on
//   print
//
// readSessionScript turns the text into steps, or lists every line it cannot
// take with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SessionStep {
    enum Kind {
        Load,         // PATH
        Queue,        // PATH
        Add,          // PATH
        Open,         // PATH
        Close,        // PATH
        Active,       // PATH
        Next,         // PATH
        Changed,      // FOLDER (as PATH)
        Datagram,     // PATH
        Tick,         // MS
        Observer,     // on|off
        Log,          // on|off
        RemoveManual, // the rest take no argument
        Process,
        Suspend,
        Resume,
        Reset,
        Save,
        ReparseAll,
        Print,
        Libraries,
    };

    Kind kind;
    int line;         // in the script, from 1
    std::string path; // absolute, without "." or ".." components
    uint64_t ms = 0;  // Tick
    bool on = false;  // Observer, Log
};

struct SessionScriptError {
    int line;
    std::string reason;
};

// Reads the whole script; `errors` is empty when every line was understood.
// Relative paths are made absolute against `workingFolder`.
std::vector<SessionStep> readSessionScript(std::string_view text, std::string_view workingFolder,
                                           std::vector<SessionScriptError>& errors);

// Reads one line (trimmed, not a comment) into `step`; the reason when it
// cannot take it, else empty.
std::string readSessionLine(std::string_view line, std::string_view workingFolder,
                            SessionStep& step);

// `path` made absolute against `workingFolder` and cleaned of ".", ".." and
// repeated or trailing separators.
std::string absoluteCommandPath(std::string_view path, std::string_view workingFolder);

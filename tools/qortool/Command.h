// The subcommand table of qortool.
//
// Each subcommand lives in a file of its own and registers itself with one
// static object:
//
//   static int runLex(std::span<char*> args);   // args after the name
//   static const CommandRegistration lex{"lex", "[--plain] FILE", "lex a C++ file", runLex};
//
// A command returns the process exit status: 0 on success, 1 when an input
// cannot be read (after a message on stderr), 2 on bad arguments (use
// usageError). `qortool CMD --help` prints the usage line without running it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

struct Command {
    std::string_view name;
    std::string_view usage;   // arguments after the name, e.g. "[--plain] FILE"
    std::string_view summary; // one line for the overview
    int (*run)(std::span<char*> args);
};

// Registers a command at static-initialisation time.
struct CommandRegistration {
    CommandRegistration(std::string_view name, std::string_view usage, std::string_view summary,
                        int (*run)(std::span<char*>));
};

// All registered commands, sorted by name.
const std::vector<Command>& allCommands();

// Prints "qortool: MESSAGE" and the command's usage line to stderr; returns 2.
int usageError(std::string_view command, std::string_view message);

// Prints "qortool: cannot read PATH: REASON" to stderr, REASON being the
// system's text for the error number `error` ("No such file or directory");
// without ": REASON" when `error` is 0. Returns 1.
int cannotRead(std::string_view path, int error);
// The same for "cannot write".
int cannotWrite(std::string_view path, int error);

class GlobalOptions;
// Loads the global options file at `path` into `options`; on failure prints
// "qortool: 'PATH' is not a usable global options file: WHY" and returns false.
bool loadGlobalOptions(const char* path, GlobalOptions& options);

// qortool: the command-line front end. Dispatches to the registered subcommands.
#include "Command.h"

#include "core/FileError.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef QOR_WITH_MIMALLOC
#include <mimalloc.h>
#endif

namespace {

// Built on first call, so registrations that run during static initialization of other files find
// the list constructed, whatever order those files are initialized in.
std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

void printUsage(FILE* out) {
    std::fprintf(out, "usage: qortool [--help | --version] COMMAND [ARGS...]\n\ncommands:\n");
    for (const Command& c : allCommands())
        std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.summary.size()), c.summary.data());
    std::fprintf(out, "\n'qortool COMMAND --help' shows a command's arguments.\n");
}

} // namespace

// Every registration re-sorts the whole list by name, so usage listings and lookups see commands
// in name order whatever order the files registered them; with equal names, which comes first is
// not fixed, since std::sort is not stable.
CommandRegistration::CommandRegistration(std::string_view name, std::string_view usage,
                                         std::string_view summary, int (*run)(std::span<char*>)) {
    auto& commands = registry();
    commands.push_back({name, usage, summary, run});
    std::sort(commands.begin(), commands.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
}

const std::vector<Command>& allCommands() {
    return registry();
}

namespace {
int fileError(std::string_view verb, std::string_view path, int error) {
    // An error of 0 adds no reason, giving just "qortool: cannot read a.h".
    std::string reason = error != 0 ? ": " + fileErrorText(error) : "";
    std::fprintf(stderr, "qortool: %.*s %.*s%s\n", static_cast<int>(verb.size()), verb.data(),
                 static_cast<int>(path.size()), path.data(), reason.c_str());
    return 1;
}
} // namespace

int cannotRead(std::string_view path, int error) {
    return fileError("cannot read", path, error);
}

int cannotWrite(std::string_view path, int error) {
    return fileError("cannot write", path, error);
}

int usageError(std::string_view command, std::string_view message) {
    std::fprintf(stderr, "qortool: %.*s\n", static_cast<int>(message.size()), message.data());
    for (const Command& c : allCommands())
        if (c.name == command)
            std::fprintf(stderr, "usage: qortool %.*s %.*s\n", static_cast<int>(c.name.size()),
                         c.name.data(), static_cast<int>(c.usage.size()), c.usage.data());
    // Status 2 marks a bad command line, as main also uses; file failures return 1.
    return 2;
}

int main(int argc, char** argv) {
#ifdef QOR_WITH_MIMALLOC
    mi_option_enable(mi_option_large_os_pages);
#endif
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
        printUsage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("qortool %s\n", QOR_VERSION_TEXT);
        return 0;
    }
    for (const Command& c : allCommands()) {
        if (c.name != first)
            continue;
        // Skips the program and command names; argc is at least 2 here, so the count is not
        // negative.
        std::span<char*> args(argv + 2, static_cast<size_t>(argc - 2));
        // Any "--help" wins, even as an option's value: "qortool symbols --macros --help" prints
        // usage instead of running.
        if (std::any_of(args.begin(), args.end(),
                        [](const char* a) { return std::strcmp(a, "--help") == 0; })) {
            std::printf("usage: qortool %.*s %.*s\n%.*s\n", static_cast<int>(c.name.size()),
                        c.name.data(), static_cast<int>(c.usage.size()), c.usage.data(),
                        static_cast<int>(c.summary.size()), c.summary.data());
            return 0;
        }
        return c.run(args);
    }
    std::fprintf(stderr, "qortool: unknown command '%s'\n", argv[1]);
    printUsage(stderr);
    return 2;
}

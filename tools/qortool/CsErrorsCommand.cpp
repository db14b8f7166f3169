// qortool cs-errors [--named] FILE: parses a C# file with error reporting on
// and prints the error text exactly as the parser built it: numbered
// ("E2 [4, 17]: Semicolon expected") or, with --named, by name
// ("SemicolonExpected(4,17)"). Exits 0 whether or not errors were reported.
#include "Command.h"

#include "core/CharInputStream.h"
#include "core/ParserException.h"
#include "csharp/CsParser.h"

#include <cstdio>
#include <string_view>

namespace {

int runCsErrors(std::span<char*> args) {
    bool named = false;
    const char* path = nullptr;
    for (const char* arg : args) {
        std::string_view a = arg;
        if (a == "--named")
            named = true;
        else if (a.starts_with("--"))
            return usageError("cs-errors", "unknown option '" + std::string(a) + "'");
        else if (path)
            return usageError("cs-errors", "one input file expected");
        else
            path = arg;
    }
    if (!path)
        return usageError("cs-errors", "no input file");
    auto stream = std::make_unique<FileCharInputStream>(StringX(path));
    if (!stream->isOpen())
        return cannotRead(path, stream->error());
    CsCompilationUnit unit;
    CsParser parser(std::move(stream), unit, named ? CsReporting::Named : CsReporting::Numbered);
    try {
        parser.parse();
    } catch (const ParserException&) {
        // what was reported up to the stop is still the answer
    }
    const StringX& text = parser.errorText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

const CommandRegistration registration{"cs-errors", "[--named] FILE",
                                       "print the syntax errors of a C# file", runCsErrors};

} // namespace

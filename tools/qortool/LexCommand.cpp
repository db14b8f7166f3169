// qortool lex [--plain] [--macros FILE] FILE: the tokens of a C++ file, one per line:
//
//   line<TAB>column<TAB>kind<TAB>text
//
// kind is the token's integer code, text escaped as every qortool field; the
// last line is the EndOfFile token. Managed mode (the C++/CLI words) unless
// --plain. Macros are expanded from the macro file given with --macros (read
// as the macro database is: its #define lines with parameters and bodies);
// without it none are.
#include "Command.h"
#include "MacroOption.h"
#include "core/FieldEscape.h"

#include "core/CharInputStream.h"
#include "core/CommandLinePath.h"
#include "cpp/LexerCPP.h"
#include "cpp/LexerTokenStreamCPP.h"
#include "cpp/MacroDatabase.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int runLex(std::span<char*> args) {
    bool managed = true;
    StringX path;
    const char* macroPath = nullptr;
    for (size_t i = 0; i < args.size(); ++i) {
        char* arg = args[i];
        std::string_view a = arg;
        if (a == "--plain")
            managed = false;
        else if (a == "--macros") {
            if (i + 1 == args.size())
                return usageError("lex", "--macros needs a FILE");
            macroPath = args[++i];
        } else if (a.starts_with("--"))
            return usageError("lex", "unknown option " + std::string(a));
        else if (!path.empty())
            return usageError("lex", "more than one FILE");
        else
            path = commandLinePath(arg);
    }
    if (path.empty())
        return usageError("lex", "FILE missing");

    auto input = std::make_unique<FileCharInputStream>(path);
    if (!input->isOpen())
        return cannotRead(path.view(), input->error());
    MacroDatabase macros;
    if (!loadMacroOption(macroPath, macros))
        return 1;
    LexerTokenStreamCPP tokens(
        std::make_unique<LexerCPP>(std::move(input), &macros, LexerOptionsCPP{.managed = managed}));

    std::string out;
    out.reserve(1 << 16);
    for (tokens.prime(); tokens.current(); tokens.advance()) {
        const TokenCPP& t = *tokens.current();
        out += std::to_string(t.line);
        out += '\t';
        out += std::to_string(t.column);
        out += '\t';
        out += std::to_string(t.kind);
        out += '\t';
        appendEscaped(out, t.text.view());
        out += '\n';
        if (out.size() >= (1 << 16) - 1024) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration lex{"lex", "[--plain] [--macros FILE] FILE", "lex a C++ file into tokens",
                              runLex};

} // namespace

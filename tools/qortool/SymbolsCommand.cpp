// qortool symbols [--macros FILE] FILE...: the symbols the front ends find in
// each file, in the listing of SymbolListing.h. A file ending in ".cs" goes to
// the C# front end, whose parse keeps no line figures (its "#" line is 0 0);
// every other file to the C++ front end:
//
//   =	a.h
//   0	1	3	0	-1		A				(class A, no bases)
//   #	1	1
//
// With --macros the macro file's macros are expanded while lexing, as the
// product does with its shipped and user macro files; without it none are.
// An unreadable FILE is reported on stderr and the others are still listed;
// the exit status is then 1.
#include "Command.h"
#include "MacroOption.h"
#include "symbols/model/SymbolListing.h"

#include "core/CharInputStream.h"
#include "cpp/MacroDatabase.h"
#include "cpp/parser/ParseFileCPP.h"
#include "csharp/CsFileParse.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool isCSharpFile(std::string_view path) {
    if (path.size() < 3)
        return false;
    std::string_view ext = path.substr(path.size() - 3);
    return ext[0] == '.' && (ext[1] | 0x20) == 'c' && (ext[2] | 0x20) == 's';
}

int runSymbols(std::span<char*> args) {
    const char* macroPath = nullptr;
    std::vector<const char*> files;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (a == "--macros") {
            if (i + 1 >= args.size())
                return usageError("symbols", "--macros needs a FILE");
            macroPath = args[++i];
        } else if (a.starts_with("--")) {
            return usageError("symbols", "unknown option " + std::string(a));
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty())
        return usageError("symbols", "FILE missing");

    MacroDatabase macros;
    if (!loadMacroOption(macroPath, macros))
        return 1;

    int status = 0;
    std::string out;
    out.reserve(1 << 16);
    for (const char* path : files) {
        auto input = std::make_unique<FileCharInputStream>(StringX(path));
        if (!input->isOpen()) {
            status = cannotRead(path, input->error());
            continue;
        }
        if (isCSharpFile(path)) {
            LocalSymbolContainer symbols;
            if (!parseCSharpFile(std::move(input), symbols))
                std::fprintf(stderr, "qortool: %s: the parse stopped making progress\n", path);
            appendSymbolListing(out, path, symbols, 0, 0);
            continue;
        }
        LocalSymbolContainer symbols(false);
        const ParseFiguresCPP figures = parseFileCPP(std::move(input), &macros, symbols, path);
        appendSymbolListing(out, path, symbols, figures.lastLine, figures.codeLineCount);
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        return 1;
    return status;
}

const CommandRegistration symbols{"symbols", "[--macros FILE] FILE...",
                                  "list the symbols of C++ and C# files", runSymbols};

} // namespace

// qortool symbols [--macros FILE] FILE...: the symbols the C++ front end finds
// in each file, in the listing of SymbolListing.h:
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
#include "SymbolListing.h"

#include "core/CharInputStream.h"
#include "cpp/MacroDatabase.h"
#include "cpp/parser/MacroFileLoader.h"
#include "cpp/parser/ParseFileCPP.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool isReadableFile(const char* path) {
    std::error_code ec;
    return !std::filesystem::is_directory(path, ec);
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
    if (macroPath) {
        if (!isReadableFile(macroPath) || !loadMacroFile(StringX(macroPath), macros)) {
            std::fprintf(stderr, "qortool: cannot read %s\n", macroPath);
            return 1;
        }
        macros.sort();
    }

    int status = 0;
    std::string out;
    out.reserve(1 << 16);
    for (const char* path : files) {
        auto input = std::make_unique<FileCharInputStream>(StringX(path));
        if (!input->isOpen()) {
            std::fprintf(stderr, "qortool: cannot read %s\n", path);
            status = 1;
            continue;
        }
        LocalSymbolContainer symbols(false);
        const ParseFiguresCPP figures = parseFileCPP(std::move(input), &macros, symbols, path);
        // A folder opens but reads as nothing; only then is it worth asking.
        if (symbols.empty() && figures.lastLine <= 1 && !isReadableFile(path)) {
            std::fprintf(stderr, "qortool: cannot read %s: is a folder\n", path);
            status = 1;
            continue;
        }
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
                                  "list the symbols of C++ files", runSymbols};

} // namespace

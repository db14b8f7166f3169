// qortool cs-symbols FILE...: the local symbols of C# files, in the listing
// format of `qortool symbols` (SymbolListing.h). The C# parse keeps no line
// figures, so every listing ends with "#\t0\t0".
#include "Command.h"
#include "SymbolListing.h"

#include "core/CharInputStream.h"
#include "csharp/CsFileParse.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool isDirectory(const char* path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

int runCsSymbols(std::span<char*> args) {
    if (args.empty())
        return usageError("cs-symbols", "no input file");
    int status = 0;
    std::string out;
    for (const char* path : args) {
        auto stream = std::make_unique<FileCharInputStream>(StringX(path));
        if (isDirectory(path) || !stream->isOpen()) {
            std::fprintf(stderr, "qortool: cannot read '%s'\n", path);
            status = 1;
            continue;
        }
        LocalSymbolContainer symbols;
        if (!parseCSharpFile(std::move(stream), symbols))
            std::fprintf(stderr, "qortool: '%s': the parse stopped making progress\n", path);
        appendSymbolListing(out, path, symbols, 0, 0);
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

const CommandRegistration registration{"cs-symbols", "FILE...", "list the symbols of C# files",
                                       runCsSymbols};

} // namespace

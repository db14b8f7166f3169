#include "MacroOption.h"

#include "core/CommandLinePath.h"
#include "cpp/parser/MacroFileLoader.h"

#include <cstdio>
#include <filesystem>

bool loadMacroOption(const char* typed, MacroDatabase& macros) {
    if (!typed)
        return true;
    const StringX path = commandLinePath(typed);
    std::error_code ec;
    if (std::filesystem::is_directory(path.c_str(), ec) || !loadMacroFile(path, macros)) {
        std::fprintf(stderr, "qortool: cannot read macro file %s\n", path.c_str());
        return false;
    }
    macros.sort();
    return true;
}

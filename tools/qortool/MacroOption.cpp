#include "MacroOption.h"

#include "cpp/parser/MacroFileLoader.h"

#include <cstdio>
#include <filesystem>

bool loadMacroOption(const char* path, MacroDatabase& macros) {
    if (!path)
        return true;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec) || !loadMacroFile(StringX(path), macros)) {
        std::fprintf(stderr, "qortool: cannot read macro file %s\n", path);
        return false;
    }
    macros.sort();
    return true;
}

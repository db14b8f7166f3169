/*
 * Backs the --macros option: a null path is accepted with the database left untouched; otherwise
 * the file is loaded, reported on failure, then sorted.
 */
#include "MacroOption.h"
#include "Command.h"

#include "cpp/parser/MacroFileLoader.h"

#include <string>

bool loadMacroOption(const char* path, MacroDatabase& macros) {
    if (!path)
        return true;
    int error = 0;
    if (!loadMacroFile(StringX(path), macros, &error)) {
        cannotRead("macro file " + std::string(path), error);
        return false;
    }
    macros.sort();
    return true;
}

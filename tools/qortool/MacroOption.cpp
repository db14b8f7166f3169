#include "MacroOption.h"
#include "Command.h"

#include "core/CommandLinePath.h"
#include "cpp/parser/MacroFileLoader.h"

#include <string>

bool loadMacroOption(const char* typed, MacroDatabase& macros) {
    if (!typed)
        return true;
    const StringX path = commandLinePath(typed);
    int error = 0;
    if (!loadMacroFile(path, macros, &error)) {
        cannotRead("macro file " + path.str(), error);
        return false;
    }
    macros.sort();
    return true;
}

// What the lexer reads of a macro symbol, in one place.
#pragma once

#include "symbols/model/LocalSymbol_Macro.h"

#include <string_view>

inline std::string_view macroName(const LocalSymbol_Macro& m) {
    return m.name();
}
inline std::string_view macroBody(const LocalSymbol_Macro& m) {
    return m.body.view();
}
inline size_t macroParameterCount(const LocalSymbol_Macro& m) {
    return m.params.size();
}
inline bool macroIsObjectLike(const LocalSymbol_Macro& m) {
    return m.objectLike;
}

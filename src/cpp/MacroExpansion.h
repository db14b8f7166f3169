// The internal form of macro bodies and its expansion.
//
// A body is a byte string where "%d" names parameter d ("0".."9" for 0..9,
// "A".."Z" for 10..35), "%%" is one literal "%", and every other byte is
// itself. ‘#define MAX(a,b) ((a)>(b)?(a):(b))’ is stored as
//
//   ( ( %0 ) > ( %1 ) ? ( %0 ) : ( %1 ) )
//
// and expandMacroBody(that, 2, {"x", "y"}, out) gives "( ( x ) > ( y ) ? ( x ) : ( y ) )".
#pragma once

#include "core/StringX.h"

#include <span>
#include <string_view>

class LocalSymbol_Macro;

// Appends `text` with every "%" doubled, after one blank when `blankBefore`
// is set and the body is not empty.
void appendMacroLiteral(StringX& body, std::string_view text, bool blankBefore);

// Appends the reference to parameter `index` (0..35), with the same blank rule.
void appendMacroParameter(StringX& body, int index, bool blankBefore);

// Fills `out` with `body` with each parameter reference replaced by its
// argument. Returns false, after an event-log line, when the argument count
// differs from `parameterCount` ("Invalid number of arguments"), when the body
// ends in a lone "%" or names a parameter that does not exist ("Corrupt
// internal macro - ..."); `out` is then unspecified.
bool expandMacroBody(std::string_view body, size_t parameterCount,
                     std::span<const StringX> arguments, StringX& out);

// expandMacroBody over a macro symbol's body and parameters.
bool expandMacro(const LocalSymbol_Macro& macro, std::span<const StringX> arguments, StringX& out);

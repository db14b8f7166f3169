// The `qortool symbols` listing of one file's symbols: the line
// "=<TAB>path", one line per symbol in container order, then
// "#<TAB>lastLine<TAB>codeLineCount".
//
// A symbol line is index, line, kind, access, parent, scope and name, tab
// separated, followed by the kind's own fields:
//
//   function kinds (11, 12, 13, 15, 17)  returnType, params, flags, endLine
//   property, event, variable, constant   type
//   typedef                               aliasedType
//   class-like kinds (3 to 6)             bases joined by ",", displaySuffix, extraText
//   macro                                 "object" or the parameters joined by ",", body
//
// index counts from 0; parent is the parent's index in the same listing, or
// -1; flags are the names of the set flags joined by "," (isVirtual,isConst),
// or "-" for none. Texts are the stored bytes through appendEscaped, so the
// scope "N" 0x86 "C" prints as N\x86C:
//
//   0	4	3	0	-1		Button	Control			(a class with one
//   base)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LocalSymbolContainer;

// Appends the whole listing of one file.
void appendSymbolListing(std::string& out, std::string_view path,
                         const LocalSymbolContainer& symbols, int64_t lastLine,
                         int64_t codeLineCount);

// Appends only the symbol lines.
void appendSymbolLines(std::string& out, const LocalSymbolContainer& symbols);

// Finding a file whose name was written with a different case.
//
// Project files written on Windows often spell a path in another case than the
// file on disk ("..\Src\Parser.CPP" for src/parser.cpp). The file layer tries
// the path as written first; only when that names nothing does it walk the path
// component by component, matching each against the folder's entries without
// regard to ASCII case.
//
//   ResolveExistingPath("/p/SRC/a.CPP")   // "/p/src/a.cpp" when that exists
//   ResolveExistingPath("/p/none.h")      // "" when nothing matches
#pragma once

#include "core/StringX.h"

#include <string_view>

// `path` itself when it names something; otherwise the existing path whose
// components match it case-insensitively (backslashes count as separators
// here); otherwise an empty text. A component that matches several entries
// takes the first in byte order. Relative paths resolve against the current
// folder.
StringX ResolveExistingPath(std::string_view path);

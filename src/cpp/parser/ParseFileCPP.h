// One C++ text, lexed and parsed into symbols: the entry the file layer, the
// macro loader and qortool use.
//
//   LocalSymbolContainer out;
//   ParseFiguresCPP f = parseFileCPP(
//       std::make_unique<StringXCharInputStream>("class A {};\n"), &macros, out, "a.h");
//   // out holds class A; f.lastLine == 1, f.codeLineCount == 1
#pragma once

#include "core/CharInputStream.h"

#include <cstdint>
#include <memory>
#include <string_view>

class LocalSymbolContainer;
class MacroDatabase;

// The line figures a parse reports.
struct ParseFiguresCPP {
    int32_t lastLine = 0;      // line of the last token the parser looked at
    int32_t codeLineCount = 0; // lines that carried a token the parser looked at
};

// Lexes `input` (managed mode, conditional mode 1, expanding the macros of
// `macros`, which may be null) and parses it into `out`. `fileName` names
// anonymous types; `macroMode` records #define lines with their bodies.
// Never throws for any input text.
ParseFiguresCPP parseFileCPP(std::unique_ptr<CharInputStream> input, const MacroDatabase* macros,
                             LocalSymbolContainer& out, std::string_view fileName,
                             bool macroMode = false);

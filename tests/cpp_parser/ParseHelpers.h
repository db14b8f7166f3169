// Helpers of the C++ parser tests: parse a text and list its symbols in the
// qortool symbols line format (without the "=" and "#" lines).
#pragma once

#include "core/CharInputStream.h"
#include "cpp/MacroDatabase.h"
#include "cpp/parser/MacroFileLoader.h"
#include "cpp/parser/ParseFileCPP.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"
#include "symbols/model/SymbolListing.h"

#include <memory>
#include <string>
#include <string_view>

struct ParsedText {
    LocalSymbolContainer symbols{false};
    ParseFiguresCPP figures;

    std::string lines() const {
        std::string out;
        appendSymbolLines(out, symbols);
        return out;
    }
};

// Parses `text` as the file "t.h", expanding the macros defined in
// `macroText` (a macro file) when given.
inline std::unique_ptr<ParsedText> parseText(std::string_view text,
                                             std::string_view macroText = {}) {
    MacroDatabase macros;
    if (!macroText.empty()) {
        loadMacroText(macroText, macros);
        macros.sort();
    }
    auto parsed = std::make_unique<ParsedText>();
    parsed->figures = parseFileCPP(std::make_unique<StringXCharInputStream>(text), &macros,
                                   parsed->symbols, "t.h");
    return parsed;
}

// Parses `text` in macro mode, as a macro file is read.
inline std::unique_ptr<ParsedText> parseMacroFile(std::string_view text) {
    auto parsed = std::make_unique<ParsedText>();
    parsed->figures = parseFileCPP(std::make_unique<StringXCharInputStream>(text), nullptr,
                                   parsed->symbols, "MacroDB", true);
    return parsed;
}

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

#include <gtest/gtest.h>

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

// A row of a parser table test: the source, the exact symbol lines of the
// qortool symbols listing with "|" standing for the tab
// (index|line|kind|access|parent|scope|name|kind-specific fields...), and an
// optional macro file.
struct Case {
    const char* name;
    const char* source;
    const char* expected;
    const char* macros = "";
};

inline std::string tabs(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '|')
            c = '\t';
    return out;
}

inline std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Tables instantiate it with INSTANTIATE_TEST_SUITE_P(Group, ParserCPPCase, ...).
class ParserCPPCase : public testing::TestWithParam<Case> {};

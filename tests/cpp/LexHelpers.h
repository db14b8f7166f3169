// Shared helpers of the C++ lexer tests: lex a text into plain token records.
#pragma once

#include "core/CharInputStream.h"
#include "cpp/LexerCPP.h"
#include "cpp/LexerTokenStreamCPP.h"
#include "cpp/MacroDatabase.h"
#include "cpp/MacroSymbolAccess.h"
#include "symbols/model/LocalSymbol_Macro.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A token reduced to kind, text and position, so expected tokens can be written as brace lists and
// compared with EXPECT_EQ.
struct Tok {
    int32_t kind;
    std::string text;
    int32_t line = -1; // -1: not compared
    int32_t column = -1;
    bool operator==(const Tok& o) const {
        // A negative line or column on either side makes that coordinate a wildcard, so equality
        // is not transitive: {k, "a"} equals both {k, "a", 1} and {k, "a", 2}, which do not equal
        // each other.
        return kind == o.kind && text == o.text && (line < 0 || o.line < 0 || line == o.line) &&
               (column < 0 || o.column < 0 || column == o.column);
    }
};

// Lets gtest print a mismatching Tok as {kind, "text", line:column}; unset positions show as
// -1:-1.
inline std::ostream& operator<<(std::ostream& os, const Tok& t) {
    return os << "{" << t.kind << ", \"" << t.text << "\", " << t.line << ":" << t.column << "}";
}

// Builds a lexer reading text through a StringXCharInputStream; managed selects the keyword set,
// macros defaults to null, and mode defaults to FirstBranch.
inline std::unique_ptr<LexerCPP> makeLexer(std::string_view text, bool managed = true,
                                           const MacroDatabase* macros = nullptr,
                                           int32_t mode = ConditionalModeCPP::FirstBranch) {
    return std::make_unique<LexerCPP>(std::make_unique<StringXCharInputStream>(text), macros,
                                      LexerOptionsCPP{.conditionalMode = mode, .managed = managed});
}

// Every token up to, not including, EndOfFile (which must come last).
inline std::vector<Tok> lexAll(std::string_view text, bool managed = true,
                               const MacroDatabase* macros = nullptr,
                               int32_t mode = ConditionalModeCPP::FirstBranch) {
    // The stream takes ownership of the lexer; prime loads the first token, and current turns null
    // once the stream has moved past its end, which ends the loop.
    LexerTokenStreamCPP tokens(makeLexer(text, managed, macros, mode));
    std::vector<Tok> out;
    for (tokens.prime(); tokens.current(); tokens.advance()) {
        const TokenCPP& t = *tokens.current();
        if (t.kind == TokenKindCPP::EndOfFile)
            continue;
        // The text is copied out because the stream recycles token objects as it advances.
        out.push_back({t.kind, std::string(t.text.view()), t.line, t.column});
    }
    return out;
}

// The texts of the tokens, joined by one blank: "int a ;".
inline std::string lexTexts(std::string_view text, const MacroDatabase* macros = nullptr,
                            bool managed = true) {
    std::string out;
    for (const Tok& t : lexAll(text, managed, macros)) {
        // A blank goes only between texts, so an empty token list gives an empty string.
        if (!out.empty())
            out += ' ';
        out += t.text;
    }
    return out;
}

inline std::unique_ptr<LocalSymbol_Macro> makeMacro(std::string_view name,
                                                    std::vector<std::string> params,
                                                    std::string_view body, bool objectLike) {
    // Parameters are stored in the given order, so the first one is the one a body names as %0.
    auto m = std::make_unique<LocalSymbol_Macro>(name, nullptr, 1);
    for (auto& p : params)
        m->params.push_back(StringX(p));
    m->body = StringX(body);
    m->objectLike = objectLike;
    return m;
}

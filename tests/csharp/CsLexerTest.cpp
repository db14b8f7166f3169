/*
 * Tests the C# lexer and its token tables. The helper lex drains a lexer built over a string
 * stream into kind and text pairs, handing each token back to the lexer once it is copied, and the
 * tests compare those pairs, or their texts alone, with expectations for splitting, literals,
 * positions, directives and recycling. The tables are checked to be laid out so that entry i has
 * code FirstKeyword + i or FirstOperator + i. The cases also pin less obvious behaviour: digits
 * lex one token each, "=>" splits into "=" and ">", literal texts keep the opening quote but drop
 * the closing one, and branches of #else and #elif give no tokens.
 */
#include "csharp/CsLexer.h"
#include "core/CharInputStream.h"
#include "core/ParserException.h"
#include "csharp/CsTokenTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A copy of a token's kind and text, so the values outlive the recycled token; the defaulted ==
// and the << let gtest compare and print vectors of them.
struct Lexed {
    int kind;
    std::string text;
    friend bool operator==(const Lexed&, const Lexed&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Lexed& t) {
        return os << "{" << t.kind << ", \"" << t.text << "\"}";
    }
};

// Every token of `source` up to, not including, the end-of-file token.
std::vector<Lexed> lex(std::string_view source) {
    CsLexer lexer(std::make_unique<StringXCharInputStream>(source));
    std::vector<Lexed> out;
    for (;;) {
        // The token belongs to the lexer; its text is copied at the next push_back because the
        // token is handed back at recycle.
        CsToken* t = lexer.nextToken();
        // The EndOfFile token ends the loop unrecorded; asking for another token after it throws,
        // as EndOfFileOnceThenException shows.
        if (t->kind == CsTok::EndOfFile)
            break;
        out.push_back({t->kind, std::string(t->text.view())});
        lexer.recycle(t);
    }
    return out;
}

// Only the texts of lex, for cases where kinds don't matter.
std::vector<std::string> texts(std::string_view source) {
    std::vector<std::string> out;
    for (const Lexed& t : lex(source))
        out.push_back(t.text);
    return out;
}

using Texts = std::vector<std::string>;

// Besides the index layout, the fixed size and the three absolute codes make any insertion or
// reordering in the tables fail here.
TEST(CsTokenTables, EntryIHasCodeI) {
    for (size_t i = 0; i < kCsKeywords.size(); ++i)
        EXPECT_EQ(kCsKeywords[i].id, CsTok::FirstKeyword + static_cast<int>(i)) << i;
    for (size_t i = 0; i < kCsOperators.size(); ++i)
        EXPECT_EQ(kCsOperators[i].id, CsTok::FirstOperator + static_cast<int>(i)) << i;
    EXPECT_EQ(kCsKeywords.size(), 77u);
    EXPECT_EQ(CsTok::Volatile, 83);
    EXPECT_EQ(CsTok::Void, 84);
    EXPECT_EQ(CsTok::Comma, 135);
}

// Contextual words such as partial, where, get and var are not keywords, and the lookup is
// case-sensitive, so "Class" is not found.
TEST(CsTokenTables, EveryKeywordIsFoundAndOnlyKeywords) {
    for (const CsTableEntry& e : kCsKeywords)
        EXPECT_EQ(findCsKeyword(e.text), e.id) << e.text;
    for (std::string_view word : {"partial", "where", "get", "set", "add", "remove", "alias",
                                  "Class", "", "zzz", "a", "var"})
        EXPECT_EQ(findCsKeyword(word), -1) << word;
}

// Each table entry's text, lexed alone, gives exactly one token carrying that entry's code and
// text.
TEST(CsLexer, EveryKeywordAndOperatorLexesToItsCode) {
    for (const auto* table : {&kCsKeywords})
        for (const CsTableEntry& e : *table)
            EXPECT_EQ(lex(e.text), (std::vector<Lexed>{{e.id, std::string(e.text)}}));
    for (const CsTableEntry& e : kCsOperators)
        EXPECT_EQ(lex(e.text), (std::vector<Lexed>{{e.id, std::string(e.text)}})) << e.text;
}

TEST(CsLexer, TokenSplitting) {
    struct Case {
        const char* source;
        Texts expected;
    };
    // Among these: "123" gives three tokens, ">>" stays one token even closing nested generics,
    // comments vanish, "$" is separate from the interpolated string, the byte-order mark is
    // skipped, and a UTF-8 letter continues an identifier.
    const Case cases[] = {
        {"a ?? b", {"a", "??", "b"}},
        {"x->y", {"x", "->", "y"}},
        {"123", {"1", "2", "3"}},
        {"a...b", {"a", ".", ".", ".", "b"}},
        {"A::B", {"A", "::", "B"}},
        {"x<<=1>>=2", {"x", "<<=", "1", ">>=", "2"}},
        {"List<List<int>>", {"List", "<", "List", "<", "int", ">>"}},
        {"x => y", {"x", "=", ">", "y"}},
        {"a//c\nb/*c\n*/c", {"a", "b", "c"}},
        {"$\"s{x}\"", {"$", "\"s{x}"}},
        {"\xEF\xBB\xBFusing", {"using"}},
        {"caf\xC3\xA9 x", {"caf\xC3\xA9", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(c.source), c.expected) << c.source;
}

TEST(CsLexer, IdentifiersAndLiterals) {
    struct Case {
        const char* source;
        std::vector<Lexed> expected;
    };
    // Verbatim strings take backslashes literally, collapse doubled quotes and may span lines. A
    // regular string keeps its escapes as written and ends at a newline, but one cut off by the
    // end of input gets a closing quote in its text. A char literal's text drops the quotes, and a
    // backtick becomes a StringLiteral.
    const Case cases[] = {
        {"@class", {{CsTok::Identifier, "@class"}}},
        {"partial", {{CsTok::Identifier, "partial"}}},
        {"@\"C:\\dir\\\"", {{CsTok::StringLiteral, "\"C:\\dir\\"}}},
        {"@\"say \"\"hi\"\"\"", {{CsTok::StringLiteral, "\"say \"hi\""}}},
        {"@\"two\nlines\" x", {{CsTok::StringLiteral, "\"two\nlines"}, {CsTok::Identifier, "x"}}},
        {"\"a\\\"b\" \"c\"", {{CsTok::StringLiteral, "\"a\\\"b"}, {CsTok::StringLiteral, "\"c"}}},
        {"\"open\nx", {{CsTok::StringLiteral, "\"open"}, {CsTok::Identifier, "x"}}},
        {"\"end", {{CsTok::StringLiteral, "\"end\""}}},
        {"'\\''", {{CsTok::CharLiteral, "\\'"}}},
        {"'a' `", {{CsTok::CharLiteral, "a"}, {CsTok::StringLiteral, "`"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lex(c.source), c.expected) << c.source;
}

TEST(CsLexer, Positions) {
    CsLexer lexer(std::make_unique<StringXCharInputStream>("a\n  bb @\"x\ny\" c"));
    std::vector<std::pair<int, int>> positions;
    for (CsToken* t = lexer.nextToken(); t->kind != CsTok::EndOfFile; t = lexer.nextToken())
        positions.emplace_back(t->line, t->column);
    EXPECT_EQ(positions, (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {2, 6}, {3, 4}}));
}

// On empty input the first token is EndOfFile with empty text, and a second request throws rather
// than repeating it.
TEST(CsLexer, EndOfFileOnceThenException) {
    CsLexer lexer(std::make_unique<StringXCharInputStream>(""));
    CsToken* t = lexer.nextToken();
    EXPECT_EQ(t->kind, CsTok::EndOfFile);
    EXPECT_TRUE(t->text.empty());
    EXPECT_THROW(lexer.nextToken(), LexerEndOfFileException);
}

TEST(CsLexer, Directives) {
    struct Case {
        const char* source;
        std::vector<Lexed> expected;
    };
    // Only #define gives a token: its text is the whole line with the spaces after # removed,
    // trailing comment kept. Whatever the condition, the #if branch is kept, while #elif and #else
    // branches are skipped up to the matching #endif.
    const Case cases[] = {
        {"#region Name\na\n#endregion\n", {{CsTok::Identifier, "a"}}},
        {"#pragma warning disable 1591\na", {{CsTok::Identifier, "a"}}},
        {"#  define DEBUG // c\na",
         {{CsTok::Define, "#define DEBUG // c"}, {CsTok::Identifier, "a"}}},
        {"#undef X\n#line 5\n#warning w\n#error e\na", {{CsTok::Identifier, "a"}}},
        {"#if A\na\n#else\nb\n#endif\nc", {{CsTok::Identifier, "a"}, {CsTok::Identifier, "c"}}},
        {"#if A\na\n#elif B\nb\n#else\nc\n#endif\nd",
         {{CsTok::Identifier, "a"}, {CsTok::Identifier, "d"}}},
        // a nested conditional inside a skipped branch does not end the skip
        {"#if A\na\n#else\n#if B\nb\n#endif\nc\n#endif\nd",
         {{CsTok::Identifier, "a"}, {CsTok::Identifier, "d"}}},
        // an unterminated skip ends at the end of the input
        {"a\n#else\nb", {{CsTok::Identifier, "a"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lex(c.source), c.expected) << c.source;
}

// The skip starts at the line after the directive whatever the line ends
// are: with bare line feeds the line right after "#else" is not lost, so a
// "#endif" there ends the skip.
TEST(CsLexer, SkipStartsAtTheNextLineForEveryLineEnding) {
    // The first #else is followed directly by #endif; if the line after a directive were lost,
    // that #endif would be missed and b skipped.
    for (std::string_view eol : {"\n", "\r\n", "\r"}) {
        std::string src = "#if A" + std::string(eol) + "a" + std::string(eol) + "#else" +
                          std::string(eol) + "#endif" + std::string(eol) + "b" + std::string(eol) +
                          "#else" + std::string(eol) + "#if X" + std::string(eol) + "#endif" +
                          std::string(eol) + "c" + std::string(eol) + "#endif" + std::string(eol) +
                          "d";
        // The message shows the code of the line ending's last character, to tell the three runs
        // apart.
        EXPECT_EQ(texts(src), (Texts{"a", "b", "d"})) << "line end " << int(eol.back());
    }
}

TEST(CsLexer, DebugText) {
    // The number 1 shows as String and the #define line as PreProcessor; literal texts appear as
    // stored, without closing quotes.
    CsLexer lexer(std::make_unique<StringXCharInputStream>("class x ?? \"s\" 'c' 1\n#define D\n"));
    std::vector<std::string> texts;
    for (CsToken* t = lexer.nextToken(); t->kind != CsTok::EndOfFile; t = lexer.nextToken())
        texts.push_back(std::string(t->toString().view()));
    EXPECT_EQ(texts, (Texts{"Keyword: class", "Identifier: x", "Operator: ??", "String: \"s",
                            "Char: c", "String: 1", "PreProcessor: #define D"}));
}

// With each token recycled before the next call, only one token is ever in use.
TEST(CsLexer, TokensAreRecycled) {
    CsLexer lexer(std::make_unique<StringXCharInputStream>("a b c d e f"));
    for (CsToken* t = lexer.nextToken(); t->kind != CsTok::EndOfFile; t = lexer.nextToken()) {
        EXPECT_EQ(lexer.tokensInUse(), 1u);
        lexer.recycle(t);
    }
}

} // namespace

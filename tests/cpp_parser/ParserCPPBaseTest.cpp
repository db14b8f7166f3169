// Token access of the parser: the progress guard, the line figures, and what
// survives when the input ends inside a construct.
#include "ParseHelpers.h"

#include "core/ParserException.h"
#include "cpp/LexerCPP.h"
#include "cpp/LexerTokenStreamCPP.h"
#include "cpp/parser/ParserCPP.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<ParserCPP> makeParser(std::string_view text, LocalSymbolContainer& out) {
    auto lexer = std::make_unique<LexerCPP>(std::make_unique<StringXCharInputStream>(text), nullptr,
                                            LexerOptionsCPP{.managed = true});
    return std::make_unique<ParserCPP>(std::make_unique<LexerTokenStreamCPP>(std::move(lexer)), out,
                                       "t.h", false);
}

TEST(ParserCPPBase, TwoThousandAndOneFetchesWithoutProgressThenTheGuard) {
    LocalSymbolContainer out;
    auto parser = makeParser("a b", out);
    for (int i = 0; i < 2001; ++i)
        ASSERT_EQ(parser->current().text.view(), "a");
    EXPECT_THROW(parser->current(), RepeatedTokenParserException);
    parser->next();
    for (int i = 0; i < 2001; ++i)
        ASSERT_EQ(parser->current().text.view(), "b");
    EXPECT_THROW(parser->current(), RepeatedTokenParserException);
}

TEST(ParserCPPBase, SkipUntilTracksParenthesesAndStopsAtBraces) {
    LocalSymbolContainer out;
    auto parser = makeParser("f(a;b) , c ; d { e", out);
    // ";" is sought and always stops the walk, even inside parentheses.
    EXPECT_FALSE(parser->skipUntil(TokenKindCPP::Semicolon));
    EXPECT_EQ(parser->current().text.view(), "b");
    EXPECT_TRUE(parser->skipUntil(TokenKindCPP::Comma));
    EXPECT_EQ(parser->current().text.view(), "c");
    EXPECT_FALSE(parser->skipUntil(TokenKindCPP::Comma)); // ";" ends it, not consumed
    EXPECT_EQ(parser->current().text.view(), ";");
    parser->next();
    EXPECT_FALSE(parser->skipUntil(TokenKindCPP::Semicolon)); // "{" ends it
    EXPECT_EQ(parser->current().text.view(), "{");
    parser->next();
    EXPECT_FALSE(parser->skipUntil(TokenKindCPP::Semicolon)); // the end of the input
}

TEST(ParserCPPBase, LineFiguresCountLinesWithTokens) {
    auto parsed = parseText("// comment\n\nint a;\n/* block\n */ int b,\n  c;\n\n");
    // Tokens on lines 3, 5 and 6, and the end of input on line 8.
    EXPECT_EQ(parsed->figures.codeLineCount, 4);
    EXPECT_EQ(parsed->figures.lastLine, 8);
}

TEST(ParserCPPBase, DirectiveLinesCountOnceWhereverTheyAreRead) {
    // The look-ahead after "Generic" reads the #using line before the parser
    // reaches the ";"; the enum body and the parameters hold directives too.
    auto parsed = parseText("using namespace System::Collections::Generic;\n#using <System.dll>\n"
                            "enum E { A,\n#define A A\n B };\nvoid f(int a,\n#include <x.h>\n"
                            "  int b);\n");
    EXPECT_EQ(parsed->figures.codeLineCount, 9);
    EXPECT_EQ(parsed->figures.lastLine, 9);
}

TEST(ParserCPPBase, EmptyInputHasOneLine) {
    auto parsed = parseText("");
    EXPECT_EQ(parsed->symbols.size(), 0u);
    EXPECT_EQ(parsed->figures.codeLineCount, 1);
    EXPECT_EQ(parsed->figures.lastLine, 1);
}

TEST(ParserCPP, InputEndingInsideAConstructKeepsWhatWasRecorded) {
    const char* truncated[] = {
        "class A { int x; void f(",         "class A { int x; void f(int a = ",
        "class A { int x; enum E { P, Q",   "class A { int x; template <class T",
        "class A { int x; void f() { if (", "class A { int x; CFoo y(1",
        "class A { int x; typedef int (*P",
    };
    for (const char* text : truncated) {
        auto parsed = parseText(text);
        ASSERT_GE(parsed->symbols.size(), 2u) << text;
        EXPECT_EQ(parsed->symbols.at(0)->name(), "A") << text;
        EXPECT_EQ(parsed->symbols.at(1)->name(), "x") << text;
        EXPECT_EQ(parsed->symbols.at(1)->parent, parsed->symbols.at(0)) << text;
    }
}

TEST(ParserCPP, ThousandsOfClosingBracesRecordNothing) {
    auto parsed = parseText(std::string(3000, '}') + "\n");
    EXPECT_EQ(parsed->symbols.size(), 0u);
}

TEST(ParserCPP, DeepNestingAndUnclosedScopes) {
    std::string text;
    for (int i = 0; i < 99; ++i)
        text += "namespace N" + std::to_string(i) + " { struct S" + std::to_string(i) + " { ";
    text += "int deep;";
    auto parsed = parseText(text);
    ASSERT_EQ(parsed->symbols.size(), 199u);
    const LocalSymbol* deep = parsed->symbols.at(198);
    EXPECT_EQ(deep->name(), "deep");
    EXPECT_EQ(deep->parent, parsed->symbols.at(197));
    EXPECT_EQ(deep->scopePartCount(), 199);
}

TEST(ParserCPP, ScopesPastTheNestingLimitAreBlocks) {
    // 600 named scopes: the first 200 are read as such, the rest as blocks,
    // so nothing deeper is recorded, named namespaces and classes included.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "namespace N" + std::to_string(i) + " { struct S" + std::to_string(i) + " { ";
    text += "int deep;";
    for (int i = 0; i < 600; ++i)
        text += i % 2 ? "} " : "}; ";
    text += "int after;";
    auto parsed = parseText(text);
    ASSERT_EQ(parsed->symbols.size(), 202u);
    EXPECT_EQ(parsed->symbols.at(200)->name(), "N100");
    EXPECT_EQ(parsed->symbols.at(200)->scopePartCount(), 201);
    EXPECT_EQ(parsed->symbols.at(201)->name(), "after");
    EXPECT_EQ(parsed->symbols.at(201)->scopePartCount(), 1);
}

TEST(ParserCPP, NamedNamespaceInsideAnAnonymousOneIsNotRecorded) {
    auto parsed = parseText("namespace { namespace detail { int x; } }\nint after;\n");
    ASSERT_EQ(parsed->symbols.size(), 1u);
    EXPECT_EQ(parsed->symbols.at(0)->name(), "after");
}

TEST(ParserCPP, HostileNestingStaysLinear) {
    // Scope texts stop growing past a few kilobytes: the output stays
    // proportional to the input instead of to its square.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "struct a { ";
    auto parsed = parseText(text);
    size_t longest = 0;
    for (const auto& symbol : parsed->symbols)
        longest = std::max(longest, symbol->scope().size());
    EXPECT_LE(longest, 4096u);
    EXPECT_GT(parsed->symbols.size(), 100u);
}

TEST(ParserCPP, ParentsRegisterTheirChildren) {
    auto parsed = parseText("namespace N { class C { int a; void f(); }; }\n");
    ASSERT_EQ(parsed->symbols.size(), 4u);
    const LocalSymbol* n = parsed->symbols.at(0);
    const LocalSymbol* c = parsed->symbols.at(1);
    ASSERT_EQ(n->children.size(), 1u);
    EXPECT_EQ(n->children[0].symbol, c);
    ASSERT_EQ(c->children.size(), 2u);
    EXPECT_EQ(c->children[0].symbol, parsed->symbols.at(2));
    EXPECT_EQ(c->children[1].symbol, parsed->symbols.at(3));
}

} // namespace

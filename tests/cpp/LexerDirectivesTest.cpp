/*
 * Tests how the lexer treats preprocessor lines: in the default mode a conditional block keeps
 * only its first branch, #define, #include and #using become one PreProcessor token holding the
 * whole line, and the other directives used here are dropped. Each DirectiveCase runs twice, as
 * written and with every LF turned into CR LF, and compares the token texts joined by blanks, so
 * both line-end forms must give the same tokens. The remaining tests check the text and position
 * of PreProcessor tokens, line numbers after a skipped branch and the AllBranches mode.
 */
#include "LexHelpers.h"

#include <gtest/gtest.h>

using namespace TokenKindCPP;

namespace {

struct DirectiveCase {
    const char* name;
    std::string input; // written with "\n"; run with LF and with CR LF line ends
    std::string expected;
};

// Puts a CR before every LF; text that already held CR LF would become CR CR LF, so the inputs are
// written with bare LF.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

class DirectiveCases : public ::testing::TestWithParam<DirectiveCase> {};

TEST_P(DirectiveCases, LineFeed) {
    EXPECT_EQ(lexTexts(GetParam().input), GetParam().expected) << GetParam().name;
}

TEST_P(DirectiveCases, CarriageReturnLineFeed) {
    EXPECT_EQ(lexTexts(withCrLf(GetParam().input)), GetParam().expected) << GetParam().name;
}

// A PreProcessor token joins the expected text as its whole line, comments included, so "#define X
// 1" shows as one piece between blanks.
const DirectiveCase kCases[] = {
    {"first branch lexed, else branch skipped", "#if 0\nint a;\n#else\nint b;\n#endif\nint c;",
     "int a ; int c ;"},
    {"elif branches skipped too", "#ifdef X\nA\n#elif Y\nB\n#else\nC\n#endif\nD", "A D"},
    {"nested conditional inside a skipped branch",
     "#if 1\nA\n#else\n#if 2\nB\n#endif\nC\n#endif\nD", "A D"},
    {"#if right after #else is counted", "#if X\nA\n#else\n#if Y\nB\n#else\nC\n#endif\n#endif\nD",
     "A D"},
    {"#endif right after #else ends the skip", "#if X\nA\n#else\n#endif\nB", "A B"},
    {"nested conditional in the lexed branch",
     "#if A\n#if B\nx\n#else\ny\n#endif\nz\n#else\nw\n#endif", "x z"},
    {"indented directives and blanks after the hash",
     "#if 0\na\n  #  else\nb\n  #  if 1\nc\n # endif\n #endif\nd", "a d"},
    {"a # inside a skipped line is not a directive", "#if X\n#else\nx = a # b;\n#endif\ny", "y"},
    {"comments before a directive in a skipped branch", "#if X\n#else\n/* c */ #endif\ny", "y"},
    {"skip reaches the end of the input", "#if X\na\n#else\nb\n", "a"},
    {"other directives vanish", "#pragma once\n#undef X\n#error no\n#line 4\n#import <a>\nx", "x"},
    {"define, include and using are tokens",
     "#define X 1\n#include <a.h> // x\n#using <mscorlib.dll>\ny",
     "#define X 1 #include <a.h> // x #using <mscorlib.dll> y"},
    {"blanks between the hash and the word are dropped", "#  define X 1\ny", "#define X 1 y"},
    {"a spliced directive line is one line", "#define X a \\\n b\ny", "#define X a  b y"},
    {"directive at the end of the input", "#include <a.h>", "#include <a.h>"},
    // A comment that starts on a directive line belongs to it: the directive
    // ends at the first line end after the comment closes.
    {"block comment from a directive line over later lines",
     "#pragma A /* a comment\n   continues */\nint after_a;", "int after_a ;"},
    {"block comment from a skipped directive line", "#if X\na\n#else /* x\n#endif */\nb\n#endif\nc",
     "a c"},
    {"a line comment on a directive line hides a block comment start",
     "#define A 1 // see /* here\nint b;", "#define A 1 // see /* here int b ;"},
    {"a comment start inside a literal is text", "#define S \"/*\" '/*'\nint b;",
     "#define S \"/*\" '/*' int b ;"},
    {"a hash alone on its line is a directive of its own", "#\n# define X 1\n#\ny",
     "#define X 1 y"},
    {"form feed and vertical tab are blanks", "\f#define A 1\n\v\fint\fb\v;\f\n",
     "#define A 1 int b ;"},
};

INSTANTIATE_TEST_SUITE_P(Directives, DirectiveCases, ::testing::ValuesIn(kCases));

TEST(LexerDirectives, DefineTakesTheWholeCommentStartedOnItsLine) {
    auto tokens = lexAll("#define A 1 /* a comment\n   continues */\nint after_a;");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0], (Tok{PreProcessor, "#define A 1 /* a comment\n   continues */", 1, 1}));
    EXPECT_EQ(tokens[1], (Tok{Int, "int", 3, 1}));
}

// The token starts at the column of the hash, 3 after two blanks, while its text drops the blanks
// between # and include.
TEST(LexerDirectives, PreProcessorTokenHasThePositionOfTheHash) {
    auto tokens = lexAll("int a;\n  #  include \"x.h\"\nb");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[3], (Tok{PreProcessor, "#include \"x.h\"", 2, 3}));
    EXPECT_EQ(tokens[4], (Tok{Identifier, "b", 3, 1}));
}

TEST(LexerDirectives, LinesAfterASkipKeepTheirNumbers) {
    for (const char* input :
         {"#if 0\na\n#else\nb\nc\n#endif\nd", "#if 0\r\na\r\n#else\r\nb\r\nc\r\n#endif\r\nd"}) {
        auto tokens = lexAll(input);
        ASSERT_EQ(tokens.size(), 2u) << input;
        EXPECT_EQ(tokens[1], (Tok{Identifier, "d", 7, 1})) << input;
    }
}

// With AllBranches the #elif and #else branches are lexed as well, giving a, b and c.
TEST(LexerDirectives, ModeOtherThanOneLexesEveryBranch) {
    auto tokens = lexAll("#if X\na\n#elif Y\nb\n#else\nc\n#endif", true, nullptr,
                         ConditionalModeCPP::AllBranches);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[2].text, "c");
}

// Only blanks between the hash and the word are removed; the two blanks and the comment after F(a)
// stay in the text.
TEST(LexerDirectives, DefineKeepsCommentsAndBlanksAfterTheWord) {
    auto tokens = lexAll("#define F(a)  /* c */ a\n");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].text, "#define F(a)  /* c */ a");
}

} // namespace

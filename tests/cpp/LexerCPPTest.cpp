/*
 * Table-driven and single-purpose tests of the C++ lexer: each LexCase is lexed through lexAll and
 * compared token by token, while the other tests call the lexer directly for end-of-file
 * behaviour, start positions, character primitives and buffer refills. The keyword table tests
 * require standardKeywords, extendedKeywords, alternativeOperators and twoWordKeywords to agree
 * with findWord and classifyWordCPP in both managed and unmanaged mode. A last test checks the
 * kind name that TokenCPP::toString puts before the text.
 */
#include "LexHelpers.h"

#include "core/StreamException.h"
#include "cpp/KeywordTablesCPP.h"
#include "cpp/LexerExceptionEOF.h"

#include <gtest/gtest.h>

using namespace TokenKindCPP;

namespace {

// One parameterised case: name is only printed on failure, managed chooses the keyword set, and
// expected never lists EndOfFile because lexAll drops it.
struct LexCase {
    const char* name;
    std::string_view input;
    bool managed;
    std::vector<Tok> expected;
};

class LexerCases : public ::testing::TestWithParam<LexCase> {};

// Whole vectors are compared, so a missing, extra or reordered token fails the case, while
// positions left at -1 in expected are ignored.
TEST_P(LexerCases, Tokens) {
    const LexCase& c = GetParam();
    EXPECT_EQ(lexAll(c.input, c.managed), c.expected) << c.name;
}

// Positions are checked where the case is about them; {kind, text} elsewhere.
const LexCase kCases[] = {
    {"splice joins an identifier and moves the line",
     "a\\\nb c",
     true,
     {{Identifier, "ab", 1, 1}, {Identifier, "c", 2, 3}}},
    {"splice with CR LF", "a\\\r\nb", true, {{Identifier, "ab", 1, 1}}},
    {"number starting with a dot",
     "x = .5;",
     true,
     {{Identifier, "x"}, {Assign, "="}, {Number, ".5"}, {Semicolon, ";"}}},
    {"numbers are never validated",
     "0x1F 1.5e-3f 10UL 1.2.3 1e+",
     true,
     {{Number, "0x1F"}, {Number, "1.5e-3f"}, {Number, "10UL"}, {Number, "1.2.3"}, {Number, "1e+"}}},
    {"arrow star", "p->*q", true, {{Identifier, "p"}, {ArrowStar, "->*"}, {Identifier, "q"}}},
    {"two dots are an ellipsis",
     "a..b",
     true,
     {{Identifier, "a"}, {Ellipsis, "..."}, {Identifier, "b"}}},
    {"three dots and dot star", "... .* .", true, {{Ellipsis, "..."}, {DotStar, ".*"}, {Dot, "."}}},
    {"digraphs keep their spelling",
     "<% %> <: :> %: %:%:",
     true,
     {{LeftBrace, "<%"},
      {RightBrace, "%>"},
      {LeftBracket, "<:"},
      {RightBracket, ":>"},
      {Hash, "%:"},
      {HashHash, "%:%:"}}},
    {"%:% takes the next character whatever it is",
     "%:%x y",
     true,
     {{HashHash, "%:%:"}, {Identifier, "y"}}},
    {"longest operators",
     ">>= <<= >> << >= <= == != && || ++ -- -> :: += -= *= /= &= |= ^= %=",
     true,
     {{ShiftRightAssign, ">>="},
      {ShiftLeftAssign, "<<="},
      {ShiftRight, ">>"},
      {ShiftLeft, "<<"},
      {GreaterEqual, ">="},
      {LessEqual, "<="},
      {Equal, "=="},
      {NotEqual, "!="},
      {AndAnd, "&&"},
      {OrOr, "||"},
      {PlusPlus, "++"},
      {MinusMinus, "--"},
      {Arrow, "->"},
      {ColonColon, "::"},
      {PlusAssign, "+="},
      {MinusAssign, "-="},
      {StarAssign, "*="},
      {SlashAssign, "/="},
      {AmpAssign, "&="},
      {PipeAssign, "|="},
      {CaretAssign, "^="},
      {PercentAssign, "%="}}},
    {"single-character separators and operators",
     "( ) { } [ ] ; , ? ~ ! : = < > + - * / & | ^ %",
     true,
     {{LeftParen, "("},   {RightParen, ")"},   {LeftBrace, "{"}, {RightBrace, "}"},
      {LeftBracket, "["}, {RightBracket, "]"}, {Semicolon, ";"}, {Comma, ","},
      {Question, "?"},    {Tilde, "~"},        {Not, "!"},       {Colon, ":"},
      {Assign, "="},      {Less, "<"},         {Greater, ">"},   {Plus, "+"},
      {Minus, "-"},       {Star, "*"},         {Slash, "/"},     {Amp, "&"},
      {Pipe, "|"},        {Caret, "^"},        {Percent, "%"}}},
    {"operator cut by the end of the input", "a -", true, {{Identifier, "a"}, {Minus, "-"}}},
    {"ref class in managed mode",
     "ref class R",
     true,
     {{Class, "ref class", 1, 1}, {Identifier, "R", 1, 11}}},
    {"two-word keywords across blanks and comments",
     "value  /*x*/ struct enum\nclass interface struct",
     true,
     {{Struct, "value struct"}, {Enum, "enum class"}, {Interface__, "interface struct"}}},
    {"ref before a name stays two identifiers",
     "ref R",
     true,
     {{Identifier, "ref"}, {Identifier, "R"}}},
    {"two words are plain words without managed mode",
     "ref class R",
     false,
     {{Identifier, "ref"}, {Class, "class"}, {Identifier, "R"}}},
    {"enum classy is not a two-word keyword",
     "enum classy",
     true,
     {{Enum, "enum"}, {Identifier, "classy"}}},
    {"managed keywords",
     "__property gcnew nullptr generic __delegate __event __interface",
     true,
     {{Property__, "__property"},
      {Gcnew, "gcnew"},
      {Nullptr, "nullptr"},
      {Generic, "generic"},
      {Delegate__, "__delegate"},
      {Event__, "__event"},
      {Interface__, "__interface"}}},
    {"managed keywords are names without managed mode",
     "__property gcnew",
     false,
     {{Identifier, "__property"}, {Identifier, "gcnew"}}},
    {"alternative operators keep their word",
     "and or not xor_eq bitand compl",
     true,
     {{AndAnd, "and"},
      {OrOr, "or"},
      {Not, "not"},
      {CaretAssign, "xor_eq"},
      {Amp, "bitand"},
      {Tilde, "compl"}}},
    {"identifiers with $ and digits",
     "$a_1 _B9",
     true,
     {{Identifier, "$a_1"}, {Identifier, "_B9"}}},
    {"unknown characters are one-character strings",
     "@`\x80",
     true,
     {{String, "@"}, {String, "`"}, {String, "\x80"}}},
    {"NUL byte is a token, not the end",
     std::string_view("a\0b", 3),
     true,
     {{Identifier, "a"}, {String, std::string(1, '\0')}, {Identifier, "b"}}},
    {"escaped quote in a character literal", "'\\''", true, {{CharLiteral, "\\'"}}},
    {"character literal ends at the line end",
     "'ab\nc",
     true,
     {{CharLiteral, "ab"}, {Identifier, "c", 2, 1}}},
    {"character literal at the end of the input", "'ab", true, {{CharLiteral, "ab"}}},
    {"adjacent strings are joined",
     "\"abc\" /* c */ \"def\" x",
     true,
     {{String, "\"abcdef"}, {Identifier, "x"}}},
    {"adjacent strings across lines",
     "\"a\"\n  \"b\";",
     true,
     {{String, "\"ab", 1, 1}, {Semicolon, ";", 2, 6}}},
    {"escapes stay in strings", "\"a\\\"b\"", true, {{String, "\"a\\\"b"}}},
    {"string ends at the line end", "\"abc\nx", true, {{String, "\"abc"}, {Identifier, "x"}}},
    {"string at the end of the input gets a closing quote", "\"abc", true, {{String, "\"abc\""}}},
    {"comments vanish and do not nest",
     "a /* b /* c */ d // e\nf",
     true,
     {{Identifier, "a"}, {Identifier, "d"}, {Identifier, "f", 2, 1}}},
    {"a line comment continued by a splice", "// a \\\nb\nc", true, {{Identifier, "c", 3, 1}}},
    {"unterminated block comment", "a /* b", true, {{Identifier, "a"}}},
    {"a lone slash is an operator",
     "a / b",
     true,
     {{Identifier, "a"}, {Slash, "/"}, {Identifier, "b"}}},
    {"columns count tabs and carriage returns as one",
     "\ta\r\n b",
     true,
     {{Identifier, "a", 1, 2}, {Identifier, "b", 2, 2}}},
    {"backslash not before a line break",
     "a \\ b",
     true,
     {{Identifier, "a"}, {String, "\\"}, {Identifier, "b"}}},
    {"splice at the very end", "a\\\n", true, {{Identifier, "a"}}},
};

// ValuesIn makes one test instance per kCases entry, numbered by its index in the array.
INSTANTIATE_TEST_SUITE_P(Lexer, LexerCases, ::testing::ValuesIn(kCases));

// Text holding only blanks and comments lexes like empty text: one EndOfFile with empty text, then
// every further nextToken throws LexerExceptionEOF instead of giving EndOfFile again.
TEST(LexerCPP, EmptyFileGivesOneEndOfFileThenNothing) {
    for (std::string_view text : {"", "  \n\t// only a comment\n/* and another */"}) {
        auto lexer = makeLexer(text);
        TokenCPP* t = lexer->nextToken();
        EXPECT_EQ(t->kind, EndOfFile);
        EXPECT_EQ(t->text, "");
        // The second call checks that the throw repeats rather than happening only once.
        EXPECT_THROW(lexer->nextToken(), LexerExceptionEOF);
        EXPECT_THROW(lexer->nextToken(), LexerExceptionEOF);
    }
}

TEST(LexerCPP, EndOfFileCarriesThePositionAfterTheLastCharacter) {
    auto lexer = makeLexer("ab\ncd ");
    lexer->nextToken();
    lexer->nextToken();
    TokenCPP* t = lexer->nextToken();
    EXPECT_EQ(t->kind, EndOfFile);
    EXPECT_EQ(t->line, 2);
    EXPECT_EQ(t->column, 4);
}

// startLine and startColumn give the position of the first character only; after the line break
// the column starts again at 1, so b, behind one blank, is at 11:2.
TEST(LexerCPP, StartPositionIsTheGivenOne) {
    LexerCPP lexer(std::make_unique<StringXCharInputStream>("a\n b"), nullptr,
                   {.managed = true, .startLine = 10, .startColumn = 5});
    TokenCPP* a = lexer.nextToken();
    EXPECT_EQ(a->line, 10);
    EXPECT_EQ(a->column, 5);
    TokenCPP* b = lexer.nextToken();
    EXPECT_EQ(b->line, 11);
    EXPECT_EQ(b->column, 2);
}

// peek counts from 1 and, like read, steps over the backslash-newline pair, so "a\\\nbc" reads as
// abc; reading b sets the line to 2 because the splice's line break is behind it.
TEST(LexerCPP, CharacterPrimitivesSeeThroughSplices) {
    auto lexer = makeLexer("a\\\nbc");
    EXPECT_EQ(lexer->peek(1), 'a');
    EXPECT_EQ(lexer->peek(2), 'b');
    EXPECT_EQ(lexer->peek(3), 'c');
    // Only three characters remain after the splice, so a fourth peek runs past the input and
    // throws.
    EXPECT_THROW(lexer->peek(4), StreamOverrunException);
    EXPECT_EQ(lexer->read(), 'a');
    EXPECT_EQ(lexer->read(), 'b');
    EXPECT_EQ(lexer->line(), 2);
    // Nothing but c follows, so there is nothing to skip and the call returns false.
    EXPECT_FALSE(lexer->skipWhitespaceAndComments());
    EXPECT_EQ(lexer->read(), 'c');
    EXPECT_TRUE(lexer->atEndOfBase());
    EXPECT_THROW(lexer->read(), StreamOverrunException);
}

// Each name is followed by a blank, or by a comment and a line break when i is a multiple of 7, so
// names and comments keep crossing the points where the buffer is refilled.
TEST(LexerCPP, LongInputCrossesBufferRefills) {
    // Names and a comment straddle the internal buffer's edge many times.
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "name" + std::to_string(i) + (i % 7 == 0 ? " /* c */\n" : " ");
    auto tokens = lexAll(text);
    ASSERT_EQ(tokens.size(), 40000u);
    EXPECT_EQ(tokens[39999].text, "name39999");
    EXPECT_EQ(tokens[39999].line, 39998 / 7 + 2); // one line break after every seventh name
}

// Requires 63 standard entries whose kinds run consecutively upward from Asm in table order, so
// each entry's kind is Asm plus its index.
TEST(KeywordTablesCPP, StandardEntryIHasCodeNinePlusI) {
    auto table = standardKeywords();
    ASSERT_EQ(table.size(), 63u);
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].kind, Asm + static_cast<int32_t>(i)) << table[i].text;
}

// The extended table has 70 entries, keeps every standard word with its standard kind and adds the
// managed words, whose kinds are checked as literal values; findWord returns -1 for gcnew in the
// standard table.
TEST(KeywordTablesCPP, ExtendedHoldsEveryStandardKeywordAndTheManagedOnes) {
    EXPECT_EQ(extendedKeywords().size(), 70u);
    for (const KeywordEntryCPP& e : standardKeywords())
        EXPECT_EQ(findWord(extendedKeywords(), e.text), e.kind);
    EXPECT_EQ(findWord(extendedKeywords(), "__delegate"), 124);
    EXPECT_EQ(findWord(extendedKeywords(), "nullptr"), 129);
    EXPECT_EQ(findWord(extendedKeywords(), "generic"), 130);
    EXPECT_EQ(findWord(standardKeywords(), "gcnew"), -1);
    EXPECT_EQ(findWord(alternativeOperators(), "not_eq"), NotEqual);
    EXPECT_EQ(findWord(twoWordKeywords(), "ref struct"), Struct);
}

// With managed set, each extended word must classify as its own kind; without it, as its standard
// kind, or -1 for a managed-only word. Alternative operators classify the same in both modes.
TEST(KeywordTablesCPP, ClassifyAgreesWithTheTablesInBothModes) {
    for (bool managed : {false, true}) {
        for (const KeywordEntryCPP& e : extendedKeywords()) {
            int32_t expected = managed ? e.kind : findWord(standardKeywords(), e.text);
            EXPECT_EQ(classifyWordCPP(e.text, managed).kind, expected) << e.text << managed;
        }
        for (const KeywordEntryCPP& e : alternativeOperators())
            EXPECT_EQ(classifyWordCPP(e.text, managed).kind, e.kind) << e.text << managed;
    }
    // startsTwoWord marks words that may begin a two-word keyword: ref, value and interface only
    // in managed mode and with no kind of their own, and enum, which keeps Enum; near misses, the
    // empty word and a keyword with a trailing underscore are neither.
    struct {
        const char* word;
        bool managed;
        int32_t kind;
        bool startsTwoWord;
    } const cases[] = {
        {"ref", true, -1, true},
        {"value", true, -1, true},
        {"interface", true, -1, true},
        {"enum", true, Enum, true},
        {"enum", false, Enum, false},
        {"ref", false, -1, false},
        {"classy", true, -1, false},
        {"clas", true, -1, false},
        {"i", true, -1, false},
        {"", true, -1, false},
        {"reinterpret_cast_", true, -1, false},
        {"not_eq", false, NotEqual, false},
    };
    for (const auto& c : cases) {
        WordClassCPP w = classifyWordCPP(c.word, c.managed);
        EXPECT_EQ(w.kind, c.kind) << c.word << c.managed;
        EXPECT_EQ(w.startsTwoWord, c.startsTwoWord) << c.word << c.managed;
    }
}

// constexpr, noexcept, static_assert and final lex as plain Identifier tokens in both modes, and
// the token's word field tells which context word each is; constexpr_x and Final get None, so the
// match is exact and case-sensitive.
TEST(LexerCPP, ContextWordsAreMarkedIdentifiers) {
    // In both modes, and a macro of that name or a longer name is no context word.
    for (bool managed : {false, true}) {
        auto tokens = lexAll("constexpr noexcept static_assert final constexpr_x Final", managed);
        std::vector<int> words;
        // The same text is lexed a second time because Tok does not keep the word field.
        LexerTokenStreamCPP stream(
            makeLexer("constexpr noexcept static_assert final constexpr_x Final", managed));
        for (stream.prime(); stream.current(); stream.advance())
            if (stream.current()->kind == Identifier)
                words.push_back(stream.current()->word);
        EXPECT_EQ(words, (std::vector<int>{ContextWordCPP::Constexpr, ContextWordCPP::Noexcept,
                                           ContextWordCPP::StaticAssert, ContextWordCPP::Final,
                                           ContextWordCPP::None, ContextWordCPP::None}))
            << managed;
        ASSERT_EQ(tokens.size(), 6u);
        EXPECT_EQ(tokens[0], (Tok{Identifier, "constexpr"}));
    }
    // classifyWordCPP reports the context word directly as well: ThreadLocal for thread_local,
    // None for a keyword such as int.
    EXPECT_EQ(classifyWordCPP("thread_local", false).contextWord, ContextWordCPP::ThreadLocal);
    EXPECT_EQ(classifyWordCPP("int", false).contextWord, ContextWordCPP::None);
}

// toString puts a category name before the text; Number is named Float, and EndOfFile and the
// managed-only Gcnew both get "Bad Enum".
TEST(TokenCPP, DebugTextNamesTheKind) {
    struct {
        int32_t kind;
        const char* expected;
    } cases[] = {
        {Identifier, "Identifier: x"}, {Number, "Float: x"},       {Class, "Keyword: x"},
        {Comma, "Separator: x"},       {Hash, "PreProcSymbol: x"}, {Arrow, "Operator: x"},
        {EndOfFile, "Bad Enum: x"},    {Gcnew, "Bad Enum: x"},     {CharLiteral, "Char: x"}};
    for (auto& c : cases)
        EXPECT_EQ(TokenCPP(1, 1, c.kind, "x").toString(), c.expected);
}

} // namespace

/*
 * Tests macro bodies and their expansion. A body stores a parameter as % and one character, digits
 * for 0 to 9 and capital letters from 10, and doubles a literal %; expandMacroBody substitutes
 * arguments and logs malformed bodies and wrong argument counts. Lexer tests lex input against a
 * MacroDatabase of object-like and function-like macros and compare joined token texts, covering
 * argument collection, abandoned invocations and the guards that stop self-referring and
 * exponentially growing expansions. The last tests check MacroDatabase lookup before and after
 * sort.
 */
#include "LexHelpers.h"

#include "common/LogCapture.h"
#include "cpp/MacroExpansion.h"

#include <gtest/gtest.h>

namespace {

// Traced: "(" on the empty body gets no blank, then come " %0", " %%", " %A" for 10, "%Z" for 35
// without a blank since its flag is false, and ")" without one.
TEST(MacroBody, LiteralsDoublePercentAndParametersUseDigitsThenLetters) {
    StringX body;
    appendMacroLiteral(body, "(", true); // no blank before the first part
    appendMacroParameter(body, 0, true);
    appendMacroLiteral(body, "%", true);
    appendMacroParameter(body, 10, true);
    appendMacroParameter(body, 35, false);
    appendMacroLiteral(body, ")", false);
    EXPECT_EQ(body, "( %0 %% %A%Z)");
}

// When ok is false, expansion must fail and expected is the one log line it produces.
struct ExpandCase {
    const char* body;
    size_t parameters;
    std::vector<StringX> arguments;
    bool ok;
    const char* expected; // the expansion, or the log line when !ok
};

// Covers repeated parameters, %% becoming %, a parameter inside quotes still substituted, %A as
// the eleventh argument, and failures for too few arguments, a trailing %, %1 beyond one parameter
// and % before a character that is neither digit nor letter.
TEST(MacroBody, Expand) {
    const ExpandCase cases[] = {
        {"( ( %0 ) > ( %1 ) ? ( %0 ) : ( %1 ) )",
         2,
         {"x", "y"},
         true,
         "( ( x ) > ( y ) ? ( x ) : ( y ) )"},
        {"100%% %0", 1, {"a"}, true, "100% a"},
        {"\"%0\"", 1, {"a b"}, true, "\"a b\""},
        {"%A", 11, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, true, "ten"},
        {"", 0, {}, true, ""},
        {"%0", 1, {}, false, "Warning: Invalid number of arguments"},
        {"a %", 0, {}, false, "Error: Corrupt internal macro - trailing %"},
        {"%1", 1, {"a"}, false, "Error: Corrupt internal macro - param mismatch"},
        {"%!", 1, {"a"}, false, "Error: Corrupt internal macro - param mismatch"},
    };
    for (const ExpandCase& c : cases) {
        // A fresh capture per case keeps messages apart; a successful expansion must log nothing.
        LogCapture log;
        StringX out;
        EXPECT_EQ(expandMacroBody(c.body, c.parameters, c.arguments, out), c.ok) << c.body;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.body;
            EXPECT_TRUE(log.messages().empty()) << log.text();
        } else {
            EXPECT_EQ(log.messages(), std::vector<std::string>{c.expected}) << log.text();
        }
    }
}

struct ExpansionCase {
    const char* name;
    const char* input;
    const char* expected;
};

// The fixture fills a fresh database for each case and sorts it once after every add.
class LexerMacros : public ::testing::TestWithParam<ExpansionCase> {
protected:
    LexerMacros() {
        db.add(makeMacro("EMPTY", {}, "", true));
        db.add(makeMacro("PERCENT", {}, "100%%", true));
        db.add(makeMacro("MAX", {"a", "b"}, "( ( %0 ) > ( %1 ) ? ( %0 ) : ( %1 ) )", false));
        db.add(makeMacro("F", {"x"}, "%0", false));
        db.add(makeMacro("STR", {"x"}, "\"%0\"", false));
        db.add(makeMacro("NOARGS", {}, "na", false));
        // SELF, CALLSELF and PING with PONG refer to themselves directly or through each other;
        // the expectations require expansion to stop with the name left in the output.
        db.add(makeMacro("SELF", {}, "SELF", true));
        db.add(makeMacro("CALLSELF", {"x"}, "CALLSELF ( %0 )", false));
        db.add(makeMacro("PING", {}, "PONG", true));
        db.add(makeMacro("PONG", {}, "PING", true));
        // WRAP expands to the bare name F, whose argument list must then come from the input after
        // WRAP.
        db.add(makeMacro("WRAP", {}, "F", true));
        db.add(makeMacro("DECL", {"t", "n"}, "%0 %1 ;", false));
        // A body that is a lone % is rejected as a trailing %, so BAD stays a plain name.
        db.add(makeMacro("BAD", {}, "%", true));
        db.add(makeMacro("HASHES", {}, "a # b ## c", true));
        db.sort();
    }
    MacroDatabase db;
};

TEST_P(LexerMacros, Expands) {
    EXPECT_EQ(lexTexts(GetParam().input, &db), GetParam().expected) << GetParam().name;
}

// A String token keeps only its opening quote, so expected strings show no closing one.
const ExpansionCase kExpansions[] = {
    {"object-like macro expanding to nothing", "class EMPTY Foo {};", "class Foo { } ;"},
    {"function-like macro without a parenthesis stays a name", "F;", "F ;"},
    {"function-like macro", "MAX(x, y)", "( ( x ) > ( y ) ? ( x ) : ( y ) )"},
    {"percent in a body", "PERCENT", "100 %"},
    {"nested parentheses and commas in an argument", "F((a, b))", "( a , b )"},
    {"string argument with a comma and parenthesis", "F(\"a,)\") x", "\"a,) x"},
    {"character argument", "F(',')", ","},
    {"blanks and comments inside an argument shrink to one blank", "DECL(unsigned /*x*/  int, n)",
     "unsigned int n ;"},
    {"arguments across lines", "DECL(int,\n   n)", "int n ;"},
    {"zero-parameter function-like macro", "NOARGS() x", "na x"},
    {"wrong argument count leaves the name", "MAX(a) b", "MAX b"},
    {"a brace abandons the invocation", "F(a { b", "F { b"},
    {"a semicolon abandons the invocation", "F(a; b", "F ; b"},
    {"the end of the input abandons the invocation", "F(a", "F"},
    {"self-reference terminates", "SELF x", "SELF x"},
    {"self-invocation terminates", "CALLSELF(1)", "CALLSELF ( 1 )"},
    {"mutual reference terminates", "PING", "PING"},
    {"expansion ending in a macro name takes arguments from the input", "WRAP(z) w", "z w"},
    {"a corrupt body leaves the name", "BAD x", "BAD x"},
    {"macros are not expanded inside strings", "\"MAX(a,b)\"", "\"MAX(a,b)"},
    {"an expansion at the very end of the input is lexed", "a DECL(int, n)", "a int n ;"},
    {"a hash in an expansion is a token, not a directive", "HASHES x;", "a # b ## c x ;"},
};

INSTANTIATE_TEST_SUITE_P(Macros, LexerMacros, ::testing::ValuesIn(kExpansions));

// Y gives X X, and each X is expanded again, as is the X after Y in the input, giving three x.
TEST(LexerMacros2, InvocationAfterAnExpansionIsExpandedAgain) {
    MacroDatabase db;
    db.add(makeMacro("X", {}, "x", true));
    db.add(makeMacro("Y", {}, "X X", true)); // X inside Y is expanded, twice
    db.sort();
    EXPECT_EQ(lexTexts("Y X", &db), "x x x");
}

// Mi expands to two copies of M(i-1), so full expansion of M39 would give 2^40 z tokens; the test
// only requires that lexing ends with more than 1000 tokens.
TEST(LexerMacros2, ExponentialMacrosStopExpanding) {
    // Every level doubles the text; the guard bounds the work, whatever is left unexpanded.
    MacroDatabase db;
    std::string previous = "z";
    for (int i = 0; i < 40; ++i) {
        std::string name = "M" + std::to_string(i);
        db.add(makeMacro(name, {}, previous + " " + previous, true));
        previous = name;
    }
    db.sort();
    LexerTokenStreamCPP tokens(makeLexer(previous, true, &db));
    size_t count = 0;
    for (tokens.prime(); tokens.current(); tokens.advance())
        ++count;
    EXPECT_GT(count, 1000u);
}

// find works before sort; after it, the first A added wins, bytes compare unsigned so the sorted
// order is A, A, b, \xC4 with \xC4 at index 3, and a macro added after sorting is found without
// disturbing the others.
TEST(MacroDatabase, FindsByNameSortedOrNot) {
    MacroDatabase db;
    EXPECT_EQ(db.find("A"), nullptr);
    db.add(makeMacro("b", {}, "2", true));
    db.add(makeMacro("\xC4", {}, "high byte", true));
    db.add(makeMacro("A", {}, "1", true));
    db.add(makeMacro("A", {}, "second A", true));
    EXPECT_FALSE(db.isSorted());
    ASSERT_NE(db.find("b"), nullptr);
    db.sort();
    EXPECT_TRUE(db.isSorted());
    EXPECT_EQ(macroBody(*db.find("A")), "1");
    EXPECT_EQ(macroBody(*db.find("b")), "2");
    EXPECT_EQ(macroBody(*db.find("\xC4")), "high byte");
    EXPECT_EQ(macroName(db.at(3)), "\xC4"); // bytes compare unsigned: 0xC4 sorts last
    EXPECT_EQ(db.find("B"), nullptr);
    EXPECT_EQ(db.find(""), nullptr);
    db.add(makeMacro("C", {}, "added after sort", true)); // found before the next sort
    EXPECT_EQ(macroBody(*db.find("C")), "added after sort");
    EXPECT_EQ(macroBody(*db.find("A")), "1");
}

// Every M name must be found with its own body, and every N name, never added, must give null.
TEST(MacroDatabase, FindsEveryNameOfALargeDatabase) {
    // Enough names to make the index probe past occupied slots.
    MacroDatabase db;
    for (int i = 0; i < 3000; ++i)
        db.add(makeMacro("M" + std::to_string(i), {}, std::to_string(i), true));
    db.sort();
    for (int i = 0; i < 3000; ++i) {
        const LocalSymbol_Macro* m = db.find("M" + std::to_string(i));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(macroBody(*m), std::to_string(i));
        EXPECT_EQ(db.find("N" + std::to_string(i)), nullptr) << i;
    }
}

} // namespace

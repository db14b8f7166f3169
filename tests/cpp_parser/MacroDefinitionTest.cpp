// #define lines read in macro mode: parameters and the internal body form
// ("%0".."%9", "%A".. for parameters, "%%" for a literal "%").
#include "ParseHelpers.h"

#include <gtest/gtest.h>

namespace {

// One #define line and what macro mode should record from it. When name is empty, the line must
// yield no symbol at all, and params and body are then not checked.
struct DefineCase {
    const char* line;
    const char* name;   // empty: no macro recorded
    const char* params; // "object" for an object-like macro, else the names joined by ","
    const char* body;
};

// The rows cover operators spaced out in the body, "#" and "##" applied to parameters or to plain
// text, percent signs inside and outside string literals, comments, and blanks other than spaces.
// The F row expects a blank before "(" still to start a parameter list. The three rows with an
// empty name are lines the parser must reject whole.
const DefineCase kDefines[] = {
    {"#define MAX(a,b) ((a)>(b)?(a):(b))", "MAX", "a,b", "( ( %0 ) > ( %1 ) ? ( %0 ) : ( %1 ) )"},
    {"#define S(x) #x", "S", "x", "\"%0\""},
    {"#define CAT(a, b) a ## b", "CAT", "a,b", "%0%1"},
    {"#define H(a) # b", "H", "a", "#b"},
    {"#define PCT 100%", "PCT", "object", "100%%"},
    {"#define MOD(a) a % 2", "MOD", "a", "%0 %% 2"},
    {"#define N  10 /* ten */", "N", "object", "10 /* ten */"},
    {"#define F (x)", "F", "x", ""},
    {"#define V(...) x __VA_ARGS__", "V", "", "x __VA_ARGS__"},
    {"#define E()", "E", "", ""},
    {"#define EMPTY", "EMPTY", "object", ""},
    // "##" pastes its operands; a number is one token.
    {"#define TEN(a) a##10", "TEN", "a", "%010"},
    {"#define HANDLE(n) struct n##__ { int u; }", "HANDLE", "n", "struct %0__ { int u ; }"},
    {"#define NUM(a) a + 0x1F", "NUM", "a", "%0 + 0x1F"},
    {"#define MSG(x) printf(\"%d\\n\", x)", "MSG", "x", "printf ( \"%%d\\n\" , %0 )"},
    {"#define UNCLOSED(a, b", "", "", ""},
    {"#define TRAIL(a) a #", "", "", ""},
    {"#define 1X", "", "", ""},
    // Comments in a function-like body are blanks; an object-like body keeps
    // them, on one line.
    {"#define G(a) a /* note */ + 1 // end", "G", "a", "%0 + 1"},
    {"#define /* c */ H2 2 /* two\nlines */", "H2", "object", "2 /* two lines */"},
    {"#define\tTAB\v3", "TAB", "object", "3"},
};

// Builds the params form of a DefineCase. An object-like macro gives "object"; otherwise the names
// are joined in order by commas. A function-like macro with no named parameter therefore gives an
// empty string, as E() and V(...) expect.
std::string describe(const LocalSymbol_Macro& m) {
    if (m.objectLike)
        return "object";
    std::string names;
    for (const StringX& p : m.params) {
        if (!names.empty())
            names += ',';
        names += p.view();
    }
    return names;
}

TEST(MacroDefinition, BodiesInTheInternalForm) {
    for (const DefineCase& c : kDefines) {
        // Each case is parsed alone, with a trailing newline like a line of a macro file.
        auto parsed = parseMacroFile(std::string(c.line) + "\n");
        // An empty expected name means the line must leave nothing behind, not even a partial
        // macro.
        if (*c.name == '\0') {
            EXPECT_EQ(parsed->symbols.size(), 0u) << c.line;
            continue;
        }
        ASSERT_EQ(parsed->symbols.size(), 1u) << c.line;
        ASSERT_EQ(parsed->symbols.at(0)->kind, LocalSymbolKind::Macro) << c.line;
        // The cast relies on the kind asserted just above; a failed ASSERT ends the whole test,
        // not just this row.
        const auto& m = static_cast<const LocalSymbol_Macro&>(*parsed->symbols.at(0));
        EXPECT_EQ(m.name(), c.name) << c.line;
        EXPECT_EQ(describe(m), c.params) << c.line;
        EXPECT_EQ(m.body.view(), c.body) << c.line;
        EXPECT_EQ(m.line, 1u);
        EXPECT_EQ(m.parent, nullptr);
        EXPECT_TRUE(m.scope().empty());
    }
}

// Builds 37 parameters, p0 to p36. Ten digits and twenty-six letters give 36 markers, one short,
// so the whole define must be dropped.
TEST(MacroDefinition, MoreParametersThanTheBodyCanNameRecordNothing) {
    std::string line = "#define MANY(";
    for (int i = 0; i < 37; ++i)
        line += (i ? ",p" : "p") + std::to_string(i);
    line += ") p36\n";
    EXPECT_EQ(parseMacroFile(line)->symbols.size(), 0u);
}

TEST(MacroDatabaseLoading, KeepsOnlyMacrosAndExpandsThem) {
    MacroDatabase db;
    // The middle line is a class, not a #define, so only the two macros reach the database.
    loadMacroText("#define A_EXPORT\nclass NotAMacro {};\n#define DECL(t, n) t n;\n", db);
    db.sort();
    ASSERT_EQ(db.size(), 2u);
    EXPECT_NE(db.find("A_EXPORT"), nullptr);
    EXPECT_NE(db.find("DECL"), nullptr);
    EXPECT_EQ(db.find("NotAMacro"), nullptr);

    // parseText loads the same two macros itself. A_EXPORT vanishes from the class head, and
    // DECL(int, m) expands into a member m of type int whose parent field is 0, the index of C.
    auto parsed = parseText("class A_EXPORT C { DECL(int, m) };\n",
                            "#define A_EXPORT\n#define DECL(t, n) t n;\n");
    EXPECT_EQ(parsed->lines(), "0\t1\t3\t0\t-1\t\tC\t\t\t\n"
                               "1\t1\t18\t2\t0\tC\tm\tint\n");
}

TEST(MacroDatabaseLoading, MissingFileIsReportedAndChangesNothing) {
    MacroDatabase db;
    // A path that cannot be opened returns false and leaves the database empty.
    EXPECT_FALSE(loadMacroFile("/nonexistent/QorMacrosCPP.h", db));
    EXPECT_EQ(db.size(), 0u);
}

TEST(MacroDatabaseLoading, ShippedMacroFileLoads) {
    MacroDatabase db;
    ASSERT_TRUE(loadMacroFile(StringX(QOR_DATA_DIR "/QorMacrosCPP.h"), db));
    db.sort();
    for (const char* name : {"AFX_EXT_CLASS", "DECLARE_MESSAGE_MAP", "BEGIN_MESSAGE_MAP",
                             "DECLARE_DYNCREATE", "WINAPI", "STDMETHOD", "__declspec"})
        EXPECT_NE(db.find(name), nullptr) << name;
}

} // namespace

// Labels of symbol rows: the four method display styles, scopes in grey,
// names with separators, texts that hold a back-quote.
#include "ui/browse/SymbolLabels.h"
#include "common/BrowseFixture.h"
#include "ui/browse/LocalDatabaseTreeIterator.h"

namespace {

// The fixture loads the shapes sources before each test.
class SymbolLabels : public BrowseFixture {
protected:
    void SetUp() override {
        BrowseFixture::SetUp();
        addShapes();
    }
};

using Style = MethodDisplayStyle;

TEST_F(SymbolLabels, FunctionsInTheFourStyles) {
    struct Case {
        const ProjectFile* file;
        const char* name;
        int nth;
        const char* labels[4]; // NoParameters .. ParameterTypesAndIdentifiers
    };
    // Each case gives the expected label for each style, in the order of the style's value from 0
    // to 3.
    const Case cases[] = {
        {header,
         "move",
         0,
         {"move", "move (?, ?)", "move (Coord, Coord)", "move (Coord dx, Coord dy)"}},
        {header,
         "move",
         1,
         {"move", "move (?, ?)", "move (const Shape&, int)",
          "move (const Shape& other, int times = 1)"}},
        {header, "area", 0, {"area", "area () const", "area () const", "area () const"}},
        {header,
         "clone",
         0,
         {"clone", "clone (?, ?)", "clone (const geo::Shape&, geo::Shape*)",
          "clone (const geo::Shape& from, geo::Shape* into)"}},
        {widget, "this", 0, {"this", "this [?]", "this [int]", "this [int i]"}},
    };
    for (const Case& c : cases) {
        // `nth` picks among overloads; a missing symbol stops this case with a failure.
        auto symbol = stored(*c.file, c.name, c.nth);
        ASSERT_TRUE(symbol);
        // The loop depends on the four styles having the values 0 to 3, in the order of `labels`.
        for (int style = 0; style < 4; ++style)
            EXPECT_EQ(symbolLabelText(*symbol, static_cast<Style>(style)), c.labels[style])
                << c.name << " " << c.nth << " style " << style;
    }
}

TEST_F(SymbolLabels, AVariableArgumentListIsOnePlaceholder) {
    ProjectFile* log = add("log.h", "void log(const char* format, ...);\nvoid none();\n", nullptr);
    // A variable argument list keeps "..." as written after the placeholders of the named
    // parameters.
    EXPECT_EQ(symbolLabelText(*stored(*log, "log"), Style::ParameterPlaceholders), "log (?, ...)");
    EXPECT_EQ(symbolLabelText(*stored(*log, "log"), Style::ParameterTypes),
              "log (const char*, ...)");
    // A function without parameters still shows empty brackets, even in the placeholder style.
    EXPECT_EQ(symbolLabelText(*stored(*log, "none"), Style::ParameterPlaceholders), "none ()");
}

TEST_F(SymbolLabels, ScopesFollowInGreyWithDots) {
    std::string markup;
    // With the last argument true the scope is appended after a back-quote marker, with its parts
    // joined by dots; with false only the label is written.
    appendSymbolLabel(markup, *stored(*header, "move"), Style::ParameterTypesAndIdentifiers, true);
    EXPECT_EQ(markup, "move (Coord dx, Coord dy)`1  -  geo.Shape");
    // appendSymbolLabel appends to the string, so it is cleared between calls.
    markup.clear();
    appendSymbolLabel(markup, *stored(*header, "move"), Style::ParameterTypesAndIdentifiers, false);
    EXPECT_EQ(markup, "move (Coord dx, Coord dy)");
    markup.clear();
    // No scope, no separator.
    appendSymbolLabel(markup, *stored(*header, "freeFunction"), Style::NoParameters, true);
    EXPECT_EQ(markup, "freeFunction");
}

TEST_F(SymbolLabels, NamespacesAndUsingDirectivesShowTheirPartsWithDots) {
    // C# declares the namespace "App.UI" as one name of two parts.
    EXPECT_EQ(symbolLabelText(*stored(*widget, "App\x86UI"), Style::NoParameters), "App.UI");
    // A using directive names a namespace path, shown as std.chrono with dots.
    ProjectFile* user = add("user.cpp", "using namespace std::chrono;\n", nullptr);
    LocalDatabaseTreeIterator it(panel, db(), *user);
    LiteTreeRows rows;
    rows.addSection(it);
    EXPECT_EQ(text(rows), "* . 80 std.chrono\n");
}

TEST_F(SymbolLabels, ABackQuoteInADefaultValueIsShownAsWritten) {
    // The default value holds a back-quote, the same character that starts the grey marker, so the
    // label must not be split there.
    ProjectFile* quote = add("quote.h", "namespace q { void quote(char c = '`'); }\n", nullptr);
    LocalDatabaseTreeIterator it(panel, db(), *quote);
    LiteTreeRows rows;
    rows.addSection(it);
    // The grey part still starts after the label, not at the back-quote.
    EXPECT_EQ(text(rows), "* . 79 q\n  + 37 quote (char c = `)|  -  q\n");
}

} // namespace

// Sections over index pages: what each filter lists, the five switches, the
// dual section, and the method display style of the rows.
#include "SectionFixture.h"
#include "ui/sections/GlobalIndexTreeIterator.h"

namespace {

// Fixture for the index sections, giving short access to the pages of all symbols and of types.
class IndexSections : public SectionFixture {
protected:
    const GlobalIndexPage& all() { return workspace().indexes().allSymbols.page(); }
    const GlobalIndexPage& types() { return workspace().indexes().types.page(); }
    // Each row in the text ends with a newline, so counting newlines counts rows.
    static int count(const std::string& rowsText) {
        return static_cast<int>(std::count(rowsText.begin(), rowsText.end(), '\n'));
    }
};

// The three moves are the expected result both for the typed word "mo" and for the qualified
// "Shape::mo".
const std::string kMoves = "* + 51 move (Coord, Coord)|  -  geo.Shape\n"
                           "  + 37 move (Coord, Coord)|  -  geo.Shape\n"
                           "  + 37 move (const Shape&, int)|  -  geo.Shape\n";

TEST_F(IndexSections, WhatEachFilterLists) {
    // ParameterTypes shows each method's parameter types without their names, and showScope adds
    // the grey scope.
    GlobalIndexTreeIterator section(panel, db(), all(), {.showScope = true},
                                    MethodDisplayStyle::ParameterTypes);
    // Every entry in index order while the filter has no word.
    EXPECT_EQ(count(show(section)), static_cast<int>(all().count()));
    // "*" has no word either, so it also lists every entry.
    EXPECT_EQ(count(show(section, "*")), static_cast<int>(all().count()));
    // One typed word: the names beginning with it.
    EXPECT_EQ(show(section, "mo"), kMoves);
    // A search text: words inside names, qualified names.
    EXPECT_EQ(show(section, "*area"), "* + 33 area () const|  -  draw.Circle\n"
                                      "  + 37 area () const|  -  draw.Circle\n"
                                      "  + 33 area () const|  -  draw.Square\n"
                                      "  + 41 area () const|  -  geo.Shape\n");
    // All three moves belong to geo.Shape, so qualifying them with "Shape::" keeps the whole set.
    EXPECT_EQ(show(section, "Shape::mo"), kMoves);
    // "draw::" keeps the area methods of draw.Circle and draw.Square and drops the one in
    // geo.Shape.
    EXPECT_EQ(show(section, "draw::area"), "* + 33 area () const|  -  draw.Circle\n"
                                           "  + 37 area () const|  -  draw.Circle\n"
                                           "  + 33 area () const|  -  draw.Square\n");
    // Two parts: the index search finds nothing for them.
    EXPECT_EQ(show(section, "Shape;mo"), "");
}

TEST_F(IndexSections, SwitchesThatEmptyTheSection) {
    struct Case {
        GlobalIndexSwitches switches;
        const char* filter;
        bool empty;
    };
    // Each case switches on a single option; in these cases only emptyWithoutFilter empties the
    // section with no filter, emptyForIncremental empties it for a plain typed word but not for a
    // "*" search, and emptyForOnePart empties it for "*area" but not for the typed word "mo".
    const Case cases[] = {
        {{.emptyWithoutFilter = true}, "", true},
        {{.emptyWithoutFilter = true}, "mo", false},
        {{.emptyForIncremental = true}, "mo", true},
        {{.emptyForIncremental = true}, "*mo", false},
        {{.emptyForOnePart = true}, "*area", true},
        {{.emptyForOnePart = true}, "mo", false},
        {{.emptyForOnePart = true}, "", false},
        {{.emptyForSeveralParts = true}, "a;b", true},
        {{.emptyForSeveralParts = true}, "*area", false},
    };
    for (const Case& c : cases) {
        // A fresh section per case keeps one case's switches from carrying into the next.
        GlobalIndexTreeIterator section(panel, db(), all(), c.switches,
                                        MethodDisplayStyle::NoParameters);
        EXPECT_EQ(show(section, c.filter).empty(), c.empty) << '"' << c.filter << '"';
    }
}

TEST_F(IndexSections, StylesAndScopes) {
    // With default switches no scope is shown, so the row is the bare name.
    GlobalIndexTreeIterator section(panel, db(), all(), {}, MethodDisplayStyle::NoParameters);
    EXPECT_EQ(show(section, "create"), "* + 37 create\n");
    // The new style applies to the rows built by the next show.
    section.setMethodDisplayStyle(MethodDisplayStyle::ParameterPlaceholders);
    EXPECT_EQ(show(section, "create"), "* + 37 create (?)\n");
}

TEST_F(IndexSections, TheDualSectionListsOrSearchesAndShowsScopes) {
    // The same page is passed twice, and the unfiltered count below still equals that page's
    // count, so no entry is listed twice.
    GlobalIndexDualTreeIterator section(panel, db(), types(), types());
    EXPECT_EQ(count(show(section)), static_cast<int>(types().count()));
    // A typed word lists the type names that begin with it; a "*" search finds the word inside
    // names.
    EXPECT_EQ(show(section, "C"), "* + 1 Circle|  -  draw\n"
                                  "  + 17 Color|  -  geo\n");
    EXPECT_EQ(show(section, "*click"), "* + 5 IClickable|  -  App.UI\n");
    EXPECT_EQ(show(section, "C;x"), "");
    // Rows behave as the inner section's.
    rows->setFilter({StringX("Sh")}, true, false, nullptr);
    StringX name;
    at(*rows, 0).getName(name);
    // The name read from the row includes the grey scope text, here "  -  geo".
    EXPECT_TRUE(name.view().starts_with("Shape  -  geo")) << name.str();
}

} // namespace

/*
 * Tests filter parsing and matching. A free split function finds word starts inside identifiers.
 * FilterFinder cuts the filter text into parts at '/', '\\' and ';', then into words with typed,
 * search and qualified forms. match checks a name either plainly, with words anchored at word
 * starts, or qualified, against a scope-joined name in which "::" and "." both separate scopes.
 */
#include "symbols/FilterFinder.h"
#include "symbols/GlobalIndexSubstringFilter.h"

#include <gtest/gtest.h>

namespace {

// Returns the positions that split reports as word starts.
std::vector<int> starts(std::string_view name) {
    std::vector<int> p;
    GlobalIndexSubstringFilter_SmartSubStrings::split(name, p);
    return p;
}

TEST(WordStarts, Examples) {
    // A word starts at the first character, at a non-alphanumeric character and the one after it,
    // at a capital after a lowercase letter, and at the first digit of a run. "MAX_PATH" gives 0,
    // 3, 4 because a run of capitals stays one word.
    EXPECT_EQ(starts("m_pWndMain"), (std::vector<int>{0, 1, 2, 3, 6}));
    EXPECT_EQ(starts("MAX_PATH"), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(starts("Win32Api"), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(starts("CWnd"), (std::vector<int>{0, 1}));
    EXPECT_EQ(starts("a.b-c"), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(starts(""), (std::vector<int>{}));
}

TEST(WordStarts, NothingPastPosition255) {
    std::string name(300, 'a');
    name[100] = 'B';
    name[280] = 'C';
    // Only positions up to 255 are reported, so the capital at 280 is missing.
    EXPECT_EQ(starts(name), (std::vector<int>{0, 100}));
}

TEST(FilterFinder, SplitsIntoPartsAtSeparators) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> parts;
        std::vector<char> separators;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"abc", {"abc"}, {0}},
        {"a/b", {"a", "b"}, {0, '/'}},
        {"a\\b;c", {"a", "b", "c"}, {0, '\\', ';'}},
        {"a;", {"a"}, {0}},
        {"a//b", {"a", "", "b"}, {0, '/', '/'}},
    };
    for (const Case& c : cases) {
        FilterFinder f(c.text);
        ASSERT_EQ(f.partCount(), static_cast<int>(c.parts.size())) << c.text;
        for (int i = 0; i < f.partCount(); ++i) {
            EXPECT_EQ(f.part(i).partText.view(), c.parts[i]);
            EXPECT_EQ(f.part(i).separator, c.separators[i]);
        }
    }
    // With two parts this returns the separator between them; with three parts it is 0.
    EXPECT_EQ(FilterFinder("a;b").secondSeparator(), ';');
    EXPECT_EQ(FilterFinder("a;b;c").secondSeparator(), 0);
    EXPECT_TRUE(FilterFinder("a;b;c").hasSeveralParts());
}

TEST(FilterFinder, WordsAndTheirNormalForms) {
    struct Case {
        std::string_view word;
        bool typed;
        std::string_view search;
        bool qualified;
    };
    // A trailing "::" is dropped and leaves an unqualified word. A scope, a "." or a leading "::"
    // makes the word qualified and keeps the last name as the search text.
    const Case cases[] = {
        {"Wnd", false, "Wnd", false},     {"Wnd::", true, "Wnd", false},
        {"CFoo::Bar", true, "Bar", true}, {"a.b", true, "b", true},
        {"::Bar", true, "Bar", true},
    };
    for (const Case& c : cases) {
        FilterFinder f(c.word);
        ASSERT_EQ(f.part(0).words.size(), 1u) << c.word;
        const SubStringRecord& w = f.part(0).words[0];
        EXPECT_EQ(w.typedText.has_value(), c.typed) << c.word;
        EXPECT_EQ(w.searchText.view(), c.search) << c.word;
        EXPECT_EQ(w.qualified.has_value(), c.qualified) << c.word;
    }
    FilterFinder f("::A::B.C");
    const QualifiedNameSplit& q = *f.part(0).words[0].qualified;
    // The leading "::" marks the word global. The outer text holds "A" and "B" joined, and "."
    // split off "C" just as "::" would.
    EXPECT_TRUE(q.global);
    EXPECT_EQ(q.name, "C");
    EXPECT_EQ(q.outer, "A\x86"
                       "B");
    EXPECT_EQ(q.parts.size(), 3u);
    // Wildcard characters and spaces alone leave no words.
    EXPECT_EQ(FilterFinder("  *? ").part(0).words.size(), 0u);
    // A leading space unanchors the first word, so it may match at any word start instead of only
    // at the name's start.
    EXPECT_FALSE(FilterFinder(" a").part(0).anchored);
    EXPECT_TRUE(FilterFinder("a b").part(0).anchored);
    // The search text of the first word, with its qualification stripped.
    EXPECT_EQ(FilterFinder("x::Name y").firstSearchText(), "Name");
}

TEST(FilterFinder, PlainMatches) {
    struct Case {
        std::string_view filter;
        std::string_view name;
        bool match;
    };
    // Without '*' or a leading space, the first word must match at the start of the name. Later
    // words must follow at later word starts, case is ignored, an empty or wildcard-only filter
    // matches anything, and a filter with several parts or an empty name never matches here.
    const Case cases[] = {
        {"Wnd", "WndProc", true},
        {"Wnd", "CWnd", false},
        {"Wnd", "m_pWndMain", false},
        {"*Wnd", "WndProc", true},
        {"*Wnd", "CWnd", true},
        {"*Wnd", "m_pWndMain", true},
        {" Wnd", "m_pWndMain", true},
        {"wnd", "WNDPROC", true},   // any case
        {"*ndp", "WndProc", false}, // not at a word start
        {"foo bar", "FooBar", true},
        {"foo bar", "foo_bar_x", true},
        {"foo bar", "barFoo", false},
        {"foo bar", "fooBaz", false},
        {"foo foo", "foo", true}, // words may match at the same place
        {"", "anything", true},
        {"*?", "anything", true},
        {"a;b", "a", false}, // several parts: the caller gives them meaning
        {"a", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterFinder(c.filter).match(c.name, FilterMatchMode::Plain), c.match)
            << c.filter << " / " << c.name;
}

TEST(FilterFinder, QualifiedMatches) {
    struct Case {
        std::string_view filter;
        std::string_view qualified;
        bool match;
    };
    const Case cases[] = {
        {"Bar",
         "CFoo\x86"
         "Bar",
         true},
        {"CFoo::Bar",
         "N\x86"
         "CFoo\x86"
         "BarX",
         true},
        {"CFoo::Bar",
         "N\x86X\x86"
         "Bar",
         false},
        {"cfoo.bar",
         "CFoo\x86"
         "Bar",
         true},
        {"::CFoo::Bar",
         "CFoo\x86"
         "Bar",
         true},
        {"::CFoo::Bar",
         "N\x86"
         "CFoo\x86"
         "Bar",
         false},
        {"::CFoo::Bar",
         "CFooEx\x86"
         "Bar",
         true}, // within the first part
        {"*Bar",
         "N\x86"
         "FooBar",
         true},
        {"Foo",
         "N\x86"
         "Bar",
         false}, // the scope is not the name
        {"CFoo::",
         "CFoo\x86"
         "Bar",
         false}, // the trailing "::" drops: CFoo names the symbol
    };
    // Candidates are normalised like filter words: "." separates too.
    EXPECT_TRUE(FilterFinder("Bar").match("N.Foo.Bar", FilterMatchMode::Qualified));
    // In plain mode "." does not separate, so "Bar" is not at the start of the whole name.
    EXPECT_FALSE(FilterFinder("Bar").match("N.Foo.Bar", FilterMatchMode::Plain));
    for (const Case& c : cases)
        EXPECT_EQ(FilterFinder(c.filter).match(c.qualified, FilterMatchMode::Qualified), c.match)
            << c.filter << " / ";
}

} // namespace

/*
 * Checks how GlobalIndexPage::search turns a FilterFinder filter into the matching entries of a
 * source page, and the iterators such searches use. The symbols of two fixture files are indexed
 * once into a shared static page. Each search fills a fresh result page from it and renders
 * effectivePage() as scope::name items joined by '|'. Filters cover anchored and unanchored word
 * starts, several words, qualified scopes and the cap on marking words. A randomized test checks
 * the page search against matching each name one by one.
 */
#include "IndexFixture.h"

#include "symbols/FilterFinder.h"
#include "symbols/index/GlobalIndexIterator.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// This fixture is built once and shared by every test here, so no test may add files to it.
IndexFixture& names() {
    static IndexFixture f = [] {
        IndexFixture x;
        x.addFile({{18, "", "WndProc"},
                   {3, "", "CWnd"},
                   {18, "CView", "m_pWndMain"},
                   {10, "", "MAX_PATH"},
                   {12, "", "Win32Api"},
                   {12, "", "foo_bar"},
                   {12, "", "FooBar"},
                   {12, "", "fooBaz"}});
        x.addFile({{12, "CFoo", "Bar"},
                   {12, "N::CFoo", "Bar"},
                   {12, "CFoo::N", "Bar"},
                   {12, "Other", "Bar"},
                   {12, "CFoo", "Baz"}});
        return x;
    }();
    return f;
}

// The built flag makes the page indexed only on its first call. Later calls return the same page.
const GlobalIndexPage& allPage() {
    static GlobalIndexPage page({.capacity = 20000, .growBy = 20000, .withSplitter = true});
    static bool built = false;
    if (!built) {
        names().index(page);
        built = true;
    }
    return page;
}

// matchAll reports whether the filter had no words. In that case the test below expects
// effectivePage to list every symbol of allPage.
std::string search(std::string_view filter, bool* matchAll = nullptr) {
    GlobalIndexPage result;
    result.search(names(), FilterFinder(filter), allPage());
    if (matchAll)
        *matchAll = result.matchAll();
    return names().names(result.effectivePage());
}

struct SearchCase {
    const char* filter;
    const char* expected;
};

TEST(GlobalIndexSearch, FiltersFindTheDocumentedNames) {
    // Results come in page order. CWnd, m_pWndMain and WndProc sort by c < m < w. FooBar precedes
    // foo_bar because folded "foob" meets "foo_" and '_' sorts after letters.
    const SearchCase cases[] = {
        // anchored: the name must begin with the word
        {"Wnd", "WndProc"},
        {"wnd", "WndProc"},
        // unanchored: a word start anywhere (0, 1 and 3)
        {"*Wnd", "CWnd|CView::m_pWndMain|WndProc"},
        {" Wnd", "CWnd|CView::m_pWndMain|WndProc"},
        {"?wnd", "CWnd|CView::m_pWndMain|WndProc"},
        // all-capital names have no word starts at their capitals
        {"*PATH", "MAX_PATH"},
        {"*ATH", ""},
        {"*32", "Win32Api"},
        {"*api", "Win32Api"},
        // two words: prefix plus a word start
        {"foo bar", "FooBar|foo_bar"},
        {"foo baz", "fooBaz"},
        // many words, all must hold
        {"*main wnd p", "CView::m_pWndMain"},
        {"*main wnd q", ""},
        // qualified: scope contains CFoo; global: within the first scope part
        {"CFoo::Bar", "CFoo::Bar|CFoo::N::Bar|N::CFoo::Bar"},
        {"::CFoo::Bar", "CFoo::Bar|CFoo::N::Bar"},
        {"cfoo.ba", "CFoo::Bar|CFoo::N::Bar|N::CFoo::Bar|CFoo::Baz"},
        {"*foo::bar", "CFoo::Bar|CFoo::N::Bar|N::CFoo::Bar"},
        // trailing separators are dropped: a plain prefix search
        {"Bar::", "CFoo::Bar|CFoo::N::Bar|N::CFoo::Bar|Other::Bar"},
        // nothing matches
        {"zzz", ""},
        {"*zzz", ""},
    };
    // The message quotes the filter, since many expected results are empty.
    for (const SearchCase& c : cases)
        EXPECT_EQ(search(c.filter), c.expected) << "filter \"" << c.filter << "\"";
}

// "* ?" holds only markers and no words, so it selects the whole page. An empty filter, or one
// split by '/', gives nothing and is not matchAll.
TEST(GlobalIndexSearch, FiltersWithoutWordsMatchAllAndEmptyOrSplitFiltersNothing) {
    bool all = false;
    EXPECT_EQ(search("* ?", &all), names().names(allPage()));
    EXPECT_TRUE(all);
    EXPECT_EQ(search("", &all), "");
    EXPECT_FALSE(all);
    EXPECT_EQ(search("Wnd/Proc", &all), "");
    EXPECT_FALSE(all);
}

TEST(GlobalIndexSearch, ASymbolMatchingAtTwoWordStartsIsListedOnce) {
    // m_pWndMain matches "m" at two word starts, its m and the M of Main, yet the result lists it
    // once.
    EXPECT_EQ(search("*m"), "MAX_PATH|CView::m_pWndMain");
    // Driving iterator with duplicates in a combined search as well.
    EXPECT_EQ(search("*m wnd"), "CView::m_pWndMain");
}

TEST(GlobalIndexSearch, SeventeenWordsApplyOnlySixteenMarks) {
    // "main" (one entry) drives; "wnd" and the other "main"s mark. A
    // seventeenth marking word ("proc", not smaller) is ignored; as the
    // sixteenth it applies and empties the result.
    std::string filter = "*wnd";
    // Gives "*wnd" followed by fifteen " main", sixteen words in all.
    for (int i = 0; i < 15; ++i)
        filter += " main";
    // Seventeen words: one main drives and sixteen mark, so "proc" applies and nothing holds it.
    EXPECT_EQ(search(filter + " proc"), "");
    // One more "main" makes "proc" the seventeenth marking word, which is dropped, so m_pWndMain
    // survives.
    EXPECT_EQ(search(filter + " main proc"), "CView::m_pWndMain");
}

// Over random names, an unqualified filter's page search finds exactly the
// symbols whose name the finder accepts one by one.
TEST(GlobalIndexSearch, PageSearchAgreesWithMatchingEachName) {
    std::mt19937 rng(7);
    // The small alphabet mixes case variants, '_' and a digit, so many names tie when folded and
    // word starts fall in varied places.
    const char alphabet[] = "aAbB_c1";
    auto word = [&](int maxLen) {
        std::string s;
        int n = 1 + int(rng() % unsigned(maxLen));
        for (int i = 0; i < n; ++i)
            s += alphabet[rng() % (sizeof alphabet - 1)];
        return s;
    };
    IndexFixture f;
    std::vector<FixtureSymbol> symbols;
    for (int i = 0; i < 400; ++i)
        symbols.push_back({12, i % 3 ? "" : "S", word(7)});
    f.addFile(symbols);
    GlobalIndexPage page({.capacity = 100, .growBy = 100, .withSplitter = true});
    f.index(page);
    for (int t = 0; t < 300; ++t) {
        std::string filter;
        // The filter's first word is anchored or unanchored at random, and a second word is
        // sometimes added.
        if (rng() % 2)
            filter += "*";
        filter += word(3);
        if (rng() % 2)
            filter.append(" ").append(word(2));
        FilterFinder finder(filter);
        GlobalIndexPage result({.capacity = 50, .growBy = 50});
        result.search(f, finder, page);
        std::multiset<std::string> got, want;
        for (const GlobalIndexEntry& e : result.effectivePage().names().entries())
            got.insert(std::string(GlobalIndexPage::keyOf(e, f).name));
        // For the reference, each entry of the source page goes through finder.match in Qualified
        // mode. Multisets keep duplicate names counted.
        for (const GlobalIndexEntry& e : page.names().entries())
            if (finder.match(GlobalIndexPage::keyOf(e, f).name, FilterMatchMode::Qualified))
                want.insert(std::string(GlobalIndexPage::keyOf(e, f).name));
        ASSERT_EQ(got, want) << "filter \"" << filter << "\"";
    }
}

TEST(GlobalIndexIterators, FullIteratorRestartsBeyondItsCount) {
    GlobalIndexIterator_Full it(allPage());
    // Inside its count, the iterator's current entry is the page entry at that position.
    it.setPosition(3);
    EXPECT_EQ(it.current(), allPage().nameEntryAt(3));
    // Past its count the full iterator restarts at entry 0 rather than ending.
    it.setPosition(it.count() + 5);
    EXPECT_EQ(it.current(), allPage().nameEntryAt(0));
}

TEST(GlobalIndexIterators, RangeIteratorsClampTheirPosition) {
    GlobalIndexIterator_ExactWord it(allPage(), "bar", names());
    // Position 3 is the last of the four "bar" entries, so the iterator is not done there, while
    // position 10 is.
    EXPECT_EQ(it.count(), 4);
    it.setPosition(10);
    EXPECT_TRUE(it.isDone());
    it.setPosition(3);
    EXPECT_FALSE(it.isDone());
    GlobalIndexIterator_Null none;
    EXPECT_TRUE(none.isDone());
    EXPECT_EQ(none.count(), 0);
}

// Query scope parts must occur in the symbol's scope in order. A part may match inside a scope
// part, as "a" does at the A of "xA". A leading "::" ties the first part to the scope's first
// part, so "::A::x" fails for B then A. An empty scope meets no qualified query.
TEST(GlobalIndexIterators, QualifiedWrapperTestsTheScopeInOrder) {
    struct Case {
        const char* scope;
        const char* query;
        bool expected;
    } cases[] = {
        {"A\x86"
         "B",
         "A::B::x", true},
        {"A\x86"
         "B",
         "B::A::x", false},
        {"xA\x86"
         "B",
         "a::x", true},
        {"B\x86"
         "A",
         "::A::x", false},
        {"A\x86"
         "B",
         "::a::b::x", true},
        {"", "A::x", false},
    };
    for (const Case& c : cases) {
        // The query is normalised as FilterFinder does before it is split, which makes case
        // irrelevant in "::a::b::x".
        auto split = QualifiedNameSplit::split(FilterFinder::normaliseWord(c.query));
        EXPECT_EQ(GlobalIndexIterator_QualifiedNameWrapper::scopeMatches(c.scope, split),
                  c.expected)
            << c.query;
    }
}

} // namespace

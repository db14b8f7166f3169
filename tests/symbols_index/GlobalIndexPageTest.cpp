/*
 * Checks the order and lookups of a GlobalIndexPage built from IndexFixture symbols. NameOrder
 * compares names with letter case folded and bytes signed, and a page sorts its entries by that
 * name order, then scope, then kind. Prefix, exact and word-start ranges are found in that same
 * order. Pages are filled with f.index, either from every fixture file in one call or from one
 * file per call.
 */
#include "IndexFixture.h"

#include "common/Concat.h"
#include "symbols/index/NameOrder.h"

#include <gtest/gtest.h>

namespace {

// Bytes compare as signed chars, so scope-separator bytes such as 0x86 sort before all ASCII.
// hasPrefix folds case as compare does.
TEST(NameOrder, FoldsLettersAndComparesSignedBytes) {
    EXPECT_EQ(NameOrder::compare("abc", "ABC"), 0);
    EXPECT_LT(NameOrder::compare("Z", "_"), 0); // 0x5F after the folded letters
    EXPECT_LT(NameOrder::compare("z", "_"), 0);
    EXPECT_LT(NameOrder::compare("\x86", "A"), 0); // marker bytes are negative
    EXPECT_LT(NameOrder::compare("ab", "abc"), 0);
    EXPECT_TRUE(NameOrder::hasPrefix("WndProc", "wND"));
}

TEST(GlobalIndexPage, EqualNamesAreOrderedByScopeThenKind) {
    IndexFixture f;
    f.addFile(
        {{18, "B", "abc"}, {3, "A", "ABC"}, {18, "A", "abc"}, {12, "", "_x"}, {12, "", "Zz"}});
    GlobalIndexPage page({.capacity = 4, .growBy = 4, .withSplitter = true});
    f.index(page);
    // Zz precedes _x because '_' compares after the folded letters. The three names equal but for
    // case then fall back to scope, which puts both A entries before B::abc.
    EXPECT_EQ(f.names(page), "A::ABC|A::abc|B::abc|Zz|_x");
    // kind decides within A::abc: class (3) before variable (18)
    EXPECT_EQ(GlobalIndexPage::keyOf(page.nameEntryAt(0), f).kind, 3);
}

TEST(GlobalIndexPage, BatchesFromSeveralFilesMergeIntoOneOrder) {
    IndexFixture f;
    int a = f.addFile({{12, "", "delta"}, {12, "", "alpha"}});
    int b = f.addFile({{12, "", "charlie"}, {12, "", "Bravo"}, {12, "", "echo"}});
    GlobalIndexPage page({.capacity = 1, .growBy = 1, .withSplitter = true});
    // Indexing file b into a page that already holds file a merges the two sorted batches. Bravo
    // lands between alpha and charlie because case is folded.
    f.index(page, a);
    f.index(page, b);
    EXPECT_EQ(f.names(page), "alpha|Bravo|charlie|delta|echo");
    page.beginUpdate();
    page.removeFile(a);
    page.endUpdate();
    EXPECT_EQ(f.names(page), "Bravo|charlie|echo");
    // A file without entries changes nothing.
    page.removeFile(99);
    EXPECT_EQ(f.names(page), "Bravo|charlie|echo");
    // Each remaining name is a single word, so the word entries number the same as the names.
    EXPECT_EQ(page.words().count(), 3u);
}

TEST(GlobalIndexPage, RangesFollowTheNameOrder) {
    IndexFixture f;
    f.addFile(
        {{12, "", "Get"}, {12, "", "getX"}, {12, "", "GETY"}, {12, "", "gap"}, {12, "", "h"}});
    GlobalIndexPage page({.capacity = 8, .growBy = 8, .withSplitter = true});
    f.index(page);
    // With case folded, "get" prefixes Get, getX and GETY but not gap. The exact range for "GET"
    // takes only Get, and the empty prefix covers all five names.
    GlobalIndexRange prefix = page.prefixRange("get", f);
    EXPECT_EQ(prefix.count, 3u);
    GlobalIndexRange exact = page.exactRange("GET", f);
    EXPECT_EQ(exact.count, 1u);
    EXPECT_EQ(page.wordRange("x", f).count, 1u); // getX: the X is a word start
    EXPECT_EQ(page.wordRange("y", f).count, 0u); // GETY is all capitals
    EXPECT_EQ(page.prefixRange("", f).count, 5u);
}

TEST(GlobalIndexPage, WordStartsBeyond255AreNotIndexed) {
    IndexFixture f;
    std::string name = std::string(250, 'a') + "_bcdefgh_ij";
    f.addFile({{12, "", name}});
    GlobalIndexPage page({.capacity = 8, .growBy = 8, .withSplitter = true});
    f.index(page);
    EXPECT_EQ(page.wordRange("bcd", f).count, 1u); // start 251
    EXPECT_EQ(page.wordRange("ij", f).count, 0u);  // start 260
}

// Each entry points at a record the fixture never wrote. keyOf gives a key of kind -1 for it
// instead of failing.
TEST(GlobalIndexPage, GarbledRecordsReadAsEmptyKeys) {
    IndexFixture f;
    f.addFile({{12, "", "x"}});
    EXPECT_EQ(GlobalIndexPage::keyOf(GlobalIndexEntry{0, 5000}, f).kind, -1);
    EXPECT_EQ(GlobalIndexPage::keyOf(GlobalIndexEntry{7, 0}, f).kind, -1);
    EXPECT_EQ(GlobalIndexPage::keyOf(GlobalIndexEntry{0, 1}, f).kind, -1);
}

} // namespace

namespace {

// Few insertions into a large array are placed by binary search, many by one
// walk; both must give the order a single batch gives.
TEST(GlobalIndexPage, IncrementalBatchesGiveTheOrderOfOneBatch) {
    IndexFixture f;
    std::vector<FixtureSymbol> many, few, more;
    // Since 7 and 64 share no factor, i*7%64 runs through n0 to n63 once each, with the scope
    // alternating between "" and S.
    for (int i = 0; i < 64; ++i)
        many.push_back({12, i % 2 ? "S" : "", concat("n", i * 7 % 64)});
    // Both names repeat ones already in "many", so their place depends on the scope tie-break.
    few = {{12, "", "n33"}, {12, "S", "n0"}};
    // Kind 18 repeats n0 to n63 with another kind, so these entries are ordered against the first
    // file's by kind.
    for (int i = 0; i < 80; ++i)
        more.push_back({18, "", concat("n", i)});
    const int a = f.addFile(many), b = f.addFile(few), c = f.addFile(more);
    GlobalIndexPage oneBatch({.capacity = 8, .growBy = 8, .withSplitter = true}),
        stepwise({.capacity = 8, .growBy = 8, .withSplitter = true});
    f.index(oneBatch);
    f.index(stepwise, a);
    f.index(stepwise, b); // 2 into 64: binary search
    f.index(stepwise, c); // 80 into 66: one walk
    EXPECT_EQ(f.names(stepwise), f.names(oneBatch));
    EXPECT_EQ(stepwise.words().count(), oneBatch.words().count());
    // Adjacent keys must never decrease under the comparison the page sorts by.
    for (uint32_t i = 1; i < stepwise.count(); ++i)
        EXPECT_LE(GlobalIndexPage_StartsWith::compareKeys(
                      GlobalIndexPage::keyOf(stepwise.nameEntryAt(i - 1), f),
                      GlobalIndexPage::keyOf(stepwise.nameEntryAt(i), f)),
                  0);
}

} // namespace

// A load indexed in one bulk build must give the indexes that indexing the
// same files one by one gives, entry for entry.
#include "DatabaseFixture.h"
#include "IndexDump.h"

#include "symbols/index/GlobalIndexBulkBuild.h"
#include "symbols/index/IndexTextTable.h"

#include <gtest/gtest.h>

namespace {

// C# files give nesting and namespaces (with texts too long to live inside
// a string object); the C++ stand-in front end gives names equal but for
// case, "_" and digits, and a name whose word starts pass 255.
const std::string kLongName = std::string(300, 'a') + "_Tail";
const std::vector<FixtureFile> kFiles = {
    {"/p/shapes.cs", "namespace Geometry.Shapes { class AVeryLongClassNameForShapes { class "
                     "Inner {} void Draw() {} } enum Color { Red } }"},
    {"/p/more.cs", "namespace Geometry.Shapes { class Circle : AVeryLongClassNameForShapes {} }"
                   " class GlobalThing { int m_pWndMain; }"},
    {"/p/a.h", "3 - abc\n3 - ABC\n18 N::C m_count\n12 N::C Win32Api\n12 - _x\n12 - Zz\n"},
    {"/p/b.h", "3 N C\n18 N::C m_count\n18 - " + kLongName + "\n13 N::C Win32Api\n"},
    {"/lib/l.h", "3 - abc\n4 Lib Tree\n12 Lib::Tree insert\n"},
    {"/lib/l.cs", "namespace Lib { class Tree { class Node {} } }"},
};

void addAll(DatabaseFixture& f) {
    for (const FixtureFile& file : kFiles)
        f.add(file.path, file.text);
}

TEST(GlobalIndexBulkBuild, GivesTheIndexesOfFileByFileIndexing) {
    DatabaseFixture oneByOne({});
    addAll(oneByOne);

    DatabaseFixture bulk({});
    bulk.db.beginBulkUpdate();
    addAll(bulk);
    // Before the end nothing shows; afterwards everything, in the same order.
    EXPECT_EQ(bulk.db.indexes().allSymbols.page().count(), 0u);
    bulk.db.endBulkUpdate();

    EXPECT_GT(oneByOne.db.indexes().allSymbols.page().count(), 20u);
    EXPECT_GT(oneByOne.db.libraryView().indexes().topLevelTypes.page().count(), 0u);
    EXPECT_EQ(dumpAll(bulk.db), dumpAll(oneByOne.db));
}

TEST(GlobalIndexBulkBuild, MergesIntoFilledIndexesAndDropsReplacedFiles) {
    DatabaseFixture oneByOne({});
    addAll(oneByOne);
    oneByOne.edit("/p/a.h", "3 - Replaced\n");

    DatabaseFixture bulk({});
    bulk.add(kFiles[0].path, kFiles[0].text); // indexed before the bulk load
    bulk.db.beginBulkUpdate();
    for (size_t i = 1; i < kFiles.size(); ++i)
        bulk.add(kFiles[i].path, kFiles[i].text);
    bulk.edit("/p/a.h", "3 - Replaced\n"); // queued twice: only the new table counts
    bulk.db.endBulkUpdate();
    EXPECT_EQ(dumpAll(bulk.db), dumpAll(oneByOne.db));
}

TEST(GlobalIndexBulkBuild, AFileDroppedDuringTheLoadLeavesNoEntries) {
    DatabaseFixture f({});
    f.db.beginBulkUpdate();
    addAll(f);
    ProjectFile* a = f.file("/p/a.h");
    const int32_t id = a->id();
    f.db.workspaceView().root().removeFile(a);
    f.db.purgeUnreferenced();
    f.db.endBulkUpdate();
    ASSERT_EQ(f.db.fileById(id), nullptr);
    for (const GlobalIndexEntry& e : f.db.indexes().allSymbols.page().names().entries())
        EXPECT_NE(e.fileId, id);
    EXPECT_EQ(dumpAll(f.db).find("?"), std::string::npos);
}

TEST(GlobalIndexBulkBuild, PagesThatTakeTheSameEntriesShareThemUntilOneChanges) {
    DatabaseFixture f({});
    f.db.beginBulkUpdate();
    f.add(kFiles[0].path, kFiles[0].text);
    f.add(kFiles[1].path, kFiles[1].text);
    f.db.endBulkUpdate();
    const GlobalIndexPage& all = f.db.indexes().allSymbols.page();
    const GlobalIndexPage& workspace = f.db.workspaceView().indexes().allSymbols.page();
    EXPECT_EQ(all.words().entries().data(), workspace.words().entries().data());
    const size_t shared = f.db.indexMemoryBytes();

    f.edit("/p/more.cs", "class Other {}");
    EXPECT_NE(all.words().entries().data(), workspace.words().entries().data());
    EXPECT_EQ(dump(f.db.indexes(), f.db), dump(f.db.workspaceView().indexes(), f.db));
    EXPECT_NE(dump(all, f.db).find("Other"), std::string::npos);
    EXPECT_GT(f.db.indexMemoryBytes(), shared); // two copies now
}

TEST(IndexTextTable, RanksFollowTheNameOrderAndJoinCaseVariants) {
    IndexTextTable texts;
    const std::vector<std::string> words = {"_x",
                                            "abc",
                                            "Zz",
                                            "ABC",
                                            "ab",
                                            "",
                                            "\x86"
                                            "A",
                                            "abc"};
    std::vector<uint32_t> ids;
    for (const std::string& w : words)
        ids.push_back(texts.intern(w));
    EXPECT_EQ(texts.size(), 7u); // "abc" twice is one text
    EXPECT_EQ(ids[1], ids[7]);
    uint32_t count = 0;
    const std::vector<uint32_t> rank = texts.ranks(count);
    EXPECT_EQ(count, 6u); // "abc" and "ABC" share a rank
    // "" < 0x86 "A" < "ab" < "abc" = "ABC" < "Zz" < "_x"
    const std::vector<uint32_t> expected = {5, 3, 4, 3, 2, 0, 1, 3};
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(rank[ids[i]], expected[i]) << words[i];
}

TEST(IndexTextTable, RanksSortedOnTwoThreadsAreThoseOfOne) {
    // Enough texts to be split, with case variants and long common prefixes
    // so that equal texts straddle the two halves.
    IndexTextTable texts;
    for (uint32_t i = 0; i < 90000; ++i) {
        const std::string n = std::to_string(i * 7919 % 30011);
        texts.intern((i % 3 ? "BOOST_PP_ITERATION_" : "boost_pp_iteration_") + n);
        texts.intern(i % 2 ? "x" + n : "X" + n);
    }
    uint32_t one = 0, two = 0;
    const std::vector<uint32_t> serial = texts.ranks(one);
    EXPECT_EQ(texts.ranks(two, 2), serial);
    EXPECT_EQ(two, one);
    EXPECT_LT(one, texts.size()); // case variants joined
}

} // namespace

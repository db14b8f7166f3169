// A warm start installs the index pages stored beside the cache instead of
// sorting them again; what it gives must equal a cold load of the same tree.
#include "SnapshotTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

namespace {

TEST(IndexSnapshot, AWarmStartTakesEveryEntryFromTheSnapshot) {
    Tree tree;
    const Load cold = load(tree.root(), "");
    const Load first = load(tree.root(), tree.cache());
    EXPECT_EQ(first.fromSnapshot, 0u);
    ASSERT_TRUE(fs::exists(tree.snapshot()));
    const Load warm = load(tree.root(), tree.cache());
    EXPECT_EQ(warm.files, 4u);
    EXPECT_EQ(warm.fromSnapshot, 4u);
    EXPECT_TRUE(warm.inPlace);
    EXPECT_EQ(warm.dump, cold.dump);
    EXPECT_NE(warm.dump.find("Strings/Util\x86Text/"), std::string::npos);
}

TEST(IndexSnapshot, ChangedAddedAndRemovedFilesAreIndexedAroundIt) {
    Tree tree;
    load(tree.root(), tree.cache());
    tree.change("circle.cs", "namespace Geometry { class Ellipse : Shape { } }");
    tree.change("added.cs", "class Added { }");
    fs::remove(tree.t.path() / "src/global.cs");
    const Load warm = load(tree.root(), tree.cache());
    EXPECT_EQ(warm.fromSnapshot, 2u); // shapes.cs and util.cs
    EXPECT_FALSE(warm.inPlace);
    EXPECT_EQ(warm.dump, load(tree.root(), "").dump);
    EXPECT_EQ(warm.dump.find("Circle"), std::string::npos);
    EXPECT_EQ(warm.dump.find("GlobalThing"), std::string::npos);
    // Written again for the new cache: the next start takes everything.
    EXPECT_EQ(load(tree.root(), tree.cache()).fromSnapshot, 4u);
}

// Any doubt about the snapshot means indexing from the tables, never a
// crash or a wrong index; the load then writes a good snapshot again.
TEST(IndexSnapshot, ADamagedOrForeignSnapshotIsIgnored) {
    struct Case {
        const char* what;
        void (*spoil)(const Tree&);
    };
    const Case cases[] = {
        {"a byte flipped",
         [](const Tree& t) {
             std::fstream f(t.snapshot(), std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(fs::file_size(t.snapshot()) / 2));
             f.put('\x5a');
         }},
        {"cut short",
         [](const Tree& t) { fs::resize_file(t.snapshot(), fs::file_size(t.snapshot()) / 3); }},
        {"not a snapshot",
         [](const Tree& t) { std::ofstream(t.snapshot()) << "QORIDX01 nonsense"; }},
        {"empty", [](const Tree& t) { std::ofstream(t.snapshot(), std::ios::trunc); }},
        {"of another cache",
         [](const Tree& t) {
             fs::last_write_time(t.cache(),
                                 fs::last_write_time(t.cache()) + std::chrono::seconds(3));
         }},
    };
    for (const Case& c : cases) {
        Tree tree;
        const Load cold = load(tree.root(), "");
        load(tree.root(), tree.cache());
        c.spoil(tree);
        const Load warm = load(tree.root(), tree.cache());
        EXPECT_EQ(warm.fromSnapshot, 0u) << c.what;
        EXPECT_EQ(warm.dump, cold.dump) << c.what;
        EXPECT_EQ(load(tree.root(), tree.cache()).fromSnapshot, 4u) << c.what;
    }
}

// The snapshot's bytes are in use for as long as the database is open:
// whatever another program does to the file meanwhile changes no result.
TEST(IndexSnapshot, ASnapshotChangedWhileInUseChangesNoResult) {
    const std::string changes[] = {
        ": > ",
        "python3 -c 'import sys; f=open(sys.argv[1],\"r+b\"); f.truncate(200)' ",
        "python3 -c 'import sys; f=open(sys.argv[1],\"r+b\"); f.seek(64); f.write(bytes(4000))' ",
        "echo replaced > $TMPDIR/x && mv $TMPDIR/x ",
    };
    for (const std::string& change : changes) {
        Tree tree;
        const Load cold = load(tree.root(), "");
        load(tree.root(), tree.cache());
        const Opened warm(tree.root(), tree.cache());
        ASSERT_TRUE(warm.result().inPlace);
        const std::string command =
            "TMPDIR=" + tree.t.path().string() + "; " + change + tree.snapshot();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(warm.result().dump, cold.dump) << change;
        // The next start sees the damage and indexes from the tables.
        const Load next = load(tree.root(), tree.cache());
        EXPECT_EQ(next.fromSnapshot, 0u) << change;
        EXPECT_EQ(next.dump, cold.dump) << change;
    }
}

// A byte of a cached symbol table changed behind our back (the cache file
// format keeps no checksum): the snapshot's checksum of that table tells,
// and the file is parsed again instead of showing a damaged name.
TEST(IndexSnapshot, ATableDamagedInTheCacheIsParsedAgain) {
    Tree tree;
    const Load cold = load(tree.root(), "");
    load(tree.root(), tree.cache());
    std::ifstream in(tree.cache(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t at = bytes.find("GlobalThing");
    ASSERT_NE(at, std::string::npos);
    flipByte(tree.cache(), std::streamoff(at + 3)); // GloBalThing
    const Load warm = load(tree.root(), tree.cache());
    EXPECT_EQ(warm.dump, cold.dump);
    EXPECT_EQ(warm.dump.find("GloBalThing"), std::string::npos);
    // Written again: the next start takes everything from the snapshot.
    const Load next = load(tree.root(), tree.cache());
    EXPECT_EQ(next.fromSnapshot, 4u);
    EXPECT_EQ(next.dump, cold.dump);
}

} // namespace

// Files taken from a cache read their entries when first used: results equal
// a cold load's, an entry never read saves back as it was, and a cache
// changed while in use, or damaged before, changes no result.
#include "SnapshotTree.h"

#include "symbols/ProjectFileDatabaseArchiver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

size_t unread(const ProjectFileDatabase& db) {
    size_t n = 0;
    for (const ProjectFile* f : db.projectFiles())
        n += f->storedEntry() != nullptr;
    return n;
}

// What a reader of the database sees once it has parsed again whatever
// entry turned out unusable (as `qortool find` does).
std::string settledDump(ProjectFileDatabase& db) {
    std::string dump;
    do
        dump = dumpAll(db, true);
    while (db.reparseLostEntries() != 0);
    return dump;
}

TEST(StoredEntry, TablesAreReadWhenFirstUsed) {
    Tree tree;
    const Load cold = load(tree.root(), "");
    load(tree.root(), tree.cache());
    Opened warm(tree.root(), tree.cache(), true);
    EXPECT_EQ(warm.cb.filesFromSnapshot, 4u);
    EXPECT_EQ(unread(warm.db), 4u); // the namespace trees wait too
    const ProjectFile* util = warm.db.findFileByPath(tree.root() + "/more/util.cs");
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(util->symbols().recordCount(), 2u); // a namespace and a class
    EXPECT_EQ(util->storedEntry(), nullptr);
    EXPECT_EQ(unread(warm.db), 3u);
    EXPECT_EQ(settledDump(warm.db), cold.dump);
    EXPECT_EQ(unread(warm.db), 0u);
    // Without the option, load reads them all.
    EXPECT_EQ(unread(Opened(tree.root(), tree.cache()).db), 0u);
}

TEST(StoredEntry, AnEntryNeverReadSavesBackByteForByte) {
    Tree tree;
    load(tree.root(), tree.cache());
    const std::string original = bytesOf(tree.cache());
    Opened warm(tree.root(), tree.cache(), true);
    const std::string copy = (tree.t.path() / "copy.qordb").string();
    std::vector<ProjectFile*> files; // in the order they were listed
    for (int32_t id = 0; warm.db.fileById(id); ++id)
        files.push_back(warm.db.fileById(id));
    ASSERT_EQ(files.size(), 4u);
    ASSERT_TRUE(ProjectFileDatabaseArchiver().save(copy, files));
    EXPECT_EQ(bytesOf(copy), original);
    // Read ones are written from what was read: the same bytes again.
    files.front()->symbols();
    ASSERT_TRUE(ProjectFileDatabaseArchiver().save(copy, files));
    EXPECT_EQ(bytesOf(copy), original);
}

// The cache's bytes are in use until every entry is read: whatever another
// program does to the file meanwhile changes no result, and an entry
// damaged before we opened it (the file's time kept) is parsed again.
TEST(StoredEntry, ACacheChangedOrDamagedChangesNoResult) {
    struct Case {
        const char* what;
        std::string command; // run on the cache after it was opened
        bool damageFirst;    // a table's byte flipped before, time kept
    };
    const Case cases[] = {
        {"emptied", ": > ", false},
        {"cut short", "python3 -c 'import sys; f=open(sys.argv[1],\"r+b\"); f.truncate(200)' ",
         false},
        {"overwritten",
         "python3 -c 'import sys; f=open(sys.argv[1],\"r+b\"); f.seek(20); f.write(bytes(4000))' ",
         false},
        {"replaced", "echo replaced > $TMPDIR/x && mv $TMPDIR/x ", false},
        {"damaged before", "", true},
    };
    for (const Case& c : cases) {
        Tree tree;
        const Load cold = load(tree.root(), "");
        load(tree.root(), tree.cache());
        if (c.damageFirst) {
            const auto time = fs::last_write_time(tree.cache());
            const size_t at = bytesOf(tree.cache()).find("GlobalThing");
            ASSERT_NE(at, std::string::npos);
            flipByte(tree.cache(), std::streamoff(at + 3)); // GloBalThing
            fs::last_write_time(tree.cache(), time);
        }
        Opened warm(tree.root(), tree.cache(), true);
        ASSERT_EQ(unread(warm.db), 4u) << c.what;
        if (!c.command.empty()) {
            const std::string command =
                "TMPDIR=" + tree.t.path().string() + "; " + c.command + tree.cache();
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        const std::string dump = settledDump(warm.db);
        EXPECT_EQ(dump, cold.dump) << c.what;
        EXPECT_EQ(dump.find("GloBalThing"), std::string::npos) << c.what;
    }
}

} // namespace

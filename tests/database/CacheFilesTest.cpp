// Symbol cache files: read before a load, claimed by the loaders, written
// when the solution closes.
#include "MasterFixture.h"

#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/SymbolCacheFormat.h"

namespace {

using ::testing::ElementsAre;

// A cache file the save may replace (it starts as a cache does) and whose
// contents show whether it did.
std::string keptCache() {
    // The first four bytes hold the magic's size as one byte followed by three zero bytes, then
    // come the magic and a zero byte. The save expects a cache to start this way.
    std::string text{char(SymbolCacheFormat::kMagic.size()), 0, 0, 0};
    text += SymbolCacheFormat::kMagic;
    text += '\0';
    return text + "kept";
}

// Adds two helpers to MasterFixture: one reads a cache file back, and one builds library folders
// the way the library loader does.
class CacheFilesTest : public MasterFixture {
protected:
    // Loads the cache through ProjectFileDatabaseArchiver and returns the bare file names of its
    // entries in stored order. The callback given to load returns false for every path. A failed
    // load is reported through EXPECT_TRUE, and whatever was read is still returned.
    std::vector<std::string> cachedPaths(const StringX& cache) {
        std::vector<std::unique_ptr<ProjectFile>> files;
        EXPECT_TRUE(ProjectFileDatabaseArchiver().load(
            cache, [](std::string_view) { return false; }, files));
        std::vector<std::string> out;
        for (const auto& f : files)
            out.push_back(f->info().GetFileName().str());
        return out;
    }
    // A library of the library view, as the library loader would build it.
    ProjectFolder* addLibrary(const std::string& libraryFile,
                              const std::vector<std::string>& files) {
        // The folder takes the library file's base name and kind Library, and its path is set to
        // the library file itself. Lib.qorlib then leads to Lib.qordb beside it, as the library
        // test checks.
        ProjectView& view = db().libraryView();
        auto folder = std::make_unique<ProjectFolder>(FileInfo(libraryFile).GetBaseName(),
                                                      FolderKind::Library, &view);
        folder->setPath(libraryFile);
        // The unique_ptr gives up the folder before addFolder gets the raw pointer. After this the
        // fixture holds no owner of it.
        ProjectFolder* library = folder.release();
        db().addFolder(library, nullptr, view);
        for (const std::string& path : files) {
            ProjectFile* f = db().addProjectFile(
                std::make_unique<ProjectFile>(path, ProjectFileType::Cpp), view);
            db().addFileToFolder(f, library, view);
            // Each file is parsed as soon as it is added, so the library has parsed content for
            // its cache.
            db().reparse(f);
        }
        return library;
    }
};

// Checks that saveSolutionCache writes nothing without a solution options path. Once a path is
// set, only files that were actually read are stored, which leaves out missing.h.
TEST_F(CacheFilesTest, SolutionCacheNeedsASolutionOptionsPathAndHoldsParsedFilesOnly) {
    queue(write("s/a.h", "class A {};\n"), FileToParse::ManuallyAddedFiles);
    queue(tmp.folder() + "s/missing.h", FileToParse::ManuallyAddedFiles); // cannot be read
    master->processAllNow();
    master->saveSolutionCache();
    // The folder s holds just a.h. missing.h was never created, and no cache was written beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path() / "s"), {}), 1)
        << "without a solution options path nothing is written";

    // From App.qorsln the save derives App.qordb in the same folder; that is the file read back
    // below.
    properties.GetSolutionOptions().SetPath(StringX(tmp.folder() + "s/App.qorsln"));
    master->saveSolutionCache();
    // App.qorsln is expected to exist after the save, although the test never writes it.
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "s/App.qorsln"));
    EXPECT_THAT(cachedPaths(StringX(tmp.folder() + "s/App.qordb")), ElementsAre("a.h"));
}

// Follows a loader's path: save, reset, load the cache, then claim entries by path so that they
// are indexed from their stored tables.
TEST_F(CacheFilesTest, LoadersClaimCachedFilesWhichAreIndexedWithoutParsing) {
    std::string a = write("s/a.h", "class A { void f(); };\n");
    std::string b = write("s/b.h", "class B {};\n");
    queue(a, FileToParse::ManuallyAddedFiles);
    queue(b, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    properties.GetSolutionOptions().SetPath(StringX(tmp.folder() + "s/App.qorsln"));
    master->saveSolutionCache();
    // reset drops the parsed files, so any later index entries can only come from the cache. The
    // opened counter counts opens from here on.
    master->reset();
    ide.opened = 0;

    // Both a.h and b.h were stored, so two entries wait to be claimed.
    EXPECT_TRUE(master->loadCacheFile(StringX(tmp.folder() + "s/App.qordb")));
    EXPECT_EQ(master->cachedFileCount(), 2u);
    // missing.h was never cached, so nothing is returned and the count stays at two.
    EXPECT_EQ(master->takeCachedFile(tmp.folder() + "s/missing.h"), nullptr);
    // What a loader does with a listed file found in the cache.
    std::unique_ptr<ProjectFile> cached = master->takeCachedFile(tmp.folder() + "S/A.H");
    // The claim used a path that differs from a's only in letter case, so the lookup ignores case.
    // Taking the entry removes it, which leaves one.
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(master->cachedFileCount(), 1u);
    cached->needsSave = true;
    ProjectFile* file = db().addProjectFile(std::move(cached), workspace());
    db().addFileToFolder(file, master->specialFolder(FileToParse::ManuallyAddedFiles), workspace());
    // The forced queue still opens nothing, because the claimed file already carries its stored
    // symbol table.
    queue(a, FileToParse::NoFolder, true, true);
    // One 100 ms slice runs. At its end the unclaimed b.h is dropped, which brings the count to
    // zero.
    tick(100);
    EXPECT_EQ(ide.opened, 0) << "indexed from the stored table";
    EXPECT_THAT(indexedNames(a), ElementsAre("A", "f"));
    EXPECT_EQ(master->cachedFileCount(), 0u) << "b.h was not claimed: dropped at the end";
}

// A cached entry whose source was rewritten after the save is read again instead of being taken
// from the cache.
TEST_F(CacheFilesTest, CachedFileThatChangedSinceIsParsed) {
    std::string a = write("s/a.h", "class A {};\n");
    queue(a, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    properties.GetSolutionOptions().SetPath(StringX(tmp.folder() + "s/App.qorsln"));
    master->saveSolutionCache();
    master->reset();
    tmp.write("s/a.h", "class A2 {};\n");
    // Rewriting a.h and moving its time three seconds ahead marks it as changed since it was
    // cached.
    touchLater(a, 3);
    ASSERT_TRUE(master->loadCacheFile(StringX(tmp.folder() + "s/App.qordb")));
    ProjectFile* file = db().addProjectFile(master->takeCachedFile(a), workspace());
    db().addFileToFolder(file, master->specialFolder(FileToParse::ManuallyAddedFiles), workspace());
    ide.opened = 0;
    queue(a, FileToParse::NoFolder, true, true);
    master->processAllNow();
    // Exactly one open: the stale file is parsed again, and its index now holds A2 in place of A.
    EXPECT_EQ(ide.opened, 1);
    EXPECT_THAT(indexedNames(a), ElementsAre("A2"));
}

TEST_F(CacheFilesTest, UnreadableCacheFileLoadsNothing) {
    // A cache file that does not exist makes the load return false. For the bad file, the return
    // value is not checked; only the empty result is.
    EXPECT_FALSE(master->loadCacheFile(StringX(tmp.folder() + "none.qordb")));
    write("bad.qordb", "QorNetDB1 but not really");
    master->loadCacheFile(StringX(tmp.folder() + "bad.qordb"));
    EXPECT_EQ(master->cachedFileCount(), 0u);
}

// A library cache is written next to a .qorlib file only. It is rewritten only when it is older
// than the library file or than one of its parsed files.
TEST_F(CacheFilesTest, LibraryCacheIsWrittenOnlyWhenOlderThanTheLibrary) {
    std::string libraryFile = write("lib/Lib.qorlib", "<Library/>\n");
    std::string header = write("lib/x.h", "class X {};\n");
    addLibrary(libraryFile, {header});
    // Other.xml builds a library as well, but its file is not a library file, so no Other.qordb
    // appears.
    addLibrary(write("lib/Other.xml", ""), {write("lib/y.h", "int y;\n")});
    const StringX cache(tmp.folder() + "lib/Lib.qordb");
    // The first save writes Lib.qordb holding x.h.
    master->saveLibraryCaches();
    EXPECT_THAT(cachedPaths(cache), ElementsAre("x.h"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "lib/Other.qordb")) << "not a library file";

    // A cache newer than the library file and its files is left as it is.
    tmp.write("lib/Lib.qordb", keptCache());
    // The placeholder is moved 100 s ahead of its write, past Lib.qorlib and x.h. The save must
    // then leave its bytes unchanged.
    touchLater(cache.str(), 100);
    master->saveLibraryCaches();
    EXPECT_EQ(TempFolder::read(cache.str()), keptCache());

    // Once a header has been parsed again after a change, it is written.
    tmp.write("lib/x.h", "class X2 {};\n");
    // x.h is rewritten and moved 200 s ahead, past the cache's 100 s, then reparsed. The cache is
    // now older than one of its files and is replaced.
    touchLater(header, 200);
    db().reparse(find(header));
    master->saveLibraryCaches();
    EXPECT_THAT(cachedPaths(cache), ElementsAre("x.h"));

    // So it is when the library file is newer than the cache.
    tmp.write("lib/Lib.qordb", keptCache());
    touchLater(cache.str(), 300);
    // The cache sits at about +300 s and the library file at +400 s. The library file is newer, so
    // the placeholder is overwritten.
    touchLater(libraryFile, 400);
    master->saveLibraryCaches();
    EXPECT_NE(TempFolder::read(cache.str()), keptCache());
}

// shutDown saves the solution cache first, then frees the database and leaves the master
// uncreated.
TEST_F(CacheFilesTest, ShutDownSavesTheCaches) {
    queue(write("s/a.h", "class A {};\n"), FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    properties.GetSolutionOptions().SetPath(StringX(tmp.folder() + "s/App.qorsln"));
    master->shutDown();
    EXPECT_THAT(cachedPaths(StringX(tmp.folder() + "s/App.qordb")), ElementsAre("a.h"));
    EXPECT_EQ(master->database(), nullptr);
    EXPECT_FALSE(master->isCreated());
    // With the path cleared, the shutDown in TearDown finds no solution path and writes no cache.
    properties.GetSolutionOptions().SetPath(StringX());
    ASSERT_TRUE(master->create()) << "for TearDown";
}

} // namespace

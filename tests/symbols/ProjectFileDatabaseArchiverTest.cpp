/*
 * Tests the archiver that writes project files into one cache file and reads them back into new
 * ProjectFile objects. sampleFile builds a file with a small symbol tree, stored tables and set
 * line counts and time, and expectSameFile compares every field that a save and load must keep.
 * Most tests save first, then load, identify, or edit single bytes of the result. The cases cover
 * which files are written, skipping known paths on load, header checks, the classification
 * identify reports, clamping of early dates, paths that cannot be opened, and loading truncated or
 * corrupted caches without crashing.
 */
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFile.h"
#include "symbols/SymbolCacheFormat.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>

namespace {

// A parsed-looking file: a namespace with a class, a member and a method.
std::unique_ptr<ProjectFile> sampleFile(const std::string& path, int64_t time) {
    auto file = std::make_unique<ProjectFile>(path, ProjectFileType::Cpp);
    LocalSymbolContainer symbols;
    auto* ns = symbols.add(std::make_unique<LocalSymbol_Namespace>("", "N", nullptr, 1));
    auto* cls = symbols.add(std::make_unique<LocalSymbol_ClassBase>(3, "N", "C", ns, 2, 0, "", ""));
    symbols.add(std::make_unique<LocalSymbol_Var>("N\x86"
                                                  "C",
                                                  "v", cls, "int", 3, 2));
    symbols.add(std::make_unique<LocalSymbol_FuncBody>("N\x86"
                                                       "C",
                                                       "f", cls, "void", "int", "", 4, 6, 0));
    // Parents are registered only after every symbol has been added to the container, and before
    // the container is stored and the structure is rebuilt from it.
    for (const auto& s : symbols)
        s->registerWithParent();
    file->symbols().store(symbols);
    file->rebuildStructure(symbols);
    file->totalLines = 10;
    file->codeLines = 7;
    file->modTime = time;
    // Only files with needsSave set are written; the first test clears it on one file and gets
    // back one file fewer.
    file->needsSave = true;
    return file;
}

// Copies the buffer into a vector so that EXPECT_EQ compares the tables by content and prints both
// sides when they differ.
std::vector<uint8_t> bytesOf(const SymbolBuffer& b) {
    return std::vector<uint8_t>(b.data(), b.data() + b.size());
}

// needsSave and symbol ownership are left out of the comparison; the round-trip test checks them
// separately after the load.
void expectSameFile(const ProjectFile& a, const ProjectFile& b) {
    EXPECT_EQ(a.info().GetFullPath(), b.info().GetFullPath());
    EXPECT_EQ(a.totalLines, b.totalLines);
    EXPECT_EQ(a.codeLines, b.codeLines);
    EXPECT_EQ(a.fileType, b.fileType);
    EXPECT_EQ(a.modTime, b.modTime);
    EXPECT_EQ(a.classOffsets(), b.classOffsets());
    EXPECT_EQ(bytesOf(a.symbols().symbolTable()), bytesOf(b.symbols().symbolTable()));
    EXPECT_EQ(bytesOf(a.symbols().relationsTable()), bytesOf(b.symbols().relationsTable()));
    EXPECT_EQ(a.symbols().recordCount(), b.symbols().recordCount());
    EXPECT_EQ(a.scopeOffsets(), b.scopeOffsets());
    EXPECT_EQ(a.scopePool(), b.scopePool());
    StringX sa, sb;
    a.structureSignature(sa);
    b.structureSignature(sb);
    EXPECT_EQ(sa, sb);
}

TEST(ProjectFileDatabaseArchiver, SaveThenLoadGivesEqualFiles) {
    TempFolder dir;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    auto a = sampleFile("/src/a.cpp", now);
    // The second file gives the round trip a time of noTime and a C# type to carry, besides the
    // first file's current time and C++ type.
    auto b = sampleFile("/src/b.h", ProjectFile::noTime());
    b->fileType = ProjectFileType::CSharp;
    auto skipped = sampleFile("/src/c.cpp", now);
    skipped->needsSave = false;
    ProjectFileDatabaseArchiver archiver;
    StringX path = dir.file("app.qordb");
    // The skipped file sits between the two saved ones, so loaded[0] and loaded[1] show that the
    // saved files come back in the order they were passed.
    ASSERT_TRUE(archiver.save(path, {a.get(), skipped.get(), b.get()}));
    // Nothing else is left beside the cache.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    std::vector<std::unique_ptr<ProjectFile>> loaded;
    ASSERT_TRUE(archiver.load(path, nullptr, loaded));
    ASSERT_EQ(loaded.size(), 2u);
    expectSameFile(*a, *loaded[0]);
    expectSameFile(*b, *loaded[1]);
    EXPECT_TRUE(loaded[0]->needsSave);
    // The loaded symbol table belongs to the loaded file itself, not to the file it was saved
    // from.
    EXPECT_EQ(loaded[0]->symbols().owner(), loaded[0].get());
    // The tables are byte-equal, so an offset taken from the original file also indexes the loaded
    // table. The first class offset reads back class C.
    auto f = loaded[0]->symbols().readSymbol(a->classOffsets()[0]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "C");
}

TEST(ProjectFileDatabaseArchiver, KnownPathsAreNotLoadedAgain) {
    TempFolder dir;
    auto a = sampleFile("/src/A.cpp", 0);
    auto b = sampleFile("/src/b.cpp", 0);
    ProjectFileDatabaseArchiver archiver;
    StringX path = dir.file("app.qordb");
    ASSERT_TRUE(archiver.save(path, {a.get(), b.get()}));
    std::set<std::string> known;
    // Load calls this with each path in the cache and skips the paths it accepts. The match is
    // exact, so "/src/A.cpp" with its capital letter still loads.
    auto isKnown = [&](std::string_view p) { return known.count(std::string(p)) > 0; };
    std::vector<std::unique_ptr<ProjectFile>> loaded;
    known.insert("/src/b.cpp");
    ASSERT_TRUE(archiver.load(path, isKnown, loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->info().GetFullPath(), "/src/A.cpp");
}

TEST(ProjectFileDatabaseArchiver, EmptyCatalogueRightAfterThePlaceholder) {
    TempFolder dir;
    auto a = sampleFile("/src/a.cpp", 0);
    a->needsSave = false;
    ProjectFileDatabaseArchiver archiver;
    StringX path = dir.file("empty.qordb");
    ASSERT_TRUE(archiver.save(path, {a.get()}));
    // With no file needing a save, the cache still gets the header and an empty catalogue, 24
    // bytes in all. Loading those bytes succeeds and gives no files.
    EXPECT_EQ(TempFolder::readBytes(path),
              (std::vector<uint8_t>{9,   0, 0, 0, 'Q', 'o', 'r', 'N', 'e', 't', 'D', 'B',
                                    '1', 0, 5, 0, 20,  0,   0,   0,   0,   0,   0,   0}));
    std::vector<std::unique_ptr<ProjectFile>> loaded;
    EXPECT_TRUE(archiver.load(path, nullptr, loaded));
    EXPECT_TRUE(loaded.empty());
}

TEST(ProjectFileDatabaseArchiver, ForeignHeadersLoadNothingButSucceed) {
    TempFolder dir;
    auto a = sampleFile("/src/a.cpp", 0);
    ProjectFileDatabaseArchiver archiver;
    StringX path = dir.file("app.qordb");
    ASSERT_TRUE(archiver.save(path, {a.get()}));
    const auto good = TempFolder::readBytes(path);
    struct Case {
        const char* why;
        size_t at;
        uint8_t value;
    };
    // Each case changes one header byte at the offset it names. Load still returns true but gives
    // nothing, so an unrecognised header counts as an empty cache rather than a failure.
    const Case cases[] = {
        {"magic length", 0, 8},   {"magic letter", 4, 'q'}, {"magic terminator", 13, 'x'},
        {"major version", 14, 4}, {"minor version", 15, 1},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        bytes[c.at] = c.value;
        TempFolder::writeBytes(path, bytes);
        std::vector<std::unique_ptr<ProjectFile>> loaded;
        EXPECT_TRUE(archiver.load(path, nullptr, loaded)) << c.why;
        EXPECT_TRUE(loaded.empty()) << c.why;
    }
}

TEST(ProjectFileDatabaseArchiver, IdentifyTellsCachesFromOtherFiles) {
    TempFolder dir;
    auto a = sampleFile("/src/a.cpp", 0);
    StringX cache = dir.file("app.qordb");
    ASSERT_TRUE(ProjectFileDatabaseArchiver().save(cache, {a.get()}));
    auto bytes = TempFolder::readBytes(cache);
    // The first 16 bytes are the header on their own. The header-only file gets all 16 of them and
    // the short file gets 15.
    const std::vector<uint8_t> header(bytes.begin(), bytes.begin() + 16);
    bytes[14] = 4; // major version
    TempFolder::writeBytes(dir.file("old.qordb"), bytes);
    TempFolder::writeBytes(dir.file("header-only.qordb"), header);
    TempFolder::writeBytes(dir.file("short.qordb"), {header.begin(), header.begin() + 15});
    TempFolder::writeBytes(dir.file("empty.qordb"), {});
    TempFolder::writeBytes(dir.file("elf"), {0x7F, 'E', 'L', 'F', 2, 1, 1,    0, 0, 0, 0, 0,
                                             0,    0,   0,   0,   3, 0, 0x3E, 0, 1, 0, 0, 0});
    // A FIFO with no writer: identify has to classify it without blocking on the open.
    ASSERT_EQ(::mkfifo(dir.file("fifo.qordb").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.qordb").str());
    struct Case {
        StringX path;
        CacheFileKind kind;
        int error;
    };
    const Case cases[] = {
        {cache, CacheFileKind::Cache, 0},
        {dir.file("header-only.qordb"), CacheFileKind::Cache, 0}, // damaged, for load to find
        {dir.file("old.qordb"), CacheFileKind::OtherVersion, 0},
        {dir.file("short.qordb"), CacheFileKind::NotACache, 0},
        {dir.file("empty.qordb"), CacheFileKind::NotACache, 0},
        {dir.file("elf"), CacheFileKind::NotACache, 0},
        {dir.file("fifo.qordb"), CacheFileKind::NotACache, 0}, // and no wait for a writer
        {"/dev/null", CacheFileKind::NotACache, 0},
        {dir.file("missing.qordb"), CacheFileKind::Unreadable, ENOENT},
        {dir.file("folder.qordb"), CacheFileKind::Unreadable, EISDIR},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that identify writes the error in every case: 0 for any file it
        // could read, even one that is not a cache, and errno only for Unreadable.
        int error = -1;
        EXPECT_EQ(ProjectFileDatabaseArchiver::identify(c.path, &error), c.kind) << c.path.str();
        EXPECT_EQ(error, c.error) << c.path.str();
    }
    // Loading a FIFO does not wait for a writer either.
    std::vector<std::unique_ptr<ProjectFile>> loaded;
    // A FIFO makes load fail, unlike a file with a foreign header, which loads nothing and
    // succeeds.
    EXPECT_FALSE(ProjectFileDatabaseArchiver().load(dir.file("fifo.qordb"), nullptr, loaded));
}

TEST(ProjectFileDatabaseArchiver, TimesBeforeYear1900ReadAsZero) {
    TempFolder dir;
    auto a = sampleFile("/src/a.cpp", ProjectFile::noTime());
    ProjectFileDatabaseArchiver archiver;
    StringX path = dir.file("app.qordb");
    ASSERT_TRUE(archiver.save(path, {a.get()}));
    auto bytes = TempFolder::readBytes(path);
    // entry at 20: version(1) path(4 + 10 + 1) three int32 (12), then the year
    size_t year = 20 + 1 + 4 + 10 + 1 + 12;
    // For the 10-character path "/src/a.cpp" the year sits at byte 20 + 1 + 4 + 10 + 1 + 12 = 48,
    // as a little-endian 16-bit value. A time of noTime is stored as 1970.
    ASSERT_EQ(bytes[year] | (bytes[year + 1] << 8), 1970);
    // 0x07 * 256 + 0x6B = 1792 + 107 = 1899, one year before the 1900 limit, which load turns into
    // a modTime of 0.
    bytes[year] = 0x6B; // 1899
    bytes[year + 1] = 0x07;
    TempFolder::writeBytes(path, bytes);
    std::vector<std::unique_ptr<ProjectFile>> loaded;
    ASSERT_TRUE(archiver.load(path, nullptr, loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->modTime, 0);
}

TEST(ProjectFileDatabaseArchiver, UnopenableFiles) {
    TempFolder dir;
    auto a = sampleFile("/src/a.cpp", 0);
    ProjectFileDatabaseArchiver archiver;
    // The parent folder does not exist, so the save cannot create the file. Loading a missing file
    // returns false, unlike a file with a foreign header.
    EXPECT_FALSE(archiver.save(dir.file("missing/x.qordb"), {a.get()}));
    std::vector<std::unique_ptr<ProjectFile>> loaded;
    EXPECT_FALSE(archiver.load(dir.file("none.qordb"), nullptr, loaded));
}

// Byte surgery on a valid two-file cache: every cut and every flipped byte
// loads, fails cleanly, or keeps the entries read before the damage.
TEST(ProjectFileDatabaseArchiver, DamagedCachesNeverCrash) {
    TempFolder dir;
    auto a = sampleFile("/src/a.cpp", 0);
    auto b = sampleFile("/src/b.cpp", 0);
    ProjectFileDatabaseArchiver archiver;
    StringX path = dir.file("app.qordb");
    ASSERT_TRUE(archiver.save(path, {a.get(), b.get()}));
    const auto good = TempFolder::readBytes(path);
    // Every proper prefix is tried, from the empty file up to one byte short of the whole, and
    // each must fail with nothing loaded.
    for (size_t keep = 0; keep < good.size(); ++keep) {
        TempFolder::writeBytes(path, std::vector<uint8_t>(good.begin(), good.begin() + keep));
        std::vector<std::unique_ptr<ProjectFile>> loaded;
        // The catalogue sits at the end: any cut loses it.
        EXPECT_FALSE(archiver.load(path, nullptr, loaded)) << keep;
        EXPECT_TRUE(loaded.empty());
    }
    for (size_t i = 0; i < good.size(); ++i) {
        auto bytes = good;
        // XOR with 0xA5 changes four bits of the byte. The load result is not checked here; only
        // that every file it returns can still produce a structure signature and load all its
        // symbols.
        bytes[i] ^= 0xA5;
        TempFolder::writeBytes(path, bytes);
        std::vector<std::unique_ptr<ProjectFile>> loaded;
        archiver.load(path, nullptr, loaded);
        EXPECT_LE(loaded.size(), 2u);
        for (const auto& f : loaded) {
            StringX signature;
            f->structureSignature(signature);
            LocalSymbolContainer all;
            f->symbols().loadAll(all);
        }
    }
}

} // namespace

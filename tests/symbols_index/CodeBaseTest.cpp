#include "symbols/index/CodeBase.h"
#include "core/FileError.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TempTree {
    TempTree() {
        path = fs::temp_directory_path() / ("qor_codebase_" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "src");
    }
    ~TempTree() { fs::remove_all(path); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(path / name) << text;
    }
    fs::path path;
};

std::string typeNames(const std::string& root, const std::string& cache,
                      uint64_t* files = nullptr) {
    CodeBase cb;
    cb.paths.emplace_back(root);
    cb.cachePath = cache;
    ProjectFileDatabase db(standardFrontEnds());
    std::string error;
    EXPECT_TRUE(cb.load(db, {"h"}, {"cs"}, false, error)) << error;
    if (files)
        *files = db.projectFiles().size();
    std::string out;
    for (const GlobalIndexEntry& e : db.indexes().types.page().names().entries())
        out += std::string(GlobalIndexPage::keyOf(e, db).name) + " ";
    return out;
}

TEST(CodeBase, UnchangedFilesComeFromTheCacheAndChangedOnesAreParsed) {
    TempTree t;
    t.write("src/a.cs", "class A {}");
    t.write("src/b.cs", "class B {}");
    t.write("src/notes.txt", "class Ignored {}");
    const std::string root = (t.path / "src").string();
    const std::string cache = (t.path / "c.qordb").string();
    uint64_t files = 0;
    EXPECT_EQ(typeNames(root, cache, &files), "A B ");
    EXPECT_EQ(files, 2u);
    ASSERT_TRUE(fs::exists(cache));

    // New text under the old time: the cached table is used.
    auto time = fs::last_write_time(t.path / "src/a.cs");
    t.write("src/a.cs", "class A2 {}");
    fs::last_write_time(t.path / "src/a.cs", time);
    EXPECT_EQ(typeNames(root, cache), "A B ");
    // A new time: parsed again.
    fs::last_write_time(t.path / "src/a.cs", time + std::chrono::seconds(5));
    EXPECT_EQ(typeNames(root, cache), "A2 B ");
    // A damaged cache (its header, then garbage) is no reason to fail: the
    // files are parsed.
    std::string header(20, '\0');
    std::ifstream(cache, std::ios::binary).read(header.data(), 20);
    std::ofstream(cache, std::ios::trunc | std::ios::binary) << header << "but not really";
    EXPECT_EQ(typeNames(root, cache), "A2 B ");
    // A file that is not a cache is refused before any work, and kept.
    const std::string source = (t.path / "src/b.cs").string();
    ProjectFileDatabase db(standardFrontEnds());
    CodeBase cb;
    cb.paths.emplace_back(root);
    cb.cachePath = source;
    std::string error;
    EXPECT_FALSE(cb.load(db, {"h"}, {"cs"}, false, error));
    EXPECT_EQ(error,
              "cannot write the cache file " + source + ": a file that is not a symbol cache file");
    EXPECT_TRUE(db.projectFiles().empty());
    EXPECT_EQ(TempFolder::read(source), "class B {}");
}

// Sets the modification time of `path` to `seconds` and `nanos`.
void setTime(const fs::path& path, int64_t seconds, long nanos) {
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), nanos}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A file saved again within the second it was indexed in keeps its time to
// the second. The warm start sees the new text all the same: with the
// snapshot, whose times are to the nanosecond, and without it, as the
// cache's time to the second is not older than the cache itself. A file
// older than the cache still comes from it (new text under its old time).
TEST(CodeBase, ASaveWithinTheIndexedSecondIsSeen) {
    for (const bool withSnapshot : {true, false}) {
        TempTree t;
        t.write("src/a.cs", "class A {}");
        t.write("src/b.cs", "class B {}");
        const int64_t second = ::time(nullptr);
        setTime(t.path / "src/a.cs", second, 100);
        setTime(t.path / "src/b.cs", second - 3600, 0);
        const std::string root = (t.path / "src").string();
        const std::string cache = (t.path / "c.qordb").string();
        EXPECT_EQ(typeNames(root, cache), "A B ");

        t.write("src/a.cs", "class A2 {}");
        setTime(t.path / "src/a.cs", second, 200);
        t.write("src/b.cs", "class B2 {}");
        setTime(t.path / "src/b.cs", second - 3600, 0);
        if (!withSnapshot) {
            // Written within the second of a.cs, as a quick index does.
            fs::remove(cache + ".index");
            setTime(cache, second, 999999999);
        }
        EXPECT_EQ(typeNames(root, cache), "A2 B ") << (withSnapshot ? "snapshot" : "cache alone");
    }
}

// Cached files are taken as the walk meets them, in the order the cache
// lists them while the walk follows it. Paths given in another order, twice,
// or a file before its folder still take every file from the cache and its
// snapshot, each once (new text under the old time stays unseen).
TEST(CodeBase, CachedFilesAreTakenWhateverTheOrderOfThePaths) {
    TempTree t;
    fs::create_directories(t.path / "lib");
    t.write("src/a.cs", "class A {}");
    t.write("lib/b.cs", "class B {}");
    t.write("lib/c.cs", "class C {}");
    const std::string src = (t.path / "src").string();
    const std::string lib = (t.path / "lib").string();
    const std::string cache = (t.path / "c.qordb").string();
    auto load = [&](const std::vector<std::string>& paths, size_t& files) {
        CodeBase cb;
        for (const std::string& p : paths)
            cb.paths.emplace_back(p);
        cb.cachePath = cache;
        ProjectFileDatabase db(standardFrontEnds());
        std::string error;
        EXPECT_TRUE(cb.load(db, {"h"}, {"cs"}, false, error)) << error;
        files = db.projectFiles().size();
        std::string out = std::to_string(cb.filesFromSnapshot) + ":";
        for (const GlobalIndexEntry& e : db.indexes().types.page().names().entries())
            out += " " + std::string(GlobalIndexPage::keyOf(e, db).name);
        return out;
    };
    size_t files = 0;
    EXPECT_EQ(load({src, lib}, files), "0: A B C");
    for (const char* name : {"src/a.cs", "lib/b.cs", "lib/c.cs"}) {
        const auto time = fs::last_write_time(t.path / name);
        t.write(name, "class New {}");
        fs::last_write_time(t.path / name, time);
    }
    const std::vector<std::vector<std::string>> orders = {
        {src, lib}, {lib, src}, {src, lib, src}, {lib + "/c.cs", src, lib}};
    for (const auto& paths : orders) {
        EXPECT_EQ(load(paths, files), "3: A B C") << paths.front() << " first of " << paths.size();
        EXPECT_EQ(files, 3u);
    }
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The cache is written through a new file renamed over the old one, so its
// inode tells whether a load wrote it.
TEST(CodeBase, TheCacheIsRewrittenOnlyWhenItsFilesChanged) {
    TempTree t;
    t.write("src/a.cs", "class A {}");
    t.write("src/b.cs", "class B {}");
    const std::string root = (t.path / "src").string();
    const std::string cache = (t.path / "c.qordb").string();
    EXPECT_EQ(typeNames(root, cache), "A B ");
    const ino_t written = inodeOf(cache);
    EXPECT_EQ(typeNames(root, cache), "A B ");
    EXPECT_EQ(inodeOf(cache), written);
    // A file gone: the cache drops it.
    fs::remove(t.path / "src/b.cs");
    uint64_t files = 0;
    EXPECT_EQ(typeNames(root, cache, &files), "A ");
    EXPECT_EQ(files, 1u);
    EXPECT_NE(inodeOf(cache), written);
    const ino_t shrunk = inodeOf(cache);
    // A new file: parsed and added.
    t.write("src/c.cs", "class C {}");
    EXPECT_EQ(typeNames(root, cache), "A C ");
    EXPECT_NE(inodeOf(cache), shrunk);
}

// Special files are no sources: a folder walk passes over a FIFO and a link
// to a device without opening them (a blocking open of the FIFO would wait
// for ever). A file named directly that cannot be read is listed with the
// reason and keeps its cached symbols; once readable again it is parsed.
TEST(CodeBase, SpecialFilesAreSkippedAndUnreadableOnesKeepTheirSymbols) {
    TempTree t;
    fs::create_directories(t.path / "src/sub");
    t.write("src/a.cs", "class A {}");
    t.write("src/sub/b.cs", "class B {}");
    ASSERT_EQ(::mkfifo((t.path / "src/fifo.cs").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", t.path / "src/null.cs");
    const std::string root = (t.path / "src").string();
    const std::string b = (t.path / "src/sub/b.cs").string();
    const std::string cache = (t.path / "c.qordb").string();
    uint64_t files = 0;
    EXPECT_EQ(typeNames(root, cache, &files), "A B ");
    EXPECT_EQ(files, 2u);

    auto load = [&](std::string& types) {
        CodeBase cb;
        cb.paths = {StringX(root), StringX(b)};
        cb.cachePath = cache;
        ProjectFileDatabase db(standardFrontEnds());
        std::string error;
        EXPECT_TRUE(cb.load(db, {"h"}, {"cs"}, false, error)) << error;
        types.clear();
        for (const GlobalIndexEntry& e : db.indexes().types.page().names().entries())
            types += std::string(GlobalIndexPage::keyOf(e, db).name) + " ";
        return cb.unreadable;
    };
    const auto time = fs::last_write_time(b);
    fs::remove(b);
    ASSERT_EQ(::mkfifo(b.c_str(), 0600), 0);
    fs::last_write_time(b, time + std::chrono::seconds(5));
    std::string types;
    for (int run = 0; run < 2; ++run) { // the second from the cache the first wrote
        const auto unreadable = load(types);
        ASSERT_EQ(unreadable.size(), 1u);
        EXPECT_EQ(unreadable[0].first.str(), b);
        EXPECT_EQ(unreadable[0].second, kNotRegularFile);
        EXPECT_EQ(types, "A B ");
    }
    fs::remove(b);
    t.write("src/sub/b.cs", "class B2 {}");
    fs::last_write_time(b, time + std::chrono::seconds(10));
    EXPECT_TRUE(load(types).empty());
    EXPECT_EQ(types, "A B2 ");
}

TEST(CodeBase, APathThatNamesNothingIsAnError) {
    CodeBase cb;
    cb.paths.emplace_back("/nonexistent/qor/path");
    ProjectFileDatabase db(standardFrontEnds());
    std::string error;
    EXPECT_FALSE(cb.load(db, {"h"}, {"cs"}, false, error));
    EXPECT_NE(error.find("/nonexistent/qor/path"), std::string::npos);
}

TEST(CodeBase, ArgumentsSplitIntoOptionsAndPaths) {
    std::vector<std::string> words = {"--library", "x", "-f", "flt", "--cache", "c.qordb", "y"};
    std::vector<char*> args;
    for (auto& w : words)
        args.push_back(w.data());
    CodeBase cb;
    std::string filter, error;
    auto extra = [&](std::span<char*> a, size_t i) -> int {
        if (std::string_view(a[i]) != "-f")
            return 0;
        if (i + 1 >= a.size())
            return -1;
        filter = a[i + 1];
        return 2;
    };
    ASSERT_TRUE(cb.parseArgs(args, extra, error)) << error;
    EXPECT_TRUE(cb.library);
    EXPECT_EQ(filter, "flt");
    // Paths are taken relative to the working folder.
    EXPECT_EQ(cb.cachePath.str(), (fs::current_path() / "c.qordb").string());
    ASSERT_EQ(cb.paths.size(), 2u);
    EXPECT_EQ(cb.paths[1].str(), (fs::current_path() / "y").string());
    std::vector<char*> bad = {words[2].data()};
    EXPECT_FALSE(CodeBase().parseArgs(bad, extra, error));
    std::vector<char*> unknown = {words[0].data()};
    CodeBase noLibrary;
    noLibrary.allowLibrary = false;
    EXPECT_FALSE(noLibrary.parseArgs(unknown, {}, error));
}

} // namespace

/*
 * Tests writeFileAtomically and createFolders in a ScratchFolder. A write through a symlink
 * replaces the target's contents and keeps the link. It keeps the old permissions unless told to
 * apply the given mode. On a bad path it fails, leaves the old file untouched and leaves no extra
 * file behind. createFolders builds nested folders with the given mode and accepts ones that
 * already exist.
 */
#include "platform/registry/AtomicFile.h"
#include "registry/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps only the permission bits. A failed stat leaves info zeroed, which gives 0.
mode_t permissions(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(AtomicFile, ReplacesContentsAndKeepsPermissionsAndLinks) {
    ScratchFolder scratch;
    std::string real = scratch / "real.cfg";
    std::string link = scratch / "link.cfg";
    ASSERT_TRUE(writeFileAtomically(StringX(real), "one", 0666));
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, link);

    ASSERT_TRUE(writeFileAtomically(StringX(link), "two", 0666));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "two");
    // The 0666 passed above is not applied to an existing file, so the 0640 set by chmod stays.
    EXPECT_EQ(permissions(real), 0640u);

    // With the last argument true, the given mode 0600 is applied.
    ASSERT_TRUE(writeFileAtomically(StringX(real), "three", 0600, true));
    EXPECT_EQ(permissions(real), 0600u);
    EXPECT_EQ(readFile(link), "three");
    // Nothing but the two names is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2);
}

TEST(AtomicFile, FailureLeavesTheOldFile) {
    ScratchFolder scratch;
    std::string file = scratch / "a.cfg";
    ASSERT_TRUE(writeFileAtomically(StringX(file), "old", 0666));
    EXPECT_FALSE(writeFileAtomically(StringX(scratch / "none/a.cfg"), "new", 0666));
    EXPECT_FALSE(writeFileAtomically(StringX(""), "new", 0666));
    fs::create_directories(scratch / "dir.cfg");
    // A folder with the target's name is not replaced.
    EXPECT_FALSE(writeFileAtomically(StringX(scratch / "dir.cfg"), "new", 0666));
    EXPECT_EQ(readFile(file), "old");
    // The two entries are a.cfg and dir.cfg, so the failed writes left nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2);
}

TEST(AtomicFile, CreatesFolderChains) {
    ScratchFolder scratch;
    EXPECT_TRUE(createFolders(StringX(scratch / "a/b/c"), 0700));
    EXPECT_TRUE(fs::is_directory(scratch / "a/b/c"));
    // Intermediate folders get the given mode too.
    EXPECT_EQ(permissions(scratch / "a/b"), 0700u);
    // Calling again on an existing chain succeeds.
    EXPECT_TRUE(createFolders(StringX(scratch / "a/b/c"), 0700));
    std::ofstream(scratch / "file") << "x";
    // A path through a regular file fails.
    EXPECT_FALSE(createFolders(StringX(scratch / "file/sub"), 0700));
}

} // namespace

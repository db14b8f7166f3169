/*
 * Tests atomic file writing. writeFileAtomically and AtomicFileWriter write into a temporary
 * beside the target, then commit it over the target. A symlink target replaces the file it points
 * to, the target's permissions are kept unless exactMode is given, and a failure leaves the old
 * file with an errno-style message. Temporaries named target.qortmp-pid-n left by dead processes
 * are removed by the next save. checkTarget refuses non-regular files and files whose head does
 * not match the writer's kind.
 */
#include "core/AtomicFile.h"

#include "common/Concat.h"
#include "common/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Returns only the permission bits of the file's mode.
mode_t permissions(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The id of a process that has ended: a child that exits at once.
pid_t deadProcessId() {
    // The child is reaped by waitpid before its id is returned.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Writing through link.cfg replaces real.cfg's contents and leaves the link a symlink. The 0640
// mode survives, and exactMode later forces 0600.
TEST(AtomicFile, ReplacesContentsAndKeepsPermissionsAndLinks) {
    TempFolder scratch;
    const std::string real = scratch.folder() + "real.cfg";
    const std::string link = scratch.folder() + "link.cfg";
    ASSERT_TRUE(writeFileAtomically(StringX(real), "one"));
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, link);

    ASSERT_TRUE(writeFileAtomically(StringX(link), "two"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::read(real), "two");
    EXPECT_EQ(permissions(real), 0640u);

    ASSERT_TRUE(writeFileAtomically(StringX(real), "three", {.mode = 0600, .exactMode = true}));
    EXPECT_EQ(permissions(real), 0600u);
    EXPECT_EQ(TempFolder::read(link), "three");
    // Nothing but the two names is left in the folder.
    EXPECT_EQ(namesIn(scratch.path()), (std::set<std::string>{"link.cfg", "real.cfg"}));
}

TEST(AtomicFile, FailureLeavesTheOldFile) {
    TempFolder scratch;
    const std::string file = scratch.folder() + "a.cfg";
    ASSERT_TRUE(writeFileAtomically(StringX(file), "old"));
    std::string error;
    // A missing parent folder fails with the strerror text for ENOENT. An empty path fails, and a
    // directory target is refused as "not a regular file".
    EXPECT_FALSE(writeFileAtomically(StringX(scratch.folder() + "none/a.cfg"), "new", {}, &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(writeFileAtomically(StringX(""), "new"));
    fs::create_directories(scratch.path() / "dir.cfg");
    EXPECT_FALSE(writeFileAtomically(StringX(scratch.folder() + "dir.cfg"), "new", {}, &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_EQ(TempFolder::read(file), "old");
    EXPECT_EQ(namesIn(scratch.path()), (std::set<std::string>{"a.cfg", "dir.cfg"}));
}

// A write that fails half-way (the file size limit here, as a full disk
// would) removes the temporary and leaves the old file.
TEST(AtomicFile, AFailedWriteRemovesTheTemporary) {
    TempFolder scratch;
    const std::string file = scratch.folder() + "big.qordb";
    ASSERT_TRUE(writeFileAtomically(StringX(file), "old"));
    // Only the forked child has SIGXFSZ ignored and RLIMIT_FSIZE set to 4096 bytes, so its
    // 100000-byte write fails with "File too large". The child reports the result through its exit
    // code.
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = writeFileAtomically(StringX(file), std::string(100000, 'x'), {}, &error);
        ::_exit(!ok && error == "File too large" ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TempFolder::read(file), "old");
    EXPECT_EQ(namesIn(scratch.path()), (std::set<std::string>{"big.qordb"}));
}

// What a save killed half-way leaves is removed by the next save of the same
// target; temporaries of live processes and of other targets stay.
TEST(AtomicFile, StaleTemporariesOfTheTargetAreRemoved) {
    TempFolder scratch;
    // The dead child's pid and the test's parent pid, which is still alive, are used to name the
    // temporaries.
    const pid_t dead = deadProcessId();
    const pid_t live = ::getppid();
    // These are kept: the target itself, a temporary of a live process, a temporary of another
    // target, a name whose pid is not a number, and a ".tmp" name of a different pattern. The dead
    // process's c.qordb temporaries with suffixes -0 and -17 are removed.
    const std::set<std::string> kept = {
        "c.qordb",
        concat("c.qordb.qortmp-", live, "-0"),
        concat("d.qordb.qortmp-", dead, "-0"),
        "c.qordb.qortmp-x-0",
        concat("c.qordb.tmp", dead, "-0"),
    };
    for (const std::string& name : kept)
        scratch.write(name, "partial");
    scratch.write(concat("c.qordb.qortmp-", dead, "-0"), "partial");
    scratch.write(concat("c.qordb.qortmp-", dead, "-17"), "partial");
    ASSERT_TRUE(writeFileAtomically(scratch.file("c.qordb"), "new"));
    EXPECT_EQ(namesIn(scratch.path()), kept);
}

// A writer never replaces something that is not a regular file, nor a file
// of another kind than it writes; an empty file holds nothing to lose.
TEST(AtomicFile, RefusesTargetsOfAnotherKind) {
    TempFolder scratch;
    // The writer's kind is "cache", and isKind is given the start of an existing file to judge it.
    const AtomicWriteOptions cache{
        .kind = "cache", .isKind = [](std::string_view head) { return head.starts_with("CACHE"); }};
    const std::string fifo = scratch.folder() + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string source = scratch.write("main.cpp", "int main() {}\n");
    const std::string old = scratch.write("old.cache", "CACHE v1");
    const std::string empty = scratch.write("empty.cache", "");
    struct Case {
        std::string path;
        std::string refusal;
    } cases[] = {
        {fifo, "not a regular file"},
        {source, "a file that is not a cache"},
        {old, ""},
        {empty, ""},
        {scratch.folder() + "new.cache", ""},
    };
    // For each case, checkTarget's refusal text is also the error returned by writeFileAtomically.
    // An empty text means the write goes ahead.
    for (const Case& c : cases) {
        EXPECT_EQ(AtomicFileWriter::checkTarget(StringX(c.path), cache), c.refusal) << c.path;
        std::string error;
        const bool written = writeFileAtomically(StringX(c.path), "CACHE v2", cache, &error);
        EXPECT_EQ(written, c.refusal.empty()) << c.path;
        EXPECT_EQ(error, c.refusal) << c.path;
    }
    // A device is only asked about: a faulty writer run as root would replace it.
    EXPECT_EQ(AtomicFileWriter::checkTarget(StringX("/dev/null"), cache), "not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(TempFolder::read(source), "int main() {}\n");
    EXPECT_EQ(TempFolder::read(old), "CACHE v2");
    EXPECT_EQ(TempFolder::read(empty), "CACHE v2");
}

// open creates the temporary and write or the raw descriptor fill it. The target does not exist
// until commit, which closes the descriptor and sets it to -1.
TEST(AtomicFile, WriterStreamsThroughItsDescriptorAndCleansUpWhenNotCommitted) {
    TempFolder scratch;
    const StringX path = scratch.file("streamed");
    {
        AtomicFileWriter out(path);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write("hello "));
        ASSERT_EQ(::write(out.descriptor(), "world", 5), 5);
        EXPECT_FALSE(fs::exists(path.c_str()));
        ASSERT_TRUE(out.commit());
        EXPECT_EQ(out.descriptor(), -1);
    }
    EXPECT_EQ(TempFolder::read(path.str()), "hello world");
    {
        // A writer destroyed without commit removes its temporary and leaves the previous file
        // unchanged.
        AtomicFileWriter abandoned(path);
        ASSERT_TRUE(abandoned.open());
        ASSERT_TRUE(abandoned.write("lost"));
    }
    EXPECT_EQ(TempFolder::read(path.str()), "hello world");
    EXPECT_EQ(namesIn(scratch.path()), (std::set<std::string>{"streamed"}));
}

// createFolders makes each missing folder in the chain with the given mode. It succeeds again when
// the chain already exists, and it fails when a component is a regular file.
TEST(AtomicFile, CreatesFolderChains) {
    TempFolder scratch;
    EXPECT_TRUE(createFolders(scratch.file("a/b/c"), 0700));
    EXPECT_TRUE(fs::is_directory(scratch.path() / "a/b/c"));
    EXPECT_EQ(permissions(scratch.folder() + "a/b"), 0700u);
    EXPECT_TRUE(createFolders(scratch.file("a/b/c"), 0700));
    scratch.write("file", "x");
    EXPECT_FALSE(createFolders(scratch.file("file/sub"), 0700));
}

} // namespace

/*
 * Tests FileInfo, which splits a path into folder, file name, base name and extension, accepting
 * '\' and '/' as separators along with drive letters and UNC prefixes, and rebuilds the full path
 * after SetExtension or a folder-and-name join. Static helpers find a path's root, tell whether it
 * is fully qualified or root relative, resolve '.' and '..', and resolve a relative path against a
 * base file. The filesystem cases cover existence checks with a case-insensitive retry,
 * modification times, copying, and recursive listing with or without a name filter.
 */
#include "core/FileInfo.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

// The folder keeps its trailing separator and the extension is taken only from the file name, so
// "C:\dir.x\file" has none; ".cfg" has an empty base name, and "x." has base "x" with an empty
// extension.
TEST(FileInfo, SplitsPathsIntoTheirParts) {
    struct Case {
        const char* path;
        const char* folder;
        const char* fileName;
        const char* baseName;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\dir.x\\file", "C:\\dir.x\\", "file", "file", ""},
        {"file.tar.gz", "", "file.tar.gz", "file.tar", "gz"},
        {".cfg", "", ".cfg", "", "cfg"},
        {"C:\\p\\a.cpp", "C:\\p\\", "a.cpp", "a", "cpp"},
        {"C:a.h", "C:", "a.h", "a", "h"},
        {"\\\\srv\\share\\x.", "\\\\srv\\share\\", "x.", "x", ""},
        {"/home/u/src/Parser.cpp", "/home/u/src/", "Parser.cpp", "Parser", "cpp"},
        {"/home/u.d/src/", "/home/u.d/src/", "", "", ""},
        {"mixed/dir\\n.h", "mixed/dir\\", "n.h", "n", "h"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        FileInfo f(c.path);
        EXPECT_EQ(f.GetFolder(), c.folder) << c.path;
        EXPECT_EQ(f.GetFileName(), c.fileName) << c.path;
        EXPECT_EQ(f.GetBaseName(), c.baseName) << c.path;
        EXPECT_EQ(f.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(FileInfo::ExtensionOf(c.path), c.extension) << c.path;
        EXPECT_EQ(f.GetFullPath(), c.path);
    }
}

// Replaces the text after the last dot, or adds ".bak" when the name has no dot.
TEST(FileInfo, SetExtensionRebuildsNameAndPath) {
    FileInfo f("C:\\p\\a.cpp");
    f.SetExtension("qordb");
    EXPECT_EQ(f.GetFullPath(), "C:\\p\\a.qordb");
    EXPECT_EQ(f.GetFileName(), "a.qordb");
    FileInfo g("/p/Makefile");
    g.SetExtension("bak");
    EXPECT_EQ(g.GetFullPath(), "/p/Makefile.bak");
}

// A separator is added only when the folder is non-empty and does not already end in one; a folder
// starting with '/' gets '/', every other folder gets '\'.
TEST(FileInfo, JoinsFolderAndName) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"C:\\p", "a.h", "C:\\p\\a.h"},
        {"C:\\p\\", "a.h", "C:\\p\\a.h"},
        {"C:\\p/", "a.h", "C:\\p/a.h"},
        {"", "a.h", "a.h"},
        {"/usr/include", "a.h", "/usr/include/a.h"},
        {"src", "a.h", "src\\a.h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileInfo(c.folder, c.name).GetFullPath(), c.path) << c.folder;
}

// On success the root is the drive ("C:", position 2), the server part of a UNC path ("\\srv",
// position 5, its length) or "/" at position 0. A root-relative "\x" succeeds with an empty root,
// while a bare drive, "C:x", a digit drive and relative paths fail.
TEST(FileInfo, PathRootsAndQualification) {
    struct Case {
        const char* path;
        bool ok;
        const char* root;
        size_t position;
        bool fullyQualified;
        bool rootRelative;
    };
    const Case cases[] = {
        {"", false, "", 0, false, false},
        {"\\\\srv\\share\\a", true, "\\\\srv", 5, true, false},
        {"\\\\srv", false, "\\\\srv", 5, false, false},
        {"\\x", true, "", 0, false, true},
        {"C:\\x", true, "C:", 2, true, false},
        {"z:\\", true, "z:", 2, true, false},
        {"C:", false, "", 0, false, false},
        {"C:x", false, "", 0, false, false},
        {"1:\\x", false, "", 0, false, false},
        {"x\\y", false, "", 0, false, false},
        {"/home/u", true, "/", 0, true, false},
        {"/", true, "/", 0, true, false},
        {"src/a.cpp", false, "", 0, false, false},
    };
    for (const Case& c : cases) {
        // Filled with values a successful call must overwrite; they are checked only when the call
        // succeeds.
        StringX root("junk");
        size_t position = 99;
        EXPECT_EQ(FileInfo::GetPathRoot(c.path, root, position), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(root, c.root) << c.path;
            EXPECT_EQ(position, c.position) << c.path;
        }
        EXPECT_EQ(FileInfo::IsFullyQualified(c.path), c.fullyQualified) << c.path;
        EXPECT_EQ(FileInfo::IsRootRelative(c.path), c.rootRelative) << c.path;
    }
}

// Climbing above the root or passing a relative path fails. Windows paths end up with '\' only and
// POSIX paths with '/' only, doubled separators collapse, and a trailing separator is kept.
TEST(FileInfo, NormalisesWindowsAndPosixPaths) {
    struct Case {
        const char* path;
        const char* result; // null: fails
    };
    const Case cases[] = {
        {"C:\\a\\..\\b\\.\\c.h", "C:\\b\\c.h"},
        {"C:\\..\\x", nullptr},
        {"\\a\\b\\", "\\a\\b\\"},
        {"\\\\srv\\share\\a\\..\\b", "\\\\srv\\share\\b"},
        {"C:\\a/b//c", "C:\\a\\b\\c"},
        {"C:\\", "C:\\"},
        {"x\\y", nullptr},
        {"/a/./b/../c", "/a/c"},
        {"/a/b/", "/a/b/"},
        {"/a\\..\\src\\x.cpp", "/src/x.cpp"},
        {"/", "/"},
        {"//a", "/a"},
        {"/..", nullptr},
    };
    for (const Case& c : cases) {
        StringX result;
        EXPECT_EQ(FileInfo::Normalise(c.path, result), c.result != nullptr) << c.path;
        if (c.result) {
            EXPECT_EQ(result, c.result) << c.path;
        }
    }
}

// A relative path is joined to the base's folder and a root-relative path takes the base's drive,
// or '/' for a POSIX base. "..\..\..\x.h" from C:\p\q climbs to C:\p, then C:\, then above the
// root, so the path comes back unchanged, as it does when the base is not fully qualified.
TEST(FileInfo, MakesPathsAbsoluteAgainstABase) {
    struct Case {
        const char* path;
        const char* baseFile;
        const char* result;
    };
    const Case cases[] = {
        {"x\\..\\y.h", "C:\\p\\q\\proj.dsp", "C:\\p\\q\\y.h"},
        {"\\y.h", "C:\\p\\q\\proj.dsp", "C:\\y.h"},
        {"D:\\a\\.\\b.h", "C:\\p\\q\\proj.dsp", "D:\\a\\b.h"},
        {"..\\..\\..\\x.h", "C:\\p\\q\\proj.dsp", "..\\..\\..\\x.h"}, // climbs above the root
        {"a.h", "relative\\proj.dsp", "a.h"},                         // base not fully qualified
        {"..\\src\\a.cpp", "/home/u/p/proj.vcproj", "/home/u/src/a.cpp"},
        {"inc/b.h", "/home/u/p/proj.vcproj", "/home/u/p/inc/b.h"},
        {"\\y.h", "/home/u/p/proj.vcproj", "/y.h"},
        {"/opt/./z.h", "C:\\p\\proj.dsp", "/opt/z.h"},
    };
    for (const Case& c : cases) {
        FileInfo base(c.baseFile);
        EXPECT_EQ(FileInfo(c.path, base).GetFullPath(), c.result) << c.path << " on " << c.baseFile;
    }
}

// Exists is true only for files; lookups retry in another letter case and with '\' as a separator,
// and IsDirectory also finds "src" for "Src".
TEST(FileInfo, FileStatusWithCaseInsensitiveRetry) {
    TempFolder temp;
    std::string file = temp.write("Src/Parser.cpp", "x");
    EXPECT_TRUE(FileInfo(file).Exists());
    EXPECT_TRUE(FileInfo(temp.folder() + "src/PARSER.cpp").Exists());
    EXPECT_TRUE(FileInfo::IsFile(temp.folder() + "SRC\\parser.cpp"));
    EXPECT_FALSE(FileInfo(temp.folder() + "Src").Exists()); // a folder is no file
    EXPECT_TRUE(FileInfo::IsDirectory(temp.folder() + "src"));
    EXPECT_FALSE(FileInfo::IsDirectory(file));
    EXPECT_FALSE(FileInfo::IsFile(temp.folder() + "Src/Parser.h"));
    EXPECT_FALSE(FileInfo::IsFile(""));

    // Moves the time 48 hours back so the later rewrite gives a strictly greater time at any
    // timestamp resolution.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(48));
    int64_t old = 0, now = 0;
    ASSERT_TRUE(FileInfo(file).GetModifiedTime(old));
    temp.write("Src/Parser.cpp", "y");
    ASSERT_TRUE(FileInfo(temp.folder() + "src/parser.cpp").GetModifiedTime(now));
    EXPECT_GT(now, old);
    // Preset to 5 so the test shows that failure resets the value to 0.
    int64_t missing = 5;
    EXPECT_FALSE(FileInfo(temp.folder() + "none").GetModifiedTime(missing));
    EXPECT_EQ(missing, 0);
}

// Copying over a longer file must leave exactly the source bytes, and an empty source empties the
// target. A missing source, a target in a missing folder, a folder as source, and a source copied
// onto itself must all fail, the last leaving the source intact.
TEST(FileInfo, CopyFileCopiesInBlocksAndRefusesBadTargets) {
    TempFolder temp;
    std::string content;
    // char(i * 7) wraps, giving varied byte values, zero among them.
    for (int i = 0; i < 30000; ++i)
        content += char(i * 7);
    std::string source = temp.write("a.bin", content);
    std::string copy = temp.write("b.bin", "old contents longer than nothing");
    EXPECT_TRUE(FileInfo::CopyFile(source, copy));
    EXPECT_EQ(TempFolder::read(copy), content);
    EXPECT_TRUE(FileInfo::CopyFile(temp.write("empty", ""), copy));
    EXPECT_EQ(TempFolder::read(copy), "");

    EXPECT_FALSE(FileInfo::CopyFile(temp.folder() + "none", copy));
    EXPECT_FALSE(FileInfo::CopyFile(source, temp.folder() + "no/such/folder"));
    EXPECT_FALSE(FileInfo::CopyFile(temp.folder(), copy));
    EXPECT_FALSE(FileInfo::CopyFile(source, source)); // would truncate the source
    EXPECT_EQ(TempFolder::read(source), content);
}

// Appends to the vector without clearing it, in byte order of the full paths. The empty folder
// adds nothing, and no path through the a/loop link appears. A missing root adds nothing.
TEST(FileInfo, ListsFilesRecursivelyInNameOrder) {
    TempFolder temp;
    for (const char* f : {"b.h", "a/z.cpp", "a/deep/x.h", "c.cpp", "a/y.h"})
        temp.write(f, "x");
    std::filesystem::create_directories(temp.path() / "empty");
    std::filesystem::create_directory_symlink(temp.path() / "a", temp.path() / "a/loop");
    std::vector<StringX> list{StringX("kept")};
    FileInfo::ListFilesRecursive(temp.path().string(), list);
    std::string root = temp.folder();
    std::vector<StringX> expected{StringX("kept"),         StringX(root + "a/deep/x.h"),
                                  StringX(root + "a/y.h"), StringX(root + "a/z.cpp"),
                                  StringX(root + "b.h"),   StringX(root + "c.cpp")};
    EXPECT_EQ(list, expected);

    std::vector<StringX> none;
    FileInfo::ListFilesRecursive(root + "missing", none);
    EXPECT_TRUE(none.empty());
}

// This overload calls the filter with each name and passes each kept file to the callback with its
// modification time. A link to a file is listed with its target's time, a dangling link and the
// filtered ".txt" file are not, and list[2] is a/y.h.
TEST(FileInfo, ListsTheFilesANameFilterKeepsWithTheirTimes) {
    TempFolder temp;
    for (const char* f : {"b.h", "a/z.cpp", "a/deep/x.h", "c.txt", "a/y.h"})
        temp.write(f, "x");
    const std::string root = temp.folder();
    // A link to a file is kept with the time of the file, one to nothing is not.
    std::filesystem::create_symlink(root + "b.h", root + "a/link.h");
    std::filesystem::create_symlink(root + "none.h", root + "a/dangling.h");
    // UTIME_OMIT leaves the access time as it is, and the second entry sets an exact modification
    // time down to the nanosecond.
    const timespec times[2] = {{0, UTIME_OMIT}, {1234567890, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root + "a/y.h").c_str(), times, 0), 0);

    std::vector<ListedFile> list;
    FileInfo::ListFilesRecursive(
        temp.path().string(), [](std::string_view name) { return !name.ends_with(".txt"); },
        [&list](ListedFile&& f) { list.push_back(std::move(f)); });
    std::vector<StringX> paths;
    for (const ListedFile& f : list) {
        paths.push_back(f.path);
        struct stat status;
        // stat follows links, so the time reported for link.h is compared with that of b.h.
        ASSERT_EQ(::stat(f.path.c_str(), &status), 0) << f.path.str();
        EXPECT_TRUE(f.timed) << f.path.str();
        EXPECT_EQ(f.modifiedSeconds, status.st_mtim.tv_sec) << f.path.str();
        EXPECT_EQ(f.modifiedNanos, status.st_mtim.tv_nsec) << f.path.str();
    }
    const std::vector<StringX> expected{StringX(root + "a/deep/x.h"), StringX(root + "a/link.h"),
                                        StringX(root + "a/y.h"), StringX(root + "a/z.cpp"),
                                        StringX(root + "b.h")};
    EXPECT_EQ(paths, expected);
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list[2].modifiedSeconds, 1234567890);
    EXPECT_EQ(list[2].modifiedNanos, 123456789);
}

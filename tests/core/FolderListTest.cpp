/*
 * Tests FolderList, built from ';'-separated folders: empty entries are dropped and each folder
 * gets a trailing separator, '/' for one starting with '/' and '\' otherwise, unless it already
 * ends in one. FindFile returns the match from the first folder that holds the name, and FindFiles
 * gathers wildcard matches folder by folder.
 */
#include "core/FolderList.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

TEST(FolderList, SplitsAndEndsEachFolderWithASeparator) {
    struct Case {
        const char* text;
        std::vector<StringX> folders;
    };
    const Case cases[] = {
        {"a;;b\\", {StringX("a\\"), StringX("b\\")}},
        {"C:\\inc;/usr/include;/opt/x/", {"C:\\inc\\", "/usr/include/", "/opt/x/"}},
        {";;", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderList(c.text).Folders(), c.folders) << c.text;
}

TEST(FolderList, FindsTheFirstFolderHoldingAName) {
    TempFolder temp;
    temp.write("one/a.h", "1");
    temp.write("two/a.h", "2");
    temp.write("two/B.h", "2");
    std::filesystem::create_directories(temp.path() / "two/sys");
    std::string one = temp.folder() + "one", two = temp.folder() + "two";
    FolderList folders(one + ";" + two);
    // The path is built from the folder as given plus "/a.h"; the copy in the second folder is
    // never reached.
    EXPECT_EQ(folders.FindFile("a.h"), StringX(one + "/a.h"));
    EXPECT_EQ(folders.FindFile("sys"), StringX(two + "/sys")); // a folder counts
    // The name matches regardless of case, and the result uses the spelling found on disk; an
    // empty string means no folder holds the name.
    EXPECT_EQ(folders.FindFile("b.h"), StringX(two + "/B.h")); // spelled as on disk
    EXPECT_EQ(folders.FindFile("c.h"), StringX(""));
}

TEST(FolderList, FindsFilesMatchingAPatternInFolderOrder) {
    TempFolder temp;
    for (const char* f : {"libs/std.qorlib", "libs/Win.QORLIB", "libs/readme", "more/x.qorlib"})
        temp.write(f, "x");
    std::filesystem::create_directories(temp.path() / "libs/dir.qorlib");
    std::string libs = temp.folder() + "libs/", more = temp.folder() + "more/";
    FolderList folders(more + ";" + libs);
    std::vector<StringX> found;
    folders.FindFiles("*.qorlib", found);
    // Folders are searched in list order, and within one folder names come in byte order ("Win"
    // before "std"). The extension matches regardless of case, and the folder named dir.qorlib is
    // left out.
    EXPECT_EQ(found, (std::vector<StringX>{StringX(more + "x.qorlib"), StringX(libs + "Win.QORLIB"),
                                           StringX(libs + "std.qorlib")}));
    found.clear();
    FolderList(libs).FindFiles("*.*", found);
    // "*.*" also matches "readme", which has no dot, but still skips folders.
    EXPECT_EQ(found.size(), 3u); // every file, the one without a dot too, no folder
}

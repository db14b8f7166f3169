/*
 * Tests how the compiler folder and its include folders are found. parseIncludeSearchList reads
 * the search list from a compiler's report. findCompilerFolders and QorIde::Init take the folders
 * from QOR_COMPILER_FOLDER and QOR_INCLUDE_FOLDERS, from a c++ under the given folder, or from c++
 * on PATH. Each test sets or clears the variables with ScopedEnv, and the fake compilers are shell
 * scripts in a temp folder.
 */
#include "ide/CompilerFolders.h"
#include "ide/QorIde.h"

#include "common/LogCapture.h"
#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "core/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Shaped like the report g++ -E -v prints: an ignored folder, a quoted-include section, then the
// angle-bracket list, which is the one read.
constexpr const char* kGccOutput =
    "Using built-in specs.\n"
    "ignoring nonexistent directory \"/usr/local/include/x86_64-linux-gnu\"\n"
    "#include \"...\" search starts here:\n"
    "#include <...> search starts here:\n"
    " /usr/include/c++/12\n"
    " /usr/lib/gcc/x86_64-linux-gnu/12/../../../../include/x86_64-linux-gnu/c++/12\n"
    " /usr/local/include/\n"
    " /usr/include\n"
    "End of search list.\n"
    "COLLECT_GCC_OPTIONS='-E' '-v'\n";

TEST(CompilerFoldersTest, SearchListIsReadFromTheCompilersReport) {
    // In the first case the list is cleaned up: leading spaces are dropped, the .. steps are
    // resolved lexically and the trailing slash is removed, and the entries are joined with ';'.
    // CRLF lines are read and framework entries are dropped. A list with no end line, or a
    // quoted-include list alone, gives an empty result.
    struct Case {
        const char* output;
        const char* folders;
    } cases[] = {
        {kGccOutput, "/usr/include/c++/12;/usr/include/x86_64-linux-gnu/c++/12;"
                     "/usr/local/include;/usr/include"},
        {"#include <...> search starts here:\r\n /opt/a\r\n /System/Frameworks (framework "
         "directory)\r\nEnd of search list.\r\n",
         "/opt/a"},
        {"#include <...> search starts here:\n /opt/a\n", ""}, // the list never ends
        {"#include \"...\" search starts here:\n /opt/q\nEnd of search list.\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseIncludeSearchList(c.output), StringX(c.folders)) << c.output;
}

// With both variables set, their values come back unchanged. PATH points nowhere, so no compiler
// on it can be run.
TEST(CompilerFoldersTest, EnvironmentGivesBothFoldersWithoutAskingACompiler) {
    ScopedEnv compiler("QOR_COMPILER_FOLDER", "/opt/tc");
    ScopedEnv includes("QOR_INCLUDE_FOLDERS", "/opt/tc/include;/opt/tc/include/c++");
    ScopedEnv path("PATH", "/nonexistent");
    CompilerFolders folders;
    EXPECT_TRUE(findCompilerFolders(folders));
    EXPECT_EQ(folders.compilerFolder, StringX("/opt/tc"));
    EXPECT_EQ(folders.includeFolders, StringX("/opt/tc/include;/opt/tc/include/c++"));
}

// The fake c++ in bin writes the sample report to stderr and must be executable. With
// QOR_INCLUDE_FOLDERS unset, that compiler is asked. compilerFolder is the given folder, not its
// bin.
TEST(CompilerFoldersTest, CompilerOfTheGivenFolderGivesTheIncludeFolders) {
    TempFolder tc;
    std::string compiler =
        tc.write("bin/c++", std::string("#!/bin/sh\ncat >&2 <<'END'\n") + kGccOutput + "END\n");
    std::filesystem::permissions(compiler, std::filesystem::perms::owner_all);
    ScopedEnv folder("QOR_COMPILER_FOLDER", tc.path().string());
    ScopedEnv includes("QOR_INCLUDE_FOLDERS", nullptr);
    CompilerFolders folders;
    EXPECT_TRUE(findCompilerFolders(folders));
    EXPECT_EQ(folders.compilerFolder, StringX(tc.path().string()));
    EXPECT_EQ(folders.includeFolders,
              StringX("/usr/include/c++/12;/usr/include/x86_64-linux-gnu/c++/12;"
                      "/usr/local/include;/usr/include"));
}

// With nothing set and no compiler on PATH, Init still returns true, leaves both folders empty and
// logs exactly this one warning.
TEST(CompilerFoldersTest, NoCompilerLeavesBothEmptyAndWarnsOnce) {
    ScopedEnv compiler("QOR_COMPILER_FOLDER", nullptr);
    ScopedEnv includes("QOR_INCLUDE_FOLDERS", nullptr);
    ScopedEnv path("PATH", "/nonexistent");
    LogCapture log;
    QorIde ide;
    EXPECT_TRUE(ide.Init());
    EXPECT_TRUE(ide.GetCompilerFolder().empty());
    EXPECT_TRUE(ide.GetIncludeFolders().empty());
    EXPECT_EQ(log.messages(), std::vector<std::string>{
                                  "Warning: A valid Visual Studio IDE is not installed (version "
                                  "7.0 or 7.1)"});
}

// A compiler that exits with status 1 makes findCompilerFolders return false and leaves the
// include folders empty.
TEST(CompilerFoldersTest, FailingCompilerIsNoCompiler) {
    TempFolder tc;
    std::string compiler = tc.write("bin/c++", "#!/bin/sh\necho 'c++: fatal error' >&2\nexit 1\n");
    std::filesystem::permissions(compiler, std::filesystem::perms::owner_all);
    ScopedEnv folder("QOR_COMPILER_FOLDER", tc.path().string());
    ScopedEnv includes("QOR_INCLUDE_FOLDERS", nullptr);
    CompilerFolders folders;
    EXPECT_FALSE(findCompilerFolders(folders));
    EXPECT_EQ(folders.compilerFolder, StringX(tc.path().string())) << "given, so kept";
    EXPECT_TRUE(folders.includeFolders.empty());
}

// Needs a real c++ on PATH, whose folder is expected to be /usr. The list is wrapped in ';' so
// that only a whole /usr/include entry matches, not a longer path that contains it.
TEST(CompilerFoldersTest, SystemCompilerIsAskedWhenNothingIsGiven) {
    ScopedEnv compiler("QOR_COMPILER_FOLDER", nullptr);
    ScopedEnv includes("QOR_INCLUDE_FOLDERS", nullptr);
    if (findProgramOnPath("c++").empty())
        GTEST_SKIP() << "no c++ on PATH";
    QorIde ide;
    ide.Init();
    EXPECT_EQ(ide.GetCompilerFolder(), StringX("/usr"));
    std::string list = ";" + ide.GetIncludeFolders().str() + ";";
    EXPECT_NE(list.find(";/usr/include;"), std::string::npos) << list;
}

} // namespace

/*
 * Checks that commandLinePath turns a typed path into an absolute one, dropping empty and '.'
 * parts and resolving '..' by text, with '..' at '/' staying at '/'. A relative path is joined to
 * the working folder as getcwd reports it, and an empty path stays empty.
 */
#include "core/CommandLinePath.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// "/../../a" gives "/a" because each '..' at the root stays there; a backslash is not a separator,
// and "..." is an ordinary name.
TEST(CommandLinePath, AbsolutePathsComeOutClean) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/", "/"},
        {"/usr/share/juce", "/usr/share/juce"},
        {"/usr/share/juce/", "/usr/share/juce"},
        {"//usr///share/./juce", "/usr/share/juce"},
        {"/usr/share/../include/boost/..", "/usr/include"},
        {"/..", "/"},
        {"/../../a", "/a"},
        {"/a/b\\c.h", "/a/b\\c.h"}, // a backslash is a name's own byte here
        {"/a/...", "/a/..."},
    };
    for (auto [typed, clean] : cases)
        EXPECT_EQ(commandLinePath(typed).view(), clean) << typed;
}

// Relative paths start at the working folder, whatever they climb to.
TEST(CommandLinePath, RelativePathsStartAtTheWorkingFolder) {
    TempFolder temp;
    // getcwd with a null buffer allocates the string, hence the free calls; the folder is saved so
    // it can be restored at the end.
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(temp.path().c_str()), 0);
    char* working = ::getcwd(nullptr, 0); // the folder's name without links
    const std::string base = working;
    std::free(working);
    // The expected result of "..": for a base of "/tmp/x" this gives "/tmp".
    const std::string parent = base.substr(0, base.rfind('/'));
    const std::pair<std::string_view, std::string> cases[] = {
        {".", base},
        {"./", base},
        {"a.h", base + "/a.h"},
        {"sub/b.cpp", base + "/sub/b.cpp"},
        {"sub/../a.h", base + "/a.h"},
        {"..", parent},
        {"../x/./y", parent + "/x/y"},
    };
    for (const auto& [typed, clean] : cases)
        EXPECT_EQ(commandLinePath(typed).str(), clean) << typed;
    // An empty path gives an empty result, not the working folder.
    EXPECT_EQ(commandLinePath("").str(), "");
    ASSERT_EQ(::chdir(previous), 0);
    std::free(previous);
}

} // namespace

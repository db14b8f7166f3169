/*
 * Checks the two steps of qor's command line. parseQorCommandLine turns arguments into an action,
 * a list of paths and an error text. classifyPaths resolves those paths against a base folder and
 * sorts them into one workspace or solution, library files, manually added files and problem
 * messages. Each test compares every output field, per table case or for one mixed list.
 */
#include "QorCommandLine.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

TEST(QorCommandLineTest, SwitchesWithDashOrSlashInAnyCase) {
    // Switches match with a dash or a slash in any case, but only as whole words. "--regserver" is
    // an unknown option, while "/RegServerX" and a lone "-" stay paths. After "--" every word is a
    // path. An unknown option still lets the later paths be collected.
    const struct {
        Strings arguments;
        QorCommandLine::Action action;
        Strings paths;
        const char* error;
    } cases[] = {
        {{}, QorCommandLine::Run, {}, ""},
        {{"-RegServer"}, QorCommandLine::RegisterServer, {}, ""},
        {{"/regserver"}, QorCommandLine::RegisterServer, {}, ""},
        {{"-UNREGSERVER"}, QorCommandLine::UnregisterServer, {}, ""},
        {{"/UnregServer"}, QorCommandLine::UnregisterServer, {}, ""},
        {{"--help"}, QorCommandLine::Help, {}, ""},
        {{"a.dsw", "/src/b.cpp", "dir/"}, QorCommandLine::Run, {"a.dsw", "/src/b.cpp", "dir/"}, ""},
        {{"--", "-RegServer", "-x.cpp"}, QorCommandLine::Run, {"-RegServer", "-x.cpp"}, ""},
        {{"--regserver"}, QorCommandLine::Run, {}, "unknown option --regserver"},
        {{"-x", "a.cpp"}, QorCommandLine::Run, {"a.cpp"}, "unknown option -x"},
        {{"/RegServerX"}, QorCommandLine::Run, {"/RegServerX"}, ""},
        {{"-"}, QorCommandLine::Run, {"-"}, ""},
    };
    for (const auto& c : cases) {
        QorCommandLine line = parseQorCommandLine(c.arguments);
        // Labels each case by its first argument, or "(none)" for the empty list, so a failure
        // shows which case broke.
        const std::string what = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.action, c.action) << what;
        EXPECT_EQ(line.paths, c.paths) << what;
        EXPECT_EQ(line.error, c.error) << what;
    }
}

// App.DSW is taken as the workspace despite its uppercase extension, and the second solution
// becomes a problem. src/../src/a.cpp is normalized, a directory named folder.sln is a manual
// path, and the missing file is reported with the system error text. Manual paths and problems
// keep their input order.
TEST(QorCommandLineTest, PathsAreSortedIntoSolutionLibrariesAndManualFiles) {
    TempFolder folder;
    folder.write("ws/App.DSW", "");
    folder.write("ws/Other.sln", "");
    folder.write("libs/Mine.qorlib", "");
    folder.write("src/a.cpp", "");
    folder.write("src/sub/b.h", "");
    folder.write("folder.sln/x.cpp", ""); // a folder named like a solution
    const std::string base = folder.path().string();
    OpenRequest request =
        classifyPaths({"ws/App.DSW", base + "/libs/Mine.qorlib", "src/../src/a.cpp", "src/sub",
                       "ws/Other.sln", "folder.sln", "gone.cpp"},
                      base);
    EXPECT_EQ(request.solution, base + "/ws/App.DSW");
    EXPECT_EQ(request.libraries, Strings{base + "/libs/Mine.qorlib"});
    EXPECT_EQ(request.manualPaths,
              (Strings{base + "/src/a.cpp", base + "/src/sub", base + "/folder.sln"}));
    EXPECT_EQ(request.problems,
              (Strings{"one workspace or solution at a time: ws/Other.sln is left out",
                       "cannot open gone.cpp: No such file or directory"}));
}

} // namespace

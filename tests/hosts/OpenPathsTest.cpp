// What the command line of qor opens, through the control the program
// creates by its factory: the workspace, a library file for this session,
// files and folders as manually added files.
#include "OpenPaths.h"
#include "QorModule.h"

#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "control/CQorMainCtrl.h"
#include "control/ControlCommands.h"
#include "control/PanelRows.h"
#include "database/MasterDatabase.h"
#include "ui/LiteTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

class OpenPathsTest : public ::testing::Test {
protected:
    // folder_ is declared before the ScopedEnv members, so it exists when their values are built
    // from it. module_ is declared last, so it is built with QOR_HOME and QOR_REGISTRY_DIR
    // pointing into the temp folder and the compiler and include variables empty. Destruction runs
    // in reverse: module_ goes first, then the variables are restored, then the folder is removed.
    OpenPathsTest()
        : home_("QOR_HOME", folder_.folder() + "home"),
          registry_("QOR_REGISTRY_DIR", folder_.folder() + "registry"),
          compiler_("QOR_COMPILER_FOLDER", ""), includes_("QOR_INCLUDE_FOLDERS", "") {
        std::filesystem::create_directories(folder_.path() / "home");
    }

    // The labels of a view's rows.
    std::set<std::string> labels(int view) {
        // Queued work is processed before the view is read, so the rows reflect every file opened
        // so far. The set keeps each label once and ignores row order.
        CQorMainCtrl& panel = *module_.panel();
        panel.master().processAllNow();
        panel.selectView(view, false, false, true);
        std::set<std::string> out;
        for (const PanelRow& row : panelRows(panel.tree().rows()))
            out.insert(row.label);
        return out;
    }

    TempFolder folder_;
    ScopedEnv home_, registry_, compiler_, includes_;
    CQorModule module_;
};

// Copies the examples workspace and writes a library whose SearchPath is the absolute lib folder.
// It also writes a loose folder with one C++ file and one text file. All three paths are then
// given relative to the temp folder.
TEST_F(OpenPathsTest, WorkspaceLibraryAndLooseFilesEachGoWhereTheyBelong) {
    std::filesystem::copy(std::string(std::getenv("QOR_TEST_DATA")) + "/examples",
                          folder_.path() / "examples");
    folder_.write("lib/thing.h", "class LibraryThing {};\n");
    folder_.write("lib/Mine.qorlib",
                  "<QorLibrary ver=\"0.1\">\n<MasterFolder name=\"Mine\">\n<SearchPath path=\"" +
                      folder_.folder() +
                      "lib\"><File relativePath=\"thing.h\"/></SearchPath>\n"
                      "</MasterFolder>\n</QorLibrary>\n");
    folder_.write("loose/extra.cpp", "class LooseOne {};\n");
    folder_.write("loose/notes.txt", "class NotSource {};\n");
    ASSERT_TRUE(SUCCEEDED(module_.CreateControl())) << module_.error();

    const OpenRequest request =
        classifyPaths({"examples/Shapes.dsw", "lib/Mine.qorlib", "loose"}, folder_.path().string());
    ASSERT_TRUE(request.problems.empty());
    openPaths(*module_.panel(), request);

    // The solution view shows names from the copied workspace and the loose C++ file with its
    // class. The library's class does not show there, and neither does the text file, even though
    // it holds a class.
    const std::set<std::string> solution = labels(PanelView::Solution);
    for (const char* label : {"geometry", "viewer", "Circle", "Canvas", "LooseOne", "extra.cpp"})
        EXPECT_TRUE(solution.contains(label)) << label;
    for (const char* label : {"LibraryThing", "NotSource", "notes.txt"})
        EXPECT_FALSE(solution.contains(label)) << label;
    // The library's master folder and its class show in the library view; the workspace's classes
    // do not.
    const std::set<std::string> library = labels(PanelView::Library);
    EXPECT_TRUE(library.contains("Mine"));
    EXPECT_TRUE(library.contains("LibraryThing"));
    EXPECT_FALSE(library.contains("Circle"));
}

} // namespace

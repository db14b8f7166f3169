/*
 * Tests QorIde as the IDE host: editor requests that need no work, opening files in an outside
 * editor named by the QOR_EDITOR variable, the slice time limit, the popup menu factory, and the
 * file change and file text checks. The editor tests use a small shell script that writes its
 * arguments to a file, and the test polls for that file instead of assuming the editor has
 * finished when ActivateFile returns. Every failure is expected twice with the same text: once in
 * the log with a "Warning: " prefix, and once through the status text handler. None is thrown.
 */
#include "ide/QorIde.h"

#include "common/LogCapture.h"
#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "symbols/ProjectFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

// Keeps only the parent handle it was made with, so the factory test can check which handle
// reached the factory. show never picks an item.
class NamedMenu : public IPopupMenu {
public:
    explicit NamedMenu(platform::WindowHandle parent) : parent(parent) {}
    MenuItem* show(int, int, platform::WindowHandle) override { return nullptr; }
    platform::WindowHandle parent;
};

// Each of these requests reports success, and nothing about the editor is checked afterwards.
TEST(QorIdeTest, OtherEditorRequestsDoNothingAndSucceed) {
    QorIde ide;
    EXPECT_TRUE(ide.InsertText("int x;"));
    EXPECT_TRUE(ide.FocusEditor());
    EXPECT_TRUE(ide.EditorNavigateForward());
    EXPECT_TRUE(ide.EditorNavigateBack());
}

// An editor that writes its arguments, one a line, to the file named by its
// first argument.
std::string recordingEditor(const TempFolder& folder) {
    // The script writes to "$out.tmp" and then renames it, so the file that waitForFile polls for
    // only appears once it is complete. A reader could otherwise catch it half written.
    std::string path = folder.write("editor.sh", "#!/bin/sh\nout=$1; shift\n"
                                                 "printf '%s\\n' \"$@\" > \"$out.tmp\"\n"
                                                 "mv \"$out.tmp\" \"$out\"\n");
    // owner_all replaces all permission bits, which gives the owner execute permission so the
    // script can be started by its path.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// Polls every 10 ms for at most 1000 rounds, about ten seconds. It then reads whatever is there,
// so a file that never appears makes the caller's comparison fail rather than hang.
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return TempFolder::read(path);
}

TEST(QorIdeTest, ActivateFileOpensTheFileInTheUsersEditorAtRowAndColumn) {
    TempFolder folder;
    const std::string file = folder.write("my src/a.cpp", "int a;\n");
    const std::string out = folder.folder() + "opened";
    // Each path is quoted so it stays one argument even with a space, as in "my src". %f, %l and
    // %c become the file, row and column, so row 12, column 3 gives the argument "+12:3".
    ScopedEnv editor("QOR_EDITOR", "'" + recordingEditor(folder) + "' '" + out + "' %f +%l:%c");
    QorIde ide;
    std::vector<StringX> status;
    ide.setStatusTextHandler([&](const StringX& text) { status.push_back(text); });
    std::vector<StringX> opened;
    ide.setFileOpenedHandler([&](const StringX& path) { opened.push_back(path); });
    LogCapture log;
    EXPECT_TRUE(ide.ActivateFile(StringX(file), 12, 3));
    EXPECT_EQ(waitForFile(out), file + "\n+12:3\n");
    // Removing the output means the second wait can only see the file from the next run.
    std::filesystem::remove(out);
    // When no row or column is given, the editor receives 1 and 1.
    EXPECT_TRUE(ide.ActivateFile(StringX(file)));
    EXPECT_EQ(waitForFile(out), file + "\n+1:1\n");
    // Success leaves the status text alone, and the opened handler runs once per successful call.
    EXPECT_TRUE(status.empty());
    EXPECT_EQ(opened, (std::vector<StringX>{StringX(file), StringX(file)}));
}

TEST(QorIdeTest, MissingFileOrEditorIsLoggedAndShownNeverThrown) {
    TempFolder folder;
    const std::string file = folder.write("a.cpp", "int a;\n");
    QorIde ide;
    std::vector<StringX> status;
    ide.setStatusTextHandler([&](const StringX& text) { status.push_back(text); });
    bool opened = false;
    ide.setFileOpenedHandler([&](const StringX&) { opened = true; });
    LogCapture log;
    {
        // The editor command is set only for this scope. A command that cannot be started makes
        // even an existing file fail.
        ScopedEnv editor("QOR_EDITOR", "qor-no-such-editor +%l %f");
        EXPECT_FALSE(ide.ActivateFile(StringX(file), 4, 0));
        EXPECT_FALSE(ide.ActivateFile(StringX(folder.folder() + "gone.cpp"), 4, 0));
        EXPECT_FALSE(ide.ActivateFile(StringX(folder.folder()), 4, 0));
    }
    // The messages come in call order: the editor that cannot start, the missing file, then the
    // folder.
    const std::vector<std::string> expected = {
        "Cannot open " + file +
            ": the editor qor-no-such-editor (from QOR_EDITOR) could not be started: No such "
            "file or directory",
        "Cannot open " + folder.folder() + "gone.cpp: No such file or directory",
        "Cannot open " + folder.folder() + ": it is a folder"};
    // ASSERT stops the test here so the loop below cannot index past the end of either vector.
    ASSERT_EQ(log.messages().size(), 3u);
    ASSERT_EQ(status.size(), 3u);
    EXPECT_FALSE(opened) << "nothing was opened";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log.messages()[i], "Warning: " + expected[i]);
        EXPECT_EQ(status[i].str(), expected[i]);
    }
}

// The limit is exclusive: 1999 ms may continue, 2000 ms may not.
TEST(QorIdeTest, SliceMayRunJustUnderTwoSeconds) {
    QorIde ide;
    EXPECT_TRUE(ide.MayContinueSlice(0));
    EXPECT_TRUE(ide.MayContinueSlice(1999));
    EXPECT_FALSE(ide.MayContinueSlice(2000));
    EXPECT_FALSE(ide.MayContinueSlice(60000));
}

TEST(QorIdeTest, PopupMenusComeFromTheInstalledMaker) {
    QorIde ide;
    // Until a factory is installed, CreatePopupMenu returns null.
    EXPECT_EQ(ide.CreatePopupMenu(7), nullptr);
    ide.setPopupMenuFactory(
        [](platform::WindowHandle parent) { return std::make_unique<NamedMenu>(parent); });
    std::unique_ptr<IPopupMenu> menu = ide.CreatePopupMenu(7);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(static_cast<NamedMenu&>(*menu).parent, 7u);
}

// IsFileChanged compares the file's time on disk with modTime, the time stored at the last parse.
// A fresh ProjectFile counts as changed. After modTime is filled from disk it does not, moving
// modTime 5 back makes it changed again, and a missing file counts as changed even with a matching
// modTime.
TEST(IdeBaseTest, FileChangesAreJudgedByTheTimeOfTheLastParse) {
    TempFolder folder;
    QorIde ide;
    ProjectFile file(folder.write("a.h", "int a;\n"), ProjectFileType::Cpp);
    EXPECT_TRUE(ide.IsFileChanged(file)) << "never parsed";
    ASSERT_TRUE(file.info().GetModifiedTime(file.modTime));
    EXPECT_FALSE(ide.IsFileChanged(file));
    file.modTime -= 5;
    EXPECT_TRUE(ide.IsFileChanged(file));
    ProjectFile gone(folder.file("gone.h"), ProjectFileType::Cpp);
    gone.modTime = file.modTime;
    EXPECT_TRUE(ide.IsFileChanged(gone)) << "a file that no longer exists has changed";
}

TEST(IdeBaseTest, TextComesFromTheFileOnDisk) {
    TempFolder folder;
    QorIde ide;
    ProjectFile file(folder.write("a.h", "xy"), ProjectFileType::Cpp);
    // Start must be called before Current gives the first character, 'x'.
    std::unique_ptr<CharInputStream> text = ide.OpenFileStream(file);
    ASSERT_NE(text, nullptr);
    text->Start();
    EXPECT_EQ(text->Current(), 'x');
    // A missing file and a folder both give null instead of a stream.
    EXPECT_EQ(ide.OpenFileStream(ProjectFile(folder.file("gone.h"), ProjectFileType::Cpp)),
              nullptr);
    EXPECT_EQ(ide.OpenFileStream(ProjectFile(folder.folder(), ProjectFileType::Cpp)), nullptr);
}

} // namespace

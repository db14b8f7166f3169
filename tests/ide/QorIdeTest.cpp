#include "ide/QorIde.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "symbols/ProjectFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

class NamedMenu : public IPopupMenu {
public:
    explicit NamedMenu(platform::WindowHandle parent) : parent(parent) {}
    MenuItem* show(int, int, platform::WindowHandle) override { return nullptr; }
    platform::WindowHandle parent;
};

TEST(QorIdeTest, EditorRequestsDoNothingAndSucceed) {
    QorIde ide;
    EXPECT_TRUE(ide.ActivateFile("/nowhere/a.cpp", 12, 3));
    EXPECT_TRUE(ide.ActivateFile("/nowhere/a.cpp"));
    EXPECT_TRUE(ide.InsertText("int x;"));
    EXPECT_TRUE(ide.FocusEditor());
    EXPECT_TRUE(ide.EditorNavigateForward());
    EXPECT_TRUE(ide.EditorNavigateBack());
}

TEST(QorIdeTest, SliceMayRunJustUnderTwoSeconds) {
    QorIde ide;
    EXPECT_TRUE(ide.MayContinueSlice(0));
    EXPECT_TRUE(ide.MayContinueSlice(1999));
    EXPECT_FALSE(ide.MayContinueSlice(2000));
    EXPECT_FALSE(ide.MayContinueSlice(60000));
}

TEST(QorIdeTest, PopupMenusComeFromTheInstalledMaker) {
    QorIde ide;
    EXPECT_EQ(ide.CreatePopupMenu(7), nullptr);
    ide.setPopupMenuFactory(
        [](platform::WindowHandle parent) { return std::make_unique<NamedMenu>(parent); });
    std::unique_ptr<IPopupMenu> menu = ide.CreatePopupMenu(7);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(static_cast<NamedMenu&>(*menu).parent, 7u);
}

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
    std::unique_ptr<CharInputStream> text = ide.OpenFileStream(file);
    ASSERT_NE(text, nullptr);
    text->Start();
    EXPECT_EQ(text->Current(), 'x');
    EXPECT_EQ(ide.OpenFileStream(ProjectFile(folder.file("gone.h"), ProjectFileType::Cpp)),
              nullptr);
    EXPECT_EQ(ide.OpenFileStream(ProjectFile(folder.folder(), ProjectFileType::Cpp)), nullptr);
}

} // namespace

// The panel as a whole: what its scripts cannot reach (menus of the control
// window, hosts other than the standalone one, timing of the parser's
// status, drops, layout, the auto-hide request).
#include "PanelFixture.h"

#include "control/ControlCommands.h"
#include "control/FlatToolBar.h"
#include "control/PanelKeyTable.h"
#include "options/AppProperties.h"
#include "platform/MessageBox.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/panels/InfoPanel.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace {

// PanelFixture is used unchanged. Each TEST_F below builds its panel with makePanel, drives it
// through the fake host ide_ and the test clock clock_, and writes sources into folder_.
class Panel : public PanelFixture {};

// The status text is decided by ParserStatusText. It shows only once parsing has lasted strictly
// more than 2000 ms, and it is cleared only if it was shown.
TEST_F(Panel, ShowsTheParsingStatusOnlyAfterTwoSeconds) {
    makePanel();
    // Thirty files at one per slice are parsed in slices at 100, 200, … 3000 ms, so parsing lasts
    // about three seconds.
    ide_->oneItemPerSlice = true; // one file a slice, a slice every 100 ms
    std::vector<std::string> paths;
    for (int i = 0; i < 30; ++i)
        paths.push_back(folder_.write("many/f" + std::to_string(i) + ".cpp", "int f();\n"));
    panel_->addDroppedPaths(paths);
    // At 2100 ms, parsing has run exactly 2000 ms since the first slice at 100 ms. That is not
    // more than the threshold, so nothing is shown yet.
    clock_.advance(2100); // parsing reported since the first slice, at 100 ms
    EXPECT_EQ(ide_->count("SetStatusText Qorvane parsing..."), 0);
    // At 2200 ms, 2100 ms of parsing exceeds the threshold, so the status is set once.
    clock_.advance(100);
    EXPECT_EQ(ide_->count("SetStatusText Qorvane parsing..."), 1);
    // By 3200 ms the last slice at 3000 ms has passed. The text is not sent again, and the end of
    // parsing clears it.
    clock_.advance(1000);
    EXPECT_EQ(ide_->count("SetStatusText Qorvane parsing..."), 1);
    EXPECT_EQ(ide_->count("SetStatusText "), 1);

    // Half a second of parsing shows nothing.
    ide_->calls.clear();
    // Five files finish within about 500 ms, well under 2000 ms. Nothing was shown, so nothing is
    // cleared and the host receives no call at all.
    paths.clear();
    for (int i = 0; i < 5; ++i)
        paths.push_back(folder_.write("few/f" + std::to_string(i) + ".cpp", "int f();\n"));
    panel_->addDroppedPaths(paths);
    clock_.advance(3500);
    EXPECT_TRUE(ide_->calls.empty());
}

// dropInPanelMenu opens the in-panel menu. The fake host records its captions in menuCaptions and
// picks the item named by ide_->choose.
TEST_F(Panel, InPanelMenuCommands) {
    makePanel();
    addFiles({{"a.h", "class CA { int f(); };\n"}, {"a.cpp", "int CA::f() { return 0; }\n"}});
    // The row count of the solution view with both files is kept so the refused removal can be
    // checked against it.
    const int solutionRows = rows();
    ASSERT_GT(solutionRows, 0);

    // Under the standalone program the menu ends with "E&xit".
    panel_->dropInPanelMenu();
    EXPECT_EQ(ide_->menuCaptions.back(), "E&xit");
    ide_->choose = "View Clipboard Histor&y";
    panel_->dropInPanelMenu();
    EXPECT_EQ(panel_->view(), PanelView::Clipboard);

    // Clearing the history while it is shown empties the tree at once.
    QApplication::clipboard()->setText("one");
    QApplication::clipboard()->setText("two");
    settle();
    EXPECT_EQ(rows(), 2);
    ide_->choose = "Clear C&lipboard History";
    panel_->dropInPanelMenu();
    EXPECT_EQ(rows(), 0);

    // Reparsing asks the adapter to prepare first.
    ide_->choose = "Reparse All &Workspace Files Unconditionally";
    panel_->dropInPanelMenu();
    // Both added files are queued again. Advancing 100 ms lets a slice run before the dialogs
    // below.
    EXPECT_EQ(ide_->count("PrepareForReparseAll"), 1);
    EXPECT_EQ(panel_->getMasterDatabase().queuedReparseCount(), 2u);
    clock_.advance(100);

    // Removing the manually added files asks first.
    std::vector<std::string> questions;
    // The handler records "caption: text" for each question and returns answer. The first removal
    // is answered No, so the rows stay; the second is answered Yes.
    int answer = platform::IDNO;
    auto previous = platform::SetMessageBoxHandler(
        [&](platform::WindowHandle, std::string_view text, std::string_view caption, unsigned) {
            questions.push_back(std::string(caption) + ": " + std::string(text));
            return answer;
        });
    // The clipboard view is still showing, so the solution view is selected again before counting
    // its rows.
    panel_->selectView(PanelView::Solution, false, false, false);
    ide_->choose = "Remove All &Manually-Added Files";
    panel_->dropInPanelMenu();
    EXPECT_EQ(rows(), solutionRows);
    answer = platform::IDYES;
    ide_->choose = "Remove All &Manually-Added Files";
    panel_->dropInPanelMenu();
    settle();
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Qorvane: Are you sure you wish to remove all Manually Added files "
                            "from Qorvane?");
    // The previous handler is put back for later tests. A suspend count of 0 means no menu left
    // the parser paused.
    platform::SetMessageBoxHandler(previous);
    EXPECT_EQ(panel_->getMasterDatabase().suspendCount(), 0);
}

// Under the VisualCpp host the menu has no Exit item, and the menu and toolbar tooltips say
// "Workspace" where the standalone host says otherwise.
TEST_F(Panel, MenuWordingFollowsTheHost) {
    makePanel(CQorMainCtrl::VisualCpp);
    panel_->dropInPanelMenu();
    const auto& shown = ide_->menuCaptions;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "E&xit"), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "View W&orkspace Symbols"), 1);
    EXPECT_EQ(panel_->toolBar().tooltip(ControlCommand::SolutionView), "View Workspace Symbols");
    EXPECT_EQ(panel_->toolBar().tooltip(ControlCommand::LibraryView), "View Library Symbols");
    EXPECT_EQ(panel_->toolBar().tooltip(ControlCommand::Back),
              "Go Back in the Panel History Buffer");
}

// Key_Menu on the focused tree opens its context menu. Each chosen item changes the stored global
// option.
TEST_F(Panel, GroupMembersItemsStoreTheOptionAndShowIt) {
    makePanel();
    addFiles({{"a.h", "class CA { int f(); };\n"}});
    panel_->tree().setFocus();
    GlobalOptions& options = panel_->getAppProperties().GetGlobalOptions();
    // The sort mode is set to Alpha first, so choosing declaration order is a real change the
    // check can see.
    options.SetMemberSortMode(MemberSortMode::Alpha);
    const bool folders = options.GetShowClassesInFolders();
    ide_->choose = "Show Classes in F&olders";
    QTest::keyClick(&panel_->tree(), Qt::Key_Menu);
    EXPECT_EQ(options.GetShowClassesInFolders(), !folders);
    ide_->choose = "Group Members: &Declaration Order";
    QTest::keyClick(&panel_->tree(), Qt::Key_Menu);
    EXPECT_EQ(options.GetMemberSortMode(), MemberSortMode::DeclOrder);
    // The parser is paused only while the menu is open.
    EXPECT_EQ(panel_->getMasterDatabase().suspendCount(), 0);
}

// Each row gives a key with its Shift, Ctrl and Alt state, where it is pressed (tree or edit
// boxes), whether the VisualCpp 6 bindings apply, and the command expected. A command of 0 means
// no binding matches.
TEST(PanelKeys, TableRows) {
    using T = PanelKeyTable::Flags;
    struct Case {
        int key;
        bool shift, ctrl, alt;
        T place;
        bool vc6;
        int command;
    } cases[] = {
        {Qt::Key_Return, false, false, false, PanelKeyTable::Boxes, false,
         ControlCommand::PrimaryClick},
        {Qt::Key_Enter, false, false, false, PanelKeyTable::Tree, false,
         ControlCommand::PrimaryClick},
        {Qt::Key_Return, false, true, false, PanelKeyTable::Boxes, false,
         ControlCommand::SecondaryClick},
        {Qt::Key_N, false, true, false, PanelKeyTable::Tree, false,
         ControlCommand::FilterSymbolName},
        {Qt::Key_N, false, true, false, PanelKeyTable::Boxes, false, 0},
        {Qt::Key_Delete, true, false, false, PanelKeyTable::Tree, false,
         ControlCommand::CopyToClipboard},
        {Qt::Key_V, true, true, false, PanelKeyTable::Tree, false, ControlCommand::PasteToEditor},
        {Qt::Key_Escape, false, false, false, PanelKeyTable::Tree, false, 0},
        {Qt::Key_Escape, false, false, false, PanelKeyTable::Boxes, true,
         ControlCommand::FocusEditor},
        {Qt::Key_Q, true, true, false, PanelKeyTable::Tree, true, ControlCommand::SelectLocalView},
        {Qt::Key_Q, false, false, true, PanelKeyTable::Tree, true, ControlCommand::OpenInTree},
        {Qt::Key_PageDown, true, true, false, PanelKeyTable::Boxes, true,
         ControlCommand::SelectNextView},
        {Qt::Key_PageDown, true, true, false, PanelKeyTable::Boxes, false, 0},
        {Qt::Key_K, false, false, true, PanelKeyTable::Boxes, true,
         ControlCommand::OpenInPanelMenu},
    };
    // The streamed key code and the ctrl and vc6 markers identify which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(PanelKeyTable::find(c.key, c.shift, c.ctrl, c.alt, c.place, c.vc6), c.command)
            << c.key << (c.ctrl ? " ctrl" : "") << (c.vc6 ? " vc6" : "");
    // The key table is kept to at most 16 rows.
    EXPECT_LE(PanelKeyTable::rows().size(), 16u);
}

// Under VisualCpp, Ctrl+Shift+PageDown in the name box moves from the solution view to the next
// one, Hierarchy, and Escape asks the host to focus the editor.
TEST_F(Panel, VisualCpp6KeysApplyOnlyUnderThatHost) {
    makePanel(CQorMainCtrl::VisualCpp);
    panel_->nameEdit().setFocus();
    QTest::keyClick(&panel_->nameEdit(), Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(panel_->view(), PanelView::Hierarchy);
    QTest::keyClick(&panel_->nameEdit(), Qt::Key_Escape);
    EXPECT_EQ(ide_->count("FocusEditor"), 1);

    // The first panel is destroyed before the standalone one is made. Under that host both keys do
    // nothing: the view stays Solution and no FocusEditor call is made.
    panel_.reset();
    makePanel(CQorMainCtrl::Standalone);
    panel_->nameEdit().setFocus();
    QTest::keyClick(&panel_->nameEdit(), Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&panel_->nameEdit(), Qt::Key_Escape);
    EXPECT_EQ(panel_->view(), PanelView::Solution);
    EXPECT_EQ(ide_->count("FocusEditor"), 0);
}

// Dropped folders are searched recursively. Notes.txt is skipped while .cpp, .hpp, .cs and the
// dropped .h file are added, and the missing path is ignored.
TEST_F(Panel, DroppedFoldersAreWalkedAndFilteredByExtension) {
    makePanel();
    folder_.write("drop/a.cpp", "int a();\n");
    folder_.write("drop/notes.txt", "no code\n");
    folder_.write("drop/sub/b.hpp", "int b();\n");
    folder_.write("drop/sub/c.cs", "class C {}\n");
    const std::string single = folder_.write("single.h", "int s();\n");
    panel_->addDroppedPaths(
        {(folder_.path() / "drop").string(), single, (folder_.path() / "missing").string()});
    // After one 100 ms slice the dropped files appear in the manually-added folder, in the order
    // listed.
    clock_.advance(100);
    ProjectFolder* manual =
        panel_->getMasterDatabase().specialFolder(FileToParse::ManuallyAddedFiles);
    ASSERT_NE(manual, nullptr);
    std::vector<std::string> names;
    for (const ProjectFile* file : manual->files())
        names.push_back(file->info().GetFileName().str());
    EXPECT_EQ(names, (std::vector<std::string>{"a.cpp", "b.hpp", "c.cs", "single.h"}));

    // Dropped text becomes the filter, over the boxes too: they leave drops to the panel.
    EXPECT_FALSE(panel_->nameEdit().acceptDrops());
    EXPECT_FALSE(panel_->memberEdit().acceptDrops());
    QMimeData text;
    text.setText("  CShape ");
    QDragEnterEvent enter(QPoint(10, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel_.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel_.get(), &drop);
    EXPECT_EQ(panel_->nameFilter(), "CShape");
    EXPECT_EQ(panel_->nameEdit().text(), "CShape");
}

// At 500×400 the two boxes sit at y 26 with height 24: the name box is 300 wide, then a 5-pixel
// gap, then the member box takes the remaining 195. The tree runs from y 53 down to the 78-pixel
// info panel, giving a height of 400 − 53 − 78 = 269.
TEST_F(Panel, LaysOutItsChildren) {
    makePanel();
    panel_->resize(500, 400);
    settle();
    EXPECT_EQ(panel_->nameEdit().geometry(), QRect(0, 26, 300, 24));
    EXPECT_EQ(panel_->memberEdit().geometry(), QRect(305, 26, 195, 24));
    EXPECT_EQ(panel_->tree().geometry(), QRect(0, 53, 500, 400 - 53 - 78));
    EXPECT_EQ(panel_->infoPanel().geometry(), QRect(0, 400 - 78, 500, 78));
    EXPECT_EQ(panel_->toolBar().y(), 2);
    // At a height of 159 the info panel is hidden and the tree takes all 106 pixels below y 53.
    panel_->resize(500, 159);
    settle();
    EXPECT_FALSE(panel_->infoPanel().isVisible());
    EXPECT_EQ(panel_->tree().height(), 159 - 53);
}

// Clicking a button's centre runs its command. The view buttons act as a group: checking Library
// unchecks Solution.
TEST_F(Panel, ToolbarButtonsRunTheirCommands) {
    makePanel();
    FlatToolBar& bar = panel_->toolBar();
    EXPECT_TRUE(bar.isChecked(ControlCommand::SolutionView));
    QTest::mouseClick(&bar, Qt::LeftButton, {},
                      bar.buttonRect(ControlCommand::LibraryView).center());
    EXPECT_EQ(panel_->view(), PanelView::Library);
    EXPECT_TRUE(bar.isChecked(ControlCommand::LibraryView));
    EXPECT_FALSE(bar.isChecked(ControlCommand::SolutionView));
    // After "abc" is typed, ClearFilter empties the name filter and puts focus back in the name
    // box.
    type(panel_->nameEdit(), "abc");
    QTest::mouseClick(&bar, Qt::LeftButton, {},
                      bar.buttonRect(ControlCommand::ClearFilter).center());
    EXPECT_EQ(panel_->nameFilter(), "");
    EXPECT_TRUE(panel_->nameEdit().hasFocus());
}

// With auto-hide on, moving focus between the panel's own boxes makes no request. Activating the
// other window makes exactly one AutoHidePanel call.
TEST_F(Panel, AsksToHideOnlyWhenTheFocusLeavesThePanel) {
    makePanel();
    QLineEdit editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    panel_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
    panel_->getAppProperties().GetGlobalOptions().SetAutoHidePanel(true);
    panel_->nameEdit().setFocus();
    settle();
    ide_->calls.clear();
    QTest::keyClick(&panel_->nameEdit(), Qt::Key_Tab); // into the member box
    settle();
    EXPECT_TRUE(panel_->memberEdit().hasFocus());
    EXPECT_EQ(ide_->count("AutoHidePanel"), 0);
    editor.activateWindow();
    editor.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    settle();
    EXPECT_EQ(ide_->count("AutoHidePanel"), 1);

    // With auto-hide off, leaving the panel again adds no request, so the count stays at 1.
    panel_->getAppProperties().GetGlobalOptions().SetAutoHidePanel(false);
    panel_->activateWindow();
    panel_->nameEdit().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    settle();
    EXPECT_EQ(ide_->count("AutoHidePanel"), 1);
}

// Fourteen navigations, each with filter f0 … f13, are recorded. Only the newest 11 are kept, so
// f0 to f2 are dropped and the oldest entry holds f3.
TEST_F(Panel, KeepsElevenHistoryStates) {
    makePanel();
    for (int i = 0; i < 14; ++i) {
        type(panel_->nameEdit(), ("f" + std::to_string(i)).c_str());
        panel_->onNavigated("/x.cpp", 1, 0);
    }
    EXPECT_EQ(panel_->history().size(), 11u);
    EXPECT_EQ(panel_->history().at(0).nameFilter, "f3");
    EXPECT_EQ(panel_->history().at(10).view, PanelView::Solution);
}

} // namespace

// The filter boxes' keys: Tab cycles between the boxes and the tree, "(" and
// '"' jump into the tree, the tree's keys lead back, the clipboard keys stay
// with the box.
#include "ui/panels/FilterBoxKeys.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/qt/QtLoopDriver.h"
#include "ui/LiteTree.h"
#include "ui/panels/CQorFilterEdit.h"

#include "common/TestTreeIterator.h"

#include <QApplication>
#include <QClipboard>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Hands the tree's keys to the boxes' key handling, as the panel does.
struct PanelKeys : LiteTreeManager {
    // Set in SetUp once FilterBoxKeys exists. onKeyDown dereferences it, so it must be set before
    // the tree receives any key.
    FilterBoxKeys* keys = nullptr;
    bool onKeyDown(LiteTree& tree, int key, bool ctrl, bool alt, bool shift) override {
        return keys->onTreeKeyDown(tree, key, ctrl, alt, shift);
    }
};

class FilterBoxKeysTest : public ::testing::Test {
protected:
    // The loop is built on the clock and the driver on the loop, which matches the order in which
    // the members are declared.
    FilterBoxKeysTest() : loop_(clock_), driver_(loop_) {}

    void SetUp() override {
        // The tree and the two boxes are raw pointers; the layout makes them children of `window`,
        // and `window` deletes them.
        tree = new LiteTree(loop_, IconStrip::kTreeStrip, kTreeStripTransparent, 0, &manager,
                            SymbolActions::PrimaryClick, SymbolActions::SecondaryClick,
                            SymbolActions::CopyToClipboard);
        name = new CQorFilterEdit(CQorFilterEdit::kNameFilter, nullptr);
        member = new CQorFilterEdit(CQorFilterEdit::kMemberFilter, nullptr);
        // Created before the handlers are set, because both boxes and the manager hold a pointer
        // to it.
        keys = std::make_unique<FilterBoxKeys>(*name, *member, *tree);
        name->setHandler(keys.get());
        member->setHandler(keys.get());
        manager.keys = keys.get();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(name);
        layout->addWidget(member);
        layout->addWidget(tree);
        tree->addSection(rowsSection);
        window.resize(300, 300);
        window.show();
        // Waiting for the window to be shown and active makes focus changes and key clicks reach
        // the widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        name->setFocus();
        QApplication::processEvents();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    platform::ManualClock clock_;
    platform::EventLoop loop_;
    platform::QtLoopDriver driver_;
    // Three rows, 0 to 2, so the tests can select a first row and a row below it.
    std::vector<TestNode> nodes = {node("Shape"), node("Circle"), node("Square")};
    IteratorCalls calls;
    TestTreeIterator rowsSection{&nodes, &calls};
    PanelKeys manager;
    QWidget window;
    LiteTree* tree = nullptr;
    CQorFilterEdit* name = nullptr;
    CQorFilterEdit* member = nullptr;
    // Declared last, so it is destroyed before `window` deletes the widgets it refers to.
    std::unique_ptr<FilterBoxKeys> keys;
};

TEST_F(FilterBoxKeysTest, TabCyclesNameMemberTree) {
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(focused(), member);
    QTest::keyClick(member, Qt::Key_Tab);
    EXPECT_EQ(focused(), tree);
    QTest::keyClick(tree, Qt::Key_Tab);
    EXPECT_EQ(focused(), name);
    // Backwards: name -> tree -> member -> name.
    QTest::keyClick(name, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), tree);
    QTest::keyClick(tree, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), member);
    QTest::keyClick(member, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), name);
    // Tab never reaches the text.
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(member->text().isEmpty());
}

TEST_F(FilterBoxKeysTest, AnOpeningBracketOrQuoteJumpsToTheTree) {
    // The "(" is not typed into the box; it only moves the focus to the tree.
    QTest::keyClicks(name, "Draw(");
    EXPECT_EQ(name->text(), "Draw");
    EXPECT_EQ(focused(), tree);
    member->setFocus();
    QTest::keyClicks(member, "get\"");
    EXPECT_EQ(member->text(), "get");
    EXPECT_EQ(focused(), tree);
}

TEST_F(FilterBoxKeysTest, TheTreeLeadsBackToTheNameBox) {
    tree->setFocus();
    // Up on row 0 and Home both leave the tree for the name box.
    tree->rows().select(0);
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(focused(), name);
    tree->setFocus();
    tree->rows().select(0);
    QTest::keyClick(tree, Qt::Key_Home);
    EXPECT_EQ(focused(), name);
    // Up below the first row moves the selection; Ctrl+Up leaves from any row.
    tree->setFocus();
    tree->rows().select(2);
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(focused(), tree);
    EXPECT_EQ(tree->rows().selectedRow(), 1);
    // Ctrl+Up leaves from row 1 as well, so the row does not matter with Ctrl.
    QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(focused(), name);
}

TEST_F(FilterBoxKeysTest, FocusSelectsTheTextAndClipboardKeysStayInTheBox) {
    name->setText("Shape");
    member->setFocus();
    // Focus gained by mouse still selects the whole text.
    name->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(name->selectedText(), "Shape");
    // A window shortcut on Ctrl+C does not take the key from the box.
    int shortcutFired = 0;
    auto* copy = new QShortcut(QKeySequence("Ctrl+C"), &window);
    QObject::connect(copy, &QShortcut::activated, [&] { ++shortcutFired; });
    QApplication::clipboard()->clear();
    // The box takes Ctrl+C and copies its selection, and the window's shortcut never fires.
    QTest::keyClick(name, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Shape");
    EXPECT_EQ(shortcutFired, 0);
}

} // namespace

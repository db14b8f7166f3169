// The information panel: its rows, the value column, the value tip and the
// in-place edit for copying a value.
#include "ui/panels/InfoPanel.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/qt/QtLoopDriver.h"
#include "ui/TooltipWnd.h"
#include "ui/panels/GridListEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InfoPanelTest : public ::testing::Test {
protected:
    // 55 is the attribute column's width: the value column's width is computed from it below.
    InfoPanelTest() : loop_(clock_), driver_(loop_), panel(loop_, 55) {}

    void SetUp() override {
        panel.resize(240, 80);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    }
    GridListCtrl& list() { return panel.list(); }

    platform::ManualClock clock_;
    platform::EventLoop loop_;
    platform::QtLoopDriver driver_;
    InfoPanel panel;
};

TEST_F(InfoPanelTest, RowsAndColumns) {
    panel.addRow("File", "shapes.h");
    panel.addRow("Project", "App\\Headers");
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().attribute(1), "Project");
    EXPECT_EQ(list().value(1), "App\\Headers");
    // The value column takes what the attribute column leaves, less one pixel.
    EXPECT_EQ(list().valueWidth(), list().viewport()->width() - 55 - 1);
    panel.resize(40, 80);
    QApplication::processEvents();
    // At 40 pixels wide the remainder would be negative, and it is held at 0.
    EXPECT_EQ(list().valueWidth(), 0);
    panel.clear();
    EXPECT_EQ(list().rowCount(), 0);
}

TEST_F(InfoPanelTest, ALongValueShowsWholeInATip) {
    panel.addRow("File", "a.h");
    panel.addRow("Path", "/a/very/long/path/that/the/value/column/cannot/show/whole/shapes.h");
    // The short value fits its cell, so no tip is shown.
    QTest::mouseMove(list().viewport(), list().valueRect(0).center());
    EXPECT_FALSE(list().tooltip().isVisible());
    QTest::mouseMove(list().viewport(), list().valueRect(1).center());
    ASSERT_TRUE(list().tooltip().isVisible());
    EXPECT_EQ(list().tooltip().text(), list().value(1));
    // The tip sits one pixel right of and below the value cell's top-left corner, in screen
    // coordinates.
    EXPECT_EQ(list().tooltip().pos(),
              list().viewport()->mapToGlobal(list().valueRect(1).topLeft() + QPoint(1, 1)));
    panel.clear();
    // Clearing the rows also hides a tip that is showing.
    EXPECT_FALSE(list().tooltip().isVisible());
}

TEST_F(InfoPanelTest, EnterOpensAnEditToCopyTheValue) {
    panel.addRow("File", "shapes.h");
    panel.addRow("Type", "geo::Shape*");
    list().setFocus();
    list().setCurrentRow(1);
    // Return on the current row opens an edit over its value cell, with the focus in it and the
    // whole value selected.
    QTest::keyClick(&list(), Qt::Key_Return);
    GridListEdit* edit = list().edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "geo::Shape*");
    EXPECT_EQ(edit->geometry(), list().valueRect(1));
    // Ctrl+C copies even where the window has a shortcut on it; typing changes nothing.
    int shortcutFired = 0;
    auto* copy = new QShortcut(QKeySequence("Ctrl+C"), &panel);
    QObject::connect(copy, &QShortcut::activated, [&] { ++shortcutFired; });
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "geo::Shape*");
    EXPECT_EQ(shortcutFired, 0);
    QTest::keyClicks(edit, "x");
    // The edit is read-only for typing, so "x" leaves the value as it was.
    EXPECT_EQ(edit->text(), "geo::Shape*");
    // Esc gives the focus back to the list and ends the edit.
    QTest::keyClick(edit, Qt::Key_Escape);
    // Esc cancels the edit, gives the focus back to the list and removes the edit, and the row's
    // value is unchanged.
    EXPECT_TRUE(edit->cancelled());
    EXPECT_EQ(QApplication::focusWidget(), &list());
    EXPECT_EQ(list().edit(), nullptr);
    EXPECT_EQ(list().value(1), "geo::Shape*");
    // F2 opens it too.
    QTest::keyClick(&list(), Qt::Key_F2);
    EXPECT_NE(list().edit(), nullptr);
}

} // namespace

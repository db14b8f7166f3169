// A LiteTree on a loop with a manual clock, driven by Qt's loop, over test
// iterators, with a manager that records what the tree tells it.
#pragma once

#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/qt/QtLoopDriver.h"
#include "ui/LiteTree.h"
#include "ui/TooltipWnd.h"
#include "ui/tree/LiteTreeText.h"

#include "common/TestTreeIterator.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Records every callback as a string in events, so tests can check their order and count;
// onKeyDown and onChar return true unless swallowKeys or swallowChars is set, and the tests show a
// false return keeps the tree from acting on that key or character.
struct RecordingManager : LiteTreeManager {
    std::vector<std::string> events;
    bool swallowKeys = false;
    bool swallowChars = false;
    std::function<std::unique_ptr<IPopupMenu>(int row)> makeMenu;
    std::function<void(IPopupMenu&)> addEntries;

    std::unique_ptr<IPopupMenu> createPopupMenu(LiteTree&, int row) override {
        events.push_back("createPopupMenu " + std::to_string(row));
        // Without makeMenu this returns null; only the tests that open a menu set it.
        return makeMenu ? makeMenu(row) : nullptr;
    }
    bool onKeyDown(LiteTree&, int key, bool ctrl, bool, bool) override {
        events.push_back("key " + std::to_string(key) + (ctrl ? " ctrl" : ""));
        return !swallowKeys;
    }
    bool onChar(LiteTree&, char32_t c, bool, bool, bool) override {
        // Only the low byte of the character is recorded, which is enough for the ASCII the tests
        // type.
        events.push_back("char " + std::string(1, static_cast<char>(c)));
        return !swallowChars;
    }
    void beforeMenu(LiteTree&, IPopupMenu& menu) override {
        events.push_back("beforeMenu");
        // addEntries lets a test add entries to the menu before it is shown.
        if (addEntries)
            addEntries(menu);
    }
    void afterMenu(LiteTree&, IPopupMenu&) override { events.push_back("afterMenu"); }
    void onSelectionChanged(LiteTree&) override { events.push_back("selectionChanged"); }
    void onKillFocus(LiteTree&) override { events.push_back("killFocus"); }

    // Counts whole-string matches only, so "key 67 ctrl" does not count as "key 67".
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

class TreeFixture : public ::testing::Test {
protected:
    // loop_ is built on clock_, and driver_ on loop_; members are built in their declared order,
    // so the declarations must keep clock_, loop_, driver_ in that sequence.
    TreeFixture() : loop_(clock_), driver_(loop_) {}

    // A tree over `sections`, shown `rows` rows high and `width` pixels wide
    // at (100, 100) of the screen.
    void makeTree(std::vector<std::vector<TestNode>*> sections, int rows = 8, int width = 300) {
        // The iterators live in iterators_ and the tree gets them by reference; tree_ is declared
        // after iterators_, so it is destroyed first.
        for (std::vector<TestNode>* nodes : sections)
            iterators_.push_back(std::make_unique<TestTreeIterator>(nodes, &calls_));
        tree_ = std::make_unique<LiteTree>(loop_, IconStrip::kTreeStrip, kTreeStripTransparent, 0,
                                           &manager_, SymbolActions::PrimaryClick,
                                           SymbolActions::SecondaryClick,
                                           SymbolActions::CopyToClipboard);
        for (auto& iterator : iterators_)
            tree_->addSection(*iterator);
        tree_->setFrameStyle(0);
        tree_->move(100, 100);
        const int scrollBar = tree_->horizontalScrollBar()->sizeHint().height();
        // The height adds the horizontal scroll bar's height so that `rows` whole rows fit above
        // it, e.g. rows 8 gives 8 * rowHeight plus the bar.
        tree_->resize(width, rows * tree_->rowHeight() + scrollBar);
        tree_->show();
        // A failed ASSERT here returns only from makeTree, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tree_.get()));
        tree_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tree_.get()));
        tree_->setFocus();
        QApplication::processEvents();
        // Drops the events caused by showing and focusing, so a test sees only its own.
        manager_.events.clear();
    }

    QWidget* view() { return tree_->viewport(); }
    // A point inside the label of `row`.
    QPoint onLabel(int row) {
        const QRect label = tree_->labelRect(row);
        // Four pixels in from the label's left edge, at its vertical centre.
        return QPoint(label.left() + 4, label.center().y());
    }
    // A point on the expand box of `row`.
    QPoint onBox(int row) {
        const QRect label = tree_->labelRect(row);
        const int iconX = label.left() + TooltipWnd::kLeftMargin - LiteTree::kLabelOffset;
        // The box is taken to lie 9 pixels left of iconX and 6 pixels below the row's top.
        return QPoint(iconX - 9, label.top() + 6);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(tree_.get(), k, modifiers);
    }
    void type(const char* text) {
        // The characters are sent with no time passing on clock_, so they form one type-ahead
        // search unless the test advances the clock.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(tree_.get(), *c);
    }
    std::string all() { return rowsAsText(tree_->rows(), 0, tree_->rows().rowCount()); }
    int selected() { return tree_->rows().selectedRow(); }
    QImage render() { return tree_->viewport()->grab().toImage(); }

    platform::ManualClock clock_;
    platform::EventLoop loop_;
    platform::QtLoopDriver driver_;
    IteratorCalls calls_;
    RecordingManager manager_;
    std::vector<std::unique_ptr<TestTreeIterator>> iterators_;
    std::unique_ptr<LiteTree> tree_;
};

// Collapsed, these are 4 rows; expanding Shape inserts its three children, moving Point from row 1
// to row 4.
inline std::vector<TestNode> shapeNodes() {
    return {
        node("Shape`1  -  geo", 1,
             {node("Draw", 33), node("Area", 33, {node("double", 72)}), node("Name", 52)}),
        node("Point", 9, {node("x", 52), node("y", 52)}),
        node("Circle", 1),
        node("Polygon", 1),
    };
}

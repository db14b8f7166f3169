#include "TreeFixture.h"

namespace {

class LiteTreeKeys : public TreeFixture {
protected:
    void SetUp() override { makeTree({&shapes_, &macros_}, 4); }
    std::vector<TestNode> shapes_ = shapeNodes();
    std::vector<TestNode> macros_ = {node("MAX", 77), node("MIN", 77), node("ABS", 77)};
};

} // namespace

TEST_F(LiteTreeKeys, ArrowsMoveOneRowAndStopAtTheEnds) {
    key(Qt::Key_Down);
    EXPECT_EQ(selected(), 1);
    key(Qt::Key_Down, Qt::ShiftModifier); // only without modifiers
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(tree_->rows().topRow(), 0); // nor do they scroll
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(selected(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(selected(), 6);
    EXPECT_EQ(tree_->rows().topRow(), 3); // scrolled to show it, four rows a page
    key(Qt::Key_Down);                    // Down at the last row stays there...
    EXPECT_EQ(selected(), 6);
    EXPECT_TRUE(tree_->selectNext()); // ...where selectNext wraps
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(tree_->rows().topRow(), 0);
    EXPECT_TRUE(tree_->selectPrevious());
    EXPECT_EQ(selected(), 6);
    key(Qt::Key_Home);
    EXPECT_EQ(selected(), 0);
}

TEST_F(LiteTreeKeys, PagesMoveByAPageLessOneAndCtrlPagesBySection) {
    key(Qt::Key_PageDown);
    EXPECT_EQ(selected(), 3);
    key(Qt::Key_PageDown);
    EXPECT_EQ(selected(), 6);
    key(Qt::Key_PageUp);
    EXPECT_EQ(selected(), 3);
    key(Qt::Key_PageUp, Qt::ControlModifier); // the start of its section
    EXPECT_EQ(selected(), 0);
    key(Qt::Key_PageDown, Qt::ControlModifier); // the next section
    EXPECT_EQ(selected(), 4);
    key(Qt::Key_Down);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(selected(), 4);
    key(Qt::Key_PageUp, Qt::ControlModifier); // already there: the previous section
    EXPECT_EQ(selected(), 0);
}

TEST_F(LiteTreeKeys, RightExpandsThenEntersLeftCollapsesThenLeaves) {
    key(Qt::Key_Right);
    EXPECT_EQ(selected(), 0);
    EXPECT_TRUE(tree_->rows().isExpanded(0));
    key(Qt::Key_Right);
    EXPECT_EQ(selected(), 1); // Draw
    key(Qt::Key_Down);
    key(Qt::Key_Right); // Area
    key(Qt::Key_Right);
    EXPECT_EQ(selected(), 3); // double
    key(Qt::Key_Left);
    EXPECT_EQ(selected(), 2); // up to Area
    key(Qt::Key_Left);
    EXPECT_FALSE(tree_->rows().isExpanded(2));
    EXPECT_EQ(selected(), 2);
    key(Qt::Key_Left, Qt::ControlModifier); // collapse all, to row 0
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(tree_->rows().rowCount(), 7);
    EXPECT_FALSE(tree_->rows().isExpanded(0));
}

TEST_F(LiteTreeKeys, CtrlCRunsTheCopyActionAndTheManagerSeesKeysFirst) {
    key(Qt::Key_Down);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(calls_.log, std::vector<std::string>{"CopyToClipboard:Point"});
    EXPECT_EQ(manager_.events.front(), "key " + std::to_string(Qt::Key_Down));

    manager_.swallowKeys = true;
    key(Qt::Key_Down);
    EXPECT_EQ(selected(), 1);
}

TEST_F(LiteTreeKeys, TypeAheadFindsByNameAndStartsAgainAfterAPause) {
    type("p");
    EXPECT_EQ(selected(), 1); // Point
    type("o");
    EXPECT_EQ(selected(), 1); // "po" still matches Point
    type("l");
    EXPECT_EQ(selected(), 3); // "pol": Polygon
    clock_.advance(1500);
    type("y");
    EXPECT_EQ(selected(), 3); // "poly" after exactly 1500 ms: the same search
    clock_.advance(1501);
    type("m");
    EXPECT_EQ(selected(), 4); // a new search: MAX
    type("m");
    EXPECT_EQ(selected(), 4); // "mm" matches nothing: the selection stays
    clock_.advance(2000);
    type("m");
    EXPECT_EQ(selected(), 5); // a fresh "m" searches from the row after: MIN
    type("a");
    EXPECT_EQ(selected(), 4); // "ma" from MIN on, wrapping: MAX
    // A key between characters starts the search again.
    key(Qt::Key_Home);
    type("c");
    EXPECT_EQ(selected(), 2); // Circle
}

TEST_F(LiteTreeKeys, TypeAheadIgnoresCommandsAndAsksTheManager) {
    QTest::keyClick(tree_.get(), 'p', Qt::AltModifier);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(manager_.count("char p"), 1);
    manager_.swallowChars = true;
    type("p");
    EXPECT_EQ(selected(), 0);
}

TEST_F(LiteTreeKeys, OneSelectionNoticeForABurstOfMoves) {
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(manager_.count("selectionChanged"), 0); // posted, not called
    EXPECT_EQ(loop_.QueuedMessageCount(), 1u);
    loop_.ProcessPending();
    EXPECT_EQ(manager_.count("selectionChanged"), 1);
    key(Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager_.count("selectionChanged") == 2; }));
    // A move that moves nothing is no change.
    key(Qt::Key_Home);
    key(Qt::Key_Up);
    QApplication::processEvents();
    loop_.ProcessPending();
    EXPECT_EQ(manager_.count("selectionChanged"), 3);
}

TEST_F(LiteTreeKeys, AnEmptyTreeIgnoresEveryKey) {
    tree_->removeAllSections();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Right, Qt::Key_Left,
                      Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Menu})
        key(k);
    type("a");
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(selected(), 0);
    EXPECT_FALSE(tree_->selectNext());
    EXPECT_TRUE(calls_.log.empty());
    tree_->viewport()->repaint();
}

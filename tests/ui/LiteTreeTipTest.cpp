#include "TreeFixture.h"

#include <QCursor>
#include <QScreen>

namespace {

class LiteTreeTip : public TreeFixture {
protected:
    std::vector<TestNode> nodes_ = {
        node("short", 1),
        node("a label far too long to fit into the narrow tree`1  -  with its scope", 33),
        node("tiny", 1),
    };
};

} // namespace

TEST_F(LiteTreeTip, AClippedLabelShowsItsTipOnHoverOverTheLabel) {
    makeTree({&nodes_}, 6, 160);
    const TooltipWnd& tip = tree_->tooltip();
    QTest::mouseMove(view(), onLabel(0));
    EXPECT_FALSE(tip.isVisible()); // fits: no tip
    QTest::mouseMove(view(), onLabel(1));
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tree_->tipRow(), 1);
    EXPECT_EQ(tip.text(), "a label far too long to fit into the narrow tree  -  with its scope");
    // Exactly over the label: the tip's text starts where the label's does.
    const QRect label = tree_->labelRect(1);
    EXPECT_EQ(tip.geometry().topLeft(), view()->mapToGlobal(label.topLeft()));
    EXPECT_EQ(tip.height(), tree_->rowHeight());
    EXPECT_EQ(tip.width(), label.width());
    // Not selected: window colours with a black border.
    EXPECT_EQ(tip.background(), tree_->palette().color(QPalette::Base));
    EXPECT_EQ(tip.border(), QColor(Qt::black));

    // The tip never takes the focus nor the mouse.
    EXPECT_TRUE(tip.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(tip.windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(tree_->hasFocus());

    // While the cursor rests on it the tip stays; once it has left, the next
    // look at the cursor hides it.
    QCursor::setPos(tip.geometry().center());
    clock_.advance(300);
    EXPECT_TRUE(tip.isVisible());
    QCursor::setPos(10, 10);
    clock_.advance(100);
    EXPECT_FALSE(tip.isVisible());

    // Moving off the label hides it at once.
    QTest::mouseMove(view(), onLabel(1));
    ASSERT_TRUE(tip.isVisible());
    QTest::mouseMove(view(), QPoint(5, 5 * tree_->rowHeight()));
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(LiteTreeTip, ScrollingAndLosingTheFocusHideTheTip) {
    makeTree({&nodes_}, 6, 160);
    const TooltipWnd& tip = tree_->tooltip();
    QTest::mouseMove(view(), onLabel(1));
    ASSERT_TRUE(tip.isVisible());
    tree_->horizontalScrollBar()->setValue(1);
    EXPECT_FALSE(tip.isVisible());

    tree_->horizontalScrollBar()->setValue(0);
    QTest::mouseMove(view(), QPoint(1, 1)); // a move needs the cursor to move
    QTest::mouseMove(view(), onLabel(1));
    ASSERT_TRUE(tip.isVisible());
    tree_->clearFocus();
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(manager_.count("killFocus"), 1);
}

TEST_F(LiteTreeTip, TheKeyboardShowsTheSelectedLabelsTipInItsColours) {
    makeTree({&nodes_}, 6, 160);
    const TooltipWnd& tip = tree_->tooltip();
    key(Qt::Key_Down); // onto the long label: it gets its tip
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.background(), tree_->palette().color(QPalette::Highlight));
    EXPECT_EQ(tip.textColour(), tree_->palette().color(QPalette::HighlightedText));
    clock_.advance(500); // a keyboard tip does not follow the cursor
    EXPECT_TRUE(tip.isVisible());
    key(Qt::Key_Space); // the space bar toggles it
    EXPECT_FALSE(tip.isVisible());
    key(Qt::Key_Space);
    EXPECT_TRUE(tip.isVisible());
    key(Qt::Key_Down); // a label that fits has none
    EXPECT_FALSE(tip.isVisible());

    // Switched off, as the older IDE adapters do.
    tree_->setTipOnFocus(false);
    key(Qt::Key_Up);
    EXPECT_FALSE(tip.isVisible());

    // The colours can be replaced.
    tree_->setTipColours({Qt::red, Qt::white, Qt::black}, {Qt::gray, Qt::black, Qt::gray},
                         {Qt::yellow, Qt::black, Qt::black});
    key(Qt::Key_Space);
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.background(), QColor(Qt::red));
}

TEST(TooltipWnd, StaysInsideTheWorkAreaAndIsClippedAtItsRightEdge) {
    platform::ManualClock clock;
    platform::EventLoop loop(clock);
    TooltipWnd tip(loop);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    tip.setText("a tip");
    tip.showAt(QPoint(area.right() - 10, 50), 17, false);
    EXPECT_EQ(tip.geometry().right(), area.right());
    EXPECT_EQ(tip.width(), tip.widthForText());
    tip.showAt(QPoint(area.left() - 30, 50), 17, false);
    EXPECT_EQ(tip.geometry().left(), area.left());
    tip.setText(QString(400, 'w'));
    tip.showAt(QPoint(area.left() + 20, 50), 17, false);
    EXPECT_EQ(tip.geometry().left(), area.left());
    EXPECT_EQ(tip.geometry().right(), area.right());
    tip.hideTip();
}

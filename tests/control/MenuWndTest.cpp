// The in-panel menu bar: its size, its hot and sunken frames, and the drop
// down on a button's release.
#include "control/MenuWnd.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// grab renders the widget into a pixmap, so the colour read is what the bar painted, at widget
// coordinates.
QColor pixel(QWidget& widget, QPoint at) {
    return QColor(widget.grab().toImage().pixel(at));
}

TEST(MenuWnd, DrawsFlatHotAndSunken) {
    QWidget parent;
    MenuWnd bar("QO&R", &parent);
    const QSize text = bar.fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, "QO&R");
    // The hint pads the text, measured with its mnemonic mark, by 12 across and 6 down: text of
    // 30×16 gives a hint of 42×22.
    EXPECT_EQ(bar.sizeHint(), QSize(text.width() + 12, text.height() + 6));
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);
    parent.resize(200, 60);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    int drops = 0;
    bar.onDropDown = [&] { ++drops; };
    // Sending Leave first makes the bar start not hot even if the real pointer happens to be over
    // it.
    QEvent leave(QEvent::Leave); // wherever the pointer starts
    QApplication::sendEvent(&bar, &leave);

    const QColor face = bar.palette().color(QPalette::Button);
    const QPoint topLeft(0, 0), bottomRight(bar.width() - 1, bar.height() - 1);
    EXPECT_EQ(pixel(bar, topLeft), face);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(3, 3)); // not hot: nothing
    EXPECT_EQ(drops, 0);

    // The synthetic Enter makes the bar hot without moving the real pointer.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), bar.mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(&bar, &enter);
    EXPECT_TRUE(bar.isHot());
    // Hot and raised means white at the top-left and mid-gray at the bottom-right; setSunken swaps
    // the two.
    EXPECT_EQ(pixel(bar, topLeft), QColor(Qt::white));
    EXPECT_EQ(pixel(bar, bottomRight), QColor(0x80, 0x80, 0x80));

    bar.setSunken(true);
    EXPECT_EQ(pixel(bar, topLeft), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(pixel(bar, bottomRight), QColor(Qt::white));
    EXPECT_EQ(bar.dropPoint(), bar.mapToGlobal(QPoint(0, bar.height())));
    bar.setSunken(false);

    // Once hot, a right-button release drops the menu down too.
    QTest::mouseRelease(&bar, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(drops, 1);
    QApplication::sendEvent(&bar, &leave);
    EXPECT_FALSE(bar.isHot());
    EXPECT_EQ(pixel(bar, topLeft), face);
}

} // namespace

/*
 * Paints and drives the one-caption menu bar. hot_ follows the enter and leave events, and sunken_
 * is set by the owner while its menu is open. paintEvent draws a raised or sunken one-pixel frame
 * from those two flags. A release over the hot bar calls onDropDown, and the owner places the menu
 * with dropPoint.
 */
#include "control/MenuWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

MenuWnd::MenuWnd(QString caption, QWidget* parent) : QWidget(parent), caption_(std::move(caption)) {
    setFont(QApplication::font("QMenu"));
    setFocusPolicy(Qt::NoFocus);
    // Together with NoFocus, showing without activating keeps the focus where it was when the bar
    // appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
    resize(sizeHint());
}

QSize MenuWnd::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption_);
    // The 12 extra pixels are kTextLeft on each side, and the 6 are kTextTop above and below; a
    // 30×15 caption gives 42×21.
    return QSize(text.width() + 12, text.height() + 6);
}

void MenuWnd::setSunken(bool sunken) {
    sunken_ = sunken;
    // When the menu closes with the mouse off the bar, the raised look goes too; with the mouse
    // still over it, the bar turns raised again.
    if (!sunken && !underMouse())
        hot_ = false;
    update();
}

QPoint MenuWnd::dropPoint() const {
    return mapToGlobal(QPoint(0, height()));
}

void MenuWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Button));
    painter.setPen(Qt::black);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption_);
    painter.drawText(QRect(QPoint(kTextLeft, kTextTop), text),
                     Qt::TextShowMnemonic | Qt::TextSingleLine, caption_);
    if (!hot_ && !sunken_)
        return;
    // Sunken swaps the colours, putting grey top-left and white bottom-right; when both flags are
    // set, sunken wins.
    const QColor light = sunken_ ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    const QColor dark = sunken_ ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
    const QRect r = rect(); // its right and bottom are the last pixels
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void MenuWnd::enterEvent(QEnterEvent*) {
    hot_ = true;
    update();
}

void MenuWnd::leaveEvent(QEvent*) {
    hot_ = false;
    update();
}

void MenuWnd::mouseReleaseEvent(QMouseEvent* event) {
    // Only left or right releases count, and only while hot_, so a release after dragging off the
    // bar does nothing.
    if ((event->button() != Qt::LeftButton && event->button() != Qt::RightButton) || !hot_)
        return;
    if (onDropDown)
        onDropDown();
}

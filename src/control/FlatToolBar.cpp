/*
 * Draws a flat toolbar of icon buttons and separators and reports clicks through the onCommand
 * callback. Each button holds its command, image index, tooltip, check-group flag, checked state
 * and rectangle. A command of 0 marks a separator. layOut places the buttons left to right after
 * each addition. hot_ and pressed_ hold the indexes of the button under the mouse and the one
 * being pressed, or -1. The mouse events keep them current for painting and decide what counts as
 * a click.
 */
#include "control/FlatToolBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

FlatToolBar::FlatToolBar(IconStrip strip, QWidget* parent)
    : QWidget(parent), strip_(std::move(strip)) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void FlatToolBar::addButton(int command, int image, QString tooltip, bool checkGroup) {
    // Adding a button lays the whole bar out again, which also updates its minimum size.
    buttons_.push_back({command, image, std::move(tooltip), checkGroup, false, {}});
    layOut();
}

void FlatToolBar::addSeparator() {
    // A default Button has command 0, which marks it as a separator.
    buttons_.push_back({});
    layOut();
}

void FlatToolBar::setStrip(IconStrip strip) {
    strip_ = std::move(strip);
    update();
}

void FlatToolBar::setTooltip(int command, QString tooltip) {
    for (Button& b : buttons_)
        if (b.command == command)
            b.tooltip = std::move(tooltip);
}

void FlatToolBar::setChecked(int command) {
    for (Button& b : buttons_)
        if (b.checkGroup)
            b.checked = b.command == command;
    update();
}

bool FlatToolBar::isChecked(int command) const {
    for (const Button& b : buttons_)
        if (b.command == command)
            return b.checked;
    return false;
}

QString FlatToolBar::tooltip(int command) const {
    for (const Button& b : buttons_)
        if (b.command == command)
            return b.tooltip;
    return {};
}

QRect FlatToolBar::buttonRect(int command) const {
    for (const Button& b : buttons_)
        if (b.command == command && command != 0)
            return b.rect;
    return {};
}

void FlatToolBar::layOut() {
    int x = 0;
    const int y = (kHeight - kButtonSize) / 2;
    for (Button& b : buttons_) {
        // Buttons are kButtonSize wide with one pixel of gap after each; separators are
        // kSeparatorWidth wide with no gap. For example, button, separator, button ends at x = 2 ×
        // (kButtonSize + 1) + kSeparatorWidth, which becomes the minimum width.
        const int width = b.command ? kButtonSize : kSeparatorWidth;
        b.rect = QRect(x, y, width, kButtonSize);
        x += width + (b.command ? 1 : 0);
    }
    setMinimumSize(x, kHeight);
    update();
}

int FlatToolBar::buttonAt(QPoint point) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].command && buttons_[i].rect.contains(point))
            return static_cast<int>(i);
    return -1;
}

void FlatToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Button));
    const QColor highlight = colours.color(QPalette::Highlight);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        if (!b.command) {
            const int x = b.rect.center().x();
            painter.setPen(colours.color(QPalette::Mid));
            painter.drawLine(x, b.rect.top() + 1, x, b.rect.bottom() - 1);
            continue;
        }
        const bool hot = static_cast<int>(i) == hot_;
        // A pressed button is drawn pressed only while the mouse is still over it.
        const bool pressed = static_cast<int>(i) == pressed_ && hot;
        if (hot || pressed || b.checked) {
            QColor tint = highlight;
            // The tint is strongest while pressed, then when checked, then when only hovered.
            tint.setAlpha(pressed ? 110 : b.checked ? 70 : 40);
            painter.fillRect(b.rect, tint);
            painter.setPen(highlight.darker(pressed ? 150 : 120));
            painter.drawRect(b.rect.adjusted(0, 0, -1, -1));
        }
        // The image shifts one pixel down and right while the button is pressed.
        const QPoint image = b.rect.topLeft() + QPoint(pressed ? 1 : 0, pressed ? 1 : 0);
        strip_.draw(painter, b.image, image);
    }
}

bool FlatToolBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int i = buttonAt(help->pos());
        if (i >= 0 && !buttons_[static_cast<size_t>(i)].tooltip.isEmpty())
            QToolTip::showText(help->globalPos(), buttons_[static_cast<size_t>(i)].tooltip, this,
                               buttons_[static_cast<size_t>(i)].rect);
        else
            QToolTip::hideText();
        // Every tooltip event is consumed here. Separators and buttons without text hide any
        // tooltip that is showing.
        return true;
    }
    return QWidget::event(event);
}

void FlatToolBar::mouseMoveEvent(QMouseEvent* event) {
    const int i = buttonAt(event->position().toPoint());
    if (i != hot_) {
        hot_ = i;
        update();
    }
}

void FlatToolBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The press also makes the button hot, even before any mouse move. A press on no button stores
    // -1.
    pressed_ = hot_ = buttonAt(event->position().toPoint());
    update();
}

void FlatToolBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int i = buttonAt(event->position().toPoint());
    // It counts as a click only if the button is released over the same button that was pressed.
    const bool clicked = i >= 0 && i == pressed_;
    pressed_ = -1;
    update();
    if (!clicked)
        return;
    Button& b = buttons_[static_cast<size_t>(i)];
    // The check state is set before the callback runs, so the handler already sees the new state.
    if (b.checkGroup)
        setChecked(b.command);
    if (onCommand)
        onCommand(b.command);
}

void FlatToolBar::leaveEvent(QEvent*) {
    // Leaving the bar clears the hover highlight. pressed_ is kept until the release.
    hot_ = -1;
    update();
}

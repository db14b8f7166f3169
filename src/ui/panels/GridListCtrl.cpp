/*
 * Draws a two-column attribute and value list straight onto a scroll area's viewport and scrolls
 * by whole rows. The vertical scroll value is the first visible row, and hit tests, painting, tips
 * and the in-place edit all map rows through it. The row height comes from the font and the scroll
 * range from the viewport height. Hovering over a clipped value shows it in a tip, and the current
 * row can be opened in a GridListEdit that is deleted once it ends.
 */
#include "ui/panels/GridListCtrl.h"

#include "ui/TooltipWnd.h"
#include "ui/panels/GridListEdit.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

GridListCtrl::GridListCtrl(platform::EventLoop& loop, int attributeWidth, QWidget* parent)
    : QAbstractScrollArea(parent), attributeWidth_(std::max(0, attributeWidth)),
      tooltip_(std::make_unique<TooltipWnd>(loop)) {
    setObjectName("GridListCtrl");
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking delivers mouse moves even without a pressed button, which the value tips need.
    viewport()->setMouseTracking(true);
    const QPalette tips = QToolTip::palette();
    tooltip_->setColours(tips.color(QPalette::ToolTipBase), tips.color(QPalette::ToolTipText),
                         tips.color(QPalette::ToolTipText));
    updateRowHeight();
}

GridListCtrl::~GridListCtrl() = default;

void GridListCtrl::updateRowHeight() {
    // The character height plus the internal leading (the room above the
    // capitals for accents), as the list's rows had it.
    const QFontMetrics metrics(font());
    // Example: a font 16 pixels high with a 13-pixel size has a leading of 3, giving rows 19
    // pixels high; the minimum of 1 keeps the divisions by the row height valid.
    const int internalLeading = std::max(0, metrics.height() - QFontInfo(font()).pixelSize());
    rowHeight_ = std::max(1, metrics.height() + internalLeading);
    syncScrollBar();
}

void GridListCtrl::syncScrollBar() {
    // Example: a 100-pixel viewport with 19-pixel rows shows 5 whole rows, so 12 rows scroll from
    // 0 to 7, and fewer rows than a page give a range of 0.
    const int page = std::max(1, viewport()->height() / rowHeight_);
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - page));
    verticalScrollBar()->setPageStep(page);
}

int GridListCtrl::valueWidth() const {
    return std::max(0, viewport()->width() - attributeWidth_ - 1);
}

void GridListCtrl::addRow(const QString& attribute, const QString& value) {
    rows_.emplace_back(attribute, value);
    // The first row added becomes the current one; later rows leave the current row as it is.
    if (current_ < 0)
        current_ = 0;
    syncScrollBar();
    viewport()->update();
}

void GridListCtrl::clear() {
    rows_.clear();
    current_ = -1;
    tipRow_ = -1;
    tooltip_->hideTip();
    if (edit_)
        editEnded(edit_);
    syncScrollBar();
    viewport()->update();
}

void GridListCtrl::setCurrentRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    current_ = row;
    const int top = verticalScrollBar()->value();
    const int page = verticalScrollBar()->pageStep();
    // Scrolls just enough to show the row: with the top at 3 and a page of 5, row 9 sets the top
    // to 5, which shows rows 5 to 9.
    if (row < top)
        verticalScrollBar()->setValue(row);
    else if (row >= top + page)
        verticalScrollBar()->setValue(row - page + 1);
    viewport()->update();
}

QRect GridListCtrl::valueRect(int row) const {
    const int y = (row - verticalScrollBar()->value()) * rowHeight_;
    return QRect(attributeWidth_, y, valueWidth(), rowHeight_);
}

int GridListCtrl::rowAt(QPoint point) const {
    if (point.y() < 0)
        return -1;
    // Example: y 40 with 19-pixel rows and the top at 5 gives row 7, while a point below the last
    // row gives -1.
    const int row = point.y() / rowHeight_ + verticalScrollBar()->value();
    return row < rowCount() ? row : -1;
}

void GridListCtrl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.fillRect(viewport()->rect(), colours.color(QPalette::Base));
    const QColor grid = colours.color(QPalette::Midlight);
    const int first = verticalScrollBar()->value();
    for (int row = first; row < rowCount(); ++row) {
        const int y = (row - first) * rowHeight_;
        // Painting stops at the first row that starts below the viewport, so a partly visible last
        // row is still drawn.
        if (y >= viewport()->height())
            break;
        const QRect attribute(kAttributeMargin, y, attributeWidth_ - kAttributeMargin, rowHeight_);
        const QRect value = valueRect(row).adjusted(kValueMargin, 0, 0, 0);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(attribute, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         this->attribute(row));
        painter.setPen(kValueColour);
        painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         this->value(row));
        painter.setPen(grid);
        painter.drawLine(0, y + rowHeight_ - 1, viewport()->width(), y + rowHeight_ - 1);
        painter.drawLine(attributeWidth_ - 1, y, attributeWidth_ - 1, y + rowHeight_ - 1);
    }
}

void GridListCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    syncScrollBar();
}

void GridListCtrl::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
}

void GridListCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        openEdit();
        return;
    // Up and Down rely on setCurrentRow ignoring rows out of range, so they stop at the first and
    // last rows.
    case Qt::Key_Up:
        setCurrentRow(current_ - 1);
        return;
    case Qt::Key_Down:
        setCurrentRow(current_ + 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void GridListCtrl::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // A click below the last row takes the focus but leaves the current row unchanged.
    setCurrentRow(rowAt(event->position().toPoint()));
}

void GridListCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int row = rowAt(point);
    if (row >= 0 && valueRect(row).contains(point))
        showValueTip(row);
    else
        tipRow_ = -1;
}

void GridListCtrl::showValueTip(int row) {
    if (row == tipRow_ && tooltip_->isVisible())
        return; // the same cell keeps its tip
    tipRow_ = row;
    const QString& text = value(row);
    // A value that fits its column after the margin hides any tip instead of showing one.
    if (fontMetrics().horizontalAdvance(text) <= valueWidth() - kValueMargin) {
        tooltip_->hideTip();
        return;
    }
    tooltip_->setFont(font());
    tooltip_->setText(text);
    const QRect cell = valueRect(row);
    tooltip_->showAt(viewport()->mapToGlobal(cell.topLeft() + QPoint(1, 1)), cell.height() - 1,
                     true);
}

GridListEdit* GridListCtrl::openEdit() {
    if (current_ < 0 || current_ >= rowCount())
        return nullptr;
    if (edit_)
        editEnded(edit_);
    tooltip_->hideTip();
    // The row is scrolled into view before its cell is measured, so the edit is placed over the
    // visible value.
    setCurrentRow(current_);
    edit_ = new GridListEdit(*this, current_, 1, value(current_));
    edit_->setGeometry(valueRect(current_));
    edit_->show();
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
    return edit_;
}

void GridListCtrl::editEnded(GridListEdit* edit) {
    if (edit != edit_)
        return;
    edit_ = nullptr;
    edit->hide();
    // Deferred deletion keeps the edit valid if this is reached from one of its own event
    // handlers; an edit that is no longer the open one is ignored above.
    edit->deleteLater();
}

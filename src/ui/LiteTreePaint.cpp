// Drawing the tree's rows.
#include "ui/LiteTree.h"

#include "ui/QtText.h"
#include "ui/TooltipWnd.h"
#include "ui/tree/LiteTreeRowWalker.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Rows taller than the icon's 17 pixels (a large font) centre their icon
// and expand box.
int iconTop(int y, int rowHeight) {
    // For example, 22-pixel rows move the icon down by 2 and 17-pixel rows by 0. The division
    // truncates, so any extra odd pixel falls below.
    return y + (rowHeight - LiteTree::kMinRowHeight) / 2;
}

} // namespace

void LiteTree::layoutRow(LiteTreeSectionIterator& section, int y, RowLayout& layout) const {
    LiteTreeItemIterator& iterator = section.iterator();
    layout.depth = section.depth();
    layout.expanded = section.isExpanded();
    // An expanded row always draws its box, even if the iterator reports no children.
    layout.hasChildren = layout.expanded || iterator.hasChildren();
    layout.item.clear();
    iterator.getItem(layout.item);
    // For example, depth 0 with no scroll puts the icon at 16. Depth 2 scrolled 3 steps puts it at
    // 48 - 30 = 18, and deeper scrolling can make it negative.
    layout.iconX = (layout.depth + 1) * kIndent - rows_.hScroll() * kHScrollStep;
    const std::string_view text = layout.item.text.view();
    // The text up to plainLength is drawn normally and the rest in grey. The same split names the
    // file for file-type icons.
    const size_t plain = layout.item.plainLength();
    layout.plain = toQString(text.substr(0, plain));
    layout.grey = toQString(text.substr(plain));
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(layout.plain) +
                      (layout.grey.isEmpty() ? 0 : metrics.horizontalAdvance(layout.grey));
    // The label's box reaches 2 pixels left of the text and 3 right of it,
    // as the label tip does, so the tip covers it exactly.
    layout.label = QRect(layout.iconX + kLabelOffset - TooltipWnd::kLeftMargin, y,
                         TooltipWnd::kLeftMargin + width + TooltipWnd::kRightMargin, rowHeight_);
}

bool LiteTree::layoutRow(int row, RowLayout& layout) {
    LiteTreeSectionIterator* section = rows_.locate(row);
    if (!section)
        return false;
    // y is relative to the top row, so rows above it get a negative y. A row locate cannot find
    // gives false and leaves layout as it was.
    layoutRow(*section, (row - rows_.topRow()) * rowHeight_, layout);
    return true;
}

QRect LiteTree::labelRect(int row) {
    RowLayout layout;
    return layoutRow(row, layout) ? layout.label : QRect();
}

int LiteTree::rowAt(QPoint viewportPoint) const {
    if (viewportPoint.y() < 0)
        return -1;
    // For example, top row 10 with y 40 and 17-pixel rows gives row 12. Row numbers at or past
    // rowCount are -1.
    const long long row = rows_.topRow() + viewportPoint.y() / rowHeight_;
    return row < rows_.rowCount() ? static_cast<int>(row) : -1;
}

void LiteTree::updateRow(int row) {
    const int y = (row - rows_.topRow()) * rowHeight_;
    viewport()->update(QRect(0, y, viewport()->width(), rowHeight_));
}

void LiteTree::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().color(QPalette::Base));
    // Only rows meeting the exposed rectangle are drawn. For example, top row 5 with exposed y 20
    // to 50 and 17-pixel rows gives rows 6 and 7. The walk also stops at the last row.
    const int first = rows_.topRow() + std::max(0, exposed.top()) / rowHeight_;
    const int last = rows_.topRow() + std::max(0, exposed.bottom()) / rowHeight_;
    painter.setFont(font());
    RowLayout layout;
    for (LiteTreeRowWalker walk(rows_, first); walk.valid() && walk.row() <= last; walk.advance()) {
        // One layout is reused for every row; layoutRow clears its item before each fill.
        layoutRow(walk.section(), (walk.row() - rows_.topRow()) * rowHeight_, layout);
        paintRow(painter, layout, walk.row(), walk.isLastInSection());
    }
}

void LiteTree::paintIcon(QPainter& painter, const RowLayout& layout, int y) {
    const int icon = layout.item.icon;
    // Strip icons are drawn by index, and the strip draws nothing for an index it lacks. File-type
    // icons are looked up by the label's plain part instead, and are skipped when the lookup gives
    // no icon.
    if (icon != LiteTreeItem::kFileTypeIcon) {
        strip_.draw(painter, icon, QPoint(layout.iconX, y));
        return;
    }
    const int index =
        fileIcons_.indexFor(layout.item.text.view().substr(0, layout.item.plainLength()));
    if (const QIcon* fileIcon = fileIcons_.icon(index))
        fileIcon->paint(&painter, QRect(layout.iconX, y, kIndent, kIndent));
}

void LiteTree::paintRow(QPainter& painter, const RowLayout& layout, int row, bool lastInSection) {
    const int y = layout.label.top();
    const int top = iconTop(y, rowHeight_);
    const int x = layout.iconX;
    paintIcon(painter, layout, top);

    if (layout.hasChildren) {
        // A 9×9 box from 13 pixels left of the icon: grey frame, white inside,
        // a minus, and for a collapsed row the plus's upright.
        painter.fillRect(QRect(x - 12, top + 3, 7, 7), Qt::white);
        painter.setPen(kGreyPen);
        painter.drawRect(QRect(x - 13, top + 2, 8, 8));
        painter.setPen(Qt::black);
        painter.drawLine(x - 11, top + 6, x - 7, top + 6);
        if (!layout.expanded)
            painter.drawLine(x - 9, top + 4, x - 9, top + 8);
    }

    QColor textColour = palette().color(QPalette::Text);
    if (row == rows_.selectedRow()) {
        const bool focused = hasFocus();
        painter.fillRect(layout.label,
                         palette().color(focused ? QPalette::Highlight : QPalette::Button));
        textColour = palette().color(focused ? QPalette::HighlightedText : QPalette::ButtonText);
        painter.setPen(kGreyPen);
        // Shrunk by one pixel because the pen's outline reaches one pixel past a rectangle's width
        // and height.
        painter.drawRect(layout.label.adjusted(0, 0, -1, -1));
    }
    const QFontMetrics metrics = fontMetrics();
    // Centres the font in the row. For example, a 17-pixel row, a 13-pixel font and an ascent of
    // 10 put the baseline at y + 2 + 10.
    const int baseline = y + (rowHeight_ - metrics.height()) / 2 + metrics.ascent();
    const int textX = x + kLabelOffset;
    painter.setPen(textColour);
    painter.drawText(QPoint(textX, baseline), layout.plain);
    if (!layout.grey.isEmpty()) {
        painter.setPen(kGreyText);
        painter.drawText(QPoint(textX + metrics.horizontalAdvance(layout.plain), baseline),
                         layout.grey);
    }

    if (lastInSection) {
        // The separator lies on the row's bottom pixel and spans the whole viewport width.
        painter.setPen(kGreyPen);
        painter.drawLine(0, y + rowHeight_ - 1, viewport()->width(), y + rowHeight_ - 1);
    }
}

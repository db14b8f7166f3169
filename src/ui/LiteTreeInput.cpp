// The tree's keyboard, mouse, focus and label tip.
#include "ui/LiteTree.h"

#include "platform/EventLoop.h"
#include "ui/QtText.h"
#include "ui/TooltipWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

// --- keyboard ---

void LiteTree::keyPressEvent(QKeyEvent* event) {
    // Keys go first to the manager, where false swallows them. Next come the tree's own navigation
    // keys. Anything left is either treated as printable text for type-ahead or ignored, so the
    // parent can take it.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (manager_ && !manager_->onKeyDown(*this, event->key(), ctrl, alt, shift))
        return;
    if (handleKey(event, ctrl, alt))
        return;

    const QString text = event->text();
    const bool printable =
        !text.isEmpty() && text.front() >= QChar(' ') && text.front() != QChar(0x7F);
    if (!printable) {
        event->ignore(); // not the tree's: the parent may want it
        return;
    }
    // Only the first code point is passed to the manager, while type-ahead below gets the whole
    // text.
    const char32_t character = text.toUcs4().value(0);
    if (manager_ && !manager_->onChar(*this, character, ctrl, alt, shift))
        return;
    // Exactly one of Ctrl and Alt makes a command, not a character (both
    // together are AltGr on many keyboards).
    if (ctrl != alt) {
        event->ignore();
        return;
    }
    typeAhead(text);
}

bool LiteTree::handleKey(QKeyEvent* event, bool ctrl, bool alt) {
    const int selected = rows_.selectedRow(), top = rows_.topRow();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    // A page move keeps one row of overlap. For example, 11 visible rows move the selection 10,
    // and a page of 0 or 1 row still moves 1.
    const int page = std::max(1, rows_.pageRows() - 1);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Modified arrows are not the tree's. Home, End and the page keys, however, act whatever
        // the modifiers.
        if (!plain)
            return false;
        rows_.select(selected + (event->key() == Qt::Key_Up ? -1 : 1));
        break;
    case Qt::Key_PageUp:
        if (ctrl)
            rows_.selectSectionStart();
        else
            rows_.select(selected - page);
        break;
    case Qt::Key_PageDown:
        if (ctrl)
            rows_.selectNextSection();
        else
            rows_.select(selected + page);
        break;
    case Qt::Key_Home:
        rows_.select(0);
        break;
    case Qt::Key_End:
        rows_.select(rows_.rowCount() - 1);
        break;
    case Qt::Key_Left:
        if (ctrl)
            rows_.collapseAll();
        else
            rows_.collapseOrLeave(selected);
        syncScrollBars();
        viewport()->update();
        break;
    case Qt::Key_Right:
        rows_.expandOrEnter(selected);
        syncScrollBars();
        viewport()->update();
        break;
    case Qt::Key_Space:
        if (alt)
            return false;
        // Space shows the selected row's tip or hides it again. Alt+Space is left alone.
        if (tooltip_->isVisible())
            hideTip();
        else
            showLabelTip(selected, false);
        return true;
    case Qt::Key_C:
        if (!ctrl || alt)
            return false;
        runAction(*copyAction_);
        return true;
    case Qt::Key_Menu: {
        QRect label = labelRect(selected);
        // With no selected row on screen, the menu opens at the viewport's top-left corner
        // instead.
        if (label.isEmpty())
            label = QRect(0, 0, 0, 0);
        // An empty tree opens the menu for row -1, meaning no row.
        openContextMenu(rows_.rowCount() > 0 ? selected : -1,
                        viewport()->mapToGlobal(label.bottomLeft() + QPoint(0, 1)));
        return true;
    }
    default:
        return false;
    }
    // Only the cases that break out of the switch reach here. They moved the selection or the
    // expansion, so the type-ahead buffer is reset, and the move is handled as a keyboard move for
    // the tip.
    typeAhead_.clear();
    selectionMoved(selected, top, true);
    return true;
}

void LiteTree::typeAhead(const QString& text) {
    const bool fresh = typeAhead_.type(fromQString(text).view(), loop_.GetTickCount());
    const int rows = rows_.rowCount();
    if (rows == 0)
        return;
    // A fresh search starts just after the selection, so typing the same first letter again steps
    // to the next match. A continued search starts on the selection itself, so it stays put while
    // it still matches. For example, with 5 rows, row 4 selected and a fresh key, the search
    // starts at 5 and wraps to 0.
    int from = rows_.selectedRow() + (fresh ? 1 : 0);
    if (from >= rows)
        from = 0;
    const int found = rows_.findByName(typeAhead_.buffer().view(), from);
    // No match leaves the selection where it was, but the buffer keeps what was typed.
    if (found < 0)
        return;
    const int selected = rows_.selectedRow(), top = rows_.topRow();
    rows_.select(found);
    selectionMoved(selected, top, true);
}

// --- mouse ---

void LiteTree::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int row = rowAt(point);
    RowLayout layout;
    const bool isRow = row >= 0 && layoutRow(row, layout);
    if (event->button() == Qt::LeftButton) {
        if (!isRow)
            return;
        // The band runs from 15 to 2 pixels left of the icon. It is wider than the 9-pixel box
        // drawn from 13 to 5 pixels left, so a slightly missed click still toggles.
        if (point.x() >= layout.iconX - 15 && point.x() <= layout.iconX - 2) {
            // The expand box's band toggles the row; the selection stays on its row.
            if (layout.hasChildren)
                toggleRow(row);
            return;
        }
        // From the icon to the label's right edge, a click selects and takes focus. Clicks in the
        // gap between box band and icon, or right of the label, do nothing.
        if (point.x() >= layout.iconX && point.x() <= layout.label.right()) {
            const int selected = rows_.selectedRow(), top = rows_.topRow();
            rows_.select(row);
            setFocus(Qt::MouseFocusReason);
            selectionMoved(selected, top, false);
        }
    } else if (event->button() == Qt::RightButton) {
        // A right click on a row selects it before its menu opens. Off the rows the menu opens for
        // row -1 and the selection stays.
        if (isRow) {
            const int selected = rows_.selectedRow(), top = rows_.topRow();
            rows_.select(row);
            selectionMoved(selected, top, false);
        }
        openContextMenu(isRow ? row : -1, event->globalPosition().toPoint());
    }
}

void LiteTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int row = rowAt(point);
    RowLayout layout;
    if (row < 0 || !layoutRow(row, layout))
        return;
    if (point.x() >= layout.iconX - 15 && point.x() <= layout.iconX - 2) {
        // The second click of a quick pair on the box toggles again.
        if (layout.hasChildren)
            toggleRow(row);
        return;
    }
    // The same icon-to-label band as a single click. Ctrl picks the secondary action.
    if (point.x() >= layout.iconX && point.x() <= layout.label.right())
        runActionOnRow(row, (event->modifiers() & Qt::ControlModifier) ? *secondaryAction_
                                                                       : *primaryAction_);
}

void LiteTree::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (suppressTip_ && point == lastMouse_)
        return; // the rows moved under a resting mouse: not the user's doing
    suppressTip_ = false;
    lastMouse_ = point;
    const int row = rowAt(point);
    const QRect label = row >= 0 ? labelRect(row) : QRect();
    // The tip shows only while the cursor is over the label itself. It is not shown again for the
    // row already tipped while the tip is still visible.
    if (label.contains(point)) {
        if (row != tipRow_ || !tooltip_->isVisible())
            showLabelTip(row, true);
    } else {
        hideTip();
    }
}

void LiteTree::wheelEvent(QWheelEvent* event) {
    // Partial deltas, as from touchpads, build up until they make a notch of 120. For example, two
    // moves of 60 scroll once. -130 gives -1 notch, because the division truncates toward zero,
    // and keeps -10.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    const int top = rows_.topRow();
    // A positive delta scrolls up, kWheelRows rows per notch. The top row rows_ ends up with is
    // compared with the old one, so a wheel at either end does nothing.
    rows_.setTopRow(top - notches * kWheelRows);
    if (rows_.topRow() != top) {
        hideTip();
        syncScrollBars();
        viewport()->update();
    }
}

bool LiteTree::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave)
        hideTip();
    return QAbstractScrollArea::viewportEvent(event);
}

// --- focus ---

void LiteTree::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The selected row's colours depend on focus, so it is repainted on each focus change.
    updateRow(rows_.selectedRow());
    if (tipOnFocus_)
        showLabelTip(rows_.selectedRow(), false);
}

void LiteTree::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    updateRow(rows_.selectedRow());
    hideTip();
    // A popup menu of our own takes the keyboard but not the focus.
    const bool popup = event->reason() == Qt::PopupFocusReason || QApplication::activePopupWidget();
    if (!popup && manager_)
        manager_->onKillFocus(*this);
}

void LiteTree::hideEvent(QHideEvent* event) {
    hideTip();
    QAbstractScrollArea::hideEvent(event);
}

// --- label tip ---

LiteTree::TipColours LiteTree::tipColours(int row) const {
    const QPalette& colours = palette();
    // These cases match the colours paintRow gives the label, so the tip looks like the label it
    // covers.
    if (row == rows_.selectedRow() && hasFocus())
        return tipColours_[0].value_or(TipColours{colours.color(QPalette::Highlight),
                                                  colours.color(QPalette::HighlightedText),
                                                  Qt::black});
    if (row == rows_.selectedRow())
        return tipColours_[1].value_or(TipColours{colours.color(QPalette::Button),
                                                  colours.color(QPalette::ButtonText), kGreyPen});
    return tipColours_[2].value_or(
        TipColours{colours.color(QPalette::Base), colours.color(QPalette::Text), Qt::black});
}

void LiteTree::showLabelTip(int row, bool followCursor) {
    RowLayout layout;
    // Hidden widgets and rows that do not exist get no tip, and any tip already shown is hidden.
    if (!isVisible() || !layoutRow(row, layout)) {
        hideTip();
        return;
    }
    // Only a label the window cuts off needs its tip.
    if (viewport()->rect().contains(layout.label)) {
        hideTip();
        return;
    }
    const TipColours colours = tipColours(row);
    tooltip_->setFont(font());
    tooltip_->setColours(colours.background, colours.text, colours.border);
    tooltip_->setText(layout.plain + layout.grey);
    // The tip is placed over the label's rectangle in screen coordinates, one row high. layoutRow
    // sizes that rectangle to the tip's margins.
    tooltip_->showAt(viewport()->mapToGlobal(layout.label.topLeft()), rowHeight_, followCursor);
    // Recorded so mouseMoveEvent does not show the tip again for the same row.
    tipRow_ = row;
}

void LiteTree::hideTip() {
    // Nothing to do when no row is tipped and no tip is showing.
    if (tipRow_ < 0 && !tooltip_->isVisible())
        return;
    tooltip_->hideTip();
    tipRow_ = -1;
}

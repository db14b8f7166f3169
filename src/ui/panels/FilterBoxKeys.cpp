/*
 * Moves the keyboard focus between the two filter boxes and the tree. Each handler returns false
 * when it took the key, and true to let the box or the tree handle it.
 */
#include "ui/panels/FilterBoxKeys.h"

#include "ui/LiteTree.h"
#include "ui/panels/CQorFilterEdit.h"

bool FilterBoxKeys::onEditKeyDown(CQorFilterEdit& edit, int key, bool ctrl, bool alt, bool shift) {
    if (key != Qt::Key_Tab || ctrl || alt)
        return true;
    const bool inName = &edit == &nameBox_;
    QWidget* next = nullptr;
    // Shift+Tab from the name box wraps to the tree, and from the member box it goes back to the
    // name box; plain Tab moves forward and ends in the tree.
    if (shift)
        next = inName ? static_cast<QWidget*>(&tree_) : &nameBox_;
    else
        next = inName ? static_cast<QWidget*>(&memberBox_) : &tree_;
    next->setFocus(shift ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return false;
}

bool FilterBoxKeys::onEditChar(CQorFilterEdit& /*edit*/, char32_t character, bool /*ctrl*/,
                               bool /*alt*/, bool /*shift*/) {
    if (character != U'(' && character != U'"')
        return true;
    tree_.setFocus(Qt::OtherFocusReason);
    return false;
}

bool FilterBoxKeys::onTreeKeyDown(LiteTree& tree, int key, bool ctrl, bool alt, bool shift) {
    if (alt)
        return true;
    if (key == Qt::Key_Tab && !ctrl) {
        (shift ? memberBox_ : nameBox_)
            .setFocus(shift ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return false;
    }
    const bool towardsTop = key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_PageUp;
    const bool onFirstRow = tree.rows().selectedRow() == 0;
    // Ctrl+Up leaves the tree from any row, but plain Up, Home or Page Up leaves only from row 0,
    // so on row 3 Home still moves within the tree.
    if ((key == Qt::Key_Up && ctrl && !shift) || (towardsTop && !ctrl && !shift && onFirstRow)) {
        nameBox_.setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

/*
 * Implements the read-only edit box over a list value. It claims Enter, Esc, Delete and Ctrl keys
 * ahead of window shortcuts and turns Enter or Esc into a focus change back to the list. It tells
 * the list that the edit ended from focusOutEvent, so every way of closing passes through that one
 * place.
 */
#include "ui/panels/GridListEdit.h"

#include "ui/panels/GridListCtrl.h"

#include <QKeyEvent>

GridListEdit::GridListEdit(GridListCtrl& list, int row, int column, const QString& text)
    : QLineEdit(list.viewport()), list_(list), row_(row), column_(column), initialText_(text) {
    setObjectName("GridListEdit");
    setFont(list.font());
    setFrame(true);
    setReadOnly(true);
    setText(text);
}

bool GridListEdit::event(QEvent* event) {
    // Accepting ShortcutOverride makes Qt deliver these keys to keyPressEvent instead of firing a
    // window shortcut, so Ctrl+C copies the selection here.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape ||
            k == Qt::Key_Delete || key->modifiers() & Qt::ControlModifier) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void GridListEdit::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
        // This is set before the focus moves, so it already holds when editEnded is reached
        // through that focus change.
        cancelled_ = k == Qt::Key_Escape;
        list_.setFocus(Qt::OtherFocusReason); // ends the edit through focusOutEvent
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GridListEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or a tip taking the focus for a moment does not end the edit.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    list_.editEnded(this);
}

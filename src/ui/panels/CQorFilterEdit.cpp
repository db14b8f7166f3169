/*
 * A line edit for the filter boxes that routes keys to an optional handler before doing its own
 * handling. event() claims the clipboard shortcuts and diverts Tab and Shift+Tab into
 * keyPressEvent. keyPressEvent offers the handler first the key and then its printable character,
 * and a false return from either call ends the key there. Gaining the focus selects all the text
 * once pending events have run.
 */
#include "ui/panels/CQorFilterEdit.h"

#include "ui/panels/IQorFilterEditHandler.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

bool isClipboardKey(const QKeyEvent& key) {
    // The keypad flag is dropped so that the keypad's Insert counts the same as the main one.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (mods == Qt::ControlModifier)
        return k == Qt::Key_X || k == Qt::Key_C || k == Qt::Key_V || k == Qt::Key_Insert;
    if (mods == Qt::ShiftModifier)
        return k == Qt::Key_Delete || k == Qt::Key_Insert;
    return false;
}

} // namespace

CQorFilterEdit::CQorFilterEdit(int controlId, IQorFilterEditHandler* handler, QWidget* parent)
    : QLineEdit(parent), controlId_(controlId), handler_(handler) {
    setObjectName(controlId == kNameFilter ? "nameFilter" : "memberFilter");
}

bool CQorFilterEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        isClipboardKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes the key arrive at this edit as an ordinary key press
        // instead of triggering a window shortcut.
        event->accept();
        return true;
    }
    // Tab and Shift+Tab would move the focus along the window's chain
    // before keyPressEvent sees them.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CQorFilterEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    // A Backtab key always means Shift+Tab, even without the shift flag, and it is passed on as
    // Tab.
    const bool shift = mods & Qt::ShiftModifier || event->key() == Qt::Key_Backtab;
    const int key = event->key() == Qt::Key_Backtab ? Qt::Key_Tab : event->key();
    // The event is accepted up front, so a key the handler swallows does not travel on to the
    // parent.
    event->accept();
    if (handler_ && !handler_->onEditKeyDown(*this, key, ctrl, alt, shift))
        return;
    // A Tab that the handler let through is still dropped, so it never edits the text.
    if (key == Qt::Key_Tab)
        return;
    const QString text = event->text();
    if (handler_ && !text.isEmpty() && text.at(0).isPrint()) {
        const char32_t character = text.toUcs4().value(0);
        if (!handler_->onEditChar(*this, character, ctrl, alt, shift))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void CQorFilterEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

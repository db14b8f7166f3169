/*
 * Keeps one process-wide handler behind a mutex. MessageBox copies the handler under the lock and
 * calls it outside it, so the handler may itself call MessageBox or SetMessageBoxHandler without
 * deadlock.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex& handlerLock() {
    static std::mutex lock;
    return lock;
}

MessageBoxHandler& installedHandler() {
    static MessageBoxHandler handler;
    return handler;
}

int firstButton(unsigned type) {
    // Only the low four bits choose the buttons: MB_YESNO answers IDYES, and every other value,
    // MB_OKCANCEL included, answers IDOK.
    switch (type & 0xF) {
    case MB_YESNO:
        return IDYES;
    default:
        return IDOK;
    }
}

} // namespace

int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned type) {
    MessageBoxHandler handler;
    {
        std::lock_guard guard(handlerLock());
        handler = installedHandler();
    }
    if (handler)
        return handler(owner, text, caption, type);
    // %.*s prints exactly the view's length, since a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return firstButton(type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard guard(handlerLock());
    std::swap(installedHandler(), handler);
    return handler;
}

} // namespace platform

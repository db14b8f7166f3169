/*
 * Maps each live window handle to its loop in one process-wide table under one mutex.
 */
#include "platform/WindowRegistry.h"

namespace platform {

std::mutex& WindowRegistry::mutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<WindowHandle, EventLoop*>& WindowRegistry::table() {
    static std::unordered_map<WindowHandle, EventLoop*> t;
    return t;
}

WindowHandle WindowRegistry::add(EventLoop* loop) {
    static WindowHandle next = 0;
    std::lock_guard lock(mutex());
    // Skips 0 and any handle still in the table, so after the counter wraps a live handle is not
    // handed out twice.
    do
        ++next;
    while (next == 0 || table().count(next));
    table().emplace(next, loop);
    return next;
}

void WindowRegistry::remove(WindowHandle handle) {
    std::lock_guard lock(mutex());
    table().erase(handle);
}

} // namespace platform

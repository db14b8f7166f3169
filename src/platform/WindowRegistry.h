// WindowRegistry: the process-wide table from window handles to event loops.
//
// Handles are what other threads hold, so every use from outside a loop's
// thread goes through this table under its lock: a window removed from the
// table can no longer receive messages, and a post that finds its handle in the
// table queues the message before the window can go away.
#pragma once

#include "platform/Message.h"

#include <mutex>
#include <unordered_map>

namespace platform {

class EventLoop;

class WindowRegistry {
public:
    static WindowHandle add(EventLoop* loop);
    static void remove(WindowHandle handle);

    // Calls f(loop) under the table's lock when the handle is known; returns
    // whether it was. `f` must not create or destroy windows.
    template <class F> static bool withLoop(WindowHandle handle, F&& f) {
        std::lock_guard lock(mutex());
        auto it = table().find(handle);
        if (it == table().end())
            return false;
        f(*it->second);
        return true;
    }

private:
    static std::mutex& mutex();
    static std::unordered_map<WindowHandle, EventLoop*>& table();
};

} // namespace platform

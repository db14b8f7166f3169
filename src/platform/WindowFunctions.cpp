/*
 * Each function looks up the handle's loop through the registry and forwards to it. An unknown
 * handle leaves the default result, false or 0.
 */
#include "platform/WindowFunctions.h"

#include "platform/EventLoop.h"
#include "platform/WindowRegistry.h"

namespace platform {

// The message is taken by value, so a failed Post leaves it in this parameter.
bool PostMessage(WindowHandle window, Message message) {
    bool queued = false;
    WindowRegistry::withLoop(
        window, [&](EventLoop& loop) { queued = loop.Post(window, std::move(message)); });
    // An undelivered message is freed here, after the registry's lock is
    // released, in case its parameter's destructor posts in turn.
    return queued;
}

unsigned SetTimer(WindowHandle window, unsigned id, unsigned elapseMs) {
    unsigned result = 0;
    WindowRegistry::withLoop(
        window, [&](EventLoop& loop) { result = loop.SetTimer(window, id, elapseMs); });
    return result;
}

bool KillTimer(WindowHandle window, unsigned id) {
    bool result = false;
    WindowRegistry::withLoop(window, [&](EventLoop& loop) { result = loop.KillTimer(window, id); });
    return result;
}

bool RemovePendingTimerMessages(WindowHandle window) {
    bool result = false;
    WindowRegistry::withLoop(
        window, [&](EventLoop& loop) { result = loop.RemovePendingTimerMessages(window); });
    return result;
}

uint32_t GetTickCount() {
    EventLoop* loop = EventLoop::current();
    // Truncated to 32 bits: 2^32 + 5 ms reads as 5.
    return static_cast<uint32_t>(loop ? loop->clock().nowMs() : RealClock::instance().nowMs());
}

} // namespace platform

// The window functions the rest of the system calls, by window handle.
//
// PostMessage may be called from any thread; it queues the message for the
// window's loop and returns at once. It fails (returns false) when the handle
// names no live window; the message, with any heap parameter it carries, is
// then freed. The timer functions belong to the window's own thread.
//
// A timer ticks every `elapseMs` (at least 10) until killed; each tick is a
// kTimerMessage with the timer's identifier in wParam. Setting an identifier
// that runs already restarts it with the new period. A tick that has come due
// but not been delivered is a pending timer message: KillTimer drops it (a
// killed timer never ticks again), RemovePendingTimerMessages drops it and
// lets the timer start its next period from now.
#pragma once

#include "platform/Message.h"

#include <cstdint>
#include <memory>

namespace platform {

bool PostMessage(WindowHandle window, Message message);

inline bool PostMessage(WindowHandle window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
    return PostMessage(window, Message(id, wParam, lParam));
}

template <class T>
bool PostMessage(WindowHandle window, uint32_t id, uintptr_t wParam, std::unique_ptr<T> param) {
    return PostMessage(window, Message(id, wParam, std::move(param)));
}

// Returns the identifier, or 0 when the window is unknown or the identifier is 0.
unsigned SetTimer(WindowHandle window, unsigned id, unsigned elapseMs);
bool KillTimer(WindowHandle window, unsigned id);
// Returns whether any pending tick was dropped.
bool RemovePendingTimerMessages(WindowHandle window);

// Milliseconds from the clock of the calling thread's event loop (the real
// clock on a thread without one); wraps around after about 49.7 days.
uint32_t GetTickCount();

} // namespace platform

#include "platform/Clock.h"

#include "platform/EventLoop.h"

#include <algorithm>
#include <ctime>

namespace platform {

uint64_t RealClock::nowMs() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

RealClock& RealClock::instance() {
    static RealClock clock;
    return clock;
}

void ManualClock::advance(uint64_t ms) {
    const uint64_t target = nowMs() + ms;
    for (;;) {
        // Copy: a handler may create or destroy a loop.
        std::vector<EventLoop*> loops = loops_;
        for (EventLoop* loop : loops)
            loop->ProcessPending();
        uint64_t next = target + 1;
        for (EventLoop* loop : loops_)
            if (auto due = loop->NextTimerDue())
                next = std::min(next, *due);
        if (next > target)
            break;
        now_.store(std::max(next, nowMs()), std::memory_order_release);
    }
    // A handler may have spent time beyond the target; the clock never goes back.
    now_.store(std::max(target, nowMs()), std::memory_order_release);
}

void ManualClock::attach(EventLoop* loop) {
    loops_.push_back(loop);
}

void ManualClock::detach(EventLoop* loop) {
    std::erase(loops_, loop);
}

} // namespace platform

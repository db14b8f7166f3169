// Clock: the time source of an event loop, in milliseconds.
//
// RealClock follows the monotonic system clock. ManualClock stands still until
// a test moves it; `advance` then walks through every timer that comes due on
// the way, in due order, and delivers it, so a test sees exactly the ticks the
// elapsed time implies without waiting for them:
//
//   ManualClock clock;
//   EventLoop loop(clock);
//   ... SetTimer(window, 1, 100) ...
//   clock.advance(350);          // timer 1 ticks at 100, 200 and 300
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace platform {

class EventLoop;

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t nowMs() const = 0;
    // A manual clock never moves by itself, so a loop on it does not wait for
    // its timers: they come due only through `advance`.
    virtual bool isManual() const { return false; }

private:
    friend class EventLoop;
    virtual void attach(EventLoop*) {}
    virtual void detach(EventLoop*) {}
};

class RealClock : public Clock {
public:
    uint64_t nowMs() const override;
    static RealClock& instance();
};

// Used on the thread of the loops it drives.
class ManualClock : public Clock {
public:
    explicit ManualClock(uint64_t startMs = 0) : now_(startMs) {}
    uint64_t nowMs() const override { return now_.load(std::memory_order_acquire); }
    bool isManual() const override { return true; }

    // Moves the clock forward by `ms`, stopping at each timer that comes due on
    // the way to deliver it (posted messages waiting at that moment go first).
    void advance(uint64_t ms);
    // Moves the clock forward by `ms` without delivering anything, as time
    // passes while the loop's thread is busy in a handler; what came due meanwhile
    // is delivered by the next ProcessPending or advance.
    void spend(uint64_t ms) { now_.fetch_add(ms, std::memory_order_acq_rel); }

private:
    void attach(EventLoop* loop) override;
    void detach(EventLoop* loop) override;

    std::atomic<uint64_t> now_;
    std::vector<EventLoop*> loops_;
};

} // namespace platform

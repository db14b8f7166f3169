// EventLoop: the message loop of a user-interface thread.
//
// A loop owns a queue of posted messages, the timers of its windows and a set
// of file descriptors it waits on. It runs on the thread that created it;
// only Post and Quit may be called from other threads. While nothing is due it
// sleeps in poll(2) on an eventfd that posts signal, with a timeout taken from
// the earliest timer, so an idle loop uses no time.
//
// Order within one round: the messages that were queued when the round began,
// oldest first; then the timers that are due, earliest first (ties in the order
// they were set); then the descriptors that became ready.
//
//   EventLoop loop;                          // on the real clock
//   Receiver window(loop);
//   PostMessage(window.handle(), kUserMessage, 0, 0);   // from any thread
//   loop.Run();                              // until Quit
//
// Tests give the loop a ManualClock and drive it with RunUntil, which returns
// as soon as its condition holds (or after a real-time limit).
//
// In a program with an event loop of its own (Qt's), a driver runs the loop
// instead of Run: it waits on wakeDescriptor() and the watched descriptors,
// and calls ProcessPending when one is ready or a timer comes due
// (platform/qt/QtLoopDriver.h).
#pragma once

#include "platform/Clock.h"
#include "platform/Message.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class Window;

class EventLoop {
public:
    EventLoop(); // on the real clock
    explicit EventLoop(Clock& clock);
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    ~EventLoop();

    // The loop created last on the calling thread and still alive, or null.
    static EventLoop* current();

    Clock& clock() const { return clock_; }
    uint32_t GetTickCount() const { return static_cast<uint32_t>(clock_.nowMs()); }

    // --- any thread ---
    // Queues a message for one of this loop's windows (moving it out of
    // `message`); false, leaving `message` to the caller, when the window is
    // not one of them.
    bool Post(WindowHandle target, Message&& message);
    // Makes Run return `exitCode` once the current round is over.
    void Quit(int exitCode);

    // --- the loop's thread ---
    // Delivers until Quit; returns its exit code.
    int Run();
    // Delivers until `done()` holds, checking it before waiting and after every
    // round; gives up after `timeoutMs` of real time. Returns `done()`.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs);
    // One round without waiting; returns the number of messages and ticks delivered.
    size_t ProcessPending();

    unsigned SetTimer(WindowHandle window, unsigned id, unsigned elapseMs);
    bool KillTimer(WindowHandle window, unsigned id);
    bool RemovePendingTimerMessages(WindowHandle window);
    // When the earliest timer comes due, in clock milliseconds.
    std::optional<uint64_t> NextTimerDue() const;

    // Further descriptors to wait on with the queue and the timers (the display
    // connection of a graphical backend is one). `callback(revents)` runs on
    // the loop's thread after poll reports the descriptor ready for `events`.
    using FdCallback = std::function<void(short revents)>;
    int AddFdWatch(int fd, short events, FdCallback callback);
    void RemoveFdWatch(int watchId);

    // Waits, delivering nothing, until a queued message satisfies
    // `match(target, message)`, for at most `timeoutMs` of real time. Returns
    // whether one did. `match` runs under the queue's lock and must not call
    // the loop. Lets a test see that a message has arrived without reading it.
    bool WaitForQueued(const std::function<bool(WindowHandle, const Message&)>& match,
                       int timeoutMs) const;

    // --- driving the loop from another event loop ---
    class Driver {
    public:
        // The timers or the watched descriptors changed; the driver reads
        // NextTimerDue and FdWatches again. Called on the loop's thread.
        virtual void scheduleChanged() = 0;

    protected:
        ~Driver() = default;
    };
    // At most one driver; null detaches it.
    void setDriver(Driver* driver) { driver_ = driver; }
    // Readable while a post or Quit has not been acknowledged.
    int wakeDescriptor() const { return wakeFd_; }
    // Reads the wake signal. Returns the exit code when Quit was called since
    // the last acknowledgement.
    std::optional<int> acknowledgeWake();
    struct FdWatchInfo {
        int id;
        int fd;
        short events;
    };
    std::vector<FdWatchInfo> FdWatches() const;
    // Runs the callback of a watch the driver saw ready; nothing when the
    // watch is gone.
    void DispatchFdWatch(int watchId, short revents);

    size_t QueuedMessageCount() const;
    // The longest the queue has been since the loop was created.
    size_t QueueHighWater() const;

private:
    friend class Window;
    struct Queued {
        WindowHandle target;
        Message message;
    };
    struct Timer {
        WindowHandle window;
        unsigned id;
        uint64_t period;
        uint64_t due;
        uint64_t order;
    };
    struct FdWatch {
        int id;
        int fd;
        short events;
        std::shared_ptr<FdCallback> callback;
    };

    WindowHandle attachWindow(Window* window);
    void detachWindow(Window* window);
    void wake();
    void waitOnce(int timeoutMs);
    Window* findWindow(WindowHandle handle) const;
    void deliver(WindowHandle target, Message& message);

    Clock& clock_;
    int wakeFd_ = -1;

    mutable std::mutex mutex_; // guards the queue, the windows and the timers
    mutable std::condition_variable posted_;
    std::deque<Queued> queue_;
    size_t highWater_ = 0;
    std::unordered_map<WindowHandle, Window*> windows_;
    std::vector<Timer> timers_;
    uint64_t timerOrder_ = 0;

    std::vector<FdWatch> fdWatches_;
    int nextWatchId_ = 0;

    Driver* driver_ = nullptr;
    std::atomic<bool> quit_{false};
    std::atomic<int> exitCode_{0};
};

} // namespace platform

/*
 * Runs one user-interface thread's message loop: a mutex-guarded queue of posted messages,
 * per-window timers and extra descriptors to poll, with a thread-local stack recording which loop
 * is current. Post, callable from any thread, appends under the mutex and writes the eventfd.
 * ProcessPending delivers the messages that were queued when it began, then every timer that is
 * due. waitOnce sleeps in poll on the eventfd and the watched descriptors, with a timeout taken
 * from the earliest timer. Run and RunUntil alternate these two steps, and Window objects register
 * through attachWindow and detachWindow.
 */
#include "platform/EventLoop.h"

#include "platform/Window.h"
#include "platform/WindowRegistry.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

// The loops alive on this thread, oldest first; the newest is the current one.
thread_local std::vector<EventLoop*> threadLoops;

// Windows never let a timer tick faster than this; neither do we, so that a
// handler that restarts its own timer cannot starve the queue.
constexpr unsigned kMinimumTimerMs = 10;
constexpr unsigned kMaximumTimerMs = 0x7FFFFFFF;

} // namespace

EventLoop::EventLoop() : EventLoop(RealClock::instance()) {}

// The eventfd is non-blocking, so reading it when its counter is zero returns at once instead of
// stalling. Pushing the loop onto the thread's stack makes current() return it.
EventLoop::EventLoop(Clock& clock) : clock_(clock) {
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    threadLoops.push_back(this);
    clock_.attach(this);
}

// Windows and queued messages are taken out under the lock and released after it. Each window's
// loop_ is set to null, so its own destructor later skips detachWindow. Removing the handle from
// the registry makes PostMessage to it fail.
EventLoop::~EventLoop() {
    clock_.detach(this);
    std::unordered_map<WindowHandle, Window*> windows;
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(mutex_);
        windows.swap(windows_);
        dropped.swap(queue_);
        timers_.clear();
    }
    for (auto& [handle, window] : windows) {
        WindowRegistry::remove(handle);
        window->loop_ = nullptr;
    }
    // Freed outside the lock; a parameter destructor that posts back here finds windows_ empty, so
    // its Post returns false.
    dropped.clear();
    close(wakeFd_);
    // Removes this loop wherever it sits in the stack, so a loop destroyed out of order still
    // leaves the others in place.
    std::erase(threadLoops, this);
}

EventLoop* EventLoop::current() {
    return threadLoops.empty() ? nullptr : threadLoops.back();
}

// The handle is taken from the registry before the loop's mutex is locked, so the two locks are
// never held together here.
WindowHandle EventLoop::attachWindow(Window* window) {
    WindowHandle handle = WindowRegistry::add(this);
    std::lock_guard lock(mutex_);
    windows_.emplace(handle, window);
    return handle;
}

void EventLoop::detachWindow(Window* window) {
    // Out of the registry first: from then on no thread can queue for it.
    WindowRegistry::remove(window->handle_);
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(mutex_);
        windows_.erase(window->handle_);
        std::erase_if(timers_, [&](const Timer& t) { return t.window == window->handle_; });
        // stable_partition keeps the other windows' messages in their posting order.
        auto keep = std::stable_partition(queue_.begin(), queue_.end(), [&](const Queued& q) {
            return q.target != window->handle_;
        });
        std::move(keep, queue_.end(), std::back_inserter(dropped));
        queue_.erase(keep, queue_.end());
    }
    // `dropped` frees the undelivered messages and their parameters here,
    // outside the lock, in case a parameter's destructor posts.
}

Window* EventLoop::findWindow(WindowHandle handle) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : it->second;
}

void EventLoop::wake() {
    uint64_t one = 1;
    // The counter saturates only after 2^64 - 2 unread wakes; a failed write
    // therefore means the loop is already awake.
    ssize_t written = write(wakeFd_, &one, sizeof one);
    (void)written;
}

// waitOnce polls with a zero timeout whenever the queue is non-empty, so only the change from
// empty to non-empty needs a wake.
bool EventLoop::Post(WindowHandle target, Message&& message) {
    bool wasEmpty;
    {
        std::lock_guard lock(mutex_);
        if (!windows_.count(target))
            return false;
        wasEmpty = queue_.empty();
        queue_.push_back({target, std::move(message)});
        highWater_ = std::max(highWater_, queue_.size());
    }
    if (wasEmpty)
        wake();
    // Wakes WaitForQueued callers so they test their predicate against the new message.
    posted_.notify_all();
    return true;
}

bool EventLoop::WaitForQueued(const std::function<bool(WindowHandle, const Message&)>& match,
                              int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // The predicate is re-evaluated under the lock after every notification; at the timeout
    // wait_for returns its last value.
    return posted_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(queue_.begin(), queue_.end(),
                           [&](const Queued& q) { return match(q.target, q.message); });
    });
}

void EventLoop::Quit(int exitCode) {
    // The exit code is stored before the flag, so whoever sees quit_ set reads the matching code.
    exitCode_.store(exitCode);
    quit_.store(true);
    wake();
}

void EventLoop::deliver(WindowHandle target, Message& message) {
    // The lookup holds the lock, but HandleMessage runs without it, so a handler may post, set
    // timers or destroy windows. A message for a window that has gone is dropped.
    if (Window* window = findWindow(target))
        window->HandleMessage(message);
}

size_t EventLoop::ProcessPending() {
    size_t delivered = 0;
    size_t waiting;
    {
        std::lock_guard lock(mutex_);
        waiting = queue_.size();
    }
    // Only what was queued when the round began: a handler that posts to
    // itself must not keep the round going for ever.
    for (; waiting > 0; --waiting) {
        // Each message is popped under its own short lock, so no lock is held while a handler
        // runs.
        Queued next;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                break;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // The sender's mark is cleared before the handler runs, so the handler can already queue a
        // successor.
        next.message.leaveQueue();
        deliver(next.target, next.message);
        ++delivered;
    }

    // The round uses one fixed time. A timer that fires gets due = now + period, which is later
    // than now, so each timer fires at most once per round and the loop ends. For example, with
    // due 100, period 10 and now 130 it ticks once and is next due at 140.
    const uint64_t now = clock_.nowMs();
    for (;;) {
        WindowHandle window;
        unsigned id;
        {
            std::lock_guard lock(mutex_);
            auto due = timers_.end();
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->due <= now && (due == timers_.end() || it->due < due->due ||
                                       (it->due == due->due && it->order < due->order)))
                    due = it;
            if (due == timers_.end())
                break;
            // The next period starts now, as a tick that was late does not
            // make the following ones come sooner.
            due->due = now + due->period;
            window = due->window;
            id = due->id;
        }
        // Window and id were copied out under the lock, because the handler may kill or reset this
        // timer.
        Message tick(kTimerMessage, id, 0);
        deliver(window, tick);
        ++delivered;
    }
    return delivered;
}

unsigned EventLoop::SetTimer(WindowHandle window, unsigned id, unsigned elapseMs) {
    if (id == 0)
        return 0;
    // For example, 3 ms becomes 10 ms. Setting an existing id replaces its period and due time and
    // gives it a new tie-break order.
    const uint64_t period = std::clamp(elapseMs, kMinimumTimerMs, kMaximumTimerMs);
    const uint64_t due = clock_.nowMs() + period;
    {
        std::lock_guard lock(mutex_);
        if (!windows_.count(window))
            return 0;
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.window == window && t.id == id; });
        if (it == timers_.end())
            timers_.push_back({window, id, period, due, ++timerOrder_});
        else
            *it = {window, id, period, due, ++timerOrder_};
    }
    // Another thread wakes the loop so poll recomputes its timeout. On the loop's own thread, only
    // an attached driver needs to hear of the new schedule.
    if (current() != this)
        wake();
    else if (driver_)
        driver_->scheduleChanged();
    return id;
}

bool EventLoop::KillTimer(WindowHandle window, unsigned id) {
    std::lock_guard lock(mutex_);
    // True only when a timer with this window and id existed.
    return std::erase_if(timers_,
                         [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

bool EventLoop::RemovePendingTimerMessages(WindowHandle window) {
    const uint64_t now = clock_.nowMs();
    bool removed = false;
    std::lock_guard lock(mutex_);
    // Only timers already due are pushed to a full period from now; timers not yet due keep their
    // time.
    for (Timer& t : timers_) {
        if (t.window == window && t.due <= now) {
            t.due = now + t.period;
            removed = true;
        }
    }
    return removed;
}

std::optional<uint64_t> EventLoop::NextTimerDue() const {
    std::lock_guard lock(mutex_);
    std::optional<uint64_t> next;
    // Empty when there are no timers.
    for (const Timer& t : timers_)
        if (!next || t.due < *next)
            next = t.due;
    return next;
}

size_t EventLoop::QueuedMessageCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

size_t EventLoop::QueueHighWater() const {
    std::lock_guard lock(mutex_);
    return highWater_;
}

int EventLoop::AddFdWatch(int fd, short events, FdCallback callback) {
    // Ids start at 1 and only grow. fdWatches_ is not under the mutex, so watches belong to the
    // loop's thread.
    int id = ++nextWatchId_;
    fdWatches_.push_back({id, fd, events, std::make_shared<FdCallback>(std::move(callback))});
    if (driver_)
        driver_->scheduleChanged();
    return id;
}

void EventLoop::RemoveFdWatch(int watchId) {
    std::erase_if(fdWatches_, [&](const FdWatch& w) { return w.id == watchId; });
    if (driver_)
        driver_->scheduleChanged();
}

std::vector<EventLoop::FdWatchInfo> EventLoop::FdWatches() const {
    std::vector<FdWatchInfo> watches;
    watches.reserve(fdWatches_.size());
    for (const FdWatch& w : fdWatches_)
        watches.push_back({w.id, w.fd, w.events});
    return watches;
}

void EventLoop::DispatchFdWatch(int watchId, short revents) {
    auto it = std::find_if(fdWatches_.begin(), fdWatches_.end(),
                           [watchId](const FdWatch& w) { return w.id == watchId; });
    if (it == fdWatches_.end())
        return;
    // The callback may remove its own watch.
    std::shared_ptr<FdCallback> callback = it->callback;
    (*callback)(revents);
}

std::optional<int> EventLoop::acknowledgeWake() {
    uint64_t count;
    // Reading resets the eventfd counter to zero.
    ssize_t got = read(wakeFd_, &count, sizeof count);
    (void)got; // nothing to read: another reader was first
    // exchange clears the flag, so each Quit is reported by at most one acknowledgement.
    if (!quit_.exchange(false))
        return std::nullopt;
    return exitCode_.load();
}

void EventLoop::waitOnce(int timeoutMs) {
    int timeout = timeoutMs;
    // With a manual clock, timers do not shorten the wait. Example: due 1500 and now 1200 give
    // 300; a caller's 100 then wins, and a caller's -1 (wait without limit) becomes 300.
    if (!clock_.isManual()) {
        if (auto due = NextTimerDue()) {
            uint64_t now = clock_.nowMs();
            uint64_t wait = *due > now ? *due - now : 0;
            int waitMs = static_cast<int>(std::min<uint64_t>(wait, INT_MAX));
            timeout = timeout < 0 ? waitMs : std::min(timeout, waitMs);
        }
    }
    if (QueuedMessageCount() > 0 || quit_.load())
        timeout = 0;

    std::vector<pollfd> fds;
    fds.reserve(1 + fdWatches_.size());
    // The wake descriptor is entry 0, so fds[i] belongs to fdWatches_[i - 1].
    fds.push_back({wakeFd_, POLLIN, 0});
    for (const FdWatch& w : fdWatches_)
        fds.push_back({w.fd, w.events, 0});
    if (poll(fds.data(), fds.size(), timeout) <= 0)
        return; // timed out, or a signal: the caller's next round sorts it out

    if (fds[0].revents) {
        uint64_t count;
        // Draining the counter keeps the next poll from returning at once.
        ssize_t got = read(wakeFd_, &count, sizeof count);
        (void)got;
    }
    // A callback may add or remove watches; act on the ones polled that still exist.
    std::vector<std::pair<int, short>> ready;
    // Watch ids are collected before any callback runs, because a callback that adds or removes
    // watches would shift the indices.
    for (size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents)
            ready.emplace_back(fdWatches_[i - 1].id, fds[i].revents);
    for (const auto& [id, revents] : ready)
        DispatchFdWatch(id, revents);
}

int EventLoop::Run() {
    while (!quit_.load()) {
        ProcessPending();
        // Checked again so a Quit from a handler ends the loop without sleeping first.
        if (quit_.load())
            break;
        waitOnce(-1);
    }
    // The flag is reset, so Run can be called again later.
    quit_.store(false);
    return exitCode_.load();
}

bool EventLoop::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    // The deadline uses real time even when the loop runs on a manual clock, so a test cannot hang
    // for ever.
    const uint64_t deadline = RealClock::instance().nowMs() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        if (done())
            return true;
        ProcessPending();
        if (done())
            return true;
        uint64_t now = RealClock::instance().nowMs();
        if (now >= deadline)
            return false;
        waitOnce(static_cast<int>(std::min<uint64_t>(deadline - now, INT_MAX)));
    }
}

} // namespace platform

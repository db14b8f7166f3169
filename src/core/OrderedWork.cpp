#include "core/OrderedWork.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// What the threads of one runInOrder call share; every field under `lock`.
struct Schedule {
    Schedule(size_t count, size_t lookahead)
        : count(count), lookahead(lookahead), finished(count, 0), errors(count) {}

    // True when an item may be claimed now.
    bool claimable() const { return !stop && next < count && next < taken + lookahead; }

    // Runs work on the next item: called with `held` locked, returns with
    // it locked again.
    void runNext(std::unique_lock<std::mutex>& held, const std::function<void(size_t)>& work) {
        const size_t i = next++;
        held.unlock();
        try {
            work(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
        held.lock();
        finished[i] = 1;
        changed.notify_all();
    }

    const size_t count;
    const size_t lookahead;
    std::mutex lock;
    std::condition_variable changed;
    size_t next = 0;  // the first item nobody has claimed
    size_t taken = 0; // items whose done() has run
    bool stop = false;
    std::vector<uint8_t> finished; // by item: work has returned
    std::vector<std::exception_ptr> errors;
};

void helperLoop(Schedule& s, const std::function<void(size_t)>& work) {
    std::unique_lock held(s.lock);
    for (;;) {
        s.changed.wait(held, [&] { return s.stop || s.next >= s.count || s.claimable(); });
        if (!s.claimable())
            return;
        s.runNext(held, work);
    }
}

} // namespace

void runInOrder(size_t count, unsigned jobs, const std::function<void(size_t)>& work,
                const std::function<void(size_t)>& done, size_t lookahead) {
    if (jobs <= 1 || count <= 1) {
        for (size_t i = 0; i < count; ++i) {
            work(i);
            done(i);
        }
        return;
    }
    Schedule s(count, std::max<size_t>(lookahead, jobs));
    std::vector<std::thread> helpers;
    const size_t helperCount = std::min<size_t>(jobs - 1, count - 1);
    auto finish = [&] {
        {
            std::lock_guard held(s.lock);
            s.stop = true;
        }
        s.changed.notify_all();
        for (std::thread& t : helpers)
            t.join();
    };
    try {
        // Where the system gives fewer threads than asked (a process limit),
        // the work is shared among those it gave; this thread always works.
        try {
            for (size_t h = 0; h < helperCount; ++h)
                helpers.emplace_back(helperLoop, std::ref(s), std::cref(work));
        } catch (const std::system_error&) {
        }
        for (size_t i = 0; i < count; ++i) {
            std::unique_lock held(s.lock);
            // While item i is not ready this thread works too, on the next
            // free item, or waits when the lookahead is used up.
            while (!s.finished[i]) {
                if (s.claimable())
                    s.runNext(held, work);
                else
                    s.changed.wait(held);
            }
            std::exception_ptr error = s.errors[i];
            held.unlock();
            if (error)
                std::rethrow_exception(error);
            done(i);
            held.lock();
            s.taken = i + 1;
            s.changed.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

unsigned availableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0)
            return unsigned(n);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

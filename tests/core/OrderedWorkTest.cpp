/*
 * Tests runInOrder, which runs a work function for each index on up to the given number of
 * threads. It calls done for the indices in ascending order on the calling thread. The tests check
 * ordering and completion across thread and item counts, how far work may run ahead of done, and
 * how an exception from either function ends the run. They also check availableProcessors.
 */
#include "core/OrderedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Items take uneven times so that later ones finish first.
void unevenWork(size_t i) {
    // Sleeps up to 1200 microseconds, varying with i. For example, i = 1 gives 7919 % 13 = 2, so
    // 200 microseconds.
    std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 13 * 100));
}

TEST(OrderedWork, DoneSeesEveryItemInOrderOnTheCallingThread) {
    for (unsigned jobs : {1u, 2u, 3u, 8u}) {
        for (size_t count : {size_t(0), size_t(1), size_t(2), size_t(97)}) {
            std::vector<size_t> results(count, 0);
            std::vector<size_t> order;
            // worked is atomic because work runs on several threads. order is not, because done is
            // expected on the caller, which doneOnCaller checks.
            std::atomic<int> worked{0};
            const auto caller = std::this_thread::get_id();
            bool doneOnCaller = true;
            runInOrder(
                count, jobs,
                [&](size_t i) {
                    unevenWork(i);
                    results[i] = i * i;
                    ++worked;
                },
                [&](size_t i) {
                    doneOnCaller = doneOnCaller && std::this_thread::get_id() == caller;
                    EXPECT_EQ(results[i], i * i) << "done before its work";
                    order.push_back(i);
                },
                4);
            EXPECT_EQ(worked.load(), int(count)) << jobs << " jobs";
            ASSERT_EQ(order.size(), count);
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(order[i], i);
            EXPECT_TRUE(doneOnCaller);
        }
    }
}

TEST(OrderedWork, RunsOnSeveralThreadsWithinTheLookahead) {
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::atomic<size_t> taken{0};
    std::atomic<size_t> furthestAhead{0};
    runInOrder(
        200, 3,
        [&](size_t i) {
            // done sets taken to i + 1, so this measures how far item i runs beyond the last
            // finished done; the loop keeps the largest such gap.
            size_t ahead = i - taken.load();
            size_t seen = furthestAhead.load();
            while (ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead)) {
            }
            {
                std::lock_guard held(lock);
                threads.insert(std::this_thread::get_id());
            }
            unevenWork(i);
        },
        [&](size_t i) { taken = i + 1; }, 8);
    EXPECT_GT(threads.size(), 1u);
    EXPECT_LT(furthestAhead.load(), 8u);
}

TEST(OrderedWork, AnExceptionOfWorkComesBackInPlaceOfItsDone) {
    for (unsigned jobs : {1u, 4u}) {
        std::vector<size_t> order;
        EXPECT_THROW(runInOrder(
                         50, jobs,
                         [](size_t i) {
                             if (i == 20)
                                 throw std::runtime_error("item 20");
                         },
                         [&](size_t i) { order.push_back(i); }),
                     std::runtime_error);
        // Items 0 to 19 get their done, and the exception from item 20 is rethrown from runInOrder
        // in place of that item's done.
        EXPECT_EQ(order.size(), 20u) << jobs << " jobs";
    }
    // One from done() leaves too, and the helpers are joined.
    EXPECT_THROW(runInOrder(
                     50, 4, [](size_t) {},
                     [](size_t i) {
                         if (i == 3)
                             throw std::logic_error("done 3");
                     }),
                 std::logic_error);
}

TEST(OrderedWork, AvailableProcessorsIsAtLeastOne) {
    EXPECT_GE(availableProcessors(), 1u);
}

} // namespace

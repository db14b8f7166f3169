/*
 * Tests the platform EventLoop. Messages are posted from any thread to a window handle, queued,
 * and then delivered by ProcessPending, Run or RunUntil to a CallbackWindow's handler on the
 * thread that runs the loop. A message may own one heap parameter, and Counted tracks how many are
 * alive. Each test can therefore show that a parameter is freed whether the handler takes it, it
 * is dropped after delivery, it is discarded with its window or loop, or a failed post refuses it.
 * Other tests cover queue marks, Quit, fairness within a round, descriptor watches, and waiting
 * for a queued message without delivering it.
 */
#include "platform/EventLoop.h"
#include "platform/Window.h"
#include "platform/WindowFunctions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// A heap parameter that counts how many of its kind are alive.
struct Counted {
    // Inline, so one counter is shared by every test, and the tests expect it back at zero once
    // their messages are gone.
    static inline std::atomic<int> alive{0};
    int value;
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
};

// Passed as the limit to RunUntil and WaitForQueued, so only a hang runs into it.
constexpr int kTimeout = 20000; // generous: the loop returns as soon as it is done

} // namespace

// Four senders each post 2000 messages. The wParam is the sender's index and the parameter counts
// from 0 to 1999. Senders interleave, but each sender's values must arrive complete and in order.
TEST(EventLoop, MessagesFromManyThreadsArriveWithTheirParametersInOrderPerSender) {
    EventLoop loop;
    constexpr int kThreads = 4, kPerThread = 2000;
    std::vector<std::vector<int>> received(kThreads);
    int total = 0;
    CallbackWindow window(loop, [&](Message& m) {
        ASSERT_EQ(m.id(), kUserMessage + 1);
        // takeParam moves ownership to the handler and leaves the message without a parameter, as
        // hasParam then shows.
        std::unique_ptr<Counted> p = m.takeParam<Counted>();
        ASSERT_TRUE(p);
        EXPECT_FALSE(m.hasParam());
        received[m.wParam()].push_back(p->value);
        ++total;
    });
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                ASSERT_TRUE(PostMessage(window.handle(), kUserMessage + 1, t,
                                        std::make_unique<Counted>(i)));
        });
    // The senders are joined only after every message has arrived, so the loop drains the queue
    // while they are still posting.
    ASSERT_TRUE(loop.RunUntil([&] { return total == kThreads * kPerThread; }, kTimeout));
    for (auto& s : senders)
        s.join();
    for (const auto& r : received) {
        ASSERT_EQ(r.size(), size_t(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(r[i], i);
    }
    // Every parameter was taken into a unique_ptr and freed at the end of its handler call.
    EXPECT_EQ(Counted::alive, 0);
}

// Covers four ways a parameter leaves without a handler taking it, and each must leave no Counted
// alive.
TEST(EventLoop, UndeliveredParametersAreFreed) {
    // The receiver does not take it: the message frees it after delivery.
    {
        EventLoop loop;
        int delivered = 0;
        CallbackWindow window(loop, [&](Message&) { ++delivered; });
        PostMessage(window.handle(), kUserMessage, 0, std::make_unique<Counted>(1));
        EXPECT_EQ(Counted::alive, 1);
        loop.ProcessPending();
        EXPECT_EQ(delivered, 1);
        EXPECT_EQ(Counted::alive, 0);
    }
    // Still queued when its window goes: freed with the window, and the loop
    // does not deliver it to anyone.
    {
        EventLoop loop;
        int delivered = 0;
        CallbackWindow other(loop, [&](Message&) { ++delivered; });
        auto window = std::make_unique<CallbackWindow>(loop, [&](Message&) { ++delivered; });
        PostMessage(window->handle(), kUserMessage, 0, std::make_unique<Counted>(2));
        // A message to another window shows that only the dead window's message is dropped: one
        // stays queued, and it is the one delivered.
        PostMessage(other.handle(), kUserMessage, 0, 0);
        window.reset();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_EQ(loop.QueuedMessageCount(), 1u);
        loop.ProcessPending();
        EXPECT_EQ(delivered, 1);
    }
    // Still queued when the loop goes.
    {
        auto loop = std::make_unique<EventLoop>();
        CallbackWindow window(*loop, [](Message&) {});
        WindowHandle handle = window.handle();
        PostMessage(handle, kUserMessage, 0, std::make_unique<Counted>(3));
        // Destroying the loop frees its queued parameters and detaches the window, whose loop()
        // becomes null, so a later post to the handle fails and frees its parameter.
        loop.reset();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_EQ(window.loop(), nullptr);
        EXPECT_FALSE(PostMessage(handle, kUserMessage, 0, std::make_unique<Counted>(4)));
    }
    // Posted to a window that is gone: the post fails and frees it.
    {
        EventLoop loop;
        WindowHandle handle;
        {
            CallbackWindow window(loop, [](Message&) {});
            handle = window.handle();
        }
        EXPECT_FALSE(PostMessage(handle, kUserMessage, 0, std::make_unique<Counted>(5)));
        // Handle 0 is refused the same way as a stale handle.
        EXPECT_FALSE(PostMessage(0, kUserMessage, 0, std::make_unique<Counted>(6)));
        EXPECT_EQ(Counted::alive, 0);
    }
}

// takeParam with the wrong type returns null and leaves the parameter in place, so param<Counted>
// still finds it.
TEST(EventLoop, ParameterOfAnotherTypeIsNotHandedOut) {
    Message m(kUserMessage, 0, std::make_unique<Counted>(7));
    EXPECT_EQ(m.takeParam<int>(), nullptr);
    EXPECT_EQ(m.param<Counted>()->value, 7);
}

// The poster sets the mark, and it is cleared whenever the message leaves the queue: before the
// handler runs on delivery, on a failed post, and when the message is discarded with its window.
TEST(EventLoop, QueueMarkIsClearedWhenTheMessageLeavesTheQueue) {
    EventLoop loop;
    bool markDuringDelivery = true;
    // The mark is shared with the message, so the test can still read it after the message is
    // gone.
    auto mark = std::make_shared<std::atomic<bool>>(false);
    CallbackWindow window(loop, [&](Message&) { markDuringDelivery = mark->load(); });
    auto postMarked = [&](WindowHandle target) {
        mark->store(true);
        Message m(kUserMessage);
        m.setQueueMark(mark);
        return PostMessage(target, std::move(m));
    };

    ASSERT_TRUE(postMarked(window.handle()));
    EXPECT_TRUE(mark->load());
    loop.ProcessPending();
    EXPECT_FALSE(markDuringDelivery); // a change seen by the handler can be reported again
    EXPECT_FALSE(mark->load());

    EXPECT_FALSE(postMarked(0)); // a failed post clears it too
    EXPECT_FALSE(mark->load());

    auto doomed = std::make_unique<CallbackWindow>(loop, [](Message&) {});
    ASSERT_TRUE(postMarked(doomed->handle()));
    doomed.reset(); // discarded undelivered
    EXPECT_FALSE(mark->load());
}

// Run returns the code passed to Quit, even when Quit comes from another thread right after a
// post.
TEST(EventLoop, RunReturnsTheCodeGivenToQuitFromAnotherThread) {
    EventLoop loop;
    std::atomic<bool> started{false};
    CallbackWindow window(loop, [&](Message&) { started = true; });
    std::thread other([&] {
        PostMessage(window.handle(), kUserMessage, 0, 0);
        loop.Quit(3);
    });
    EXPECT_EQ(loop.Run(), 3);
    other.join();
}

// ProcessPending delivers only what was queued when the round began. The handler's own post waits
// for the next round, so each call returns 1 instead of spinning on one window.
TEST(EventLoop, HandlerPostingToItselfDoesNotStarveTheRound) {
    EventLoop loop;
    int count = 0;
    CallbackWindow* self = nullptr;
    CallbackWindow window(loop, [&](Message&) {
        ++count;
        PostMessage(self->handle(), kUserMessage, 0, 0);
    });
    self = &window;
    PostMessage(window.handle(), kUserMessage, 0, 0);
    EXPECT_EQ(loop.ProcessPending(), 1u);
    EXPECT_EQ(loop.ProcessPending(), 1u);
    EXPECT_EQ(count, 2);
}

// The watch callback runs from the loop when the pipe is readable and must read the data itself.
// After RemoveFdWatch, a new write no longer reaches it.
TEST(EventLoop, WatchedDescriptorWakesTheLoop) {
    EventLoop loop;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string got;
    int watch = loop.AddFdWatch(fds[0], POLLIN, [&](short revents) {
        ASSERT_TRUE(revents & POLLIN);
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, size_t(n));
    });
    std::thread writer([&] { ASSERT_EQ(write(fds[1], "ping", 4), 4); });
    EXPECT_TRUE(loop.RunUntil([&] { return got == "ping"; }, kTimeout));
    writer.join();
    loop.RemoveFdWatch(watch);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    // The removed watch never reads the x, so got stays ping and RunUntil with a zero limit
    // returns false.
    EXPECT_FALSE(loop.RunUntil([&] { return got != "ping"; }, 0));
    close(fds[0]);
    close(fds[1]);
}

// WaitForQueued returns once a queued message matches the predicate, but it delivers none. Both
// messages are still there for the following ProcessPending.
TEST(EventLoop, WaitingForAQueuedMessageDeliversNothing) {
    EventLoop loop;
    int delivered = 0;
    CallbackWindow window(loop, [&](Message&) { ++delivered; });
    auto isSecond = [](WindowHandle, const Message& m) { return m.wParam() == 2; };
    // Nothing is queued yet, so a zero wait returns false.
    EXPECT_FALSE(loop.WaitForQueued(isSecond, 0));
    std::thread sender([&] {
        for (uintptr_t i = 1; i <= 2; ++i)
            PostMessage(window.handle(), kUserMessage, i, 0);
    });
    EXPECT_TRUE(loop.WaitForQueued(isSecond, kTimeout));
    sender.join();
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(loop.ProcessPending(), 2u);
}

namespace {
// A parameter whose destructor posts: freeing it must not happen under a lock
// the post needs.
struct PostsWhenFreed {
    explicit PostsWhenFreed(WindowHandle t) : target(t) {}
    WindowHandle target;
    ~PostsWhenFreed() { PostMessage(target, kUserMessage + 2, 0, 0); }
};
} // namespace

// The post to handle 0 fails and frees the parameter, whose destructor posts to the live window.
// That second post succeeds, and ProcessPending delivers it.
TEST(EventLoop, ParameterFreedOnAFailedPostMayPostItself) {
    EventLoop loop;
    int delivered = 0;
    CallbackWindow window(loop, [&](Message&) { ++delivered; });
    EXPECT_FALSE(
        PostMessage(0, kUserMessage, 0, std::make_unique<PostsWhenFreed>(window.handle())));
    loop.ProcessPending();
    EXPECT_EQ(delivered, 1);
}

// Three senders keep posting while the window is destroyed. Every post is either accepted or
// refused, and accepted messages still queued at destruction go with the window, leaving nothing
// alive and nothing queued.
TEST(EventLoop, WindowDestroyedWhileOtherThreadsPostLeaksNothing) {
    EventLoop loop;
    auto window = std::make_unique<CallbackWindow>(loop, [](Message&) {});
    const WindowHandle handle = window->handle();
    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t)
        senders.emplace_back([&] {
            for (int i = 0; i < 3000; ++i)
                (PostMessage(handle, kUserMessage, 0, std::make_unique<Counted>(i)) ? accepted
                                                                                    : refused)++;
        });
    // Waiting for more than 100 accepted posts makes the window die while the senders are still
    // busy.
    ASSERT_TRUE(loop.RunUntil([&] { return accepted > 100; }, kTimeout));
    window.reset();
    for (auto& s : senders)
        s.join();
    EXPECT_EQ(accepted + refused, 9000);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(loop.QueuedMessageCount(), 0u);
}

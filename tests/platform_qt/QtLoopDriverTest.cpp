/*
 * Tests QtLoopDriver, which lets Qt's own event loop serve a platform EventLoop. Posted messages,
 * timers, descriptor watches and Quit all take effect while only Qt's loop runs. The helpers
 * runQtUntil and runQtFor spin QCoreApplication::processEvents and never the platform loop, so
 * every delivery a test sees came through the driver. Each test builds the driver right after its
 * loop.
 */
#include "platform/qt/QtLoopDriver.h"
#include "platform/EventLoop.h"
#include "platform/Window.h"
#include "platform/WindowFunctions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

constexpr int kTimeout = 20000; // generous: the helpers return as soon as they are done

// Runs Qt's event loop, not the platform loop, until `done` holds.
bool runQtUntil(const std::function<bool()>& done, int timeoutMs = kTimeout) {
    QTimer heartbeat; // wakes the wait now and then to look at `done`
    heartbeat.start(5);
    QElapsedTimer elapsed;
    elapsed.start();
    // processEvents with WaitForMoreEvents blocks until a Qt event arrives. The heartbeat makes
    // one come every 5 ms or so, which keeps done and the limit checked.
    while (!done()) {
        // Returns false once the limit passes, so a broken driver fails the test instead of
        // hanging it.
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs Qt's loop for at least ms milliseconds, to show that something does not happen in that
// time.
void runQtFor(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    runQtUntil([&] { return elapsed.elapsed() >= ms; });
}

} // namespace

// The senders finish before Qt's loop runs, so all 1500 messages wait in the queue. The driver
// must deliver them all, with each sender's values in order.
TEST(QtLoopDriver, MessagesPostedFromOtherThreadsAreDeliveredByQtsLoop) {
    EventLoop loop;
    QtLoopDriver driver(loop);
    constexpr int kThreads = 3, kPerThread = 500;
    std::vector<std::vector<int>> received(kThreads);
    int total = 0;
    CallbackWindow window(loop, [&](Message& m) {
        std::unique_ptr<int> value = m.takeParam<int>();
        ASSERT_TRUE(value);
        received[m.wParam()].push_back(*value);
        ++total;
    });
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                PostMessage(window.handle(), kUserMessage, t, std::make_unique<int>(i));
        });
    for (auto& s : senders)
        s.join();
    ASSERT_TRUE(runQtUntil([&] { return total == kThreads * kPerThread; }));
    for (const auto& r : received) {
        ASSERT_EQ(r.size(), size_t(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(r[i], i);
    }
}

TEST(QtLoopDriver, AMessagePostedWhileOthersWaitIsStillDelivered) {
    // The third message is posted while the second is queued, so it signals
    // nothing; the driver must see it after the round.
    EventLoop loop;
    QtLoopDriver driver(loop);
    std::vector<uintptr_t> seen;
    CallbackWindow window(loop, [&](Message& m) {
        seen.push_back(m.wParam());
        // This post comes from inside the handler while message 2 is still queued.
        if (m.wParam() == 1)
            PostMessage(window.handle(), kUserMessage, 3, 0);
    });
    PostMessage(window.handle(), kUserMessage, 1, 0);
    PostMessage(window.handle(), kUserMessage, 2, 0);
    ASSERT_TRUE(runQtUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<uintptr_t>{1, 2, 3}));
}

// Without a break, the reposting handler would keep delivering forever. The driver must let Qt's
// zero-delay timer run, which stops the reposting, well before 100000 rounds.
TEST(QtLoopDriver, AHandlerThatKeepsPostingDoesNotStarveQt) {
    EventLoop loop;
    QtLoopDriver driver(loop);
    int rounds = 0;
    bool qtEventSeen = false;
    CallbackWindow window(loop, [&](Message&) {
        if (!qtEventSeen && ++rounds < 100000)
            PostMessage(window.handle(), kUserMessage, 0, 0);
    });
    PostMessage(window.handle(), kUserMessage, 0, 0);
    QTimer::singleShot(0, [&] { qtEventSeen = true; });
    ASSERT_TRUE(runQtUntil([&] { return qtEventSeen; }));
    EXPECT_LT(rounds, 100000);
}

// Each tick must come no sooner than start plus 20 times its count; for example, the third tick,
// at index 2, must be at or after start + 60. After KillTimer, 100 ms of Qt's loop adds no tick.
TEST(QtLoopDriver, TimersTickOnTheRealClockNoSoonerThanTheirPeriod) {
    EventLoop loop;
    QtLoopDriver driver(loop);
    std::vector<uint64_t> ticks;
    uint64_t start = 0;
    CallbackWindow window(loop, [&](Message& m) {
        if (m.id() == kTimerMessage && m.wParam() == 7)
            ticks.push_back(loop.clock().nowMs());
    });
    // Set from a Qt handler, outside any round of the platform loop.
    QTimer::singleShot(0, [&] {
        start = loop.clock().nowMs();
        SetTimer(window.handle(), 7, 20);
    });
    ASSERT_TRUE(runQtUntil([&] { return ticks.size() >= 3; }));
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i], start + 20 * (i + 1));

    KillTimer(window.handle(), 7);
    const size_t afterKill = ticks.size();
    runQtFor(100);
    EXPECT_EQ(ticks.size(), afterKill);
}

// With a ManualClock, the driver delivers the posted message but no tick while real time passes.
// Advancing by 35 then delivers the ticks due at 10, 20 and 30 before advance returns.
TEST(QtLoopDriver, OnAManualClockTimersWaitForTheClock) {
    ManualClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop);
    int ticks = 0, posted = 0;
    CallbackWindow window(loop, [&](Message& m) {
        if (m.id() == kTimerMessage)
            ++ticks;
        else
            ++posted;
    });
    SetTimer(window.handle(), 1, 10);
    PostMessage(window.handle(), kUserMessage, 0, 0);
    ASSERT_TRUE(runQtUntil([&] { return posted == 1; }));
    runQtFor(50);
    EXPECT_EQ(ticks, 0);
    clock.advance(35);
    EXPECT_EQ(ticks, 3);
}

TEST(QtLoopDriver, WatchedDescriptorsAreServedAndMayBeRemovedFromTheirCallback) {
    EventLoop loop;
    QtLoopDriver driver(loop);
    int fds[2];
    // Non-blocking, so a read in the callback never waits.
    ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    std::string got;
    // Declared first and captured by reference, so the callback can read the id that AddFdWatch
    // returns and remove its own watch once it has ab.
    int watch = 0;
    watch = loop.AddFdWatch(fds[0], POLLIN, [&](short revents) {
        EXPECT_TRUE(revents & POLLIN);
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, size_t(n));
        if (got == "ab")
            loop.RemoveFdWatch(watch);
    });
    ASSERT_EQ(write(fds[1], "a", 1), 1);
    ASSERT_TRUE(runQtUntil([&] { return got == "a"; }));
    ASSERT_EQ(write(fds[1], "b", 1), 1);
    ASSERT_TRUE(runQtUntil([&] { return got == "ab"; }));
    ASSERT_EQ(write(fds[1], "c", 1), 1);
    runQtFor(50);
    EXPECT_EQ(got, "ab");
    close(fds[0]);
    close(fds[1]);
}

// Quit from another thread must end QCoreApplication::exec with the same code, so the driver
// passes Quit on to Qt's loop.
TEST(QtLoopDriver, QuitEndsQtsLoopWithItsCode) {
    EventLoop loop;
    QtLoopDriver driver(loop);
    std::thread quitter([&] { loop.Quit(7); });
    const int code = QCoreApplication::exec();
    quitter.join();
    EXPECT_EQ(code, 7);
}

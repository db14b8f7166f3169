/*
 * Tests window timers set with SetTimer and KillTimer on an EventLoop whose ManualClock the test
 * advances. Each advance delivers every tick that came due, in due order, before it returns.
 * TickLog records each tick as id@elapsed, measured from the clock's start of 1000, which turns
 * due order, ties, restarts and removals into plain string lists. Later tests check what a
 * destroyed window loses, that id 0 is refused, and that GetTickCount follows the current loop's
 * clock.
 */
#include "platform/EventLoop.h"
#include "platform/Window.h"
#include "platform/WindowFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Records "id@time" for every tick it receives.
struct TickLog {
    // Starts at 1000 instead of 0, and the logged times are relative to that.
    ManualClock clock{1000};
    EventLoop loop{clock};
    std::vector<std::string> ticks;
    std::function<void(unsigned)> onTick = [](unsigned) {};
    // Declared after clock and loop, so both exist when the window is built. The logged time
    // always equals the tick's due time, which shows that advance stops at each due time to
    // deliver.
    CallbackWindow window{loop, [this](Message& m) {
                              ASSERT_EQ(m.id(), kTimerMessage);
                              auto id = static_cast<unsigned>(m.wParam());
                              ticks.push_back(std::to_string(id) + "@" +
                                              std::to_string(clock.nowMs() - 1000));
                              // Lets a test act from inside a tick, such as killing or setting
                              // timers.
                              onTick(id);
                          }};
};

} // namespace

// Worked case three: over 260 ms, timer 2 ticks at every multiple of 30 up to 240, timer 1 at 100
// and 200, and timer 3 at 250, all merged by due time.
TEST(Timers, FireInDueOrderOnTheManualClock) {
    struct Case {
        std::vector<std::pair<unsigned, unsigned>> timers; // id, period
        uint64_t advance;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{1, 100}}, 99, {}},
        {{{1, 100}}, 350, {"1@100", "1@200", "1@300"}},
        {{{1, 100}, {2, 30}, {3, 250}},
         260,
         {"2@30", "2@60", "2@90", "1@100", "2@120", "2@150", "2@180", "1@200", "2@210", "2@240",
          "3@250"}},
        // Equal due times tick in the order the timers were set.
        {{{7, 50}, {3, 50}}, 100, {"7@50", "3@50", "7@100", "3@100"}},
        // A period below 10 ms is raised to 10.
        {{{1, 0}}, 25, {"1@10", "1@20"}},
    };
    for (const Case& c : cases) {
        TickLog log;
        for (auto [id, period] : c.timers)
            ASSERT_EQ(SetTimer(log.window.handle(), id, period), id);
        log.clock.advance(c.advance);
        EXPECT_EQ(log.ticks, c.expected) << "advance " << c.advance;
    }
}

// Seven steps of 45 ms end at 315 and give the same three ticks as one advance to 315.
TEST(Timers, AdvancingInStepsGivesTheSameTicksAsOneStep) {
    TickLog log;
    SetTimer(log.window.handle(), 1, 100);
    for (int i = 0; i < 7; ++i)
        log.clock.advance(45);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"1@100", "1@200", "1@300"}));
}

TEST(Timers, KilledTimerNeverFires) {
    TickLog log;
    SetTimer(log.window.handle(), 1, 100);
    log.clock.advance(60);
    EXPECT_TRUE(KillTimer(log.window.handle(), 1));
    // The second kill finds no timer and returns false.
    EXPECT_FALSE(KillTimer(log.window.handle(), 1));
    log.clock.advance(1000);
    EXPECT_TRUE(log.ticks.empty());
}

TEST(Timers, TimerKilledWhileItsTickIsPendingNeverFires) {
    // Both come due at 100; the first one's handler kills the second, whose
    // tick is then pending but must not be delivered.
    TickLog log;
    SetTimer(log.window.handle(), 1, 100);
    SetTimer(log.window.handle(), 2, 100);
    log.onTick = [&](unsigned id) {
        if (id == 1)
            KillTimer(log.window.handle(), 2);
    };
    log.clock.advance(300);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"1@100", "1@200", "1@300"}));
}

// Timer 1 kills itself and removes the pending ticks while handling its first tick.
TEST(Timers, RemovingPendingTicksRestartsThePeriod) {
    TickLog log;
    SetTimer(log.window.handle(), 1, 100);
    SetTimer(log.window.handle(), 2, 100);
    log.onTick = [&](unsigned id) {
        if (id == 1) {
            KillTimer(log.window.handle(), 1);
            EXPECT_TRUE(RemovePendingTimerMessages(log.window.handle()));
        }
    };
    log.clock.advance(250);
    // Timer 2's tick at 100 was dropped; its next period ran from 100.
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"1@100", "2@200"}));
}

// Setting id 1 again at 80 with period 50 restarts it from 80, so it ticks at 130 and 180 and the
// original 100 never comes.
TEST(Timers, SettingARunningTimerAgainRestartsIt) {
    TickLog log;
    SetTimer(log.window.handle(), 1, 100);
    log.clock.advance(80);
    SetTimer(log.window.handle(), 1, 50);
    log.clock.advance(120);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"1@130", "1@180"}));
}

// Timer 2 is set inside the tick at 100 and counts from then, so within 170 it ticks at 130 and
// 160.
TEST(Timers, AHandlerMaySetAndKillTimersWhileTheClockAdvances) {
    TickLog log;
    SetTimer(log.window.handle(), 1, 100);
    log.onTick = [&](unsigned id) {
        if (id == 1) {
            KillTimer(log.window.handle(), 1);
            SetTimer(log.window.handle(), 2, 30);
        }
    };
    log.clock.advance(170);
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"1@100", "2@130", "2@160"}));
}

// Destroying the window drops its timers. The loop has no next due time, and SetTimer and
// KillTimer on the old handle fail.
TEST(Timers, DestroyedWindowLosesItsTimers) {
    ManualClock clock;
    EventLoop loop(clock);
    int ticks = 0;
    auto window = std::make_unique<CallbackWindow>(loop, [&](Message&) { ++ticks; });
    WindowHandle handle = window->handle();
    SetTimer(handle, 1, 10);
    window.reset();
    clock.advance(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(loop.NextTimerDue());
    EXPECT_EQ(SetTimer(handle, 1, 10), 0u);
    EXPECT_FALSE(KillTimer(handle, 1));
}

// Id 0 makes SetTimer return 0, the failure value, and nothing is scheduled.
TEST(Timers, InvalidIdentifierIsRefused) {
    TickLog log;
    EXPECT_EQ(SetTimer(log.window.handle(), 0, 100), 0u);
    EXPECT_FALSE(log.loop.NextTimerDue());
}

// The 64-bit manual time is cut to 32 bits: 0xFFFFFFF0 plus 0x20 is 0x100000010, which reads as
// 0x10.
TEST(Timers, TickCountFollowsTheLoopClock) {
    ManualClock clock(0xFFFFFFF0ull);
    EventLoop loop(clock);
    // The free GetTickCount reads the clock of the thread's current loop.
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    clock.advance(0x20);
    // Wraps like the 32-bit millisecond count it stands for.
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(loop.GetTickCount(), 0x10u);
}

// EventLoop::current is the newest loop still alive on this thread, and once every loop is gone it
// is null.
TEST(Timers, TickCountComesFromTheNewestLiveLoopOfTheThread) {
    ManualClock first(100), second(200);
    auto older = std::make_unique<EventLoop>(first);
    {
        auto newer = std::make_unique<EventLoop>(second);
        EXPECT_EQ(GetTickCount(), 200u);
        older.reset(); // destroyed out of order: the newer one stays current
        EXPECT_EQ(GetTickCount(), 200u);
        EXPECT_EQ(EventLoop::current(), newer.get());
    }
    EXPECT_EQ(EventLoop::current(), nullptr);
}

// With the default real clock, RunUntil waits for real time, and two ticks of a 10 ms timer must
// arrive within the limit.
TEST(Timers, RealClockTimerTicks) {
    EventLoop loop;
    std::vector<unsigned> ticks;
    CallbackWindow window(loop, [&](Message& m) { ticks.push_back(m.wParam()); });
    SetTimer(window.handle(), 5, 10);
    ASSERT_TRUE(loop.RunUntil([&] { return ticks.size() >= 2; }, 10000));
    EXPECT_EQ(ticks[0], 5u);
}

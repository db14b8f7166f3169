// QtLoopDriver: runs an EventLoop from Qt's event loop.
//
// A Qt program has one event loop, Qt's; the platform loop with its windows,
// posted messages, timers and watched descriptors must run inside it. The
// driver watches the loop's wake descriptor and every descriptor the loop
// watches with QSocketNotifiers, and arms one QTimer for the earliest timer
// of the loop's clock, so that logic written against the platform layer runs
// unchanged in a Qt program:
//
//   QApplication app(argc, argv);
//   platform::EventLoop loop;                   // on the real clock
//   platform::QtLoopDriver driver(loop);
//   ...                                          // windows, timers, PostMessage
//   return app.exec();                          // loop.Quit(n) ends it with n
//
// On a ManualClock the driver delivers posted messages and descriptors as they
// come, but timers only come due through ManualClock::advance, as in tests
// without Qt. The driver lives on the loop's thread and must not outlive the
// loop.
#pragma once

#include "platform/EventLoop.h"

#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace platform {

class QtLoopDriver final : private EventLoop::Driver {
public:
    explicit QtLoopDriver(EventLoop& loop);
    QtLoopDriver(const QtLoopDriver&) = delete;
    QtLoopDriver& operator=(const QtLoopDriver&) = delete;
    ~QtLoopDriver();

    EventLoop& loop() const { return loop_; }

private:
    struct Watch;

    void scheduleChanged() override;
    void onWake();
    void runRound();
    void armTimer();
    void syncWatches();

    EventLoop& loop_;
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
    std::unique_ptr<QTimer> timer_; // the earliest timer of the loop, or the next round
    std::vector<std::unique_ptr<Watch>> watches_;
};

} // namespace platform

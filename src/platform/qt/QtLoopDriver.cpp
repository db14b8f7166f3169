/*
 * Runs a platform EventLoop inside Qt's event loop. The constructor makes itself the loop's
 * driver; a notifier on the wake descriptor and a single-shot QTimer both lead to runRound, which
 * processes pending work and re-arms the timer. The loop calls scheduleChanged, which matches the
 * notifiers to the loop's FdWatches and re-arms the timer. Each watched descriptor has one Watch
 * under the loop's watch id, with one notifier per readiness kind. An activation dispatches to the
 * loop and re-arms the timer.
 */
#include "platform/qt/QtLoopDriver.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>

#include <algorithm>
#include <climits>

namespace platform {

// One watched descriptor: a notifier per kind of readiness it waits for.
struct QtLoopDriver::Watch {
    int id;
    std::vector<QSocketNotifier*> notifiers; // deleted later: one may be emitting

    ~Watch() {
        for (QSocketNotifier* n : notifiers) {
            // Disabling first stops further activations while deletion is deferred.
            n->setEnabled(false);
            n->deleteLater();
        }
    }
};

QtLoopDriver::QtLoopDriver(EventLoop& loop) : loop_(loop) {
    wakeNotifier_ = std::make_unique<QSocketNotifier>(loop.wakeDescriptor(), QSocketNotifier::Read);
    QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, [this] { onWake(); });
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { runRound(); });
    // After this the loop reports schedule changes. The first sync and arm below pick up watches
    // and timers registered before the driver existed.
    loop_.setDriver(this);
    syncWatches();
    armTimer();
}

QtLoopDriver::~QtLoopDriver() {
    // Detaching keeps the loop from calling scheduleChanged on a destroyed driver.
    loop_.setDriver(nullptr);
}

void QtLoopDriver::scheduleChanged() {
    syncWatches();
    armTimer();
}

void QtLoopDriver::onWake() {
    // A value means an exit code was requested. QCoreApplication::exit only takes effect once
    // control is back in Qt's loop, so this round still runs.
    if (std::optional<int> exitCode = loop_.acknowledgeWake())
        QCoreApplication::exit(*exitCode);
    runRound();
}

void QtLoopDriver::runRound() {
    loop_.ProcessPending();
    armTimer();
}

void QtLoopDriver::armTimer() {
    // A message posted while a round ran (the queue was not empty, so it
    // signalled nothing) waits for the next round; Qt's own events go first.
    if (loop_.QueuedMessageCount() > 0) {
        timer_->start(0);
        return;
    }
    std::optional<uint64_t> due = loop_.NextTimerDue();
    // A manual clock gets no Qt timer; its timers come due only through ManualClock::advance.
    if (!due || loop_.clock().isManual()) {
        timer_->stop();
        return;
    }
    const uint64_t now = loop_.clock().nowMs();
    // A due time already past gives 0, which fires at once. Due 1500 at now 1200 waits 300 ms.
    const uint64_t wait = *due > now ? *due - now : 0;
    // QTimer takes int milliseconds, so longer waits are clamped to INT_MAX.
    timer_->start(static_cast<int>(std::min<uint64_t>(wait, INT_MAX)));
}

void QtLoopDriver::syncWatches() {
    const std::vector<EventLoop::FdWatchInfo> current = loop_.FdWatches();
    // Removes watches whose id the loop no longer reports; ~Watch disables their notifiers and
    // deletes them later.
    std::erase_if(watches_, [&](const std::unique_ptr<Watch>& w) {
        return std::none_of(current.begin(), current.end(),
                            [&](const EventLoop::FdWatchInfo& c) { return c.id == w->id; });
    });
    for (const EventLoop::FdWatchInfo& info : current) {
        if (std::any_of(watches_.begin(), watches_.end(),
                        [&](const std::unique_ptr<Watch>& w) { return w->id == info.id; }))
            continue;
        auto watch = std::make_unique<Watch>();
        watch->id = info.id;
        const std::pair<short, QSocketNotifier::Type> kinds[] = {
            {POLLIN, QSocketNotifier::Read},
            {POLLOUT, QSocketNotifier::Write},
            {POLLPRI, QSocketNotifier::Exception}};
        for (const auto& [pollEvent, type] : kinds) {
            // Events POLLIN|POLLOUT give two notifiers, one Read and one Write.
            if (!(info.events & pollEvent))
                continue;
            auto* notifier = new QSocketNotifier(info.fd, type);
            const int id = info.id;
            const short revents = pollEvent;
            // Copying id and revents lets each notifier report only its own readiness kind under
            // its own watch id.
            QObject::connect(notifier, &QSocketNotifier::activated, [this, id, revents] {
                loop_.DispatchFdWatch(id, revents);
                armTimer();
            });
            watch->notifiers.push_back(notifier);
        }
        watches_.push_back(std::move(watch));
    }
}

} // namespace platform

// ClipWatcher: keeps the history of the desktop clipboard while the panel
// lives.
//
// It listens to the clipboard's change notices (on X11 those of the
// CLIPBOARD selection, not the mouse selection) and records every text
// copied anywhere, this program included, in its ClipHistory. After each
// notice, recorded or not, its observer hears of it.
//
//   ClipWatcher watcher(15, 2048);
//   watcher.start(&panel);            // panel.onClipboardChanged(watcher) from now on
//   ... watcher.entries() ...         // newest first
//   watcher.clear();                  // the observer hears of it too
//   watcher.stop();
#pragma once

#include "control/clipboard/ClipHistory.h"

#include <QMetaObject>

class ClipWatcher;

class ClipWatcherObserver {
public:
    // After every change of the history, and after every clipboard notice.
    virtual void onClipboardChanged(ClipWatcher& watcher) = 0;

protected:
    ~ClipWatcherObserver() = default;
};

class ClipWatcher {
public:
    static constexpr int kPanelEntries = 15;
    static constexpr int kPanelLength = 2048;

    ClipWatcher(int maxEntries, int maxLength) : history_(maxEntries, maxLength) {}
    ~ClipWatcher() { stop(); }
    ClipWatcher(const ClipWatcher&) = delete;
    ClipWatcher& operator=(const ClipWatcher&) = delete;

    // Starts listening; false when the program has no clipboard (no
    // graphical application object).
    bool start(ClipWatcherObserver* observer);
    void stop();
    bool started() const { return started_; }

    // Deletes every entry and tells the observer.
    void clear();
    const std::deque<ClipEntry>& entries() const { return history_.entries(); }
    const ClipHistory& history() const { return history_; }

    // Puts `text` on the clipboard as plain text (it comes back as the newest entry).
    static void setClipboardText(std::string_view text);
    // The clipboard's text as bytes; empty when it holds none.
    static StringX clipboardText();

private:
    // One clipboard notice: record its text, tell the observer.
    void onClipboardNotice();

    ClipHistory history_;
    ClipWatcherObserver* observer_ = nullptr;
    bool started_ = false;
    QMetaObject::Connection connection_;
};

// EventLog: the process-wide diagnostic log.
//
// Any thread may report a line with a severity level; the log stamps it with
// the level name and the local time and hands it to the installed LogStream:
//
//   **EventLog - [Error, 24/03/2007, 14:05:09]: Invalid number of arguments
//
// Callers test IsEnabled() before building a text; QOR_LOG does that, so its
// text argument costs nothing while logging is off:
//
//   QOR_LOG(LogLevel::Warning, "Failed to open " + path);
//
// Formatting runs outside the lock; only the write to the stream and the
// installation or removal of a stream are serialised. The log is a
// diagnostic aid: nothing it does reports a failure to its caller.
#pragma once

#include "core/LogStream.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

namespace LogLevel {
constexpr int Remark = 0, Debug = 1, Warning = 2, Error = 3, Assertion = 4;
}

class EventLog {
public:
    static EventLog& Instance();

    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool IsEnabled() const { return enabled_.load(std::memory_order_relaxed); }
    void SetEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }

    // Installs `stream` (replacing, without a shutdown line, any stream
    // installed before) and writes the "Initialised" line. False, and no
    // stream installed, when `stream` is null.
    bool Init(std::unique_ptr<LogStream> stream, int style, bool flushAfterEachLine);
    // Writes the "Shutdown" line and removes the stream; nothing when none is installed.
    void Shutdown();
    // `sourceFile` and `sourceLine` are accepted for the caller's convenience and not written.
    void Log(int level, std::string_view text, const char* sourceFile, int sourceLine);

    // The name written for a level code: "Remark" ... "Assertion", else "<unknown>".
    static std::string_view LevelName(int level);

private:
    std::unique_ptr<LogStream> stream_;
    int style_ = 0;
    bool flushAfterEachLine_ = false;
    std::atomic<bool> streaming_{false}; // stream_ is set; read without the lock
    std::atomic<bool> enabled_{true};
    std::mutex lock_;
};

#define QOR_LOG(level, text)                                                                       \
    do {                                                                                           \
        if (EventLog::Instance().IsEnabled())                                                      \
            EventLog::Instance().Log((level), (text), __FILE__, __LINE__);                         \
    } while (0)

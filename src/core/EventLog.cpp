/*
 * Implements the event log: streaming_ is a quick unlocked test, and stream_ is tested again under
 * lock_ before each write, since Init or Shutdown on another thread may have removed it meanwhile.
 */
#include "core/EventLog.h"

#include <ctime>

namespace {
constexpr std::string_view initialisedLine = "----[Event Log Initialised]------------\n";
constexpr std::string_view shutdownLine = "----[Event Log Shutdown]---------------\n";
} // namespace

EventLog& EventLog::Instance() {
    // A function-local static: built once on the first call even when threads race, and destroyed
    // at exit, when its destructor writes the shutdown line.
    static EventLog log;
    return log;
}

EventLog::~EventLog() {
    Shutdown();
}

std::string_view EventLog::LevelName(int level) {
    switch (level) {
    case LogLevel::Remark:
        return "Remark";
    case LogLevel::Debug:
        return "Debug";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Assertion:
        return "Assertion";
    default:
        return "<unknown>";
    }
}

bool EventLog::Init(std::unique_ptr<LogStream> stream, int style, bool flushAfterEachLine) {
    std::lock_guard guard(lock_);
    // The old stream is dropped and streaming_ cleared first, so a null stream leaves logging off
    // rather than on the old stream.
    stream_.reset();
    streaming_ = false;
    if (!stream)
        return false;
    stream_ = std::move(stream);
    style_ = style;
    flushAfterEachLine_ = flushAfterEachLine;
    stream_->Write(TextBuffer(initialisedLine));
    streaming_ = true;
    return true;
}

void EventLog::Shutdown() {
    if (!streaming_)
        return;
    TextBuffer line(shutdownLine);
    std::lock_guard guard(lock_);
    if (!stream_)
        return;
    stream_->Write(line);
    stream_.reset();
    streaming_ = false;
}

void EventLog::Log(int level, std::string_view text, const char*, int) {
    if (!streaming_)
        return;
    char time[200];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be had or formatted, the line carries an empty time.
    if (!localtime_r(&now, &local) ||
        !std::strftime(time, sizeof time, "%d/%m/%Y, %H:%M:%S", &local))
        time[0] = '\0';
    TextBuffer line;
    line.append("**EventLog - [")
        .append(LevelName(level))
        .append(", ")
        .append(time)
        .append("]: ")
        .append(text)
        .appendEndOfLine();
    std::lock_guard guard(lock_);
    if (!stream_)
        return;
    stream_->Write(line);
    if (flushAfterEachLine_)
        stream_->Flush();
}

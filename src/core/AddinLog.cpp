/*
 * Implements the add-in log. AddinLog guards every call with one mutex, formats each line as "-->
 * " + text + suffix and hands it to its current stream. AddinBufferLogStream gathers lines in
 * memory and appends them to its file only at End. Start shuts down any running stream first, and
 * lines logged while no stream is set are dropped.
 */
#include "core/AddinLog.h"

#include <algorithm>
#include <cstdio>
#include <string>

void AddinBufferLogStream::Begin() {
    buffer_ += "Stream Initialised\n";
}

void AddinBufferLogStream::Write(std::string_view text) {
    buffer_ += text;
}

void AddinBufferLogStream::End() {
    buffer_ += "Stream Shutdown\n";
    buffer_ += "Stream Flushed\n";
    // "a+" appends, creating the file when missing; if the open fails, the buffered lines are lost
    // because the buffer is cleared anyway.
    if (FILE* file = std::fopen(path_.c_str(), "a+")) {
        std::fwrite(buffer_.data(), 1, buffer_.length(), file);
        std::fclose(file);
    }
    buffer_.clear();
}

StringX AddinLog::LogPathFor(std::string_view modulePath) {
    // "/opt/qor/QorVc6AddIn.dll" loses "dll" and becomes "/opt/qor/QorVc6AddIn.log"; a path of
    // three characters or fewer gives just "log".
    modulePath.remove_suffix(std::min<size_t>(3, modulePath.size()));
    return StringX(modulePath) + "log";
}

std::unique_ptr<AddinLogStream> AddinLog::StreamFor(bool loggingOn, std::string_view modulePath) {
    if (!loggingOn)
        return std::make_unique<AddinNullLogStream>();
    return std::make_unique<AddinBufferLogStream>(LogPathFor(modulePath).view());
}

void AddinLog::Start(std::unique_ptr<AddinLogStream> stream) {
    std::lock_guard guard(lock_);
    // shutdownLocked is used here because lock_ is already held and std::mutex is not recursive.
    shutdownLocked();
    stream_ = std::move(stream);
    // A null stream leaves the log stopped, so later Log calls write nothing.
    if (!stream_)
        return;
    stream_->Begin();
    writeLine("==> Event log started", {});
}

void AddinLog::Shutdown() {
    std::lock_guard guard(lock_);
    shutdownLocked();
}

void AddinLog::shutdownLocked() {
    if (!stream_)
        return;
    writeLine("==> Event log shutdown", {});
    stream_->End();
    stream_.reset();
}

void AddinLog::Log(std::string_view text) {
    std::lock_guard guard(lock_);
    writeLine(text, {});
}

void AddinLog::Log(std::string_view text, int value) {
    // The suffix is built before locking, which keeps the locked section short.
    std::string suffix = " (" + std::to_string(value) + ")";
    std::lock_guard guard(lock_);
    writeLine(text, suffix);
}

void AddinLog::Log(std::string_view text, int first, int second) {
    // Log("x", 3, -1) gives the suffix " (3, -1)".
    std::string suffix = " (" + std::to_string(first) + ", " + std::to_string(second) + ")";
    std::lock_guard guard(lock_);
    writeLine(text, suffix);
}

void AddinLog::writeLine(std::string_view text, std::string_view suffix) {
    if (!stream_)
        return;
    std::string line;
    // The 5 is the four characters of "--> " plus the newline.
    line.reserve(text.size() + suffix.size() + 5);
    line.append("--> ").append(text).append(suffix).append("\n");
    stream_->Write(line);
}

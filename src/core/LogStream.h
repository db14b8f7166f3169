// The outputs of the event log. A LogStream takes finished lines; it neither
// formats nor locks (the EventLog serialises every call).
//
//   NullLogStream      discards everything
//   DebugLogStream     the debugger channel; standard error on this platform
//   TextFileLogStream  a text file, appended to or truncated
//   MultiLogStream     fans each call out to the streams it owns, in order
//
//   auto multi = std::make_unique<MultiLogStream>();
//   multi->AddStream(std::make_unique<TextFileLogStream>("QorCtrl.log", true));
//   multi->AddStream(std::make_unique<DebugLogStream>());
//   EventLog::Instance().Init(std::move(multi), 0, false);
#pragma once

#include "core/StringX.h"
#include "core/TextBuffer.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

class LogStream {
public:
    virtual ~LogStream() = default;
    virtual LogStream& Write(std::string_view text);
    virtual LogStream& Write(const TextBuffer& buffer);
    virtual void Flush();
};

class NullLogStream : public LogStream {};

class DebugLogStream : public LogStream {
public:
    LogStream& Write(std::string_view text) override;
    LogStream& Write(const TextBuffer& buffer) override;
};

class TextFileLogStream : public LogStream {
public:
    // Opens (creating it if missing) `path`; with `append` the old contents
    // stay and writing goes to the end, without it the file is truncated. A
    // file that cannot be opened is reported as a warning and later writes
    // are dropped.
    TextFileLogStream(const StringX& path, bool append);
    ~TextFileLogStream() override;
    TextFileLogStream(const TextFileLogStream&) = delete;
    TextFileLogStream& operator=(const TextFileLogStream&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    LogStream& Write(std::string_view text) override;
    LogStream& Write(const TextBuffer& buffer) override;
    void Flush() override;

private:
    FILE* file_ = nullptr;
};

class MultiLogStream : public LogStream {
public:
    MultiLogStream() = default;
    ~MultiLogStream() override;
    void AddStream(std::unique_ptr<LogStream> stream);
    LogStream& Write(std::string_view text) override;
    LogStream& Write(const TextBuffer& buffer) override;
    void Flush() override;

private:
    std::vector<std::unique_ptr<LogStream>> streams_; // in the order added
};

// AddinLog: the Visual C++ 6 add-in's own log, simpler than the EventLog.
//
// Lines carry no time and no level; while the add-in is loaded they collect
// in memory and reach the file in one piece when it shuts down:
//
//   AddinLog log;
//   log.Start(AddinLog::StreamFor(true, "/opt/qor/QorVc6AddIn.dll"));
//   log.Log("Connecting", 3);              // "--> Connecting (3)\n"
//   log.Shutdown();                        // appends everything to QorVc6AddIn.log
//
// The file then holds:
//
//   Stream Initialised
//   --> ==> Event log started
//   --> Connecting (3)
//   --> ==> Event log shutdown
//   Stream Shutdown
//   Stream Flushed
#pragma once

#include "core/StringX.h"

#include <memory>
#include <mutex>
#include <string_view>

class AddinLogStream {
public:
    virtual ~AddinLogStream() = default;
    virtual void Begin() {}
    virtual void Write(std::string_view) {}
    virtual void End() {}
};

// Discards everything: the add-in's log while logging is off.
class AddinNullLogStream : public AddinLogStream {};

// Buffers every line and appends the whole buffer to its file on End.
class AddinBufferLogStream : public AddinLogStream {
public:
    explicit AddinBufferLogStream(std::string_view path) : path_(path) {}
    void Begin() override;
    void Write(std::string_view text) override;
    void End() override;
    const StringX& Buffered() const { return buffer_; }

private:
    StringX path_;
    StringX buffer_;
};

class AddinLog {
public:
    AddinLog() = default;
    ~AddinLog() { Shutdown(); }
    AddinLog(const AddinLog&) = delete;
    AddinLog& operator=(const AddinLog&) = delete;

    // The module's path with its last three characters replaced by "log".
    static StringX LogPathFor(std::string_view modulePath);
    // The buffering stream on LogPathFor(modulePath) when logging is on, else one that discards.
    static std::unique_ptr<AddinLogStream> StreamFor(bool loggingOn, std::string_view modulePath);

    // Begins `stream` and logs "==> Event log started"; a log already started is shut down first.
    void Start(std::unique_ptr<AddinLogStream> stream);
    // Logs "==> Event log shutdown" and ends the stream; nothing when not started.
    void Shutdown();

    void Log(std::string_view text);
    void Log(std::string_view text, int value);             // text + " (%i)"
    void Log(std::string_view text, int first, int second); // text + " (%i, %i)"

private:
    void writeLine(std::string_view text, std::string_view suffix);
    void shutdownLocked();

    std::mutex lock_;
    std::unique_ptr<AddinLogStream> stream_;
};

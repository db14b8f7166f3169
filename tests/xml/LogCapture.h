// Installs a log stream that collects every line in a string while the
// object lives, with logging switched on (or off, when asked).
#pragma once

#include "core/EventLog.h"
#include "core/LogStream.h"

#include <memory>
#include <string>

class LogCapture {
public:
    explicit LogCapture(bool enabled = true) {
        EventLog::Instance().Init(std::make_unique<Stream>(text_), 0, false);
        EventLog::Instance().SetEnabled(enabled);
    }
    ~LogCapture() {
        EventLog::Instance().Init(nullptr, 0, false);
        EventLog::Instance().SetEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }

private:
    class Stream : public LogStream {
    public:
        explicit Stream(std::string& text) : text_(text) {}
        LogStream& Write(std::string_view text) override {
            text_.append(text);
            return *this;
        }
        LogStream& Write(const TextBuffer& buffer) override { return Write(buffer.view()); }

    private:
        std::string& text_;
    };
    std::string text_;
};

// Installs a log stream that collects every line in a string while the
// object lives, with logging switched on (or off, when asked).
#pragma once

#include "common/CaptureLogStream.h"
#include "core/EventLog.h"

#include <memory>
#include <string>
#include <vector>

class LogCapture {
public:
    explicit LogCapture(bool enabled = true) {
        EventLog::Instance().Init(std::make_unique<CaptureLogStream>(text_), 0, false);
        EventLog::Instance().SetEnabled(enabled);
    }
    ~LogCapture() {
        EventLog::Instance().Init(nullptr, 0, false);
        EventLog::Instance().SetEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }

    // The lines "**EventLog - [Level, date, time]: message" as "Level: message".
    std::vector<std::string> messages() const {
        static const std::string kPrefix = "**EventLog - [";
        std::vector<std::string> out;
        size_t at = 0;
        while ((at = text_.find(kPrefix, at)) != std::string::npos) {
            size_t comma = text_.find(',', at);
            size_t colon = text_.find("]: ", at);
            size_t end = text_.find_first_of("\r\n", at);
            if (comma == std::string::npos || colon == std::string::npos)
                break;
            out.push_back(text_.substr(at + kPrefix.size(), comma - at - kPrefix.size()) + ": " +
                          text_.substr(colon + 3, end - (colon + 3)));
            at = colon;
        }
        return out;
    }

private:
    std::string text_;
};

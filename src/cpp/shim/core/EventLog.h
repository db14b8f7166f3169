// Temporary stand-in until the core library lands on main.
#pragma once
#include <functional>
#include <string>
#include <string_view>
namespace LogLevel {
constexpr int Remark = 0, Debug = 1, Warning = 2, Error = 3, Assertion = 4;
}
class EventLog {
public:
    // One log for the whole process, made on first use.
    static EventLog& Instance() {
        static EventLog log;
        return log;
    }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // The file and line are ignored, and without a sink the text is dropped.
    void Log(int level, std::string_view text, const char*, int) {
        if (sink)
            sink(level, std::string(text));
    }
    std::function<void(int, std::string)> sink;

private:
    // Logging is off until SetEnabled(true), so QOR_LOG does nothing by default.
    bool enabled_ = false;
};
// Tests IsEnabled first, so `text` is not evaluated while logging is off. The do-while(0) keeps
// the macro one statement after an unbraced if.
#define QOR_LOG(level, text)                                                                       \
    do {                                                                                           \
        if (EventLog::Instance().IsEnabled())                                                      \
            EventLog::Instance().Log((level), (text), __FILE__, __LINE__);                         \
    } while (0)

// A LogStream that records what reaches it, for tests of the log's output.
#pragma once

#include "core/LogStream.h"

#include <string>

class CaptureLogStream : public LogStream {
public:
    // `text` receives every write; `flushes` counts Flush calls; `destroyed`
    // is set when the log deletes the stream.
    CaptureLogStream(std::string& text, int* flushes = nullptr, bool* destroyed = nullptr)
        : text_(text), flushes_(flushes), destroyed_(destroyed) {}
    ~CaptureLogStream() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    LogStream& Write(std::string_view text) override {
        text_.append(text);
        return *this;
    }
    LogStream& Write(const TextBuffer& buffer) override { return Write(buffer.view()); }
    void Flush() override {
        if (flushes_)
            ++*flushes_;
    }

private:
    std::string& text_;
    int* flushes_;
    bool* destroyed_;
};

// Temporary stand-in until the core library lands on main.
#pragma once
#include "core/StreamException.h"
#include "core/StringX.h"
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
// Reads characters a block at a time through the subclass's ReadRaw. Start must run before any
// read, since it rewinds the source and loads the first block.
class CharInputStream {
public:
    virtual ~CharInputStream() = default;
    void Start() {
        Rewind();
        pos_ = len_ = 0;
        fill();
    }
    // Loads the next block once the current one is used up. Throws StreamOverrunException when
    // ReadRaw then gives nothing.
    char Current() {
        if (pos_ >= len_ && !fill())
            throw StreamOverrunException();
        return buf_[pos_];
    }
    // Never reads from the source. A step onto the block's end is picked up by the next Current,
    // which refills.
    void Advance() {
        if (pos_ < len_)
            ++pos_;
    }
    // Looks only inside the loaded block and never refills, so an offset at or past the block's
    // end throws even when the source has more.
    char Peek(unsigned offset) {
        if (pos_ + offset >= len_)
            throw StreamOverrunException();
        return buf_[pos_ + offset];
    }

protected:
    virtual void Rewind() = 0;
    virtual uint16_t ReadRaw(char* destination, uint16_t maximum) = 0;

private:
    bool fill() {
        if (pos_ < len_)
            return true;
        len_ = ReadRaw(buf_, sizeof buf_);
        pos_ = 0;
        return len_ > 0;
    }
    // 65000 bytes fits the uint16_t count that ReadRaw returns.
    char buf_[65000];
    unsigned pos_ = 0, len_ = 0;
};
class StringXCharInputStream : public CharInputStream {
public:
    explicit StringXCharInputStream(std::string_view text) : text_(text) {}

protected:
    void Rewind() override { at_ = 0; }
    uint16_t ReadRaw(char* d, uint16_t m) override {
        size_t n = std::min<size_t>(m, text_.size() - at_);
        text_.copy(d, n, at_);
        at_ += n;
        return static_cast<uint16_t>(n);
    }

private:
    std::string text_;
    size_t at_ = 0;
};
class FileCharInputStream : public CharInputStream {
public:
    // When fopen fails, f_ stays null and ReadRaw returns 0, so the stream reads as empty; isOpen
    // tells the two cases apart.
    explicit FileCharInputStream(const StringX& path) : f_(std::fopen(path.c_str(), "rb")) {}
    ~FileCharInputStream() override {
        if (f_)
            std::fclose(f_);
    }
    bool isOpen() const { return f_ != nullptr; }

protected:
    void Rewind() override {
        if (f_)
            std::rewind(f_);
    }
    uint16_t ReadRaw(char* d, uint16_t m) override {
        return f_ ? static_cast<uint16_t>(std::fread(d, 1, m, f_)) : 0;
    }

private:
    FILE* f_;
};

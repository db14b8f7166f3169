// TextBuffer: the growable character buffer in which log lines and exception
// messages are built.
//
// Growth follows a fixed rule so that buffers of the same history end with the
// same capacity: to hold n characters (plus the NUL) the new capacity is the
// minimum capacity if that already exceeds n; else, with a growth step s,
// s * (n / s + 1); else the minimum capacity doubled until it reaches n + 1.
//
//   TextBuffer line;                 // minimum 32, step 0
//   line.append("level ").appendInt(3).appendEndOfLine();   // "level 3\n"
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

class TextBuffer {
public:
    // An empty buffer for a log line: minimum capacity 32, growth step 0.
    TextBuffer() = default;
    // A buffer holding `text`: minimum capacity 32, growth step 32.
    explicit TextBuffer(std::string_view text);
    TextBuffer(const TextBuffer& other);
    TextBuffer& operator=(const TextBuffer& other);

    TextBuffer& append(std::string_view text);
    // Appends `value` in decimal, as "%i" writes it.
    TextBuffer& appendInt(int value);
    TextBuffer& appendEndOfLine() { return append("\n"); }

    size_t length() const { return length_; }
    size_t capacity() const { return capacity_; }
    // Never null: a never-allocated buffer first gets an empty text in a fresh
    // block of the minimum capacity.
    const char* chars();
    std::string_view view() const { return {data_ ? data_.get() : "", length_}; }

private:
    void ensureCapacity(size_t n);

    size_t capacity_ = 0;          // bytes allocated for data_
    size_t length_ = 0;            // characters, without the terminating NUL
    std::unique_ptr<char[]> data_; // null until the first allocation
    size_t minimumCapacity_ = 32;
    size_t growthStep_ = 0;
};

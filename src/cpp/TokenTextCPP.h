// TokenTextCPP: the text of a lexer token.
//
// The lexer sets a text for every token it makes, and its token objects are
// reused token after token, so the text's storage is too: texts of up to 32
// bytes (nearly all) live in the object and are set by a few inline moves,
// longer ones in a heap block that later tokens reuse. Read through view():
//
//   TokenTextCPP t;
//   t.assign("operator");
//   t += '=';
//   t.view() == "operator="
#pragma once

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string_view>

class TokenTextCPP {
public:
    TokenTextCPP() = default;
    TokenTextCPP(std::string_view text) { assign(text); }
    TokenTextCPP(const TokenTextCPP& other) { assign(other.view()); }
    TokenTextCPP& operator=(const TokenTextCPP& other) {
        if (this != &other)
            assign(other.view());
        return *this;
    }

    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](size_t i) const { return data_[i]; }

    void clear() { size_ = 0; }
    void assign(std::string_view text) {
        size_ = 0;
        append(text);
    }
    // `text` may lie in this text's own storage.
    void append(std::string_view text) {
        if (text.size() > capacity_ - size_)
            return appendGrowing(text);
        copyShort(data_ + size_, text.data(), text.size());
        size_ += static_cast<uint32_t>(text.size());
    }
    TokenTextCPP& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    TokenTextCPP& operator+=(char c) {
        if (size_ == capacity_)
            return *this += std::string_view(&c, 1);
        data_[size_++] = c;
        return *this;
    }

    friend bool operator==(const TokenTextCPP& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const TokenTextCPP& a, const char* b) {
        return a.view() == std::string_view(b);
    }

private:
    static constexpr uint32_t kInline = 32;

    // Copies without a library call or a loop for the short texts tokens
    // have: two possibly overlapping moves cover every length from 4 to 16,
    // three single bytes the lengths below, and no byte outside
    // [source, source + n) is read. Source and target may overlap only
    // when equal.
    static void copyShort(char* target, const char* source, size_t n) {
        if (n > 16) {
            std::memmove(target, source, n);
        } else if (n >= 8) {
            uint64_t head, tail;
            std::memcpy(&head, source, 8);
            std::memcpy(&tail, source + n - 8, 8);
            std::memcpy(target, &head, 8);
            std::memcpy(target + n - 8, &tail, 8);
        } else if (n >= 4) {
            uint32_t head, tail;
            std::memcpy(&head, source, 4);
            std::memcpy(&tail, source + n - 4, 4);
            std::memcpy(target, &head, 4);
            std::memcpy(target + n - 4, &tail, 4);
        } else if (n > 0) {
            // One, two or three bytes: first, middle and last cover them all.
            const char first = source[0], middle = source[n / 2], last = source[n - 1];
            target[0] = first;
            target[n / 2] = middle;
            target[n - 1] = last;
        }
    }
    void appendGrowing(std::string_view text);

    char* data_ = inline_;
    uint32_t size_ = 0;
    uint32_t capacity_ = kInline;
    std::unique_ptr<char[]> heap_; // data_ once a text outgrew inline_
    char inline_[kInline];
};

std::ostream& operator<<(std::ostream& out, const TokenTextCPP& text);

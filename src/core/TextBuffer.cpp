/*
 * Implements TextBuffer's constructors, copying and appending. Every write goes through
 * ensureCapacity, which applies the header's growth rule and keeps a NUL after the text. A copy
 * takes the source's minimum capacity and growth step and then appends its text, so copies keep
 * growing by the same rule.
 */
#include "core/TextBuffer.h"

#include <cstdio>
#include <cstring>

TextBuffer::TextBuffer(std::string_view text) : growthStep_(32) {
    append(text);
}

TextBuffer::TextBuffer(const TextBuffer& other)
    : minimumCapacity_(other.minimumCapacity_), growthStep_(other.growthStep_) {
    append(other.view());
}

TextBuffer& TextBuffer::operator=(const TextBuffer& other) {
    if (this != &other) {
        // Only the length is reset: the old block stays, so append reuses it when it is already
        // large enough and ensureCapacity copies no old bytes.
        length_ = 0;
        minimumCapacity_ = other.minimumCapacity_;
        growthStep_ = other.growthStep_;
        append(other.view());
    }
    return *this;
}

void TextBuffer::ensureCapacity(size_t n) {
    // One byte beyond n is kept for the NUL. With step 32 and n = 40, the capacity is 32 * (40 /
    // 32 + 1) = 64; with step 0 and minimum 32, 32 doubles once to 64, the first value above 40.
    if (capacity_ >= n + 1)
        return;
    size_t capacity;
    if (minimumCapacity_ > n)
        capacity = minimumCapacity_;
    else if (growthStep_ != 0)
        capacity = growthStep_ * (n / growthStep_ + 1);
    else
        for (capacity = minimumCapacity_ ? minimumCapacity_ : 1; capacity < n + 1;)
            capacity *= 2;
    auto block = std::make_unique<char[]>(capacity);
    if (data_)
        std::memcpy(block.get(), data_.get(), length_);
    // Written even when there was no old text, so a fresh block is already a valid empty text;
    // chars() relies on this.
    block[length_] = '\0';
    data_ = std::move(block);
    capacity_ = capacity;
}

TextBuffer& TextBuffer::append(std::string_view text) {
    ensureCapacity(length_ + text.size());
    std::memcpy(data_.get() + length_, text.data(), text.size());
    length_ += text.size();
    data_[length_] = '\0';
    return *this;
}

TextBuffer& TextBuffer::appendInt(int value) {
    char digits[16];
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, is 11 characters plus the NUL.
    int n = std::snprintf(digits, sizeof digits, "%i", value);
    return append(std::string_view(digits, static_cast<size_t>(n)));
}

const char* TextBuffer::chars() {
    ensureCapacity(length_);
    return data_.get();
}

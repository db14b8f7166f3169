/*
 * Holds the token text's growth step, which copies the text into a bigger heap block, and its
 * stream output.
 */
#include "cpp/TokenTextCPP.h"

#include <algorithm>
#include <ostream>

void TokenTextCPP::appendGrowing(std::string_view text) {
    const size_t size = size_ + text.size();
    // Capacity at least doubles: a full 32-byte inline text plus 5 bytes gets max(37, 64) = 64.
    const size_t capacity = std::max<size_t>(size, 2 * size_t(capacity_));
    auto block = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(block.get(), data_, size_);
    // `text` may lie in the old block, which is freed only below.
    std::memcpy(block.get() + size_, text.data(), text.size());
    heap_ = std::move(block);
    data_ = heap_.get();
    size_ = static_cast<uint32_t>(size);
    capacity_ = static_cast<uint32_t>(capacity);
}

std::ostream& operator<<(std::ostream& out, const TokenTextCPP& text) {
    return out << text.view();
}

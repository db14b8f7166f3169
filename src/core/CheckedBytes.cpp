/*
 * Implements the block checks behind CheckedBytes::require: a block's bit in checked_ is set only
 * after its checksum matched, so a failed block is checked again on each later read.
 */
#include "core/CheckedBytes.h"

#include "core/Checksum.h"

#include <algorithm>
#include <bit>

// checked_ holds one bit per block in 64-bit words, rounded up: 130 blocks take 3 words.
CheckedBytes::CheckedBytes(const char* begin, size_t size, std::span<const uint64_t> sums)
    : begin_(begin), size_(size), sums_(sums), checked_((blockCount(size) + 63) / 64, 0) {
    // A table too short for the region leaves its tail unprovable: every
    // block without a checksum fails.
    if (sums_.size() > blockCount(size))
        sums_ = sums_.first(blockCount(size));
}

bool CheckedBytes::allChecked(size_t first, size_t last) const {
    for (size_t b = first; b <= last; ++b)
        if (!isChecked(b))
            return false;
    return true;
}

void CheckedBytes::checkBlocks(size_t first, size_t last) const {
    for (size_t b = first; b <= last; ++b) {
        if (isChecked(b))
            continue;
        const size_t at = b * kBlockSize;
        // The last block may be short: of a 10000-byte region, block 2 starts at 8192 and holds
        // 1808 bytes.
        const size_t n = std::min(kBlockSize, size_ - at);
        if (b >= sums_.size() || checksum64(begin_ + at, n) != sums_[b])
            throw DamagedBytesException();
        checked_[b / 64] |= uint64_t(1) << (b % 64);
    }
}

// Blocks checked before the first failing one stay marked sound.
bool CheckedBytes::checkAll() const {
    const size_t blocks = blockCount(size_);
    if (blocks == 0)
        return true;
    try {
        checkBlocks(0, blocks - 1);
    } catch (const DamagedBytesException&) {
        return false;
    }
    return true;
}

size_t CheckedBytes::checkedBlocks() const {
    size_t n = 0;
    for (uint64_t word : checked_)
        n += size_t(std::popcount(word));
    return n;
}

// CheckedBytes: a region of stored bytes used where it lies (a mapped file,
// or a copy of one), cut into blocks of kBlockSize bytes that each have a
// checksum; a block is checked the first time anything reads from it.
//
//   CheckedBytes region(base, size, sums);   // sums[i]: checksum64 of block i
//   region.require(p, 16);     // throws DamagedBytesException if a block
//                              // holding [p, p + 16) is not what was written
//   use(p);
//
// So a query that touches a few blocks of a 40 MB index proves (and brings
// into memory) only those few, yet never reads a damaged byte: a reader asks
// `require` for every range before it reads it. The last block may be short.
//
// WARNING: the region is borrowed; its owner keeps the bytes alive and
// unchanged (see core/MappedFile.h) for as long as this object is used.
// Not thread-safe: one thread reads the region (the blocks checked so far are
// remembered in plain memory).
#pragma once

#include "core/StreamException.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A block of a CheckedBytes region does not match its checksum, or a read
// fell outside the region: what was stored is not what is there now.
struct DamagedBytesException : StreamBadFormatException {};

class CheckedBytes {
public:
    static constexpr size_t kBlockSize = 4096;

    // The region [begin, begin + size); `sums` must hold one checksum per
    // block (size rounded up to whole blocks) and outlive this object.
    CheckedBytes(const char* begin, size_t size, std::span<const uint64_t> sums);
    CheckedBytes(const CheckedBytes&) = delete;
    CheckedBytes& operator=(const CheckedBytes&) = delete;

    static size_t blockCount(size_t size) { return (size + kBlockSize - 1) / kBlockSize; }

    // Proves the bytes [p, p + n) sound, checking the blocks that hold them
    // where not done before. Throws DamagedBytesException when a block fails
    // or the range is not inside the region.
    void require(const void* p, size_t n) const {
        if (n == 0)
            return;
        const size_t at = size_t(static_cast<const char*>(p) - begin_);
        if (at >= size_ || n > size_ - at)
            throw DamagedBytesException();
        const size_t first = at / kBlockSize;
        const size_t last = (at + n - 1) / kBlockSize;
        if (first == last ? !isChecked(first) : !allChecked(first, last))
            checkBlocks(first, last);
    }
    // Checks every block now; false when some block fails. Afterwards
    // require() throws only for ranges outside the region.
    bool checkAll() const;

    const char* begin() const { return begin_; }
    size_t size() const { return size_; }
    // How many blocks have been checked (for tests and figures).
    size_t checkedBlocks() const;

private:
    bool isChecked(size_t block) const { return (checked_[block / 64] >> (block % 64)) & 1; }
    bool allChecked(size_t first, size_t last) const;
    // Checks blocks [first, last]; throws on the first that fails.
    void checkBlocks(size_t first, size_t last) const;

    const char* begin_;
    size_t size_;
    std::span<const uint64_t> sums_;
    mutable std::vector<uint64_t> checked_; // bit per block: checked and sound
};

/*
 * Manages the growable byte store behind a symbol table. Storage is allocated on the first write,
 * and writeAt grows it by a step-based rule. patchAt and patch16At overwrite bytes already
 * written, low byte first. shrinkTo, reserveForRead and assign resize the store for trimming,
 * chunked reading and wholesale replacement.
 */
#include "symbols/model/SymbolBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

SymbolBuffer::SymbolBuffer(bool framed, uint32_t initialCapacity, uint32_t growBy)
    : framed_(framed), capacity_(initialCapacity), growBy_(growBy) {
    // The bytes come with the first write: most tables of a large load are
    // filled from a cache or trimmed right after their one store.
}

void SymbolBuffer::growFor(uint64_t end, uint32_t length) {
    if (end > std::numeric_limits<uint32_t>::max())
        throw std::length_error("symbol table larger than 4 GB");
    uint64_t step = growBy_ > 0 ? growBy_ : 1024;
    // Grows by whole steps covering length, or by half the current capacity if that is more. With
    // capacity 4096, step 1024 and length 3000, that is 4096 + max(3072, 2048) = 7168.
    uint64_t capacity = capacity_ + std::max<uint64_t>(step * (length / step + 1), capacity_ / 2);
    // A position past the old end can still fall short of one step's growth.
    while (capacity < end)
        capacity += step;
    capacity = std::min<uint64_t>(capacity, std::numeric_limits<uint32_t>::max());
    // The new bytes are left uninitialised; only the size_ bytes in use are copied over.
    auto data = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    if (size_ > 0)
        std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = static_cast<uint32_t>(capacity);
}

void SymbolBuffer::writeAt(const void* bytes, uint32_t position, uint32_t length) {
    uint64_t end = uint64_t(position) + length;
    if (end > capacity_)
        growFor(end, length);
    else if (!data_)
        data_ = std::make_unique_for_overwrite<uint8_t[]>(capacity_);
    if (length > 0)
        std::memcpy(data_.get() + position, bytes, length);
    if (end > size_)
        size_ = static_cast<uint32_t>(end);
}

void SymbolBuffer::patchAt(uint32_t position, int32_t value) {
    assert(uint64_t(position) + 4 <= size_);
    uint32_t v = static_cast<uint32_t>(value);
    // Stores the low byte first, so 0x01020304 becomes 04 03 02 01. The position must lie inside
    // the bytes already written.
    for (int i = 0; i < 4; ++i)
        data_[position + i] = static_cast<uint8_t>(v >> (8 * i));
}

void SymbolBuffer::patch16At(uint32_t position, uint16_t value) {
    assert(uint64_t(position) + 2 <= size_);
    data_[position] = static_cast<uint8_t>(value);
    data_[position + 1] = static_cast<uint8_t>(value >> 8);
}

void SymbolBuffer::shrinkTo(uint32_t n) {
    if (n < size_)
        size_ = n;
    std::unique_ptr<uint8_t[]> data;
    if (n > 0) {
        data = std::make_unique_for_overwrite<uint8_t[]>(n);
        if (size_ > 0)
            std::memcpy(data.get(), data_.get(), size_);
    }
    data_ = std::move(data);
    capacity_ = n;
}

void SymbolBuffer::reserveForRead(uint32_t needed, uint32_t total) {
    if (data_ && needed <= capacity_)
        return;
    // One allocation for a table read in one chunk; doubling otherwise.
    uint64_t capacity = std::max<uint64_t>(needed, uint64_t(capacity_) * 2);
    capacity = std::min<uint64_t>(capacity, total);
    auto data = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    if (size_ > 0)
        std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = static_cast<uint32_t>(capacity);
}

void SymbolBuffer::assign(const void* bytes, uint32_t length, uint32_t recordCount) {
    size_ = 0;
    // Reuses the existing storage when it is large enough, so only the first length bytes change.
    if (length > capacity_ || (!data_ && length > 0)) {
        data_ = std::make_unique_for_overwrite<uint8_t[]>(length);
        capacity_ = length;
    }
    if (length > 0)
        std::memcpy(data_.get(), bytes, length);
    size_ = length;
    recordCount_ = recordCount;
}

void SymbolBuffer::setSize(uint32_t n) {
    assert(n <= capacity_);
    size_ = n;
}

void SymbolBuffer::swap(SymbolBuffer& other) noexcept {
    std::swap(framed_, other.framed_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(growBy_, other.growBy_);
    std::swap(recordCount_, other.recordCount_);
}

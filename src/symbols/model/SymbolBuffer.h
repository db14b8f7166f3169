// SymbolBuffer: the growable byte array behind a file's symbol table and its
// relations table.
//
// A framed buffer holds length-prefixed records written through a
// SymbolTableWriteStream and counts them; an unframed one holds raw entries.
// Growth is by at least growBy and at least half the capacity, so a large
// table is not copied over and over while it is written; thousands of idle
// files each keep one table, so a table is trimmed after every rebuild:
//
//   SymbolBuffer table(true, 10240, 10240);
//   table.writeAt("abc", 0, 3);     // size 3, capacity 10240
//   table.shrinkTo(table.size());   // capacity 3
#pragma once

#include <cstdint>
#include <memory>

class SymbolBuffer {
public:
    SymbolBuffer(bool framed, uint32_t initialCapacity, uint32_t growBy);
    SymbolBuffer(const SymbolBuffer&) = delete;
    SymbolBuffer& operator=(const SymbolBuffer&) = delete;

    // Copies `length` bytes to `position`, growing the array first when they
    // would pass the capacity. Afterwards size() >= position + length.
    void writeAt(const void* bytes, uint32_t position, uint32_t length);
    // Overwrites the 4 bytes at `position` with `value`, little-endian.
    // REQUIRES: position + 4 <= size().
    void patchAt(uint32_t position, int32_t value);
    // Overwrites the 2 bytes at `position`. REQUIRES: position + 2 <= size().
    void patch16At(uint32_t position, uint16_t value);
    // Reallocates to exactly n bytes of capacity; size() is cut to n if larger.
    void shrinkTo(uint32_t n);
    // Replaces the content with `length` bytes that `read(into, n)` supplies
    // in chunks (it throws on a short read). The array grows with the bytes
    // actually read, so a length from a damaged file costs no more memory
    // than the file holds.
    template <class Read> void readFrom(uint32_t length, uint32_t recordCount, Read&& read) {
        size_ = 0;
        recordCount_ = 0;
        for (uint32_t done = 0; done < length;) {
            const uint32_t n = length - done < kReadChunk ? length - done : kReadChunk;
            reserveForRead(done + n, length);
            read(data_.get() + done, n);
            done += n;
            size_ = done;
        }
        recordCount_ = recordCount;
    }
    // Replaces the whole content with `length` bytes (used when loading).
    void assign(const void* bytes, uint32_t length, uint32_t recordCount);

    void swap(SymbolBuffer& other) noexcept;

    bool framed() const { return framed_; }
    // Valid until the next writeAt, shrinkTo or assign.
    const uint8_t* data() const { return data_.get(); }
    uint32_t size() const { return size_; }
    uint32_t capacity() const { return capacity_; }
    uint32_t growBy() const { return growBy_; }
    uint32_t recordCount() const { return recordCount_; }

    // REQUIRES: n <= capacity().
    void setSize(uint32_t n);
    void setRecordCount(uint32_t n) { recordCount_ = n; }
    void setGrowBy(uint32_t n) { growBy_ = n; }

private:
    static constexpr uint32_t kReadChunk = 1 << 20;
    // Room for `needed` bytes, keeping size_ of them, growing toward `total`.
    void reserveForRead(uint32_t needed, uint32_t total);

    void growFor(uint64_t end, uint32_t length);

    bool framed_;
    std::unique_ptr<uint8_t[]> data_; // capacity_ bytes (null until the first write),
                                      // the first size_ in use
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
    uint32_t growBy_;
    uint32_t recordCount_ = 0; // records in [0, size_), framed buffers only
};

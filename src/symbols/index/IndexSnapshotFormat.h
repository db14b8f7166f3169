// The layout of an index snapshot file (IndexSnapshot.h), shared by its
// writer and its reader.
//
// Native byte order (the file is this machine's own cache):
//   body: "QORIDX04", stamp {u64 size, i64 time} of the cache file, u8 1
//     when every entry of the cache is listed below with its place, u32 file
//     count, per file {i64 time, i32 nanoseconds of the time (-1 when not
//     known), u32 table size, u32 record count, u64
//     checksum of the table, u8 views, i32 total lines, i32 code lines, i32
//     file type, u32 position and u32 size of its cache entry (0 and 0 when
//     the cache holds none), u16 path length, path}, u32 array count, per
//     array {u8 words, u32 count, padding to 8, entries with the file's
//     place for its id}, per page (3 sets x 3 pages) {u32 names array, u32
//     words array}, padding to 8;
//   tail: u64 checksum of each 4 KB block of the body, u64 body size, u64
//     checksum of the block checksums and the body size.
// Entries start at multiples of 8 from the start of the file, so that a
// mapping of it is used as the arrays themselves.
#pragma once

#include "core/CheckedBytes.h"
#include "core/MappedFile.h"
#include "symbols/index/SymbolIndexSet.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ProjectFile;

namespace IndexSnapshotFormat {

constexpr char kMagic[8] = {'Q', 'O', 'R', 'I', 'D', 'X', '0', '4'};
// Any version, for replacing an old snapshot.
constexpr std::string_view kMagicStem{kMagic, 6};
constexpr unsigned kPagesPerSet = 3;
constexpr uint32_t kNoArray = std::numeric_limits<uint32_t>::max();
constexpr size_t kAlign = 8;
// The bytes of a file's record with an empty path.
constexpr size_t kMinFileRecord = 8 + 4 + 4 + 4 + 8 + 1 + 4 + 4 + 4 + 4 + 4 + 2;

inline std::array<const GlobalIndexPage*, kPagesPerSet> pagesOf(const SymbolIndexSet& set) {
    return {&set.allSymbols.page(), &set.types.page(), &set.topLevelTypes.page()};
}

inline std::array<GlobalIndexDatabase*, kPagesPerSet> indexesOf(SymbolIndexSet& set) {
    return {&set.allSymbols, &set.types, &set.topLevelTypes};
}

class Writer {
public:
    template <class T> void put(const T& value) {
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
    // Zero bytes up to a multiple of `to` from the start.
    void pad(size_t to) { out_.append((to - out_.size() % to) % to, '\0'); }
    std::string& text() { return out_; }

private:
    std::string out_;
};

// Reads from a byte range; every read is bounds-checked and a failed one
// leaves ok() false. With `checked`, every byte read is proven first
// (CheckedBytes::require throws DamagedBytesException).
class Reader {
public:
    Reader(const char* data, size_t size, const CheckedBytes* checked = nullptr)
        : at_(data), end_(data + size), checked_(checked) {}
    template <class T> T get() {
        T value{};
        if (size_t(end_ - at_) < sizeof value) {
            ok_ = false;
            at_ = end_;
            return value;
        }
        if (checked_)
            checked_->require(at_, sizeof value);
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    const char* take(size_t size) {
        if (size_t(end_ - at_) < size) {
            ok_ = false;
            at_ = end_;
            return nullptr;
        }
        const char* p = at_;
        if (checked_)
            checked_->require(p, size);
        at_ += size;
        return p;
    }
    // take() without proving the bytes: for arrays whose entries are proven
    // as they are read (GlobalIndexRun).
    const char* takeUnproven(size_t size) {
        const CheckedBytes* checked = checked_;
        checked_ = nullptr;
        const char* p = take(size);
        checked_ = checked;
        return p;
    }
    void skipTo(const char* base, size_t align) {
        const size_t at = size_t(at_ - base);
        take((align - at % align) % align);
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == end_; }

private:
    const char* at_;
    const char* end_;
    const CheckedBytes* checked_;
    bool ok_ = true;
};

// The checksum a snapshot keeps of a file's symbol table (the recorded one
// while its stored entry is not read).
uint64_t tableChecksum(const ProjectFile& f);

// What the snapshot records of one file of the cache.
struct FileRecord {
    int64_t time = 0;
    int32_t timeNanos = -1;
    uint32_t tableSize = 0;
    uint32_t records = 0;
    uint64_t tableSum = 0;
    uint8_t views = 0;
    int32_t totalLines = 0;
    int32_t codeLines = 0;
    int32_t fileType = 0;
    uint32_t entryPosition = 0;
    uint32_t entrySize = 0;
    std::string_view path;

    // The record of `f`, without its views and cache entry.
    static FileRecord of(const ProjectFile& f);
    void write(Writer& out) const;
    bool read(Reader& in);
    // Whether `f` holds the very table recorded (views aside).
    bool sameTable(const ProjectFile& f) const;
};

// A snapshot file mapped, with its body proven against its block checksums:
// all at once, or each block when first read (`checked`).
struct Proven {
    std::shared_ptr<const MappedFile> file;
    std::string_view body;      // empty when the file is not a whole snapshot of this format
    std::vector<uint64_t> sums; // of each block of the body
    std::unique_ptr<CheckedBytes> checked; // over the body; null when all proven

    // With `proveAll` off, only the sizes and the checksum of the block
    // checksums are checked now.
    static Proven open(const StringX& path, bool proveAll);
};

} // namespace IndexSnapshotFormat

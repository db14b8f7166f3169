/*
 * Shared pieces of the snapshot format: a file's table checksum, a per-file record with its write,
 * read and comparison against a live file, and the mapping and proving of a snapshot file.
 * Proven::open checks the magic, the trailer sizes and the checksum of the block checksums. It
 * then either proves every block at once or keeps a CheckedBytes that proves each block when first
 * read.
 */
#include "symbols/index/IndexSnapshotFormat.h"

#include "core/Checksum.h"
#include "symbols/ProjectFile.h"

#include <vector>

namespace IndexSnapshotFormat {

uint64_t tableChecksum(const ProjectFile& f) {
    // A file whose stored entry is not read yet gives the checksum recorded with that entry, so no
    // table is read just to compare.
    if (const StoredEntry* stored = f.storedEntry())
        return stored->tableChecksum;
    const SymbolBuffer& table = f.symbols().symbolTable();
    return checksum64(table.data(), table.size());
}

FileRecord FileRecord::of(const ProjectFile& f) {
    FileRecord r;
    r.time = f.modTime;
    r.timeNanos = f.modTimeNanos;
    r.tableSize = f.tableSize();
    r.records = f.tableRecordCount();
    r.tableSum = tableChecksum(f);
    r.totalLines = f.totalLines;
    r.codeLines = f.codeLines;
    r.fileType = f.fileType;
    r.path = f.info().GetFullPath().view();
    return r;
}

void FileRecord::write(Writer& out) const {
    out.put(time);
    out.put(timeNanos);
    out.put(tableSize);
    out.put(records);
    out.put(tableSum);
    out.put(views);
    out.put(totalLines);
    out.put(codeLines);
    out.put(fileType);
    out.put(entryPosition);
    out.put(entrySize);
    out.put(uint16_t(path.size()));
    out.bytes(path.data(), path.size());
}

// The fields are read in the order write() puts them; a short body leaves ok() false and the path
// empty.
bool FileRecord::read(Reader& in) {
    time = in.get<int64_t>();
    timeNanos = in.get<int32_t>();
    tableSize = in.get<uint32_t>();
    records = in.get<uint32_t>();
    tableSum = in.get<uint64_t>();
    views = in.get<uint8_t>();
    totalLines = in.get<int32_t>();
    codeLines = in.get<int32_t>();
    fileType = in.get<int32_t>();
    entryPosition = in.get<uint32_t>();
    entrySize = in.get<uint32_t>();
    const uint16_t length = in.get<uint16_t>();
    const char* text = in.take(length);
    path = text ? std::string_view(text, length) : std::string_view();
    return in.ok();
}

// timeNanos and the line counts are not compared.
bool FileRecord::sameTable(const ProjectFile& f) const {
    return f.modTime == time && f.tableSize() == tableSize && f.tableRecordCount() == records &&
           tableChecksum(f) == tableSum;
}

Proven Proven::open(const StringX& path, bool proveAll) {
    Proven out;
    out.file = MappedFile::open(path, {});
    if (!out.file)
        return out;
    const MappedFile& file = *out.file;
    constexpr size_t kTrailer = 16;
    if (file.size() < sizeof kMagic + kTrailer ||
        std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return out;
    uint64_t bodySize, tailSum;
    std::memcpy(&bodySize, file.data() + file.size() - kTrailer, 8);
    std::memcpy(&tailSum, file.data() + file.size() - 8, 8);
    const size_t blocks = CheckedBytes::blockCount(bodySize);
    // The sizes must add up exactly: a 10000-byte body has 3 blocks of 4 KB, so the file is 10000
    // + 24 + 16 = 10040 bytes. The second test keeps blocks * 8 from overflowing.
    if (bodySize > file.size() || blocks > (file.size() - kTrailer) / 8 ||
        bodySize + blocks * 8 + kTrailer != file.size())
        return out;
    const char* sums = file.data() + bodySize;
    // The tail checksum covers the block checksums and the body size that follows them.
    if (checksum64(sums, blocks * 8 + 8) != tailSum)
        return out;
    out.sums.resize(blocks);
    std::memcpy(out.sums.data(), sums, blocks * 8);
    out.checked = std::make_unique<CheckedBytes>(file.data(), bodySize, out.sums);
    if (proveAll) {
        if (!out.checked->checkAll())
            return out;
        // A null `checked` means the whole body is already proven.
        out.checked.reset();
    }
    // Set only here, so every early return leaves the body empty.
    out.body = {file.data(), bodySize};
    return out;
}

} // namespace IndexSnapshotFormat

#include "symbols/ProjectFileEntry.h"

#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/ProjectFile.h"
#include "symbols/SymbolCacheFormat.h"

#include <ctime>
#include <limits>
#include <vector>

using namespace SymbolCacheFormat;

namespace {

void writeTime(BinArchive& out, int64_t time) {
    std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    const int fields[kTimeFields] = {
        local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
        local.tm_hour,        local.tm_min,     local.tm_sec,  0};
    uint8_t bytes[2 * kTimeFields];
    for (int i = 0; i < kTimeFields; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(fields[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(fields[i] >> 8);
    }
    out.writeBytes(bytes, sizeof bytes);
}

int64_t readTime(BinArchive& in) {
    uint8_t bytes[2 * kTimeFields];
    in.readBytes(bytes, sizeof bytes);
    int f[kTimeFields];
    for (int i = 0; i < kTimeFields; ++i)
        f[i] = bytes[2 * i] | (bytes[2 * i + 1] << 8);
    if (f[0] < kFirstYear)
        return 0;
    // mktime consults the time zone file at every call, and a cache holds
    // thousands of times mostly within a few hours of each other: the start
    // of the last local hour is remembered and minutes and seconds added.
    struct Hour {
        int year = -1, month = 0, day = 0, hour = 0;
        std::time_t start = 0;
    };
    thread_local Hour last;
    if (last.year != f[0] || last.month != f[1] || last.day != f[3] || last.hour != f[4]) {
        std::tm local{};
        local.tm_year = f[0] - 1900;
        local.tm_mon = f[1] - 1;
        local.tm_mday = f[3];
        local.tm_hour = f[4];
        local.tm_isdst = -1; // the system decides daylight saving
        last = {f[0], f[1], f[3], f[4], std::mktime(&local)};
    }
    if (last.start == static_cast<std::time_t>(-1))
        return 0;
    return static_cast<int64_t>(last.start) + int64_t(f[5]) * 60 + f[6];
}

// Reads `count` int32 values, refusing counts that cannot be right before
// anything is allocated for them.
std::vector<int32_t> readInt32Array(BinArchive& in, int32_t count) {
    if (count < 0 || count > std::numeric_limits<int32_t>::max() / 4)
        throw StreamBadFormatException();
    std::vector<uint8_t> bytes;
    in.readBlock(bytes, count * 4);
    std::vector<int32_t> values(static_cast<size_t>(count));
    for (size_t i = 0; i < values.size(); ++i) {
        const uint8_t* b = bytes.data() + 4 * i;
        values[i] = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 |
                                         uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }
    return values;
}

void writeInt32Array(BinArchive& out, const std::vector<int32_t>& values) {
    out.writeInt32(static_cast<int32_t>(values.size()));
    for (int32_t v : values)
        out.writeInt32(v);
}

} // namespace

void saveProjectFileEntry(BinArchive& out, const ProjectFile& file) {
    // An entry never read goes back as it came.
    if (const StoredEntry* stored = file.storedEntry()) {
        const std::span<const char> bytes = stored->bytes();
        if (!bytes.empty()) {
            out.writeBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
            return;
        }
    }
    out.writeByte(kSectionVersion);
    out.writeString(file.info().GetFullPath().view());
    out.writeInt32(file.totalLines);
    out.writeInt32(file.codeLines);
    out.writeInt32(file.fileType);
    writeTime(out, file.modTime);
    writeInt32Array(out, file.classOffsets());
    file.symbols().save(out);

    out.writeByte(kSectionVersion);
    writeInt32Array(out, file.scopeOffsets());
    const std::string& pool = file.scopePool();
    out.writeInt32(static_cast<int32_t>(pool.size()));
    out.writeBytes(pool.data(), static_cast<int32_t>(pool.size()));
}

void loadProjectFileEntry(BinArchive& in, ProjectFile& file) {
    if (in.readByte() != kSectionVersion)
        throw StreamBadFormatException();
    StringX path;
    in.readString(path); // the catalogue's path names the file
    file.totalLines = in.readInt32();
    file.codeLines = in.readInt32();
    file.fileType = in.readInt32();
    file.modTime = readTime(in);
    std::vector<int32_t> classOffsets = readInt32Array(in, in.readInt32());
    file.symbols().load(in, &file);

    if (in.readByte() != kSectionVersion)
        throw StreamBadFormatException();
    std::vector<int32_t> scopeOffsets = readInt32Array(in, in.readInt32());
    int32_t poolSize = in.readInt32();
    std::vector<uint8_t> pool;
    in.readBlock(pool, poolSize);
    // Every scope must start inside the pool, and the pool must end its last
    // text, so that no scope reads past it.
    if (!pool.empty() && pool.back() != 0)
        throw StreamBadFormatException();
    for (int32_t at : scopeOffsets)
        if (at < 0 || size_t(at) >= pool.size())
            throw StreamBadFormatException();
    file.setClassOffsets(std::move(classOffsets));
    file.setScopeSet(std::move(scopeOffsets), std::string(pool.begin(), pool.end()));
    file.needsSave = true;
}

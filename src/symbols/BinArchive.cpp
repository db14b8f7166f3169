/*
 * Encodes and decodes little-endian int32s, length-prefixed NUL-terminated strings and raw blocks
 * over a borrowed BinStream, whose reads throw on short data. String and block reads move at most
 * kChunk bytes at a time and grow their destination only by what each chunk delivered.
 */
#include "symbols/BinArchive.h"

#include "core/StreamException.h"

#include <algorithm>
#include <limits>

void BinArchive::writeInt32(int32_t value) {
    // Shifting the unsigned copy keeps the sign out of the shifts, so -2 is written FE FF FF FF.
    uint32_t v = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    stream_.write(bytes, 4);
}

void BinArchive::writeString(std::string_view text) {
    // A length of INT32_MAX or more is refused before any byte reaches the stream, so nothing
    // partial is written.
    if (text.size() >= size_t(std::numeric_limits<int32_t>::max()))
        throw StreamOverrunException();
    int32_t length = static_cast<int32_t>(text.size());
    writeInt32(length);
    stream_.write(text.data(), length);
    writeByte(0);
}

uint8_t BinArchive::readByte() {
    uint8_t value;
    stream_.read(&value, 1);
    return value;
}

int32_t BinArchive::readInt32() {
    uint8_t b[4];
    stream_.read(b, 4);
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

void BinArchive::readString(StringX& out) {
    int32_t length = readInt32();
    out.clear();
    // Exactly -1 means the empty text; any other negative length is malformed.
    if (length == -1)
        return;
    if (length < 0)
        throw StreamBadFormatException();
    // Text plus its terminator, read a chunk at a time.
    size_t total = size_t(length) + 1;
    size_t done = 0;
    while (done < total) {
        size_t n = std::min(total - done, kChunk);
        if (scratch_.size() < n)
            scratch_.resize((n + kScratchStep - 1) / kScratchStep * kScratchStep);
        stream_.read(scratch_.data(), static_cast<int32_t>(n));
        done += n;
        if (done == total) {
            if (scratch_[n - 1] != '\0')
                throw StreamBadFormatException();
            // Only the last chunk carries the terminator, which is checked and then left out of
            // `out`.
            --n;
        }
        out.append(scratch_.data(), n);
    }
}

void BinArchive::readBlock(std::vector<uint8_t>& out, int32_t count) {
    out.clear();
    if (count < 0)
        throw StreamBadFormatException();
    size_t total = static_cast<size_t>(count);
    while (out.size() < total) {
        // Example: count 3,000,000 reads 1,048,576, then 1,048,576, then 902,848 bytes, resizing
        // `out` before each read.
        size_t n = std::min(total - out.size(), kChunk);
        size_t at = out.size();
        out.resize(at + n);
        stream_.read(out.data() + at, static_cast<int32_t>(n));
    }
}

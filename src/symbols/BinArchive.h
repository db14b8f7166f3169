// BinArchive: typed access to a BinStream in the cache file's encodings.
//
//   byte     1 byte
//   bool     1 byte, written 0 or 1, read as true when not 0
//   int32    4 bytes, little-endian
//   string   int32 length L (without terminator), then the L bytes and a
//            NUL; a length of -1 reads as the empty text
//   block    raw bytes
//
// so writeString("ab") writes 02 00 00 00 61 62 00. The data are untrusted:
// a string or block length is never used to allocate ahead of the bytes
// actually read, so a lying length ends in StreamOverrunException at the end
// of the file, not in a huge allocation.
#pragma once

#include "core/StringX.h"
#include "symbols/BinStream.h"

#include <cstdint>
#include <string_view>
#include <vector>

class BinArchive {
public:
    // Borrows `stream`, which must outlive the archive.
    explicit BinArchive(BinStream& stream) : stream_(stream) {}
    BinArchive(const BinArchive&) = delete;
    BinArchive& operator=(const BinArchive&) = delete;

    void writeByte(uint8_t value) { stream_.write(&value, 1); }
    void writeBool(bool value) { writeByte(value ? 1 : 0); }
    void writeInt32(int32_t value);
    // Throws StreamOverrunException for a text longer than an int32 can count.
    void writeString(std::string_view text);
    void writeString(const char* text) { writeString(std::string_view(text ? text : "")); }
    void writeBytes(const void* bytes, int32_t count) { stream_.write(bytes, count); }

    uint8_t readByte();
    bool readBool() { return readByte() != 0; }
    int32_t readInt32();
    // Lengths below -1 and a missing terminator throw StreamBadFormatException.
    void readString(StringX& out);
    void readBytes(void* bytes, int32_t count) { stream_.read(bytes, count); }
    // Reads `count` bytes into `out` in bounded chunks (see above).
    void readBlock(std::vector<uint8_t>& out, int32_t count);

    int32_t getPosition() { return stream_.getPosition(); }
    void seek(int32_t position) { stream_.seek(position); }
    BinStream& stream() { return stream_; }

private:
    static constexpr size_t kScratchStep = 1024;
    static constexpr size_t kChunk = 1 << 20;

    BinStream& stream_;
    std::vector<char> scratch_; // string bytes; grows in steps of kScratchStep
};

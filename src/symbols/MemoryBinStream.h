// MemoryBinStream: a read-only BinStream over bytes held elsewhere, such as
// one entry of a mapped cache file. Positions count from the first byte;
// reading past the end or writing throws StreamOverrunException.
//
//   MemoryBinStream stream(bytes);           // std::span<const char>
//   BinArchive in(stream);
//   loadProjectFileEntry(in, file);
#pragma once

#include "symbols/BinStream.h"

#include <span>

class MemoryBinStream : public BinStream {
public:
    explicit MemoryBinStream(std::span<const char> bytes) : bytes_(bytes) {}

    bool open() override { return true; }
    void flush() override {}
    void close() override {}
    void seek(int32_t position) override;
    int32_t getPosition() override { return static_cast<int32_t>(at_); }
    void write(const void* bytes, int32_t count) override;
    void read(void* bytes, int32_t count) override;

private:
    std::span<const char> bytes_;
    size_t at_ = 0;
};

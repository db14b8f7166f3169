/*
 * Appends little-endian values and texts to a SymbolBuffer, starting at its end; every write goes
 * through writeBytes, which guards the 32-bit position and lets the buffer grow. In a framed
 * buffer, beginRecord reserves a two-byte length. endRecord measures from recordStart_, patches
 * that length and raises the buffer's record count, or rolls the buffer back when the record is
 * too long. position_ is where the next writeAt lands.
 */
#include "symbols/model/SymbolTableWriteStream.h"

#include "symbols/model/SymbolRecordFormat.h"

#include <cstring>
#include <limits>
#include <stdexcept>

using namespace SymbolRecordFormat;

SymbolTableWriteStream::SymbolTableWriteStream(SymbolBuffer& buffer)
    : buffer_(buffer), position_(buffer.size()), recordStart_(buffer.size()) {}

// An unframed buffer gets no placeholder, and endRecord there neither patches nor counts.
void SymbolTableWriteStream::beginRecord() {
    recordStart_ = position_;
    if (buffer_.framed())
        write16(0);
}

bool SymbolTableWriteStream::endRecord() {
    if (!buffer_.framed())
        return true;
    // The length includes the placeholder: a record begun at 100 and ended at 118 gets 18 patched
    // into bytes 100 and 101.
    uint32_t length = position_ - recordStart_;
    if (length > kMaxRecordLength) {
        // Resetting both the stream position and the buffer size discards the partial record, so
        // the next record reuses its bytes and the record count is unchanged.
        position_ = recordStart_;
        buffer_.setSize(recordStart_);
        return false;
    }
    buffer_.patch16At(recordStart_, static_cast<uint16_t>(length));
    buffer_.setRecordCount(buffer_.recordCount() + 1);
    return true;
}

void SymbolTableWriteStream::writeBytes(const void* bytes, uint32_t length) {
    // The sum is formed in 64 bits so a position near 4 GB cannot wrap past the check.
    if (uint64_t(position_) + length > std::numeric_limits<uint32_t>::max())
        throw std::length_error("symbol table larger than 4 GB");
    buffer_.writeAt(bytes, position_, length);
    position_ += length;
}

void SymbolTableWriteStream::write8(uint8_t value) {
    writeBytes(&value, 1);
}

void SymbolTableWriteStream::write16(uint16_t value) {
    uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    writeBytes(bytes, 2);
}

void SymbolTableWriteStream::write32(uint32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    writeBytes(bytes, 4);
}

void SymbolTableWriteStream::writeLpstr(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("text larger than 4 GB");
    uint32_t length = static_cast<uint32_t>(text.size());
    // A 10-byte text gets the prefix 0A; 300 bytes get FE 2C 01; 70000 bytes get FF 70 11 01 00.
    if (length < kLpstrWord) {
        write8(static_cast<uint8_t>(length));
    } else if (length <= 0xFFFF) {
        write8(kLpstrWord);
        write16(static_cast<uint16_t>(length));
    } else {
        write8(kLpstrDword);
        write32(length);
    }
    writeBytes(text.data(), length);
    write8(0);
}

void SymbolTableWriteStream::writeCstr(std::string_view text) {
    // Anything after an embedded NUL is dropped before the size check and the write.
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    if (text.size() >= std::numeric_limits<uint32_t>::max())
        throw std::length_error("text larger than 4 GB");
    writeBytes(text.data(), static_cast<uint32_t>(text.size()));
    write8(0);
}

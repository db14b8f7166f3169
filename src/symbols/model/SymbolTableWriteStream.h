// SymbolTableWriteStream: appends symbol records to a SymbolBuffer.
//
// The stream starts at the buffer's current end. Each symbol is framed by
// beginRecord/endRecord; in between, the symbol's `write` appends its payload
// with the typed writers below (raw little-endian copies that advance the
// position):
//
//   SymbolTableWriteStream out(table);
//   out.beginRecord();          // framed: a u16 placeholder
//   symbol.write(out);
//   if (!out.endRecord()) ...   // the record did not fit 65535 bytes
#pragma once

#include "symbols/model/SymbolBuffer.h"

#include <cstdint>
#include <string_view>

class SymbolTableWriteStream {
public:
    // Borrows `buffer`, which must outlive the stream.
    explicit SymbolTableWriteStream(SymbolBuffer& buffer);
    virtual ~SymbolTableWriteStream() = default;
    SymbolTableWriteStream(const SymbolTableWriteStream&) = delete;
    SymbolTableWriteStream& operator=(const SymbolTableWriteStream&) = delete;

    uint32_t position() const { return position_; }
    uint32_t recordStart() const { return recordStart_; }

    // Starts a record at the current position; a framed buffer gets a
    // placeholder for the length.
    void beginRecord();
    // Ends the record: a framed buffer gets the length patched in and counts
    // the record. A record longer than 65535 bytes cannot be framed: it is
    // taken back (position and size return to its start) and false returned.
    [[nodiscard]] bool endRecord();

    void write8(uint8_t value);
    void write16(uint16_t value);
    void write32(uint32_t value);
    void writeI32(int32_t value) { write32(static_cast<uint32_t>(value)); }
    void writeBytes(const void* bytes, uint32_t length);
    // Length-prefixed text with a trailing NUL (see SymbolRecordFormat.h).
    void writeLpstr(std::string_view text);
    // NUL-terminated text. A text holding a NUL is cut there, since a reader
    // could not tell where it ends.
    void writeCstr(std::string_view text);

private:
    SymbolBuffer& buffer_;
    uint32_t position_;
    uint32_t recordStart_;
};

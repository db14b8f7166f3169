// SymbolTableReadStream: a bounded cursor over a symbol table's bytes.
//
// The bytes come from cache files, so nothing in them is trusted. Every read
// stays inside a limit: the end of the current record once a record has been
// entered, else the end of the table. A read that would pass the limit
// returns zero or an empty text and marks the record failed (a sticky bit,
// checked once per record by the caller), so decoders need no check per
// field:
//
//   SymbolTableReadStream in(table.data(), table.size());
//   while (!in.atEnd() && in.enterRecord()) {
//       uint8_t kind = in.consume8();
//       std::string_view name = ... in.consumeLpstr();
//       if (!in.recordOk()) ...     // in.error() says why
//       in.leaveRecord(true);
//   }
//
// A record whose length field cannot be right (shorter than its header or
// running past the table) leaves the cursor at the end of the table with
// error() set: nothing after it can be framed.
//
// Texts returned are views into the table, valid while it is unchanged.
#pragma once

#include <cstdint>
#include <string_view>

class SymbolTableReadStream {
public:
    // Borrows [data, data + size), which must outlive the stream.
    SymbolTableReadStream(const uint8_t* data, uint32_t size, uint32_t position = 0);
    virtual ~SymbolTableReadStream() = default;
    SymbolTableReadStream(const SymbolTableReadStream&) = delete;
    SymbolTableReadStream& operator=(const SymbolTableReadStream&) = delete;

    uint32_t position() const { return position_; }
    uint32_t size() const { return size_; }
    bool atEnd() const { return position_ >= size_; }
    // Moves to `position` (clamped to the end) outside any record.
    void seek(uint32_t position);

    // Frames the record at the current position: checks its length field,
    // limits reads to the record and moves past the length field. Returns
    // false (cursor at the end of the table, error() set) when the length
    // cannot be right.
    bool enterRecord();
    // Leaves the current record: moves to its end (advance) or back to its
    // start, and lifts the record limit.
    void leaveRecord(bool advance);
    uint32_t recordStart() const { return recordStart_; }
    uint32_t recordEnd() const { return recordEnd_; }
    // The kind byte of the entered record. REQUIRES: inside a record.
    uint8_t recordKind() const;

    uint8_t consume8();
    uint16_t consume16();
    uint32_t consume32();
    int32_t consumeI32() { return static_cast<int32_t>(consume32()); }
    // A length-prefixed text; the returned view is followed by its NUL.
    std::string_view consumeLpstr();
    // A NUL-terminated text; the returned view is followed by its NUL.
    std::string_view consumeCstr();
    // Bytes left before the limit. Counts read from the data are checked
    // against this before anything is allocated for them.
    uint32_t remaining() const { return limit_ - position_; }

    // False once any read of the current record failed; reset by enterRecord.
    bool recordOk() const { return recordOk_; }
    // True once anything in the table was found corrupt.
    bool corrupt() const { return error_ != nullptr; }
    // The latest failure, or nullptr.
    const char* error() const { return error_; }
    // Marks the current record failed with `message` (for decoders that find
    // a value out of range).
    void fail(const char* message);

private:
    bool take(uint32_t n);

    const uint8_t* data_;
    uint32_t size_;
    uint32_t position_;
    uint32_t limit_; // reads stay below this: recordEnd_ inside a record, else size_
    uint32_t recordStart_ = 0;
    uint32_t recordEnd_ = 0;
    bool inRecord_ = false;
    bool recordOk_ = true;
    const char* error_ = nullptr;
};

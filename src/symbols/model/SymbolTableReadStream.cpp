/*
 * Reads a table whose bytes are borrowed, never past a bound. enterRecord checks a record's length
 * field and narrows limit_ to that record; the consume methods read little-endian values and texts
 * below limit_; leaveRecord lifts the limit again. A failed read sets the sticky recordOk_ flag
 * and error_ and parks the cursor at the limit, so later reads in the record return zero or empty
 * without touching memory. enterRecord resets recordOk_, while error_ keeps the latest failure for
 * the whole table.
 */
#include "symbols/model/SymbolTableReadStream.h"

#include "symbols/model/SymbolRecordFormat.h"

#include <cassert>
#include <cstring>

using namespace SymbolRecordFormat;

// A start position past the table is clamped to its end, so atEnd() holds at once and no read can
// begin outside the data.
SymbolTableReadStream::SymbolTableReadStream(const uint8_t* data, uint32_t size, uint32_t position)
    : data_(data), size_(size), position_(position < size ? position : size), limit_(size) {}

void SymbolTableReadStream::seek(uint32_t position) {
    inRecord_ = false;
    limit_ = size_;
    position_ = position < size_ ? position : size_;
}

// Does not move the cursor; the callers that must skip the rest of the record set position_
// themselves.
void SymbolTableReadStream::fail(const char* message) {
    recordOk_ = false;
    error_ = message;
}

bool SymbolTableReadStream::enterRecord() {
    limit_ = size_;
    recordOk_ = true;
    inRecord_ = false;
    // The subtraction cannot wrap because position_ never exceeds size_. With 2 bytes left the
    // header is truncated (the minimum is 3); with 0 left there is no record at all.
    if (size_ - position_ < kMinRecordLength) {
        fail(position_ == size_ ? "no record at the end of the table" : "truncated record header");
        position_ = size_;
        return false;
    }
    // The length counts its own two bytes, so a length of 3 frames only the length field and the
    // kind byte.
    uint32_t length = data_[position_] | (uint32_t(data_[position_ + 1]) << 8);
    if (length < kMinRecordLength) {
        // A zero length would never move the cursor on.
        fail("record length shorter than its header");
        position_ = size_;
        return false;
    }
    if (length > size_ - position_) {
        fail("record runs past the end of the table");
        position_ = size_;
        return false;
    }
    recordStart_ = position_;
    recordEnd_ = position_ + length;
    limit_ = recordEnd_;
    inRecord_ = true;
    // The cursor lands on the kind byte, which the caller reads with consume8; recordKind reads
    // the same byte without moving.
    position_ += kLengthFieldSize;
    return true;
}

void SymbolTableReadStream::leaveRecord(bool advance) {
    if (!inRecord_)
        return;
    // Returning to the start lets a caller decode the same record again after entering it anew.
    position_ = advance ? recordEnd_ : recordStart_;
    limit_ = size_;
    inRecord_ = false;
}

uint8_t SymbolTableReadStream::recordKind() const {
    assert(inRecord_);
    return data_[recordStart_ + kKindOffset];
}

// Checks without moving that n bytes lie before the limit. With limit 10, position 8 and n 4 it
// fails and parks the cursor at 10.
bool SymbolTableReadStream::take(uint32_t n) {
    if (!recordOk_)
        return false;
    if (n > limit_ - position_) {
        fail("truncated record");
        position_ = limit_;
        return false;
    }
    return true;
}

uint8_t SymbolTableReadStream::consume8() {
    if (!take(1))
        return 0;
    return data_[position_++];
}

uint16_t SymbolTableReadStream::consume16() {
    if (!take(2))
        return 0;
    uint16_t v = static_cast<uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
    position_ += 2;
    return v;
}

uint32_t SymbolTableReadStream::consume32() {
    if (!take(4))
        return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(data_[position_ + i]) << (8 * i);
    position_ += 4;
    return v;
}

// A prefix of 254 or 255 announces a 16- or 32-bit length; if reading that length fails, recordOk_
// is already false and the check below returns empty.
std::string_view SymbolTableReadStream::consumeLpstr() {
    uint32_t length = consume8();
    if (length == kLpstrWord)
        length = consume16();
    else if (length == kLpstrDword)
        length = consume32();
    if (!recordOk_)
        return {};
    // The text and its NUL must both lie inside the limit.
    if (length >= limit_ - position_) {
        fail("string runs past the end of the record");
        position_ = limit_;
        return {};
    }
    const char* text = reinterpret_cast<const char*>(data_ + position_);
    // The byte after the text must be NUL. For example, 02 61 62 00 yields "ab" and advances 4
    // bytes.
    if (text[length] != '\0') {
        fail("string not NUL-terminated");
        position_ = limit_;
        return {};
    }
    position_ += length + 1;
    return {text, length};
}

// The NUL is sought only up to the limit, so an unterminated text fails instead of running into
// the next record; the returned length excludes the NUL.
std::string_view SymbolTableReadStream::consumeCstr() {
    if (!recordOk_)
        return {};
    const char* text = reinterpret_cast<const char*>(data_ + position_);
    const void* nul = std::memchr(text, 0, limit_ - position_);
    if (!nul) {
        fail("string not NUL-terminated");
        position_ = limit_;
        return {};
    }
    uint32_t length = static_cast<uint32_t>(static_cast<const char*>(nul) - text);
    position_ += length + 1;
    return {text, length};
}

// Layout of one symbol-table record, shared by the writer and the reader.
//
// A symbol table is a run of records, each framed by its own length:
//
//   OFFSET SIZE DESCRIPTION
//      0     2  u16 record length in bytes, counting these two bytes
//      2     1  kind code
//      3     4  i32 offset of the symbol's relations entry, -1 when none
//      7     …  name (lpstr), scope (lpstr), u32 line (bits 0-23) and
//               access (bits 24-31), then the kind's own fields
//
// Integers are little-endian. The next record starts at offset + length.
//
// lpstr, the length-prefixed string:
//
//   length < 254            [L]              bytes  NUL
//   length fits 16 bits     [254][u16 L]     bytes  NUL
//   otherwise               [255][u32 L]     bytes  NUL
//
// so "ab" is 02 61 62 00 and the empty text is 00 00. The trailing NUL lets a
// reader point at the text in place. cstr is the plain NUL-terminated form,
// used for the texts that follow the common part.
#pragma once

#include <cstdint>

namespace SymbolRecordFormat {

constexpr uint32_t kLengthFieldSize = 2;
constexpr uint32_t kKindOffset = 2;
constexpr uint32_t kRelationsOffsetField = 3;
// Length field + kind byte: the least a reader needs to identify a record.
constexpr uint32_t kMinRecordLength = kLengthFieldSize + 1;
constexpr uint32_t kMaxRecordLength = 0xFFFF;

constexpr uint8_t kLpstrWord = 254;  // a u16 length follows
constexpr uint8_t kLpstrDword = 255; // a u32 length follows

constexpr uint32_t kLineMask = 0x00FFFFFF;
constexpr unsigned kAccessShift = 24;

// The count byte of a macro record that marks a macro without a parameter
// list; any other value is the parameter count.
constexpr uint8_t kObjectLikeMacro = 255;
constexpr unsigned kMaxMacroParams = 254;

} // namespace SymbolRecordFormat

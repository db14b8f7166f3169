// The order of the global index: names compared byte by byte after folding
// 'a'..'z' to upper case, each byte taken as a signed 8-bit value, a text
// sorting before its extensions. "abc" and "ABC" are equal; "_" (0x5F) sorts
// after "Z"; marker bytes (0x80 and up, negative) sort before everything.
//
//   NameOrder::compare("Wnd", "WNDPROC")   // < 0
//   NameOrder::hasPrefix("WndProc", "wnd") // true
//
// Index entries are ordered by name, then scope, then kind. RecordKey reads
// those three straight from a symbol-table record without building a symbol;
// it is what every comparison on the search path uses.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class SymbolBuffer;

namespace NameOrder {

// rank[b]: the byte's place in the order, as an unsigned value (folded, then
// shifted so that signed -128 becomes 0).
extern const std::array<uint8_t, 256> kRank;

inline uint8_t rank(char c) {
    return kRank[static_cast<uint8_t>(c)];
}

// Negative, zero or positive.
int compare(std::string_view a, std::string_view b);
// `text` begins with `prefix` under the order (ignoring ASCII case).
bool hasPrefix(std::string_view text, std::string_view prefix);
// Compares only the first prefix.size() bytes of `text` with `prefix`; zero
// when text begins with prefix.
int comparePrefix(std::string_view text, std::string_view prefix);
// A number ordered like the first eight bytes of `text` under the order; two
// texts with different keys compare like their keys, equal keys decide
// nothing.
uint64_t leadKey(std::string_view text);

} // namespace NameOrder

// Name, scope and kind of one record, viewed in its table.
struct RecordKey {
    std::string_view name;
    std::string_view scope;
    int kind = -1;
    uint32_t line = 0;

    // Reads the record at `offset`; a key of kind -1 with empty texts when
    // there is no sound record there (garbled cache data never crashes a search).
    static RecordKey read(const SymbolBuffer& table, int32_t offset);
    // Name, then scope, then kind.
    static int compare(const RecordKey& a, const RecordKey& b);
};

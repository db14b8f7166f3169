/*
 * Implements the byte order of the global index and reads the sort key of a symbol record. One
 * 256-entry rank table, built once by makeRank, maps each byte to its place, and compare,
 * comparePrefix and leadKey all go through it, so they agree on case folding and signedness.
 * RecordKey::read parses a record's length, its name and scope lpstrs and its line field, checking
 * bounds at each step. RecordKey::compare then orders the keys by name, scope and kind.
 */
#include "symbols/index/NameOrder.h"

#include "symbols/model/SymbolBuffer.h"
#include "symbols/model/SymbolRecordFormat.h"

#include <cstring>

namespace {

// For example, 'a' (0x61) folds to 'A' (65) and gets 65 + 128 = 193. Byte 0x80 becomes -128 and
// gets 0. '_' gets 95 + 128 = 223, which is above 'Z' at 218.
constexpr std::array<uint8_t, 256> makeRank() {
    std::array<uint8_t, 256> r{};
    for (int b = 0; b < 256; ++b) {
        int c = b;
        if (c >= 'a' && c <= 'z')
            c = c - 'a' + 'A';
        int asSigned = c >= 128 ? c - 256 : c;
        r[static_cast<size_t>(b)] = static_cast<uint8_t>(asSigned + 128);
    }
    return r;
}

// Reads one lpstr at `pos` of [data, data+end); false when it runs past.
bool readLpstr(const uint8_t* data, uint32_t end, uint32_t& pos, std::string_view& out) {
    if (pos >= end)
        return false;
    // The first byte is the length unless it is one of the two markers; a marker means a 2- or
    // 4-byte little-endian length follows.
    uint32_t length = data[pos++];
    if (length == SymbolRecordFormat::kLpstrWord) {
        if (end - pos < 2)
            return false;
        length = data[pos] | (uint32_t(data[pos + 1]) << 8);
        pos += 2;
    } else if (length == SymbolRecordFormat::kLpstrDword) {
        if (end - pos < 4)
            return false;
        length = data[pos] | (uint32_t(data[pos + 1]) << 8) | (uint32_t(data[pos + 2]) << 16) |
                 (uint32_t(data[pos + 3]) << 24);
        pos += 4;
    }
    // The text and one byte after it must fit before `end`, and pos skips both. The 64-bit sum
    // keeps a length of 0xFFFFFFFF from wrapping to 0.
    if (end - pos < length + 1ull)
        return false;
    out = std::string_view(reinterpret_cast<const char*>(data + pos), length);
    pos += length + 1;
    return true;
}

} // namespace

namespace NameOrder {

const std::array<uint8_t, 256> kRank = makeRank();

int compare(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    while (i < n) {
        // Equal bytes rank equal: skip runs of them eight at a time (sorted
        // names share long prefixes), then rank the first differing byte.
        while (i + 8 <= n) {
            uint64_t x, y;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            // The 8-byte scan only skips bytes that are identical; the byte loop below finds the
            // exact first byte that differs.
            if (x != y)
                break;
            i += 8;
        }
        while (i < n && a[i] == b[i])
            ++i;
        if (i == n)
            break;
        // Bytes that differ can still rank equal ('a' and 'A'). The scan then goes on past them
        // rather than returning.
        int d = int(rank(a[i])) - int(rank(b[i]));
        if (d != 0)
            return d;
        ++i;
    }
    // Every common byte ranked equal, so the shorter text sorts first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int comparePrefix(std::string_view text, std::string_view prefix) {
    size_t n = text.size() < prefix.size() ? text.size() : prefix.size();
    for (size_t i = 0; i < n; ++i) {
        int d = int(rank(text[i])) - int(rank(prefix[i]));
        if (d != 0)
            return d;
    }
    // A text shorter than the prefix is -1 even when it matches as far as it goes: "Wn" against
    // "wnd" gives -1.
    return text.size() < prefix.size() ? -1 : 0;
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
    return comparePrefix(text, prefix) == 0;
}

uint64_t leadKey(std::string_view text) {
    uint64_t key = 0;
    size_t n = text.size() < 8 ? text.size() : 8;
    for (size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < n ? rank(text[i]) : 0);
    return key;
}

} // namespace NameOrder

RecordKey RecordKey::read(const SymbolBuffer& table, int32_t offset) {
    RecordKey key;
    const uint8_t* data = table.data();
    uint32_t size = table.size();
    // The 7-byte header must fit. Its first two bytes are the little-endian record length, header
    // included, and both lpstrs must lie within that length.
    if (offset < 0 || uint32_t(offset) + 7 > size)
        return key;
    uint32_t length = data[offset] | (uint32_t(data[offset + 1]) << 8);
    uint32_t end = uint32_t(offset) + length;
    if (length < 7 || end > size)
        return key;
    uint32_t pos = uint32_t(offset) + 7;
    std::string_view name, scope;
    if (!readLpstr(data, end, pos, name) || !readLpstr(data, end, pos, scope))
        return key;
    // The line is read only when four bytes remain after the scope; otherwise it stays 0. The
    // key's texts are set only after both reads succeed, so any failure returns the default key.
    if (end - pos >= 4) {
        uint32_t v;
        std::memcpy(&v, data + pos, 4);
        key.line = v & SymbolRecordFormat::kLineMask;
    }
    key.name = name;
    key.scope = scope;
    key.kind = data[offset + SymbolRecordFormat::kKindOffset];
    return key;
}

int RecordKey::compare(const RecordKey& a, const RecordKey& b) {
    if (int d = NameOrder::compare(a.name, b.name))
        return d;
    if (int d = NameOrder::compare(a.scope, b.scope))
        return d;
    // Kinds come from a single byte, so the difference cannot overflow; the line plays no part in
    // the order.
    return a.kind - b.kind;
}

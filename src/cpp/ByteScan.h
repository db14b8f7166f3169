// Word-at-a-time byte scanning for the lexer's long runs: comment text,
// directive lines and indentation. Eight bytes are tested with a handful of
// integer operations instead of a compare and branch per byte.
//
//   findFirstOf(p, end, '\n', '\\', '*')   // first of the three in [p, end), or end
//   skipWordsOf(p, end, ' ')               // past whole words of eight blanks
#pragma once

#include <cstdint>
#include <cstring>

namespace ByteScan {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

inline uint64_t load(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of each byte of `word` that equals `c`; a borrow may also mark
// bytes above a true match, never below one, so the lowest mark is exact.
inline uint64_t matches(uint64_t word, char c) {
    uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return (x - kOnes) & ~x & kHighs;
}

// Assumes a little-endian machine: the lowest marked bit is the first byte in memory.
inline const char* findFirstOf(const char* p, const char* end, char a, char b, char c) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    while (end - p >= 8) {
        uint64_t word = load(p);
        uint64_t hit = matches(word, a) | matches(word, b) | matches(word, c);
        if (hit)
            return p + __builtin_ctzll(hit) / 8;
        p += 8;
    }
    while (p < end && *p != a && *p != b && *p != c)
        ++p;
    return p;
}

// The first position from `p` that does not begin eight copies of `c`.
inline const char* skipWordsOf(const char* p, const char* end, char c) {
    const uint64_t all = kOnes * static_cast<unsigned char>(c);
    while (end - p >= 8 && load(p) == all)
        p += 8;
    return p;
}

} // namespace ByteScan

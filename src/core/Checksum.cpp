#include "core/Checksum.h"

#include <cstring>

namespace {

// Odd constants with bits spread over the whole word; any such values do.
constexpr uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kMul3 = 0x165667B19E3779F9ull;

inline uint64_t load64(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

inline uint64_t rotate(uint64_t v, unsigned bits) {
    return (v << bits) | (v >> (64 - bits));
}

// One lane step: the word is mixed in and spread by a multiplication.
inline uint64_t step(uint64_t lane, uint64_t word) {
    return rotate(lane + word * kMul2, 31) * kMul1;
}

// Spreads every input bit over the whole result.
inline uint64_t finish(uint64_t h) {
    h ^= h >> 33;
    h *= kMul2;
    h ^= h >> 29;
    h *= kMul3;
    h ^= h >> 32;
    return h;
}

} // namespace

uint64_t checksum64(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    const unsigned char* const end = p + size;
    uint64_t a = kMul1 + kMul2, b = kMul2, c = 0, d = 0 - kMul1;
    for (; end - p >= 32; p += 32) {
        a = step(a, load64(p));
        b = step(b, load64(p + 8));
        c = step(c, load64(p + 16));
        d = step(d, load64(p + 24));
    }
    uint64_t h = rotate(a, 1) + rotate(b, 7) + rotate(c, 12) + rotate(d, 18) + uint64_t(size);
    for (; end - p >= 8; p += 8)
        h = rotate(h ^ step(0, load64(p)), 27) * kMul1 + kMul3;
    for (; p < end; ++p)
        h = rotate(h ^ (uint64_t(*p) * kMul3), 11) * kMul1;
    return finish(h);
}

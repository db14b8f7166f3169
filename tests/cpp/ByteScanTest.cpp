#include "cpp/ByteScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every length across the word size, the sought byte at every place, among
// neighbours one above and below it and with the high bit set (the bytes a
// word-wide test is most likely to mistake for it).
TEST(ByteScan, FindFirstOfMatchesAPlainSearch) {
    const std::string noise = "\x0B\x09\x8A\x2B\xAA\x5D\x29\x5B\xDC\x0B";
    for (size_t size = 0; size <= 24; ++size) {
        for (size_t at = 0; at <= size; ++at) {
            std::string text;
            for (size_t i = 0; i < size; ++i)
                text += noise[i % noise.size()];
            if (at < size)
                text[at] = "\n\\*"[at % 3];
            const char* begin = text.data();
            const char* found = ByteScan::findFirstOf(begin, begin + size, '\n', '\\', '*');
            EXPECT_EQ(found - begin, static_cast<ptrdiff_t>(at)) << size << " " << at;
        }
    }
}

TEST(ByteScan, SkipWordsOfStopsAtTheFirstIncompleteWord) {
    for (size_t blanks = 0; blanks <= 20; ++blanks) {
        std::string text = std::string(blanks, ' ') + "x" + std::string(8, ' ');
        const char* begin = text.data();
        const char* stop = ByteScan::skipWordsOf(begin, begin + text.size(), ' ');
        EXPECT_EQ(stop - begin, static_cast<ptrdiff_t>(blanks / 8 * 8)) << blanks;
    }
    const std::string eight(8, ' ');
    EXPECT_EQ(ByteScan::skipWordsOf(eight.data(), eight.data() + 7, ' '), eight.data());
}

} // namespace

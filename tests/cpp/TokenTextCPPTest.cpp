#include "cpp/TokenTextCPP.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte i is 'a' + i % 26, so a byte copied to the wrong place shows.
std::string pattern(size_t size) {
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i)
        text[i] = char('a' + i % 26);
    return text;
}

TEST(TokenTextCPP, AssignAndAppendEveryLengthAcrossTheInlineStorage) {
    for (size_t n = 0; n <= 80; ++n) {
        const std::string text = pattern(n);
        TokenTextCPP t;
        t.assign("previous text that is longer than the inline storage of a token text");
        t.assign(text);
        EXPECT_EQ(t.view(), text) << n;
        // Built in pieces of every size, and by single characters.
        TokenTextCPP pieces, chars;
        for (size_t i = 0; i < n; i += 1 + i % 7)
            pieces += std::string_view(text).substr(i, 1 + i % 7);
        for (char c : text)
            chars += c;
        EXPECT_EQ(pieces.view(), text) << n;
        EXPECT_EQ(chars.view(), text) << n;
        EXPECT_EQ(TokenTextCPP(chars).view(), text) << n; // a copy owns its storage
    }
}

TEST(TokenTextCPP, AppendsAViewOfItselfWhileGrowing) {
    TokenTextCPP t(pattern(30));
    t += t.view(); // outgrows the inline storage while reading from it
    EXPECT_EQ(t.view(), pattern(30) + pattern(30));
    t += t.view(); // and again from the heap block
    EXPECT_EQ(t.view(), pattern(30) + pattern(30) + pattern(30) + pattern(30));
    t.assign(t.view().substr(0, 5));
    EXPECT_EQ(t.view(), "abcde");
}

TEST(TokenTextCPP, CopiesAreIndependent) {
    TokenTextCPP a(pattern(50));
    TokenTextCPP b;
    b = a;
    a.assign("x");
    EXPECT_EQ(b.view(), pattern(50));
    EXPECT_TRUE(a == "x");
    const TokenTextCPP& same = b;
    b = same;
    EXPECT_EQ(b.view(), pattern(50));
}

} // namespace

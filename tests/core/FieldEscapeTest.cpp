/*
 * Checks escapeField: bytes below a space, 0x7F and above are written as \x with two uppercase hex
 * digits, a backslash is doubled, and all other bytes pass unchanged; the explicit length of 5
 * keeps the embedded NUL.
 */
#include "core/FieldEscape.h"

#include <gtest/gtest.h>

TEST(EscapeField, ControlHighAndBackslashBytesBecomeHex) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain text", "plain text"},
        {"a\tb", "a\\x09b"},
        {"line\r\n", "line\\x0D\\x0A"},
        {"back\\slash", "back\\\\slash"},
        {"scope\x86name", "scope\\x86name"},
        {"\x7F\xFF", "\\x7F\\xFF"},
        {std::string_view("nul\0x", 5), "nul\\x00x"},
        {"", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(escapeField(in), out) << in;
}

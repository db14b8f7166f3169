// Character classes of the C++ lexer, one table lookup each. Letters are the
// ASCII ones: bytes from 0x80 up are never part of a name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace CharClassCPP {

enum : uint8_t {
    IdentifierStart = 1, // letter, "_", "$"
    IdentifierPart = 2,  // letter, digit, "_", "$"
    Digit = 4,
    Blank = 8,          // tab, line feed, vertical tab, form feed, carriage return, space
    NumberPart = 16,    // letter, digit, ".", "_", "$"
    OperatorStart = 32, // ! % & ( ) * + , - . / : ; < = > ? [ ] ^ { | } ~
    SkipStart = 64      // blank, "/" (a comment?), "\\" (a splice?)
};

constexpr std::array<uint8_t, 256> makeTable() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        bool digit = c >= '0' && c <= '9';
        uint8_t v = 0;
        if (letter)
            v |= IdentifierStart | IdentifierPart | NumberPart;
        if (digit)
            v |= Digit | IdentifierPart | NumberPart;
        if (c == '.')
            v |= NumberPart;
        if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ')
            v |= Blank | SkipStart;
        if (c == '/' || c == '\\')
            v |= SkipStart;
        for (char o : std::string_view("!%&()*+,-./:;<=>?[]^{|}~"))
            if (c == static_cast<unsigned char>(o))
                v |= OperatorStart;
        t[static_cast<size_t>(c)] = v;
    }
    return t;
}

inline constexpr std::array<uint8_t, 256> kTable = makeTable();

// `c` is a character code 0..255 or -1 for the end of the input.
constexpr bool is(int c, uint8_t cls) {
    return c >= 0 && (kTable[static_cast<size_t>(c)] & cls) != 0;
}

} // namespace CharClassCPP

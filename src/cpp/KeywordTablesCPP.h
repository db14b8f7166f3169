// The four word tables of the C++ lexer, each sorted by plain byte order and
// searched by binary search (findWord); the lexer itself asks classifyWordCPP,
// one hashed index per mode built at compile time over the same tables:
//
//   standardKeywords     the 63 keywords with codes 9..71 (entry i has code 9 + i)
//   extendedKeywords     the standard ones plus the managed words (__delegate, gcnew, ...)
//   twoWordKeywords      "ref class" -> 16, "enum struct" -> 26, ... (managed mode only)
//   alternativeOperators "and" -> 95 (&&), "xor_eq" -> 120 (^=), ...
//
//   findWord(extendedKeywords(), "__property")  ==  TokenKindCPP::Property__
//   findWord(standardKeywords(), "__property")  ==  -1
#pragma once

#include "cpp/TokenCPP.h"

#include <span>
#include <string_view>

struct KeywordEntryCPP {
    std::string_view text;
    int32_t kind;
};

std::span<const KeywordEntryCPP> standardKeywords();
std::span<const KeywordEntryCPP> extendedKeywords();
std::span<const KeywordEntryCPP> twoWordKeywords();
std::span<const KeywordEntryCPP> alternativeOperators();

// The code of `word` in `table`, or -1. Compares bytes as unsigned values.
int32_t findWord(std::span<const KeywordEntryCPP> table, std::string_view word);

// What the lexer needs to know of a name that starts with a lower-case
// letter or "_", found by one hashed lookup instead of a search per table.
struct WordClassCPP {
    int32_t kind = -1;          // keyword or alternative-operator code; -1 for a plain name
    bool startsTwoWord = false; // "enum", "interface", "ref", "value" (managed only)
    uint8_t contextWord = ContextWordCPP::None; // for a plain name
};

// The class of `word` in the keywords of the mode (extended when `managed`,
// else standard) together with the alternative operators: the same codes
// findWord gives over those tables. A name that is none of them may be a
// context word ("constexpr", "noexcept", ...; contextWord).
WordClassCPP classifyWordCPP(std::string_view word, bool managed);

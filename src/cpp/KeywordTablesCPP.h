// The four word tables of the C++ lexer, each sorted by plain byte order and
// searched by binary search:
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

// findWord over one of the tables above through a hashed index, for the
// lexer's per-identifier lookups.
int32_t findStandardKeyword(std::string_view word);
int32_t findExtendedKeyword(std::string_view word);
int32_t findAlternativeOperator(std::string_view word);

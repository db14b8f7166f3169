// Word starts of a symbol name: the positions where a user may begin typing
// a word of it.
//
//   m_pWndMain  ->  0 1 2 3 6      (start, "_", after "_", W, M)
//   MAX_PATH    ->  0 3 4          (capitals count only in mixed-case names)
//   Win32Api    ->  0 3 5          (a digit after a non-digit, then A)
//
// A position begins a word when it is 0, a separator ("_", "$", " ", ".",
// "-", "/", "\"), the character after a separator, a capital A-Z in a name
// holding at least one small letter a-z, or a digit after a non-digit. Only
// positions below 256 are reported (the index stores them in one byte).
#pragma once

#include <string_view>
#include <vector>

class GlobalIndexSubstringFilter_SmartSubStrings {
public:
    static constexpr int kMaxPosition = 255;

    // Replaces `positions` with the word starts of `name`, ascending.
    static void split(std::string_view name, std::vector<int>& positions);
};

// Trimming texts read line by line (project files, script lines, a
// compiler's report): the text without its leading and trailing blanks.
//
//   trimmed("  a b\t")            == "a b"
//   trimmed("x \r", " \t\r")      == "x"
#pragma once

#include <string_view>

// `text` without the bytes of `blanks` at its start and end; a view into it.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = " \t") {
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Keys for texts compared without regard to ASCII case (paths written on
// Windows, names of folders): the text with A to Z in lower case, every
// other byte as it is, so that a hash map finds "SRC\A.H" under "src\a.h".
#pragma once

#include <string>
#include <string_view>

inline std::string asciiLowerCase(std::string_view text) {
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

/*
 * Computes the word-start positions of a name in one left-to-right pass, after a first scan
 * decides whether capitals mark word starts.
 */
#include "symbols/GlobalIndexSubstringFilter.h"

namespace {

bool isSeparator(char c) {
    switch (c) {
    case '_':
    case '$':
    case ' ':
    case '.':
    case '-':
    case '/':
    case '\\':
        return true;
    default:
        return false;
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void GlobalIndexSubstringFilter_SmartSubStrings::split(std::string_view name,
                                                       std::vector<int>& positions) {
    positions.clear();
    // The whole name is scanned for a small letter, even beyond the reported range; CFoo has one,
    // so C and F both start words, giving 0 and 1.
    bool mixedCase = false;
    for (char c : name)
        if (c >= 'a' && c <= 'z') {
            mixedCase = true;
            break;
        }
    // Caps the loop at kMaxPosition, so a 300-character name reports starts only up to 255.
    size_t end = name.size() < size_t(kMaxPosition) + 1 ? name.size() : size_t(kMaxPosition) + 1;
    for (size_t i = 0; i < end; ++i) {
        char c = name[i];
        bool start = i == 0 || isSeparator(c) || isSeparator(name[i - 1]) ||
                     (mixedCase && c >= 'A' && c <= 'Z') || (isDigit(c) && !isDigit(name[i - 1]));
        if (start)
            positions.push_back(static_cast<int>(i));
    }
}

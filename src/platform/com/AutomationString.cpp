/*
 * Converts between the UTF-16 strings of the automation interface and UTF-8 bytes. toBytes walks
 * UTF-16 units, joins a high surrogate and the low one after it into one code point, maps any
 * other surrogate to U+FFFD, and encodes each point with appendUtf8. toAutomation decodes each
 * well-formed UTF-8 sequence with decodeUtf8, takes a byte that does not start one as a code point
 * of its own, and encodes with appendUtf16.
 */
#include "platform/com/AutomationString.h"

namespace {

// The byte count follows the range: U+00E9 is below 0x800, so it becomes 0xC0|0x03 = 0xC3 followed
// by 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// U+1F600 less 0x10000 is 0xF600, so the units are 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// The code point of the well-formed UTF-8 sequence at `at`, advancing past
// it; none (leaving `at`) when the bytes there are not one.
bool decodeUtf8(std::string_view bytes, size_t& at, char32_t& c) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    size_t length;
    char32_t value;
    // Each other lead is rejected. Continuation bytes and 0xC0/0xC1 fail because 0xC0/0xC1 could
    // only start overlong two-byte forms, and 0xF5 and above fail because they would start values
    // past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return false;
    }
    // A sequence cut off by the end of the input fails here before any byte past the end is read.
    if (at + length > bytes.size())
        return false;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) ||
        (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return false;
    c = value;
    at += length;
    return true;
}

} // namespace

std::string toBytes(std::u16string_view text) {
    std::string out;
    // Every UTF-16 unit yields at least one byte, so the input size is a lower bound on the
    // output.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // With 0xD83D 0xDE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string toAutomation(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        char32_t c;
        if (!decodeUtf8(bytes, at, c))
            c = static_cast<unsigned char>(bytes[at++]);
        appendUtf16(out, c);
    }
    return out;
}

/*
 * Escapes text fields byte by byte; a byte 0x86 becomes "\x86", from its high nibble 8 and low
 * nibble 6.
 */
#include "core/FieldEscape.h"

void appendEscaped(std::string& out, std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
}

std::string escapeField(std::string_view bytes) {
    std::string out;
    // Room for the input's length: enough when nothing needs escaping.
    out.reserve(bytes.size());
    appendEscaped(out, bytes);
    return out;
}

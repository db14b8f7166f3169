// The escaping of text fields in this system's line output (qortool, test
// listings): UTF-8, one record per line, fields separated by a tab. Every
// text field goes through escapeField: bytes below 0x20, 0x7F and above,
// and the backslash are written as "\xNN" (the backslash as "\\"), so a field
// never holds a tab or a line break and any byte string prints unambiguously:
//
//   escapeField("a\tb\\c\x86")  ==  "a\\x09b\\\\c\\x86"
#pragma once

#include <string>
#include <string_view>

std::string escapeField(std::string_view bytes);

// Appends escapeField(bytes) to `out`.
void appendEscaped(std::string& out, std::string_view bytes);

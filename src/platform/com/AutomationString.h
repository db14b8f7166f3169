// Automation strings are UTF-16 (std::u16string); inside, texts are bytes of
// the system's code page, which on this platform is UTF-8. The conversions
// happen where a call crosses the interface, nowhere else.
//
//   toBytes(u"Shape::Draw")   == "Shape::Draw"
//   toAutomation("Größe")     == u"Größe"
//
// A lone surrogate (UTF-16 that is not well formed) becomes U+FFFD; bytes
// that are not UTF-8 are taken one by one as Latin-1, so no text is lost
// to an exception and the round trip of valid text is exact.
#pragma once

#include <string>
#include <string_view>

std::string toBytes(std::u16string_view text);
std::u16string toAutomation(std::string_view bytes);

// Building the mark-up of a row's label (ui/tree/LiteTreeItem.h): plain text
// is escaped so that a back-quote in a name or a default value shows as
// itself, and a scope or path follows the name after the grey separator:
//
//   std::string markup;
//   appendRowText(markup, "move (Coord dx)");
//   appendGreyScope(markup, "geo\x86Shape");   // "move (Coord dx)`1  -  geo.Shape"
#pragma once

#include <string>
#include <string_view>

// A back-quote, the code "1" and two blanks, a hyphen and two blanks: the
// rest of the label is drawn grey.
inline constexpr std::string_view kGreySeparator = "`1  -  ";

// Appends `text` to be shown as it is (back-quotes doubled).
void appendRowText(std::string& markup, std::string_view text);
// Appends the grey separator and `scope` with every 0x86 shown as ".";
// nothing when `scope` is empty.
void appendGreyScope(std::string& markup, std::string_view scope);
// Appends the grey separator and `text` as it is; nothing when it is empty.
void appendGreyText(std::string& markup, std::string_view text);
// `encoded` with every 0x86 shown as ".".
std::string dottedScope(std::string_view encoded);

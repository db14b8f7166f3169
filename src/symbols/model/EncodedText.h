// Encoded symbol texts: scopes and parameter lists as the parsers store them.
//
// Bytes 0x80 to 0x86 never occur in identifiers, so the parsers use them to
// mark structure, and each use site renders the form it needs. The parameter
// list of `f(int x = 1, ...)` is stored as
//
//   "int" 83 "x" 82 85 "1" 84 86 86 86
//
// and renders as
//
//   full form        "int x = 1, ..."
//   types-only form  "int, ..."              (pairs a body with its declaration)
//   wrap form        "int x, ..."            (code generation; with line-break
//                                             hints 84 becomes "," 84 " ")
//
// Scopes use 86 alone between their parts: "N" 86 "C" renders "N::C".
// Bytes from 0x87 up are ordinary text (code-page characters in a default
// value, say) and are copied.
#pragma once

#include "core/StringX.h"

#include <string_view>

namespace EncodedText {

constexpr char kTypeRefEnd = '\x80';   // closes a type reference (the type's last identifier)
constexpr char kTypeRefStart = '\x81'; // opens a type reference
constexpr char kNameEnd = '\x82';      // closes a parameter name
constexpr char kNameStart = '\x83';    // opens a parameter name
constexpr char kParamSeparator = '\x84';
constexpr char kDefaultValue = '\x85';   // a default value follows, up to the next separator
constexpr char kScopeSeparator = '\x86'; // three in a row: a variable argument list

inline constexpr char kScopeSeparatorBytes[] = {kScopeSeparator, kScopeSeparator, kScopeSeparator};
// The scope separator as a text, to join or split with.
inline constexpr std::string_view kScopeSeparatorText{kScopeSeparatorBytes, 1};
// A variable argument list ("...") as one parameter of an encoded list.
inline constexpr std::string_view kVariableArguments{kScopeSeparatorBytes, 3};

inline bool isMarker(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= static_cast<unsigned char>(kTypeRefEnd) &&
           u <= static_cast<unsigned char>(kScopeSeparator);
}

// A marker within a parameter list or type text (0x80 to 0x85): every
// marker but the scope separator.
inline bool isParameterMarker(char c) {
    return isMarker(c) && c != kScopeSeparator;
}

// The name inside the first type reference of `encoded` (0x81 name 0x80),
// a view into it; a null view (data() == nullptr) when there is none.
std::string_view firstTypeReference(std::string_view encoded);

// Appends the full form: names and default values shown.
void appendFullForm(StringX& out, std::string_view encoded);
// Appends the types-only form: names and default values left out.
void appendTypesOnlyForm(StringX& out, std::string_view encoded);
// Appends the wrap form: names shown, default values left out; with
// `lineBreakHints` each parameter separator becomes "," 0x84 " " so that a
// caller can break lines there.
void appendWrapForm(StringX& out, std::string_view encoded, bool lineBreakHints);

// Appends `encoded` with every scope separator replaced by `separator`.
void appendScopeDisplay(StringX& out, std::string_view encoded, std::string_view separator);

} // namespace EncodedText

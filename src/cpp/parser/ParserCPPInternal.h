// Helpers shared by the files of the C++ declaration parser only
// (ParserCPP*.cpp and ParserCPPDeclarator*.cpp); no other subsystem includes
// this header.
#pragma once

#include "core/StringX.h"
#include "cpp/TokenCPP.h"
#include "cpp/parser/ParserCPP.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol.h"

#include <string_view>

namespace K = TokenKindCPP;

namespace parsercpp {

using EncodedText::kDefaultValue;
using EncodedText::kNameEnd;
using EncodedText::kNameStart;
using EncodedText::kParamSeparator;
using EncodedText::kScopeSeparator;
using EncodedText::kTypeRefEnd;
using EncodedText::kTypeRefStart;

// Separators, "#", "##" and operators: 72 to 123.
inline bool isOperatorOrSeparator(int32_t kind) {
    return kind >= K::LeftParen && kind <= K::ShiftRightAssign;
}

inline bool isAccessWord(int32_t kind) {
    return kind == K::Public || kind == K::Protected || kind == K::Private;
}

// The access an access word gives.
inline int accessOf(int32_t kind) {
    return kind == K::Public      ? SymbolAccess::Public
           : kind == K::Protected ? SymbolAccess::Protected
                                  : SymbolAccess::Private;
}

// The access written among a declaration's specifiers ("public", then
// "protected", then "private"), else `fallback`.
inline int accessOr(const SpecifierSetCPP& specifiers, int fallback) {
    if (specifiers.has(K::Public))
        return SymbolAccess::Public;
    if (specifiers.has(K::Protected))
        return SymbolAccess::Protected;
    if (specifiers.has(K::Private))
        return SymbolAccess::Private;
    return fallback;
}

// The eleven built-in type words.
inline bool isTypeWord(int32_t kind) {
    switch (kind) {
    case K::Bool:
    case K::Char:
    case K::Double:
    case K::Float:
    case K::Int:
    case K::Long:
    case K::Short:
    case K::Signed:
    case K::Unsigned:
    case K::Void:
    case K::WcharT:
        return true;
    default:
        return false;
    }
}

// "*", "&", "&&" (an rvalue reference) and the managed handles "^" and "%".
inline bool isPointerMark(int32_t kind) {
    return kind == K::Star || kind == K::Amp || kind == K::AndAnd || kind == K::Caret ||
           kind == K::Percent;
}

inline bool isIdentifier(const TokenCPP& t) {
    return t.kind == K::Identifier;
}

// An identifier the lexer marked as the context word `word` (ContextWordCPP).
inline bool isContextWord(const TokenCPP& t, uint8_t word) {
    return t.kind == K::Identifier && t.word == word;
}

inline bool isWord(const TokenCPP& t, std::string_view word) {
    return t.kind == K::Identifier && t.text.view() == word;
}

// The keys of class-like types: class, struct, union, __interface and the
// two-word forms, which the lexer folds into the same codes.
inline bool isClassKey(int32_t kind) {
    return kind == K::Class || kind == K::Struct || kind == K::Union || kind == K::Interface__;
}

// Appends a token's text by the blank rule: one blank first when the text is
// not empty, except before operators and separators other than "<" and ">".
inline void appendWithBlank(StringX& text, int32_t kind, std::string_view tokenText) {
    if (!text.empty() && (!isOperatorOrSeparator(kind) || kind == K::Less || kind == K::Greater))
        text += ' ';
    text += tokenText;
}

inline void appendWithBlank(StringX& text, const TokenCPP& token) {
    appendWithBlank(text, token.kind, token.text.view());
}

// Appends a type reference: a blank when the text is not empty, the written
// scope and 0x86 when there is one, then 0x81 name 0x80.
inline void appendTypeReference(StringX& text, std::string_view scope, std::string_view name) {
    if (!text.empty())
        text += ' ';
    if (!scope.empty()) {
        text += scope;
        if (scope.back() != kScopeSeparator)
            text += kScopeSeparator;
    }
    text += kTypeRefStart;
    text += name;
    text += kTypeRefEnd;
}

// The type text as shown: the 0x81/0x80 brackets dropped, 0x86 as "::".
inline StringX displayedType(std::string_view encoded) {
    StringX out;
    size_t run = 0; // start of the characters kept as they are
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (!EncodedText::isMarker(c))
            continue;
        out.append(encoded.substr(run, i - run));
        if (c == kScopeSeparator)
            out += "::";
        run = i + 1;
    }
    out.append(encoded.substr(run));
    return out;
}

// A macro's name by convention: upper-case letters, digits and "_", with at
// least two letters ("JUCE_API", "GCC_PRINTFLIKE"; not "T" or "N_").
inline bool isAllCaps(std::string_view name) {
    int letters = 0;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            ++letters;
        else if (!(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return letters >= 2 && !(name[0] >= '0' && name[0] <= '9');
}

// A name that is a decorating macro when it stands where a declaration could
// not use a name: ALL-CAPS, or reserved to the implementation ("__wur",
// "__nonnull").
inline bool isMacroLikeName(std::string_view name) {
    return isAllCaps(name) || (name.size() > 2 && name[0] == '_' && name[1] == '_');
}

// Whether an encoded type text shows as nothing (it holds only the markers
// 0x80 to 0x85): displayedType(encoded).empty(), without building the text.
inline bool displaysEmpty(std::string_view encoded) {
    for (char c : encoded)
        if (!EncodedText::isParameterMarker(c))
            return false;
    return true;
}

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// True when `text` begins with the parts of `names` (joined by 0x86), part
// for part.
inline bool beginsWithParts(std::string_view text, std::string_view names) {
    if (!startsWith(text, names))
        return false;
    return text.size() == names.size() || text[names.size()] == kScopeSeparator;
}

inline void appendScopePart(StringX& scope, std::string_view part) {
    if (!scope.empty() && scope.back() != kScopeSeparator)
        scope += kScopeSeparator;
    scope += part;
}

} // namespace parsercpp

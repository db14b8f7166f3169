// The keyword and operator tables of the C# lexer.
//
// Both tables are in code order: entry i of kCsKeywords has the code
// CsTok::FirstKeyword + i, entry i of kCsOperators the code
// CsTok::FirstOperator + i (checked by static_assert and by a unit test), so
// a code's text is one array access away. Keyword lookup is a binary search
// over kCsKeywordOrder, the table's indexes sorted by byte-wise text order
// ("volatile" has the lower code although "void" sorts first).
//
//   findCsKeyword("class")   == CsTok::Class
//   findCsKeyword("partial") == -1          (a context word: an identifier)
//   csTokenText(CsTok::QuestionQuestion) == "??"
#pragma once

#include "csharp/CsToken.h"

#include <array>
#include <cstdint>
#include <string_view>

struct CsTableEntry {
    int32_t id;
    std::string_view text;
};

// clang-format off
inline constexpr std::array<CsTableEntry, 77> kCsKeywords{{
    {CsTok::Abstract, "abstract"}, {CsTok::As, "as"}, {CsTok::Base, "base"}, {CsTok::Bool, "bool"},
    {CsTok::Break, "break"}, {CsTok::Byte, "byte"}, {CsTok::Case, "case"}, {CsTok::Catch, "catch"},
    {CsTok::Char, "char"}, {CsTok::Checked, "checked"}, {CsTok::Class, "class"},
    {CsTok::Const, "const"}, {CsTok::Continue, "continue"}, {CsTok::Decimal, "decimal"},
    {CsTok::Default, "default"}, {CsTok::Delegate, "delegate"}, {CsTok::Do, "do"},
    {CsTok::Double, "double"}, {CsTok::Else, "else"}, {CsTok::Enum, "enum"},
    {CsTok::Event, "event"}, {CsTok::Explicit, "explicit"}, {CsTok::Extern, "extern"},
    {CsTok::False, "false"}, {CsTok::Finally, "finally"}, {CsTok::Fixed, "fixed"},
    {CsTok::Float, "float"}, {CsTok::For, "for"}, {CsTok::Foreach, "foreach"},
    {CsTok::Goto, "goto"}, {CsTok::If, "if"}, {CsTok::Implicit, "implicit"}, {CsTok::In, "in"},
    {CsTok::Int, "int"}, {CsTok::Interface, "interface"}, {CsTok::Internal, "internal"},
    {CsTok::Is, "is"}, {CsTok::Lock, "lock"}, {CsTok::Long, "long"},
    {CsTok::Namespace, "namespace"}, {CsTok::New, "new"}, {CsTok::Null, "null"},
    {CsTok::Object, "object"}, {CsTok::Operator, "operator"}, {CsTok::Out, "out"},
    {CsTok::Override, "override"}, {CsTok::Params, "params"}, {CsTok::Private, "private"},
    {CsTok::Protected, "protected"}, {CsTok::Public, "public"}, {CsTok::Readonly, "readonly"},
    {CsTok::Ref, "ref"}, {CsTok::Return, "return"}, {CsTok::Sbyte, "sbyte"},
    {CsTok::Sealed, "sealed"}, {CsTok::Short, "short"}, {CsTok::Sizeof, "sizeof"},
    {CsTok::Stackalloc, "stackalloc"}, {CsTok::Static, "static"}, {CsTok::String, "string"},
    {CsTok::Struct, "struct"}, {CsTok::Switch, "switch"}, {CsTok::This, "this"},
    {CsTok::Throw, "throw"}, {CsTok::True, "true"}, {CsTok::Try, "try"},
    {CsTok::Typeof, "typeof"}, {CsTok::Uint, "uint"}, {CsTok::Ulong, "ulong"},
    {CsTok::Unchecked, "unchecked"}, {CsTok::Unsafe, "unsafe"}, {CsTok::Ushort, "ushort"},
    {CsTok::Using, "using"}, {CsTok::Virtual, "virtual"}, {CsTok::Volatile, "volatile"},
    {CsTok::Void, "void"}, {CsTok::While, "while"},
}};

inline constexpr std::array<CsTableEntry, 47> kCsOperators{{
    {CsTok::Plus, "+"}, {CsTok::Minus, "-"}, {CsTok::Star, "*"}, {CsTok::Slash, "/"},
    {CsTok::Percent, "%"}, {CsTok::PlusPlus, "++"}, {CsTok::MinusMinus, "--"},
    {CsTok::Amp, "&"}, {CsTok::Bar, "|"}, {CsTok::Caret, "^"}, {CsTok::Bang, "!"},
    {CsTok::Tilde, "~"}, {CsTok::AmpAmp, "&&"}, {CsTok::BarBar, "||"},
    {CsTok::ShiftLeft, "<<"}, {CsTok::ShiftRight, ">>"}, {CsTok::EqualEqual, "=="},
    {CsTok::NotEqual, "!="}, {CsTok::Less, "<"}, {CsTok::Greater, ">"},
    {CsTok::LessEqual, "<="}, {CsTok::GreaterEqual, ">="}, {CsTok::Assign, "="},
    {CsTok::PlusAssign, "+="}, {CsTok::MinusAssign, "-="}, {CsTok::StarAssign, "*="},
    {CsTok::SlashAssign, "/="}, {CsTok::PercentAssign, "%="}, {CsTok::AmpAssign, "&="},
    {CsTok::BarAssign, "|="}, {CsTok::CaretAssign, "^="}, {CsTok::ShiftLeftAssign, "<<="},
    {CsTok::ShiftRightAssign, ">>="}, {CsTok::Dot, "."}, {CsTok::Arrow, "->"},
    {CsTok::OpenBracket, "["}, {CsTok::CloseBracket, "]"}, {CsTok::Question, "?"},
    {CsTok::Colon, ":"}, {CsTok::QuestionQuestion, "??"}, {CsTok::ColonColon, "::"},
    {CsTok::OpenBrace, "{"}, {CsTok::CloseBrace, "}"}, {CsTok::OpenParen, "("},
    {CsTok::CloseParen, ")"}, {CsTok::Semicolon, ";"}, {CsTok::Comma, ","},
}};
// clang-format on

static_assert(kCsKeywords.size() == CsTok::LastKeyword - CsTok::FirstKeyword + 1);
static_assert(kCsOperators.size() == CsTok::LastOperator - CsTok::FirstOperator + 1);

namespace csdetail {
constexpr bool inCodeOrder(const auto& table, int32_t first) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].id != first + static_cast<int32_t>(i))
            return false;
    return true;
}

// Indexes into kCsKeywords sorted by text (insertion sort, run by the compiler).
constexpr std::array<uint8_t, kCsKeywords.size()> sortKeywordIndexes() {
    std::array<uint8_t, kCsKeywords.size()> order{};
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint8_t>(i);
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && kCsKeywords[order[j]].text < kCsKeywords[order[j - 1]].text;
             --j) {
            uint8_t t = order[j];
            order[j] = order[j - 1];
            order[j - 1] = t;
        }
    return order;
}
} // namespace csdetail

static_assert(csdetail::inCodeOrder(kCsKeywords, CsTok::FirstKeyword));
static_assert(csdetail::inCodeOrder(kCsOperators, CsTok::FirstOperator));

inline constexpr std::array<uint8_t, kCsKeywords.size()> kCsKeywordOrder =
    csdetail::sortKeywordIndexes();

// The keyword code of `text`, or -1 when it is not a keyword. Byte-wise.
constexpr int32_t findCsKeyword(std::string_view text) {
    size_t low = 0, high = kCsKeywordOrder.size();
    while (low < high) {
        size_t mid = (low + high) / 2;
        const CsTableEntry& e = kCsKeywords[kCsKeywordOrder[mid]];
        int c = text.compare(e.text);
        if (c == 0)
            return e.id;
        if (c < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return -1;
}

static_assert(findCsKeyword("volatile") == CsTok::Volatile && findCsKeyword("void") == CsTok::Void);
static_assert(findCsKeyword("partial") == -1);

// The fixed text of a keyword or operator code; empty for other codes.
constexpr std::string_view csTokenText(int32_t code) {
    if (code >= CsTok::FirstKeyword && code <= CsTok::LastKeyword)
        return kCsKeywords[static_cast<size_t>(code - CsTok::FirstKeyword)].text;
    if (code >= CsTok::FirstOperator && code <= CsTok::LastOperator)
        return kCsOperators[static_cast<size_t>(code - CsTok::FirstOperator)].text;
    return {};
}

// TokenCPP: one token of the C++ lexer.
//
// A token is a kind code, the position of its first character and its text.
// The codes are fixed: the parser tests ranges of them (every separator is in
// 72..80, every operator in 83..123), so they are spelled out here once:
//
//   "ref class"  ->  kind 16 (TokenKindCPP::Class), text "ref class"
//   "<%"         ->  kind 74 (TokenKindCPP::LeftBrace), text "<%"
//
// Token objects belong to the lexer's token factory and are reused; see
// LexerTokenStreamCPP for how long a token handed out stays valid.
#pragma once

#include "core/StringX.h"
#include "cpp/TokenTextCPP.h"

#include <cstdint>

namespace TokenKindCPP {
enum : int32_t {
    CharLiteral = 0,
    String = 1, // string literals and every character the lexer does not recognise
    Integer = 2,
    Number = 3, // every numeric literal ("Float" in debug texts)
    BadNumber = 4,
    Identifier = 5,
    PreProcessor = 6, // #define, #include and #using lines, whole
    InvalidToken = 7,
    EndOfFile = 8,

    // Keywords of the standard table, in table order.
    Asm = 9,
    Auto,
    Bool,
    Break,
    Case,
    Catch,
    Char,
    Class,
    Const,
    ConstCast,
    Continue,
    Default,
    Delete,
    Do,
    Double,
    DynamicCast,
    Else,
    Enum,
    Explicit,
    Export,
    Extern,
    False,
    Float,
    For,
    Friend,
    Goto,
    If,
    Inline,
    Int,
    Long,
    Mutable,
    Namespace,
    New,
    Operator,
    Private,
    Protected,
    Public,
    Register,
    ReinterpretCast,
    Return,
    Short,
    Signed,
    Sizeof,
    Static,
    StaticCast,
    Struct,
    Switch,
    Template,
    This,
    Throw,
    True,
    Try,
    Typedef,
    Typeid,
    Typename,
    Union,
    Unsigned,
    Using,
    Virtual,
    Void,
    Volatile,
    WcharT,
    While = 71,

    // Separators.
    LeftParen = 72,
    RightParen,
    LeftBrace,
    RightBrace,
    LeftBracket,
    RightBracket,
    Semicolon,
    Comma,
    SeparatorUnused = 80,

    // "#" and "##": only the digraphs "%:" and "%:%:" produce these.
    Hash = 81,
    HashHash = 82,

    // Operators.
    Assign = 83,
    Greater,
    Less,
    Not,
    Tilde,
    Question,
    Colon,
    ColonColon,
    Equal,
    LessEqual,
    GreaterEqual,
    NotEqual,
    AndAnd,
    OrOr,
    PlusPlus,
    MinusMinus,
    Plus,
    Minus,
    Star,
    Slash,
    Amp,
    Pipe,
    Caret,
    Percent,
    ShiftLeft,
    ShiftRight,
    Arrow,
    ArrowStar,
    Dot,
    DotStar,
    Ellipsis,
    PlusAssign,
    MinusAssign,
    StarAssign,
    SlashAssign,
    AmpAssign,
    PipeAssign,
    CaretAssign,
    PercentAssign,
    ShiftLeftAssign,
    ShiftRightAssign = 123,

    // Keywords found only in the extended (managed) table.
    Delegate__ = 124,
    Event__,
    Interface__,
    Property__,
    Gcnew,
    Nullptr,
    Generic = 130,

    // Codes the parser stores in its specifier lists; no token ever has them.
    DelegateWord = 131,
    EventWord,
    PropertyWord,
    Sealed,
    Abstract,
    Override = 136,
};
static_assert(While == 71 && Comma == 79 && ShiftRightAssign == 123 && Generic == 130);

constexpr bool isKeyword(int32_t kind) {
    return (kind >= Asm && kind <= While) || (kind >= Delegate__ && kind <= Generic);
}
constexpr bool isSeparator(int32_t kind) {
    return kind >= LeftParen && kind <= SeparatorUnused;
}
constexpr bool isOperator(int32_t kind) {
    return kind >= Assign && kind <= ShiftRightAssign;
}
} // namespace TokenKindCPP

// Words of C++11 to C++20 that the keyword tables, and so the token kinds,
// do not know. The lexer delivers them as identifiers and marks them with
// one of these codes, so that the parser steps over them where they stand
// ("constexpr int N", "void f() noexcept", "auto g() -> int") without
// comparing texts.
namespace ContextWordCPP {
enum : uint8_t {
    None = 0,
    Alignas,
    Concept,
    Consteval,
    Constexpr,
    Constinit,
    Decltype,
    Final,
    Noexcept,
    Override,
    Requires,
    StaticAssert,
    ThreadLocal,
};
} // namespace ContextWordCPP

class TokenCPP {
public:
    TokenCPP() = default;
    TokenCPP(int32_t line, int32_t column, int32_t kind, std::string_view text)
        : line(line), column(column), kind(kind), text(text) {}
    TokenCPP(const TokenCPP&) = default;
    TokenCPP& operator=(const TokenCPP&) = default;
    virtual ~TokenCPP() = default;

    // "Keyword: class", "Separator: (", "Identifier: x"; "Bad Enum: ..." for
    // EndOfFile and the managed-only keywords.
    virtual StringX toString() const;

    int32_t line = 0;   // line of the first character, counted from the lexer's start line
    int32_t column = 0; // column of the first character, counted from the start column
    int32_t kind = TokenKindCPP::InvalidToken;
    // For an identifier, its ContextWordCPP code; the lexer sets it for
    // identifiers only, so it means nothing for other kinds.
    uint8_t word = ContextWordCPP::None;
    TokenTextCPP text;
};

// CsToken: one token of a C# source file, as the C# lexer hands it out.
//
// A token is a position (line and column of its first character), a kind code
// and its text. The kind codes are fixed numbers because the parser tests
// ranges of them: keywords are 9 to 85, operators and separators 89 to 135.
//
//   "@class"  -> {kind 5 (identifier), text "@class"}
//   "class"   -> {kind 19 (CsTok::Class), text "class"}
//   "??"      -> {kind 128 (CsTok::QuestionQuestion), text "??"}
//
// Tokens belong to the lexer's pool and are recycled (see CsLexer.h).
#pragma once

#include "core/StringX.h"

#include <cstdint>

// Kind codes. The keyword and operator codes follow the order of the tables in
// CsTokenTables.h, which checks that entry i carries code i.
namespace CsTok {
enum : int32_t {
    CharLiteral = 0,
    StringLiteral = 1, // also every character the lexer does not recognise, digits included
    Identifier = 5,
    Define = 6, // a whole "#define" line
    EndOfFile = 8,

    FirstKeyword = 9,
    Abstract = 9,
    As,
    Base,
    Bool,
    Break,
    Byte,
    Case,
    Catch,
    Char,
    Checked,
    Class, // 19
    Const,
    Continue,
    Decimal,
    Default,
    Delegate,
    Do,
    Double,
    Else,
    Enum,
    Event, // 29
    Explicit,
    Extern,
    False,
    Finally,
    Fixed,
    Float,
    For,
    Foreach,
    Goto,
    If, // 39
    Implicit,
    In,
    Int,
    Interface,
    Internal,
    Is,
    Lock,
    Long,
    Namespace,
    New, // 49
    Null,
    Object,
    Operator,
    Out,
    Override,
    Params,
    Private,
    Protected,
    Public,
    Readonly, // 59
    Ref,
    Return,
    Sbyte,
    Sealed,
    Short,
    Sizeof,
    Stackalloc,
    Static,
    String,
    Struct, // 69
    Switch,
    This,
    Throw,
    True,
    Try,
    Typeof,
    Uint,
    Ulong,
    Unchecked,
    Unsafe, // 79
    Ushort,
    Using,
    Virtual,
    Volatile,
    Void,
    While, // 85
    LastKeyword = While,

    FirstOperator = 89,
    Plus = 89,
    Minus,
    Star,
    Slash,
    Percent,
    PlusPlus,
    MinusMinus,
    Amp,
    Bar,
    Caret,
    Bang, // 99
    Tilde,
    AmpAmp,
    BarBar,
    ShiftLeft,
    ShiftRight,
    EqualEqual,
    NotEqual,
    Less,
    Greater,
    LessEqual, // 109
    GreaterEqual,
    Assign,
    PlusAssign,
    MinusAssign,
    StarAssign,
    SlashAssign,
    PercentAssign,
    AmpAssign,
    BarAssign,
    CaretAssign, // 119
    ShiftLeftAssign,
    ShiftRightAssign,
    Dot,
    Arrow,
    OpenBracket,
    CloseBracket,
    Question,
    Colon,
    QuestionQuestion,
    ColonColon, // 129
    OpenBrace,
    CloseBrace,
    OpenParen,
    CloseParen,
    Semicolon,
    Comma, // 135
    LastOperator = Comma,
};
} // namespace CsTok

class CsToken {
public:
    virtual ~CsToken() = default;

    // Debug text: a kind name, ": " and the text, e.g. "Keyword: class".
    virtual StringX toString() const;

    bool is(int32_t k) const { return kind == k; }
    bool isKeyword() const { return kind >= CsTok::FirstKeyword && kind <= CsTok::LastKeyword; }
    bool isOperator() const { return kind >= CsTok::FirstOperator && kind <= CsTok::LastOperator; }
    // An identifier whose text is `word` (context words such as "partial", "where").
    bool isWord(std::string_view word) const {
        return kind == CsTok::Identifier && text.view() == word;
    }

    int32_t line = 0;   // line of the first character, counted from the lexer's start line
    int32_t column = 0; // column of the first character, counted from the lexer's start column
    int32_t kind = CsTok::EndOfFile;
    StringX text;
};

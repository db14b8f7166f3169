// The exception family of both parsers (C++ and C#). They carry no message:
// each is caught at the parse entry of one file, which then keeps whatever
// symbols it has recorded.
//
//   RepeatedTokenParserException  the parser stopped consuming tokens (progress guard)
//   LexerEndOfFileException       the lexer ran out of input
#pragma once

struct ParserException {
    virtual ~ParserException() = default;
};
struct RepeatedTokenParserException : ParserException {};
struct LexerEndOfFileException : ParserException {};

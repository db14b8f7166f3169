// ParserCPPBase: the token access that the C++ declaration parser and its
// declarators share.
//
// Every read of the current token goes through current(), which also keeps
// the file's line figures (lastLine, codeLineCount) and the progress guard:
// fetching the same current token more than 2000 times without a next()
// raises RepeatedTokenParserException, so a construct that stops consuming
// turns into one lost token at the statement loop instead of a hang.
//
//   const TokenCPP& t = current();   // fetched lazily, counted
//   next();                          // the guard starts again
//   if (peek(1).kind == TokenKindCPP::Colon) ...
//
// The token returned by current() or peek() is owned by the lexer's token
// factory: it stays valid only until the next call of next(). Callers copy
// the text they need beyond that point.
#pragma once

#include "cpp/LexerTokenStreamCPP.h"
#include "cpp/TokenCPP.h"

#include <cstdint>
#include <vector>

class ParserCPPBase {
public:
    // The line of the last token fetched as current.
    int32_t getLastLine() const { return lastLine; }
    // The number of lines that carried a token the parser looked at.
    int32_t getCodeLineCount() const { return codeLineCount; }

    // Exposed for the declarators, which read through their parser.
    const TokenCPP& current() {
        if (repeatCount > 2000)
            raiseRepeatedToken();
        ++repeatCount;
        if (!currentCache)
            fetchCurrent();
        return *currentCache;
    }
    void next() {
        currentCache = nullptr;
        repeatCount = 0;
        tokens.advance();
    }
    // The n-th token after the current one (n >= 1); throws
    // StreamOverrunException when the input ends first.
    const TokenCPP& peek(int n) { return *tokens.peek(static_cast<size_t>(n)); }
    // The current token (offset 0) or the one `offset` after it.
    const TokenCPP& tokenAt(int offset) { return offset == 0 ? current() : peek(offset); }
    int32_t kindAt(int offset) { return tokenAt(offset).kind; }
    // Moves forward, tracking parentheses, to a token of `kind` at depth 0 and
    // consumes it; true when found. "{", "}" and ";" always end the walk: one
    // of them is consumed only when it is the kind sought, else it stays
    // current and the result is false. The end of the input gives false.
    bool skipUntil(int32_t kind);

    // At "(": moves past the matching ")", tracking parentheses only; stops
    // early, the token current, at "{", "}" or ";" (as skipUntil does).
    void skipParenGroup() {
        next();
        skipUntil(TokenKindCPP::RightParen);
    }
    // At "{": moves past the matching "}" (braces counted, nothing else).
    void skipBraceGroup() { skipGroup(TokenKindCPP::LeftBrace, TokenKindCPP::RightBrace); }
    // At `open`: moves past the `close` that matches it (only these two
    // kinds counted).
    void skipGroup(int32_t open, int32_t close);
    // Looking ahead from the "(" at `offset`: the offset after the ")" that
    // closes it, or 0 when a ";", "{", "}", the end of the input, or more
    // tokens than any argument list of a macro or a declaration holds come
    // first. Consumes nothing.
    int argumentsEndAhead(int offset);
    // At "(", "[" or "{": moves past the closer that brings the count of all
    // three kinds of brackets back to zero ("(x, [] { return 1; }())").
    void skipBalanced();

    // Bookmark of the token stream, for the one-declaration look-back.
    void setBookmark();
    void clearBookmark();
    void rewindToBookmark();

    bool isManaged() const { return managed; }

protected:
    ParserCPPBase(LexerTokenStreamCPP& tokens, bool managed);

    [[noreturn]] static void raiseRepeatedToken();
    // Makes the stream's current token the cached one and counts its line.
    void fetchCurrent() {
        const TokenCPP* token = tokens.current();
        if (!token)
            raiseEndOfInput();
        if (firstPendingLine < pendingLines.size())
            countPendingLines(token->line);
        countLine(token->line);
        currentCache = token;
    }
    void countLine(int32_t line) {
        if (line != lastLine)
            ++codeLineCount;
        lastLine = line;
    }
    // Counts the lines of directives read ahead, in file order, as if they
    // were fetched before the token at `line` (all of them when `line` is
    // past the end).
    void countPendingLines(int32_t line);
    [[noreturn]] static void raiseEndOfInput();

    LexerTokenStreamCPP& tokens;
    const TokenCPP* currentCache = nullptr; // null until current() fetches it
    bool inDeclarator = false;
    bool managed;
    bool bookmarkSet = false;
    int32_t lastLine = 0;
    int32_t codeLineCount = 0;
    // Lines of directive tokens the stream handed over before the parser
    // reached them, in file order, from firstPendingLine on.
    std::vector<int32_t> pendingLines;
    size_t firstPendingLine = 0;
    uint32_t repeatCount = 0; // current() calls since the last next()
};

// CsLexer: turns the characters of one C# source file into CsTokens.
//
// A lexer built for browsing, not for compiling: it never rejects input and
// evaluates nothing. Every digit and every character it does not know comes
// out as a one-character token of kind 1, string literals keep their opening
// quote, and directives are answered on the spot:
//
//   "#define X" -> one token of kind 6 with the whole line
//   "#if A / x / #else / y / #endif" -> "x" only: the first branch of every
//                conditional is lexed, every #elif/#else branch skipped
//   "#region R", "#pragma warning disable" -> nothing
//
// After the end-of-file token (kind 8, empty text, produced once) nextToken()
// raises LexerEndOfFileException.
//
// Tokens come from a pool the lexer owns. A token handed out stays valid until
// the caller gives it back with recycle() or the lexer is destroyed; the
// caller must not use it after recycling it.
#pragma once

#include "core/CharInputStream.h"
#include "csharp/CsToken.h"

#include <memory>
#include <vector>

class CsLexer {
public:
    // Takes ownership of `stream` and starts it. Lines and columns of the
    // tokens count from startLine and startColumn.
    explicit CsLexer(std::unique_ptr<CharInputStream> stream, int32_t startLine = 1,
                     int32_t startColumn = 1);
    // Reads from a borrowed stream, which must outlive the lexer.
    explicit CsLexer(CharInputStream& stream, int32_t startLine = 1, int32_t startColumn = 1);
    CsLexer(const CsLexer&) = delete;
    CsLexer& operator=(const CsLexer&) = delete;

    // The next token; owned by the lexer (see recycle()). Raises
    // LexerEndOfFileException once the end-of-file token has been returned.
    CsToken* nextToken();

    // Gives a token back to the pool for reuse by a later nextToken().
    void recycle(CsToken* token);

    // Number of tokens handed out and not yet recycled.
    size_t tokensInUse() const { return inUse_; }
    // Nesting depth of #if ... #endif around the current position (never below 0).
    int conditionalDepth() const { return conditionalDepth_; }

private:
    int peekChar(unsigned offset = 0); // -1 past the end of the input
    char read();                       // consumes one character; throws at the end
    bool skipWhitespaceAndComments();
    CsToken* newToken(int32_t kind, int32_t line, int32_t column);

    void readIdentifier(CsToken& token);
    void readOperator(CsToken& token, char first);
    void readCharLiteral(CsToken& token);
    void readString(CsToken& token);
    void readVerbatimString(CsToken& token);
    // Reads a directive after its "#" through the end of its line (CR LF, LF or
    // CR); returns true when the next character starts a line.
    bool readDirectiveText(StringX& text);
    void skipConditionalBranch(bool atLineStart);

    void start();

    std::unique_ptr<CharInputStream> ownedStream_; // null when the stream is borrowed
    CharInputStream* stream_;
    std::vector<std::unique_ptr<CsToken>> pool_; // every token object ever made
    std::vector<CsToken*> free_;                 // objects ready for reuse
    size_t inUse_ = 0;
    int32_t line_;
    int32_t column_;
    int conditionalDepth_ = 0;
    bool endOfFileSent_ = false;
};

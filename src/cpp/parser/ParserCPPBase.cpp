/*
 * Implements the out-of-line token helpers: walks that skip bracketed groups or look ahead for a
 * closing parenthesis, the counting of directive lines read ahead, and the bookmark calls that
 * keep the cached current token in step with the stream.
 */
#include "cpp/parser/ParserCPPBase.h"

#include "core/ParserException.h"
#include "core/StreamException.h"

ParserCPPBase::ParserCPPBase(LexerTokenStreamCPP& tokens, bool managed)
    : tokens(tokens), managed(managed) {}

void ParserCPPBase::countPendingLines(int32_t line) {
    while (firstPendingLine < pendingLines.size() && pendingLines[firstPendingLine] <= line)
        countLine(pendingLines[firstPendingLine++]);
    // Once all are consumed the vector is emptied, so it does not grow across the file and
    // fetchCurrent's size check skips the call.
    if (firstPendingLine == pendingLines.size()) {
        pendingLines.clear();
        firstPendingLine = 0;
    }
}

void ParserCPPBase::raiseRepeatedToken() {
    throw RepeatedTokenParserException();
}

void ParserCPPBase::raiseEndOfInput() {
    throw StreamOverrunException();
}

bool ParserCPPBase::skipUntil(int32_t kind) {
    namespace K = TokenKindCPP;
    try {
        int depth = 0;
        for (;;) {
            const TokenCPP& t = current();
            if (t.kind == K::LeftBrace || t.kind == K::RightBrace || t.kind == K::Semicolon) {
                // A sought "{", "}" or ";" is consumed even inside parentheses, but then the
                // result is false.
                if (t.kind != kind)
                    return false;
                next();
                return depth == 0;
            }
            if (t.kind == kind && depth == 0) {
                next();
                return true;
            }
            if (t.kind == K::LeftParen)
                ++depth;
            else if (t.kind == K::RightParen && depth > 0)
                --depth;
            next();
        }
    } catch (const StreamOverrunException&) {
        return false;
    }
}

void ParserCPPBase::skipGroup(int32_t open, int32_t close) {
    int depth = 0;
    do {
        const int32_t kind = current().kind;
        if (kind == open)
            ++depth;
        else if (kind == close)
            --depth;
        next();
    } while (depth > 0);
}

int ParserCPPBase::argumentsEndAhead(int offset) {
    namespace K = TokenKindCPP;
    constexpr int kMaxArgumentTokens = 1000;
    int depth = 0;
    int end = offset;
    do {
        const int32_t kind = kindAt(end);
        // Walks of more than 1000 tokens give 0.
        if (kind == K::EndOfFile || kind == K::Semicolon || kind == K::LeftBrace ||
            kind == K::RightBrace || end - offset > kMaxArgumentTokens)
            return 0;
        if (kind == K::LeftParen)
            ++depth;
        else if (kind == K::RightParen)
            --depth;
        ++end;
    } while (depth > 0);
    // From "( a ) b" at offset 0, depth returns to zero at offset 2, so 3 is returned.
    return end;
}

void ParserCPPBase::skipBalanced() {
    namespace K = TokenKindCPP;
    int depth = 0;
    do {
        const int32_t kind = current().kind;
        if (kind == K::LeftParen || kind == K::LeftBracket || kind == K::LeftBrace)
            ++depth;
        else if (kind == K::RightParen || kind == K::RightBracket || kind == K::RightBrace)
            --depth;
        next();
    } while (depth > 0);
}

void ParserCPPBase::setBookmark() {
    tokens.setBookmark();
    bookmarkSet = true;
}

void ParserCPPBase::clearBookmark() {
    // Without a set bookmark the stream is left untouched.
    if (bookmarkSet)
        tokens.clearBookmark();
    bookmarkSet = false;
}

void ParserCPPBase::rewindToBookmark() {
    tokens.rewindToBookmark();
    bookmarkSet = false;
    // The cached token belongs to the position before the rewind, so current() must fetch again.
    currentCache = nullptr;
}

// Preprocessor lines: reading them, the directive table and the skipping of
// conditional branches.
#include "cpp/CharClassCPP.h"
#include "cpp/LexerCPP.h"

#include <array>

using namespace TokenKindCPP;
using CharClassCPP::is;

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Characters of a directive line that end a plain run: a line end or a
// splice (kLineStop), and what may start a comment or a literal
// (kTextStop).
constexpr uint8_t kLineStop = 1;
constexpr uint8_t kTextStop = 2;
constexpr std::array<uint8_t, 256> makeDirectiveStops() {
    std::array<uint8_t, 256> stops{};
    stops['\n'] = stops['\r'] = stops['\\'] = kLineStop;
    stops['/'] = stops['"'] = stops['\''] = kTextStop;
    return stops;
}
constexpr std::array<uint8_t, 256> kDirectiveStops = makeDirectiveStops();

} // namespace

// The length of the plain text at the read position in the file buffer: up to
// a line end, a splice or a comment start, with the slashes of paths
// ("#include <a/b.h>") and the literals that close on the line and hold no
// escape taken in. After a line comment's start only line ends and splices
// stop it. Nothing while a macro expansion is pending.
size_t LexerCPP::plainDirectiveRun(bool lineComment) const {
    if (!expansions_.empty())
        return 0;
    const char* b = buffer_.get();
    const size_t end = length_;
    const uint8_t mask = lineComment ? kLineStop : kLineStop | kTextStop;
    size_t p = position_;
    while (p < end) {
        const char c = b[p];
        const uint8_t stop = kDirectiveStops[static_cast<unsigned char>(c)] & mask;
        if (stop == 0) {
            ++p;
            continue;
        }
        if (stop == kLineStop || p + 1 >= end)
            break;
        if (c == '/') {
            if (b[p + 1] == '*' || b[p + 1] == '/')
                break;
            ++p;
            continue;
        }
        size_t q = p + 1;
        while (q < end && b[q] != c &&
               kDirectiveStops[static_cast<unsigned char>(b[q])] != kLineStop)
            ++q;
        if (q >= end || b[q] != c)
            break; // an escape, a literal left open, or the buffer's end: one by one
        p = q + 1;
    }
    return p - position_;
}

// The directive line after its "#". A block comment that starts on the line
// belongs to it, however many lines it runs over: the directive ends at the
// first line end after it closes, as in every C preprocessor. A comment start
// inside a literal or a line comment is text.
LexerCPP::LineEnd LexerCPP::readDirectiveText(TokenTextCPP& text) {
    text.clear();
    text += '#';
    skipBlanksOnLine();
    if (is(peekChar(1), CharClassCPP::IdentifierStart))
        appendIdentifierTail(text);
    bool lineComment = false;
    for (;;) {
        // Plain runs at once; line ends, splices, comments and what the run
        // left of literals one by one.
        if (const size_t n = plainDirectiveRun(lineComment)) {
            text += std::string_view(buffer_.get() + position_, n);
            position_ += n;
            column_ += static_cast<int32_t>(n);
        }
        int c = readChar();
        if (c < 0)
            return LineEnd::EndOfInput;
        if (c == '\n')
            return LineEnd::LineFeed;
        if (c == '\r')
            return LineEnd::CarriageReturn;
        text += static_cast<char>(c);
        if (lineComment)
            continue;
        if (c == '/' && peekChar(1) == '/') {
            lineComment = true;
        } else if (c == '/' && peekChar(1) == '*') {
            text += static_cast<char>(readChar());
            appendBlockCommentRest(text);
        } else if (c == '"' || c == '\'') {
            appendQuotedRest(text, c);
        }
    }
}

// Between the "#" and the directive word: blanks and block comments, never
// the line's end, so a "#" alone on its line (the null directive, which Boost
// uses to space out its preprocessor headers) is a directive of its own and
// leaves the next line alone.
void LexerCPP::skipBlanksOnLine() {
    for (;;) {
        const int c = peekChar(1);
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            readChar();
        } else if (c == '/' && peekChar(2) == '*') {
            readChar();
            readChar();
            for (int d = readChar(); d >= 0; d = readChar())
                if (d == '*' && peekChar(1) == '/') {
                    readChar();
                    break;
                }
        } else {
            return;
        }
    }
}

// After "/*": the comment through its "*/", line ends included.
void LexerCPP::appendBlockCommentRest(TokenTextCPP& text) {
    for (;;) {
        text += takeBufferedRun([](char c) { return c != '*' && c != '\n' && c != '\\'; });
        int c = readChar();
        if (c < 0)
            return;
        text += static_cast<char>(c);
        if (c == '*' && peekChar(1) == '/') {
            text += static_cast<char>(readChar());
            return;
        }
    }
}

TokenCPP* LexerCPP::lexDirective(int32_t line, int32_t column) {
    LineEnd end = readDirectiveText(directive_);
    std::string_view text = directive_.view();
    if (startsWith(text, "#define") || startsWith(text, "#include") || startsWith(text, "#using")) {
        TokenCPP* token = newToken(line, column, PreProcessor);
        token->text.assign(text);
        return token;
    }
    if (startsWith(text, "#if"))
        return nullptr;
    if ((startsWith(text, "#elif") || startsWith(text, "#else")) &&
        conditionalMode_ == ConditionalModeCPP::FirstBranch)
        skipToMatchingEndif(end);
    return nullptr;
}

void LexerCPP::skipRestOfLine() {
    for (;;) {
        skipPlainRun(false);
        int c = readChar();
        if (c < 0 || c == '\n')
            return;
    }
}

// Skips lines up to and including the "#endif" that closes the conditional
// whose "#elif" or "#else" has just been read; conditionals opened inside the
// skipped lines are counted. Whatever ended the directive line, scanning
// starts at the beginning of the line after it: with a bare line feed that is
// where the input already stands, after a carriage return the line feed of the
// pair is still to be consumed.
void LexerCPP::skipToMatchingEndif(LineEnd directiveEnd) {
    int depth = 0;
    LineEnd end = directiveEnd;
    bool insideLine = false; // the current line still has characters to skip
    for (;;) {
        if (insideLine) {
            skipRestOfLine();
            insideLine = false;
        } else if (end == LineEnd::EndOfInput) {
            return;
        } else if (end == LineEnd::CarriageReturn && peekChar(1) == '\n') {
            readChar();
        }
        skipWhitespaceAndComments();
        int c = readChar();
        if (c < 0)
            return;
        if (c != '#') {
            insideLine = true;
            continue;
        }
        end = readDirectiveText(directive_);
        std::string_view text = directive_.view();
        if (startsWith(text, "#if")) {
            ++depth;
        } else if (startsWith(text, "#endif")) {
            if (depth == 0)
                return;
            --depth;
        }
    }
}

/*
 * Turns C# source text into tokens, one per nextToken call, reading through the stream's
 * Current/Peek/Advance and tracking line and column as it goes. Tokens come from a pool the lexer
 * owns, and newToken reuses recycled ones before allocating new ones. Preprocessor lines yield no
 * token except #define. #if nesting is counted, and at #elif or #else the rest of the conditional
 * is skipped, so only the first branch is lexed. A stream overrun inside a token surfaces as
 * LexerEndOfFileException.
 */
#include "csharp/CsLexer.h"

#include "core/ParserException.h"
#include "core/StreamException.h"
#include "csharp/CsTokenTables.h"

#include <array>

namespace {

bool isLetter(int c) {
    // Bytes from 0x80 up are taken as letters so that identifiers written in
    // UTF-8 stay whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
bool isIdentifierChar(int c) {
    // '@' and '_' are accepted anywhere in a name, not only at its start.
    return isLetter(c) || isDigit(c) || c == '_' || c == '@';
}

// The code of every one-character operator, by character (0 for others).
constexpr std::array<int32_t, 256> kSingleCharOperators = [] {
    // Filled at compile time from the operator table. A nonzero entry means the character can
    // begin an operator, and readOperator falls back to that code when no longer form matches.
    std::array<int32_t, 256> codes{};
    for (const CsTableEntry& e : kCsOperators)
        if (e.text.size() == 1)
            codes[static_cast<unsigned char>(e.text[0])] = e.id;
    return codes;
}();

} // namespace

// This constructor owns the stream. The borrowing constructor below leaves ownedStream_ empty and
// points stream_ at the caller's stream.
CsLexer::CsLexer(std::unique_ptr<CharInputStream> stream, int32_t startLine, int32_t startColumn)
    : ownedStream_(std::move(stream)), stream_(ownedStream_.get()), line_(startLine),
      column_(startColumn) {
    start();
}

CsLexer::CsLexer(CharInputStream& stream, int32_t startLine, int32_t startColumn)
    : stream_(&stream), line_(startLine), column_(startColumn) {
    start();
}

void CsLexer::start() {
    stream_->Start();
    // A UTF-8 byte order mark is not part of the text.
    if (peekChar(0) == 0xEF && peekChar(1) == 0xBB && peekChar(2) == 0xBF)
        for (int i = 0; i < 3; ++i)
            stream_->Advance();
}

// Returns the byte at `offset` as 0 to 255, or -1 when the stream cannot supply it, so callers
// test for the end with c < 0.
int CsLexer::peekChar(unsigned offset) {
    try {
        return static_cast<unsigned char>(offset == 0 ? stream_->Current() : stream_->Peek(offset));
    } catch (const StreamOverrunException&) {
        return -1;
    }
}

// Consumes one character and keeps line_ and column_ current. A line feed starts column 1 of the
// next line; every other byte, CR included, adds one column.
char CsLexer::read() {
    char c = stream_->Current();
    stream_->Advance();
    if (c == '\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    return c;
}

bool CsLexer::skipWhitespaceAndComments() {
    bool skipped = false;
    for (;;) {
        int c = peekChar();
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            read();
        } else if (c == '/' && peekChar(1) == '/') {
            while ((c = peekChar()) >= 0 && c != '\n')
                read();
            if (c == '\n')
                read();
        } else if (c == '/' && peekChar(1) == '*') {
            read();
            read();
            while ((c = peekChar()) >= 0 && !(c == '*' && peekChar(1) == '/'))
                read();
            if (c >= 0) {
                read();
                read();
            }
        } else {
            return skipped;
        }
        skipped = true;
    }
}

// Tokens stay owned by pool_. free_ holds recycled tokens, whose text is cleared before reuse, and
// inUse_ counts the tokens handed out.
CsToken* CsLexer::newToken(int32_t kind, int32_t line, int32_t column) {
    CsToken* token;
    if (!free_.empty()) {
        token = free_.back();
        free_.pop_back();
        token->text.clear();
    } else {
        pool_.push_back(std::make_unique<CsToken>());
        token = pool_.back().get();
    }
    ++inUse_;
    token->kind = kind;
    token->line = line;
    token->column = column;
    return token;
}

void CsLexer::recycle(CsToken* token) {
    if (!token)
        return;
    free_.push_back(token);
    --inUse_;
}

CsToken* CsLexer::nextToken() {
    for (;;) {
        skipWhitespaceAndComments();
        // The first time input runs out, an EndOfFile token is returned; any call after that
        // throws LexerEndOfFileException.
        if (peekChar() < 0) {
            if (endOfFileSent_)
                throw LexerEndOfFileException();
            endOfFileSent_ = true;
            return newToken(CsTok::EndOfFile, line_, column_);
        }
        int32_t line = line_, column = column_;
        CsToken* token = nullptr;
        try {
            int c = peekChar();
            if (c == '"') {
                token = newToken(CsTok::StringLiteral, line, column);
                read();
                readString(*token);
            } else if (c == '@' && peekChar(1) == '"') {
                token = newToken(CsTok::StringLiteral, line, column);
                read();
                read();
                readVerbatimString(*token);
            } else if (c == '#') {
                read();
                StringX text;
                bool endedAtLineFeed = readDirectiveText(text);
                std::string_view t = text.view();
                if (t.starts_with("#define")) {
                    token = newToken(CsTok::Define, line, column);
                    token->text = std::move(text);
                    return token;
                }
                if (t.starts_with("#if")) {
                    ++conditionalDepth_;
                } else if (t.starts_with("#elif") || t.starts_with("#else")) {
                    // For "#if A", x, "#else", y, "#endif": x is lexed, y is skipped, and the
                    // depth goes to 1 and then back to 0.
                    skipConditionalBranch(endedAtLineFeed);
                    if (conditionalDepth_ > 0)
                        --conditionalDepth_;
                } else if (t.starts_with("#endif")) {
                    if (conditionalDepth_ > 0)
                        --conditionalDepth_;
                }
                continue; // no token for any other directive
            } else if (c == '@' || c == '_' || isLetter(c)) {
                token = newToken(CsTok::Identifier, line, column);
                readIdentifier(*token);
            } else if (kSingleCharOperators[static_cast<unsigned char>(c)] != 0) {
                token = newToken(CsTok::StringLiteral, line, column);
                readOperator(*token, read());
            } else if (c == '\'') {
                token = newToken(CsTok::CharLiteral, line, column);
                read();
                readCharLiteral(*token);
            } else {
                token = newToken(CsTok::StringLiteral, line, column);
                token->text += read();
            }
            return token;
        } catch (const StreamOverrunException&) {
            recycle(token);
            throw LexerEndOfFileException();
        }
    }
}

// Reads the longest run of identifier characters, then takes the keyword's kind when findCsKeyword
// knows the text.
void CsLexer::readIdentifier(CsToken& token) {
    StringX& text = token.text;
    text += read();
    int c;
    while ((c = peekChar()) >= 0 && isIdentifierChar(c))
        text += read();
    int32_t keyword = findCsKeyword(text.view());
    if (keyword >= 0)
        token.kind = keyword;
}

// Picks the longest operator starting with `first`, because the first matching form wins. For
// "<<=", next is '<' and the character after it is '=', so the kind is ShiftLeftAssign and two
// more characters are read. For "<=", only LessEqual matches.
void CsLexer::readOperator(CsToken& token, char first) {
    int next = peekChar();
    int32_t kind = -1;
    int extra = 0; // characters taken after `first`
    auto two = [&](char second, int32_t code) {
        if (kind < 0 && next == second) {
            kind = code;
            extra = 1;
        }
    };
    switch (first) {
    case '+':
        two('+', CsTok::PlusPlus);
        two('=', CsTok::PlusAssign);
        break;
    case '-':
        two('-', CsTok::MinusMinus);
        two('=', CsTok::MinusAssign);
        two('>', CsTok::Arrow);
        break;
    case '*':
        two('=', CsTok::StarAssign);
        break;
    case '/':
        two('=', CsTok::SlashAssign);
        break;
    case '%':
        two('=', CsTok::PercentAssign);
        break;
    case '&':
        two('&', CsTok::AmpAmp);
        two('=', CsTok::AmpAssign);
        break;
    case '|':
        two('|', CsTok::BarBar);
        two('=', CsTok::BarAssign);
        break;
    case '^':
        two('=', CsTok::CaretAssign);
        break;
    case '!':
        two('=', CsTok::NotEqual);
        break;
    case '=':
        two('=', CsTok::EqualEqual);
        break;
    case '?':
        two('?', CsTok::QuestionQuestion);
        break;
    case ':':
        two(':', CsTok::ColonColon);
        break;
    case '<':
        if (next == '<') {
            bool assign = peekChar(1) == '=';
            kind = assign ? CsTok::ShiftLeftAssign : CsTok::ShiftLeft;
            extra = assign ? 2 : 1;
        }
        two('=', CsTok::LessEqual);
        break;
    case '>':
        if (next == '>') {
            bool assign = peekChar(1) == '=';
            kind = assign ? CsTok::ShiftRightAssign : CsTok::ShiftRight;
            extra = assign ? 2 : 1;
        }
        two('=', CsTok::GreaterEqual);
        break;
    default:
        break;
    }
    if (kind < 0)
        kind = kSingleCharOperators[static_cast<unsigned char>(first)];
    for (int i = 0; i < extra; ++i)
        read();
    token.kind = kind;
    // The text comes from the operator table, not from the characters read.
    token.text = csTokenText(kind);
}

// Called after the opening quote. Collects characters up to the closing quote or a line end, both
// consumed but not kept. A backslash keeps the next character too, so an escaped quote does not
// end the literal.
void CsLexer::readCharLiteral(CsToken& token) {
    StringX& text = token.text;
    int c;
    while ((c = peekChar()) >= 0) {
        read();
        if (c == '\'' || c == '\r' || c == '\n')
            return;
        text += static_cast<char>(c);
        if (c == '\\' && peekChar() >= 0)
            text += read();
    }
}

// Works like readCharLiteral for a regular string: the text starts with a quote and keeps escapes
// as written.
void CsLexer::readString(CsToken& token) {
    StringX& text = token.text;
    text += '"';
    int c;
    while ((c = peekChar()) >= 0) {
        read();
        if (c == '"' || c == '\r' || c == '\n')
            return;
        text += static_cast<char>(c);
        if (c == '\\' && peekChar() >= 0)
            text += read();
    }
    text += '"';
}

// Called after @". A doubled quote stands for one quote and does not end the string, and line ends
// are kept in the text.
void CsLexer::readVerbatimString(CsToken& token) {
    StringX& text = token.text;
    text += '"';
    int c;
    while ((c = peekChar()) >= 0) {
        read();
        if (c == '"') {
            if (peekChar() != '"')
                return;
            read();
        }
        text += static_cast<char>(c);
    }
    text += '"';
}

// Builds "#" plus the directive word, dropping any blanks after the "#", then the rest of the line
// as written, and consumes the line end (LF, CR LF or a bare CR). For "#  define X 1" the text is
// "#define X 1".
bool CsLexer::readDirectiveText(StringX& text) {
    text = "#";
    skipWhitespaceAndComments();
    int c = peekChar();
    if (c < 0)
        return true;
    if (c == '_' || c == '@' || isLetter(c)) {
        while ((c = peekChar()) >= 0 && isIdentifierChar(c))
            text += read();
    }
    while ((c = peekChar()) >= 0) {
        read();
        if (c == '\n')
            return true;
        if (c == '\r') {
            if (peekChar() == '\n')
                read();
            return true;
        }
        text += static_cast<char>(c);
    }
    return true;
}

// Skips lines until the #endif that closes the current conditional. Nested #if lines raise `depth`
// and their #endif lowers it, while #elif or #else at any depth do not stop the skip.
void CsLexer::skipConditionalBranch(bool atLineStart) {
    // A directive is read through its whole line end (CR LF, LF or a bare CR),
    // so after the one that started the skip, and after every directive met
    // inside it, the next line must not be consumed as "the rest of the line".
    int depth = 0;
    StringX text;
    for (;;) {
        if (!atLineStart) {
            int c;
            while ((c = peekChar()) >= 0 && c != '\n' && c != '\r')
                read();
            if (c < 0)
                return;
            read();
            if (c == '\r' && peekChar() == '\n')
                read();
        }
        atLineStart = false;
        skipWhitespaceAndComments();
        int c = peekChar();
        if (c < 0)
            return;
        // Only a line whose first character after blanks and comments is '#' can be a directive;
        // any other line is skipped to its end on the next pass.
        if (c != '#')
            continue;
        read();
        atLineStart = readDirectiveText(text);
        std::string_view t = text.view();
        if (t.starts_with("#if")) {
            ++depth;
        } else if (t.starts_with("#endif")) {
            if (depth == 0)
                return;
            --depth;
        }
    }
}

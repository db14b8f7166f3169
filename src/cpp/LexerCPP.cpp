/*
 * Lexes one C++ file by reading characters from a stack of pending macro-expansion texts laid over
 * a growable file buffer. rawPeek, rawAdvance and fillBuffer move through those raw bytes, and
 * peekChar and readChar build logical characters on top of them, hiding line splices and tracking
 * line and column. nextToken skips blanks, then picks a lex function by the first character; most
 * paths first try a fast scan straight over the buffer while no expansion is pending. Token
 * objects come from a recycled pool through newToken, and the 64 KiB buffer is borrowed from
 * SpareBlock and given back on destruction.
 */
#include "cpp/LexerCPP.h"

#include "core/SpareBlock.h"
#include "core/StreamException.h"
#include "cpp/ByteScan.h"
#include "cpp/CharClassCPP.h"
#include "cpp/KeywordTablesCPP.h"
#include "cpp/LexerExceptionEOF.h"
#include "cpp/MacroDatabase.h"

#include <array>
#include <cstring>

using namespace TokenKindCPP;
using CharClassCPP::is;

namespace {

// The starting capacity of the file buffer and the block size borrowed from SpareBlock; the
// destructor hands back only a buffer that still has exactly this capacity.
constexpr size_t kBufferSize = 64 * 1024;

// The codes of the separators that are a token alone, whatever follows them:
// a table lookup rather than a branch of the operator switch, as they are
// the most frequent tokens after names.
constexpr std::array<uint8_t, 256> makeStandAloneKinds() {
    // Zero-initialized, so every byte not listed maps to 0, which lexOperator reads as "not
    // stand-alone" and sends on to lexCompoundOperator.
    std::array<uint8_t, 256> kinds{};
    kinds['('] = LeftParen;
    kinds[')'] = RightParen;
    kinds['{'] = LeftBrace;
    kinds['}'] = RightBrace;
    kinds['['] = LeftBracket;
    kinds[']'] = RightBracket;
    kinds[';'] = Semicolon;
    kinds[','] = Comma;
    kinds['?'] = Question;
    kinds['~'] = Tilde;
    return kinds;
}
constexpr std::array<uint8_t, 256> kStandAloneKind = makeStandAloneKinds();

} // namespace

LexerCPP::LexerCPP(std::unique_ptr<CharInputStream> input, const MacroDatabase* macros,
                   LexerOptionsCPP options)
    : input_(std::move(input)), line_(options.startLine), column_(options.startColumn),
      macros_(macros), conditionalMode_(options.conditionalMode), managed_(options.managed) {
    capacity_ = kBufferSize;
    buffer_ = SpareBlock<kBufferSize>::take();
    // Without an input stream the lexer starts as exhausted, so fillBuffer never calls Read on a
    // null input_.
    if (input_)
        input_->Start();
    else
        inputDone_ = true;
    // Loads the first characters so that the inline fast paths can see them from the first
    // nextToken() on.
    fillBuffer(1);
}

LexerCPP::~LexerCPP() {
    // A buffer that fillBuffer replaced with a larger one is freed by its unique_ptr instead of
    // joining the spare pool.
    if (capacity_ == kBufferSize) // not grown for a long look-ahead
        SpareBlock<kBufferSize>::give(std::move(buffer_));
}

// ---------------------------------------------------------------------------
// Characters

bool LexerCPP::fillBuffer(size_t needed) {
    // Loops until `needed` unconsumed bytes are buffered or the input reports its end; returns
    // whether they are there.
    while (length_ - position_ < needed && !inputDone_) {
        // Moves the unconsumed tail to the front. With position 60000, length 65536 and needed
        // 10000, the 5536 bytes move down, leaving 60000 bytes free for Read.
        if (position_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + position_, length_ - position_);
            length_ -= position_;
            position_ = 0;
        }
        // Grows only when even an empty buffer could not hold `needed` plus 1024 bytes of slack.
        // With capacity 65536 and needed 70000, the new size is max(131072, 71024) = 131072.
        if (capacity_ < needed + 1024) {
            size_t grown = std::max(capacity_ * 2, needed + 1024);
            auto bigger = std::make_unique_for_overwrite<char[]>(grown);
            std::memcpy(bigger.get(), buffer_.get(), length_);
            buffer_ = std::move(bigger);
            capacity_ = grown;
        }
        size_t room = capacity_ - length_;
        size_t got = input_->Read(buffer_.get() + length_, room);
        length_ += got;
        // A short read counts as the end of the input, so Read must fill all the room it is given
        // unless the stream is finished.
        if (got < room)
            inputDone_ = true;
    }
    return length_ - position_ >= needed;
}

int LexerCPP::rawPeekSlow(size_t offset) {
    // Walks from the innermost expansion outward, subtracting what is left in each. If the top has
    // 3 characters left, offset 4 lands on index 1 of the next stream's unread text.
    for (size_t i = expansions_.size(); i-- > 0;) {
        const StringXCharacterStream& e = expansions_[i];
        size_t left = e.text.size() - e.position;
        if (offset < left)
            return static_cast<unsigned char>(e.text[e.position + offset]);
        offset -= left;
    }
    // Needs offset + 1 unconsumed bytes; fillBuffer may compact position_ to 0, but position_ +
    // offset still names the same character.
    if (position_ + offset >= length_ && !fillBuffer(offset + 1))
        return -1;
    return static_cast<unsigned char>(buffer_[position_ + offset]);
}

void LexerCPP::rawAdvance() {
    // With no expansion pending, at the end of the input this consumes nothing.
    if (expansions_.empty()) {
        if (position_ < length_ || fillBuffer(1))
            ++position_;
        return;
    }
    StringXCharacterStream& top = expansions_.back();
    if (++top.position >= top.text.size()) {
        expansions_.pop_back();
        // After popping a finished expansion, outer ones with nothing left are popped as well, so
        // a remaining top always has a character to give.
        while (!expansions_.empty() &&
               expansions_.back().position >= expansions_.back().text.size())
            expansions_.pop_back();
    }
}

int LexerCPP::peekCharSlow(size_t n) {
    // `k` is the raw offset reached and `n` counts logical characters still to pass. For
    // "a\\\r\nb" and n = 2, 'a' brings n to 1, the splice moves k to 4, and 'b' is returned.
    size_t k = 0;
    for (;;) {
        int c = rawPeek(k);
        if (c == '\\') {
            int d = rawPeek(k + 1);
            if (d == '\r' || d == '\n') {
                // A splice: everything up to and including the next line feed vanishes.
                for (;;) {
                    int e = rawPeek(k++);
                    if (e < 0)
                        return -1;
                    if (e == '\n')
                        break;
                }
                continue;
            }
        }
        // The end of the input gives -1, however many characters were asked for.
        if (c < 0 || --n == 0)
            return c;
        ++k;
    }
}

int LexerCPP::readCharSlow() {
    int c = rawPeek(0);
    // Consumes every splice in front of the character. Each splice counts as one line and resets
    // the column, even though no character is returned for it.
    while (c == '\\') {
        int d = rawPeek(1);
        if (d != '\r' && d != '\n')
            break;
        for (;;) {
            int e = rawPeek(0);
            if (e < 0)
                break;
            rawAdvance();
            if (e == '\n')
                break;
        }
        ++line_;
        column_ = 1;
        c = rawPeek(0);
    }
    if (c < 0)
        return -1;
    // Only a line feed starts a new line; a carriage return advances the column like any other
    // character.
    if (c == '\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    rawAdvance();
    return c;
}

char LexerCPP::peek(unsigned n) {
    // peek(0) is treated as peek(1).
    int c = peekChar(n == 0 ? 1 : n);
    if (c < 0)
        throw StreamOverrunException();
    return static_cast<char>(c);
}

char LexerCPP::read() {
    int c = readChar();
    if (c < 0)
        throw StreamOverrunException();
    return static_cast<char>(c);
}

bool LexerCPP::atEndOfBase() {
    // Ignores pending expansions and refills the buffer if it is drained.
    return position_ >= length_ && !fillBuffer(1);
}

void LexerCPP::skipPlainRun(bool stopAtStar) {
    if (!expansions_.empty())
        return;
    // Uses the buffered bytes only. The run stops where a splice or the comment's end could begin,
    // and the per-character loop of the caller handles that position.
    const char* from = buffer_.get() + position_;
    const char* to =
        ByteScan::findFirstOf(from, buffer_.get() + length_, '\n', '\\', stopAtStar ? '*' : '\n');
    column_ += static_cast<int32_t>(to - from);
    position_ += static_cast<size_t>(to - from);
}

bool LexerCPP::skipWhitespaceAndComments() {
    bool skipped = false;
    for (;;) {
        // Plain blanks straight from the buffer, the common case. Locals,
        // because every store to a member through `this` could change the
        // characters the loop reads, as far as the compiler knows.
        if (expansions_.empty()) {
            const char* b = buffer_.get();
            const size_t end = length_;
            size_t p = position_;
            int32_t line = line_;
            int32_t column = column_;
            while (p < end) {
                char c = b[p];
                if (c == ' ' || c == '\t' || c == '\r') {
                    ++column;
                } else if (c == '\n') {
                    ++line;
                    column = 1;
                    // Indentation: whole words of blanks at once.
                    size_t indent = ByteScan::skipWordsOf(b + p + 1, b + end, ' ') - (b + p + 1);
                    p += indent;
                    column += static_cast<int32_t>(indent);
                } else {
                    break;
                }
                ++p;
            }
            if (p != position_) {
                skipped = true;
                position_ = p;
                line_ = line;
                column_ = column;
            }
        }
        // The slow path covers what the scan above cannot: expansion text, a drained buffer,
        // splices, and blanks other than space, tab, CR and LF.
        int c = peekChar(1);
        if (is(c, CharClassCPP::Blank)) {
            readChar();
            skipped = true;
            continue;
        }
        // A '/' that starts neither comment form is left for the operator lexer.
        if (c != '/')
            return skipped;
        int d = peekChar(2);
        if (d == '/') {
            readChar();
            readChar();
            // A line comment ends after its line feed; readChar counts the line.
            for (;;) {
                skipPlainRun(false);
                int e = readChar();
                if (e < 0 || e == '\n')
                    break;
            }
        } else if (d == '*') {
            readChar();
            readChar();
            // An unterminated block comment ends at the end of the input without any error.
            for (;;) {
                skipPlainRun(true);
                int e = readChar();
                if (e < 0)
                    break;
                if (e == '*' && peekChar(1) == '/') {
                    readChar();
                    break;
                }
            }
        } else {
            return skipped;
        }
        skipped = true;
    }
}

// ---------------------------------------------------------------------------
// Tokens

TokenCPP* LexerCPP::addToken() {
    tokens_.push_back(std::make_unique<TokenCPP>());
    return tokens_.back().get();
}

TokenCPP* LexerCPP::nextToken() {
    for (;;) {
        // Hide chains are only needed while expansion text is pending, so the node list is emptied
        // once all of it has been read.
        if (expansions_.empty())
            hideNodes_.clear();
        // Half the tokens follow the previous one directly, and most others
        // after a single blank: neither needs the skipper.
        if (expansions_.empty() && position_ + 1 < length_ && buffer_[position_] == ' ' &&
            !is(static_cast<unsigned char>(buffer_[position_ + 1]), CharClassCPP::SkipStart)) {
            ++position_;
            ++column_;
        } else if (!expansions_.empty() || position_ >= length_ ||
                   is(static_cast<unsigned char>(buffer_[position_]), CharClassCPP::SkipStart)) {
            skipWhitespaceAndComments();
        }
        // EndOfFile is handed out once; any further call throws.
        if (atInputEnd()) {
            if (endOfFileSent_)
                throw LexerExceptionEOF();
            endOfFileSent_ = true;
            return newToken(line_, column_, EndOfFile);
        }
        int32_t line = line_;
        int32_t column = column_;
        // The hide chain of the text being read, or -1 when reading the file itself; it stops a
        // macro from expanding inside its own expansion.
        int32_t context = expansions_.empty() ? -1 : expansions_.back().hide;
        if (is(peekChar(1), CharClassCPP::IdentifierStart)) {
            // A null result means a macro was pushed in front of the input, so the loop goes on to
            // lex the expansion.
            if (TokenCPP* token = lexIdentifier(line, column, context))
                return token;
            continue; // a macro, expanded
        }
        int c = readChar();
        TokenCPP* token = nullptr;
        // A '.' followed by a digit starts a number, so ".5" is one Number token.
        if (is(c, CharClassCPP::Digit) || (c == '.' && is(peekChar(1), CharClassCPP::Digit)))
            token = lexNumber(c, line, column);
        else if (is(c, CharClassCPP::OperatorStart))
            token = lexOperator(c, line, column);
        else if (c == '\'')
            token = lexCharLiteral(line, column);
        else if (c == '"')
            token = lexStringLiteral(line, column);
        else if (c == '#' && context < 0)
            token = lexDirective(line, column);
        else if (c == '#') {
            // Directives stand in the file's lines, never in a macro's text.
            token = newToken(line, column, Hash);
            token->text += '#';
            if (peekChar(1) == '#') {
                readChar();
                token->text += '#';
                token->kind = HashHash;
            }
        } else {
            // Any other character becomes a one-character String token, so no input is ever
            // rejected.
            token = newToken(line, column, String);
            token->text += static_cast<char>(c);
        }
        if (token)
            return token;
    }
}

void LexerCPP::appendIdentifierTail(TokenTextCPP& text) {
    for (;;) {
        if (expansions_.empty()) {
            // The bulk run stops at the first byte that is not part of a name, including a
            // backslash or the buffer's end.
            text += takeBufferedRun([](char c) {
                return is(static_cast<unsigned char>(c), CharClassCPP::IdentifierPart);
            });
            // The run stopped at a character already shown not to belong to the name. A backslash
            // (a possible splice), a drained buffer or pending expansion text instead goes through
            // the per-character path below.
            if (position_ < length_ && buffer_[position_] != '\\')
                return; // stopped at a character that is certainly not part of the name
        }
        int c = peekChar(1);
        if (!is(c, CharClassCPP::IdentifierPart))
            return;
        readChar();
        text += static_cast<char>(c);
    }
}

bool LexerCPP::tryTwoWordKeyword(TokenCPP& token) {
    std::string_view first = token.text.view();
    // Blanks and comments after the first word are consumed even when no second word follows;
    // nextToken would skip them before the next token anyway.
    skipWhitespaceAndComments();
    if (!is(peekChar(1), CharClassCPP::IdentifierStart))
        return false;
    // The second words of the table are at most six letters long.
    char phrase[32];
    size_t n = first.size();
    std::memcpy(phrase, first.data(), n);
    phrase[n++] = ' ';
    size_t second = 0;
    for (;;) {
        // The second word is only peeked at and is read only after the phrase is found, so "ref x"
        // leaves "x" for the next token.
        int c = peekChar(second + 1);
        if (!is(c, CharClassCPP::IdentifierPart))
            break;
        // A second word of eight or more characters matches no entry and is rejected before it
        // would overrun `phrase`.
        if (second == 7)
            return false;
        phrase[n + second++] = static_cast<char>(c);
    }
    int32_t kind = findWord(twoWordKeywords(), std::string_view(phrase, n + second));
    if (kind < 0)
        return false;
    for (size_t i = 0; i < second; ++i)
        readChar();
    token.text.assign(std::string_view(phrase, n + second));
    token.kind = kind;
    return true;
}

TokenCPP* LexerCPP::lexIdentifier(int32_t line, int32_t column, int32_t context) {
    TokenCPP* token = newToken(line, column, Identifier);
    // Cleared because token objects are reused and may still carry the context word of an earlier
    // name.
    token->word = ContextWordCPP::None;
    // The first character is a letter, "_" or "$", so the tail's rule takes it too.
    appendIdentifierTail(token->text);
    const char c = token->text[0];
    // Every keyword, alternative operator and first word of a two-word
    // keyword is spelled in lower case or starts with "_"; anything else is a
    // name without a lookup.
    if ((c >= 'a' && c <= 'z') || c == '_') {
        WordClassCPP word = classifyWordCPP(token->text.view(), managed_);
        // A successful two-word keyword such as "value struct" returns at once, skipping the macro
        // lookup.
        if (word.startsTwoWord && tryTwoWordKeyword(*token))
            return token;
        if (word.kind >= 0) {
            token->kind = word.kind;
            return token;
        }
        token->word = word.contextWord;
    }
    // Every name that is not a keyword is looked up, whatever its first letter.
    if (macros_ && !macros_->empty()) {
        if (const LocalSymbol_Macro* macro = macros_->find(token->text)) {
            if (expandInContext(*macro, context)) {
                // Gives the token object back, so the next newToken reuses it; this works because
                // it is the one created last.
                dropLastToken();
                return nullptr;
            }
        }
    }
    return token;
}

TokenCPP* LexerCPP::lexNumber(int c, int32_t line, int32_t column) {
    TokenCPP* token = newToken(line, column, Number);
    token->text += static_cast<char>(c);
    for (;;) {
        // Runs without an exponent at once; an "e" may take a sign after it.
        token->text += takeBufferedRun([](char ch) {
            return is(static_cast<unsigned char>(ch), CharClassCPP::NumberPart) && ch != 'e' &&
                   ch != 'E';
        });
        int d = peekChar(1);
        if (!is(d, CharClassCPP::NumberPart))
            return token;
        readChar();
        token->text += static_cast<char>(d);
        if (d == 'e' || d == 'E') {
            int sign = peekChar(1);
            if (sign == '+' || sign == '-') {
                readChar();
                token->text += static_cast<char>(sign);
            }
        }
    }
}

TokenCPP* LexerCPP::lexOperator(int c, int32_t line, int32_t column) {
    // A single-character separator is a complete token, with no look-ahead needed.
    if (int32_t kind = kStandAloneKind[static_cast<unsigned char>(c)]) {
        TokenCPP* token = newToken(line, column, kind);
        const char spelled = static_cast<char>(c);
        token->text.assign(std::string_view(&spelled, 1));
        return token;
    }
    return lexCompoundOperator(c, line, column);
}

// Operators that may take the characters after their first: longest match.
TokenCPP* LexerCPP::lexCompoundOperator(int c, int32_t line, int32_t column) {
    // The spelling has at most four characters ("%:%:"): it is built here
    // and stored in the token at the end, once the token exists.
    char spelled[4] = {static_cast<char>(c)};
    size_t length = 1;
    // Takes the next character when it is `want`; inlined, as it runs for
    // most operator tokens.
    auto take = [&](char want) __attribute__((always_inline)) {
        // peekChar returns bytes as 0..255, so `want` is compared as an unsigned char.
        if (peekChar(1) != static_cast<unsigned char>(want))
            return false;
        readChar();
        spelled[length++] = want;
        return true;
    };
    // An operator-start character with no case below becomes a one-character String token.
    int32_t kind = String;
    switch (c) {
    case '=':
        kind = take('=') ? Equal : Assign;
        break;
    case '!':
        kind = take('=') ? NotEqual : Not;
        break;
    case '*':
        kind = take('=') ? StarAssign : Star;
        break;
    case '/':
        kind = take('=') ? SlashAssign : Slash;
        break;
    case '^':
        kind = take('=') ? CaretAssign : Caret;
        break;
    case '&':
        kind = take('&') ? AndAnd : (take('=') ? AmpAssign : Amp);
        break;
    case '|':
        kind = take('|') ? OrOr : (take('=') ? PipeAssign : Pipe);
        break;
    case '+':
        kind = take('+') ? PlusPlus : (take('=') ? PlusAssign : Plus);
        break;
    case ':':
        // ":>" is the digraph of "]" and keeps ":>" as its text; "<%", "<:", "%>" and "%:" below
        // do the same for "{", "[", "}" and "#".
        kind = take(':') ? ColonColon : (take('>') ? RightBracket : Colon);
        break;
    case '-':
        if (take('-'))
            kind = MinusMinus;
        else if (take('='))
            kind = MinusAssign;
        else if (take('>'))
            kind = take('*') ? ArrowStar : Arrow;
        else
            kind = Minus;
        break;
    case '>':
        if (take('>'))
            kind = take('=') ? ShiftRightAssign : ShiftRight;
        else
            kind = take('=') ? GreaterEqual : Greater;
        break;
    case '<':
        if (take('<'))
            kind = take('=') ? ShiftLeftAssign : ShiftLeft;
        else if (take('='))
            kind = LessEqual;
        else if (take('%'))
            kind = LeftBrace;
        else if (take(':'))
            kind = LeftBracket;
        else
            kind = Less;
        break;
    case '%':
        if (take('='))
            kind = PercentAssign;
        else if (take('>'))
            kind = RightBrace;
        else if (take(':')) {
            kind = Hash;
            if (peekChar(1) == '%') {
                // "%:%" and whatever follows is the digraph of "##".
                readChar();
                readChar();
                std::memcpy(spelled, "%:%:", 4);
                length = 4;
                kind = HashHash;
            }
        } else
            kind = Percent;
        break;
    case '.':
        if (take('*'))
            kind = DotStar;
        else if (peekChar(1) == '.') {
            readChar();
            if (peekChar(1) == '.')
                readChar();
            std::memcpy(spelled, "...", 3);
            length = 3;
            kind = Ellipsis;
        } else
            kind = Dot;
        break;
    default:
        break;
    }
    // The position passed in is that of the first character, taken before any of the operator was
    // read.
    TokenCPP* token = newToken(line, column, kind);
    // Byte by byte: a copy of `length` bytes would make GCC (with the
    // sanitizers) warn of reads past `spelled`, as it cannot bound `length`.
    token->text.clear();
    for (size_t i = 0; i < length; ++i)
        token->text += spelled[i];
    return token;
}

// The text holds what lies between the quotes, without the quotes themselves. A line break
// (consumed) or the end of the input also ends the literal.
TokenCPP* LexerCPP::lexCharLiteral(int32_t line, int32_t column) {
    TokenCPP* token = newToken(line, column, CharLiteral);
    for (;;) {
        int c = readChar();
        if (c < 0 || c == '\'' || c == '\r' || c == '\n')
            return token;
        token->text += static_cast<char>(c);
        // The escaped character is kept with its backslash, so "\'" does not end the literal.
        if (c == '\\') {
            int escaped = readChar();
            if (escaped < 0)
                return token;
            token->text += static_cast<char>(escaped);
        }
    }
}

TokenCPP* LexerCPP::lexStringLiteral(int32_t line, int32_t column) {
    TokenCPP* token = newToken(line, column, String);
    TokenTextCPP& text = token->text;
    // The opening quote is kept; a closing quote is added only when the input ends inside the
    // literal.
    text += '"';
    for (;;) {
        int c = readChar();
        if (c < 0) {
            text += '"';
            return token;
        }
        // A line break inside the literal also ends the piece, so the literal can go on with a
        // quote on the next line.
        if (c == '"' || c == '\r' || c == '\n') {
            // Adjacent literals are one: "abc" "def" is "abcdef.
            skipWhitespaceAndComments();
            if (peekChar(1) != '"')
                return token;
            readChar();
            continue;
        }
        text += static_cast<char>(c);
        if (c == '\\') {
            int escaped = readChar();
            if (escaped < 0) {
                text += '"';
                return token;
            }
            text += static_cast<char>(escaped);
        }
    }
}

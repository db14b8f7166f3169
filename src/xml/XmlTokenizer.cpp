/*
 * Turns a CharInputStream into the tokens the parser pulls one at a time. next() skips blanks and
 * markup, records where the token starts and classifies it by its first byte, collecting names and
 * strings into text_, which each call clears. Counted bytes go through advance(), which keeps
 * line_ and column_, and no loop here tests for the end of input.
 */
#include "xml/XmlTokenizer.h"

#include "core/CharInputStream.h"
#include "xml/XmlException.h"

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c, bool tolerant) {
    return isLetter(c) || (c >= '0' && c <= '9') ||
           (tolerant && (c == '-' || c == '.' || c == ':'));
}

} // namespace

void XmlTokenizer::advance() {
    // Only a line feed starts a new line; a carriage return counts as a column.
    if (in_.Current() == '\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    in_.Advance();
}

void XmlTokenizer::skipPast(std::string_view terminator) {
    for (;;) {
        size_t i = 0;
        // Peeks ahead without consuming. On a full match the terminator is consumed, otherwise one
        // byte, so "--->" still ends at its last three bytes.
        while (i < terminator.size() && in_.Peek(static_cast<unsigned>(i)) == terminator[i])
            ++i;
        if (i == terminator.size()) {
            for (i = 0; i < terminator.size(); ++i)
                advance();
            return;
        }
        advance();
    }
}

void XmlTokenizer::skipByteOrderMark() {
    // Consumed without advance(), so the mark does not count toward the column.
    if (in_.Current() == '\xEF' && in_.Peek(1) == '\xBB' && in_.Peek(2) == '\xBF') {
        in_.Advance();
        in_.Advance();
        in_.Advance();
    }
}

bool XmlTokenizer::skipMarkup() {
    if (in_.Peek(1) == '!' && in_.Peek(2) == '-' && in_.Peek(3) == '-') {
        skipPast("-->");
        return true;
    }
    if (in_.Peek(1) == '?' &&
        (tolerant_ || (in_.Peek(2) == 'x' && in_.Peek(3) == 'm' && in_.Peek(4) == 'l'))) {
        skipPast("?>");
        return true;
    }
    if (tolerant_ && in_.Peek(1) == '!' && isLetter(in_.Peek(2))) {
        // A declaration such as <!DOCTYPE x [ <!ENTITY ...> ]>: its end is
        // the first ">" outside the brackets of an internal subset.
        int brackets = 0;
        // For "<!DOCTYPE x [ <!ENTITY e 'v'> ]>" the '>' of the entity sits at bracket depth 1 and
        // is passed over.
        for (char c = in_.Current(); !(c == '>' && brackets == 0); c = in_.Current()) {
            brackets += c == '[' ? 1 : (c == ']' && brackets > 0 ? -1 : 0);
            advance();
        }
        advance();
        return true;
    }
    return false;
}

void XmlTokenizer::readQuoted(char quote) {
    advance();
    for (char c = in_.Current(); c != quote; c = in_.Current()) {
        // Strict syntax rejects line breaks in quotes; tolerant syntax keeps them in text_.
        if (!tolerant_ && (c == '\r' || c == '\n')) {
            failure_ = "line break inside a quoted value";
            throw XmlParserException_InvalidFormat();
        }
        text_ += c;
        advance();
    }
    advance();
}

XmlToken XmlTokenizer::next() {
    text_.clear();
    if (!started_) {
        started_ = true;
        if (tolerant_)
            skipByteOrderMark();
    }
    for (;;) {
        char c = in_.Current();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            advance();
            continue;
        }
        // Set after blanks and again after skipped markup, so it marks the returned token.
        tokenLine_ = line_;
        tokenColumn_ = column_;
        if (c == '<') {
            if (skipMarkup())
                continue;
            advance();
            return kind_ = XmlToken::Open;
        }
        if (isLetter(c)) {
            do {
                text_ += c;
                advance();
                c = in_.Current();
            } while (isNameChar(c, tolerant_));
            return kind_ = XmlToken::Name;
        }
        if (c == '"' || (tolerant_ && c == '\'')) {
            readQuoted(c);
            return kind_ = XmlToken::String;
        }
        advance();
        switch (c) {
        case '/':
            return kind_ = XmlToken::Slash;
        case '=':
            return kind_ = XmlToken::Equals;
        case '>':
            return kind_ = XmlToken::Close;
        default:
            text_ += c;
            return kind_ = XmlToken::Text;
        }
    }
}

void XmlTokenizer::readContent(std::string& out) {
    // The token already read begins the content: for "<a>hello world</a>", next() returned the
    // name "hello" and this appends " world".
    out = text_;
    for (char c = in_.Current(); c != '<' && c != '\r' && c != '\n'; c = in_.Current()) {
        out += c;
        advance();
    }
}

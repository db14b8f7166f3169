#include "xml/XmlTokenizer.h"

#include "core/CharInputStream.h"
#include "xml/XmlException.h"

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c) {
    return isLetter(c) || (c >= '0' && c <= '9');
}

} // namespace

void XmlTokenizer::advance() {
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

XmlToken XmlTokenizer::next() {
    text_.clear();
    for (;;) {
        char c = in_.Current();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            advance();
            continue;
        }
        tokenLine_ = line_;
        tokenColumn_ = column_;
        if (c == '<') {
            if (in_.Peek(1) == '!' && in_.Peek(2) == '-' && in_.Peek(3) == '-') {
                skipPast("-->");
                continue;
            }
            if (in_.Peek(1) == '?' && in_.Peek(2) == 'x' && in_.Peek(3) == 'm' &&
                in_.Peek(4) == 'l') {
                skipPast("?>");
                continue;
            }
            advance();
            return kind_ = XmlToken::Open;
        }
        if (isLetter(c)) {
            do {
                text_ += c;
                advance();
                c = in_.Current();
            } while (isNameChar(c));
            return kind_ = XmlToken::Name;
        }
        if (c == '"') {
            advance();
            for (c = in_.Current(); c != '"'; c = in_.Current()) {
                if (c == '\r' || c == '\n') {
                    failure_ = "line break inside a quoted value";
                    throw XmlParserException_InvalidFormat();
                }
                text_ += c;
                advance();
            }
            advance();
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
    out = text_;
    for (char c = in_.Current(); c != '<' && c != '\r' && c != '\n'; c = in_.Current()) {
        out += c;
        advance();
    }
}

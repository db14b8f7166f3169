// Preprocessor lines: reading them, the directive table and the skipping of
// conditional branches.
#include "cpp/CharClassCPP.h"
#include "cpp/LexerCPP.h"

using namespace TokenKindCPP;
using CharClassCPP::is;

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

LexerCPP::LineEnd LexerCPP::readDirectiveText(TokenTextCPP& text) {
    text.clear();
    text += '#';
    skipWhitespaceAndComments();
    if (is(peekChar(1), CharClassCPP::IdentifierStart))
        appendIdentifierTail(text);
    for (;;) {
        // Plain runs at once; line ends and splices one by one.
        text += takeBufferedRun([](char c) { return c != '\n' && c != '\r' && c != '\\'; });
        int c = readChar();
        if (c < 0)
            return LineEnd::EndOfInput;
        if (c == '\n')
            return LineEnd::LineFeed;
        if (c == '\r')
            return LineEnd::CarriageReturn;
        text += static_cast<char>(c);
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
    if ((startsWith(text, "#elif") || startsWith(text, "#else")) && conditionalMode_ == 1)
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

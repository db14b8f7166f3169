// The tokens of the XML subset, read from a character stream.
//
// Blanks, tabs and line breaks between tokens are skipped, and so are
// comments ("<!-- ... -->") and the XML declaration ("<?xml ... ?>"). A
// quoted string loses its quotes and may not hold a line break. Any byte that
// starts no other token is a one-byte text token.
//
// The end of the stream surfaces as the stream's StreamOverrunException.
//
// The tolerant syntax reads files other programs wrote (project files of the
// IDEs): a UTF-8 byte-order mark before the document, line breaks inside
// quoted values (kept as they are), values in single quotes, names holding
// "-", "." or ":", and processing instructions and declarations ("<?...?>",
// "<!DOCTYPE ...>") wherever blanks may stand.
#pragma once

#include <string>
#include <string_view>

class CharInputStream;

enum class XmlSyntax {
    Strict,   // the system's own files: exactly the subset above
    Tolerant, // files written by other programs
};

enum class XmlToken {
    Open = 1,   // "<"
    Close = 2,  // ">"
    Equals = 3, // "="
    Slash = 4,  // "/"
    String = 5, // "..."
    Name = 6,   // letters, digits and "_", not starting with a digit
    Text = 7,   // any other single byte
};

class XmlTokenizer {
public:
    explicit XmlTokenizer(CharInputStream& in, XmlSyntax syntax = XmlSyntax::Strict)
        : in_(in), tolerant_(syntax == XmlSyntax::Tolerant) {}

    XmlToken next();
    XmlToken kind() const { return kind_; }
    // The name, the string without its quotes, or the text byte.
    std::string_view text() const { return text_; }

    // Element content: the current token's text followed by every byte up to
    // (not including) the next "<", carriage return or line feed.
    void readContent(std::string& out);

    // Where the current token starts, and where reading stands: lines and
    // columns from 1, columns in bytes; a line ends at a line feed.
    int tokenLine() const { return tokenLine_; }
    int tokenColumn() const { return tokenColumn_; }
    int line() const { return line_; }
    int column() const { return column_; }
    // Why next() threw XmlParserException_InvalidFormat; null otherwise.
    const char* failure() const { return failure_; }

private:
    void advance();
    void skipPast(std::string_view terminator);
    // At "<": skips a comment, the declaration, or (tolerant) another
    // processing instruction or declaration; false when none starts here.
    bool skipMarkup();
    void skipByteOrderMark();
    void readQuoted(char quote);

    CharInputStream& in_;
    const bool tolerant_;
    bool started_ = false;
    XmlToken kind_ = XmlToken::Text;
    std::string text_;
    int line_ = 1;
    int column_ = 1;
    int tokenLine_ = 1;
    int tokenColumn_ = 1;
    const char* failure_ = nullptr;
};

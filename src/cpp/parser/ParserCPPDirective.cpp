// Directive tokens: includes, #using and macro definitions.
#include "cpp/parser/ParserCPP.h"

#include "cpp/MacroExpansion.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <algorithm>
#include <memory>

using namespace parsercpp;

namespace {

// The file named by an include or #using line: from `from`, the text between
// the first double quote or "<" and the next double quote, ">" or the end,
// with "/" turned into a backslash.
StringX directiveFileName(std::string_view text, size_t from) {
    StringX name;
    size_t i = from;
    while (i < text.size() && text[i] != '"' && text[i] != '<')
        ++i;
    if (i >= text.size())
        return name;
    size_t end = ++i;
    while (end < text.size() && text[end] != '"' && text[end] != '>')
        ++end;
    name.assign(text.substr(i, end - i));
    std::replace(name.data(), name.data() + name.size(), '/', '\\');
    return name;
}

bool isIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

bool isIdentifierChar(char c) {
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

// The small tokenizer that reads a #define line.
class DefineReader {
public:
    enum Kind { Identifier, String, Other };

    explicit DefineReader(std::string_view text, size_t from) : text_(text), pos_(from) {
        skipBlanks();
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    size_t position() const { return pos_; }

    // Reads one token into `token`; false when the text is exhausted.
    bool read(Kind& kind, std::string_view& token) {
        skipBlanks();
        if (atEnd())
            return false;
        const size_t start = pos_;
        const char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            const size_t contentStart = pos_;
            while (pos_ < text_.size() && text_[pos_] != '"') {
                if (text_[pos_] == '\\' && pos_ + 1 < text_.size())
                    ++pos_;
                ++pos_;
            }
            token = text_.substr(contentStart, pos_ - contentStart);
            if (pos_ < text_.size())
                ++pos_;
            kind = String;
        } else if (c == '#') {
            pos_ += (pos_ + 1 < text_.size() && text_[pos_ + 1] == '#') ? 2 : 1;
            token = text_.substr(start, pos_ - start);
            kind = Other;
        } else if (isIdentifierStart(c)) {
            while (pos_ < text_.size() && isIdentifierChar(text_[pos_]))
                ++pos_;
            token = text_.substr(start, pos_ - start);
            kind = Identifier;
        } else if (c >= '0' && c <= '9') {
            // A number is one token, "10" or "0x1F" as written, as the lexer
            // reads it.
            while (pos_ < text_.size() && (isIdentifierChar(text_[pos_]) || text_[pos_] == '.'))
                ++pos_;
            token = text_.substr(start, pos_ - start);
            kind = Other;
        } else {
            ++pos_;
            token = text_.substr(start, 1);
            kind = Other;
        }
        skipBlanks();
        return true;
    }

private:
    // Blanks and comments: a comment inside a function-like body is no part
    // of the code it expands to.
    void skipBlanks() {
        for (;;) {
            while (pos_ < text_.size() && isBlank(text_[pos_]))
                ++pos_;
            if (!startsWith(text_.substr(pos_), "/*") && !startsWith(text_.substr(pos_), "//"))
                return;
            const size_t end =
                text_[pos_ + 1] == '/' ? std::string_view::npos : text_.find("*/", pos_ + 2);
            pos_ = end == std::string_view::npos ? text_.size() : end + 2;
        }
    }

    static bool isBlank(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }

    std::string_view text_;
    size_t pos_;
};

void appendLiteral(LocalSymbol_Macro& macro, std::string_view text, bool blankBefore) {
    appendMacroLiteral(macro.body, text, blankBefore);
}

void appendParameter(LocalSymbol_Macro& macro, int index, bool blankBefore) {
    appendMacroParameter(macro.body, index, blankBefore);
}

int parameterIndex(const LocalSymbol_Macro& macro, std::string_view name) {
    for (size_t i = 0; i < macro.params.size(); ++i)
        if (macro.params[i].view() == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

namespace {

// `text` is the directive `word` followed by a blank (a tab as well as a space).
bool isDirective(std::string_view text, std::string_view word) {
    return text.size() > word.size() && startsWith(text, word) &&
           (text[word.size()] == ' ' || text[word.size()] == '\t');
}

} // namespace

void ParserCPP::takeDirective(const TokenCPP& token) {
    const std::string_view text = token.text.view();
    const int32_t line = token.line;
    // Counted as the lines of the tokens the parser reads are, when the
    // parser reaches them.
    pendingLines.push_back(line);
    if (isDirective(text, "#define")) {
        recordMacroDefinition(text, line);
    } else if (isDirective(text, "#include")) {
        StringX name = directiveFileName(text, 9);
        if (!name.empty())
            pendingDirectives.push_back(
                std::make_unique<LocalSymbol_FileInclude>(name.view(), line));
    } else if (isDirective(text, "#using")) {
        StringX name = directiveFileName(text, 7);
        if (!name.empty())
            pendingDirectives.push_back(
                std::make_unique<LocalSymbol_UsingNamespace>(name.view(), nullptr, line));
    }
}

void ParserCPP::recordMacroDefinition(std::string_view text, int32_t line) {
    DefineReader reader(text, 8);
    DefineReader::Kind kind;
    std::string_view token;
    if (!reader.read(kind, token) || kind != DefineReader::Identifier)
        return;
    auto macro = std::make_unique<LocalSymbol_Macro>(token, nullptr, static_cast<uint32_t>(line));
    if (!macroMode || reader.atEnd()) {
        macro->objectLike = true;
        pendingDirectives.push_back(std::move(macro));
        return;
    }
    const size_t afterName = reader.position();
    reader.read(kind, token);
    if (!(kind == DefineReader::Other && token == "(")) {
        macro->objectLike = true;
        // The text as written, but on one line: an expansion's line breaks
        // would move every later token of the file to another line.
        StringX body(text.substr(afterName));
        std::replace(body.data(), body.data() + body.size(), '\n', ' ');
        std::replace(body.data(), body.data() + body.size(), '\r', ' ');
        appendLiteral(*macro, body.view(), false);
        pendingDirectives.push_back(std::move(macro));
        return;
    }
    // Parameters up to ")"; everything but identifiers is ignored, so "..."
    // adds none. Running out of text fails the whole definition.
    for (;;) {
        if (!reader.read(kind, token))
            return;
        if (kind == DefineReader::Other && token == ")")
            break;
        if (kind == DefineReader::Identifier)
            macro->params.emplace_back(token);
    }
    // A body refers to a parameter by one digit or letter.
    if (macro->params.size() > 36)
        return;
    while (!reader.atEnd()) {
        reader.read(kind, token);
        if (kind == DefineReader::Other && (token == "#" || token == "##")) {
            const bool stringize = token == "#";
            const std::string_view op = token;
            DefineReader::Kind nextKind;
            std::string_view nextToken;
            if (!reader.read(nextKind, nextToken))
                return;
            const int k =
                nextKind == DefineReader::Identifier ? parameterIndex(*macro, nextToken) : -1;
            if (k >= 0 && stringize) {
                appendLiteral(*macro, "\"", true);
                appendParameter(*macro, k, false);
                appendLiteral(*macro, "\"", false);
            } else if (k >= 0) {
                appendParameter(*macro, k, false);
            } else if (!stringize) {
                // Pasting: the operand joins what stands before it.
                appendLiteral(*macro, nextToken, false);
            } else {
                appendLiteral(*macro, op, false);
                appendLiteral(*macro, nextToken, false);
            }
        } else if (kind == DefineReader::Identifier) {
            const int k = parameterIndex(*macro, token);
            if (k >= 0)
                appendParameter(*macro, k, true);
            else
                appendLiteral(*macro, token, true);
        } else if (kind == DefineReader::String) {
            // The reader drops the quotes; the expansion needs them back.
            appendLiteral(*macro, "\"", true);
            appendLiteral(*macro, token, false);
            appendLiteral(*macro, "\"", false);
        } else {
            appendLiteral(*macro, token, true);
        }
    }
    pendingDirectives.push_back(std::move(macro));
}

// LexerCPP: turns the characters of one C++ file into TokenCPP objects.
//
// A browsing lexer, not a compiler's: it never rejects input, folds every
// numeric literal into one kind, answers preprocessor lines itself and expands
// the macros of a MacroDatabase by pushing their text in front of the input.
//
//   LexerCPP lexer(std::make_unique<StringXCharInputStream>("ref class R;"),
//                  &macros, {.managed = true});
//   lexer.nextToken()  ->  {1, 1, 16 (Class), "ref class"}
//   lexer.nextToken()  ->  {1, 11, 5 (Identifier), "R"}
//   lexer.nextToken()  ->  {1, 12, 78 (Semicolon), ";"}
//   lexer.nextToken()  ->  {1, 13, 8 (EndOfFile), ""}
//   lexer.nextToken()  ->  throws LexerExceptionEOF
//
// Directives: "#define", "#include" and "#using" lines come back whole as one
// PreProcessor token (blanks between "#" and the word dropped); conditionals
// steer what is lexed: in conditional mode 1 the first branch of every
// #if/#ifdef/#ifndef is lexed and each #elif/#else branch is skipped up to the
// matching #endif (nested conditionals in it counted); any other mode lexes all
// branches. Other directives vanish.
//
// Tokens belong to the lexer's token factory and are reused: a token returned
// by nextToken() stays valid until restartTokenFactory() has been called and a
// later nextToken() hands the same object out again.
#pragma once

#include "core/CharInputStream.h"
#include "core/StringX.h"
#include "cpp/TokenCPP.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class MacroDatabase;
class LocalSymbol_Macro;

// Which branches of a conditional ("#if" ... "#elif"/"#else" ... "#endif")
// are lexed. No condition is ever evaluated.
namespace ConditionalModeCPP {
enum : int32_t {
    AllBranches = 0, // every branch (as does any other value)
    FirstBranch = 1, // the first branch; the others are skipped
};
} // namespace ConditionalModeCPP

// How a lexer reads; the defaults are those of a C++ file's parse but for
// `managed`.
struct LexerOptionsCPP {
    int32_t conditionalMode = ConditionalModeCPP::FirstBranch;
    bool managed = false; // the C++/CLI keywords are keywords
    int32_t startLine = 1;
    int32_t startColumn = 1;
};

class LexerCPP {
public:
    // Takes ownership of `input` and fills its first buffer; borrows `macros`
    // (may be null: no macro is expanded), which must outlive the lexer.
    LexerCPP(std::unique_ptr<CharInputStream> input, const MacroDatabase* macros,
             LexerOptionsCPP options = {});
    ~LexerCPP();
    LexerCPP(const LexerCPP&) = delete;
    LexerCPP& operator=(const LexerCPP&) = delete;

    // The next token; EndOfFile once when the input is exhausted, after that
    // LexerExceptionEOF.
    TokenCPP* nextToken();

    // The next token created reuses the first token object again.
    void restartTokenFactory() { nextFree_ = 0; }
    // Token objects created so far (exposed for testing the recycling).
    size_t tokenObjectCount() const { return tokens_.size(); }

    // Character primitives. Line splices (a backslash before a line break) are
    // invisible to all of them. peek(n), n >= 1, and read() throw
    // StreamOverrunException past the end of the input.
    char peek(unsigned n);
    char read();
    // Consumes blanks, tabs, line breaks and comments; true when it consumed any.
    bool skipWhitespaceAndComments();
    // True when the underlying file has no more characters (pending macro
    // expansions aside).
    bool atEndOfBase();

    // Called for an identifier that names `macro`: reads the arguments of a
    // function-like macro from the input and pushes the expansion in front of
    // it. False when the invocation cannot be expanded (no "(", a ";", "{" or
    // "}" inside the arguments, the wrong number of them, a corrupt body, or a
    // macro already being expanded around this point); the identifier then
    // stays an identifier.
    bool tryExpandMacro(const LocalSymbol_Macro& macro);

    int32_t line() const { return line_; }
    int32_t column() const { return column_; }
    bool managed() const { return managed_; }

private:
    // How the text of a directive line ended: the line break consumed with it
    // decides where the next line starts.
    enum class LineEnd { LineFeed, CarriageReturn, EndOfInput };

    // One pending macro expansion: its text and read position. `hide` names
    // the chain of macros whose expansion produced this text (an index into
    // hideNodes_); none of them is expanded again inside it.
    struct StringXCharacterStream {
        StringX text;
        size_t position = 0;
        int32_t hide = -1;
    };
    struct HideNode {
        const LocalSymbol_Macro* macro;
        int32_t parent;
    };

    // Raw characters across the expansion stack and the file buffer, -1 at the end.
    int rawPeek(size_t offset) {
        if (expansions_.empty() && position_ + offset < length_)
            return static_cast<unsigned char>(buffer_[position_ + offset]);
        return rawPeekSlow(offset);
    }
    int rawPeekSlow(size_t offset);
    void rawAdvance();
    bool fillBuffer(size_t needed);

    // Logical characters (splices removed), -1 at the end.
    int peekChar(size_t n = 1) {
        if (n == 1 && expansions_.empty() && position_ < length_ && buffer_[position_] != '\\')
            return static_cast<unsigned char>(buffer_[position_]);
        return peekCharSlow(n);
    }
    int peekCharSlow(size_t n);
    int readChar() {
        if (expansions_.empty() && position_ < length_) {
            char c = buffer_[position_];
            if (c != '\\' && c != '\n') {
                ++position_;
                ++column_;
                return static_cast<unsigned char>(c);
            }
        }
        return readCharSlow();
    }
    int readCharSlow();
    bool atInputEnd() { return peekChar(1) < 0; }
    // Consumes characters straight from the file buffer while `keep(c)` holds
    // and returns them; nothing while a macro expansion is pending. `keep`
    // must refuse line feeds and backslashes (which may start a splice), so
    // the column simply grows by the run's length. Lets the hot loops copy
    // or skip a run at once instead of a readChar() per character.
    template <class Keep> std::string_view takeBufferedRun(Keep keep) {
        if (!expansions_.empty())
            return {};
        const char* b = buffer_.get();
        size_t p = position_;
        while (p < length_ && keep(b[p]))
            ++p;
        std::string_view run(b + position_, p - position_);
        column_ += static_cast<int32_t>(run.size());
        position_ = p;
        return run;
    }
    // Skips buffered characters up to a line feed, a backslash, a "*" when
    // `stopAtStar`, or the buffer's end; nothing while an expansion is pending.
    void skipPlainRun(bool stopAtStar);

    TokenCPP* newToken(int32_t line, int32_t column, int32_t kind) {
        TokenCPP* token = nextFree_ < tokens_.size() ? tokens_[nextFree_].get() : addToken();
        ++nextFree_;
        token->line = line;
        token->column = column;
        token->kind = kind;
        token->text.clear();
        return token;
    }
    // Creates the token object nextToken() hands out next; kept out of line
    // so that newToken(), run for every token, stays small enough to inline.
    [[gnu::noinline]] TokenCPP* addToken();
    void dropLastToken() { --nextFree_; }

    // Starts at the name's first character, not yet read.
    // Inlined into nextToken(), its only caller, which every name passes.
    [[gnu::always_inline]] inline TokenCPP* lexIdentifier(int32_t line, int32_t column,
                                                          int32_t context);
    TokenCPP* lexNumber(int c, int32_t line, int32_t column);
    TokenCPP* lexOperator(int c, int32_t line, int32_t column);
    TokenCPP* lexCompoundOperator(int c, int32_t line, int32_t column);
    TokenCPP* lexCharLiteral(int32_t line, int32_t column);
    TokenCPP* lexStringLiteral(int32_t line, int32_t column);
    // Appends the name characters that follow (letters, digits, "_", "$").
    void appendIdentifierTail(TokenTextCPP& text);
    // After a first word of a two-word keyword ("ref", ...): takes the second.
    bool tryTwoWordKeyword(TokenCPP& token);

    // LexerCPPDirectives.cpp
    TokenCPP* lexDirective(int32_t line, int32_t column);
    LineEnd readDirectiveText(TokenTextCPP& text);
    void skipBlanksOnLine();
    size_t plainDirectiveRun(bool lineComment) const;
    void appendBlockCommentRest(TokenTextCPP& text);
    // After an opening quote: the literal as written, escapes included,
    // through its closing quote or up to (not including) the end of the line.
    // For directive lines and macro arguments.
    template <class Text> void appendQuotedRest(Text& text, int quote) {
        for (;;) {
            const int c = peekChar(1);
            if (c < 0 || c == '\n' || c == '\r')
                return;
            text += static_cast<char>(readChar());
            if (c == quote)
                return;
            if (c == '\\') {
                const int escaped = peekChar(1);
                if (escaped < 0 || escaped == '\n' || escaped == '\r')
                    return;
                text += static_cast<char>(readChar());
            }
        }
    }
    void skipToMatchingEndif(LineEnd directiveEnd);
    void skipRestOfLine();

    // LexerCPPMacros.cpp
    bool expandInContext(const LocalSymbol_Macro& macro, int32_t context);
    bool isHidden(int32_t context, const LocalSymbol_Macro& macro) const;
    bool collectArguments(size_t& count);
    void copyQuotedArgument(StringX& argument, int quote);

    std::unique_ptr<CharInputStream> input_;
    bool inputDone_ = false;         // input_ has nothing more to give
    std::unique_ptr<char[]> buffer_; // [position_, length_) not yet consumed
    size_t capacity_ = 0;
    size_t position_ = 0;
    size_t length_ = 0;

    std::vector<std::unique_ptr<TokenCPP>> tokens_; // every token object created
    size_t nextFree_ = 0;                           // next object nextToken() hands out

    int32_t line_;
    int32_t column_;
    const MacroDatabase* macros_;
    std::vector<StringXCharacterStream> expansions_; // innermost last
    std::vector<HideNode> hideNodes_;                // live while expansions_ is not empty
    std::vector<StringX> arguments_;                 // reused by every expansion
    TokenTextCPP directive_;                         // reused for directive lines
    int32_t conditionalMode_;
    bool managed_;
    bool endOfFileSent_ = false;
};

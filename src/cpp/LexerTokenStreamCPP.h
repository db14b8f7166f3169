// LexerTokenStreamCPP: the token stream the C++ parser reads.
//
//   LexerTokenStreamCPP tokens(std::make_unique<LexerCPP>(...));
//   tokens.prime();
//   for (; tokens.current(); tokens.advance()) use(*tokens.current());
//
// A token stays valid until the stream reads a new token from the lexer while
// no bookmark is set; tokens read while a bookmark is set get objects of their
// own, so rewinding to the bookmark finds them intact. After the EndOfFile
// token current() is nullptr and a further advance() throws.
#pragma once

#include "cpp/CachedObjectStream.h"
#include "cpp/LexerCPP.h"
#include "cpp/LexerExceptionEOF.h"
#include "cpp/TokenCPP.h"

#include <memory>

// Takes the directive tokens a LexerTokenStreamCPP filters out, each once, in
// the order of the file.
class DirectiveSinkCPP {
public:
    // The token is valid during the call only.
    virtual void takeDirective(const TokenCPP& token) = 0;

protected:
    ~DirectiveSinkCPP() = default;
};

class LexerTokenStreamCPP final : public CachedObjectStream<TokenCPP, LexerTokenStreamCPP> {
public:
    explicit LexerTokenStreamCPP(std::unique_ptr<LexerCPP> lexer);
    ~LexerTokenStreamCPP();

    LexerCPP& lexer() { return *lexer_; }
    // Borrows `sink` (nullptr: directive tokens stay in the stream).
    void setDirectiveSink(DirectiveSinkCPP* sink) { sink_ = sink; }

private:
    friend class CachedObjectStream<TokenCPP, LexerTokenStreamCPP>;

    // The next token from the lexer; nullptr after the EndOfFile token.
    TokenCPP* readObject(bool restart) {
        if (restart)
            lexer_->restartTokenFactory();
        try {
            TokenCPP* token = lexer_->nextToken();
            while (token->kind == TokenKindCPP::PreProcessor && sink_) {
                sink_->takeDirective(*token);
                token = lexer_->nextToken();
            }
            return token;
        } catch (const LexerExceptionEOF&) {
            return nullptr;
        }
    }

    std::unique_ptr<LexerCPP> lexer_;
    DirectiveSinkCPP* sink_ = nullptr;
};

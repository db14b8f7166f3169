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
#include "cpp/TokenCPP.h"

#include <memory>

class LexerTokenStreamCPP : public CachedObjectStream<TokenCPP> {
public:
    explicit LexerTokenStreamCPP(std::unique_ptr<LexerCPP> lexer);
    ~LexerTokenStreamCPP() override;

    LexerCPP& lexer() { return *lexer_; }

protected:
    TokenCPP* readObject(bool restart) override;

private:
    std::unique_ptr<LexerCPP> lexer_;
};

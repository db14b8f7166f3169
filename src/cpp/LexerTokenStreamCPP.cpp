#include "cpp/LexerTokenStreamCPP.h"

#include "cpp/LexerExceptionEOF.h"

LexerTokenStreamCPP::LexerTokenStreamCPP(std::unique_ptr<LexerCPP> lexer)
    : lexer_(std::move(lexer)) {}

LexerTokenStreamCPP::~LexerTokenStreamCPP() = default;

TokenCPP* LexerTokenStreamCPP::readObject(bool restart) {
    if (restart)
        lexer_->restartTokenFactory();
    try {
        return lexer_->nextToken();
    } catch (const LexerExceptionEOF&) {
        return nullptr;
    }
}

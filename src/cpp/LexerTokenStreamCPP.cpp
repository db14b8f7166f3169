/*
 * Takes sole ownership of the lexer the stream reads tokens from.
 */
#include "cpp/LexerTokenStreamCPP.h"

LexerTokenStreamCPP::LexerTokenStreamCPP(std::unique_ptr<LexerCPP> lexer)
    : lexer_(std::move(lexer)) {}

LexerTokenStreamCPP::~LexerTokenStreamCPP() = default;

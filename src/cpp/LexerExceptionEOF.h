// Raised by LexerCPP::nextToken once the EndOfFile token has been handed out.
// LexerTokenStreamCPP turns it into "no token left".
#pragma once

#include "core/ParserException.h"

struct LexerExceptionEOF : ParserException {};

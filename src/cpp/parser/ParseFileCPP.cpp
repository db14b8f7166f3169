#include "cpp/parser/ParseFileCPP.h"

#include "cpp/LexerCPP.h"
#include "cpp/LexerTokenStreamCPP.h"
#include "cpp/parser/ParserCPP.h"

ParseFiguresCPP parseFileCPP(std::unique_ptr<CharInputStream> input, const MacroDatabase* macros,
                             LocalSymbolContainer& out, std::string_view fileName, bool macroMode) {
    // Macro files are read with the plain keyword table; project files may
    // use the managed words.
    auto lexer = std::make_unique<LexerCPP>(std::move(input), macros,
                                            LexerOptionsCPP{.managed = !macroMode});
    ParserCPP parser(std::make_unique<LexerTokenStreamCPP>(std::move(lexer)), out, fileName,
                     macroMode);
    parser.parse();
    return {parser.getLastLine(), parser.getCodeLineCount()};
}

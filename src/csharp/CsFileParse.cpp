#include "csharp/CsFileParse.h"

#include "core/ParserException.h"
#include "csharp/CsSymbolConverter.h"

bool parseCSharpFile(std::unique_ptr<CharInputStream> stream, LocalSymbolContainer& out,
                     int reportingMode, StringX* errorText) {
    CsCompilationUnit unit;
    CsParser parser(std::move(stream), unit, reportingMode);
    bool parsed = false;
    try {
        parsed = parser.parse();
    } catch (const ParserException&) {
        parsed = false;
    }
    if (errorText)
        *errorText = parser.errorText();
    if (!parsed)
        return false;
    convertCsCompilationUnit(unit, out);
    return true;
}

/*
 * Runs the C# parser over a character stream and converts the resulting compilation unit into
 * local symbols only when the parse succeeds. Both entry points build the unit and parser the same
 * way and differ only in whether the parser owns the stream.
 */
#include "csharp/CsFileParse.h"

#include "core/ParserException.h"
#include "csharp/CsSymbolConverter.h"

namespace {

// A ParserException counts as a failed parse. The error text is copied out whether or not the
// parse succeeded.
bool parseAndConvert(CsParser& parser, CsCompilationUnit& unit, LocalSymbolContainer& out,
                     StringX* errorText) {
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

} // namespace

bool parseCSharpFile(std::unique_ptr<CharInputStream> stream, LocalSymbolContainer& out,
                     int reportingMode, StringX* errorText) {
    // The unit is declared before the parser, so it outlives the parser that is built over it.
    CsCompilationUnit unit;
    CsParser parser(std::move(stream), unit, reportingMode);
    return parseAndConvert(parser, unit, out, errorText);
}

bool parseCSharpFile(CharInputStream& stream, LocalSymbolContainer& out, int reportingMode,
                     StringX* errorText) {
    CsCompilationUnit unit;
    CsParser parser(stream, unit, reportingMode);
    return parseAndConvert(parser, unit, out, errorText);
}

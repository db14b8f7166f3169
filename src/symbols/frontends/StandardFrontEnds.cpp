/*
 * Builds a table mapping each file type to a parse function, once: C++ files go to parseFileCPP
 * and report line figures, and C# files go to parseCSharpFile.
 */
#include "symbols/frontends/StandardFrontEnds.h"

#include "core/CharInputStream.h"
#include "cpp/parser/ParseFileCPP.h"
#include "csharp/CsFileParse.h"
#include "symbols/ProjectFile.h"

namespace {

// Always returns true, whatever the parse found. The total is the parser's last line number and
// the code count is its code-line count.
bool parseCpp(std::unique_ptr<CharInputStream> input, const MacroDatabase* macros,
              LocalSymbolContainer& out, std::string_view path, FrontEndLines& lines) {
    const ParseFiguresCPP figures = parseFileCPP(std::move(input), macros, out, path);
    lines.total = figures.lastLine;
    lines.code = figures.codeLineCount;
    return true;
}

// The C# parse keeps no line figures; they stay 0.
bool parseCSharp(std::unique_ptr<CharInputStream> input, const MacroDatabase*,
                 LocalSymbolContainer& out, std::string_view, FrontEndLines&) {
    return parseCSharpFile(std::move(input), out);
}

} // namespace

const FrontEndTable& standardFrontEnds() {
    // The lambda runs once, on the first call; initialization of a function-local static is
    // thread-safe in C++11 and later.
    static const FrontEndTable table = [] {
        FrontEndTable t;
        t.set(ProjectFileType::Cpp, parseCpp);
        t.set(ProjectFileType::CSharp, parseCSharp);
        return t;
    }();
    return table;
}

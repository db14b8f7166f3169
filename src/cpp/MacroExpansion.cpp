/*
 * Macro bodies are stored with "%" as an escape. The two append helpers build a body one piece at
 * a time, and expandMacroBody walks it once, copying plain bytes and replacing each escape with a
 * "%" or an argument.
 */
#include "cpp/MacroExpansion.h"

#include "core/EventLog.h"
#include "cpp/MacroSymbolAccess.h"

namespace {

// Pieces get one blank between them, but a body never starts with a blank.
void appendBlankIfWanted(StringX& body, bool blankBefore) {
    if (blankBefore && !body.empty())
        body += ' ';
}

} // namespace

void appendMacroLiteral(StringX& body, std::string_view text, bool blankBefore) {
    appendBlankIfWanted(body, blankBefore);
    for (char c : text) {
        // Doubling keeps a literal "%" from being read as a parameter reference: "50%" is stored
        // as "50%%".
        if (c == '%')
            body += '%';
        body += c;
    }
}

void appendMacroParameter(StringX& body, int index, bool blankBefore) {
    appendBlankIfWanted(body, blankBefore);
    body += '%';
    // Index 3 gives "%3" and index 12 gives 'A' + 2, so "%C".
    body += static_cast<char>(index < 10 ? '0' + index : 'A' + index - 10);
}

bool expandMacroBody(std::string_view body, size_t parameterCount,
                     std::span<const StringX> arguments, StringX& out) {
    if (arguments.size() != parameterCount) {
        QOR_LOG(LogLevel::Warning, "Invalid number of arguments");
        return false;
    }
    out.clear();
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i == body.size()) {
            QOR_LOG(LogLevel::Error, "Corrupt internal macro - trailing %");
            return false;
        }
        unsigned char d = static_cast<unsigned char>(body[i]);
        if (d == '%') {
            out += '%';
            continue;
        }
        // 'C' gives 12. A byte below '0' or between '9' and 'A' gives -1; that, or any index at or
        // past the parameter count, is rejected.
        int n = (d >= '0' && d <= '9') ? d - '0' : (d >= 'A' ? d - 'A' + 10 : -1);
        if (n < 0 || static_cast<size_t>(n) >= parameterCount) {
            QOR_LOG(LogLevel::Error, "Corrupt internal macro - param mismatch");
            return false;
        }
        out += arguments[static_cast<size_t>(n)];
    }
    return true;
}

bool expandMacro(const LocalSymbol_Macro& macro, std::span<const StringX> arguments, StringX& out) {
    return expandMacroBody(macroBody(macro), macroParameterCount(macro), arguments, out);
}

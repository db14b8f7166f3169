// Macro expansion while lexing: argument collection, the expansion stack and
// the guard that keeps a macro from being expanded inside its own expansion.
#include "cpp/LexerCPP.h"
#include "cpp/MacroExpansion.h"
#include "cpp/MacroSymbolAccess.h"

namespace {

// Macros expanded inside one another before the input moves on: far beyond any
// real macro file, it only stops a pathological set of macros whose text
// doubles with every level.
constexpr size_t kMaxNestedExpansions = 1 << 16;

} // namespace

bool LexerCPP::tryExpandMacro(const LocalSymbol_Macro& macro) {
    return expandInContext(macro, expansions_.empty() ? -1 : expansions_.back().hide);
}

bool LexerCPP::isHidden(int32_t context, const LocalSymbol_Macro& macro) const {
    for (int32_t i = context; i >= 0; i = hideNodes_[static_cast<size_t>(i)].parent)
        if (hideNodes_[static_cast<size_t>(i)].macro == &macro)
            return true;
    return false;
}

bool LexerCPP::expandInContext(const LocalSymbol_Macro& macro, int32_t context) {
    if (isHidden(context, macro) || hideNodes_.size() >= kMaxNestedExpansions)
        return false;
    size_t count = 0;
    if (!macroIsObjectLike(macro)) {
        if (!collectArguments(count) || count != macroParameterCount(macro))
            return false;
    }
    if (arguments_.size() < count)
        arguments_.resize(count);
    StringX text;
    if (!expandMacro(macro, std::span<const StringX>(arguments_.data(), count), text))
        return false;
    if (!text.empty()) {
        hideNodes_.push_back({&macro, context});
        expansions_.push_back({std::move(text), 0, static_cast<int32_t>(hideNodes_.size() - 1)});
    }
    return true;
}

void LexerCPP::copyQuotedArgument(StringX& argument, int quote) {
    // The literal as written, quotes and escapes included, so that a "," or
    // ")" inside it does not end the argument. It ends at its closing quote or
    // before the end of the line.
    readChar();
    argument += static_cast<char>(quote);
    appendQuotedRest(argument, quote);
}

// Reads "( a, b(c), d )" after a function-like macro's name into arguments_
// ("a", "b(c)", "d"). Inner blanks and comments shrink to one blank. False when
// there is no "(" or the list meets ";", "{", "}" or the end of the input.
bool LexerCPP::collectArguments(size_t& count) {
    skipWhitespaceAndComments();
    if (peekChar(1) != '(')
        return false;
    readChar();
    skipWhitespaceAndComments();
    count = 0;
    auto argument = [&]() -> StringX& {
        if (arguments_.size() <= count)
            arguments_.resize(count + 1);
        return arguments_[count];
    };
    argument().clear();
    int depth = 1;
    bool gap = false;
    for (;;) {
        int c = peekChar(1);
        if (c < 0 || c == ';' || c == '{' || c == '}')
            return false;
        if (c == ',' && depth == 1) {
            readChar();
            ++count;
            argument().clear();
            skipWhitespaceAndComments();
            gap = false;
            continue;
        }
        if (c == ')' && depth == 1) {
            readChar();
            if (!argument().empty())
                ++count;
            return true;
        }
        StringX& current = argument();
        if (gap)
            current += ' ';
        if (c == '"' || c == '\'') {
            copyQuotedArgument(current, c);
        } else {
            readChar();
            current += static_cast<char>(c);
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
        }
        gap = skipWhitespaceAndComments();
    }
}

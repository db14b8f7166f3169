/*
 * Renders a token for debug texts as the name of its kind's category, a colon and its text.
 */
#include "cpp/TokenCPP.h"

namespace {

std::string_view kindName(int32_t kind) {
    using namespace TokenKindCPP;
    static constexpr std::string_view kFirst[] = {"Char",         "String",      "Integer",
                                                  "Float",        "BadNumber",   "Identifier",
                                                  "PreProcessor", "InvalidToken"};
    // The table is indexed by kind, so its eight names must stay in code order 0..7.
    if (kind >= 0 && kind < EndOfFile)
        return kFirst[kind];
    if (kind >= Asm && kind <= While)
        return "Keyword";
    if (isSeparator(kind))
        return "Separator";
    // Hash and HashHash (81, 82) lie between the separator and operator ranges, so they need a
    // test of their own.
    if (kind == Hash || kind == HashHash)
        return "PreProcSymbol";
    if (isOperator(kind))
        return "Operator";
    return "Bad Enum";
}

} // namespace

StringX TokenCPP::toString() const {
    StringX out(kindName(kind));
    out += ": ";
    out += text;
    return out;
}

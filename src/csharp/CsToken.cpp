/*
 * Builds a token's debug text from a kind name, then ": " and the token text.
 */
#include "csharp/CsToken.h"

StringX CsToken::toString() const {
    std::string_view name;
    // The keyword and operator ranges are tested before the switch, so only other kinds reach it.
    if (isKeyword())
        name = "Keyword";
    else if (isOperator())
        name = "Operator";
    else
        switch (kind) {
        case CsTok::CharLiteral:
            name = "Char";
            break;
        case CsTok::StringLiteral:
            name = "String";
            break;
        case CsTok::Identifier:
            name = "Identifier";
            break;
        case CsTok::Define:
            name = "PreProcessor";
            break;
        case CsTok::EndOfFile:
            name = "EndOfFile";
            break;
        // Unnamed codes such as 2 to 4, 7 and 86 to 88 land here.
        default:
            name = "Bad Enum";
            break;
        }
    StringX out(name);
    out += ": ";
    out += text;
    return out;
}

// Enums and their constants.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>

using namespace parsercpp;

namespace {

// Identifier and ColonColon let qualified names such as "std::uint8_t" form the underlying type.
bool isUnderlyingTypeToken(int32_t kind) {
    switch (kind) {
    case K::Char:
    case K::Int:
    case K::Long:
    case K::Short:
    case K::Signed:
    case K::Unsigned:
    case K::WcharT:
    case K::Identifier:
    case K::ColonColon:
        return true;
    default:
        return false;
    }
}

} // namespace

// Steps over the current token, then takes the line of the name that follows; an anonymous enum
// gets a generated name, so the symbol and the type reference always have a name.
void ParserCPP::parseEnum(DeclarationCPP& decl) {
    next();
    const int32_t line = current().line;
    StringX scope;
    StringX name;
    readQualifiedName(scope, name);
    if (name.empty())
        makeAnonymousName(LocalSymbolKind::Enum, name);
    qualify(scope);
    if (current().kind == K::Colon) {
        next();
        // "std::underlying_type_t<T>" as well as "unsigned int".
        for (;;) {
            if (isUnderlyingTypeToken(current().kind))
                next();
            else if (current().kind != K::Less || !skipTemplateArguments())
                break;
        }
    }
    // Without a body (as in "enum E x;") only the type reference is added. Inside a block,
    // blockDepth is nonzero, so nothing is recorded, but the body is still read with a null symbol
    // so its tokens are consumed.
    if (current().kind == K::LeftBrace) {
        LocalSymbol* symbol = nullptr;
        if (blockDepth == 0)
            symbol = record(
                std::make_unique<LocalSymbol_Enum>(scope.view(), name.view(), innermostSymbol(),
                                                   static_cast<uint32_t>(line), innermostAccess()));
        readEnumBody(scope, symbol);
    }
    // The reference is appended whether or not a body was read.
    appendTypeReference(decl.typeText, scope.view(), name.view());
}

// At "{": the enumerators, recorded as children of `symbol` (none: read
// without recording). A value runs to a "," outside parentheses, or to "}",
// "{" or ";". A name followed by a bracket is a macro that lists enumerators
// ("JMESSAGE(JERR_BAD_ALIGN_TYPE, "...")"): it is stepped over, and the
// enumerators after it are read.
void ParserCPP::readEnumBody(const StringX& scope, LocalSymbol* symbol) {
    next();
    while (current().kind == K::Identifier) {
        const StringX name = current().text.view();
        const int32_t line = current().line;
        next();
        if (current().kind == K::LeftBracket && peek(1).kind == K::LeftBracket)
            skipAttributeBlocks(); // "A [[deprecated]] = 1"
        const int32_t after = current().kind;
        if (after == K::LeftParen) {
            skipParenGroup();
            if (current().kind == K::Comma)
                next();
            continue;
        }
        // goOn marks that another enumerator may follow; a name followed by "}" or any unexpected
        // token is still recorded, and then the loop ends.
        bool goOn = false;
        if (after == K::RightBrace) {
            // consumed after the loop
        } else if (after == K::Comma) {
            next();
            goOn = true;
        } else if (after == K::Assign) {
            next();
            int depth = 0;
            // "{", "}" and ";" end the value without being consumed, so the code after the loop
            // sees them; for "A = f(1, 2), B" the comma inside the parentheses is passed over, and
            // the comma before B is consumed and ends the value.
            for (;;) {
                const int32_t kind = current().kind;
                if (kind == K::LeftBrace || kind == K::RightBrace || kind == K::Semicolon)
                    break;
                if (kind == K::Comma && depth == 0) {
                    next();
                    break;
                }
                if (kind == K::LeftParen)
                    ++depth;
                else if (kind == K::RightParen && depth > 0)
                    --depth;
                next();
            }
            goOn = true;
        }
        if (symbol)
            record(std::make_unique<LocalSymbol_EnumConst>(
                scope.view(), name.view(), symbol, static_cast<uint32_t>(line), innermostAccess()));
        if (!goOn)
            break;
    }
    // The closing brace is consumed only when the loop stopped on it.
    if (current().kind == K::RightBrace)
        next();
}

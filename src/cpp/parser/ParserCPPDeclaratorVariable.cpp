// Variables and constants, and the declarators that only emit a type:
// typedefs, events and properties.
#include "cpp/parser/ParserCPPDeclarator.h"

#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>

using namespace parsercpp;

// Returns true on every path; when the name is followed by "(", it consumes the constructor
// arguments up to and including the matching ")", so "T x(f(a), b);" leaves the parser on ";".
bool ParserCPPDeclaratorVariable::parseAfterName() {
    if (parser.current().kind != K::LeftParen)
        return true;
    // Constructor arguments: through the matching ")".
    int depth = 0;
    // The first pass always sees the opening "(", so depth is at least 1 before the loop test; for
    // "(f(a))" depth goes 1, 2, 1, 0, and the loop stops after consuming the final ")".
    do {
        const int32_t kind = parser.current().kind;
        if (kind == K::LeftParen)
            ++depth;
        else if (kind == K::RightParen)
            --depth;
        parser.next();
    } while (depth > 0);
    return true;
}

// Only "=" or "{" starts an initializer; otherwise nothing is consumed and isConst, which emit
// reads, is left as it was.
bool ParserCPPDeclaratorVariable::parseTrailer() {
    const int32_t start = parser.current().kind;
    if (start != K::Assign && start != K::LeftBrace)
        return true;
    // The type text starts with keywords when it starts with "const": the
    // displayed form and the encoded one agree on that prefix.
    const std::string_view type = decl.typeText.view();
    isConst =
        startsWith(type, "const ") || startsWith(type, "static const ") || decl.constantExpression;
    if (start == K::LeftBrace) { // "int x{5};", C++11
        parser.skipBraceGroup();
        return true;
    }
    // Steps over "=", then walks the initializer to the "," or ";" that ends this declarator
    // outside any parentheses or braces, leaving the parser on it; "= f(a, b), y" stops at the
    // comma before y.
    parser.next();
    int parens = 0;
    int braces = 0;
    for (;;) {
        const int32_t kind = parser.current().kind;
        if ((kind == K::Semicolon || kind == K::Comma) && parens == 0 && braces == 0)
            break;
        if (kind == K::LeftParen) {
            ++parens;
        } else if (kind == K::RightParen) {
            --parens;
        } else if (kind == K::LeftBrace) {
            ++braces;
        } else if (kind == K::RightBrace) {
            if (braces == 0)
                break; // closes a scope the initializer did not open
            --braces;
        }
        parser.next();
    }
    return true;
}

// The constant and variable symbols are built from the same scope, name, enclosing symbol, type
// text, line and access; isConst alone picks between them.
void ParserCPPDeclaratorVariable::emit() {
    if (isConst)
        parser.record(std::make_unique<LocalSymbol_Const>(
            scope.view(), name.view(), parser.innermostSymbol(), decl.typeText.view(),
            static_cast<uint32_t>(line), parser.innermostAccess()));
    else
        parser.record(std::make_unique<LocalSymbol_Var>(
            scope.view(), name.view(), parser.innermostSymbol(), decl.typeText.view(),
            static_cast<uint32_t>(line), parser.innermostAccess()));
}

void ParserCPPDeclaratorTypedef::emit() {
    parser.record(std::make_unique<LocalSymbol_Typedef>(
        scope.view(), name.view(), parser.innermostSymbol(), decl.typeText.view(),
        static_cast<uint32_t>(line), parser.innermostAccess()));
}

void ParserCPPDeclaratorEvent::emit() {
    parser.record(std::make_unique<LocalSymbol_Event>(
        scope.view(), name.view(), parser.innermostSymbol(), decl.typeText.view(),
        static_cast<uint32_t>(line), parser.innermostAccess()));
}

void ParserCPPDeclaratorProperty::emit() {
    parser.record(std::make_unique<LocalSymbol_Property>(
        scope.view(), name.view(), parser.innermostSymbol(), decl.typeText.view(),
        static_cast<uint32_t>(line), parser.innermostAccess()));
}

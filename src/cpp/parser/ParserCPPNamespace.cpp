// Namespaces, using directives and qualified names.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>
#include <vector>

using namespace parsercpp;

void ParserCPP::parseNamespace() {
    next();
    if (current().kind != K::Identifier)
        return;
    // "namespace A::B {" opens A and B at once (C++17).
    std::vector<StringX> parts;
    parts.emplace_back(current().text.view());
    const int32_t line = current().line;
    next();
    while (current().kind == K::ColonColon && peek(1).kind == K::Identifier) {
        next();
        parts.emplace_back(current().text.view());
        next();
    }
    const TokenCPP& brace = current();
    if (brace.kind != K::LeftBrace)
        return;
    const int32_t braceLine = brace.line;
    const int32_t braceColumn = brace.column;
    next();
    if (blockDepth > 0) {
        // Inside an anonymous namespace (or a scope past the nesting limit)
        // nothing is recorded, named namespaces included.
        pushScope(braceLine, braceColumn, StringX(), nullptr, true, SymbolAccess::Public);
        return;
    }
    StringX scope;
    qualify(scope);
    StringX names = innermostNames();
    LocalSymbol* symbol = innermostSymbol();
    for (const StringX& name : parts) {
        symbol = record(std::make_unique<LocalSymbol_Namespace>(scope.view(), name.view(), symbol,
                                                                static_cast<uint32_t>(line)));
        appendScopePart(names, name.view());
        scope = names;
    }
    pushScope(braceLine, braceColumn, std::move(names), symbol, false, SymbolAccess::Public);
}

void ParserCPP::parseUsing() {
    next();
    if (current().kind == K::Identifier &&
        (peek(1).kind == K::Assign ||
         (peek(1).kind == K::LeftBracket && peek(2).kind == K::LeftBracket))) {
        parseAliasDeclaration(); // "using A = B;", "using A [[deprecated]] = B;"
        return;
    }
    if (current().kind != K::Namespace)
        return;
    next();
    StringX scope;
    StringX name;
    int32_t line = current().line;
    readQualifiedName(scope, name, &line);
    if (name.empty())
        return;
    if (!scope.empty()) {
        if (scope.back() != kScopeSeparator)
            scope += kScopeSeparator;
        scope += name;
        name = std::move(scope);
    }
    record(std::make_unique<LocalSymbol_UsingNamespace>(name.view(), nullptr,
                                                        static_cast<uint32_t>(line)));
}

int ParserCPP::readQualifiedName(StringX& scope, StringX& name, int32_t* firstLine) {
    int count = 0;
    scope.clear();
    name.clear();
    if (current().kind == K::ColonColon) {
        if (firstLine)
            *firstLine = current().line;
        scope += kScopeSeparator;
        next();
        ++count;
    }
    if (current().kind != K::Identifier)
        return count;
    if (firstLine && count == 0)
        *firstLine = current().line;
    name = current().text.view();
    next();
    ++count;
    for (;;) {
        // "::template" before a member template: "F::template apply".
        const int skip = peek(1).kind == K::Template ? 1 : 0;
        if (current().kind != K::ColonColon || peek(1 + skip).kind != K::Identifier)
            break;
        appendScopePart(scope, name.view());
        next();
        if (skip)
            next();
        name = current().text.view();
        next();
        count += 2 + skip;
    }
    return count;
}

// "using Name = type;" (C++11): recorded as the typedef it stands for. The
// type text is built as a declaration's: the first type name becomes a type
// reference, the other tokens follow by the blank rule.
void ParserCPP::parseAliasDeclaration() {
    const StringX name = current().text.view();
    const int32_t line = current().line;
    next();
    skipAttributeBlocks();
    if (current().kind != K::Assign)
        return;
    next();
    StringX type;
    readTypeText(type, TypeTextEnd::Alias);
    if (current().kind != K::Semicolon)
        return;
    next();
    if (blockDepth > 0)
        return;
    StringX scope;
    qualify(scope);
    record(std::make_unique<LocalSymbol_Typedef>(scope.view(), name.view(), innermostSymbol(),
                                                 type.view(), static_cast<uint32_t>(line),
                                                 innermostAccess()));
}

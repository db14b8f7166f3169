// Namespaces, using directives and qualified names.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>

using namespace parsercpp;

void ParserCPP::parseNamespace() {
    next();
    if (current().kind != K::Identifier)
        return;
    const StringX name = current().text;
    const int32_t line = current().line;
    next();
    const TokenCPP& brace = current();
    if (brace.kind != K::LeftBrace)
        return;
    const int32_t braceLine = brace.line;
    const int32_t braceColumn = brace.column;
    next();
    StringX scope;
    qualify(scope);
    LocalSymbol* symbol = container.add(std::make_unique<LocalSymbol_Namespace>(
        scope.view(), name.view(), innermostSymbol(), static_cast<uint32_t>(line)));
    StringX names = innermostNames();
    appendScopePart(names, name.view());
    pushScope(braceLine, braceColumn, std::move(names), symbol, false, 0);
}

void ParserCPP::parseUsing() {
    next();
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
    container.add(std::make_unique<LocalSymbol_UsingNamespace>(name.view(), nullptr,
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
    name = current().text;
    next();
    ++count;
    while (current().kind == K::ColonColon && peek(1).kind == K::Identifier) {
        appendScopePart(scope, name.view());
        next();
        name = current().text;
        next();
        count += 2;
    }
    return count;
}

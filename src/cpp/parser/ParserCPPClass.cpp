// Class-like types: class, struct, union, interface, with their managed and
// two-word forms, anonymous names and base lists.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>

using namespace parsercpp;

namespace {

int classKindOf(int32_t key) {
    switch (key) {
    case K::Struct:
        return LocalSymbolKind::Struct;
    case K::Union:
        return LocalSymbolKind::Union;
    case K::Interface__:
        return LocalSymbolKind::Interface;
    default:
        return LocalSymbolKind::Class;
    }
}

} // namespace

void ParserCPP::parseClassLike(DeclarationCPP& decl) {
    const int kind = classKindOf(current().kind);
    next();
    if (current().kind == K::LeftBracket && peek(1).kind == K::LeftBracket)
        skipAttributeBlocks(); // struct [[nodiscard]] S
    const int32_t line = current().line;
    StringX writtenScope;
    StringX name;
    StringX templateText = decl.templateText;
    StringX templateNames = decl.templateNames;
    bool definition = false;
    for (;;) {
        readQualifiedName(writtenScope, name);
        if (name.empty())
            makeAnonymousName(kind, name);
        if (current().kind == K::Less)
            readTemplateText(templateText, templateNames);
        if (managed) {
            bool sawAbstract = false;
            bool sawSealed = false;
            for (;;) {
                if (isWord(current(), "abstract")) {
                    if (!sawAbstract)
                        decl.specifiers.add(K::Abstract);
                    sawAbstract = true;
                } else if (isWord(current(), "sealed")) {
                    if (!sawSealed)
                        decl.specifiers.add(K::Sealed);
                    sawSealed = true;
                } else {
                    break;
                }
                next();
            }
        }
        // C++11 "final" after the name is a specifier, not a new name.
        if (isWord(current(), "final") &&
            (peek(1).kind == K::LeftBrace || peek(1).kind == K::Colon))
            next();
        const int32_t at = current().kind;
        if (at == K::Identifier || at == K::ColonColon)
            continue; // what was read was a decoration, such as an export macro
        definition = at == K::LeftBrace || at == K::Colon;
        break;
    }
    if (definition) {
        int access = innermostAccess();
        if (decl.specifiers.has(K::Public))
            access = 0;
        else if (decl.specifiers.has(K::Protected))
            access = 1;
        else if (decl.specifiers.has(K::Private))
            access = 2;
        StringX scope = writtenScope;
        qualify(scope);
        auto symbol = std::make_unique<LocalSymbol_ClassBase>(
            kind, scope.view(), name.view(), innermostSymbol(), static_cast<uint32_t>(line), access,
            templateText.view(), templateNames.view());
        if (current().kind == K::Colon && kind != LocalSymbolKind::Union)
            readBaseList(*symbol);
        LocalSymbol* added = nullptr;
        if (blockDepth == 0)
            added = record(std::move(symbol));
        if (current().kind == K::LeftBrace) {
            StringX names = scope;
            appendScopePart(names, name.view());
            pushScope(current().line, current().column, std::move(names), added, false,
                      kind == LocalSymbolKind::Class ? 2 : 0);
            next();
            if (nestedBodies >= kMaxNestedBodies) {
                decl.bodyLeftOpen = true;
                return;
            }
            ++nestedBodies;
            try {
                runStatementLoop();
            } catch (...) {
                --nestedBodies;
                throw;
            }
            --nestedBodies;
        }
    }
    appendTypeReference(decl.typeText, writtenScope.view(), name.view());
}

// From ":" to the "{" (or "}" or ";") that ends the base list, which is left
// current. Template arguments are never part of a base name; of two words in
// a row, the last one is the base (the first was a decoration).
void ParserCPP::readBaseList(LocalSymbol_ClassBase& symbol) {
    StringX base;
    StringX word;
    next();
    for (;;) {
        const TokenCPP& t = current();
        switch (t.kind) {
        case K::Identifier:
            if (!word.empty())
                base.clear();
            word = t.text.view();
            next();
            if (current().kind == K::Less)
                skipTemplateArguments();
            continue;
        case K::ColonColon:
            base += word;
            base += kScopeSeparator;
            word.clear();
            break;
        case K::Comma:
            if (!word.empty())
                symbol.bases.push_back(base + word);
            base.clear();
            word.clear();
            break;
        case K::LeftBrace:
        case K::RightBrace:
        case K::Semicolon:
            if (!word.empty())
                symbol.bases.push_back(base + word);
            return;
        default:
            break;
        }
        next();
    }
}

// At "<": moves past the balanced argument list. Stops early, leaving the
// token current, at ";", "{" or "}". ">>" closes two levels.
bool ParserCPP::skipTemplateArguments() {
    int depth = 0;
    for (;;) {
        const int32_t kind = current().kind;
        if (kind == K::Semicolon || kind == K::LeftBrace || kind == K::RightBrace)
            return false;
        if (kind == K::Less)
            ++depth;
        else if (kind == K::Greater)
            --depth;
        else if (kind == K::ShiftRight)
            depth -= 2;
        next();
        if (depth <= 0)
            return true;
    }
}

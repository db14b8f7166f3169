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
    ClassHeadCPP head;
    head.kind = classKindOf(current().kind);
    next();
    skipClassAttributes();
    head.line = current().line;
    head.templateText = decl.templateText;
    head.templateNames = decl.templateNames;
    if (readClassHead(decl, head))
        parseClassDefinition(decl, head);
    appendTypeReference(decl.typeText, head.writtenScope.view(), head.name.view());
}

// After the key: the name (anonymous when none is written), a template
// argument list, the managed "abstract"/"sealed" and C++11 "final". Words
// before the name are decorations (export macros). True when a definition
// follows (the current token is "{" or ":").
bool ParserCPP::readClassHead(DeclarationCPP& decl, ClassHeadCPP& head) {
    for (;;) {
        skipClassAttributes();
        readQualifiedName(head.writtenScope, head.name);
        if (head.name.empty())
            makeAnonymousName(head.kind, head.name);
        if (current().kind == K::Less)
            readTemplateText(head.templateText, head.templateNames);
        if (managed)
            readManagedClassWords(decl);
        if (current().kind == K::LeftParen && isDecorationArgumentsAhead()) {
            // "struct JUCE_CF_BRIDGED_TYPE(NSString) __CFString": an
            // invocation before the name.
            skipParenGroup();
            continue;
        }
        // C++11 "final" after the name is a specifier, not a new name.
        if (isContextWord(current(), ContextWordCPP::Final) &&
            (peek(1).kind == K::LeftBrace || peek(1).kind == K::Colon))
            next();
        const int32_t at = current().kind;
        // What was read was a decoration, such as an export macro, when the
        // class head goes on; an ALL-CAPS word is taken for one too before
        // the name of a forward declaration ("class JUCE_API Foo;"), unless
        // the declaration is a typedef ("typedef struct _IO_FILE FILE;").
        if ((at == K::Identifier || at == K::ColonColon) &&
            (isClassHeadAhead() || (!decl.isTypedef && isAllCaps(head.name.view()))))
            continue;
        return at == K::LeftBrace || at == K::Colon;
    }
}

// Whether the names ahead still belong to a class head, a definition's "{"
// or base list following them: "class AFX_EXT_CLASS CFoo : public CBar"
// (the word read was a decoration), not "typedef struct X X;" or "struct
// stat st;" (the word read was the name, a declarator follows).
bool ParserCPP::isClassHeadAhead() {
    constexpr int kMaxHeadTokens = 1000;
    for (int n = 0; n < kMaxHeadTokens;) {
        const int32_t kind = kindAt(n);
        if (kind == K::Identifier || kind == K::ColonColon) {
            ++n;
        } else if (kind == K::Less) {
            if (!measureTemplateArgumentsAhead(n))
                return false;
        } else if (kind == K::LeftParen || kind == K::LeftBracket) {
            const int32_t close = kind == K::LeftParen ? K::RightParen : K::RightBracket;
            int depth = 0;
            do {
                const int32_t k = kindAt(n);
                if (k == K::EndOfFile || k == K::Semicolon || k == K::LeftBrace ||
                    k == K::RightBrace)
                    return false;
                if (k == kind)
                    ++depth;
                else if (k == close)
                    --depth;
                ++n;
            } while (depth > 0);
        } else {
            return kind == K::LeftBrace || kind == K::Colon;
        }
    }
    return false;
}

// At "(" after a word of a class head: true when a name, "{" or ":" follows
// the bracketed arguments, which then belong to a decorating macro.
bool ParserCPP::isDecorationArgumentsAhead() {
    const int end = argumentsEndAhead(0);
    if (end == 0)
        return false;
    const int32_t after = kindAt(end);
    return after == K::Identifier || after == K::LeftBrace || after == K::Colon;
}

// "[[...]]" and "alignas(...)" after a class key: "struct [[nodiscard]] S",
// "struct alignas(16) V".
void ParserCPP::skipClassAttributes() {
    for (;;) {
        if (current().kind == K::LeftBracket && peek(1).kind == K::LeftBracket) {
            skipAttributeBlocks();
        } else if (isContextWord(current(), ContextWordCPP::Alignas) &&
                   peek(1).kind == K::LeftParen) {
            next();
            skipParenGroup();
        } else {
            return;
        }
    }
}

// Every following "abstract" and "sealed", in any order, each added once.
void ParserCPP::readManagedClassWords(DeclarationCPP& decl) {
    for (;;) {
        if (isWord(current(), "abstract"))
            decl.specifiers.add(K::Abstract);
        else if (isWord(current(), "sealed"))
            decl.specifiers.add(K::Sealed);
        else
            return;
        next();
    }
}

// At "{" or ":": records the class (outside blocks), reads its base list and
// its body.
void ParserCPP::parseClassDefinition(DeclarationCPP& decl, const ClassHeadCPP& head) {
    const int access = accessOr(decl.specifiers, innermostAccess());
    StringX scope = head.writtenScope;
    qualify(scope);
    auto symbol = std::make_unique<LocalSymbol_ClassBase>(
        head.kind, scope.view(), head.name.view(), innermostSymbol(),
        static_cast<uint32_t>(head.line), access, head.templateText.view(),
        head.templateNames.view());
    if (current().kind == K::Colon && head.kind != LocalSymbolKind::Union)
        readBaseList(*symbol);
    LocalSymbol* added = nullptr;
    if (blockDepth == 0)
        added = record(std::move(symbol));
    if (current().kind != K::LeftBrace)
        return;
    StringX names = scope;
    appendScopePart(names, head.name.view());
    pushScope(current().line, current().column, std::move(names), added, false,
              head.kind == LocalSymbolKind::Class ? SymbolAccess::Private : SymbolAccess::Public);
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

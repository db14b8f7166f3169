// Declaration statements: declaration specifiers and the type-name step with
// its look-ahead.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"

using namespace parsercpp;

namespace {

bool isStorageWord(int32_t kind) {
    switch (kind) {
    case K::Auto:
    case K::Extern:
    case K::Mutable:
    case K::Register:
    case K::Static:
    case K::Explicit:
    case K::Inline:
    case K::Virtual:
    case K::Friend:
    case K::Public:
    case K::Protected:
    case K::Private:
    case K::Delegate__:
    case K::Event__:
    case K::Property__:
        return true;
    default:
        return false;
    }
}

bool isPointerMark(int32_t kind) {
    return kind == K::Star || kind == K::Amp || kind == K::Caret || kind == K::Percent;
}

} // namespace

void ParserCPP::parseDeclarationStatement(const StringX* templateText,
                                          const StringX* templateNames) {
    if (current().kind == K::Identifier && peek(1).kind == K::Colon) {
        next();
        next();
        return;
    }
    if (current().kind == K::Using) { // an alias template after "template <...>"
        parseUsing();
        return;
    }
    DeclaratorModeCPP mode = DeclaratorModeCPP::Variable;
    if (current().kind == K::Typedef) {
        next();
        mode = DeclaratorModeCPP::Typedef;
    }
    if (blockDepth > 0 && current().kind == K::Identifier && peek(1).kind == K::LeftParen) {
        skipUntil(K::Semicolon);
        return;
    }
    DeclarationCPP decl;
    if (templateText)
        decl.templateText = *templateText;
    if (templateNames)
        decl.templateNames = *templateNames;
    if (!parseDeclSpecifiers(decl)) {
        if (current().kind == K::Semicolon)
            next();
        else
            skipUntil(K::Semicolon);
        return;
    }
    if (decl.bodyLeftOpen)
        return;
    if (current().kind == K::Semicolon) {
        next();
        return;
    }
    bool more = parseDeclarator(decl, mode);
    while (more && current().kind == K::Comma) {
        next();
        // Later declarators share the type name, not the pointer marks of the
        // first; a built-in type has no reference to cut after.
        const size_t close = decl.typeText.view().find(kTypeRefClose);
        if (close != std::string_view::npos)
            decl.typeText.resize(close + 1);
        more = parseDeclarator(decl, mode);
    }
    if (current().kind == K::Semicolon)
        next();
}

bool ParserCPP::parseDeclSpecifiers(DeclarationCPP& decl) {
    setBookmark();
    bool seenType = false;
    for (;;) {
        const TokenCPP& t = current();
        const int32_t kind = t.kind;
        if (kind == K::Const || kind == K::Volatile || isTypeWord(kind)) {
            appendWithBlank(decl.typeText, t);
            seenType = seenType || isTypeWord(kind);
            next();
            continue;
        }
        if (isStorageWord(kind)) {
            decl.specifiers.add(kind);
            next();
            continue;
        }
        if (managed && kind == K::Identifier) {
            const std::string_view word = t.text.view();
            if (word == "initonly" || word == "literal") {
                next();
                continue;
            }
            const int32_t code = word == "delegate"   ? K::DelegateWord
                                 : word == "event"    ? K::EventWord
                                 : word == "property" ? K::PropertyWord
                                                      : -1;
            if (code >= 0) {
                decl.specifiers.add(code);
                next();
                continue;
            }
        }
        if (!seenType)
            return parseTypeName(decl);
        if (kind == K::Identifier) {
            // Decorations between the type and the name (calling conventions).
            while (peek(1).kind == K::Identifier) {
                appendWithBlank(decl.typeText, current());
                next();
            }
        }
        clearBookmark();
        return true;
    }
}

// The type name of a declaration that has no built-in type word. Returns
// false, back at the bookmark, when the tokens read as an expression.
bool ParserCPP::parseTypeName(DeclarationCPP& decl) {
    int32_t kind = current().kind;
    if (isClassKey(kind)) {
        clearBookmark();
        parseClassLike(decl);
        return true;
    }
    if (kind == K::Enum) {
        clearBookmark();
        parseEnum(decl);
        return true;
    }
    if (kind == K::Typename) {
        next();
        kind = current().kind;
    }
    if (kind == K::Operator || kind == K::Not || kind == K::Tilde) {
        clearBookmark();
        return true;
    }
    if (kind != K::Identifier && kind != K::ColonColon) {
        rewindToBookmark();
        return false;
    }
    const TypeNameShape shape = measureTypeName();
    switch (whatFollowsTypeName(shape.end)) {
    case AfterTypeName::Declarator:
        appendTypeName(decl, shape);
        clearBookmark();
        return true;
    case AfterTypeName::NameOnly:
        clearBookmark();
        return true;
    case AfterTypeName::Expression:
        break;
    }
    rewindToBookmark();
    return false;
}

// Measures, without consuming, the qualified type name at the current token
// ([::] Identifier [<...>] (:: [~|!] Identifier [<...>])*) and, after a
// one-word name, the decorations that stand between it and the declarator
// (calling-convention words such as "WINAPI" in "DWORD WINAPI Run(...)").
ParserCPP::TypeNameShape ParserCPP::measureTypeName() {
    int n = kindAt(0) == K::ColonColon ? 1 : 0;
    while (kindAt(n) == K::Identifier) {
        ++n;
        if (kindAt(n) == K::Less && !measureTemplateArgumentsAhead(n))
            break;
        if (kindAt(n) != K::ColonColon)
            break;
        int j = n + 1;
        if (kindAt(j) == K::Tilde || kindAt(j) == K::Not)
            ++j;
        if (kindAt(j) != K::Identifier)
            break;
        n = j;
    }
    if (n != 1)
        return {n, 0};
    auto wordAt = [&](int offset) {
        const int32_t k = kindAt(offset);
        return k == K::Identifier || isTypeWord(k);
    };
    int k = 1;
    while (wordAt(k) && kindAt(k + 1) == K::Identifier)
        ++k;
    if (wordAt(k)) {
        const int32_t after = kindAt(k + 1);
        if (after == K::Operator || isPointerMark(after))
            ++k;
    }
    return {k, k - 1};
}

// At offset n, a "<": moves n past the balanced template argument list
// (parentheses counted too). False, n at the token, when a "{", "}" or ";"
// cuts the list.
bool ParserCPP::measureTemplateArgumentsAhead(int& n) {
    int depth = 0;
    for (;;) {
        const int32_t k = kindAt(n);
        if (k == K::LeftBrace || k == K::RightBrace || k == K::Semicolon)
            return false;
        if (k == K::Less || k == K::LeftParen)
            ++depth;
        else if (k == K::Greater || k == K::RightParen)
            --depth;
        else if (k == K::ShiftRight)
            depth -= 2;
        ++n;
        if (depth <= 0)
            return true;
    }
}

// What the token at `offset`, right after a type name, makes of it.
ParserCPP::AfterTypeName ParserCPP::whatFollowsTypeName(int offset) {
    const int32_t kind = kindAt(offset);
    if (kind == K::LeftParen) {
        if (isPointerDeclaratorAhead(offset))
            return AfterTypeName::Declarator;
        // A constructor or a macro invocation, whose name the declarator
        // reads; inside a block, a call.
        return blockDepth > 0 ? AfterTypeName::Expression : AfterTypeName::NameOnly;
    }
    // "const" after a type name ("T const&") and the managed default indexed
    // property ("property T default[int]") declare too.
    if (kind == K::Identifier || kind == K::Operator || isPointerMark(kind) || kind == K::Const ||
        kind == K::Volatile || (managed && kind == K::Default))
        return AfterTypeName::Declarator;
    return kind == K::ColonColon ? AfterTypeName::NameOnly : AfterTypeName::Expression;
}

// At offset `at`, a "(": true when a pointer to function or to member
// follows, "(" Identifier ")" "(" or "(" [Identifier "::"]* mark Identifier
// ")" "(".
bool ParserCPP::isPointerDeclaratorAhead(int at) {
    if (kindAt(at + 1) == K::Identifier && kindAt(at + 2) == K::RightParen &&
        kindAt(at + 3) == K::LeftParen)
        return true;
    int j = at + 1;
    while (kindAt(j) == K::Identifier && kindAt(j + 1) == K::ColonColon)
        j += 2;
    return isPointerMark(kindAt(j)) && kindAt(j + 1) == K::Identifier &&
           kindAt(j + 2) == K::RightParen && kindAt(j + 3) == K::LeftParen;
}

// Consumes a measured type name into the type text: the decorations by the
// blank rule, the qualified name as a type reference, then the rest of the
// measured tokens (a template argument list) by the blank rule.
void ParserCPP::appendTypeName(DeclarationCPP& decl, const TypeNameShape& shape) {
    for (int i = 0; i < shape.decorations; ++i) {
        appendWithBlank(decl.typeText, current());
        next();
    }
    StringX scope;
    StringX name;
    int consumed = shape.decorations + readQualifiedName(scope, name);
    if (!name.empty())
        appendTypeReference(decl.typeText, scope.view(), name.view());
    for (; consumed < shape.end; ++consumed) {
        appendWithBlank(decl.typeText, current());
        next();
    }
}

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
        if (kind == K::Auto) {
            // A placeholder type since C++11 ("auto x = 1;"); the storage
            // word of C ("auto int x;") is followed by the type it stands with.
            decl.specifiers.add(kind);
            appendWithBlank(decl.typeText, t);
            seenType = true;
            next();
            continue;
        }
        if (isStorageWord(kind)) {
            decl.specifiers.add(kind);
            next();
            if (kind == K::Explicit && current().kind == K::LeftParen)
                skipParenGroup(); // C++20 "explicit(condition)"
            continue;
        }
        if (kind == K::LeftBracket && peek(1).kind == K::LeftBracket) {
            skipAttributeBlocks(); // "static [[nodiscard]] int f();"
            continue;
        }
        if (kind == K::Identifier && t.word != ContextWordCPP::None &&
            readContextSpecifier(decl, seenType))
            continue;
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

// The C++11 to C++20 words among the specifiers: "constexpr", "consteval",
// "constinit", "thread_local", "alignas(...)" are stepped over, and
// "decltype(...)" is a type. False (nothing consumed) for any other word.
bool ParserCPP::readContextSpecifier(DeclarationCPP& decl, bool& seenType) {
    switch (current().word) {
    case ContextWordCPP::Constexpr:
    case ContextWordCPP::Constinit:
        decl.constantExpression = true;
        next();
        return true;
    case ContextWordCPP::Consteval:
    case ContextWordCPP::ThreadLocal:
        next();
        return true;
    case ContextWordCPP::Alignas:
        next();
        if (current().kind == K::LeftParen)
            skipParenGroup();
        return true;
    case ContextWordCPP::Decltype:
        if (seenType || peek(1).kind != K::LeftParen)
            return false;
        appendDecltype(decl.typeText);
        seenType = true;
        return true;
    default:
        return false;
    }
}

// At "decltype": the word and its bracketed expression, by the blank rule.
void ParserCPP::appendDecltype(StringX& type) {
    appendWithBlank(type, current());
    next();
    int depth = 0;
    do {
        const TokenCPP& t = current();
        if (t.kind == K::LeftBrace || t.kind == K::RightBrace || t.kind == K::Semicolon)
            return;
        if (t.kind == K::LeftParen)
            ++depth;
        else if (t.kind == K::RightParen)
            --depth;
        appendWithBlank(type, t);
        next();
    } while (depth > 0);
}

// Reads a type as written into `type`: its first name as a type reference
// (a "decltype(...)" as it stands), the other tokens by the blank rule,
// "typename" dropped. Stops, the token current, at "{", "}" or a ";" outside
// brackets; a trailing return type ends as well at "=", at a "," outside
// brackets and template arguments, and at "override", "final" and
// "requires".
void ParserCPP::readTypeText(StringX& type, TypeTextEnd end) {
    bool named = false;
    int depth = 0;
    int angles = 0;
    for (;;) {
        const TokenCPP& t = current();
        const int32_t kind = t.kind;
        if (kind == K::LeftBrace || kind == K::RightBrace || (kind == K::Semicolon && depth == 0))
            return;
        if (end == TypeTextEnd::TrailingReturn && depth == 0 &&
            (kind == K::Assign || (kind == K::Comma && angles == 0) ||
             isContextWord(t, ContextWordCPP::Override) ||
             isContextWord(t, ContextWordCPP::Final) || isContextWord(t, ContextWordCPP::Requires)))
            return;
        if (!named && isContextWord(t, ContextWordCPP::Decltype) && peek(1).kind == K::LeftParen) {
            appendDecltype(type);
            named = true;
            continue;
        }
        if (!named && (kind == K::Identifier || kind == K::ColonColon)) {
            StringX scope;
            StringX typeName;
            readQualifiedName(scope, typeName);
            if (!typeName.empty())
                appendTypeReference(type, scope.view(), typeName.view());
            named = true;
            continue;
        }
        if (kind == K::LeftParen)
            ++depth;
        else if (kind == K::RightParen && depth > 0)
            --depth;
        else if (kind == K::Less)
            ++angles;
        else if (kind == K::Greater && angles > 0)
            --angles;
        else if (kind == K::ShiftRight)
            angles = angles > 2 ? angles - 2 : 0;
        if (kind != K::Typename)
            appendWithBlank(type, t);
        next();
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
// ")" "(" (or ")" "[").
bool ParserCPP::isPointerDeclaratorAhead(int at) {
    if (kindAt(at + 1) == K::Identifier && kindAt(at + 2) == K::RightParen &&
        kindAt(at + 3) == K::LeftParen)
        return true;
    int j = at + 1;
    while (kindAt(j) == K::Identifier && kindAt(j + 1) == K::ColonColon)
        j += 2;
    // A pointer or reference to an array, "(&type)[n]", as well.
    return isPointerMark(kindAt(j)) && kindAt(j + 1) == K::Identifier &&
           kindAt(j + 2) == K::RightParen &&
           (kindAt(j + 3) == K::LeftParen || kindAt(j + 3) == K::LeftBracket);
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

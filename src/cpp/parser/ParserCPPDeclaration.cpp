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
    int mode = 0;
    if (current().kind == K::Typedef) {
        next();
        mode = 1;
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

    auto at = [this](int offset) -> int32_t {
        return offset == 0 ? current().kind : peek(offset).kind;
    };

    // Measure the qualified type name: [::] Identifier [<...>] (:: [~|!] Identifier [<...>])*
    int n = 0;
    if (at(0) == K::ColonColon)
        n = 1;
    while (at(n) == K::Identifier) {
        ++n;
        if (at(n) == K::Less) {
            int depth = 0;
            bool cut = false;
            for (;;) {
                const int32_t k = at(n);
                if (k == K::LeftBrace || k == K::RightBrace || k == K::Semicolon) {
                    cut = true;
                    break;
                }
                if (k == K::Less || k == K::LeftParen)
                    ++depth;
                else if (k == K::Greater || k == K::RightParen)
                    --depth;
                else if (k == K::ShiftRight)
                    depth -= 2;
                ++n;
                if (depth <= 0)
                    break;
            }
            if (cut)
                break;
        }
        if (at(n) != K::ColonColon)
            break;
        int j = n + 1;
        if (at(j) == K::Tilde || at(j) == K::Not)
            ++j;
        if (at(j) != K::Identifier)
            break;
        n = j;
    }

    int a = n;
    int decorations = 0;
    if (n == 1) {
        int k = 1;
        auto wordAt = [&](int offset) {
            const int32_t kk = at(offset);
            return kk == K::Identifier || isTypeWord(kk);
        };
        while (wordAt(k) && at(k + 1) == K::Identifier)
            ++k;
        if (wordAt(k)) {
            const int32_t after = at(k + 1);
            if (after == K::Operator || isPointerMark(after))
                ++k;
        }
        a = k;
        decorations = k - 1;
    }

    const int32_t atA = at(a);
    bool declaration = false;
    if (atA == K::LeftParen) {
        // A pointer to function or to member: "(" Identifier ")" "(" or
        // "(" [Identifier "::"]* mark Identifier ")" "(".
        bool pointer =
            at(a + 1) == K::Identifier && at(a + 2) == K::RightParen && at(a + 3) == K::LeftParen;
        if (!pointer) {
            int j = a + 1;
            while (at(j) == K::Identifier && at(j + 1) == K::ColonColon)
                j += 2;
            pointer = isPointerMark(at(j)) && at(j + 1) == K::Identifier &&
                      at(j + 2) == K::RightParen && at(j + 3) == K::LeftParen;
        }
        if (!pointer) {
            if (blockDepth > 0) {
                rewindToBookmark();
                return false;
            }
            clearBookmark();
            return true; // a constructor, or a macro invocation
        }
        declaration = true;
    } else if (atA == K::Identifier || atA == K::Operator || isPointerMark(atA) ||
               atA == K::Const || atA == K::Volatile || (managed && atA == K::Default)) {
        // "const" after a type name ("T const&") and the managed default
        // indexed property ("property T default[int]") declare too.
        declaration = true;
    } else if (atA == K::ColonColon) {
        clearBookmark();
        return true;
    }
    if (!declaration) {
        rewindToBookmark();
        return false;
    }

    for (int i = 0; i < decorations; ++i) {
        appendWithBlank(decl.typeText, current());
        next();
    }
    StringX scope;
    StringX name;
    int consumed = decorations + readQualifiedName(scope, name);
    if (!name.empty())
        appendTypeReference(decl.typeText, scope.view(), name.view());
    for (; consumed < a; ++consumed) {
        appendWithBlank(decl.typeText, current());
        next();
    }
    clearBookmark();
    return true;
}

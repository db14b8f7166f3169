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

} // namespace

void ParserCPP::parseDeclarationStatement(const StringX* templateText,
                                          const StringX* templateNames) {
    if (blockDepth == 0 && !templateText && current().kind == K::Identifier) {
        if (const int n = measureMacroStatement()) {
            for (int i = 0; i < n; ++i)
                next();
            return;
        }
    }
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
    decl.isTypedef = mode == DeclaratorModeCPP::Typedef;
    if (!parseDeclSpecifiers(decl)) {
        skipStatement();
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
        const size_t close = decl.typeText.view().find(kTypeRefEnd);
        if (close != std::string_view::npos)
            decl.typeText.resize(close + 1);
        more = parseDeclarator(decl, mode);
    }
    if (current().kind == K::Semicolon)
        next();
}

// Past a statement that declares nothing: to its ";" (consumed) or to a "{"
// or "}" (left current). Outside blocks it ends as well at the end of a line
// when the next line can only start a declaration: what could not be read
// (an Objective-C "@end", a macro) then costs one line, not the declarations
// after it.
void ParserCPP::skipStatement() {
    int depth = 0;
    for (;;) {
        const TokenCPP& t = current();
        const int32_t kind = t.kind;
        if (kind == K::Semicolon) {
            next();
            return;
        }
        if (kind == K::LeftBrace || kind == K::RightBrace || kind == K::EndOfFile)
            return;
        if (kind == K::LeftParen)
            ++depth;
        else if (kind == K::RightParen && depth > 0)
            --depth;
        const int32_t line = t.line;
        next();
        if (blockDepth == 0 && depth == 0 && current().line > line && startsOnlyADeclaration(0))
            return;
    }
}

// Whether the token at `offset` can only start a declaration, never continue
// the one before it: "namespace", "template", "typedef", a class key, a
// storage word, a type word, an access word, "}", "[[".
bool ParserCPP::startsOnlyADeclaration(int offset) {
    const int32_t kind = kindAt(offset);
    switch (kind) {
    case K::Namespace:
    case K::Template:
    case K::Typedef:
    case K::Using:
    case K::Extern:
    case K::Enum:
    case K::Static:
    case K::Inline:
    case K::Virtual:
    case K::Explicit:
    case K::Friend:
    case K::Public:
    case K::Protected:
    case K::Private:
    case K::RightBrace:
    case K::Tilde:
        return true;
    case K::Auto:
        return true;
    case K::LeftBracket:
        return kindAt(offset + 1) == K::LeftBracket;
    case K::Identifier:
        switch (tokenAt(offset).word) {
        case ContextWordCPP::Constexpr:
        case ContextWordCPP::Consteval:
        case ContextWordCPP::Constinit:
        case ContextWordCPP::StaticAssert:
        case ContextWordCPP::ThreadLocal:
        case ContextWordCPP::Alignas:
            return true;
        default:
            return false;
        }
    default:
        return isClassKey(kind) || isTypeWord(kind);
    }
}

// At an ALL-CAPS name followed by "(": what the invocation is to the
// declaration it starts. "NCURSES_EXPORT(int) addch (chtype);" and "typedef
// BOOST_ASIO_REBIND_ALLOC(A, T) allocator_type;" stand for the type (a name
// follows, then what follows a declared name); "DECLSPEC(x) int f();" and
// "DEPRECATED(msg) Foo bar;" decorate the declaration (a type follows).
ParserCPP::InvocationRole ParserCPP::roleOfInvocation(int& end) {
    end = argumentsEndAhead(1);
    if (end == 0)
        return InvocationRole::None;
    const int32_t after = kindAt(end);
    if (after == K::Identifier && tokenAt(end).word != ContextWordCPP::None)
        return InvocationRole::None; // "MD5 (const MemoryBlock&) noexcept;", a constructor
    if (after == K::Identifier && tokenAt(end).line > tokenAt(end - 1).line &&
        isAllCaps(tokenAt(end).text.view()))
        return InvocationRole::None; // another macro on the next line
    if (after == K::Identifier) {
        const int32_t next = kindAt(end + 1);
        const bool nameFollows = next == K::LeftParen || next == K::Semicolon || next == K::Comma ||
                                 next == K::Assign || next == K::LeftBracket;
        return nameFollows ? InvocationRole::Type : InvocationRole::Decoration;
    }
    if (isTypeWord(after) || after == K::Const || after == K::Volatile || isClassKey(after) ||
        after == K::Enum || after == K::Typename || after == K::ColonColon || after == K::Static ||
        after == K::Inline || after == K::Virtual || after == K::Extern)
        return InvocationRole::Decoration;
    if (after == K::Star || after == K::Amp)
        return InvocationRole::Type;
    return InvocationRole::None;
}

// A macro used as a statement of its own, without a ";": an identifier,
// with a balanced argument list or not, that ends its line, followed on the
// next line by a token that can only start a declaration
// ("JUCE_END_IGNORE_WARNINGS_GCC_LIKE" before "namespace juce",
// "BOOST_LOG_OPEN_NAMESPACE(v2)" before a class). Returns the number of
// tokens it spans, 0 when the tokens at the current one are no such
// statement. Reading it as the start of a declaration would swallow the
// declaration after it.
int ParserCPP::measureMacroStatement() {
    return macroStatementEnd(0, 0);
}

// The offset after the macro statement that starts at `offset` (an
// identifier), or 0. Of several ALL-CAPS macros on lines of their own, each
// is a statement when the last one is ("JUCE_END_IGNORE_WARNINGS_MSVC" on the
// line before "JUCE_END_IGNORE_WARNINGS_GCC_LIKE" before "}").
int ParserCPP::macroStatementEnd(int offset, int chained) {
    // Longer runs of macros than this are taken for something else.
    constexpr int kMaxChain = 64;
    int end = offset + 1;
    if (kindAt(end) == K::LeftParen && (end = argumentsEndAhead(end)) == 0)
        return 0;
    if (tokenAt(end).line <= tokenAt(end - 1).line)
        return 0;
    if (startsOnlyADeclaration(end))
        return end;
    if (chained < kMaxChain && isAllCaps(tokenAt(offset).text.view()) &&
        kindAt(end) == K::Identifier && isAllCaps(tokenAt(end).text.view()) &&
        macroStatementEnd(end, chained + 1) != 0)
        return end;
    return 0;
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
        if (!seenType && kind == K::Identifier && isAllCaps(t.text.view()) &&
            (peek(1).kind == K::Typename || startsOnlyADeclaration(1))) {
            // A decorating macro before the words of the declaration,
            // "BOOST_QVM_INLINE_TRIVIAL typename ...", "JUCE_API static".
            next();
            continue;
        }
        if (!seenType && kind == K::Identifier && peek(1).kind == K::LeftParen &&
            isAllCaps(t.text.view())) {
            int end = 0;
            const InvocationRole role = roleOfInvocation(end);
            if (role != InvocationRole::None) {
                for (int i = 0; i < end; ++i) {
                    if (role == InvocationRole::Type)
                        appendWithBlank(decl.typeText, current());
                    next();
                }
                seenType = role == InvocationRole::Type;
                continue;
            }
        }
        if (!seenType) {
            // Specifiers may follow the type: "std::codecvt_base::result
            // virtual do_in(...)", "T const& r".
            if (!parseTypeName(decl))
                return false;
            if (decl.bodyLeftOpen)
                return true;
            seenType = true;
            continue;
        }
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
    // A macro-like word before a qualified or template type name decorates
    // it when a declarator's name follows the type: "BOOST_UBLAS_INLINE
    // matrix_indirect<M, A> project(...)", but not "HRESULT CShape::Draw(...)".
    if (kindAt(0) == K::Identifier && isMacroLikeName(tokenAt(0).text.view()) &&
        kindAt(1) == K::Identifier && (kindAt(2) == K::Less || kindAt(2) == K::ColonColon)) {
        const int end = measureQualifiedTypeName(1);
        if (kindAt(end) == K::Identifier || isPointerMark(kindAt(end)))
            return {end, 1};
    }
    const int n = measureQualifiedTypeName(0);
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

// The offset after the qualified type name that starts at `from`:
// [::] Identifier [<...>] (:: [template] [~|!] Identifier [<...>])*.
int ParserCPP::measureQualifiedTypeName(int from) {
    int n = from + (kindAt(from) == K::ColonColon ? 1 : 0);
    while (kindAt(n) == K::Identifier) {
        ++n;
        if (kindAt(n) == K::Less && !measureTemplateArgumentsAhead(n))
            break;
        if (kindAt(n) != K::ColonColon)
            break;
        int j = n + 1;
        if (kindAt(j) == K::Template) // "F::template apply<T>"
            ++j;
        if (kindAt(j) == K::Tilde || kindAt(j) == K::Not)
            ++j;
        if (kindAt(j) != K::Identifier)
            break;
        n = j;
    }
    return n;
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
    // "const" or a storage word after a type name ("T const&", "R virtual
    // f()") and the managed default indexed property ("property T
    // default[int]") declare too.
    if (kind == K::Identifier || kind == K::Operator || isPointerMark(kind) || kind == K::Const ||
        kind == K::Volatile || isStorageWord(kind) || (managed && kind == K::Default))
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

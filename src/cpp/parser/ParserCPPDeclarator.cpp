// Declarators: the declared name, the choice of declarator, and the walk over
// array bounds and brackets that all declarators share.
#include "cpp/parser/ParserCPPDeclarator.h"

#include "cpp/parser/ParserCPPInternal.h"

using namespace parsercpp;

namespace {

enum class NameResult { Done, Continue, Failed };

bool isLiteral(int32_t kind) {
    return kind >= K::CharLiteral && kind <= K::Number;
}

} // namespace

ParserCPPDeclarator::ParserCPPDeclarator(ParserCPP& parser, DeclarationCPP& decl, StringX name,
                                         StringX scope, int32_t line, int32_t column)
    : parser(parser), decl(decl), name(std::move(name)), scope(std::move(scope)), line(line),
      column(column) {}

ParserCPPDeclarator::~ParserCPPDeclarator() = default;

bool ParserCPPDeclarator::run(int parenDepth) {
    endLine = 0;
    if (!parseAfterName())
        return false;
    int p = parenDepth;
    int b = 0;
    bool trailer = false;
    for (;;) {
        const TokenCPP& t = parser.current();
        const int32_t kind = t.kind;
        if (kind == K::LeftParen) {
            ++p;
        } else if (kind == K::LeftBracket) {
            ++b;
        } else if (kind == K::RightParen) {
            if (p == 0)
                break;
            --p;
        } else if (kind == K::RightBracket) {
            if (b == 0)
                break;
            --b;
        } else if (kind == K::Comma) {
            if (p == 0) {
                trailer = true;
                break;
            }
        } else if (kind == K::LeftBrace || kind == K::RightBrace || kind == K::Semicolon ||
                   kind == K::Assign) {
            trailer = p == 0 && b == 0;
            break;
        } else if (p == 0 && b == 0) {
            trailer = true;
            break;
        }
        appendWithBlank(decl.typeText, t);
        parser.next();
    }
    const bool result = trailer && parseTrailer();
    endLine = parser.current().line;
    return result;
}

// The bracket after a name holds constructor arguments when it starts with a
// literal or a sign (after "(" or ","), and a parameter list otherwise.
static bool looksLikeInitializer(ParserCPP& parser) {
    int depth = 1;
    bool first = true;
    for (int i = 1;; ++i) {
        const int32_t kind = parser.peek(i).kind;
        if (first && (isLiteral(kind) || kind == K::Plus || kind == K::Minus))
            return true;
        if (kind == K::LeftParen || kind == K::Less) {
            first = false;
            ++depth;
        } else if (kind == K::RightParen || kind == K::Greater) {
            if (depth == 1)
                return false;
            --depth;
        } else if (kind == K::LeftBrace || kind == K::RightBrace || kind == K::Assign) {
            return false;
        } else if (kind == K::Comma) {
            first = true;
        } else {
            first = false;
        }
    }
}

namespace {

// After "operator": the operator's name ("operator +", "operator ()",
// "operator new []", or a conversion "operator const char *"); a conversion
// type becomes the type text when there is none.
bool readOperatorName(ParserCPP& parser, DeclarationCPP& decl, StringX& name) {
    parser.next();
    const TokenCPP& t = parser.current();
    const int32_t kind = t.kind;
    if (kind == K::LeftParen && parser.peek(1).kind == K::RightParen) {
        name = "operator ()";
        parser.next();
        parser.next();
    } else if (kind == K::New || kind == K::Delete) {
        name = kind == K::New ? "operator new" : "operator delete";
        parser.next();
        if (parser.current().kind == K::LeftBracket && parser.peek(1).kind == K::RightBracket) {
            name += " []";
            parser.next();
            parser.next();
        }
    } else if (kind == K::LeftBracket && parser.peek(1).kind == K::RightBracket) {
        name = "operator []";
        parser.next();
        parser.next();
    } else if (isOperatorOrSeparator(kind) && !(kind >= K::LeftParen && kind <= K::Semicolon)) {
        name = "operator ";
        name += t.text;
        parser.next();
    } else {
        name = "operator";
        StringX conversion;
        while (!(parser.current().kind >= K::LeftParen &&
                 parser.current().kind <= K::SeparatorUnused)) {
            const TokenCPP& c = parser.current();
            name += ' ';
            name += c.text;
            if (!conversion.empty())
                conversion += ' ';
            conversion += c.text;
            parser.next();
        }
        if (displayedType(decl.typeText.view()).empty())
            decl.typeText = std::move(conversion);
    }
    if (parser.current().kind == K::Less && !parser.skipTemplateArguments()) {
        name.clear();
        return false;
    }
    if (parser.current().kind != K::LeftParen) {
        name.clear();
        return false;
    }
    return true;
}

// Reads the declared name at the current token into `name` and `scope`.
NameResult readName(ParserCPP& parser, DeclarationCPP& decl, StringX& name, StringX& scope,
                    int32_t& line, int32_t& column) {
    if (parser.current().kind == K::ColonColon) {
        scope += kScopeSeparator;
        parser.next();
    }
    if (parser.current().kind == K::Template)
        parser.next();
    while (parser.current().kind == K::Identifier) {
        StringX id = parser.current().text.view();
        line = parser.current().line;
        column = parser.current().column;
        parser.next();
        if (parser.current().kind == K::Less && !parser.skipTemplateArguments())
            return NameResult::Failed;
        if (parser.current().kind != K::ColonColon) {
            name = std::move(id);
            return NameResult::Done;
        }
        appendScopePart(scope, id.view());
        parser.next();
        if (parser.current().kind == K::Template)
            parser.next();
    }
    const TokenCPP& t = parser.current();
    if ((t.kind == K::Tilde || t.kind == K::Not) && parser.peek(1).kind == K::Identifier) {
        name = "~";
        name += parser.peek(1).text;
        line = parser.peek(1).line;
        column = parser.peek(1).column;
        parser.next();
        parser.next();
        return NameResult::Done;
    }
    if (t.kind == K::Operator) {
        line = t.line;
        column = t.column;
        return readOperatorName(parser, decl, name) ? NameResult::Done : NameResult::Failed;
    }
    if (t.kind == K::Star && !scope.empty()) {
        // A pointer to member: the class joins the type, the name comes later.
        if (!decl.typeText.empty())
            decl.typeText += ' ';
        decl.typeText += scope;
        decl.typeText += kScopeSeparator;
        scope.clear();
        name.clear();
        return NameResult::Continue;
    }
    parser.next();
    return NameResult::Continue;
}

} // namespace

bool ParserCPP::parseDeclarator(DeclarationCPP& decl, int mode) {
    int parenDepth = 0;
    bool parenName = false;
    StringX name;
    StringX scope;
    int32_t line = 0;
    int32_t column = 0;
    for (bool named = false; !named;) {
        const TokenCPP& t = current();
        NameResult result = NameResult::Continue;
        switch (t.kind) {
        case K::Identifier: {
            for (int32_t after = peek(1).kind; after == K::Identifier || after == K::Operator ||
                                               after == K::Not || after == K::Tilde;
                 after = peek(1).kind)
                next();
            result = readName(*this, decl, name, scope, line, column);
            break;
        }
        case K::Class:
        case K::Struct:
        case K::Public:
        case K::Protected:
        case K::Private:
        case K::LeftBrace:
        case K::RightBrace:
        case K::Semicolon:
            return false;
        case K::Const:
        case K::Volatile:
        case K::Star:
        case K::Amp:
        case K::Caret:
        case K::Percent:
            appendWithBlank(decl.typeText, t);
            next();
            continue;
        case K::Default:
            if (managed) {
                name = "Item"; // the default indexed property
                line = t.line;
                column = t.column;
                next();
                result = NameResult::Done;
            } else {
                next();
                continue;
            }
            break;
        case K::Operator:
        case K::Not:
        case K::Tilde:
        case K::ColonColon:
            result = readName(*this, decl, name, scope, line, column);
            break;
        case K::LeftParen:
            if (peek(1).kind == K::Identifier && peek(2).kind == K::RightParen &&
                peek(3).kind == K::LeftParen)
                parenName = true;
            if (!(parenName && parenDepth == 0))
                appendWithBlank(decl.typeText, t);
            ++parenDepth;
            next();
            continue;
        case K::RightParen:
            appendWithBlank(decl.typeText, t);
            next();
            return false;
        default:
            appendWithBlank(decl.typeText, t);
            next();
            continue;
        }
        if (result == NameResult::Failed)
            return false;
        named = result == NameResult::Done;
    }

    if (parenName && current().kind == K::RightParen) {
        next();
        --parenDepth;
    }
    bool friendFunction = false;
    if (current().kind == K::LeftParen && mode != 1) {
        if (!displayedType(decl.typeText.view()).empty() && looksLikeInitializer(*this)) {
            mode = 0;
        } else {
            mode = 2;
            friendFunction = decl.specifiers.has(K::Friend);
        }
    }
    if (!friendFunction)
        qualify(scope);
    if (mode == 2 &&
        (decl.specifiers.has(K::Delegate__) || (managed && decl.specifiers.has(K::DelegateWord))))
        mode = 3;
    else if (mode == 0 &&
             (decl.specifiers.has(K::Event__) || (managed && decl.specifiers.has(K::EventWord))))
        mode = 4;
    else if (mode == 0 && (decl.specifiers.has(K::Property__) ||
                           (managed && decl.specifiers.has(K::PropertyWord))))
        mode = 5;

    inDeclarator = true;
    bool ok = false;
    switch (mode) {
    case 0: {
        ParserCPPDeclaratorVariable d(*this, decl, std::move(name), std::move(scope), line, column);
        ok = d.run(parenDepth);
        if (ok && blockDepth == 0)
            d.emit();
        break;
    }
    case 1: {
        ParserCPPDeclaratorTypedef d(*this, decl, std::move(name), std::move(scope), line, column);
        ok = d.run(parenDepth);
        if (ok && blockDepth == 0)
            d.emit();
        break;
    }
    case 4: {
        ParserCPPDeclaratorEvent d(*this, decl, std::move(name), std::move(scope), line, column);
        ok = d.run(parenDepth);
        if (ok && blockDepth == 0)
            d.emit();
        break;
    }
    case 5: {
        ParserCPPDeclaratorProperty d(*this, decl, std::move(name), std::move(scope), line, column);
        ok = d.run(parenDepth);
        if (ok && blockDepth == 0)
            d.emit();
        break;
    }
    default: {
        ParserCPPDeclaratorFunction d(*this, decl, std::move(name), std::move(scope), line, column);
        ok = d.run(parenDepth);
        if (ok && blockDepth == 0)
            d.emit();
        else if (ok && d.hasBody())
            // Not recorded, but its closing brace must still be matched.
            pushScope(current().line, current().column, StringX(), nullptr, true, 0);
        break;
    }
    }
    inDeclarator = false;
    return ok;
}

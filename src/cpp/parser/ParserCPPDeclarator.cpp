// Declarators: the declared name, the choice of declarator, and the walk over
// array bounds and brackets that all declarators share.
#include "cpp/parser/ParserCPPDeclarator.h"

#include "cpp/parser/ParserCPPInternal.h"

#include <type_traits>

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
    } else if (kind == K::LessEqual && parser.peek(1).kind == K::Greater) {
        name = "operator <=>";
        parser.next();
        parser.next();
    } else if (isOperatorOrSeparator(kind) && !(kind >= K::LeftParen && kind <= K::Semicolon)) {
        name = "operator ";
        name += t.text;
        parser.next();
    } else if (kind == K::String && t.text.view() == "\"") {
        // A literal operator, "operator""_u8": the empty literal and the suffix.
        name = "operator \"\"";
        parser.next();
        if (parser.current().kind == K::Identifier) {
            name += parser.current().text;
            parser.next();
        }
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
        if (displaysEmpty(decl.typeText.view()))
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
NameResult readName(ParserCPP& parser, DeclarationCPP& decl, DeclaredNameCPP& declared) {
    StringX& name = declared.name;
    StringX& scope = declared.scope;
    int32_t& line = declared.line;
    int32_t& column = declared.column;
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

// Reads the declarator up to and including its name: pointer marks and
// qualifiers join the type text, an opening bracket before the name (a
// function pointer "(*pfn)") is counted in `name.parenDepth`. False when the
// tokens declare nothing.
bool readDeclaredName(ParserCPP& parser, DeclarationCPP& decl, DeclaredNameCPP& declared) {
    for (;;) {
        const TokenCPP& t = parser.current();
        NameResult result = NameResult::Continue;
        switch (t.kind) {
        case K::Identifier: {
            // A word before a pointer mark decorates it, the calling
            // convention of "void (KHRONOS_APIENTRY* glHint)(GLenum)".
            const int32_t next = parser.peek(1).kind;
            if (next == K::Star || next == K::Amp || next == K::AndAnd || next == K::Caret) {
                parser.next();
                continue;
            }
            // Of several words, the last is the name; the others decorate.
            for (int32_t after = parser.peek(1).kind;
                 after == K::Identifier || after == K::Operator || after == K::Not ||
                 after == K::Tilde;
                 after = parser.peek(1).kind)
                parser.next();
            result = readName(parser, decl, declared);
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
        case K::AndAnd:
            appendWithBlank(decl.typeText, t);
            parser.next();
            continue;
        case K::Default:
            if (!parser.isManaged()) {
                parser.next();
                continue;
            }
            declared.name = "Item"; // the default indexed property
            declared.line = t.line;
            declared.column = t.column;
            parser.next();
            result = NameResult::Done;
            break;
        case K::Operator:
        case K::Not:
        case K::Tilde:
        case K::ColonColon:
            result = readName(parser, decl, declared);
            break;
        case K::LeftParen:
            if (parser.peek(1).kind == K::Identifier && parser.peek(2).kind == K::RightParen &&
                parser.peek(3).kind == K::LeftParen)
                declared.parenName = true;
            if (!(declared.parenName && declared.parenDepth == 0))
                appendWithBlank(decl.typeText, t);
            ++declared.parenDepth;
            parser.next();
            continue;
        case K::RightParen:
            appendWithBlank(decl.typeText, t);
            parser.next();
            return false;
        default:
            appendWithBlank(decl.typeText, t);
            parser.next();
            continue;
        }
        if (result == NameResult::Failed)
            return false;
        if (result == NameResult::Done)
            break;
    }
    if (declared.parenName && parser.current().kind == K::RightParen) {
        parser.next();
        --declared.parenDepth;
    }
    return true;
}

// What a declarator whose name has just been read declares: a bracket after
// the name makes a function unless it holds constructor arguments; the
// specifiers turn a function into a delegate and a variable into an event or
// property. Qualifies the scope unless it names a friend function.
DeclaratorModeCPP chooseMode(ParserCPP& parser, const DeclarationCPP& decl,
                             DeclaredNameCPP& declared, DeclaratorModeCPP mode) {
    bool friendFunction = false;
    if (parser.current().kind == K::LeftParen && mode != DeclaratorModeCPP::Typedef) {
        if (!displaysEmpty(decl.typeText.view()) && looksLikeInitializer(parser)) {
            mode = DeclaratorModeCPP::Variable;
        } else {
            mode = DeclaratorModeCPP::Function;
            friendFunction = decl.specifiers.has(K::Friend);
        }
    }
    if (!friendFunction)
        parser.qualify(declared.scope);
    const SpecifierSetCPP& s = decl.specifiers;
    const bool managed = parser.isManaged();
    if (mode == DeclaratorModeCPP::Function &&
        (s.has(K::Delegate__) || (managed && s.has(K::DelegateWord))))
        return DeclaratorModeCPP::Delegate;
    if (mode == DeclaratorModeCPP::Variable &&
        (s.has(K::Event__) || (managed && s.has(K::EventWord))))
        return DeclaratorModeCPP::Event;
    if (mode == DeclaratorModeCPP::Variable &&
        (s.has(K::Property__) || (managed && s.has(K::PropertyWord))))
        return DeclaratorModeCPP::Property;
    return mode;
}

// Runs a declarator of class D and, when it declares something outside any
// block, emits its symbol.
template <class D>
bool runDeclarator(ParserCPP& parser, DeclarationCPP& decl, DeclaredNameCPP& declared) {
    D declarator(parser, decl, std::move(declared.name), std::move(declared.scope), declared.line,
                 declared.column);
    const bool ok = declarator.run(declared.parenDepth);
    if (ok && parser.getBlockDepth() == 0) {
        declarator.emit();
        return true;
    }
    if constexpr (std::is_same_v<D, ParserCPPDeclaratorFunction>) {
        if (ok && declarator.hasBody())
            // Not recorded, but its closing brace must still be matched.
            parser.pushScope(parser.current().line, parser.current().column, StringX(), nullptr,
                             true, SymbolAccess::Public);
    }
    return ok;
}

} // namespace

bool ParserCPP::parseDeclarator(DeclarationCPP& decl, DeclaratorModeCPP mode) {
    DeclaredNameCPP declared;
    if (!readDeclaredName(*this, decl, declared))
        return false;
    mode = chooseMode(*this, decl, declared, mode);
    inDeclarator = true;
    bool ok = false;
    switch (mode) {
    case DeclaratorModeCPP::Variable:
        ok = runDeclarator<ParserCPPDeclaratorVariable>(*this, decl, declared);
        break;
    case DeclaratorModeCPP::Typedef:
        ok = runDeclarator<ParserCPPDeclaratorTypedef>(*this, decl, declared);
        break;
    case DeclaratorModeCPP::Event:
        ok = runDeclarator<ParserCPPDeclaratorEvent>(*this, decl, declared);
        break;
    case DeclaratorModeCPP::Property:
        ok = runDeclarator<ParserCPPDeclaratorProperty>(*this, decl, declared);
        break;
    case DeclaratorModeCPP::Function:
    case DeclaratorModeCPP::Delegate:
        ok = runDeclarator<ParserCPPDeclaratorFunction>(*this, decl, declared);
        break;
    }
    inDeclarator = false;
    return ok;
}

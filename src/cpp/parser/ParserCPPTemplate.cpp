// Template and generic prefixes and the template text of a class head.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"

using namespace parsercpp;

void ParserCPP::parseTemplatePrefix(bool generic) {
    next();
    if (current().kind != K::Less)
        return;
    StringX text;
    StringX names;
    readTemplateText(text, names);
    if (isContextWord(current(), ContextWordCPP::Requires))
        skipRequiresClause();
    if (isContextWord(current(), ContextWordCPP::Concept)) {
        // "template <class T> concept C = ...;": no symbol kind stands for it.
        skipUntil(K::Semicolon);
        return;
    }
    if (generic && isWord(current(), "where")) {
        next();
        StringX scope;
        StringX name;
        while (current().kind == K::Identifier && peek(1).kind == K::Colon) {
            next();
            next();
            readQualifiedName(scope, name);
            if (current().kind != K::Comma)
                break;
            next();
        }
    }
    parseDeclarationStatement(&text, &names);
}

// At "requires" after a template head or a function's parameters: the
// constraint, a conjunction or disjunction of primaries, each "!"-prefixed or
// not: a bracketed expression, a requires-expression ("requires (T a) { a +
// a; }"), or a qualified name with template arguments ("C<T>",
// "std::is_integral_v<T>", "true").
void ParserCPP::skipRequiresClause() {
    next();
    for (;;) {
        while (current().kind == K::Not)
            next();
        const TokenCPP& t = current();
        if (t.kind == K::LeftParen) {
            skipParenGroup();
        } else if (isContextWord(t, ContextWordCPP::Requires)) {
            next();
            if (current().kind == K::LeftParen)
                skipParenGroup();
            if (current().kind == K::LeftBrace)
                skipBraceGroup();
        } else if (t.kind == K::Identifier || t.kind == K::ColonColon || t.kind == K::True ||
                   t.kind == K::False) {
            if (t.kind == K::ColonColon)
                next();
            for (;;) {
                next(); // a name, "true" or "false"
                if (current().kind == K::Less && !skipTemplateArguments())
                    return;
                if (current().kind != K::ColonColon || peek(1).kind != K::Identifier)
                    break;
                next();
            }
        } else {
            return;
        }
        if (current().kind != K::AndAnd && current().kind != K::OrOr)
            return;
        next();
    }
}

// From "<" to the matching ">": the tokens joined by single blanks, and the
// first identifier of each comma-separated part at depth 1, joined by ",".
// A ";" ends the text (consumed); "{" or "}" end it (left current). ">>"
// closes two levels, as it does in C++11 template argument lists.
void ParserCPP::readTemplateText(StringX& text, StringX& names) {
    text.clear();
    names.clear();
    int depth = 0;
    bool partNamed = false;
    for (;;) {
        const TokenCPP& t = current();
        const int32_t kind = t.kind;
        if (kind == K::Semicolon) {
            next();
            return;
        }
        if (kind == K::LeftBrace || kind == K::RightBrace)
            return;
        if (!text.empty())
            text += ' ';
        text += t.text;
        if (kind == K::Less) {
            ++depth;
        } else if (kind == K::Greater || kind == K::ShiftRight) {
            depth -= kind == K::Greater ? 1 : 2;
            if (depth <= 0) {
                next();
                return;
            }
        } else if (kind == K::Comma && depth == 1) {
            partNamed = false;
        } else if (kind == K::Identifier && depth == 1 && !partNamed) {
            if (!names.empty())
                names += ',';
            names += t.text;
            partNamed = true;
        }
        next();
    }
}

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

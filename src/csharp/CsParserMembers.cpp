// The members of classes, structs and interfaces.
#include "csharp/CsParser.h"

// Attribute sections pile up in pendingAttributes_ across steps until a declaration takes them. A
// stray block is skipped whole, and "}" ends the body, pops its entry and swallows an optional
// ";".
bool CsParser::stepMembers(CsTypeDeclaration& type, int state) {
    const CsToken& t = cur();
    switch (t.kind) {
    case CsTok::EndOfFile:
        return true;
    case CsTok::OpenBrace: // a stray block
        pendingAttributes_ = {};
        skipBlock();
        return false;
    case CsTok::CloseBrace:
        pendingAttributes_ = {};
        advance();
        stack_.pop_back();
        accept(CsTok::Semicolon);
        return false;
    case CsTok::OpenBracket:
        parseAttributeSections(pendingAttributes_);
        return false;
    default:
        break;
    }

    bool inInterface = state == InterfaceMembers;
    // The member column comes from the member's first token, unless attribute sections precede it
    // on the same line; then the value already set is kept.
    if (pendingAttributes_.names.empty() || t.line > previous_.line)
        memberColumn_ = t.column;
    // k indexes the first token after the modifiers. This is look-ahead only: each branch below
    // consumes the modifiers itself through parseModifiers().
    size_t k = skipModifiersAhead(0);
    const CsToken& d = la(k);
    bool handled = true;
    bool stepOver = false; // a declaration an interface cannot hold
    switch (d.kind) {
    case CsTok::Identifier:
        // An identifier equal to the type's own name and followed by "(" is a constructor, as
        // "Foo(" is inside class Foo. In an interface this test is skipped.
        if (!inInterface && la(k + 1).kind == CsTok::OpenParen && d.text == type.name) {
            parseConstructor(type, parseModifiers());
        } else if (typeDeclarationAhead(k)) { // "record R"
            if (inInterface)
                stepOver = true;
            else
                parseTypeDeclaration(type.members);
        } else {
            handled = false;
        }
        break;
    case CsTok::Tilde:
        if (inInterface)
            stepOver = true;
        else
            parseDestructor(type, parseModifiers());
        break;
    case CsTok::Class:
    case CsTok::Struct:
    case CsTok::Interface:
    case CsTok::Enum:
    case CsTok::Delegate:
        if (inInterface)
            stepOver = true;
        else
            parseTypeDeclaration(type.members);
        break;
    case CsTok::Const:
        if (inInterface)
            stepOver = true;
        else
            parseConstant(type, parseModifiers());
        break;
    case CsTok::Event:
        parseEvent(type, parseModifiers());
        break;
    case CsTok::Implicit:
    case CsTok::Explicit:
        if (inInterface)
            stepOver = true;
        else
            parseConversionOperator(type, parseModifiers());
        break;
    default:
        handled = false;
        break;
    }
    // Declarations an interface cannot hold are stepped over through their ";" or block and are
    // not recorded.
    if (stepOver) {
        stepOverDeclaration();
        return false;
    }
    if (handled)
        return false;

    MemberKind kind;
    // Fields, methods, properties, indexers and operators all start with a type, so one look-ahead
    // picks among them. Operators in an interface are stepped over.
    if (typedMemberAhead(k, kind)) {
        if (inInterface && kind == MemberKind::Operator)
            stepOverDeclaration();
        else
            parseTypedMember(type, parseModifiers(), kind);
        return false;
    }
    // Not a declaration we know: step over one token.
    pendingAttributes_ = {};
    // Consuming one token keeps the progress guard from firing on input no branch knows.
    advance();
    return false;
}

// typeAhead moves i past the member's type. kind may be set even when false is returned, as for
// "int this" without "["; callers read kind only after true.
bool CsParser::typedMemberAhead(size_t i, MemberKind& kind) {
    if (!typeAhead(i))
        return false;
    const CsToken& t = la(i);
    if (t.kind == CsTok::This) {
        kind = MemberKind::Indexer;
        return la(i + 1).kind == CsTok::OpenBracket;
    }
    if (t.kind == CsTok::Operator) {
        kind = MemberKind::Operator;
        return true;
    }
    if (t.kind == CsTok::Identifier) {
        // A type and a name followed by anything but what continues a member
        // name or starts a signature or accessors is a field ("=", ";", ",",
        // "[" of a fixed buffer, or a missing ";").
        int32_t next = la(i + 1).kind;
        // "int x = 1;", "int x;" and "int x, y;" are fields here. "int X => 1;" goes on below,
        // because isArrowAt tells "=>" from "=".
        if (next != CsTok::OpenParen && next != CsTok::OpenBrace && next != CsTok::Less &&
            next != CsTok::Dot && next != CsTok::ColonColon && !isArrowAt(i + 1)) {
            kind = MemberKind::Field;
            return true;
        }
    }
    // memberNameAhead walks a possibly qualified name such as "IList<T>.this" and leaves i on the
    // token after it. It sets endsInThis when the name ends in "this".
    bool endsInThis = false;
    if (!memberNameAhead(i, endsInThis))
        return false;
    int32_t next = la(i).kind;
    if (endsInThis) {
        kind = MemberKind::Indexer;
        return next == CsTok::OpenBracket;
    }
    // "T M(" and "T M<U>(" are methods, while "T P {" and "T P => x;" are properties.
    if (next == CsTok::OpenParen || next == CsTok::Less) {
        kind = MemberKind::Method;
        return true;
    }
    if (next == CsTok::OpenBrace || isArrowAt(i)) {
        kind = MemberKind::Property;
        return true;
    }
    return false;
}

// Each identifier followed by "." or "::", after optional type arguments, is a qualifier of an
// explicit interface implementation and goes into prefix. For "IList<T>.Add", prefix gets "IList",
// the argument text and ".", and the name is Add. A "this" ends the name at once.
void CsParser::parseMemberName(StringX& prefix, CsIdentifier& name,
                               CsSymbolCollection<CsGenericParameter>* typeParameters) {
    for (;;) {
        if (at(CsTok::This)) {
            name = {cur().text, cur().line, cur().column};
            advance();
            return;
        }
        // A missing identifier reports error 1 and gives an empty name at the current position,
        // consuming nothing.
        if (!at(CsTok::Identifier)) {
            errorHere(CsError::IdentifierExpected);
            name = {StringX(), cur().line, cur().column};
            return;
        }
        CsIdentifier part{cur().text, cur().line, cur().column};
        advance();
        bool qualifier = false;
        size_t afterArguments = 0;
        // Type arguments are only looked at here. The token after them decides whether this is a
        // qualifier ("I<T>.M") or the member's own name with type parameters ("M<T>(").
        if (at(CsTok::Less) && typeArgumentsAhead(afterArguments)) {
            int32_t next = la(afterArguments).kind;
            qualifier = next == CsTok::Dot || next == CsTok::ColonColon;
        } else {
            qualifier = at(CsTok::Dot) || at(CsTok::ColonColon);
        }
        if (qualifier) {
            // an explicit interface implementation: "IList<T>.Add", "IFoo.this"
            prefix += part.text;
            if (at(CsTok::Less)) {
                CsTypeName arguments;
                arguments.parts.push_back({"", "", {}});
                parseTypeArguments(arguments.parts.back().typeArguments);
                prefix += arguments.text();
            }
            if (at(CsTok::Dot) || at(CsTok::ColonColon)) {
                // "::" is written as "." in the prefix, so "A::M" gives prefix "A.".
                prefix += ".";
                advance();
                continue;
            }
        }
        name = part;
        // Type parameters after the final name are consumed even when the caller passes null; they
        // then go into a collection that is discarded.
        if (at(CsTok::Less)) {
            CsSymbolCollection<CsGenericParameter> ignored;
            parseTypeParameterList(typeParameters ? *typeParameters : ignored);
        }
        return;
    }
}

namespace {
void setName(CsDeclaration& decl, const CsIdentifier& name) {
    decl.name = name.text;
    decl.line = name.line;
    decl.column = name.column;
}
} // namespace

// The pending attributes and the type come first for every kind, and the rest follows the kind
// typedMemberAhead found at this position.
void CsParser::parseTypedMember(CsTypeDeclaration& type, uint32_t modifiers, MemberKind kind) {
    CsAttributes attributes = takePendingAttributes();
    CsTypeName memberType;
    parseType(memberType, true);
    switch (kind) {
    case MemberKind::Field: {
        auto decl = std::make_unique<CsFieldDeclaration>();
        decl->attributes = std::move(attributes);
        decl->modifiers = modifiers;
        decl->type = std::move(memberType);
        // A field's position and name are those of its first declarator: "int a = 1, b;" gives
        // name a and declarators a and b.
        decl->line = cur().line;
        decl->column = cur().column;
        parseDeclarators(decl->declarators);
        if (!decl->declarators.empty())
            decl->name = decl->declarators.front().name;
        type.members.add(std::move(decl));
        expectSemicolon();
        return;
    }
    case MemberKind::Method: {
        auto decl = std::make_unique<CsMethodDeclaration>();
        decl->attributes = std::move(attributes);
        decl->modifiers = modifiers;
        decl->isPartial = (modifiers & CsModifier::Partial) != 0;
        decl->returnType = std::move(memberType);
        CsIdentifier name;
        parseMemberName(decl->interfacePrefix, name, &decl->typeParameters);
        setName(*decl, name);
        parseFormalParameters(decl->parameters, CsTok::CloseParen);
        skipConstraints();
        // The reference is kept because the unique_ptr moves into the collection. hasBody and
        // endLine are filled after the body; endLine is the line of the last consumed token, such
        // as the closing "}" or ";".
        CsMethodDeclaration& node = *decl;
        type.members.add(std::move(decl));
        node.hasBody = parseBody();
        node.endLine = previous_.line;
        return;
    }
    case MemberKind::Property: {
        auto decl = std::make_unique<CsPropertyDeclaration>();
        decl->attributes = std::move(attributes);
        decl->modifiers = modifiers;
        decl->type = std::move(memberType);
        CsIdentifier name;
        parseMemberName(decl->interfacePrefix, name, nullptr);
        setName(*decl, name);
        type.members.add(std::move(decl));
        parseAccessorsOrExpression();
        return;
    }
    case MemberKind::Indexer: {
        auto decl = std::make_unique<CsIndexerDeclaration>();
        decl->attributes = std::move(attributes);
        decl->modifiers = modifiers;
        decl->type = std::move(memberType);
        CsIdentifier name;
        parseMemberName(decl->interfacePrefix, name, nullptr);
        setName(*decl, name);
        // An indexer's parameters end at "]" rather than ")".
        parseFormalParameters(decl->parameters, CsTok::CloseBracket);
        CsDeclaration& node = *decl;
        type.members.add(std::move(decl));
        parseAccessorsOrExpression();
        node.endLine = previous_.line;
        return;
    }
    case MemberKind::Operator: {
        auto decl = std::make_unique<CsOverloadedOperatorDeclaration>();
        decl->attributes = std::move(attributes);
        decl->modifiers = modifiers;
        decl->returnType = std::move(memberType);
        decl->line = cur().line;
        decl->column = cur().column;
        decl->name = cur().text;
        advance(); // "operator"
        // Collects at most three tokens of operator text before "(", "{", ";" or the end, so
        // "operator +(" gives "+". The cap limits what is consumed when the "(" is missing.
        for (int n = 0; n < 3 && !atEnd() && !at(CsTok::OpenParen) && !at(CsTok::OpenBrace) &&
                        !at(CsTok::Semicolon);
             ++n) {
            decl->operatorText += cur().text;
            advance();
        }
        parseFormalParameters(decl->parameters, CsTok::CloseParen);
        CsDeclaration& node = *decl;
        type.members.add(std::move(decl));
        parseBody();
        node.endLine = previous_.line;
        return;
    }
    }
}

// Drops pending attributes and consumes through the first ";" or first block, plus an optional ";"
// after it. It stops before a "}" so the enclosing body still sees its closing brace. Both calls
// start on a token that is neither "}" nor the end, so at least one token is consumed.
void CsParser::stepOverDeclaration() {
    pendingAttributes_ = {};
    for (;;) {
        if (atEnd() || at(CsTok::CloseBrace))
            return;
        if (accept(CsTok::Semicolon))
            return;
        if (at(CsTok::OpenBrace)) {
            skipBlock();
            accept(CsTok::Semicolon);
            return;
        }
        advance();
    }
}

// For "int a = 1, b[4], c;", each name is recorded, "[4]" is skipped as an argument list, and "=
// 1" is skipped as an initializer. The loop stops at the first token after a declarator that is
// not ",", leaving the ";" to the caller.
void CsParser::parseDeclarators(std::vector<CsVariableDeclarator>& into) {
    for (;;) {
        if (!at(CsTok::Identifier)) {
            errorHere(CsError::IdentifierExpected);
            return;
        }
        into.push_back({cur().text, cur().line, cur().column});
        advance();
        if (at(CsTok::OpenBracket)) // a fixed-size buffer
            skipArgumentList();
        if (accept(CsTok::Assign))
            skipInitializer();
        if (!accept(CsTok::Comma))
            return;
    }
}

// Returns true for a block or an expression body. It returns false for ";" and for a missing body,
// which reports error 2 past the previous token and consumes nothing.
bool CsParser::parseBody() {
    if (at(CsTok::OpenBrace)) {
        skipBlock();
        return true;
    }
    if (accept(CsTok::Semicolon))
        return false;
    if (isArrowAt(0)) {
        // The "=>" arrives as two tokens, "=" and ">", hence two advances.
        advance();
        advance();
        skipInitializer();
        expectSemicolon();
        return true;
    }
    errorAfterPrevious(CsError::SemicolonExpected);
    return false;
}

void CsParser::parseAccessorsOrExpression() {
    // A block of accessors is skipped whole, and an "=" after it that is not "=>" starts an
    // initializer. With neither a block nor "=>", nothing is consumed and no error is reported.
    if (at(CsTok::OpenBrace)) {
        skipBlock();
        if (at(CsTok::Assign) && !isArrowAt(0)) { // "{ get; set; } = initial;"
            advance();
            skipInitializer();
            expectSemicolon();
        }
    } else if (isArrowAt(0)) {
        advance();
        advance();
        skipInitializer();
        expectSemicolon();
    }
}

void CsParser::parseConstructor(CsTypeDeclaration& type, uint32_t modifiers) {
    auto decl = std::make_unique<CsMethodDeclaration>();
    decl->isConstructor = true;
    // The caller has already consumed the modifiers, so fillDeclaration reads the name at the
    // current token.
    fillDeclaration(*decl, modifiers);
    parseFormalParameters(decl->parameters, CsTok::CloseParen);
    // A constructor initializer, ": base(...)" or ": this(...)", is skipped and not recorded.
    if (accept(CsTok::Colon)) {
        if (at(CsTok::Base) || at(CsTok::This))
            advance();
        if (at(CsTok::OpenParen))
            skipArgumentList();
    }
    CsMethodDeclaration& node = *decl;
    type.members.add(std::move(decl));
    node.hasBody = parseBody();
    node.endLine = previous_.line;
}

void CsParser::parseDestructor(CsTypeDeclaration& type, uint32_t modifiers) {
    auto decl = std::make_unique<CsMethodDeclaration>();
    decl->isDestructor = true;
    // The "~" is consumed first so that fillDeclaration finds the name, and the stored name gets
    // the "~" back: "~Foo".
    advance(); // "~"
    fillDeclaration(*decl, modifiers);
    decl->name = "~" + decl->name;
    parseFormalParameters(decl->parameters, CsTok::CloseParen);
    CsMethodDeclaration& node = *decl;
    type.members.add(std::move(decl));
    node.hasBody = parseBody();
    node.endLine = previous_.line;
}

// "const int A = 1, B = 2;" records one declaration named A with declarators A and B.
void CsParser::parseConstant(CsTypeDeclaration& type, uint32_t modifiers) {
    auto decl = std::make_unique<CsConstDeclaration>();
    decl->attributes = takePendingAttributes();
    decl->modifiers = modifiers;
    advance(); // "const"
    parseType(decl->type, true);
    decl->line = cur().line;
    decl->column = cur().column;
    parseDeclarators(decl->declarators);
    if (!decl->declarators.empty())
        decl->name = decl->declarators.front().name;
    type.members.add(std::move(decl));
    expectSemicolon();
}

void CsParser::parseEvent(CsTypeDeclaration& type, uint32_t modifiers) {
    auto decl = std::make_unique<CsEventDeclaration>();
    decl->attributes = takePendingAttributes();
    decl->modifiers = modifiers;
    advance(); // "event"
    parseType(decl->type, true);
    decl->line = cur().line;
    decl->column = cur().column;
    size_t i = 0;
    bool endsInThis = false;
    // Look-ahead tells the two event forms apart. A name, possibly "IFoo.E", followed by "{" has
    // accessors: it is recorded with that single declarator, and its block is skipped with no ";"
    // expected. Otherwise "event EventHandler A, B;" is read as declarators.
    if (memberNameAhead(i, endsInThis) && la(i).kind == CsTok::OpenBrace) {
        CsIdentifier name;
        parseMemberName(decl->interfacePrefix, name, nullptr);
        setName(*decl, name);
        decl->declarators.push_back({name.text, name.line, name.column});
        type.members.add(std::move(decl));
        skipBlock();
        return;
    }
    parseDeclarators(decl->declarators);
    if (!decl->declarators.empty())
        decl->name = decl->declarators.front().name;
    type.members.add(std::move(decl));
    expectSemicolon();
}

void CsParser::parseConversionOperator(CsTypeDeclaration& type, uint32_t modifiers) {
    auto decl = std::make_unique<CsConversionOperatorDeclaration>();
    decl->attributes = takePendingAttributes();
    decl->modifiers = modifiers;
    decl->isImplicit = at(CsTok::Implicit);
    decl->line = cur().line;
    decl->column = cur().column;
    advance(); // "implicit" or "explicit"
    // The position moves from "implicit" or "explicit" to "operator" when that keyword follows;
    // without it, the type is read at once.
    if (at(CsTok::Operator)) {
        decl->line = cur().line;
        decl->column = cur().column;
        advance();
    }
    parseType(decl->targetType, true);
    // The name is the target type's text, so "implicit operator int(Foo f)" is named after int.
    decl->name = decl->targetType.text();
    parseFormalParameters(decl->parameters, CsTok::CloseParen);
    CsDeclaration& node = *decl;
    type.members.add(std::move(decl));
    parseBody();
    node.endLine = previous_.line;
}

// Type names, attribute sections, type-parameter lists, formal parameters,
// and the type declarations: class, struct, interface, enum, delegate.
#include "csharp/CsParser.h"

// Takes one ">" that closes a type-argument list and returns false if there is none. A ">>" token
// closes two lists, so the first call only marks it half taken in pendingGreater_ and leaves it
// current, and the second call steps past it.
bool CsParser::takeGreater() {
    if (at(CsTok::Greater)) {
        advance();
        return true;
    }
    // Trace of "List<List<int>>": the inner list's call sees ">>" with no pending half and sets
    // pendingGreater_; the outer list's call finds it set and advances past the token.
    if (at(CsTok::ShiftRight)) { // "List<List<int>>": each list takes half
        if (pendingGreater_)
            advance();
        else
            pendingGreater_ = true;
        return true;
    }
    return false;
}

// Precondition: the current token is "<". Arguments are parsed without error reports and are kept
// even when the closing ">" is missing. The result is only whether takeGreater found a closing ">"
// or ">>".
bool CsParser::parseTypeArguments(std::vector<CsTypeName>& arguments) {
    advance(); // "<"
    for (;;) {
        CsTypeName argument;
        if (!parseType(argument, false))
            break;
        arguments.push_back(std::move(argument));
        // While pendingGreater_ is set the current token is still the half-taken ">>", so the list
        // must end here and leave the other half to the enclosing list.
        if (!(at(CsTok::Comma) && !pendingGreater_))
            break;
        advance();
    }
    return takeGreater();
}

// Reads a predefined keyword, a dotted or "::"-separated identifier chain with optional type
// arguments on each part, or a tuple, and then the "?", "*" and rank suffixes. When report is
// false a failure returns false without an error, which suits speculative uses such as type
// arguments and attribute names.
bool CsParser::parseType(CsTypeName& type, bool report) {
    const CsToken& t = cur();
    if (isPredefinedType(t.kind)) {
        type.predefined = true;
        type.parts.push_back({t.text, "", {}});
        advance();
    } else if (t.kind == CsTok::Identifier) {
        StringX separator;
        for (;;) {
            CsTypeNamePart part;
            part.separatorBefore = separator;
            part.identifier = cur().text;
            advance();
            if (at(CsTok::Less)) {
                size_t i = 0;
                // Type arguments are consumed only when the flat look-ahead from the current "<"
                // (offset 0) accepts them. Otherwise "a < b" leaves the "<" unconsumed for the
                // caller.
                if (typeArgumentsAhead(i))
                    parseTypeArguments(part.typeArguments);
            }
            type.parts.push_back(std::move(part));
            // The chain continues only when a word follows the separator, so a trailing "A." stops
            // before the dot.
            if (!pendingGreater_ && (at(CsTok::Dot) || at(CsTok::ColonColon)) &&
                la(1).kind == CsTok::Identifier) {
                separator = cur().text;
                advance();
                continue;
            }
            break;
        }
    } else if (t.kind == CsTok::OpenParen) {
        size_t end = 0;
        // typeAhead accepts a parenthesized type only if it has a comma at the outer level, so
        // "(int)" is reported as a missing type name.
        if (!typeAhead(end)) {
            if (report)
                errorHere(CsError::TypeNameExpected);
            return false;
        }
        // A tuple: kept as written, with a blank only between two words.
        StringX text;
        // Trace of "(int a, string b)": "a" follows the word "int" and gets a blank, each "," gets
        // a blank after it, and "string" follows a comma and gets none. The text comes out as
        // written, "(int a, string b)".
        int depth = 0;
        bool lastWasWord = false;
        do {
            const CsToken& u = cur();
            bool word = u.kind == CsTok::Identifier || u.isKeyword();
            if (word && lastWasWord)
                text += ' ';
            text += u.text;
            if (u.kind == CsTok::Comma)
                text += ' ';
            lastWasWord = word;
            if (u.kind == CsTok::OpenParen)
                ++depth;
            else if (u.kind == CsTok::CloseParen)
                --depth;
            advance();
        } while (depth > 0 && !atEnd());
        // The whole tuple is stored as one predefined part, so its element types are not parsed
        // separately.
        type.predefined = true;
        type.parts.push_back({std::move(text), "", {}});
    } else {
        if (report)
            errorHere(CsError::TypeNameExpected);
        return false;
    }
    // Suffixes must not be read through a half-taken ">>"; the enclosing parseTypeArguments
    // consumes the other half first.
    if (pendingGreater_)
        return true;
    // Example: "int?[,]" gives the suffix "?[,]". A "[" counts only when "," or "]" follows it, so
    // an indexer or size such as "a[0]" is not taken. A missing "]" leaves "[" in the suffix
    // without its partner.
    for (;;) {
        if (at(CsTok::Question) || at(CsTok::Star)) {
            type.suffix += cur().text;
            advance();
        } else if (at(CsTok::OpenBracket) &&
                   (la(1).kind == CsTok::Comma || la(1).kind == CsTok::CloseBracket)) {
            advance();
            type.suffix += '[';
            while (accept(CsTok::Comma))
                type.suffix += ',';
            if (accept(CsTok::CloseBracket))
                type.suffix += ']';
        } else {
            return true;
        }
    }
}

// Consumes each consecutive "[...]" section. Attribute names go into attributes.names and their
// argument lists are skipped, and a later section's target replaces an earlier one.
void CsParser::parseAttributeSections(CsAttributes& attributes) {
    while (at(CsTok::OpenBracket)) {
        advance();
        // A target such as "assembly:" or "return:" may be a keyword, so any word followed by ":"
        // is taken as the target.
        if ((at(CsTok::Identifier) || cur().isKeyword()) && la(1).kind == CsTok::Colon) {
            attributes.target = cur().text;
            advance();
            advance();
        }
        for (;;) {
            if (accept(CsTok::CloseBracket))
                break;
            // An unclosed section ends at a brace, ";" or stop keyword without consuming it, so
            // the declaration after a missing "]" is still parsed.
            if (atEnd() || at(CsTok::OpenBrace) || at(CsTok::CloseBrace) || at(CsTok::Semicolon))
                return;
            if (at(CsTok::Identifier)) {
                CsTypeName name;
                parseType(name, false);
                attributes.names.push_back(std::move(name));
                if (at(CsTok::OpenParen))
                    skipArgumentList();
            } else if (isStopKeyword(true)) {
                return;
            } else {
                advance();
            }
        }
    }
}

// Precondition: the current token is "<". Attributes and "in"/"out" variance are read and dropped,
// and only names and positions are kept. The loop repeats only after a comma; any other token
// reports an error if no ">" follows and ends the list.
void CsParser::parseTypeParameterList(CsSymbolCollection<CsGenericParameter>& into) {
    advance(); // "<"
    for (;;) {
        CsAttributes ignored;
        parseAttributeSections(ignored);
        if (at(CsTok::In) || at(CsTok::Out)) // variance
            advance();
        if (at(CsTok::Identifier)) {
            auto parameter = std::make_unique<CsGenericParameter>();
            parameter->name = cur().text;
            parameter->line = cur().line;
            parameter->column = cur().column;
            into.add(std::move(parameter));
            advance();
        } else {
            // The offending token is not consumed here; the following comma or ">" check decides
            // whether parsing goes on.
            errorHere(CsError::IdentifierExpected);
        }
        if (accept(CsTok::Comma))
            continue;
        if (!takeGreater())
            errorHere(CsError::GreaterThanExpectedAfterTemplateList);
        return;
    }
}

// Skips every "where" clause without recording it, stopping at the next "where", "{", ";", "}",
// "=>" or the end of input.
void CsParser::skipConstraints() {
    while (cur().isWord("where")) {
        advance();
        while (!atEnd() && !at(CsTok::OpenBrace) && !at(CsTok::Semicolon) &&
               !at(CsTok::CloseBrace) && !isArrowAt(0) && !cur().isWord("where"))
            advance();
    }
}

// The position is that of the name token, or of whatever token stands where the name is missing.
// In that case the name stays empty and the token is left unconsumed.
void CsParser::fillDeclaration(CsDeclaration& decl, uint32_t modifiers) {
    decl.modifiers = modifiers;
    decl.isPartial = (modifiers & CsModifier::Partial) != 0;
    decl.attributes = takePendingAttributes();
    decl.line = cur().line;
    decl.column = cur().column;
    if (at(CsTok::Identifier)) {
        decl.name = cur().text;
        advance();
    } else {
        errorHere(CsError::IdentifierExpected);
    }
}

// close selects the bracket kind, "]" for indexer parameters "this[int i]" and ")" otherwise.
// Without the opening bracket nothing is consumed. A parameter whose type fails to parse is not
// added, but the loop still moves on.
void CsParser::parseFormalParameters(CsSymbolCollection<CsFormalParameter>& into, int32_t close) {
    int32_t open = close == CsTok::CloseBracket ? CsTok::OpenBracket : CsTok::OpenParen;
    if (!accept(open))
        return;
    for (;;) {
        if (accept(close))
            return;
        if (atEnd() || at(CsTok::OpenBrace) || at(CsTok::CloseBrace) || at(CsTok::Semicolon))
            return;
        auto parameter = std::make_unique<CsFormalParameter>();
        if (at(CsTok::OpenBracket))
            parseAttributeSections(parameter->attributes);
        if (at(CsTok::Ref) || at(CsTok::Out) || at(CsTok::Params) || at(CsTok::This) ||
            at(CsTok::In)) {
            parameter->modifier = cur().text;
            advance();
            // Only the first word of "ref readonly" is kept in modifier.
            accept(CsTok::Readonly); // "ref readonly"
        }
        // The position starts at the type so that a nameless parameter still has one; a name found
        // next overrides it.
        parameter->line = cur().line;
        parameter->column = cur().column;
        if (parseType(parameter->type, true)) {
            if (at(CsTok::Identifier)) {
                parameter->name = cur().text;
                parameter->line = cur().line;
                parameter->column = cur().column;
                advance();
            } else if (parameter->type.text() != "__arglist") {
                errorHere(CsError::IdentifierExpected);
            }
            into.add(std::move(parameter));
        }
        if (accept(CsTok::Assign)) // a default value
            skipInitializer();
        // At the closing bracket, continue leads to the accept at the top of the loop, which ends
        // the list.
        if (accept(CsTok::Comma) || at(close))
            continue;
        if (atEnd() || at(CsTok::OpenBrace) || at(CsTok::CloseBrace) || at(CsTok::Semicolon) ||
            isStopKeyword(true))
            return;
        advance(); // not part of a parameter
    }
}

// "record" is an ordinary identifier unless an identifier, "class" or "struct" follows it, so
// expressions such as "record = 1" are not mistaken for declarations.
bool CsParser::typeDeclarationAhead(size_t i) {
    const CsToken& t = la(i);
    switch (t.kind) {
    case CsTok::Class:
    case CsTok::Struct:
    case CsTok::Interface:
    case CsTok::Enum:
    case CsTok::Delegate:
        return true;
    case CsTok::Identifier:
        if (t.text == "record") {
            int32_t next = la(i + 1).kind;
            return next == CsTok::Identifier || next == CsTok::Class || next == CsTok::Struct;
        }
        return false;
    default:
        return false;
    }
}

// Modifiers are first scanned by look-ahead only. When no type keyword follows, false is returned
// with nothing consumed, so the caller can parse the tokens as a member instead.
bool CsParser::parseTypeDeclaration(CsSymbolCollection<CsDeclaration>& into) {
    size_t k = skipModifiersAhead(0);
    if (!typeDeclarationAhead(k))
        return false;
    uint32_t modifiers = parseModifiers();
    if (at(CsTok::Enum))
        parseEnum(into, modifiers);
    else if (at(CsTok::Delegate))
        parseDelegate(into, modifiers);
    else
        parseClassLike(into, modifiers);
    return true;
}

// Entered at "class", "struct", "interface" or "record". A bare "record" means a record class, and
// interface is the remaining case because enum and delegate go elsewhere.
void CsParser::parseClassLike(CsSymbolCollection<CsDeclaration>& into, uint32_t modifiers) {
    bool record = cur().isWord("record");
    int32_t keyword = CsTok::Class;
    if (record) {
        advance();
        if (at(CsTok::Class) || at(CsTok::Struct)) {
            keyword = cur().kind;
            advance();
        }
    } else {
        keyword = cur().kind;
        advance();
    }

    std::unique_ptr<CsTypeDeclaration> decl;
    CsClassDeclaration* asClass = nullptr;
    CsSymbolCollection<CsInterfaceTypeReference>* interfaceBases = nullptr;
    // The state picks which member grammar openBody applies to the body.
    int state = ClassMembers;
    if (keyword == CsTok::Class) {
        auto node = std::make_unique<CsClassDeclaration>();
        node->isRecord = record;
        asClass = node.get();
        decl = std::move(node);
    } else if (keyword == CsTok::Struct) {
        auto node = std::make_unique<CsStructDeclaration>();
        node->isRecord = record;
        interfaceBases = &node->bases;
        decl = std::move(node);
        state = StructMembers;
    } else {
        auto node = std::make_unique<CsInterfaceDeclaration>();
        interfaceBases = &node->bases;
        decl = std::move(node);
        state = InterfaceMembers;
    }
    fillDeclaration(*decl, modifiers);
    if (at(CsTok::Less))
        parseTypeParameterList(decl->typeParameters);
    // Positional parameters without a name are skipped; each other parameter becomes a public
    // property with the parameter's type and position.
    if (record && at(CsTok::OpenParen)) {
        // "record R(int A, string B)": each positional parameter is a public property
        CsSymbolCollection<CsFormalParameter> positional;
        parseFormalParameters(positional, CsTok::CloseParen);
        for (const auto& parameter : positional) {
            if (parameter->name.empty())
                continue;
            auto property = std::make_unique<CsPropertyDeclaration>();
            property->modifiers = CsModifier::Public;
            property->type = parameter->type;
            property->name = parameter->name;
            property->line = parameter->line;
            property->column = parameter->column;
            decl->members.add(std::move(property));
        }
    } else if (at(CsTok::OpenParen) && keyword != CsTok::Interface) {
        skipArgumentList(); // a primary constructor of later versions
    }

    if (accept(CsTok::Colon)) {
        for (;;) {
            auto base = std::make_unique<CsInterfaceTypeReference>();
            base->line = cur().line;
            base->column = cur().column;
            // A base that fails to parse is dropped, but a following comma still continues the
            // list.
            if (parseType(base->type, true)) {
                if (asClass)
                    asClass->bases.add(std::move(base));
                else
                    interfaceBases->add(std::move(base));
            }
            if (record && at(CsTok::OpenParen))
                skipArgumentList(); // "record R(int X) : Base(X)"
            if (!accept(CsTok::Comma))
                break;
        }
    }
    // A class or record class with no base list gets an implicit System.Object base; structs and
    // interfaces get none.
    if (asClass && asClass->bases.empty()) {
        auto base = std::make_unique<CsClassOrInterfaceTypeReference>();
        base->type = CsTypeName::systemObject();
        asClass->bases.add(std::move(base));
    }
    skipConstraints();

    // into takes ownership, so a raw pointer is kept for openBody. The declaration is added before
    // its body, so it is kept even when the body is malformed.
    CsTypeDeclaration* node = decl.get();
    into.add(std::move(decl));
    // "record R(int X);" is complete without a body.
    if (record && accept(CsTok::Semicolon))
        return;
    if (!at(CsTok::OpenBrace)) {
        errorHere(CsError::CommaOrOpenBraceExpected);
        // Recovery skips to a "{", ";", "}" or stop keyword. Without a "{" an optional ";" is
        // consumed and the type is left without a body.
        while (!atEnd() && !at(CsTok::OpenBrace) && !at(CsTok::Semicolon) &&
               !at(CsTok::CloseBrace) && !isStopKeyword(true))
            advance();
        if (!at(CsTok::OpenBrace)) {
            accept(CsTok::Semicolon);
            return;
        }
    }
    advance();
    openBody(state, *node, node->name.view(), false);
}

// The base type defaults to int when no ": type" was parsed.
void CsParser::parseEnum(CsSymbolCollection<CsDeclaration>& into, uint32_t modifiers) {
    advance(); // "enum"
    auto decl = std::make_unique<CsEnumDeclaration>();
    fillDeclaration(*decl, modifiers);
    if (accept(CsTok::Colon))
        parseType(decl->baseType, true);
    if (decl->baseType.empty()) {
        decl->baseType.predefined = true;
        decl->baseType.parts.push_back({"int", "", {}});
    }
    CsEnumDeclaration& node = *decl;
    into.add(std::move(decl));
    if (!accept(CsTok::OpenBrace)) {
        errorHere(CsError::CommaOrOpenBraceExpected);
        // Without "{", an enum continues only when an identifier follows; otherwise it stays
        // without enumerators.
        if (!at(CsTok::Identifier))
            return;
        // "enum E A, B }": read the enumerators as if the "{" were there
    }
    for (;;) {
        if (atEnd())
            return;
        if (accept(CsTok::CloseBrace)) {
            accept(CsTok::Semicolon);
            return;
        }
        auto member = std::make_unique<CsEnumMemberDeclaration>();
        if (at(CsTok::OpenBracket)) {
            parseAttributeSections(member->attributes);
        }
        if (at(CsTok::Identifier)) {
            member->name = cur().text;
            member->line = cur().line;
            member->column = cur().column;
            node.enumerators.add(std::move(member));
            advance();
            // A value is skipped up to the "," or "}" that ends it, and the comma after an
            // enumerator is optional.
            if (accept(CsTok::Assign))
                skipInitializer();
            accept(CsTok::Comma);
        } else if (at(CsTok::CloseBrace)) {
            continue;
        } else if (isStopKeyword(false) || at(CsTok::Namespace)) {
            return; // the "}" is missing: leave the declaration after it alone
        } else {
            advance();
        }
    }
}

// Reads "delegate R Name<T>(params) where ...;", with the return type before the name. endLine is
// taken from the token before the current one after expectSemicolon, which is the ";" when
// present.
void CsParser::parseDelegate(CsSymbolCollection<CsDeclaration>& into, uint32_t modifiers) {
    advance(); // "delegate"
    auto decl = std::make_unique<CsDelegateDeclaration>();
    parseType(decl->returnType, true);
    fillDeclaration(*decl, modifiers);
    if (at(CsTok::Less))
        parseTypeParameterList(decl->typeParameters);
    parseFormalParameters(decl->parameters, CsTok::CloseParen);
    skipConstraints();
    CsDeclaration& node = *decl;
    into.add(std::move(decl));
    expectSemicolon();
    node.endLine = previous_.line;
}

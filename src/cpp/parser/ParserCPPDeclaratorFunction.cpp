// Function declarators: parameter lists and their encoding, trailing
// qualifiers, pure marks, initializer lists and bodies.
#include "cpp/parser/ParserCPPDeclarator.h"

#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>

using namespace parsercpp;

namespace {

// Built-in words that start a parameter's type.
bool isParameterTypeWord(int32_t kind) {
    switch (kind) {
    case K::Bool:
    case K::Char:
    case K::Double:
    case K::Float:
    case K::Int:
    case K::Long:
    case K::Short:
    case K::Unsigned:
    case K::WcharT:
        return true;
    default:
        return false;
    }
}

// Where parseTrailer ends a declaration without consuming: the start of the
// next declaration.
bool endsTrailer(int32_t kind) {
    switch (kind) {
    case K::Identifier:
    case K::Bool:
    case K::Char:
    case K::Class:
    case K::Double:
    case K::Float:
    case K::Inline:
    case K::Int:
    case K::Long:
    case K::Private:
    case K::Protected:
    case K::Public:
    case K::Short:
    case K::Signed:
    case K::Static:
    case K::Struct:
    case K::Union:
    case K::Unsigned:
    case K::Virtual:
    case K::Void:
    case K::WcharT:
    case K::RightBrace:
    case K::Semicolon:
        return true;
    default:
        return false;
    }
}

// How far one parameter has been read.
enum class ParameterState {
    Empty,    // nothing yet
    TypeSeen, // a type word or the first identifier of the type
    NameSeen, // the name, or anything after the type
};

// The text of one parameter while it is read.
class ParameterText {
public:
    explicit ParameterText(bool nested) : nested_(nested) {}

    void appendName(std::string_view name) {
        if (nested_)
            return;
        text_ += kNameStart;
        text_ += name;
        text_ += kNameEnd;
    }

    void appendNested(std::string_view inner) {
        text_ += '(';
        text_ += inner;
        text_ += ')';
    }

    // An ordinary token: inside a default value as it is, else by the
    // parameter blank rule. `pending` marks it as the parameter's first type
    // identifier.
    void appendToken(const TokenCPP& t, bool inDefault, bool pending) {
        const std::string_view tokenText = t.text.view();
        if (inDefault) {
            if (!defaultStarted_) {
                text_ += kDefaultValue;
                defaultStarted_ = true;
            }
            text_ += tokenText;
            return;
        }
        if (!text_.empty()) {
            const char last = text_.back();
            const bool blank = !isOperatorOrSeparator(t.kind) && last != ' ' && last != ',' &&
                               last != ':' && last != '<';
            const bool doubled =
                (t.kind == K::Less && last == '<') || (t.kind == K::Greater && last == '>');
            if (blank || doubled)
                text_ += ' ';
        }
        if (pending) {
            pendingAt_ = text_.size();
            pendingLength_ = tokenText.size();
        }
        text_ += tokenText;
    }

    void dropPending() { pendingAt_ = npos; }

    // Ends the parameter: brackets its first type identifier and moves its
    // text to `out`.
    void finish(StringX& out) {
        if (pendingAt_ != npos) {
            std::string& s = text_.str();
            s.insert(pendingAt_ + pendingLength_, 1, kTypeRefEnd);
            s.insert(pendingAt_, 1, kTypeRefStart);
        }
        out += text_;
        text_.clear();
        pendingAt_ = npos;
        defaultStarted_ = false;
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    StringX text_;
    size_t pendingAt_ = npos;
    size_t pendingLength_ = 0;
    bool defaultStarted_ = false;
    bool nested_;
};

// At "{" in a default value: the braces and what they hold, into the value.
void appendBracedDefault(ParserCPP& parser, ParameterText& param) {
    int depth = 0;
    do {
        const TokenCPP& t = parser.current();
        if (t.kind == K::LeftBrace)
            ++depth;
        else if (t.kind == K::RightBrace)
            --depth;
        else if (t.kind == K::Semicolon)
            return;
        param.appendToken(t, true, false);
        parser.next();
    } while (depth > 0);
}

} // namespace

namespace {

// Where a parameter list stands while it is read.
struct ParameterListState {
    ParameterState state = ParameterState::Empty;
    int depth = 1;         // brackets, the list's own counted
    int templateDepth = 0; // inside a template argument list when above 0
    bool inDefault = false;

    // A new parameter begins after a ",".
    void nextParameter() { *this = ParameterListState(); }
};

// A token inside a template argument list of a parameter's type. False when
// it ends the whole list ("{", "}" or ";").
bool appendTemplateArgumentToken(ParserCPP& parser, ParameterText& param,
                                 ParameterListState& list) {
    const TokenCPP& t = parser.current();
    const int32_t kind = t.kind;
    if (kind == K::LeftBrace || kind == K::RightBrace || kind == K::Semicolon)
        return false;
    if (kind == K::Greater)
        --list.templateDepth;
    else if (kind == K::ShiftRight)
        list.templateDepth = list.templateDepth > 2 ? list.templateDepth - 2 : 0;
    else if (kind == K::Less)
        ++list.templateDepth;
    param.appendToken(t, list.inDefault, false);
    parser.next();
    return true;
}

// At an identifier after a parameter's type: its name when what follows can
// only follow a name. Consumes it and returns true, else nothing.
bool readParameterName(ParserCPP& parser, ParameterText& param) {
    const int32_t after = parser.peek(1).kind;
    if (after != K::LeftParen && after != K::RightParen && after != K::LeftBracket &&
        after != K::Comma && after != K::Assign)
        return false;
    param.appendName(parser.current().text.view());
    parser.next();
    return true;
}

void finishList(ParameterText& param, StringX& out) {
    param.finish(out);
    if (out.view() == "void")
        out.clear();
}

} // namespace

void ParserCPPDeclaratorFunction::parseParameterList(ParserCPP& parser, StringX& out, bool nested,
                                                     int nesting) {
    // Deeper function pointer parameters are kept as plain text.
    constexpr int kMaxNestedLists = 64;
    parser.next(); // "("
    ParameterText param(nested);
    ParameterListState list;
    if (parser.acceptsAccessWords())
        parser.skipAttributeBlocks();
    for (;;) {
        if (list.templateDepth > 0) {
            if (!appendTemplateArgumentToken(parser, param, list))
                break;
            continue;
        }
        const TokenCPP& t = parser.current();
        const int32_t kind = t.kind;
        if (list.state == ParameterState::Empty && isParameterTypeWord(kind))
            list.state = ParameterState::TypeSeen;
        bool pending = false;
        switch (kind) {
        case K::Identifier:
            if (list.state == ParameterState::TypeSeen && readParameterName(parser, param)) {
                list.state = ParameterState::NameSeen;
                continue;
            }
            if (list.state == ParameterState::Empty) {
                list.state = ParameterState::TypeSeen;
                pending = true;
            }
            break;
        case K::LeftParen:
            if (list.depth == 1 && list.state == ParameterState::NameSeen &&
                nesting < kMaxNestedLists) {
                StringX inner;
                parseParameterList(parser, inner, true, nesting + 1);
                param.appendNested(inner.view());
                continue;
            }
            ++list.depth;
            break;
        case K::RightParen:
            if (list.depth == 1) {
                parser.next();
                finishList(param, out);
                return;
            }
            --list.depth;
            list.state = ParameterState::NameSeen;
            break;
        case K::LeftBrace:
            if (list.inDefault) {
                // A braced default value, "String extraHeaders = {}".
                appendBracedDefault(parser, param);
                continue;
            }
            [[fallthrough]];
        case K::RightBrace:
        case K::Semicolon:
            finishList(param, out);
            return;
        case K::LeftBracket:
            list.state = ParameterState::NameSeen;
            break;
        case K::Assign:
            list.inDefault = true;
            list.state = ParameterState::NameSeen;
            parser.next();
            continue;
        case K::Less:
            list.templateDepth = 1;
            break;
        case K::Comma:
            if (list.inDefault && list.depth != 1)
                break;
            param.finish(out);
            out += nested ? ',' : kParamSeparator;
            list.nextParameter();
            parser.next();
            if (parser.acceptsAccessWords())
                parser.skipAttributeBlocks();
            continue;
        case K::ColonColon:
            if (list.state == ParameterState::TypeSeen) {
                param.dropPending();
                list.state = ParameterState::Empty;
            }
            break;
        case K::Star:
        case K::Amp:
            if (list.state == ParameterState::Empty)
                list.state = ParameterState::TypeSeen;
            break;
        default:
            break;
        }
        param.appendToken(t, list.inDefault, pending);
        parser.next();
    }
    finishList(param, out);
}

ParserCPPDeclaratorFunction::ParserCPPDeclaratorFunction(ParserCPP& parser, DeclarationCPP& decl,
                                                         StringX name, StringX scope, int32_t line,
                                                         int32_t column)
    : ParserCPPDeclarator(parser, decl, std::move(name), std::move(scope), line, column),
      acceptsAccessWords(parser.acceptsAccessWords()) {
    isOperator = startsWith(this->name.view(), "operator ");
    if (acceptsAccessWords) {
        const LocalSymbol* owner = parser.innermostSymbol();
        isPure = owner && owner->kind == LocalSymbolKind::Interface;
        isDelegate = decl.specifiers.has(K::Delegate__);
    }
    if (parser.isManaged() && decl.specifiers.has(K::DelegateWord))
        isDelegate = true;
}

bool ParserCPPDeclaratorFunction::parseAfterName() {
    parseParameterList(parser, params, false, 0);
    for (;;) {
        const TokenCPP& t = parser.current();
        int32_t code = -1;
        if (t.kind == K::New) {
            code = K::New;
        } else if (t.kind == K::Identifier) {
            const std::string_view word = t.text.view();
            if (word == "final")
                code = K::Sealed; // C++11's name for "sealed"
            else if (!parser.isManaged())
                break;
            else if (word == "abstract")
                code = K::Abstract;
            else if (word == "sealed")
                code = K::Sealed;
            else if (word == "override")
                code = K::Override;
        }
        if (code < 0 || (code == K::New && !parser.isManaged()))
            break;
        decl.specifiers.add(code);
        parser.next();
    }
    return true;
}

namespace {

// What may follow the parameter list of a function declared without a return
// type (a constructor, destructor or conversion); anything else after a name
// and a bracket makes a macro invocation.
bool canFollowConstructorParameters(ParserCPP& parser) {
    const TokenCPP& t = parser.current();
    switch (t.kind) {
    case K::Throw:
    case K::LeftBrace:
    case K::Semicolon:
    case K::Assign:
    case K::Colon:
    case K::Try:
    case K::Arrow: // a deduction guide, "X(T) -> X<T>;"
        return true;
    case K::LeftBracket:
        return parser.peek(1).kind == K::LeftBracket;
    case K::Identifier:
        return t.word == ContextWordCPP::Noexcept || t.word == ContextWordCPP::Requires;
    default:
        return false;
    }
}

// At ":" after a constructor's parameters: past its member initializers
// ("a(1), b{2}, Base<T>(x), pack(args)...") to the body's "{". Input that is
// no initializer list is consumed up to a "{", ";" or "}".
void skipMemberInitializers(ParserCPP& parser) {
    parser.next();
    for (;;) {
        bool named = false;
        for (;;) {
            const int32_t kind = parser.current().kind;
            if (kind == K::Identifier || kind == K::ColonColon || kind == K::Template) {
                named = true;
                parser.next();
            } else if (kind == K::Less && named) {
                if (!parser.skipTemplateArguments())
                    return;
            } else {
                break;
            }
        }
        const int32_t kind = parser.current().kind;
        if (!named || (kind != K::LeftParen && kind != K::LeftBrace))
            break;
        parser.skipBalanced();
        if (parser.current().kind == K::Ellipsis)
            parser.next();
        if (parser.current().kind != K::Comma)
            break;
        parser.next();
    }
    for (int32_t kind = parser.current().kind;
         kind != K::LeftBrace && kind != K::Semicolon && kind != K::RightBrace;
         kind = parser.current().kind)
        parser.next();
}

// At a macro-like name after a function's parameters: an attribute macro,
// "GCC_PRINTFLIKE(1,2)", "__THROW" or "__nonnull((1))", when what follows it (and its
// arguments) can only continue the declaration. Consumes it and returns true,
// else consumes nothing.
bool skipAttributeMacro(ParserCPP& parser) {
    int end = 1;
    if (parser.kindAt(1) == K::LeftParen && (end = parser.argumentsEndAhead(1)) == 0)
        return false;
    const TokenCPP& after = parser.tokenAt(end);
    switch (after.kind) {
    case K::Semicolon:
    case K::LeftBrace:
    case K::Assign:
    case K::Comma:
    case K::Colon:
    case K::Const:
    case K::Volatile:
    case K::Arrow:
        break;
    case K::Identifier:
        if (after.word == ContextWordCPP::None && !isMacroLikeName(after.text.view()))
            return false;
        break;
    default:
        return false;
    }
    for (int i = 0; i < end; ++i)
        parser.next();
    return true;
}

} // namespace

bool ParserCPPDeclaratorFunction::parseTrailer() {
    if (decl.typeText.empty() && !isOperator && !canFollowConstructorParameters(parser))
        return false; // a macro invocation, not a function
    for (;;) {
        const TokenCPP& t = parser.current();
        const int32_t kind = t.kind;
        if (kind == K::Identifier && t.word != ContextWordCPP::None && readTrailerWord())
            continue;
        if (kind == K::Arrow) {
            readTrailingReturnType();
            continue;
        }
        if (kind == K::LeftBracket && parser.peek(1).kind == K::LeftBracket) {
            parser.skipAttributeBlocks();
            continue;
        }
        if (kind == K::Identifier && isMacroLikeName(t.text.view()) && skipAttributeMacro(parser))
            continue;
        if (endsTrailer(kind))
            return true;
        switch (kind) {
        case K::Const:
            isConst = true;
            parser.next();
            break;
        case K::Volatile:
            isVolatile = true;
            parser.next();
            break;
        case K::Throw:
            parser.next();
            if (parser.current().kind == K::LeftParen)
                parser.skipParenGroup();
            break;
        case K::LeftBrace:
            parser.next();
            bodyFound = true;
            return true;
        case K::Assign:
            parser.next();
            if (parser.current().text.view() == "0") {
                isPure = true;
                parser.next();
            } else if (parser.current().kind == K::Default || parser.current().kind == K::Delete) {
                definedInPlace = true;
                parser.next();
            }
            break;
        case K::Colon:
            skipMemberInitializers(parser);
            break;
        default:
            parser.next();
            break;
        }
    }
}

// The C++11 and C++20 words after the parameters: "noexcept" with its
// condition (stepped over like an exception specification), the
// virt-specifiers "override" and "final", a "requires" clause. False, nothing
// consumed, for any other word.
bool ParserCPPDeclaratorFunction::readTrailerWord() {
    switch (parser.current().word) {
    case ContextWordCPP::Noexcept:
        parser.next();
        if (parser.current().kind == K::LeftParen)
            parser.skipParenGroup();
        return true;
    case ContextWordCPP::Override:
        decl.specifiers.add(K::Override);
        parser.next();
        return true;
    case ContextWordCPP::Final:
        decl.specifiers.add(K::Sealed); // C++11's name for "sealed"
        parser.next();
        return true;
    case ContextWordCPP::Requires:
        parser.skipRequiresClause();
        return true;
    default:
        return false;
    }
}

// At "->": the trailing return type, which becomes the return type when the
// declaration wrote none or "auto".
void ParserCPPDeclaratorFunction::readTrailingReturnType() {
    parser.next();
    StringX type;
    parser.readTypeText(type, ParserCPP::TypeTextEnd::TrailingReturn);
    const StringX shown = displayedType(decl.typeText.view());
    if (shown.empty() || shown.view() == "auto")
        decl.typeText = std::move(type);
}

void ParserCPPDeclaratorFunction::applyFlags(LocalSymbol_FuncBase& symbol) const {
    const SpecifierSetCPP& s = decl.specifiers;
    symbol.isConst = isConst;
    symbol.isVolatile = isVolatile;
    symbol.isAbstract = isPure;
    symbol.isOperator = isOperator;
    symbol.isVirtual = s.has(K::Virtual);
    symbol.isStatic = s.has(K::Static);
    symbol.isFriend = s.has(K::Friend);
    if (acceptsAccessWords) {
        symbol.isEvent = s.has(K::Event__);
        symbol.isProperty = s.has(K::Property__);
    }
    if (parser.isManaged()) {
        symbol.isEvent = symbol.isEvent || s.has(K::EventWord);
        symbol.isProperty = symbol.isProperty || s.has(K::PropertyWord);
        symbol.isAbstract = symbol.isAbstract || s.has(K::Abstract);
        symbol.isSealed = s.has(K::Sealed);
        symbol.isOverride = s.has(K::Override);
        symbol.isNew = s.has(K::New);
    }
}

void ParserCPPDeclaratorFunction::emit() {
    LocalSymbol* parent = parser.innermostSymbol();
    const uint32_t symbolLine = static_cast<uint32_t>(line);
    const SpecifierSetCPP& s = decl.specifiers;
    if (isDelegate) {
        const int access = accessOr(s, parser.getScopeCount() == 0 ? SymbolAccess::Private
                                                                   : parser.innermostAccess());
        parser.record(std::make_unique<LocalSymbol_Delegate>(scope.view(), name.view(), parent,
                                                             decl.typeText.view(), params.view(),
                                                             symbolLine, endLine, access));
        return;
    }
    const int access =
        s.has(K::Friend) ? SymbolAccess::FriendDeclaration : parser.innermostAccess();
    if (bodyFound || definedInPlace) {
        auto symbol = std::make_unique<LocalSymbol_FuncBody>(
            scope.view(), name.view(), parent, decl.typeText.view(), params.view(),
            trailerText.view(), symbolLine, endLine, access);
        applyFlags(*symbol);
        LocalSymbol* added = parser.record(std::move(symbol));
        if (!bodyFound)
            return;
        StringX names = parser.innermostNames();
        appendScopePart(names, name.view());
        parser.pushScope(parser.current().line, parser.current().column, std::move(names), added,
                         true, SymbolAccess::Public);
        return;
    }
    auto symbol = std::make_unique<LocalSymbol_FuncSpec>(
        scope.view(), name.view(), parent, decl.typeText.view(), params.view(), trailerText.view(),
        symbolLine, endLine, access);
    applyFlags(*symbol);
    parser.record(std::move(symbol));
}

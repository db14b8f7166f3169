// The step loop, token access, error reporting, and what sits at compilation-
// unit and namespace level: extern aliases, using directives, namespaces.
#include "csharp/CsParser.h"

#include "core/ParserException.h"

#include <array>
#include <charconv>

namespace {

// One row per CsError: the name is what the Named reporting mode writes, and the message is what
// the Numbered mode writes.
struct ErrorEntry {
    CsError error;
    std::string_view name;
    std::string_view message;
};

// clang-format off
constexpr std::array<ErrorEntry, 8> kErrors{{
    {CsError::IllegalTokenStreamInCompilationUnit, "IllegalTokenStreamInCompilationUnit", "Illegal token In Compilation Unit"},
    {CsError::IdentifierExpected, "IdentifierExpected", "Identifier expected"},
    {CsError::SemicolonExpected, "SemicolonExpected", "Semicolon expected"},
    {CsError::CommaOrOpenBraceExpected, "CommaOrOpenBraceExpected", "Comma or open brace expected"},
    {CsError::AliasExpected, "AliasExpected", "'alias' expected after 'extern' keyword"},
    {CsError::GreaterThanExpectedAfterTemplateList, "GreaterThanExpectedAfterTemplateList", "'>' expected after template parameter list"},
    {CsError::DotExpectedInQualifiedName, "DotExpectedInQualifiedName", "'.' expected in qualified name"},
    {CsError::TypeNameExpected, "TypeNameExpected", "Type name expected"},
}};
// clang-format on

static_assert([] {
    // Checked at compile time: row i must hold the code whose value is i, because csErrorName and
    // csErrorMessage index the table directly by the code. A moved or missing row stops the build;
    // for example, TypeNameExpected has value 7 and must be the eighth row.
    for (size_t i = 0; i < kErrors.size(); ++i)
        if (static_cast<size_t>(kErrors[i].error) != i)
            return false;
    return true;
}());

// Writes decimal digits with std::to_chars. Twenty-four characters hold any int64_t, whose longest
// form, the minimum with its sign, takes 20.
void appendNumber(StringX& out, int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

} // namespace

// Valid only for the eight listed codes, because the table is indexed without a check.
std::string_view csErrorName(CsError error) {
    return kErrors[static_cast<size_t>(error)].name;
}

std::string_view csErrorMessage(CsError error) {
    return kErrors[static_cast<size_t>(error)].message;
}

// The lexer takes over the stream; the unit is only referenced.
CsParser::CsParser(std::unique_ptr<CharInputStream> stream, CsCompilationUnit& unit,
                   int reportingMode)
    : lexer_(std::make_unique<CsLexer>(std::move(stream))), unit_(unit), mode_(reportingMode) {}

CsParser::CsParser(CharInputStream& stream, CsCompilationUnit& unit, int reportingMode)
    : lexer_(std::make_unique<CsLexer>(stream)), unit_(unit), mode_(reportingMode) {}

// ---- token access --------------------------------------------------------

const CsToken& CsParser::la(size_t n) {
    // Pulls tokens from the lexer only as far as index n needs. Once the end-of-file token is
    // buffered, the lexer is never asked again, and any index past the buffer returns that last
    // token: with [x, EOF] buffered, la(5) is EOF.
    while (tokens_.size() <= n) {
        if (endOfFileRead_)
            return *tokens_.back();
        CsToken* token = lexer_->nextToken();
        tokens_.push_back(token);
        if (token->kind == CsTok::EndOfFile)
            endOfFileRead_ = true;
    }
    return *tokens_[n];
}

void CsParser::advance() {
    const CsToken& token = la(0);
    if (token.kind == CsTok::EndOfFile)
        return; // the end-of-file token stays current
    // Position and kind are copied out before the token goes back to the pool, which may reuse it.
    // No reference from cur() may be used after advance().
    previous_ = {token.line, token.column, token.text.size()};
    previousKind_ = token.kind;
    lexer_->recycle(tokens_.front());
    tokens_.pop_front();
    // Consuming a token resets the progress guard of step() and clears the ">>" flag, which
    // describes the token just consumed.
    progress_ = 0;
    pendingGreater_ = false;
}

bool CsParser::accept(int32_t kind) {
    if (!at(kind))
        return false;
    advance();
    return true;
}

// ---- errors --------------------------------------------------------------

void CsParser::reportError(CsError error, int32_t line, int32_t column, bool afterToken,
                           size_t length) {
    // The None mode drops every error, so errorText() stays empty.
    if (mode_ == CsReporting::None)
        return;
    // Moves the column just past the token: "foo" at column 5 gives column 8.
    if (afterToken)
        column += static_cast<int32_t>(length);
    if (mode_ == CsReporting::Numbered) {
        errorText_ += 'E';
        appendNumber(errorText_, static_cast<int>(error));
        errorText_ += " [";
        appendNumber(errorText_, line);
        errorText_ += ", ";
        appendNumber(errorText_, column);
        errorText_ += "]: ";
        errorText_ += csErrorMessage(error);
        errorText_ += '\n';
    } else {
        errorText_ += csErrorName(error);
        errorText_ += '(';
        appendNumber(errorText_, line);
        errorText_ += ',';
        appendNumber(errorText_, column);
        errorText_ += ")\n";
    }
}

void CsParser::errorHere(CsError error) {
    const CsToken& token = cur();
    reportError(error, token.line, token.column, false);
}

void CsParser::errorAfterPrevious(CsError error) {
    // Before any token is consumed there is no previous position, so the error falls back to the
    // current token.
    if (previousKind_ < 0) {
        errorHere(error);
        return;
    }
    reportError(error, previous_.line, previous_.column, true, previous_.length);
}

bool CsParser::expectSemicolon() {
    if (accept(CsTok::Semicolon))
        return true;
    // Reported just past the previous token, where the ";" belonged. Nothing is consumed, so the
    // next step reads the following token.
    errorAfterPrevious(CsError::SemicolonExpected);
    return false;
}

// ---- the step loop -------------------------------------------------------

bool CsParser::parse() {
    // The stack starts with the unit in the Prelude state. Release runs however parse() ends,
    // including on RepeatedTokenParserException: it empties the stack and hands every buffered
    // token back to the lexer pool.
    stack_.clear();
    stack_.push_back({Prelude, &unit_, 0});
    struct Release {
        CsParser& parser;
        ~Release() {
            parser.stack_.clear();
            for (CsToken* token : parser.tokens_)
                parser.lexer_->recycle(token);
            parser.tokens_.clear();
        }
    } release{*this};
    try {
        // Each step handler returns true at the end-of-file token, and step() also returns true on
        // an empty stack. A LexerEndOfFileException from the lexer ends the parse the same way.
        la(0);
        while (!step()) {
        }
    } catch (const LexerEndOfFileException&) {
        // the end of the input ends the parse normally
    }
    return true;
}

bool CsParser::step() {
    // Because advance() resets progress_ to 0, this counts steps since the last consumed token.
    // After 100 in a row, the next step throws, so a state that keeps consuming nothing cannot
    // loop without end.
    if (progress_ >= 100)
        throw RepeatedTokenParserException();
    ++progress_;
    if (stack_.empty())
        return true;
    // A copy, not a reference: the handlers push and pop stack_, which can reallocate it or remove
    // this entry.
    StackEntry top = stack_.back();
    switch (top.state) {
    case Prelude:
        return stepUnit(true);
    case UnitMembers:
        return stepUnit(false);
    case NamespaceMembers:
        // The casts rely on each state being pushed with a node of the matching type, as openBody
        // is for namespaces.
        return stepNamespace(static_cast<CsNamespaceDeclaration&>(*top.node));
    default:
        return stepMembers(static_cast<CsTypeDeclaration&>(*top.node), top.state);
    }
}

namespace {
// A first test on the current token only. It is true for keywords and modifiers that can begin a
// type declaration and for contextual words matched by text. parseTypeDeclaration makes the real
// decision and consumes nothing when it fails.
bool startsTypeDeclaration(const CsToken& t) {
    switch (t.kind) {
    case CsTok::Abstract:
    case CsTok::Class:
    case CsTok::Delegate:
    case CsTok::Enum:
    case CsTok::Interface:
    case CsTok::Internal:
    case CsTok::New:
    case CsTok::Private:
    case CsTok::Protected:
    case CsTok::Public:
    case CsTok::Sealed:
    case CsTok::Static:
    case CsTok::Struct:
    case CsTok::Unsafe:
        return true;
    case CsTok::Identifier:
        // "partial" of the language; "record", "readonly", "file" of later versions
        return t.isWord("partial") || t.isWord("record") || t.isWord("file");
    case CsTok::Readonly:
    case CsTok::Ref:
        return true;
    default:
        return false;
    }
}

// Sections such as "[assembly: X]" apply to the whole unit, not to the next declaration.
bool isGlobalAttributeTarget(const StringX& target) {
    return target == "assembly" || target == "module";
}
} // namespace

// In Prelude, "namespace" or any unlisted token switches the entry to UnitMembers without
// consuming the token, so the next step handles it again. For "using System; namespace N {", step
// one reads the using, step two only changes the state, and step three reads the namespace.
bool CsParser::stepUnit(bool prelude) {
    memberColumn_ = 0;
    const CsToken& t = cur();
    switch (t.kind) {
    case CsTok::EndOfFile:
        return true;
    case CsTok::Define: // "#define" lines come first in a file; nothing to record
        advance();
        return false;
    case CsTok::Extern:
        parseExternAlias(unit_.externAliases);
        return false;
    case CsTok::Using:
        parseUsing(unit_.usings);
        return false;
    case CsTok::Namespace:
        if (prelude)
            break;
        parseNamespace(unit_.members);
        return false;
    case CsTok::OpenBracket:
        parseAttributeSections(pendingAttributes_);
        // Global sections move into the unit's attributes; other sections stay pending for the
        // declaration that follows.
        if (isGlobalAttributeTarget(pendingAttributes_.target)) {
            for (CsTypeName& name : pendingAttributes_.names)
                unit_.attributes.names.push_back(std::move(name));
            pendingAttributes_ = {};
        }
        return false;
    default:
        break;
    }
    if (prelude) {
        stack_.back().state = UnitMembers;
        return false;
    }
    // When no type declaration starts here, the token is reported, pending attributes are dropped,
    // and one token is consumed, so the step always makes progress.
    if (startsTypeDeclaration(t) && parseTypeDeclaration(unit_.members))
        return false;
    errorHere(CsError::IllegalTokenStreamInCompilationUnit);
    pendingAttributes_ = {};
    advance();
    return false;
}

bool CsParser::stepNamespace(CsNamespaceDeclaration& ns) {
    memberColumn_ = 0;
    const CsToken& t = cur();
    switch (t.kind) {
    case CsTok::EndOfFile:
        return true;
    // For a braced namespace, "}" closes its body, pops the entry and swallows an optional ";". A
    // file-scoped namespace runs to the end of the input, so a "}" there is consumed and the entry
    // stays.
    case CsTok::CloseBrace:
        pendingAttributes_ = {};
        advance();
        if (!ns.fileScoped) {
            stack_.pop_back();
            accept(CsTok::Semicolon);
        }
        return false;
    case CsTok::Extern:
        parseExternAlias(ns.externAliases);
        return false;
    case CsTok::Using:
        parseUsing(ns.usings);
        return false;
    case CsTok::Namespace:
        parseNamespace(ns.members);
        return false;
    case CsTok::OpenBracket:
        parseAttributeSections(pendingAttributes_);
        return false;
    default:
        break;
    }
    if (startsTypeDeclaration(t) && parseTypeDeclaration(ns.members))
        return false;
    // Unlike the unit level, an unknown token here is stepped over without an error.
    pendingAttributes_ = {};
    advance();
    return false;
}

// ---- directives and namespaces ------------------------------------------

void CsParser::parseExternAlias(CsSymbolCollection<CsExternAliasDirective>& into) {
    // "alias" is a contextual word matched by its text; if it is missing, the error is reported
    // and the name is still read. The directive is recorded only when the name is an identifier,
    // and a ";" is expected either way.
    advance(); // "extern"
    if (cur().isWord("alias"))
        advance();
    else
        errorHere(CsError::AliasExpected);
    auto directive = std::make_unique<CsExternAliasDirective>();
    if (at(CsTok::Identifier)) {
        directive->alias = cur().text;
        directive->line = cur().line;
        directive->column = cur().column;
        advance();
        into.add(std::move(directive));
    } else {
        errorHere(CsError::IdentifierExpected);
    }
    expectSemicolon();
}

void CsParser::parseUsing(CsSymbolCollection<CsUsingDirective>& into) {
    advance(); // "using"
    bool isStatic = accept(CsTok::Static);
    // Two tokens of look-ahead pick out the alias form: in "using L = System.Text;" an identifier
    // is followed by "=". Both tokens are consumed and the rest is read as a type. The static flag
    // is kept only on namespace directives.
    if (at(CsTok::Identifier) && la(1).kind == CsTok::Assign) {
        auto alias = std::make_unique<CsUsingAliasDirective>();
        alias->alias = cur().text;
        alias->line = cur().line;
        alias->column = cur().column;
        advance();
        advance();
        parseType(alias->type, true);
        into.add(std::move(alias));
    } else {
        auto directive = std::make_unique<CsUsingNamespaceDirective>();
        directive->isStatic = isStatic;
        // The position is taken before parseQualifiedName consumes the name. The directive is
        // dropped when no part of the name was read.
        directive->line = cur().line;
        directive->column = cur().column;
        if (parseQualifiedName(directive->name))
            into.add(std::move(directive));
    }
    expectSemicolon();
}

// Parts are stored without separators, and both "." and "::" are accepted. A missing identifier
// reports error 1 and returns whether any part was read, so "A.B.;" keeps A and B and returns
// true. Two identifiers in a row report error 6 and continue, so "A B" yields parts A and B.
bool CsParser::parseQualifiedName(CsQualifiedName& name) {
    for (;;) {
        if (!at(CsTok::Identifier)) {
            errorHere(CsError::IdentifierExpected);
            return !name.parts.empty();
        }
        name.parts.push_back({cur().text, cur().line, cur().column});
        advance();
        if (at(CsTok::Dot) || at(CsTok::ColonColon)) {
            advance();
            continue;
        }
        if (at(CsTok::Identifier)) { // two names in a row: a separator is missing
            errorHere(CsError::DotExpectedInQualifiedName);
            continue;
        }
        return true;
    }
}

void CsParser::parseNamespace(CsSymbolCollection<CsDeclaration>& into) {
    advance(); // "namespace"
    auto ns = std::make_unique<CsNamespaceDeclaration>();
    // The attributes are taken before the name is checked, so they go with the namespace when the
    // name or the "{" is missing.
    ns->attributes = takePendingAttributes();
    ns->line = cur().line;
    ns->column = cur().column;
    if (!parseQualifiedName(ns->qualifiedName))
        return;
    ns->name = ns->qualifiedName.joined(".");
    // A ";" after the name makes a file-scoped namespace; the advance below consumes either that
    // ";" or the "{".
    if (at(CsTok::Semicolon)) {
        ns->fileScoped = true;
    } else if (!at(CsTok::OpenBrace)) {
        errorHere(CsError::CommaOrOpenBraceExpected);
        return;
    }
    advance();
    // The reference is taken before the unique_ptr moves into the collection. The node itself does
    // not move, so the pointer that openBody pushes stays valid.
    CsNamespaceDeclaration& node = *ns;
    into.add(std::move(ns));
    openBody(NamespaceMembers, node, node.name.view(), node.fileScoped);
}

void CsParser::openBody(int state, CsSymbol& node, std::string_view name, bool toEndOfInput) {
    size_t outer = stack_.back().scopeLength;
    // The scope text length is the outer scope, one separator unless the outer scope is empty, and
    // the name. Inside "A.B" (length 3), C gives 3 + 1 + 1 = 5.
    size_t scopeLength = outer + (outer > 0 ? 1 : 0) + name.size();
    if (stack_.size() <= kCsMaxNestedBodies && scopeLength <= kCsMaxScopeText) {
        stack_.push_back({state, &node, scopeLength});
        return;
    }
    // Only braces count: a body this deep is hostile input, and a plain count
    // is linear whatever it holds.
    pendingAttributes_ = {};
    // Depth starts at 1 because the "{" is already consumed. In a file-scoped namespace,
    // short-circuiting skips the decrement, so the loop ends only at the end of the input. The
    // node stays recorded but gets no members.
    for (size_t depth = 1; !atEnd();) {
        if (at(CsTok::OpenBrace)) {
            ++depth;
        } else if (at(CsTok::CloseBrace) && !toEndOfInput && --depth == 0) {
            advance();
            accept(CsTok::Semicolon);
            return;
        }
        advance();
    }
}

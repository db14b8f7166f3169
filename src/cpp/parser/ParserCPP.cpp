/*
 * Runs the skimming parse: a statement loop takes one statement per pass, handles braces,
 * statement heads, linkage blocks and access labels itself, and hands the rest to the declaration
 * parser. Open braces form a scope stack whose innermost entry supplies new symbols' qualifying
 * names, access and owner. Directive symbols come from the token stream through the sink, wait in
 * a pending list and join the container ahead of any symbol on the same or a later line. parse()
 * swallows stream and parser exceptions, then flushes every pending directive and runs the pass
 * after parsing.
 */
#include "cpp/parser/ParserCPP.h"

#include "core/EventLog.h"
#include "core/ParserException.h"
#include "core/StreamException.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <cctype>

using namespace parsercpp;

namespace {

// Turns a file name into identifier bytes for anonymous type names: "my-file.h" becomes
// "my_file_h". The c < 0x80 test keeps out bytes that a locale might class as alphanumeric.
StringX makeAnonymousBase(std::string_view fileName) {
    StringX base(fileName);
    for (size_t i = 0; i < base.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(base[i]);
        if (!(std::isalnum(c) && c < 0x80) && c != '_' && c != '$')
            base[i] = '_';
    }
    return base;
}

} // namespace

// The base is constructed first and binds to the stream object before the pointer moves into
// ownedTokens. Moving the unique_ptr leaves the object in place.
ParserCPP::ParserCPP(std::unique_ptr<LexerTokenStreamCPP> tokens, LocalSymbolContainer& out,
                     std::string_view fileName, bool macroMode)
    : ParserCPPBase(*tokens, tokens->lexer().managed()), ownedTokens(std::move(tokens)),
      container(out), macroMode(macroMode), anonymousBase(makeAnonymousBase(fileName)) {
    // The sink is set before prime() so that directives met while the first tokens are read reach
    // takeDirective.
    ownedTokens->setDirectiveSink(this);
    ownedTokens->prime();
}

ParserCPP::~ParserCPP() = default;

bool ParserCPP::parse() {
    // A stream or parser exception ends the parse early, and the symbols already recorded stay in
    // the container.
    try {
        runStatementLoop();
    } catch (const StreamException&) {
    } catch (const ParserException&) {
    }
    // This cleanup runs whether the loop ended at end of file or by an exception. The maximum line
    // numbers take in every remaining line and pending directive, so directives after the last
    // symbol still reach the output.
    clearBookmark();
    countPendingLines(INT32_MAX);
    flushDirectives(UINT32_MAX);
    runPassAfterParsing();
    return true;
}

void ParserCPP::runStatementLoop() {
    // The scope count at entry decides which closing brace ends this loop. A top-level call has 0,
    // so it ends only at end of file.
    const size_t entryDepth = scopes.size();
    for (;;) {
        try {
            if (!statementStep(entryDepth))
                return;
        } catch (const RepeatedTokenParserException&) {
            clearBookmark();
            next();
            QOR_LOG(LogLevel::Error, "*** INTERNAL C++ PARSER ERROR FOUND ****\n");
        }
    }
}

// One pass of the statement loop; false when the loop ends.
bool ParserCPP::statementStep(size_t entryDepth) {
    const TokenCPP& t = current();
    switch (t.kind) {
    case K::EndOfFile:
        return false;
    case K::Case:
    case K::Goto:
    case K::Return:
    case K::Default:
    case K::For:
    case K::If:
    case K::Switch:
    case K::While:
        // Only the head is stepped over. The statement it controls is read by later passes, and a
        // braced body becomes a block scope.
        skipStatementHead(t.kind);
        return true;
    case K::Extern:
        readLinkage();
        return true;
    case K::Namespace:
        parseNamespace();
        return true;
    case K::Inline:
        if (peek(1).kind == K::Namespace) { // C++11 inline namespaces
            next();
            parseNamespace();
            return true;
        }
        break;
    case K::Template:
        parseTemplatePrefix(false);
        return true;
    case K::Using:
        parseUsing();
        return true;
    case K::LeftBrace:
        pushScope(t.line, t.column, StringX(), nullptr, true, SymbolAccess::Public);
        next();
        return true;
    case K::Asm:
    case K::Break:
    case K::Continue:
    case K::Do:
    case K::Else:
    case K::Export:
    case K::Semicolon:
        next();
        return true;
    // Worked example: a nested loop entered with 3 scopes open ends at the brace that closes scope
    // 3 (open == 3 <= 3). popScope runs before next() so that a function body's end line comes
    // from this brace. A stray brace with no scope open (open == 0) is consumed and the loop goes
    // on.
    case K::RightBrace: {
        const size_t open = scopes.size();
        popScope();
        next();
        return !(open != 0 && open <= entryDepth);
    }
    case K::Generic:
        if (managed) {
            parseTemplatePrefix(true);
            return true;
        }
        break;
    case K::Public:
    case K::Protected:
    case K::Private:
        if (readAccessLabel())
            return true;
        break;
    case K::Identifier:
        if (t.word == ContextWordCPP::StaticAssert) {
            next();
            if (current().kind == K::LeftParen)
                skipParenGroup();
            if (current().kind == K::Semicolon)
                next();
            return true;
        }
        break;
    case K::LeftBracket:
        if (acceptsAccess) {
            skipAttributeBlocks();
            return true;
        }
        break;
    default:
        break;
    }
    // Everything not handled above, fall-through cases included, is read as a declaration without
    // template text.
    parseDeclarationStatement(nullptr, nullptr);
    return true;
}

// At a statement keyword of a body: the keyword and its head ("case x:",
// "return ...;", "for (...)", "if (...)"), not the statement it controls.
void ParserCPP::skipStatementHead(int32_t kind) {
    next();
    switch (kind) {
    case K::Case:
        skipUntil(K::Colon);
        break;
    case K::Goto:
    case K::Return:
        skipUntil(K::Semicolon);
        break;
    case K::Default:
        if (current().kind == K::Colon)
            next();
        break;
    case K::For:
        if (current().kind == K::LeftParen) {
            next();
            skipUntil(K::Semicolon);
            skipUntil(K::Semicolon);
            skipUntil(K::RightParen);
        }
        break;
    default: // "if", "switch", "while"
        if (current().kind == K::LeftParen) {
            next();
            skipUntil(K::RightParen);
        }
        break;
    }
}

// At "extern": the word, a linkage name, and the block of an 'extern "C" {'.
void ParserCPP::readLinkage() {
    next();
    if (current().kind == K::String)
        next();
    // 'extern "C" {' opens a scope that is not a block, so declarations inside it are still
    // recorded. Without a brace, the rest of the statement is read by the next pass.
    if (current().kind == K::LeftBrace) {
        pushScope(current().line, current().column, StringX(), nullptr, false,
                  SymbolAccess::Public);
        next();
    }
}

// At "public", "protected" or "private": an access label ("public:", or the
// managed two-word "public protected:") sets the innermost scope's access.
// False, nothing consumed, when the word starts a declaration instead.
bool ParserCPP::readAccessLabel() {
    const int access = accessOf(current().kind);
    const int32_t second = peek(1).kind;
    int words = 0;
    if (second == K::Colon)
        words = 1;
    else if (acceptsAccess && isAccessWord(second) && peek(2).kind == K::Colon)
        words = 2;
    if (words == 0)
        return false;
    if (!scopes.empty())
        scopes.back().access = access;
    // "public:" consumes two tokens and "public protected:" three: the words and the colon. At
    // file level, with no scope open, the access is read but not stored.
    for (int i = 0; i <= words; ++i)
        next();
    return true;
}

void ParserCPP::skipAttributeBlocks() {
    while (current().kind == K::LeftBracket)
        skipGroup(K::LeftBracket, K::RightBracket);
}

void ParserCPP::pushScope(int32_t line, int32_t column, StringX names, LocalSymbol* symbol,
                          bool isBlock, int access) {
    if (!isBlock && (names.size() > kMaxScopeText || scopes.size() >= kMaxScopeDepth)) {
        // Scope texts this long and nesting this deep only come from hostile
        // input; reading the rest as a block (nothing inside is recorded)
        // keeps memory and output proportional to the input.
        names.clear();
        symbol = nullptr;
        isBlock = true;
    }
    OpenScopeCPP& scope = scopes.emplace_back();
    scope.line = line;
    scope.column = column;
    scope.names = std::move(names);
    scope.isBlock = isBlock;
    scope.access = access;
    scope.symbol = symbol;
    // blockDepth counts the block entries on the stack, and popScope decrements it for the same
    // entries.
    if (isBlock)
        ++blockDepth;
}

void ParserCPP::popScope() {
    if (scopes.empty())
        return;
    OpenScopeCPP& scope = scopes.back();
    if (scope.isBlock)
        --blockDepth;
    if (scope.symbol && scope.symbol->kind == LocalSymbolKind::FuncBody)
        static_cast<LocalSymbol_FuncBase*>(scope.symbol)->endLine = current().line;
    scopes.pop_back();
}

LocalSymbol* ParserCPP::record(std::unique_ptr<LocalSymbol> symbol) {
    if (firstPending < pendingDirectives.size())
        flushDirectives(symbol->line);
    return container.add(std::move(symbol));
}

// firstPending walks the list instead of erasing its front. Moved-out entries stay until every
// entry has been taken; then the list is cleared and the index reset.
void ParserCPP::flushDirectives(uint32_t throughLine) {
    while (firstPending < pendingDirectives.size() &&
           pendingDirectives[firstPending]->line <= throughLine)
        container.add(std::move(pendingDirectives[firstPending++]));
    if (firstPending == pendingDirectives.size()) {
        pendingDirectives.clear();
        firstPending = 0;
    }
}

LocalSymbol* ParserCPP::innermostSymbol() const {
    return scopes.empty() ? nullptr : scopes.back().symbol;
}

int ParserCPP::innermostAccess() const {
    return scopes.empty() ? SymbolAccess::Public : scopes.back().access;
}

const StringX& ParserCPP::innermostNames() const {
    static const StringX none;
    return scopes.empty() ? none : scopes.back().names;
}

bool ParserCPP::qualify(StringX& scopeText) const {
    if (scopes.empty())
        return false;
    const StringX& names = scopes.back().names;
    // With innermost names N: an empty written scope becomes N, a written M becomes N, separator,
    // M, and a text that already starts with N is kept.
    if (scopeText.empty()) {
        scopeText = names;
    } else if (!names.empty() && !beginsWithParts(scopeText.view(), names.view())) {
        StringX qualified = names;
        qualified += kScopeSeparator;
        qualified += scopeText;
        scopeText = std::move(qualified);
    }
    return true;
}

// Each kind has its own counter, starting at 1 per parser, so the first anonymous struct of "a.h"
// is "__anon_a_h_Struct_1". Names are cut to 1023 bytes.
void ParserCPP::makeAnonymousName(int kind, StringX& name) {
    const char* pattern;
    int* counter;
    switch (kind) {
    case LocalSymbolKind::Enum:
        pattern = "Enum";
        counter = &anonEnum;
        break;
    case LocalSymbolKind::Class:
        pattern = "Class";
        counter = &anonClass;
        break;
    case LocalSymbolKind::Struct:
        pattern = "Struct";
        counter = &anonStruct;
        break;
    case LocalSymbolKind::Interface:
        pattern = "Union";
        counter = &anonInterface;
        break;
    default:
        pattern = "Union";
        counter = &anonUnion;
        break;
    }
    name = "__anon_";
    name += anonymousBase;
    name += '_';
    name += pattern;
    name += '_';
    name += std::string_view(std::to_string((*counter)++));
    if (name.size() > 1023)
        name.resize(1023);
}

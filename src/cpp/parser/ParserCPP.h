// ParserCPP: the skimming declaration parser of the C++ front end.
//
// It reads the token stream of one file and fills a LocalSymbolContainer with
// the declarations it recognises at namespace and class level: namespaces,
// using directives, includes, macros, class-like types and their bases, enums
// and their constants, typedefs, functions, variables, constants and the
// managed properties, events and delegates. Function bodies and statements
// are stepped over token by token; nothing inside them is recorded. It never
// rejects input: what it does not understand it skips.
//
//   LocalSymbolContainer out;
//   ParserCPP parser(std::move(tokens), out, "a.h", false);
//   parser.parse();   // "namespace N { class C : public B {}; }" gives
//                     // N (namespace) and C (class, scope N, base B)
//
// After parse(), getLastLine() and getCodeLineCount() are the file's line
// figures.
#pragma once

#include "core/StringX.h"
#include "cpp/parser/ParserCPPBase.h"
#include "symbols/model/LocalSymbol.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class LocalSymbol;
class LocalSymbolContainer;
class LocalSymbol_ClassBase;

// One open brace.
struct OpenScopeCPP {
    int32_t line = 0; // of the token that opened it
    int32_t column = 0;
    StringX names;                     // this scope's parts joined by 0x86, outermost first;
                                       // empty for blocks and linkage blocks
    bool isBlock = false;              // a function body or a statement block
    int access = SymbolAccess::Public; // what members declared in it receive
    LocalSymbol* symbol = nullptr;     // the class, namespace or function that opened it
};

// The storage, access and managed words of one declaration, by token code
// (the parser adds the context codes 131 to 136 for the managed words).
class SpecifierSetCPP {
public:
    void add(int32_t code) {
        if (code >= 0 && code < kCodes)
            bits_.set(static_cast<size_t>(code));
    }
    bool has(int32_t code) const {
        return code >= 0 && code < kCodes && bits_.test(static_cast<size_t>(code));
    }

private:
    static constexpr int32_t kCodes = 137;
    std::bitset<kCodes> bits_;
};

// The state of one declaration statement.
struct DeclarationCPP {
    SpecifierSetCPP specifiers;
    StringX typeText;          // encoded: type references are 0x81 name 0x80, scopes 0x86
    StringX templateText;      // "< class T , int N >" from a template prefix
    StringX templateNames;     // "T,N"
    bool bodyLeftOpen = false; // a class body was left to the enclosing statement loop
    bool isTypedef = false;    // after "typedef"
    bool constantExpression =
        false; // "constexpr" or "constinit": an initialised variable is a constant
};

// What one declarator declares.
enum class DeclaratorModeCPP { Variable, Typedef, Function, Delegate, Event, Property };

// The declared name of one declarator and what was read around it.
struct DeclaredNameCPP {
    StringX name;
    StringX scope; // written, then qualified with the enclosing scopes
    int32_t line = 0;
    int32_t column = 0;
    int parenDepth = 0;     // brackets opened before the name, "(*pfn"
    bool parenName = false; // the name stands alone in brackets: "(pfn)("
};

class ParserCPP : public ParserCPPBase, private DirectiveSinkCPP {
public:
    // Takes ownership of `tokens`; borrows `out`, which receives the symbols.
    // `fileName` names the anonymous types; `macroMode` records #define lines
    // with their parameters and bodies (used when reading macro files).
    ParserCPP(std::unique_ptr<LexerTokenStreamCPP> tokens, LocalSymbolContainer& out,
              std::string_view fileName, bool macroMode);
    virtual ~ParserCPP();
    ParserCPP(const ParserCPP&) = delete;
    ParserCPP& operator=(const ParserCPP&) = delete;

    // Parses the whole stream, then runs the pass after parsing. Always true:
    // a parse that runs out of input keeps what it has recorded.
    virtual bool parse();

    // Implementation details follow; the parser's own files and the
    // declarators use them.

    // ParserCPP.cpp
    void runStatementLoop();
    void pushScope(int32_t line, int32_t column, StringX names, LocalSymbol* symbol, bool isBlock,
                   int access);
    void popScope();
    LocalSymbol* innermostSymbol() const;
    int innermostAccess() const;
    const StringX& innermostNames() const;
    // Puts the innermost scope's names in front of `scopeText` unless it
    // already begins with them; false (text unchanged) when no scope is open.
    bool qualify(StringX& scopeText) const;
    int32_t getBlockDepth() const { return blockDepth; }
    size_t getScopeCount() const { return scopes.size(); }
    // Adds a symbol to the output, after the directives read before its line.
    LocalSymbol* record(std::unique_ptr<LocalSymbol> symbol);
    bool acceptsAccessWords() const { return acceptsAccess; }
    void skipAttributeBlocks();

    // ParserCPPDirective.cpp
    // Records the symbol of a directive token wherever it stands; the token
    // stream hands each one over once and keeps it from the parser's reading.
    void takeDirective(const TokenCPP& token) override;

    // ParserCPPNamespace.cpp
    void parseNamespace();
    void parseUsing();
    void parseAliasDeclaration();
    int readQualifiedName(StringX& scope, StringX& name, int32_t* firstLine = nullptr);

    // ParserCPPTemplate.cpp
    void parseTemplatePrefix(bool generic);
    void readTemplateText(StringX& text, StringX& names);
    void skipRequiresClause();

    // ParserCPPClass.cpp
    struct ClassHeadCPP {
        int kind = 0; // LocalSymbolKind of the key
        int32_t line = 0;
        StringX writtenScope;
        StringX name;
        StringX templateText;
        StringX templateNames;
    };
    void parseClassLike(DeclarationCPP& decl);
    bool readClassHead(DeclarationCPP& decl, ClassHeadCPP& head);
    void readManagedClassWords(DeclarationCPP& decl);
    void skipClassAttributes();
    bool isDecorationArgumentsAhead();
    bool isClassHeadAhead();
    void parseClassDefinition(DeclarationCPP& decl, const ClassHeadCPP& head);
    void readBaseList(LocalSymbol_ClassBase& symbol);
    bool skipTemplateArguments();

    // ParserCPPEnum.cpp
    void parseEnum(DeclarationCPP& decl);
    void readEnumBody(const StringX& scope, LocalSymbol* symbol);

    // ParserCPPDeclaration.cpp
    void parseDeclarationStatement(const StringX* templateText, const StringX* templateNames);
    void skipStatement();
    enum class InvocationRole { None, Type, Decoration };
    InvocationRole roleOfInvocation(int& end);
    bool startsOnlyADeclaration(int offset);
    int measureMacroStatement();
    int macroStatementEnd(int offset, int chained);
    bool parseDeclSpecifiers(DeclarationCPP& decl);
    enum class TypeTextEnd { Alias, TrailingReturn };
    void readTypeText(StringX& type, TypeTextEnd end);
    bool readContextSpecifier(DeclarationCPP& decl, bool& seenType);
    void appendDecltype(StringX& type);
    bool parseTypeName(DeclarationCPP& decl);
    // The type name ahead: `end` is the offset of the token after it (and
    // its decorations), `decorations` how many words before the name are
    // decorations.
    struct TypeNameShape {
        int end = 0;
        int decorations = 0;
    };
    enum class AfterTypeName {
        Declarator, // a declarator follows: the type name is consumed
        NameOnly,   // a constructor, a macro invocation or a qualified name: left to the declarator
        Expression, // not a declaration
    };
    TypeNameShape measureTypeName();
    int measureQualifiedTypeName(int from);
    bool measureTemplateArgumentsAhead(int& n);
    AfterTypeName whatFollowsTypeName(int offset);
    bool isPointerDeclaratorAhead(int at);
    void appendTypeName(DeclarationCPP& decl, const TypeNameShape& shape);
    // Reads one declarator of a declaration; `mode` is Variable or Typedef
    // (from "typedef"), the declarator may turn it into another. True when it
    // declared something and the declaration may go on after a ",".
    bool parseDeclarator(DeclarationCPP& decl, DeclaratorModeCPP mode);

    // ParserCPPAfterParse.cpp
    void runPassAfterParsing();

private:
    bool statementStep(size_t entryDepth);
    void skipStatementHead(int32_t kind);
    void readLinkage();
    bool readAccessLabel();
    void makeAnonymousName(int kind, StringX& name);
    void recordMacroDefinition(std::string_view text, int32_t line);
    void flushDirectives(uint32_t throughLine);

    friend class ParserCPPDeclarator;

    // Class bodies nest by recursion; past this depth a body is read by the
    // enclosing loop instead, so hostile input cannot exhaust the stack.
    static constexpr int kMaxNestedBodies = 200;
    // Named scopes whose names pass this length, or opened inside this many
    // open scopes, are read as blocks.
    static constexpr size_t kMaxScopeText = 4096;
    static constexpr size_t kMaxScopeDepth = 200;

    std::unique_ptr<LexerTokenStreamCPP> ownedTokens;
    std::vector<OpenScopeCPP> scopes; // innermost last
    int32_t blockDepth = 0;           // scopes on the stack that are blocks
    LocalSymbolContainer& container;
    // Symbols of directives read ahead of the parser, in file order; they
    // join the output before the first symbol of a later line (or at the end),
    // so the output stays in file order wherever a directive stands.
    std::vector<std::unique_ptr<LocalSymbol>> pendingDirectives;
    size_t firstPending = 0;
    bool macroMode;
    bool acceptsAccess = true;
    StringX anonymousBase; // the file name with every non-identifier byte as "_"
    int nestedBodies = 0;  // class bodies being read by nested statement loops
    int anonEnum = 1, anonClass = 1, anonStruct = 1, anonUnion = 1, anonInterface = 1;
};

// CsParser: a skimming parser that reads the tokens of one C# file into a
// CsCompilationUnit (see CsSymbol.h).
//
// It records declarations and steps over bodies, accessor blocks, initializers
// and argument lists. It never rejects input: what it does not understand is
// skipped, and syntax errors are collected as text (or ignored) depending on
// the reporting mode, without stopping the parse:
//
//   mode 1, a stray ")" at line 3 column 1 of a file:
//     "E0 [3, 1]: Illegal token In Compilation Unit\n"
//   mode 2, the same:
//     "IllegalTokenStreamInCompilationUnit(3,1)\n"
//
// The parse is a loop of steps driven by a state stack (compilation unit,
// namespace body, class or struct body, interface body). A step that does
// not consume a token counts towards the progress guard: the 100th step in a
// row without a token read raises RepeatedTokenParserException.
#pragma once

#include "core/CharInputStream.h"
#include "csharp/CsLexer.h"
#include "csharp/CsSymbol.h"

#include <deque>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Reporting modes of CsParser.
namespace CsReporting {
enum : int { None = 0, Numbered = 1, Named = 2 };
}

// Error codes, with the name and message each is reported with.
enum class CsError : int {
    IllegalTokenStreamInCompilationUnit = 0,
    IdentifierExpected = 1,
    SemicolonExpected = 2,
    CommaOrOpenBraceExpected = 3,
    AliasExpected = 4,
    GreaterThanExpectedAfterTemplateList = 5,
    DotExpectedInQualifiedName = 6,
    TypeNameExpected = 7,
};
std::string_view csErrorName(CsError error);
std::string_view csErrorMessage(CsError error);

class CsParser {
public:
    // Reads from `stream` (owned) into `unit` (borrowed; must outlive the parser).
    CsParser(std::unique_ptr<CharInputStream> stream, CsCompilationUnit& unit,
             int reportingMode = CsReporting::None);
    // Reads from a borrowed stream, which must outlive the parser.
    CsParser(CharInputStream& stream, CsCompilationUnit& unit,
             int reportingMode = CsReporting::None);
    CsParser(const CsParser&) = delete;
    CsParser& operator=(const CsParser&) = delete;

    // Parses the whole file. Returns true; the end of the input ends the parse
    // normally. A parse that stops making progress raises
    // RepeatedTokenParserException (the unit keeps what was recorded so far).
    bool parse();

    // Errors reported so far, in the layout of the reporting mode.
    const StringX& errorText() const { return errorText_; }

    // Appends one error for the given position. With afterToken the column is
    // moved past a token of `length` characters.
    void reportError(CsError error, int32_t line, int32_t column, bool afterToken,
                     size_t length = 0);

private:
    enum State : int {
        Prelude = 1,
        UnitMembers = 2,
        NamespaceMembers = 3,
        ClassMembers = 4,
        InterfaceMembers = 5,
        StructMembers = 6,
    };
    struct StackEntry {
        int state;
        CsSymbol* node;     // the unit, namespace or type being filled
        size_t scopeLength; // of the scope text its members get
    };
    struct Position {
        int32_t line = 0;
        int32_t column = 0;
        size_t length = 0;
    };

    // Token access. la(0) is the current token; la(n) looks n tokens ahead
    // without consuming (the end-of-file token repeats forever).
    const CsToken& la(size_t n);
    const CsToken& cur() { return la(0); }
    bool at(int32_t kind) { return la(0).kind == kind; }
    bool atEnd() { return la(0).kind == CsTok::EndOfFile; }
    void advance();
    bool accept(int32_t kind); // advance when the current token has that kind

    // Errors at the current token, or just after the previous one.
    void errorHere(CsError error);
    void errorAfterPrevious(CsError error);
    bool expectSemicolon(); // consumes ";" or reports error 2

    bool step();
    bool stepUnit(bool prelude);
    bool stepNamespace(CsNamespaceDeclaration& ns);
    bool stepMembers(CsTypeDeclaration& type, int state);

    // Compilation-unit and namespace level (CsParser.cpp)
    void parseExternAlias(CsSymbolCollection<CsExternAliasDirective>& into);
    void parseUsing(CsSymbolCollection<CsUsingDirective>& into);
    void parseNamespace(CsSymbolCollection<CsDeclaration>& into);
    bool parseQualifiedName(CsQualifiedName& name);
    // A type declaration after attributes and modifiers; false when the
    // tokens after the modifiers do not start one (nothing consumed then).
    bool parseTypeDeclaration(CsSymbolCollection<CsDeclaration>& into);
    // After the "{" (or the ";" of a file-scoped namespace) of a body named
    // `name`: pushes the state that reads its members, or, past the nesting
    // limits of CsSymbol.h, steps over the body through its "}" (to the end
    // of the input for a file-scoped namespace).
    void openBody(int state, CsSymbol& node, std::string_view name, bool toEndOfInput);

    // Types and type declarations (CsParserTypes.cpp)
    bool isPredefinedType(int32_t kind) const;
    bool parseType(CsTypeName& type, bool report);
    bool parseTypeArguments(std::vector<CsTypeName>& arguments);
    bool takeGreater();
    void parseAttributeSections(CsAttributes& attributes);
    void parseTypeParameterList(CsSymbolCollection<CsGenericParameter>& into);
    void skipConstraints();
    uint32_t parseModifiers();
    bool typeDeclarationAhead(size_t i);
    void parseClassLike(CsSymbolCollection<CsDeclaration>& into, uint32_t modifiers);
    void parseEnum(CsSymbolCollection<CsDeclaration>& into, uint32_t modifiers);
    void parseDelegate(CsSymbolCollection<CsDeclaration>& into, uint32_t modifiers);
    void parseFormalParameters(CsSymbolCollection<CsFormalParameter>& into, int32_t close);
    // Modifiers, partial mark, pending attributes, and the name at the current
    // token (consumed), or error 1 there when it is not an identifier.
    void fillDeclaration(CsDeclaration& decl, uint32_t modifiers);

    // Members (CsParserMembers.cpp)
    void parseConstructor(CsTypeDeclaration& type, uint32_t modifiers);
    void parseDestructor(CsTypeDeclaration& type, uint32_t modifiers);
    void parseConstant(CsTypeDeclaration& type, uint32_t modifiers);
    void parseEvent(CsTypeDeclaration& type, uint32_t modifiers);
    void parseConversionOperator(CsTypeDeclaration& type, uint32_t modifiers);
    enum class MemberKind { Field, Method, Property, Indexer, Operator };
    // Which member starts at look-ahead index i (after the modifiers), if any.
    bool typedMemberAhead(size_t i, MemberKind& kind);
    void parseTypedMember(CsTypeDeclaration& type, uint32_t modifiers, MemberKind kind);
    void parseDeclarators(std::vector<CsVariableDeclarator>& into);
    // Steps over a declaration token by token through its ";" or its block.
    void stepOverDeclaration();
    void parseMemberName(StringX& prefix, CsIdentifier& name,
                         CsSymbolCollection<CsGenericParameter>* typeParameters);
    // A method body: a block, ";" or "=> expression;". True when a body was there.
    bool parseBody();
    void parseAccessorsOrExpression();

    // Look-ahead and skipping (CsParserSkip.cpp)
    bool modifierAt(size_t i, uint32_t& bit);
    size_t skipModifiersAhead(size_t i);
    bool typeAhead(size_t& i);
    bool typeArgumentsAhead(size_t& i);
    bool memberNameAhead(size_t& i, bool& endsInThis);
    bool isArrowAt(size_t i); // "=" immediately followed by ">"
    bool isStopKeyword(bool initializerOrArguments);
    void skipBalanced(bool initializerOrArguments);
    void skipBlock();        // from "{" through its "}"
    void skipInitializer();  // up to ";" or "," or a closing bracket outside brackets
    void skipArgumentList(); // from "(" (or "[") through its closing bracket

    int progress_ = 0;
    std::unique_ptr<CsLexer> lexer_;
    std::deque<CsToken*> tokens_; // look-ahead buffer; front is the current token
    bool endOfFileRead_ = false;
    Position previous_; // the token consumed last
    int32_t previousKind_ = -1;
    bool pendingGreater_ = false; // half of a ">>" already taken by a type argument list
    std::vector<StackEntry> stack_;
    CsCompilationUnit& unit_;
    std::vector<int32_t> skipStack_; // closing brackets awaited by the running skip
    StringX errorText_;
    int mode_;
    CsAttributes pendingAttributes_; // sections read in front of the next declaration
    // Moves the pending sections out to the declaration they belong to.
    CsAttributes takePendingAttributes() { return std::exchange(pendingAttributes_, {}); }
    int32_t memberColumn_ = 0; // column of the member being parsed; 0 outside type bodies
};

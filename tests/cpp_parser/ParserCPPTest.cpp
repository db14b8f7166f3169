// Behaviour of the C++ declaration parser, one table row per behaviour that
// can break: the source, an optional macro file, and the exact symbol lines
// of the qortool symbols listing, with "|" standing for the tab:
//
//   index|line|kind|access|parent|scope|name|kind-specific fields...
#include "ParseHelpers.h"

#include <gtest/gtest.h>

namespace {

// Runs one table row. parseText reads the source as the file "t.h", loading the row's macro file
// only when it is not empty. The listing must equal the expected text exactly once tabs() has
// turned each "|" into a tab, so an extra, missing or reordered symbol or field fails the row.
// Raw-string rows hold escapes such as \x86 as literal text and plain-string rows write them as
// \\x86, so both compare against the same escaped listing.
TEST_P(ParserCPPCase, ListsTheExpectedSymbols) {
    const Case& c = GetParam();
    auto parsed = parseText(c.source, c.macros);
    EXPECT_EQ(parsed->lines(), tabs(c.expected)) << c.source;
}

// Directive tokens in a project file.
const Case kDirectives[] = {
    {"IncludeTurnsSlashes", "#include \"sub/dir.h\"\n#include <vector>\n",
     R"(0|1|2|0|-1||sub\\dir.h
1|2|2|0|-1||vector
)"},
    {"IncludeWithoutBlankRecordsNothing", "#include<a.h>\n#include \"\"\n", ""},
    {"UsingAssembly", "#using <mscorlib.dll>\n", "0|1|0|0|-1||mscorlib.dll\n"},
    {"DefineOutsideMacroModeIsNameOnly", "#define MAX(a,b) ((a)>(b)?(a):(b))\n#define EMPTY\n",
     R"(0|1|10|0|-1||MAX|object|
1|2|10|0|-1||EMPTY|object|
)"},
    {"DefineWithoutIdentifierRecordsNothing", "#define 10 x\n#define\n", ""},
    {"ElseBranchIsSkipped",
     "#if 0\nint first;\n#else\nint second;\n#if 1\n#endif\nint third;\n#endif\nint fourth;\n",
     R"(0|2|18|0|-1||first|int
1|9|18|0|-1||fourth|int
)"},
};
INSTANTIATE_TEST_SUITE_P(Directives, ParserCPPCase, testing::ValuesIn(kDirectives), caseName);

// Macros of a macro file expanded in a project file.
const Case kMacroExpansion[] = {
    {"EmptyMacroDisappears", "class EMPTY Foo {};\n", "0|1|3|0|-1||Foo|||\n", "#define EMPTY\n"},
    {"FunctionMacroWithoutBracketStays", "F;\nint x;\n", "0|2|18|0|-1||x|int\n",
     "#define F(x) x\n"},
    {"DeclarationInsideMacro", "DECLARE_INT(count)\n", "0|1|18|0|-1||count|int\n",
     "#define DECLARE_INT(n) int n;\n"},
    {"CallingConventionMacro", "DWORD WINAPI Run(LPVOID p);\n",
     "0|1|13|0|-1||Run|\\x81DWORD\\x80|\\x81LPVOID\\x80\\x83p\\x82|-|1\n",
     "#define WINAPI __stdcall\n#define __stdcall\n"},
};
// Expansion rows: an empty object-like macro vanishes from a class head. A function-like macro
// named without "(" stays as it is, so "F;" records nothing while the next line still parses. A
// body holding a whole declaration is recorded at the line of the invocation. WINAPI expands to
// __stdcall, which itself expands to nothing, and the expected return type holds neither word.
INSTANTIATE_TEST_SUITE_P(MacroExpansion, ParserCPPCase, testing::ValuesIn(kMacroExpansion),
                         caseName);

// Namespaces, using directives, linkage blocks.
const Case kScopes[] = {
    {"NamespaceKeepsOnlyDefinitions", "namespace N { class C; class D {}; }\n",
     R"(0|1|1|0|-1||N
1|1|3|0|0|N|D|||
)"},
    {"NestedNamespaceScope", "namespace A { namespace B { int v; } }\n",
     R"(0|1|1|0|-1||A
1|1|1|0|0|A|B
2|1|18|0|1|A\x86B|v|int
)"},
    {"AnonymousNamespaceIsABlock", "namespace { int hidden; class H {}; }\nint shown;\n",
     "0|2|18|0|-1||shown|int\n"},
    {"NamespaceAliasRecordsNothing", "namespace A = B;\nint x;\n", "0|2|18|0|-1||x|int\n"},
    {"UsingNamespaceQualified", "using namespace A::B;\nusing namespace ::C;\nusing A::b;\n",
     R"(0|1|0|0|-1||A\x86B
1|2|0|0|-1||\x86C
)"},
    {"ExternCBlockHasNoNames", "namespace N { extern \"C\" { void f(); } }\n",
     R"(0|1|1|0|-1||N
1|1|13|0|-1||f|void||-|1
)"},
    {"NestedNamespaceDefinition", "namespace A::B { int v; }\nint w;\n",
     R"(0|1|1|0|-1||A
1|1|1|0|0|A|B
2|1|18|0|1|A\x86B|v|int
3|2|18|0|-1||w|int
)"},
    {"InlineNamespace", "inline namespace v1 { struct [[nodiscard]] R {}; }\n",
     R"(0|1|1|0|-1||v1
1|1|5|0|0|v1|R|||
)"},
    {"StrayClosingBracesAreIgnored", "}}}\nint after;\n", "0|2|18|0|-1||after|int\n"},
};
// Scope rows: a namespace is recorded, but a forward-declared class inside it is not. Nested names
// are joined by the \x86 marker in the scope column, and parent holds the index of the enclosing
// symbol, -1 at file level; "namespace A::B" gives the same two records as nested blocks.
// Anonymous namespaces, aliases and "using A::b" record nothing, and using namespace records its
// target, a leading "::" included. Inside extern "C" the function gets parent -1 and an empty
// scope although it stands within N.
INSTANTIATE_TEST_SUITE_P(Scopes, ParserCPPCase, testing::ValuesIn(kScopes), caseName);

// Class-like types.
const Case kClasses[] = {
    {"DecorationAndBases", "class AFX_EXT_CLASS CFoo : public CBar, protected ns::CBaz<int> { };\n",
     "0|1|3|0|-1||CFoo|CBar,ns\\x86CBaz||\n"},
    {"BaseAfterTemplateArguments", "struct S : A<B>::C, virtual D {};\n",
     "0|1|5|0|-1||S|A\\x86C,D||\n"},
    {"AnonymousStructAndVariable", "struct { int a; } s;\n",
     R"(0|1|5|0|-1||__anon_t_h_Struct_1|||
1|1|18|0|0|__anon_t_h_Struct_1|a|int
2|1|18|0|-1||s|\x81__anon_t_h_Struct_1\x80
)"},
    {"AnonymousCountersPerKind", "union { int a; } u; struct {} s; union {} v;\n",
     R"(0|1|6|0|-1||__anon_t_h_Union_1|||
1|1|18|0|0|__anon_t_h_Union_1|a|int
2|1|18|0|-1||u|\x81__anon_t_h_Union_1\x80
3|1|5|0|-1||__anon_t_h_Struct_1|||
4|1|18|0|-1||s|\x81__anon_t_h_Struct_1\x80
5|1|6|0|-1||__anon_t_h_Union_2|||
6|1|18|0|-1||v|\x81__anon_t_h_Union_2\x80
)"},
    {"LocalClassIsNotRecorded", "void f() {\n  class L { int m; };\n}\n",
     "0|1|12|0|-1||f|void||-|3\n"},
    {"NestedClassScopeAndParent", "class O {\n  class I { int m; };\n};\n",
     R"(0|1|3|0|-1||O|||
1|2|3|2|0|O|I|||
2|2|18|2|1|O\x86I|m|int
)"},
    {"DefaultAccessAndLabels",
     "class C { int a; public: int b; };\nstruct S { int c; private: int d; };\n",
     R"(0|1|3|0|-1||C|||
1|1|18|2|0|C|a|int
2|1|18|0|0|C|b|int
3|2|5|0|-1||S|||
4|2|18|0|3|S|c|int
5|2|18|2|3|S|d|int
)"},
    {"InterfaceByShape", "class I { public: virtual void f() = 0; virtual int g() const = 0; };\n",
     R"(0|1|4|0|-1||I|||
1|1|13|0|0|I|f|void||isVirtual,isAbstract|1
2|1|13|0|0|I|g|int||isVirtual,isAbstract,isConst|1
)"},
    {"DataMemberKeepsAClass", "class I { public: virtual void f() = 0; int m; };\n",
     R"(0|1|3|0|-1||I|||
1|1|13|0|0|I|f|void||isVirtual,isAbstract|1
2|1|18|0|0|I|m|int
)"},
    {"NonAbstractFunctionKeepsAClass",
     "class I { public: virtual void f() = 0; virtual void g(); };\n",
     R"(0|1|3|0|-1||I|||
1|1|13|0|0|I|f|void||isVirtual,isAbstract|1
2|1|13|0|0|I|g|void||isVirtual|1
)"},
    {"EmptyClassStaysAClass", "class E {};\n", "0|1|3|0|-1||E|||\n"},
    {"InterfaceMembersAreAbstract", "__interface IX { void f(); };\n",
     R"(0|1|4|0|-1||IX|||
1|1|13|0|0|IX|f|void||isAbstract|1
)"},
    {"TemplateTextOnTheClass", "template <class T, int N> class A { T x; };\n",
     R"(0|1|3|0|-1||A||< class T , int N >|T,N
1|1|18|2|0|A|x|\x81T\x80
)"},
    {"TemplateDefaultClosedByShiftRight", "template <class T = V<int>> class X {};\nint after;\n",
     R"(0|1|3|0|-1||X||< class T = V < int >>|T
1|2|18|0|-1||after|int
)"},
    {"SpecialisationTextReplacesPrefix", "template <> class A<int> {};\n",
     "0|1|3|0|-1||A||< int >|\n"},
    {"QualifiedClassName", "namespace N { class M::C {}; }\n",
     R"(0|1|1|0|-1||N
1|1|3|0|0|N\x86M|C|||
)"},
    {"ForwardDeclarationRecordsNothing", "class F;\nfriend class X;\n", ""},
    {"FinalIsNotTheName", "class D final : public B {};\n", "0|1|3|0|-1||D|B||\n"},
    {"ManagedRefClassAbstractSealed", "public ref class R abstract sealed : Base {};\n",
     "0|1|3|0|-1||R|Base||\n"},
    {"AttributeBlockBeforeClass", "[uuid(\"1\"), dual] class X {};\n", "0|1|3|0|-1||X|||\n"},
    {"GenericWithConstraints", "generic <typename T> where T : IComparable ref class G {};\n",
     "0|1|3|0|-1||G||< typename T >|T\n"},
};
// Class rows: bases are listed without access words, virtual or template arguments, and
// AFX_EXT_CLASS is passed over with no macro file. An anonymous type is named from the file, its
// kind and a counter kept per kind, and a variable declared with it takes that name as its type. A
// class of only pure virtual functions gets its own kind number; a data member or one non-pure
// function takes that away, and an empty class keeps the plain one. In a template default, ">>"
// closes two lists.
INSTANTIATE_TEST_SUITE_P(Classes, ParserCPPCase, testing::ValuesIn(kClasses), caseName);

// Enums.
const Case kEnums[] = {
    {"ConstantsShareTheEnumScope", "namespace N { enum E { A, B = 2, C }; }\n",
     R"(0|1|1|0|-1||N
1|1|8|0|0|N|E
2|1|9|0|1|N|A
3|1|9|0|1|N|B
4|1|9|0|1|N|C
)"},
    {"UnderlyingTypeAndScopedEnum", "enum class E : unsigned int { X };\nenum F : ns::T { Y };\n",
     R"(0|1|8|0|-1||E
1|1|9|0|0||X
2|2|8|0|-1||F
3|2|9|0|2||Y
)"},
    {"ValueWithCommaInParentheses", "enum E { A = MAKE(1, 2), B };\n",
     R"(0|1|8|0|-1||E
1|1|9|0|0||A
2|1|9|0|0||B
)"},
    {"AnonymousEnumAndVariable", "enum { K } k;\n",
     R"(0|1|8|0|-1||__anon_t_h_Enum_1
1|1|9|0|0||K
2|1|18|0|-1||k|\x81__anon_t_h_Enum_1\x80
)"},
    {"EnumInFunctionNotRecorded", "void f() { enum L { Q }; }\n", "0|1|12|0|-1||f|void||-|1\n"},
};
// Enum rows: each constant points its parent column at the enum but takes the enclosing scope, not
// the enum name, even in an enum class. An underlying type after ":" is skipped, and a comma
// inside the parentheses of a value does not end the constant. An anonymous enum is named like
// anonymous classes, and an enum in a function body is not recorded.
INSTANTIATE_TEST_SUITE_P(Enums, ParserCPPCase, testing::ValuesIn(kEnums), caseName);

// Variables, constants, typedefs.
const Case kVariables[] = {
    {"PointerMarksStayForBuiltInTypes", "int a, *b, c[10];\n",
     R"(0|1|18|0|-1||a|int
1|1|18|0|-1||b|int*
2|1|18|0|-1||c|int*[ 10]
)"},
    {"TypeNameSharedByDeclarators", "CFoo x, *y;\n",
     R"(0|1|18|0|-1||x|\x81CFoo\x80
1|1|18|0|-1||y|\x81CFoo\x80*
)"},
    {"ConstructorArgumentsMakeAVariable", "CFoo obj(1, 2);\nCFoo fn(a, b);\n",
     R"(0|1|18|0|-1||obj|\x81CFoo\x80
1|2|13|0|-1||fn|\x81CFoo\x80|\x81a\x80\x84\x81b\x80|-|2
)"},
    {"InitialisedConstIsAConstant", "static const int N = 5;\nconst int M;\nint v = {1, 2};\n",
     R"(0|1|19|0|-1||N|const int
1|2|18|0|-1||M|const int
2|3|18|0|-1||v|int
)"},
    {"FunctionPointerVariable", "void (*pfn)(int);\n", "0|1|18|0|-1||pfn|void(*)( int)\n"},
    {"QualifiedTemplateType", "std::vector<int> v;\n",
     "0|1|18|0|-1||v|std\\x86\\x81vector\\x80 < int >\n"},
    {"TypedefsOfBuiltInAndStruct",
     "typedef unsigned int UINT;\ntypedef struct tagP { int x; } P, *LPP;\n",
     R"(0|1|7|0|-1||UINT|unsigned int
1|2|5|0|-1||tagP|||
2|2|18|0|1|tagP|x|int
3|2|7|0|-1||P|\x81tagP\x80
4|2|7|0|-1||LPP|\x81tagP\x80*
)"},
    {"AliasDeclarations",
     "using Index = unsigned int;\nusing Fn = void (*)(int);\ntemplate <class T> using Ptr = "
     "std::shared_ptr<T>;\nusing std::swap;\nvoid f() { using L = int; }\n",
     R"(0|1|7|0|-1||Index|unsigned int
1|2|7|0|-1||Fn|void(*)( int)
2|3|7|0|-1||Ptr|std\x86\x81shared_ptr\x80 < T >
3|5|12|0|-1||f|void||-|5
)"},
    {"TypedefOfFunctionPointer", "typedef int (*PFN)(int);\n", "0|1|7|0|-1||PFN|int(*)( int)\n"},
    {"TypedefOfFunctionTypeStaysATypedef", "typedef void F(int);\n", "0|1|7|0|-1||F|void( int)\n"},
    {"ConstAfterTypeName", "CFoo const& r = x;\n", "0|1|18|0|-1||r|\\x81CFoo\\x80 const&\n"},
    {"StatementsInBodiesRecordNothing",
     "int f() {\n  int local = 1;\n  x = y * 2;\n  g(1);\n  for (int i = 0; i < n; ++i) {}\n  "
     "return local;\n}\n",
     "0|1|12|0|-1||f|int||-|7\n"},
};
// Variable rows: declarators share the base type, each adding its own "*" or bounds, and only
// non-built-in type names carry the \x81 and \x80 markers. Parenthesised arguments make a variable
// when they are numbers and a function declaration when they are names, as obj and fn show. A
// const with an initialiser gets a kind other than one without, while a brace initialiser changes
// nothing. typedef struct records the struct, its member and every declared name; using aliases
// are listed like typedefs.
INSTANTIATE_TEST_SUITE_P(Variables, ParserCPPCase, testing::ValuesIn(kVariables), caseName);

// Functions.
const Case kFunctions[] = {
    // Private: the class does not have the shape of an interface.
    {"PureVirtualWithDefaults", "class C { virtual void f(int a = 3, char* p) const = 0; };\n",
     R"(0|1|3|0|-1||C|||
1|1|13|2|0|C|f|void|int\x83a\x82\x853\x84char*\x83p\x82|isVirtual,isAbstract,isConst|1
)"},
    {"VoidParameterListIsEmpty", "void f(void);\n", "0|1|13|0|-1||f|void||-|1\n"},
    {"BodyOutsideTheClass", "int CFoo::Get() const\n{\n  return m;\n}\n",
     "0|1|12|0|-1|CFoo|Get|int||isConst|4\n"},
    {"ConstructorInsideClass", "class CFoo { CFoo(int); ~CFoo(); };\n",
     R"(0|1|3|0|-1||CFoo|||
1|1|13|2|0|CFoo|CFoo||int|-|1
2|1|13|2|0|CFoo|~CFoo|||-|1
)"},
    {"ConstructorWithInitializerList", "CFoo::CFoo(int x) : m(x), n(0) {\n}\n",
     "0|1|12|0|-1|CFoo|CFoo||int\\x83x\\x82|-|2\n"},
    {"FriendFunctionKeepsWrittenScope", "class C { friend void g(); friend int N::h(); };\n",
     R"(0|1|3|0|-1||C|||
1|1|13|4|0||g|void||isFriend|1
2|1|13|4|0|N|h|int||isFriend|1
)"},
    {"StaticMember", "class C { static C* create(); };\n",
     R"(0|1|3|0|-1||C|||
1|1|13|2|0|C|create|\x81C\x80*||isStatic|1
)"},
    {"Operators",
     "bool operator==(const A& a) const;\nvoid* operator new[](size_t n);\nint operator()(int);\n"
     "operator const char*() const;\n",
     R"(0|1|13|0|-1||operator ==|bool|const \x81A\x80&\x83a\x82|isConst,isOperator|1
1|2|13|0|-1||operator new []|void*|\x81size_t\x80\x83n\x82|isOperator|2
2|3|13|0|-1||operator ()|int|int|isOperator|3
3|4|13|0|-1||operator const char *|const char *||isConst,isOperator|4
)"},
    {"ParameterEncoding", "void f(const CString& s, std::string t, int (*cb)(int, char), ...);\n",
     "0|1|13|0|-1||f|void|const \\x81CString\\x80&\\x83s\\x82\\x84std::\\x81string\\x80\\x83t\\x82"
     "\\x84int(*\\x83cb\\x82)(int,char)\\x84...|-|1\n"},
    {"TemplateParameterKeepsCommas", "void f(std::map<int, long> m);\n",
     "0|1|13|0|-1||f|void|std::\\x81map\\x80<int,long>\\x83m\\x82|-|1\n"},
    {"MacroInvocationIsNotAFunction", "class C {\n  DECLARE_DYNAMIC(C)\npublic:\n  int x;\n};\n",
     R"(0|1|3|0|-1||C|||
1|4|18|0|0|C|x|int
)"},
    {"ThrowAndNoexcept", "void f() throw(int);\nvoid g() noexcept(true) { }\n",
     R"(0|1|13|0|-1||f|void||-|1
1|2|12|0|-1||g|void||-|2
)"},
    {"OverrideAndFinalAfterConst", "class C { void f() const override { } void g() final; };\n",
     R"(0|1|3|0|-1||C|||
1|1|12|2|0|C|f|void||isConst,isOverride|1
2|1|13|2|0|C|g|void||isSealed|1
)"},
    {"EndLineOfBodyIsTheClosingBrace", "void f()\n{\n  {\n  }\n}\nint x;\n",
     R"(0|1|12|0|-1||f|void||-|5
1|6|18|0|-1||x|int
)"},
    {"DecorationBetweenTypeAndName", "unsigned long CALLBACK Proc(void*);\n",
     "0|1|13|0|-1||Proc|unsigned long CALLBACK|void*|-|1\n"},
};
// Function rows: the last field is the line where the declaration ends or where its body's closing
// brace stands, 5 for the body holding a nested block. "(void)" gives an empty parameter list. A
// definition outside its class takes the class as scope but parent -1, and constructors and
// destructors have an empty return type. Operator names get a blank after "operator", and a
// conversion operator returns its target type. A macro call without ";" inside a class records
// nothing, while the member after it is still read.
INSTANTIATE_TEST_SUITE_P(Functions, ParserCPPCase, testing::ValuesIn(kFunctions), caseName);

// The managed extensions.
const Case kManaged[] = {
    {"ContextWords",
     "ref class R {\npublic:\n  property int Size;\n  event Handler^ Click;\n"
     "  virtual void f() override sealed;\n};\ndelegate void D(int);\n",
     R"(0|1|3|0|-1||R|||
1|3|14|0|0|R|Size|int
2|4|16|0|0|R|Click|\x81Handler\x80^
3|5|13|0|0|R|f|void||isVirtual,isSealed,isOverride|5
4|7|11|2|-1||D|void|int|-|7
)"},
    {"PropertyFromAccessors",
     "class C {\npublic:\n  __property int get_Size();\n  __property void set_Size(int);\n};\n",
     R"(0|1|3|0|-1||C|||
1|3|13|0|0|C|get_Size|int||isProperty|3
2|3|14|0|0|C|Size|int
3|4|13|0|0|C|set_Size|void|int|isProperty|4
)"},
    {"PropertyFromSetterUsesLastParameter",
     "class C { __property void set_Name(int i, String* value); };\n",
     R"(0|1|3|0|-1||C|||
1|1|13|2|0|C|set_Name|void|int\x83i\x82\x84\x81String\x80*\x83value\x82|isProperty|1
2|1|14|2|0|C|Name|\x81String\x80*
)"},
    {"OldStyleEventAndDelegate", "__delegate void H(int);\n__event H* Clicked;\n",
     R"(0|1|11|2|-1||H|void|int|-|1
1|2|16|0|-1||Clicked|\x81H\x80*
)"},
    {"DefaultIndexedProperty", "ref class L { property int default[int]; };\n",
     R"(0|1|3|0|-1||L|||
1|1|14|2|0|L|Item|int[ int]
)"},
    {"PublicAccessWordBeforeClass", "class O { public ref class N {}; };\n",
     R"(0|1|3|0|-1||O|||
1|1|3|0|0|O|N|||
)"},
    {"TwoWordAccessLabel", "ref class R { public protected: int x; };\n",
     R"(0|1|3|0|-1||R|||
1|1|18|0|0|R|x|int
)"},
};
// Managed rows: property, event and delegate act as context words, and a delegate at file level is
// listed with its signature. A __property accessor adds a property named without its get_ or set_
// prefix, right after it on the same line. It is typed by the getter's return type or the setter's
// last parameter, and the setter of an existing pair adds no second one. A default indexed
// property is listed as Item with its index in brackets, and "public ref class" and "public
// protected:" are accepted inside a class.
INSTANTIATE_TEST_SUITE_P(Managed, ParserCPPCase, testing::ValuesIn(kManaged), caseName);

} // namespace

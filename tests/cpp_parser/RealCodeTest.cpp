// Constructs of real libraries that once made the parser lose declarations,
// each reduced to a few lines (rows as in ParserCPPTest.cpp).
#include "ParseHelpers.h"

#include <gtest/gtest.h>

namespace {

// Directive lines: where they end, and where they may stand.
const Case kDirectiveLines[] = {
    {"CommentFromDefineLineOverLaterLines",
     "#define A 1 /* a comment\n   continues */\nint after_a;\n",
     R"(0|1|10|0|-1||A|object|
1|3|18|0|-1||after_a|int
)"},
    {"FormFeedLineBetweenDeclarations", "#define A 1\n\f\n#define B 2\nint b;\n\v\n",
     R"(0|1|10|0|-1||A|object|
1|3|10|0|-1||B|object|
2|4|18|0|-1||b|int
)"},
    {"TabAfterTheDirectiveWord", "#define\tA 1\n#include\t<a.h>\n",
     R"(0|1|10|0|-1||A|object|
1|2|2|0|-1||a.h
)"},
    {"DefineInsideAnEnumBody",
     "enum { ABDAY_1,\n#define ABDAY_1 ABDAY_1\n  ABDAY_2,\n#define ABDAY_2 ABDAY_2\n};\n"
     "int after;\n",
     R"(0|1|8|0|-1||__anon_t_h_Enum_1
1|1|9|0|0||ABDAY_1
2|2|10|0|-1||ABDAY_1|object|
3|3|9|0|0||ABDAY_2
4|4|10|0|-1||ABDAY_2|object|
5|6|18|0|-1||after|int
)"},
    {"DirectivesInsideParametersAndInitializers",
     "void f(int a,\n#include \"x.h\"\n  int b);\nint v = 1\n#define V 1\n  + 2;\n",
     R"(0|1|13|0|-1||f|void|int\x83a\x82\x84int\x83b\x82|-|3
1|2|2|0|-1||x.h
2|4|18|0|-1||v|int
3|5|10|0|-1||V|object|
)"},
};
INSTANTIATE_TEST_SUITE_P(DirectiveLines, ParserCPPCase, testing::ValuesIn(kDirectiveLines),
                         caseName);

// C++11 to C++20 words, stepped over where they stand. "= default" and
// "= delete" make a definition, as they do in C++.
const Case kModernWords[] = {
    {"ConstructorsWithNoexceptDefaultDeleteAndInitializers",
     "struct W {\n    constexpr W() noexcept = default;\n    W(const W&) = delete;\n"
     "    explicit(true) W(int v) noexcept(true) : value(v), list{1, 2} {}\n"
     "    W(double) : items(std::initializer_list<int>{1, 2}) {}\n    int value;\n};\n"
     "W::W(float) noexcept : value(1) {}\n",
     R"(0|1|5|0|-1||W|||
1|2|12|0|0|W|W|||-|2
2|3|12|0|0|W|W||const \x81W\x80&|-|3
3|4|12|0|0|W|W||int\x83v\x82|-|4
4|5|12|0|0|W|W||double|-|5
5|6|18|0|0|W|value|int
6|8|12|0|-1|W|W||float|-|8
)"},
    {"AttributesVirtSpecifiersAndTrailingReturnTypes",
     "[[nodiscard]] static constexpr int size() noexcept { return 2; }\n"
     "auto get() const -> const int& { static int v; return v; }\n"
     "auto make(int n) -> std::vector<int>;\n"
     "template <class T> auto sum(T a, T b) -> decltype(a + b);\n"
     "struct B { virtual void run() override final; virtual void stop() final {} };\n",
     R"(0|1|12|0|-1||size|int||isStatic|1
1|2|12|0|-1||get|const int&||isConst|2
2|3|13|0|-1||make|std\x86\x81vector\x80 < int >|int\x83n\x82|-|3
3|4|13|0|-1||sum|decltype( a+ b)|\x81T\x80\x83a\x82\x84\x81T\x80\x83b\x82|-|4
4|5|5|0|-1||B|||
5|5|13|0|4|B|run|void||isVirtual,isSealed,isOverride|5
6|5|12|0|4|B|stop|void||isVirtual,isSealed|5
)"},
    {"RequiresClausesConceptsAndDeductionGuides",
     "template <class T> requires std::is_integral_v<T> && (sizeof(T) > 1) void put(T);\n"
     "template <class T> concept Small = sizeof(T) < 4;\n"
     "template <class T> void get(T) requires Small<T>;\n"
     "template <class T> X(T) -> X<T>;\nint after;\n",
     R"(0|1|13|0|-1||put|void|\x81T\x80|-|1
1|3|13|0|-1||get|void|\x81T\x80|-|3
2|4|13|0|-1||X|\x81X\x80 < T >|\x81T\x80|-|4
3|5|18|0|-1||after|int
)"},
    {"StaticAssertAlignasAndDecltype",
     "struct S {\n    static_assert(sizeof(int) == 4);\n    alignas(16) float data[4];\n"
     "    decltype(0) count;\n};\nstruct alignas(8) [[deprecated]] A final : S {};\n"
     "static_assert(true, \"x\");\nint after;\n",
     R"(0|1|5|0|-1||S|||
1|3|18|0|0|S|data|float[ 4]
2|4|18|0|0|S|count|decltype( 0)
3|6|5|0|-1||A|S||
4|8|18|0|-1||after|int
)"},
    {"ConstexprAndConstinitVariablesAreConstants",
     "static constexpr int kSize = 4;\nconstinit thread_local int counter = 0;\n"
     "inline constexpr auto limit = 10;\nconstexpr int twice(int x) { return 2 * x; }\n"
     "auto deduced = 1.5;\n",
     R"(0|1|19|0|-1||kSize|int
1|2|19|0|-1||counter|int
2|3|19|0|-1||limit|auto
3|4|12|0|-1||twice|int|int\x83x\x82|-|4
4|5|18|0|-1||deduced|auto
)"},
};
// The third field separates kinds. The defaulted and deleted constructors of W share 12 with the
// constructors that have bodies and with W::W(float) defined outside the class, while bodiless
// declarations such as make, put and run take 13. A trailing return type replaces auto, so get's
// type is const int& and sum's is the decltype text. The concept, the static_assert lines and the
// requires clauses give no rows, and the deduction guide gives a row named X. The constexpr and
// constinit variables take 19 where the plain auto variable takes 18.
INSTANTIATE_TEST_SUITE_P(ModernWords, ParserCPPCase, testing::ValuesIn(kModernWords), caseName);

// Smaller constructs that were misread.
const Case kSmallerOnes[] = {
    {"EnumWithATemplateUnderlyingType", "enum E : std::underlying_type_t<T> { A };\n",
     R"(0|1|8|0|-1||E
1|1|9|0|0||A
)"},
    {"LiteralAndThreeWayOperators",
     "int operator\"\"_u8(const char*);\nbool operator<=>(const E&) const;\n",
     R"(0|1|13|0|-1||operator ""_u8|int|const char*|isOperator|1
1|2|13|0|-1||operator <=>|bool|const \x81E\x80&|isConst,isOperator|2
)"},
    {"TypedefOfAReferenceToAnArray", "typedef const volatile T (&type)[n];\n",
     "0|1|7|0|-1||type|const volatile \\x81T\\x80(&)[ n]\n"},
    {"InitializerListTypesAndBraceInitializers",
     "constexpr std::initializer_list<double> rates{44100.0, 48000.0};\n"
     "struct H {\n    template <class T>\n"
     "    constexpr std::initializer_list<T>& operator()(std::initializer_list<T>& x) const "
     "noexcept { return x; }\n};\nint a{1}, b{2};\n",
     R"(0|1|19|0|-1||rates|std\x86\x81initializer_list\x80 < double >
1|2|5|0|-1||H|||
2|4|12|0|1|H|operator ()|std\x86\x81initializer_list\x80 < T >&|std::\x81initializer_list\x80<T>&\x83x\x82|isConst,isOperator|4
3|6|18|0|-1||a|int
4|6|18|0|-1||b|int
)"},
    {"ElaboratedTypesDeclareTheirDeclarators",
     "typedef struct Fts5Context Fts5Context;\nstruct stat st, *pst;\n"
     "class AFX_EXT_CLASS CFoo : public CBar {};\nclass JUCE_API Foo;\n"
     "typedef struct _IO_FILE FILE;\n",
     R"(0|1|7|0|-1||Fts5Context|\x81Fts5Context\x80
1|2|18|0|-1||st|\x81stat\x80
2|2|18|0|-1||pst|\x81stat\x80*
3|3|3|0|-1||CFoo|CBar||
4|5|7|0|-1||FILE|\x81_IO_FILE\x80
)"},
    {"EnumeratorMacrosAndAttributes",
     "typedef enum {\nJMESSAGE(JMSG_NOMESSAGE, \"Bogus\")\nJMESSAGE(JERR_A, \"a\")\n"
     "  A [[deprecated]] = 1,\n  B\n} J_MESSAGE_CODE;\n",
     R"(0|1|8|0|-1||__anon_t_h_Enum_1
1|4|9|0|0||A
2|5|9|0|0||B
3|6|7|0|-1||J_MESSAGE_CODE|\x81__anon_t_h_Enum_1\x80
)"},
    {"BracedDefaultsRvalueReferencesAndAliasAttributes",
     "struct B {\n    B (const String& name, const StringPairArray& p = {}, int t = 0);\n"
     "    Item&& setTicked (bool t = true) && noexcept;\n    const int eventType;\n};\n"
     "using ChildProcessSlave [[deprecated (\"Replaced.\")]] = ChildProcessWorker;\n",
     R"(0|1|5|0|-1||B|||
1|2|13|0|0|B|B||const \x81String\x80&\x83name\x82\x84const \x81StringPairArray\x80&\x83p\x82\x85{}\x84int\x83t\x82\x850|-|2
2|3|13|0|0|B|setTicked|\x81Item\x80&&|bool\x83t\x82\x85true|-|3
3|4|18|0|0|B|eventType|const int
4|6|7|0|-1||ChildProcessSlave|\x81ChildProcessWorker\x80
)"},
    {"SpecifiersAfterTheTypeAndDecoratedDestructors",
     "class P {\n    BOOST_ARCHIVE_OR_WARCHIVE_DECL\n    ~P();\n    std::codecvt_base::result\n"
     "    virtual do_in(int) const;\n};\ntypedef struct {\n"
     "  struct __cancel_jmp_buf_tag __cancel_jmp_buf[1];\n} __pthread_unwind_buf_t;\n",
     R"(0|1|3|0|-1||P|||
1|3|13|2|0|P|~P|||-|3
2|5|13|2|0|P|do_in|std\x86codecvt_base\x86\x81result\x80|int|isVirtual,isConst|5
3|7|5|0|-1||__anon_t_h_Struct_1|||
4|8|18|0|3|__anon_t_h_Struct_1|__cancel_jmp_buf|\x81__cancel_jmp_buf_tag\x80[ 1]
5|9|7|0|-1||__pthread_unwind_buf_t|\x81__anon_t_h_Struct_1\x80
)"},
};
INSTANTIATE_TEST_SUITE_P(SmallerOnes, ParserCPPCase, testing::ValuesIn(kSmallerOnes), caseName);

// A macro used as a statement without a ";" ends at its line when the next
// line can only start a declaration.
const Case kMacroStatements[] = {
    {"MacroStatementsBeforeNamespacesClassesAndTemplates",
     "JUCE_END_IGNORE_WARNINGS_GCC_LIKE\n\nnamespace juce\n{\n"
     "enum : GLenum { GL_A = 1, GL_B = 2 };\n}\nBOOST_LOG_OPEN_NAMESPACE(v2)\n"
     "class record {\n    DECLARE_STUFF (record)\n};\nBOOST_SPIRIT_CLASSIC_NAMESPACE_BEGIN\n"
     "template <class T> struct rule {};\n",
     R"(0|3|1|0|-1||juce
1|5|8|0|0|juce|__anon_t_h_Enum_1
2|5|9|0|1|juce|GL_A
3|5|9|0|1|juce|GL_B
4|8|3|0|-1||record|||
5|12|5|0|-1||rule||< class T >|T
)"},
    {"AllCapsMacrosOnLinesOfTheirOwn",
     "void f();\nJUCE_END_IGNORE_WARNINGS_MSVC\nJUCE_END_IGNORE_WARNINGS_GCC_LIKE\n\n"
     "constexpr auto limit = 3;\n",
     R"(0|1|13|0|-1||f|void||-|1
1|5|19|0|-1||limit|auto
)"},
    {"RunsOfMacroInvocationsOnLinesOfTheirOwn",
     "NOTIFY_3 (willUpdate, Document, document, Props, newProps)\nNOTIFY_1 (didUpdate, Document, "
     "document)\nNOTIFY_1 (a, B, c)\nNOTIFY_1 (d, E, f)\nNOTIFY_1 (g, H, i)\nNOTIFY_1 (j, K, l)\n"
     "NOTIFY_1 (m, N, o)\nNOTIFY_1 (p, Q, r)\nNOTIFY_1 (s, T, u)\nNOTIFY_1 (v, W, x)\n\n"
     "void after();\n",
     "0|12|13|0|-1||after|void||-|12\n"},
    {"MacroStatementsInsideAClass",
     "struct S {\n    Q_OBJECT\npublic:\n    int a;\n    JUCE_LEAK_DETECTOR (S)\n};\n"
     "DWORD\nWINAPI_RETURN_ON_ITS_OWN_LINE(int);\n",
     R"(0|1|5|0|-1||S|||
1|4|18|0|0|S|a|int
2|8|13|0|-1||WINAPI_RETURN_ON_ITS_OWN_LINE|\x81DWORD\x80|int|-|8
)"},
    {"UnreadableLineBeforeANamespace",
     "@implementation Holder\n- (void) run\n{\n    [self stop];\n}\n@end\n\nnamespace juce {\n"
     "int after;\n}\n",
     R"(0|8|1|0|-1||juce
1|9|18|0|0|juce|after|int
)"},
};
INSTANTIATE_TEST_SUITE_P(MacroStatements, ParserCPPCase, testing::ValuesIn(kMacroStatements),
                         caseName);

// Specifier macros of libraries, read without a macro file: an ALL-CAPS
// invocation stands for the type or decorates, and never gives the name.
const Case kSpecifierMacros[] = {
    {"InvocationsAsTypesAndAttributes",
     "extern NCURSES_EXPORT(void) _tracef (const char *, ...) GCC_PRINTFLIKE(1,2);\n"
     "typedef BOOST_ASIO_REBIND_ALLOC(Allocator, impl) allocator_type;\n"
     "DECLSPEC(x) int f();\nint g(int) __THROW __nonnull((1));\n"
     "int h(void) JUCE_NOEXCEPT { return 1; }\n",
     R"(0|1|13|0|-1||_tracef|NCURSES_EXPORT( void)|const char*\x84...|-|1
1|2|7|0|-1||allocator_type|BOOST_ASIO_REBIND_ALLOC( Allocator, impl)
2|3|13|0|-1||f|int||-|3
3|4|13|0|-1||g|int|int|-|4
4|5|12|0|-1||h|int||-|5
)"},
    {"DecorationBeforeTypename",
     "template <class M> BOOST_QVM_INLINE_TRIVIAL typename enable_if_c<is_mat<M>::value>::type "
     "A86(M & a) { return a; }\n",
     R"(0|1|12|0|-1||A86|\x81enable_if_c\x80 < is_mat < M >:: value >:: type|\x81M\x80&\x83a\x82|-|1
)"},
    {"CallingConventionInsideAFunctionPointer",
     "extern void (KHRONOS_APIENTRY* const& glCullFace) (GLenum mode);\n"
     "typedef const struct JUCE_CF_BRIDGED_TYPE(NSString) __CFString * CFStringRef;\n",
     R"(0|1|18|0|-1||glCullFace|void(* const&)( GLenum mode)
1|2|7|0|-1||CFStringRef|const \x81__CFString\x80*
)"},
    {"MacroWithTokenPastingFromAMacroFile", "DECLARE_HANDLE(HWND);\nint after;\n",
     R"(0|1|5|0|-1||HWND__|||
1|1|18|0|0|HWND__|unused|int
2|1|7|0|-1||HWND|\x81HWND__\x80*
3|2|18|0|-1||after|int
)",
     "#define DECLARE_HANDLE(name) struct name##__ { int unused; }; typedef struct name##__* "
     "name\n"},
    {"AllCapsConstructorsAndReturnTypesStay",
     "class MD5 {\n    explicit MD5 (const MemoryBlock&) noexcept;\n};\n"
     "HRESULT CShape::Draw(int) { return 0; }\n",
     R"(0|1|3|0|-1||MD5|||
1|2|13|2|0|MD5|MD5||const \x81MemoryBlock\x80&|-|2
2|4|12|0|-1|CShape|Draw|\x81HRESULT\x80|int|-|4
)"},
    {"DecorationBeforeATemplateTypeAndMemberTemplates",
     "struct M {\n    BOOST_UBLAS_INLINE\n    matrix_indirect<M, A> project (const range_type &r1) "
     "const "
     "{ return 0; }\n};\ntemplate <typename F> struct W {\n"
     "    typedef typename F::template apply<na> type;\n};\n",
     R"(0|1|5|0|-1||M|||
1|3|12|0|0|M|project|BOOST_UBLAS_INLINE \x81matrix_indirect\x80 < M, A >|const \x81range_type\x80&\x83r1\x82|isConst|3
2|5|5|0|-1||W||< typename F >|F
3|6|7|0|2|W|type|F\x86\x81apply\x80 < na >
)"},
};
INSTANTIATE_TEST_SUITE_P(SpecifierMacros, ParserCPPCase, testing::ValuesIn(kSpecifierMacros),
                         caseName);

} // namespace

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

// C++11 to C++20 words, stepped over where they stand.
const Case kModernWords[] = {
    {"ConstructorsWithNoexceptDefaultDeleteAndInitializers",
     "struct W {\n    constexpr W() noexcept = default;\n    W(const W&) = delete;\n"
     "    explicit(true) W(int v) noexcept(true) : value(v), list{1, 2} {}\n"
     "    W(double) : items(std::initializer_list<int>{1, 2}) {}\n    int value;\n};\n"
     "W::W(float) noexcept : value(1) {}\n",
     R"(0|1|5|0|-1||W|||
1|2|13|0|0|W|W|||-|2
2|3|13|0|0|W|W||const \x81W\x80&|-|3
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
};
INSTANTIATE_TEST_SUITE_P(SmallerOnes, ParserCPPCase, testing::ValuesIn(kSmallerOnes), caseName);

} // namespace

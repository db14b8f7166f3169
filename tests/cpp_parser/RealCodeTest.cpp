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

} // namespace

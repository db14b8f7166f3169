/*
 * Tests the C# parser through the textual tree dump of cstest. Each case parses a source and
 * compares the dump, one line per declaration indented one space per nesting level, or the error
 * text produced under each reporting mode. The helper members wraps member declarations in a class
 * so member forms can be checked alone. Later tests read CsCompilationUnit directly for usings and
 * name positions, and the last one parses every prefix of a source and a set of degenerate inputs,
 * checking that parse returns true each time.
 */
#include "CsTreeDump.h"

#include "core/ParserException.h"

#include <gtest/gtest.h>

namespace {

using cstest::parseToText;
using cstest::parseWith;

// Wraps members in "class C { ... }" and returns the member lines of the dump.
std::string members(const std::string& body) {
    // A class with no base is dumped as deriving from System.Object, so this header is what the
    // wrapper class must print.
    std::string tree = parseToText("class C {\n" + body + "\n}");
    std::string header = "class C : System.Object\n";
    // rfind at position 0 is a prefix test; on a mismatch the marked tree is returned so the
    // comparison fails showing it.
    if (tree.rfind(header, 0) != 0)
        return "unexpected tree: " + tree;
    // The rest holds the member lines, each starting with one space of nesting.
    return tree.substr(header.size());
}

// One source and the exact dump it must produce.
struct FormCase {
    const char* source;
    const char* expected;
};

TEST(CsParser, ClassMemberForms) {
    // The dump leaves out modifiers, attributes, initializers and parameter attributes. A static
    // constructor prints as a plain ctor, "body" is added only for ctors, dtors and methods with a
    // block or expression body, an enum without a base shows ": int", and declarators of one
    // declaration are joined by commas. One source line may give several dump lines, as the grid,
    // jag and maybe fields show.
    const FormCase cases[] = {
        // constructors, with and without an initializer; destructor
        {"public C(int a, string b) : base(a, b) { x(); }", " ctor C(int a, string b) body\n"},
        {"C() : this(1) {}", " ctor C() body\n"},
        {"static C() {}", " ctor C() body\n"},
        {"~C() { }", " dtor ~C() body\n"},
        // nested types
        {"public class N : B {}", " class N : B\n"},
        {"struct S {}", " struct S\n"},
        {"interface I {}", " interface I\n"},
        {"enum E { A, B = 2, C }", " enum E : int { A B C }\n"},
        {"delegate int D<T>(T t);", " delegate int D<T>(T t)\n"},
        // constants, fields, events
        {"const int A = 1, B = A + 1;", " const int A,B\n"},
        {"int a, b = 1, c;", " field int a,b,c\n"},
        {"static readonly Dictionary<int, string> m = new Dictionary<int, string>();",
         " field Dictionary<int,string> m\n"},
        {"int[,] grid; string[][] jag; int? maybe;", " field int[,] grid\n field string[][] jag\n"
                                                     " field int? maybe\n"},
        {"public event EventHandler Click, Hover;", " event EventHandler Click,Hover\n"},
        {"event EventHandler E { add { h += value; } remove { } }", " event EventHandler E\n"},
        {"event EventHandler INotify.Changed { add {} remove {} }",
         " event EventHandler INotify.Changed\n"},
        // operators
        {"public static implicit operator int(C c) { return 0; }", " implicit int(C c)\n"},
        {"public static explicit operator C(int i) { return null; }", " explicit C(int i)\n"},
        {"public static C operator +(C a, C b) { return a; }", " operator C +(C a, C b)\n"},
        {"public static bool operator ==(C a, C b) { return true; }",
         " operator bool ==(C a, C b)\n"},
        {"public static bool operator true(C a) { return true; }", " operator bool true(C a)\n"},
        {"public static C operator >>(C a, int n) { return a; }", " operator C >>(C a, int n)\n"},
        // indexers
        {"public int this[int i] { get { return 0; } set { } }", " indexer int this[int i]\n"},
        {"string this[int r, int c] { get { return null; } }",
         " indexer string this[int r, int c]\n"},
        {"int IList.this[int i] { get { return 0; } }", " indexer int IList.this[int i]\n"},
        // methods: generic, constrained, parameter modifiers, without body
        {"public T Get<T, U>(ref int a, out T b, params object[] rest) where T : class, new() "
         "where U : struct { return default(T); }",
         " method T Get<T,U>(ref int a, out T b, params object[] rest) body\n"},
        {"public abstract void F();", " method void F()\n"},
        {"extern static int GetTickCount();", " method int GetTickCount()\n"},
        {"partial void Hook(int x);", " method void Hook(int x)\n"},
        {"List<List<int>> Nested() { return null; }", " method List<List<int>> Nested() body\n"},
        {"global::System.String Qualified() { return null; }",
         " method global::System.String Qualified() body\n"},
        {"void F([In] int a, [Out, MarshalAs(UnmanagedType.Bool)] out bool b) {}",
         " method void F(int a, out bool b) body\n"},
        // explicit interface implementations
        {"void IDisposable.Dispose() {}", " method void IDisposable.Dispose() body\n"},
        {"IEnumerator<T> IEnumerable<T>.GetEnumerator() { return null; }",
         " method IEnumerator<T> IEnumerable<T>.GetEnumerator() body\n"},
        // properties
        {"public string Name { get { return n; } set { n = value; } }", " property string Name\n"},
        {"int ICollection.Count { get { return 0; } }", " property int ICollection.Count\n"},
        // attributes and modifiers in front of members
        {"[Obsolete(\"x\")] [Browsable(false)] protected internal virtual int V { get; }",
         " property int V\n"},
        {"new public unsafe volatile int* p;", " field int* p\n"},
    };
    // Each case is run inside the wrapper class.
    for (const FormCase& c : cases)
        EXPECT_EQ(members(c.source), c.expected) << c.source;
}

// The variance words in and out are dropped from the dump, and After still appears after the
// stepped-over members.
TEST(CsParser, InterfaceMembers) {
    // methods, properties, events and indexers are parsed; operators,
    // constants and nested types are stepped over.
    EXPECT_EQ(parseToText("interface I<in T, out U> : IA, IB<T> {\n"
                          " int M(T t);\n string P { get; set; }\n event EventHandler E;\n"
                          " int this[int i] { get; }\n const int K = 1;\n"
                          " static I operator +(I a, I b);\n class N { }\n void After();\n}"),
              "interface I<T,U> : IA,IB<T>\n"
              " method int M(T t)\n property string P\n event EventHandler E\n"
              " indexer int this[int i]\n method void After()\n");
}

TEST(CsParser, TypeDeclarations) {
    // Nested namespaces indent their members, a ";" after a namespace's brace is accepted,
    // assembly and type attributes give nothing, and the primary-constructor parameters of class P
    // are not dumped.
    const FormCase cases[] = {
        {"class A {}", "class A : System.Object\n"},
        {"public sealed partial class A<T> : B<T>, IC where T : IC {}", "class A<T> : B<T>,IC\n"},
        {"static class A {} abstract class B {}",
         "class A : System.Object\nclass B : System.Object\n"},
        {"struct S : IA { }", "struct S : IA\n"},
        {"enum E : byte { A = 1 << 2, B = A | 1, }", "enum E : byte { A B }\n"},
        {"enum E { [Description(\"a\")] A, B }", "enum E : int { A B }\n"},
        {"public delegate void Handler(object sender, EventArgs e);",
         "delegate void Handler(object sender, EventArgs e)\n"},
        {"delegate T F<T>() where T : new();", "delegate T F<T>()\n"},
        {"namespace A.B { namespace C { class D {} } }",
         "namespace A.B\n namespace C\n  class D : System.Object\n"},
        {"namespace A { class C {} };", "namespace A\n class C : System.Object\n"},
        {"namespace N { using System; class C {} }",
         "namespace N\n using System\n class C : System.Object\n"},
        {"using System;\nusing IO = System.IO;\nextern alias X;\n",
         "using System\nusing IO = System.IO\nextern alias X\n"},
        {"using System; using System.Text;", "using System\nusing System.Text\n"},
        {"[assembly: AssemblyTitle(\"t\")]\n[Serializable] class A {}",
         "class A : System.Object\n"},
        {"class P(int x) : B { int y; }", "class P : B\n field int y\n"},
        {"class Outer { class Inner { int x; } int y; }",
         "class Outer : System.Object\n class Inner : System.Object\n  field int x\n field int "
         "y\n"},
    };
    // Each case is parsed as a whole file.
    for (const FormCase& c : cases)
        EXPECT_EQ(parseToText(c.source), c.expected) << c.source;
}

TEST(CsParser, StepsOverBodiesInitializersAndArguments) {
    // Commas, braces and ?: inside initializers, anonymous delegates, lambdas and bodies, and a
    // "}" inside a verbatim string or a char literal, must not end a declaration early; each
    // declaration still gives exactly one dump line.
    EXPECT_EQ(members("int a = F(1, 2), b = new int[] { 1, 2 }, c = x ? y : z;\n"
                      "EventHandler h = delegate(object s, EventArgs e) { int q; };\n"
                      "string s = @\"}\" + \"{\";\n"
                      "char k = '}';\n"
                      "void M() { for (int i = 0; i < 3; i++) { if (i > 1) { } } }\n"
                      "int N() { return a < b ? 1 : 2; }\n"
                      "int P { get { return (a); } }\n"
                      "void Q() { Action x = () => { }; }\n"),
              " field int a,b,c\n field EventHandler h\n field string s\n field char k\n"
              " method void M() body\n method int N() body\n property int P\n"
              " method void Q() body\n");
}

TEST(CsParser, NewerSyntaxIsSteppedOver) {
    // A file-scoped namespace prints with its ";" and nests the declarations after it. The
    // record's primary parameter becomes property A, expression-bodied members count as a property
    // or as a method with a body, and tuple and nullable types are kept as written.
    EXPECT_EQ(parseToText("namespace N;\n"
                          "public record R(int A) : B(A) { public int X => A; }\n"
                          "class C {\n"
                          "  int P { get; init; } = 5;\n"
                          "  int Q => 1;\n"
                          "  async Task<int> RunAsync() { await Task.Delay(1); return 1; }\n"
                          "  void F() {\n"
                          "    static int Local(int v) => v;\n"
                          "    var s = $\"{(a ? \"x\" : \"y\")}\";\n"
                          "  }\n"
                          "  (int, string) T() => (1, \"a\");\n"
                          "  string? Last;\n"
                          "}\n"),
              "namespace N;\n"
              " record R : B\n  property int A\n  property int X\n"
              " class C : System.Object\n  property int P\n  property int Q\n"
              "  method Task<int> RunAsync() body\n  method void F() body\n"
              "  method (int, string) T() body\n  field string? Last\n");
}

// A missing "}" stops a skip at the next declaration keyword instead of
// swallowing what follows.
TEST(CsParser, MissingClosingBraceKeepsLaterDeclarations) {
    // In the first case the braces balance, yet the skip of F stops at static, so Z becomes a
    // field of M; the "}" after it closes M, leaving After at top level. The second case stops F's
    // skip at public the same way, the third ends a's unclosed argument list at public, the fourth
    // ends the enum at class, and the fifth ends P's unclosed accessor at public.
    const FormCase cases[] = {
        {"class M { void F() { if (x) { int y; } static int Z; } class After { int q; }",
         "class M : System.Object\n method void F() body\n field int Z\n"
         "class After : System.Object\n field int q\n"},
        {"class M {\n  void F() {\n    if (x) {\n  }\n  public static void G() {}\n}\n"
         "class After {}",
         "class M : System.Object\n method void F() body\n method void G() body\n"
         "class After : System.Object\n"},
        {"class M { int a = F(1, 2\n public int b; }", "class M : System.Object\n field int a\n"
                                                       " field int b\n"},
        {"enum E { A, B\nclass After {}", "enum E : int { A B }\nclass After : System.Object\n"},
        {"class M { int P { get { return 1; }\n public virtual int Q() {} }",
         "class M : System.Object\n property int P\n method int Q() body\n"},
    };
    // Each case is parsed as a whole file.
    for (const FormCase& c : cases)
        EXPECT_EQ(parseToText(c.source), c.expected) << c.source;
}

// One source with its expected error text in the two reporting modes that print errors.
struct ErrorCase {
    const char* source;
    const char* numbered; // mode 1
    const char* named;    // mode 2
};

TEST(CsParser, ErrorTexts) {
    // Semicolon expected points just past the last token, column 13 after the 12 characters of
    // "using System" and column 16 after x; the other errors point at the offending token, such as
    // column 13 at C. Codes are shared by kind, so E2 and E7 appear twice.
    const ErrorCase cases[] = {
        {"\n  )", "E0 [2, 3]: Illegal token In Compilation Unit\n",
         "IllegalTokenStreamInCompilationUnit(2,3)\n"},
        {"class { }", "E1 [1, 7]: Identifier expected\n", "IdentifierExpected(1,7)\n"},
        {"using System\nclass A {}", "E2 [1, 13]: Semicolon expected\n",
         "SemicolonExpected(1,13)\n"},
        {"class A : B C {}", "E3 [1, 13]: Comma or open brace expected\n",
         "CommaOrOpenBraceExpected(1,13)\n"},
        {"extern X;", "E4 [1, 8]: 'alias' expected after 'extern' keyword\n",
         "AliasExpected(1,8)\n"},
        {"class A<T {}", "E5 [1, 11]: '>' expected after template parameter list\n",
         "GreaterThanExpectedAfterTemplateList(1,11)\n"},
        {"using System Text;", "E6 [1, 14]: '.' expected in qualified name\n",
         "DotExpectedInQualifiedName(1,14)\n"},
        {"class A : {}", "E7 [1, 11]: Type name expected\n", "TypeNameExpected(1,11)\n"},
        {"class A { int x }", "E2 [1, 16]: Semicolon expected\n", "SemicolonExpected(1,16)\n"},
        {"using A = ;", "E7 [1, 11]: Type name expected\n", "TypeNameExpected(1,11)\n"},
        {"extern alias ;", "E1 [1, 14]: Identifier expected\n", "IdentifierExpected(1,14)\n"},
        {"enum E : int A, B }", "E3 [1, 14]: Comma or open brace expected\n",
         "CommaOrOpenBraceExpected(1,14)\n"},
        // inside a namespace, tokens that start nothing are skipped silently
        {"namespace N { ) int; }", "", ""},
        {"using System;\nusing System.Text;\n", "", ""},
        {"#define DEBUG\n#undef TRACE\nusing System;\n#region R\nclass A {}\n#endregion\n", "", ""},
    };
    // Each source is parsed three times, once per reporting mode; CsReporting::None must give no
    // error text for any case.
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(parseWith(c.source, CsReporting::Numbered).errors, c.numbered) << c.source;
        EXPECT_EQ(parseWith(c.source, CsReporting::Named).errors, c.named) << c.source;
        EXPECT_EQ(parseWith(c.source, CsReporting::None).errors, "") << c.source;
    }
}

TEST(CsParser, ErrorsDoNotStopTheParse) {
    // Both stray tokens are reported, at columns 1 and 14, and both classes still reach the tree.
    cstest::Parsed p = parseWith(") class A {} ] class B {}", CsReporting::Numbered);
    EXPECT_EQ(p.tree, "class A : System.Object\nclass B : System.Object\n");
    EXPECT_EQ(p.errors, "E0 [1, 1]: Illegal token In Compilation Unit\n"
                        "E0 [1, 14]: Illegal token In Compilation Unit\n");
}

// parse returns true, and using directives are kept in usings apart from members, so members stays
// empty.
TEST(CsParser, OnlyUsingDirectivesGiveNoDeclarations) {
    CsCompilationUnit unit;
    CsParser parser(std::make_unique<StringXCharInputStream>("using A;\nusing B.C;\n"), unit);
    EXPECT_TRUE(parser.parse());
    EXPECT_EQ(unit.usings.size(), 2u);
    EXPECT_TRUE(unit.members.empty());
}

TEST(CsParser, PositionsOfNames) {
    CsCompilationUnit unit;
    CsParser parser(std::make_unique<StringXCharInputStream>("namespace N {\n  class C {\n"
                                                             "    void F() {\n    }\n  }\n}"),
                    unit);
    parser.parse();
    // The casts rely on the declaration order: the namespace comes first in the unit, C first in
    // it, F first in C.
    auto& ns = static_cast<CsNamespaceDeclaration&>(unit.members[0]);
    auto& c = static_cast<CsClassDeclaration&>(ns.members[0]);
    auto& f = static_cast<CsMethodDeclaration&>(c.members[0]);
    // Positions are those of the name: C is at column 9 after two spaces and "class ", F at column
    // 10 after four spaces and "void ", and endLine is the line of F's closing brace.
    EXPECT_EQ(c.line, 2);
    EXPECT_EQ(c.column, 9);
    EXPECT_EQ(f.line, 3);
    EXPECT_EQ(f.column, 10);
    EXPECT_EQ(f.endLine, 4);
}

// Inputs that end anywhere, or repeat brackets and keywords, end the parse
// normally: the end of the input is not an error, and nothing loops.
TEST(CsParser, TruncatedAndDegenerateInputsTerminate) {
    std::string full = "namespace N { [A(1)] public class C<T> : B where T : new() { "
                       "public int this[int i] { get { return 0; } } event E e; "
                       "static C operator +(C a, C b) { return a; } "
                       "void F(ref int x, params int[] y) { x = 1; } } enum E { A = 1 } }";
    // Every prefix, from the empty string up to the whole text, must end the parse with true.
    for (size_t n = 0; n <= full.size(); ++n) {
        CsCompilationUnit unit;
        CsParser parser(std::make_unique<StringXCharInputStream>(full.substr(0, n)), unit,
                        CsReporting::Numbered);
        EXPECT_TRUE(parser.parse()) << n;
    }
    // Repeated brackets and keywords, unterminated literals and an #if without a condition must
    // also end the parse with true.
    for (std::string_view unit_text :
         {"{{{{{{{{", "}}}}}}}}", "((((((", "class class class", "<<<<<<>>>>", "[[[[[",
          "namespace namespace {", "class A { this this this [ [ [", "class A { ~ ~ ~ ( ( ",
          "class A { operator operator ( (", "class A { int int int int", "@\"", "'", "\"",
          "#if\n#else\n", "class A { event event event }", "class A { implicit explicit }",
          "interface I { class struct enum const ~ operator }"}) {
        CsCompilationUnit unit;
        CsParser parser(std::make_unique<StringXCharInputStream>(unit_text), unit,
                        CsReporting::Numbered);
        EXPECT_TRUE(parser.parse()) << unit_text;
    }
}

} // namespace

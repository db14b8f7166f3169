// GenerateFunctionBody over declarations the C++ parser found, case by case.
#include "codegen/FunctionBody.h"

#include "core/CharInputStream.h"
#include "cpp/parser/ParseFileCPP.h"
#include "options/GlobalOptions.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// A separator of two slashes, 75 dashes and CR LF; used as a pre-separator, it must appear in the
// output exactly as given, ahead of the header line.
const std::string kQorvaneStyle = "//" + std::string(75, '-') + "\r\n";

struct Layout {
    ParameterLayout layout = ParameterLayout::OneRow;
    bool leadingSpace = false;
    // Only the wrapAt cases use a different value; the one-row and one-column cases keep 78.
    int wrapColumn = 78;
    bool generateToDo = true;
};

// One row of kCases: the source is parsed as a header and the named function's generated text is
// compared with `expected` plus the empty body.
struct Case {
    const char* what;
    const char* source;
    // Compared with the symbol's name() exactly, so operators are named as the parser spells them,
    // e.g. "operator =" with its space.
    const char* function; // the first declaration of that name
    Layout layout;
    const char* expected; // the header line(s); the body and separators are checked apart
};

// gtest picks this overload up by argument-dependent lookup when it prints a failing parameter;
// only the source is printed, while `what` names the test and labels the failure.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.source;
}

// The body of the first function named `function` in `source`, its owner
// being its parent when that is a class.
std::string generate(std::string_view source, std::string_view function,
                     const CodeGenOptions& options) {
    LocalSymbolContainer symbols;
    // The text comes from the string stream; "t.h" is only the name the parse is given.
    parseFileCPP(std::make_unique<StringXCharInputStream>(source), nullptr, symbols, "t.h");
    // Symbols are scanned in container order and the first function with that exact name wins, so
    // a later overload of the same name is never reached.
    for (const auto& symbol : symbols) {
        if (symbol->name() != function || !LocalSymbolKind::isFunction(symbol->kind))
            continue;
        const LocalSymbol* parent = symbol->parent;
        // The owner is set only for a class-like parent; a namespace parent leaves it null. The
        // namespaces still reach the output, as "int A::B::g(int x)" shows.
        const auto* owner = parent && LocalSymbolKind::isClassLike(parent->kind)
                                ? static_cast<const LocalSymbol_ClassBase*>(parent)
                                : nullptr;
        // Starts empty, so the result is exactly what GenerateFunctionBody appends (see
        // AppendsToWhatIsThere).
        StringX out;
        GenerateFunctionBody(static_cast<const LocalSymbol_FuncBase&>(*symbol), owner, options,
                             out);
        return out.str();
    }
    // A readable text rather than an abort, so the EXPECT_EQ shows which name was not found.
    return "(no function " + std::string(function) + ")";
}

CodeGenOptions optionsFor(const Layout& layout) {
    CodeGenOptions options;
    // Both separators are emptied so the table compares only header and body;
    // SeparatorsAndTodoLineFollowTheOptions covers the separators.
    options.preSeparator = "";
    options.postSeparator = "";
    options.parameterLayout = layout.layout;
    options.leadingSpace = layout.leadingSpace;
    options.wrapColumn = layout.wrapColumn;
    options.generateToDo = layout.generateToDo;
    return options;
}

// Aggregate initialisation fills Layout's fields in order and leaves the rest at their defaults:
// kRowSpaced only turns on the leading space, and kCol only changes the layout.
constexpr Layout kRow{};
constexpr Layout kRowSpaced{ParameterLayout::OneRow, true};
constexpr Layout kCol{ParameterLayout::OneCol};
constexpr Layout kColSpaced{ParameterLayout::OneCol, true};
// A ColWrap layout at `column`; generateToDo keeps its default of true.
Layout wrapAt(int column, bool leadingSpace = false) {
    return {ParameterLayout::ColWrap, leadingSpace, column};
}

// Continuation lines are indented to the first parameter's column, counted from the last line
// break. "void f(" is 7 characters, so "int b" gets 7 spaces (8 with the leading space), and "void
// Arr<T,N>::Set(" gets 19. With a wrap column of 17, "void f(int a, int b)" (20 characters) stays
// on one line; at 16 it breaks. Defaults and "(void)" are dropped. Nested member types gain their
// class as a prefix.
const Case kCases[] = {
    {"default values are dropped", "void f(int a = 1, int b = 2);", "f", kRow,
     "void f(int a, int b)"},
    {"default values holding commas and brackets",
     "int g(int a = max(1, 2), const char* s = \"x,y\");", "g", kRow,
     "int g(int a, const char* s)"},
    {"no parameters: nothing between the brackets", "void f();", "f", kRowSpaced, "void f()"},
    {"leading space around parameters", "void f(int a);", "f", kRowSpaced, "void f( int a )"},
    {"(void) is an empty list", "void f(void);", "f", kRowSpaced, "void f()"},
    {"unnamed parameters", "void f(int, const char*);", "f", kRow, "void f(int, const char*)"},
    {"variadic keeps its ellipsis", "void Log(const char* fmt, ...);", "Log", kRow,
     "void Log(const char* fmt, ...)"},
    {"variadic alone", "void Log(...);", "Log", kRowSpaced, "void Log( ... )"},
    {"variadic in one column", "void Log(const char* fmt, ...);", "Log", kCol,
     "void Log(const char* fmt,\n         ...)"},
    {"member: scope and const",
     "namespace Db { class Table { int Find(int key, int start = 0) const; }; }", "Find", kRow,
     "int Db::Table::Find(int key, int start) const"},
    {"one column lines up under the first parameter", "class Cls { void M(int a, int b); };", "M",
     kCol, "void Cls::M(int a,\n            int b)"},
    {"one column counts the leading space", "class Cls { void M(int a, int b, int c); };", "M",
     kColSpaced, "void Cls::M( int a,\n             int b,\n             int c )"},
    {"wrap: a parameter that reaches two past the column stays", "void f(int a, int b);", "f",
     wrapAt(17), "void f(int a, int b)"},
    {"wrap: one more character breaks", "void f(int a, int b);", "f", wrapAt(16),
     "void f(int a,\n       int b)"},
    {"wrap: only where needed", "void g(int alpha, int beta, int gamma);", "g", wrapAt(25),
     "void g(int alpha, int beta,\n       int gamma)"},
    {"wrap: a parameter longer than the column gets a line of its own",
     "void g(int alpha, const char* averyveryverylongname);", "g", wrapAt(10),
     "void g(int alpha,\n       const char* averyveryverylongname)"},
    {"wrap: the first parameter is never moved", "void g(const char* averyveryverylongname);", "g",
     wrapAt(5, true), "void g( const char* averyveryverylongname )"},
    {"wrap with leading space", "void f(int a, int b);", "f", wrapAt(16, true),
     "void f( int a,\n        int b )"},
    {"template class: header line and arguments",
     "template <class T> class Box { public: T Get() const; };", "Get", kRow,
     "template < class T >\nT Box<T>::Get() const"},
    {"template class: one column counts from the last line break",
     "template <class T, int N> class Arr { void Set(int i, T v); };", "Set", kCol,
     "template < class T , int N >\nvoid Arr<T,N>::Set(int i,\n                   T v)"},
    {"nested return type gains its class", "class List { public: struct Node {}; Node* First(); };",
     "First", kRow, "List::Node* List::First()"},
    {"nested return type after a qualifier",
     "namespace N { class List { enum Mode { A }; typedef int Size; const Mode& M() const; }; }",
     "M", kRow, "const List::Mode& N::List::M() const"},
    {"nested typedef as return type", "class List { typedef int Size; Size Count(); };", "Count",
     kRow, "List::Size List::Count()"},
    {"a qualified return type stays as written",
     "class List { struct Node {}; List::Node* Find(); };", "Find", kRow,
     "List::Node* List::Find()"},
    {"the class's own name is not a nested type",
     "class Table { public: Table(); Table& operator=(const Table& o); };", "operator =", kRow,
     "Table& Table::operator =(const Table& o)"},
    {"a type that is not a member stays as written", "class List { Node* First(); };", "First",
     kRow, "Node* List::First()"},
    {"constructor without return type", "class Table { public: Table(int n); };", "Table", kRow,
     "Table::Table(int n)"},
    {"destructor", "class Table { public: ~Table(); };", "~Table", kRow, "Table::~Table()"},
    {"function in nested namespaces", "namespace A { namespace B { int g(int x); } }", "g", kRow,
     "int A::B::g(int x)"},
    {"member of a class in nested namespaces",
     "namespace A { namespace B { class C { void h() const; }; } }", "h", kRow,
     "void A::B::C::h() const"},
    {"conversion functions have no return type", "struct R { operator bool() const; };",
     "operator bool", kRow, "R::operator bool() const"},
    {"conversion to a pointer type", "struct R { operator const char*() const; };",
     "operator const char *", kRow, "R::operator const char *() const"},
    {"operator new keeps its return type", "struct R { void* operator new(size_t n); };",
     "operator new", kRow, "void* R::operator new(size_t n)"},
    {"global function", "unsigned long Hash(const char *s);", "Hash", kRow,
     "unsigned long Hash(const char* s)"},
    {"scoped return type", "std::string Name();", "Name", kRow, "std::string Name()"},
};

// A value-parameterised fixture with no state of its own; each Case becomes one test.
class FunctionBodyCase : public testing::TestWithParam<Case> {};

TEST_P(FunctionBodyCase, WritesTheHeaderAndAnEmptyBody) {
    const Case& c = GetParam();
    const std::string body = c.layout.generateToDo ? "\n{\n\t// TODO\n}\n" : "\n{\n}\n";
    EXPECT_EQ(generate(c.source, c.function, optionsFor(c.layout)), c.expected + body) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FunctionBodyCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // gtest needs each test name to be an identifier and unique. Each
                             // character that is not alphanumeric becomes '_', so every `what`
                             // must still differ after this mapping. The cast to unsigned char
                             // keeps isalnum defined for bytes above 127.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(GenerateFunctionBody, SeparatorsAndTodoLineFollowTheOptions) {
    const char* source =
        "namespace Db { class Table { int Find(int key, int start = 0) const; }; }";
    CodeGenOptions options; // defaults: no pre-separator, CR LF after, one row with spaces
    // With the default options, the parameters are padded inside the brackets and the CR LF
    // separator comes right after the closing brace's newline.
    EXPECT_EQ(generate(source, "Find", options),
              "int Db::Table::Find( int key, int start ) const\n{\n\t// TODO\n}\n\r\n");

    // The pre-separator is written verbatim before the header line; the leading space is turned
    // off at the same time to show the two options combine.
    options.preSeparator = kQorvaneStyle;
    options.leadingSpace = false;
    EXPECT_EQ(generate(source, "Find", options),
              kQorvaneStyle +
                  "int Db::Table::Find(int key, int start) const\n{\n\t// TODO\n}\n\r\n");

    options.preSeparator = "";
    // The post-separator is appended as given, even when doubled, and with generateToDo off
    // nothing stands between the braces.
    options.postSeparator = "\r\n\r\n";
    options.generateToDo = false;
    EXPECT_EQ(generate(source, "Find", options),
              "int Db::Table::Find(int key, int start) const\n{\n}\n\r\n\r\n");
}

TEST(GenerateFunctionBody, AppendsToWhatIsThere) {
    // Built by hand, without the parser; the output shows it reads as a function "f" returning
    // void with no parameters and no owner.
    LocalSymbol_FuncSpec f("", "f", nullptr, "void", "", "", 1, 1, SymbolAccess::Public);
    CodeGenOptions options;
    options.postSeparator = "";
    // The stream already holds text. GenerateFunctionBody appends after it, and two calls give two
    // bodies in call order; postSeparator is emptied so they follow each other directly.
    StringX out("// earlier\n");
    GenerateFunctionBody(f, nullptr, options, out);
    GenerateFunctionBody(f, nullptr, options, out);
    EXPECT_EQ(out.str(), "// earlier\nvoid f()\n{\n\t// TODO\n}\nvoid f()\n{\n\t// TODO\n}\n");
}

} // namespace

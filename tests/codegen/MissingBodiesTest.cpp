// Which declarations get bodies, over real files parsed into a database.
#include "CodeBaseFixture.h"

#include "codegen/MissingBodies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The header lines of the bodies, one per body, "|"-joined.
std::string headers(const std::vector<StringX>& bodies) {
    std::string out;
    for (const StringX& body : bodies) {
        std::string text = body.str();
        const std::string tail = "\n{\n}\n";
        EXPECT_TRUE(text.ends_with(tail)) << text;
        if (text.ends_with(tail))
            text.resize(text.size() - tail.size());
        // The "|" goes between entries only, never before the first.
        out += (out.empty() ? "" : "|") + text;
    }
    return out;
}

std::string missing(CodeBaseFixture& f, ProjectFile* file) {
    return headers(CollectMissingBodies(f.db, *file, compactOptions()));
}

// Definitions in table.cpp are matched as written inside namespace Db and Db::Util, Trim(char*)
// matches with its parameter unnamed, and the result keeps the header's order.
TEST(CollectMissingBodies, OnlyDeclarationsWithoutAnExactDefinition) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("table.h", "namespace Db {\n"
                                      "class Table {\n"
                                      "public:\n"
                                      "    int Find(int key, int start = 0) const;\n"
                                      "    int Find(int key) const;\n"
                                      "    int Get() const;\n"
                                      "    int Get();\n"
                                      "    void Set(int value = 3, const char* name = \"x\");\n"
                                      "    virtual void Draw() = 0;\n"
                                      "};\n"
                                      "namespace Util { void Trim(char* s); void Pad(char* s); }\n"
                                      "}\n");
    f.add("table.cpp", "#include \"table.h\"\n"
                       "namespace Db {\n"
                       "int Table::Find(int k, int s) const { return 0; }\n"
                       "int Table::Get() const { return 1; }\n"
                       "void Table::Set(int v, const char* n) {}\n"
                       "namespace Util { void Trim(char*) {} }\n"
                       "}\n");
    // Find(int) is defined only with other parameters, Get() only as const;
    // defaults and parameter names do not count; Draw is pure.
    EXPECT_EQ(missing(f, h), "int Db::Table::Find(int key) const|int Db::Table::Get()|"
                             "void Db::Util::Pad(char* s)");
}

// Top-level const on a parameter is ignored, so "const int index" and "char* const p" match their
// declarations.
TEST(CollectMissingBodies, QualifiersOfTheParameterItselfDoNotCount) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("n.h", "class N {\n"
                                  "    int name(int index) const;\n"
                                  "    void put(char* p, const char* s);\n"
                                  "    void take(const char* s);\n"
                                  "};\n");
    f.add("n.cpp", "#include \"n.h\"\n"
                   "int N::name(const int index) const { return 0; }\n"
                   "void N::put(char* const p, const char* const s) {}\n"
                   "void N::take(char* s) {}\n");
    // take(char*) is another function: what the pointer points to counts.
    EXPECT_EQ(missing(f, h), "void N::take(const char* s)");
}

TEST(CollectMissingBodies, NothingWhenEveryDeclarationHasABody) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("a.h", "class A { public: A(); ~A(); void f(int); };\nvoid g();\n");
    f.add("a.cpp", "#include \"a.h\"\nA::A() {}\nA::~A() {}\nvoid A::f(int n) {}\nvoid g() {}\n");
    // Constructor, destructor, a parameter unnamed in one place and named in the other, and a free
    // function all match, giving an empty vector.
    EXPECT_EQ(CollectMissingBodies(f.db, *h, compactOptions()).size(), 0u);
}

TEST(CollectMissingBodies, DefaultedAndDeletedFunctionsAreDefinitions) {
    // A body for them would not compile: they are defined where they stand.
    CodeBaseFixture f;
    ProjectFile* h = f.add("c.h", "class C {\n"
                                  "public:\n"
                                  "    C() = default;\n"
                                  "    C(const C&) = delete;\n"
                                  "    C& operator=(const C&) noexcept = delete;\n"
                                  "    ~C();\n"
                                  "    void f() = delete;\n"
                                  "    virtual void g() = 0;\n"
                                  "    void h();\n"
                                  "};\n");
    // "= default" and "= delete", even after noexcept, count as defined and the pure g is skipped;
    // ~C and h remain in declaration order.
    EXPECT_EQ(missing(f, h), "C::~C()|void C::h()");
}

TEST(CollectMissingBodies, AssociatedFilesFirstThenTheFileInTableOrder) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("w.h", "class W {\n  void b();\n  void a();\n};\n");
    f.add("w.cpp", "#include \"w.h\"\nstatic void helper(int n);\nvoid W::a() {}\n");
    // helper is declared static in w.cpp and never defined, so it comes first; in w.h, a is
    // defined and only b remains.
    EXPECT_EQ(missing(f, h), "void helper(int n)|void W::b()");
}

TEST(CollectMissingBodies, ADeclarationRepeatedGetsOneBody) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("r.h", "void once(int a);\nvoid once(int b = 2);\nvoid other();\n");
    // Two declarations that differ only in parameter name and default collapse into one, written
    // from the first: "int a", no default.
    EXPECT_EQ(missing(f, h), "void once(int a)|void other()");
}

TEST(CollectMissingBodies, NestedTypesAndTemplatesReadFromTheStore) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("list.h", "class List {\n"
                                     "public:\n"
                                     "    struct Node {};\n"
                                     "    List();\n"
                                     "    Node* First();\n"
                                     "    List& operator=(const List& other);\n"
                                     "};\n"
                                     "template <class T> class Box { T Get() const; };\n");
    // From the stored records, the nested Node gains its class, and the template's header line
    // comes first within the same entry, joined by a newline.
    EXPECT_EQ(missing(f, h), "List::List()|List::Node* List::First()|"
                             "List& List::operator =(const List& other)|"
                             "template < class T >\nT Box<T>::Get() const");
}

TEST(CollectMissingBodies, AFileNobodyDefinesAnythingForInDeclarationOrder) {
    CodeBaseFixture f;
    ProjectFile* c = f.add("free.c", "int alpha(void);\nint beta(int x, ...);\n");
    // In a C file, "(void)" is written as "()" and the variadic ellipsis is kept.
    EXPECT_EQ(missing(f, c), "int alpha()|int beta(int x, ...)");
}

TEST(FunctionBodyStub, AFunctionAClassOrNothing) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("s.h", "namespace N {\n"
                                  "class S {\n"
                                  "public:\n"
                                  "    void done();\n"
                                  "    int todo(int a = 1) const;\n"
                                  "    virtual void pure() = 0;\n"
                                  "    int count;\n"
                                  "};\n"
                                  "}\n");
    ProjectFile* cpp = f.add("s.cpp", "#include \"s.h\"\nvoid N::S::done() {}\n");
    const CodeGenOptions options = compactOptions();
    // A declaration with a definition still gets its body when asked for.
    EXPECT_EQ(FunctionBodyStub(f.db, *storedSymbol(*h, "done"), options).str(),
              "void N::S::done()\n{\n}\n");
    // So does a definition.
    EXPECT_EQ(FunctionBodyStub(f.db, *storedSymbol(*cpp, "done"), options).str(),
              "void N::S::done()\n{\n}\n");
    // A class: every member declaration without a definition, pure ones too.
    EXPECT_EQ(FunctionBodyStub(f.db, *storedSymbol(*h, "S"), options).str(),
              "int N::S::todo(int a) const\n{\n}\nvoid N::S::pure()\n{\n}\n");
    EXPECT_EQ(FunctionBodyStub(f.db, *storedSymbol(*h, "count"), options).str(), "");
    EXPECT_EQ(FunctionBodyStub(f.db, *storedSymbol(*h, "N"), options).str(), "");
    // The common part of a record is enough.
    LocalSymbol base;
    // readBase reads only the common part of the record at recordOffset; the stub made from it
    // matches the one from the full record.
    ASSERT_TRUE(h->symbols().readBase(storedSymbol(*h, "todo")->recordOffset, base));
    EXPECT_EQ(FunctionBodyStub(f.db, base, options).str(), "int N::S::todo(int a) const\n{\n}\n");
}

TEST(FunctionBodyStub, AClassWithEveryBodyDefinedGivesNothing) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("d.h", "struct D { void f(); void g() {} };\n");
    f.add("d.cpp", "#include \"d.h\"\nvoid D::f() {}\n");
    // g is defined inline and f in d.cpp, so the class yields an empty string.
    EXPECT_EQ(FunctionBodyStub(f.db, *storedSymbol(*h, "D"), compactOptions()).str(), "");
}

} // namespace

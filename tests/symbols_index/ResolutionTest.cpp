#include "DatabaseFixture.h"

#include "symbols/FilterFinder.h"
#include "symbols/index/SymbolResolver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// "name scope defined" lines of the hierarchy, indented two blanks a level,
// skipping the implicit System.Object the C# front end gives every class.
std::string hierarchy(const ClassReference& ref, int depth = 0) {
    std::string out;
    for (const ClassReference* c : ref.derived) {
        if (c->name.view() == "Object") {
            out += hierarchy(*c, depth);
            continue;
        }
        out += std::string(size_t(depth) * 2, ' ') + c->name.str();
        std::string scope = c->scope.str();
        for (char& ch : scope)
            if (ch == '\x86')
                ch = '.';
        out += " " + (scope.empty() ? std::string("-") : scope) + (c->defined ? " 1\n" : " 0\n");
        out += hierarchy(*c, depth + 1);
    }
    return out;
}

std::string builtHierarchy(DatabaseFixture& f) {
    f.db.buildHierarchy();
    return hierarchy(f.db.indexes().classes.root());
}

TEST(ClassHierarchy, DerivedClassesSitUnderTheirBaseInNameOrder) {
    DatabaseFixture f({{"/p/a.cs", "class B {} class C : B {} class A : B {}"}});
    EXPECT_EQ(builtHierarchy(f), "B - 1\n  A - 1\n  C - 1\n");
}

TEST(ClassHierarchy, BaseNamesResolveInScopeThenGloballyThenThroughUsings) {
    DatabaseFixture f({
        {"/p/n.cs", "namespace N { class B {} class InN : B {} }"},
        {"/p/g.cs", "class B {} class Global : B {} class Qualified : N.B {}"},
        {"/p/u.cs", "using N;\nclass ViaUsing : B2 {}\nnamespace N { class B2 {} }"},
        {"/p/x.cs", "class Lost : Q.Missing {}"},
    });
    // Roots in name order: Missing, then (through System.Object) the rest;
    // the two B compare equal by name, the later-linked one goes first.
    EXPECT_EQ(builtHierarchy(f), "Missing Q 0\n"
                                 "  Lost - 1\n"
                                 "B N 1\n"
                                 "  InN N 1\n"
                                 "  Qualified - 1\n"
                                 "B - 1\n"
                                 "  Global - 1\n"
                                 "B2 N 1\n"
                                 "  ViaUsing - 1\n");
}

TEST(ClassHierarchy, AClassWithTwoBasesIsListedUnderBothAndFoundOnce) {
    DatabaseFixture f({{"/p/a.cs", "interface I {} class B {} class D : B, I {}"}});
    EXPECT_EQ(builtHierarchy(f), "I - 1\n  D - 1\nB - 1\n  D - 1\n");
    FilterFinder finder("D");
    ClassReferenceIterator_NestedFilter it(f.db.indexes().classes.root(), finder);
    EXPECT_EQ(it.count(), 1);
}

TEST(ClassHierarchy, InheritanceCyclesAreReachableFromTheRoot) {
    // A : B, B : A (and C below them), a three-class cycle, a class deriving
    // from itself: each cycle enters under the root through its first class
    // in name order, and every class is reachable from the root.
    DatabaseFixture f({{"/p/a.cs", "class B : A {} class A : B {} class C : A {} "
                                   "class Y : Z {} class Z : X {} class X : Y {} "
                                   "class W : W {} class Plain {}"}});
    f.db.buildHierarchy();
    const ClassHierarchy& h = f.db.indexes().classes;
    auto names = [](const ClassReference& ref) {
        std::string out;
        for (const ClassReference* c : ref.derived)
            out += c->name.str() + " ";
        return out;
    };
    EXPECT_EQ(names(h.root()), "A Object W X ");
    const ClassReference& a = *h.root().derived[0];
    EXPECT_EQ(names(a), "B C ");
    EXPECT_EQ(names(*a.derived[0]), "A ");
    const ClassReference& x = *h.root().derived[3];
    EXPECT_EQ(names(x), "Z ");
    EXPECT_EQ(names(*x.derived[0]), "Y ");
    EXPECT_EQ(names(*h.root().derived[2]), "W ");
    FilterFinder all("");
    ClassReferenceIterator_NestedFilter it(h.root(), all);
    EXPECT_EQ(size_t(it.count()), h.referenceCount());
}

TEST(ClassHierarchy, ManyClassesOfOneBaseKeepNameOrder) {
    // Built in one sort, not one insertion each; equal names (in different
    // scopes) keep the order link() gives them: the one indexed later first.
    std::string text = "class B {} namespace M { class D5 : B {} } ";
    for (int i = 9999; i >= 0; --i)
        text += "class D" + std::to_string(i) + " : B {} ";
    DatabaseFixture f({{"/p/a.cs", text}});
    f.db.buildHierarchy();
    const ClassReference* b = nullptr;
    for (const ClassReference* c : f.db.indexes().classes.root().derived[0]->derived)
        if (c->name.view() == "B")
            b = c;
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->derived.size(), 10001u);
    for (size_t i = 1; i < b->derived.size(); ++i)
        EXPECT_LE(NameOrder::compare(b->derived[i - 1]->name, b->derived[i]->name), 0) << i;
    std::vector<const ClassReference*> fives;
    for (const ClassReference* c : b->derived)
        if (c->name.view() == "D5")
            fives.push_back(c);
    ASSERT_EQ(fives.size(), 2u);
    EXPECT_EQ(fives[0]->scope.view(), "M");
    EXPECT_EQ(fives[1]->scope.view(), "");
}

TEST(SymbolResolver, FindExactIsCaseSensitiveOnNameAndScope) {
    DatabaseFixture f({{"/p/a.cs", "namespace N { class Item {} class item {} }"}});
    SymbolResolver r(f.db, f.db.indexes().types.page());
    EXPECT_TRUE(r.findExact("Item", "N"));
    EXPECT_TRUE(r.findExact("item", "N"));
    EXPECT_FALSE(r.findExact("ITEM", "N"));
    EXPECT_FALSE(r.findExact("Item", ""));
    EXPECT_TRUE(r.findClass("item"));
}

TEST(NamespaceDatabase, ANamespaceLivesWhileSomeFileDeclaresIt) {
    DatabaseFixture f(
        {{"/p/a.cs", "namespace N.M { class A {} }"}, {"/p/b.cs", "namespace N { class B {} }"}});
    auto names = [&] {
        std::string out;
        for (const NamespaceSymbol* ns : f.db.indexes().namespaces.allNamespaces())
            out += ns->displayName().str() + "(" + std::to_string(ns->types().count()) + ") ";
        return out;
    };
    EXPECT_EQ(names(), "N(1) N.M(1) ");
    f.edit("/p/b.cs", "class B {}");
    EXPECT_EQ(names(), "N(0) N.M(1) "); // N still holds N.M
    f.edit("/p/a.cs", "class A {}");
    EXPECT_EQ(names(), "");
    EXPECT_EQ(f.db.indexes().namespaces.root().types().count(), 2u);
}

TEST(NamespaceDatabase, ClearEmptiesTheRootInPlace) {
    DatabaseFixture f({{"/p/a.cs", "namespace N { class A {} } class G {}"}});
    const NamespaceSymbol* root = &f.db.indexes().namespaces.root();
    f.db.clear();
    // The panel's sections hold the root; it stays the same object, empty.
    EXPECT_EQ(&f.db.indexes().namespaces.root(), root);
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(root->types().count(), 0u);
    EXPECT_TRUE(f.db.indexes().namespaces.allNamespaces().empty());
    f.add("/p/b.cs", "namespace M { class B {} }");
    ASSERT_EQ(root->children().size(), 1u);
    EXPECT_EQ(root->children()[0]->displayName().str(), "M");
}

} // namespace

/*
 * Parses C# text into a LocalSymbolContainer and checks either the whole listing or single fields
 * of the symbols it produces. symbolsOf is the shared entry point; listing renders its result
 * through appendSymbolLines so that one comparison covers every column. Each listing row starts
 * with the symbol's index, its source line, a number that differs by declaration kind, its access
 * code and its parent's index (-1 at the top), followed by scope, name and kind-specific texts.
 * The last two tests build very deep or very long nesting to check that descent stops at
 * kCsMaxNestedBodies and kCsMaxScopeText while the declarations around the deep part are still
 * found.
 */
#include "symbols/model/SymbolListing.h"

#include "core/CharInputStream.h"
#include "csharp/CsFileParse.h"
#include "csharp/CsSymbolConverter.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Uses the overload that takes ownership of the stream. The parse result is only checked with
// EXPECT_TRUE, so a failed parse still returns the container as it was filled, and the calling
// test carries on.
LocalSymbolContainer symbolsOf(std::string_view source) {
    LocalSymbolContainer symbols;
    EXPECT_TRUE(parseCSharpFile(std::make_unique<StringXCharInputStream>(source), symbols));
    return symbols;
}

// The symbol lines of `source`, as `qortool symbols` prints them.
std::string listing(std::string_view source) {
    std::string out;
    appendSymbolLines(out, symbolsOf(source));
    return out;
}

TEST(CsSymbolConverter, NamespaceClassAndBases) {
    // The namespace row has parent -1 and its dotted name is stored with \x86 between the parts.
    // The class row names index 0 as its parent and "A\x86B" as its scope. It gets access 3, the
    // code for a type with no access word at namespace level, and lists its bases joined by ","
    // with no space.
    EXPECT_EQ(listing("namespace A.B {\nclass C : Base, IFoo { } }"),
              "0\t1\t1\t0\t-1\t\tA\\x86B\n"
              "1\t2\t3\t3\t0\tA\\x86B\tC\tBase,IFoo\t\t\n");
    // The same text on one line, this time checking the tree links: the class's parent pointer and
    // the namespace's only child entry point at each other.
    LocalSymbolContainer symbols = symbolsOf("namespace A.B { class C : Base, IFoo { } }");
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[1]->parent, symbols[0]);
    ASSERT_EQ(symbols[0]->children.size(), 1u);
    EXPECT_EQ(symbols[0]->children[0].symbol, symbols[1]);
}

// Each declaration sits on its own source line, so the second column can be checked against it.
// Using directives become rows of their own, and one inside N gets N as its parent. Each
// declarator in "K = 1, L = 2" and "s, t" becomes a separate row on the shared line. Class C,
// which has no base list, is given System.Object, while S and E get none. The indexer is named
// "this", the operators "operator +" and "operator int", and the destructor "~C".
TEST(CsSymbolConverter, EveryDeclarationKind) {
    EXPECT_EQ(listing("using System;\n"
                      "namespace N {\n"
                      "  using System.IO;\n"
                      "  public class C {\n"
                      "    public const int K = 1, L = 2;\n"
                      "    private Stream s, t;\n"
                      "    public event EventHandler Changed;\n"
                      "    public C(int a) { }\n"
                      "    ~C() { }\n"
                      "    public virtual string Name { get { return null; } }\n"
                      "    public int this[int i, string k] { get { return 0; } }\n"
                      "    public static C operator +(C a, C b) { return a; }\n"
                      "    public static implicit operator int(C c) { return 0; }\n"
                      "    protected abstract void F(ref Stream a, out int b, params object[] c);\n"
                      "  }\n"
                      "  struct S { int x; }\n"
                      "  interface I : IDisposable { void M(); int this[int i] { get; } }\n"
                      "  enum E { A, B }\n"
                      "  delegate void D(object sender);\n"
                      "}\n"),
              "0\t1\t0\t0\t-1\t\tSystem\n"
              "1\t2\t1\t0\t-1\t\tN\n"
              "2\t3\t0\t0\t1\t\tSystem\\x86IO\n"
              "3\t4\t3\t0\t1\tN\tC\tSystem.Object\t\t\n"
              "4\t5\t19\t0\t3\tN\\x86C\tK\tint\n"
              "5\t5\t19\t0\t3\tN\\x86C\tL\tint\n"
              "6\t6\t18\t2\t3\tN\\x86C\ts\t\\x81Stream\\x80\n"
              "7\t6\t18\t2\t3\tN\\x86C\tt\t\\x81Stream\\x80\n"
              "8\t7\t16\t0\t3\tN\\x86C\tChanged\t\\x81EventHandler\\x80\n"
              "9\t8\t12\t0\t3\tN\\x86C\tC\t\tint\\x83a\\x82\t-\t8\n"
              "10\t9\t12\t2\t3\tN\\x86C\t~C\t\t\t-\t9\n"
              "11\t10\t14\t0\t3\tN\\x86C\tName\tstring\n"
              "12\t11\t15\t0\t3\tN\\x86C\tthis\tint\tint\\x83i\\x82\\x84string\\x83k\\x82\t-\t11\n"
              "13\t12\t12\t0\t3\tN\\x86C\toperator +\t\\x81C\\x80\t"
              "\\x81C\\x80\\x83a\\x82\\x84\\x81C\\x80\\x83b\\x82\tisStatic,isOperator\t12\n"
              "14\t13\t12\t0\t3\tN\\x86C\toperator int\tint\t\\x81C\\x80\\x83c\\x82\t"
              "isStatic,isOperator\t13\n"
              "15\t14\t12\t1\t3\tN\\x86C\tF\tvoid\tref \\x81Stream\\x80\\x83a\\x82\\x84"
              "out int\\x83b\\x82\\x84params object[]\\x83c\\x82\tisAbstract\t14\n"
              "16\t16\t5\t3\t1\tN\tS\t\t\t\n"
              "17\t16\t18\t2\t16\tN\\x86S\tx\tint\n"
              "18\t17\t4\t3\t1\tN\tI\tIDisposable\t\t\n"
              "19\t17\t12\t0\t18\tN\\x86I\tM\tvoid\t\tisAbstract\t17\n"
              "20\t17\t15\t0\t18\tN\\x86I\tthis\tint\tint\\x83i\\x82\tisAbstract\t17\n"
              "21\t18\t8\t3\t1\tN\tE\n"
              "22\t18\t9\t0\t21\tN\\x86E\tA\n"
              "23\t18\t9\t0\t21\tN\\x86E\tB\n"
              "24\t19\t11\t3\t1\tN\tD\tvoid\tobject\\x83sender\\x82\t-\t19\n");
}

TEST(CsSymbolConverter, AccessCodes) {
    struct Case {
        const char* member;
        int access;
    };
    // "protected internal" maps to the same code as protected, and a member with no access word
    // gets 2, the same code as private.
    const Case cases[] = {
        {"public int x;", 0},   {"protected int x;", 1},          {"private int x;", 2},
        {"internal int x;", 3}, {"protected internal int x;", 1}, {"int x;", 2},
    };
    for (const Case& c : cases) {
        // Each member is wrapped in its own class, so symbols[0] is always the class and
        // symbols[1] the member.
        LocalSymbolContainer symbols = symbolsOf(std::string("class C { ") + c.member + " }");
        ASSERT_EQ(symbols.size(), 2u) << c.member;
        EXPECT_EQ(symbols[1]->access, c.access) << c.member;
    }
    // types without an access word: internal at file and namespace level,
    // private when nested; interface members are public
    LocalSymbolContainer symbols =
        symbolsOf("class A { class N {} } namespace X { struct B {} } interface I { void F(); }");
    // The six symbols come in declaration order: A, N, X, B, I, F. Index 3 is struct B at
    // namespace level and index 5 is method F of the interface.
    ASSERT_EQ(symbols.size(), 6u);
    EXPECT_EQ(symbols[0]->access, SymbolAccess::Internal);
    EXPECT_EQ(symbols[1]->access, SymbolAccess::Private);
    EXPECT_EQ(symbols[3]->access, SymbolAccess::Internal);
    EXPECT_EQ(symbols[5]->access, SymbolAccess::Public);
}

TEST(CsSymbolConverter, ParameterTextRendersLikeCpp) {
    // In params() only the last name of a qualified type is wrapped in \x81..\x80. The parameter
    // name sits between \x83 and \x82, and parameters are joined by \x84.
    LocalSymbolContainer symbols =
        symbolsOf("class C { void F(ref System.IO.Stream s, out int n, params List<Foo>[] r) {} }");
    auto* f = dynamic_cast<LocalSymbol_FuncBase*>(symbols[1]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->params(), "ref System.IO.\x81Stream\x80\x83s\x82\x84out int\x83n\x82\x84"
                           "params \x81List\x80<\x81"
                           "Foo\x80>[]\x83r\x82");
    StringX text;
    // The display form keeps the parameter names and the match form drops them; both come out
    // without the marker bytes.
    EXPECT_EQ(f->getDisplayName(text),
              "F (ref System.IO.Stream s, out int n, params List<Foo>[] r)");
    EXPECT_EQ(f->getMatchSignature(text), "F (ref System.IO.Stream, out int, params List<Foo>[])");
    EXPECT_TRUE(f->hasBracketedPart());
}

TEST(CsSymbolConverter, FlagsFromModifiers) {
    // symbols[0] is the abstract class, so flags(1) to flags(4) are A, V, O and S in that order.
    // EXPECT_EQ compares the whole mask, so no bit beyond the listed modifiers may be set.
    LocalSymbolContainer symbols = symbolsOf("abstract class C { public abstract void A(); "
                                             "public virtual void V() {} "
                                             "public sealed override void O() {} "
                                             "public new static void S() {} }");
    auto flags = [&](size_t i) {
        return dynamic_cast<LocalSymbol_FuncBase*>(symbols[i])->flagBits();
    };
    // Looks up a flag's bit by its position in kFlagNames. An unknown name yields 0, which turns
    // the matching expectation into a check for no flags at all.
    auto bit = [](std::string_view name) {
        for (int i = 0; i < LocalSymbol_FuncBase::kFlagCount; ++i)
            if (LocalSymbol_FuncBase::kFlagNames[i] == name)
                return uint16_t(1u << i);
        return uint16_t(0);
    };
    EXPECT_EQ(flags(1), bit("isAbstract"));
    EXPECT_EQ(flags(2), bit("isVirtual"));
    EXPECT_EQ(flags(3), bit("isSealed") | bit("isOverride"));
    EXPECT_EQ(flags(4), bit("isNew") | bit("isStatic"));
}

TEST(CsSymbolConverter, NestedTypesAndExplicitImplementations) {
    EXPECT_EQ(listing("class O { class I { void F() {} } void IDisposable.Dispose() {} "
                      "int IList.this[int i] { get { return 0; } } }"),
              "0\t1\t3\t3\t-1\t\tO\tSystem.Object\t\t\n"
              "1\t1\t3\t2\t0\tO\tI\tSystem.Object\t\t\n"
              "2\t1\t12\t2\t1\tO\\x86I\tF\tvoid\t\t-\t1\n"
              "3\t1\t12\t2\t0\tO\tIDisposable.Dispose\tvoid\t\t-\t1\n"
              "4\t1\t15\t2\t0\tO\tIList.this\tint\tint\\x83i\\x82\t-\t1\n");
}

TEST(CsSymbolConverter, NamelessDeclarationsAndUsingAliasesAreNotSymbols) {
    // An alias using, a using static and a nameless class produce no rows at all, and the field
    // inside the nameless class is dropped along with it.
    EXPECT_EQ(listing("using IO = System.IO;\nusing static System.Math;\nclass { int x; }\n"), "");
}

TEST(CsSymbolConverter, BorrowedStreamGivesTheSameSymbols) {
    std::string_view source = "namespace N { class C { int x; void F() {} } }";
    // The same source goes through the overload that borrows a stream the caller keeps.
    StringXCharInputStream in(source);
    LocalSymbolContainer borrowed;
    ASSERT_TRUE(parseCSharpFile(in, borrowed));
    std::string a, b;
    appendSymbolLines(a, borrowed);
    appendSymbolLines(b, symbolsOf(source));
    // Comparing the full listings catches any difference between the two overloads, and the size
    // of 4 (N, C, x, F) rules out both returning nothing.
    EXPECT_EQ(a, b);
    EXPECT_EQ(borrowed.size(), 4u);
}

TEST(CsSymbolConverter, GenericTypeTexts) {
    LocalSymbolContainer symbols =
        symbolsOf("class C { Dictionary<string, List<Foo>> map; int?[] a; }");
    // Only names are wrapped in \x81..\x80: keywords such as string and int stay bare, each
    // generic argument is wrapped separately, and the comma between arguments loses its space. The
    // nullable and array suffixes of int?[] stay unmarked.
    EXPECT_EQ(dynamic_cast<SimpleTypeLocalSymbol*>(symbols[1])->type,
              "\x81"
              "Dictionary\x80<string,\x81List\x80<\x81"
              "Foo\x80>>");
    EXPECT_EQ(dynamic_cast<SimpleTypeLocalSymbol*>(symbols[2])->type, "int?[]");
}

std::string repeated(std::string_view text, size_t count) {
    std::string out;
    // Reserves once, since a single call builds up to 30000 copies.
    out.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

// Hostile nesting: bodies past the limit are stepped over whole, so the tree
// and the recursion over it stay shallow, and every declaration outside the
// deep part, before and after it, is still found.
TEST(CsSymbolConverter, DeepNestingKeepsTheOuterDeclarations) {
    const size_t depth = 30000;
    struct Case {
        const char* name;
        std::string head, open, close, tail;
    };
    // Structs close with the optional "; ". The mixed case opens 100 namespaces named b before the
    // classes named a, so both kinds draw on one limit.
    const Case cases[] = {
        {"classes", "", "class a { ", "} ", ""},
        {"structs", "", "struct a { ", "}; ", ""},
        {"namespaces", "", "namespace a { ", "} ", ""},
        {"namespaces, then classes", repeated("namespace b { ", 100), "class a { ", "} ",
         repeated("} ", 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Before lies ahead of the deep part inside Outer. After and its method F follow it, still
        // inside Outer, and Last comes at file level. Each is found with the right scope only if
        // the skipped bodies' braces are matched.
        std::string source = "namespace Outer { class Before { int x; }\n" + c.head +
                             repeated(c.open, depth) + "int deepest;" + repeated(c.close, depth) +
                             c.tail + "\nclass After { void F() {} } }\nclass Last { }\n";
        LocalSymbolContainer symbols = symbolsOf(source);
        auto find = [&](std::string_view name) -> const LocalSymbol* {
            for (const auto& s : symbols)
                if (s->name() == name)
                    return s.get();
            return nullptr;
        };
        ASSERT_NE(find("Before"), nullptr);
        ASSERT_NE(find("After"), nullptr);
        EXPECT_EQ(find("After")->scope(), "Outer");
        ASSERT_NE(find("F"), nullptr);
        EXPECT_EQ(find("F")->scope(), "Outer\x86"
                                      "After");
        EXPECT_NE(find("Last"), nullptr);
        // "deepest" lies inside the skipped bodies, so it never becomes a symbol.
        EXPECT_EQ(find("deepest"), nullptr);
        size_t nested = 0, longestScope = 0;
        for (const auto& s : symbols) {
            // Counts the symbols named a or b. In the mixed case the 100 namespaces and the
            // classes after them share the same budget, so the total is the same constant for all
            // four layouts.
            if (s->name() == "a" || s->name() == "b")
                ++nested;
            longestScope = std::max(longestScope, s->scope().size());
        }
        // Outer's body and 199 deep ones reach the limit; the next deep
        // declaration is kept without its body.
        EXPECT_EQ(nested, kCsMaxNestedBodies);
        EXPECT_LE(longestScope, kCsMaxScopeText);
    }
}

TEST(CsSymbolConverter, LongScopeTextsStopNesting) {
    // Few levels, long names: the scope text limit applies before the depth limit.
    const std::string name(1000, 'n');
    std::string source;
    // Scope texts use one-byte separators, so the fifth class's scope is 4 × 1000 + 3 = 4003
    // bytes, and its members would need 5004. That class is kept, but its body, including x and
    // the remaining classes, is skipped.
    for (int i = 0; i < 10; ++i)
        source += "class " + name + " { ";
    // Ten "} " close the ten classes, so After starts at file level. Its empty scope shows that
    // the braces of the skipped body were matched.
    source += "int x;" + repeated("} ", 10) + "class After { }";
    LocalSymbolContainer symbols = symbolsOf(source);
    // Four levels of scope fit in 4096 bytes; the fifth class has no body.
    ASSERT_EQ(symbols.size(), 6u);
    for (const auto& s : symbols)
        EXPECT_LE(s->scope().size(), kCsMaxScopeText);
    EXPECT_EQ(symbols[5]->name(), "After");
    EXPECT_EQ(symbols[5]->scope(), "");
}

} // namespace

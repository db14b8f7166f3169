/*
 * Tests the local symbol model. It checks what each LocalSymbol subclass constructor records, how
 * new symbols start, and how function flags pack into bits. It covers the display, signature,
 * match-signature and identity-key renderings, qualified names and scope parts, and how children
 * register with a parent. It also tests LocalSymbolContainer. The container keeps add order unless
 * it is built sorted, in which case it inserts by signed byte order. Its name lookups and batch
 * insertion are covered too. The func helper builds a FuncSpec returning "int" with public access,
 * so cases differ only in name, parameters, scope and trailer.
 */
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kind = int;

// The scope and trailer default to empty. In the renderings below, an empty scope leaves the
// identity key's first field empty, and an empty trailer adds nothing after the brackets.
std::unique_ptr<LocalSymbol_FuncSpec> func(std::string_view name, std::string_view params,
                                           std::string_view scope = "",
                                           std::string_view trailer = "") {
    return std::make_unique<LocalSymbol_FuncSpec>(scope, name, nullptr, "int", params, trailer, 1,
                                                  1, SymbolAccess::Public);
}

// The name is built in a local StringX and copied out as a std::string before that buffer goes
// away.
std::string display(const LocalSymbol& s) {
    StringX out;
    return s.getDisplayName(out).str();
}

TEST(LocalSymbol, ConstructorsSetKindScopeAccessAndParent) {
    LocalSymbol_Namespace ns("", "N", nullptr, 1);
    struct Case {
        std::unique_ptr<LocalSymbol> symbol;
        Kind kind;
        std::string_view scope;
        LocalSymbol* parent;
        uint32_t line;
        int access;
    };
    // FileInclude takes no parent and keeps an empty scope. UsingNamespace and Macro take a parent
    // but still report an empty scope. Kind is a plain int so it compares directly with the
    // LocalSymbolKind constants.
    Case cases[] = {
        {std::make_unique<LocalSymbol_UsingNamespace>("std", &ns, 2),
         LocalSymbolKind::UsingNamespace, "", &ns, 2, 0},
        {std::make_unique<LocalSymbol_FileInclude>("a.h", 3), LocalSymbolKind::FileInclude, "",
         nullptr, 3, 0},
        {std::make_unique<LocalSymbol_Namespace>("N", "M", &ns, 4), LocalSymbolKind::Namespace, "N",
         &ns, 4, 0},
        {std::make_unique<LocalSymbol_Enum>("N", "E", &ns, 5, 2), LocalSymbolKind::Enum, "N", &ns,
         5, 2},
        {std::make_unique<LocalSymbol_EnumConst>("N", "A", &ns, 6, 1), LocalSymbolKind::EnumConst,
         "N", &ns, 6, 1},
        {std::make_unique<LocalSymbol_ClassBase>(LocalSymbolKind::Union, "N", "U", &ns, 7, 3, "",
                                                 ""),
         LocalSymbolKind::Union, "N", &ns, 7, 3},
        {std::make_unique<LocalSymbol_Typedef>("N", "T", &ns, "int", 8, 2),
         LocalSymbolKind::Typedef, "N", &ns, 8, 2},
        {std::make_unique<LocalSymbol_Var>("N", "v", &ns, "int", 9, 2), LocalSymbolKind::Var, "N",
         &ns, 9, 2},
        {std::make_unique<LocalSymbol_Const>("N", "c", &ns, "int", 10, 1), LocalSymbolKind::Const,
         "N", &ns, 10, 1},
        {std::make_unique<LocalSymbol_Property>("N", "p", &ns, "int", 11, 0),
         LocalSymbolKind::Property, "N", &ns, 11, 0},
        {std::make_unique<LocalSymbol_Event>("N", "e", &ns, "H", 12, 0), LocalSymbolKind::Event,
         "N", &ns, 12, 0},
        {std::make_unique<LocalSymbol_Macro>("M", &ns, 13), LocalSymbolKind::Macro, "", &ns, 13, 0},
        {std::make_unique<LocalSymbol_Delegate>("N", "D", &ns, "void", "", 14, 14, 0),
         LocalSymbolKind::Delegate, "N", &ns, 14, 0},
        {std::make_unique<LocalSymbol_FuncBody>("N", "f", &ns, "void", "", "", 15, 16, 2),
         LocalSymbolKind::FuncBody, "N", &ns, 15, 2},
        {std::make_unique<LocalSymbol_FuncSpec>("N", "g", &ns, "void", "", "", 17, 17, 1),
         LocalSymbolKind::FuncSpec, "N", &ns, 17, 1},
        {std::make_unique<LocalSymbol_Indexer>("N", "this", &ns, "int", "int", 18, 18, 0),
         LocalSymbolKind::Indexer, "N", &ns, 18, 0},
        {std::make_unique<LocalSymbol_OverloadedOperator>("N", "operator +", &ns, "N", "N", "", 19,
                                                          19, 0),
         LocalSymbolKind::OverloadedOperator, "N", &ns, 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol->name());
        EXPECT_EQ(c.symbol->kind, c.kind);
        EXPECT_EQ(c.symbol->scope(), c.scope);
        EXPECT_EQ(c.symbol->parent, c.parent);
        EXPECT_EQ(c.symbol->line, c.line);
        EXPECT_EQ(c.symbol->access, c.access);
        // Every freshly built symbol is detached from storage: it owns its strings, has no
        // database, and all three stored offsets are -1.
        EXPECT_TRUE(c.symbol->ownsStrings());
        EXPECT_EQ(c.symbol->recordOffset, -1);
        EXPECT_EQ(c.symbol->relationsOffset, -1);
        EXPECT_EQ(c.symbol->parentOffset, -1);
        EXPECT_EQ(c.symbol->database, nullptr);
    }
}

TEST(LocalSymbol, NewSymbolsStartCleared) {
    // New macros are not object-like and have empty params and body. Properties have neither
    // accessor. Functions have no flags and open with '(', while indexers use square brackets.
    LocalSymbol_Macro m("M", nullptr, 1);
    EXPECT_FALSE(m.objectLike);
    EXPECT_TRUE(m.params.empty());
    EXPECT_TRUE(m.body.empty());
    LocalSymbol_Property p("", "P", nullptr, "int", 1, 0);
    EXPECT_FALSE(p.hasGetter);
    EXPECT_FALSE(p.hasSetter);
    auto f = func("f", "int");
    EXPECT_EQ(f->flagBits(), 0);
    EXPECT_EQ(f->openBracket, '(');
    LocalSymbol_Indexer ix("", "this", nullptr, "int", "int", 1, 1, 0);
    EXPECT_EQ(ix.openBracket, '[');
    EXPECT_EQ(ix.closeBracket, ']');
}

TEST(LocalSymbol, FlagBitsFollowTheDeclaredOrder) {
    auto f = func("f", "");
    f->isVirtual = true;
    f->isConst = true;
    f->isNew = true;
    // flagBits packs each bool by its declared position: isVirtual is bit 0, isConst bit 2 and
    // isNew bit 11, so the three together give 1 + 4 + 2048 = 0x805.
    EXPECT_EQ(f->flagBits(), (1 << 0) | (1 << 2) | (1 << 11));
    // setFlagBits overwrites every flag from the mask. Bits 6 and 9 set isOperator and isSealed,
    // and isVirtual and isConst, set just before, become false.
    f->setFlagBits(1 << 6 | 1 << 9);
    EXPECT_TRUE(f->isOperator);
    EXPECT_TRUE(f->isSealed);
    EXPECT_FALSE(f->isVirtual);
    EXPECT_FALSE(f->isConst);
    EXPECT_EQ(LocalSymbol_FuncBase::kFlagNames[0], "isVirtual");
    EXPECT_EQ(LocalSymbol_FuncBase::kFlagNames[11], "isNew");
}

TEST(LocalSymbol, FunctionRenderings) {
    struct Case {
        const char* why;
        std::unique_ptr<LocalSymbol_FuncBase> f;
        bool isConst;
        std::string_view display, signature, matchSignature, identityKey;
    };
    // Across these cases, the display name adds " const" after the brackets. Signature and match
    // signature leave const out, and the match signature drops parameter names and defaults. The
    // identity key joins scope, name, "c" when const, and the types-only list with '&', so const
    // f() gives "&f&c&". A trailer appears only in the signature forms, between blanks.
    Case cases[] = {
        {"no parameters renders an empty pair of brackets", func("f", ""), false, "f ()", "f ()",
         "f ()", "&f&&"},
        {"const continues the display name", func("f", ""), true, "f () const", "f ()", "f ()",
         "&f&c&"},
        {"a named parameter with a default value",
         func("g",
              "int\x83x\x82\x85"
              "0",
              "N\x86"
              "C"),
         false, "g (int x = 0)", "g (int x = 0)", "g (int)",
         "N\x86"
         "C&g&&int"},
        {"a variable argument list ends every form",
         func("printf", "const char*\x83"
                        "fmt\x82\x84\x86\x86\x86"),
         false, "printf (const char* fmt, ...)", "printf (const char* fmt, ...)",
         "printf (const char*, ...)", "&printf&&const char*, ..."},
        {"a trailer goes between blanks in the long forms", func("h", "int", "", "throw()"), true,
         "h (int) const", "h (int) throw() ", "h (int) throw() ", "&h&c&int"},
        {"an indexer shows square brackets",
         std::make_unique<LocalSymbol_Indexer>("", "this", nullptr, "int", "int\x83i\x82", 1, 1, 0),
         false, "this [int i]", "this [int i]", "this [int]", "&this&&int"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        // isConst is set after construction, because func takes no const argument, and before the
        // renderings, which read it.
        c.f->isConst = c.isConst;
        StringX out;
        EXPECT_EQ(display(*c.f), c.display);
        // The same StringX is reused for three calls. The clean expected strings show each getter
        // replaces what out held rather than appending to it.
        EXPECT_EQ(c.f->getSignature(out).view(), c.signature);
        EXPECT_EQ(c.f->getMatchSignature(out).view(), c.matchSignature);
        EXPECT_EQ(c.f->getIdentityKey(out).view(), c.identityKey);
    }
}

TEST(LocalSymbol, BodyAndDeclarationShareAnIdentityKeyDespiteParameterNames) {
    auto declaration = func("f", "int\x83"
                                 "a\x82\x85"
                                 "1");
    LocalSymbol_FuncBody body("", "f", nullptr, "int", "int\x83q\x82", "", 9, 12, 0);
    StringX a, b;
    // The identity key and match signature use parameter types only, so the names a and q and the
    // default value 1 don't separate a declaration from its body.
    EXPECT_EQ(declaration->getIdentityKey(a), body.getIdentityKey(b));
    EXPECT_EQ(declaration->getMatchSignature(a), body.getMatchSignature(b));
    declaration->isConst = true;
    // Making only the declaration const changes its key, because const enters the identity key.
    EXPECT_NE(declaration->getIdentityKey(a), body.getIdentityKey(b));
}

TEST(LocalSymbol, HasBracketedPart) {
    // True when the parameters contain a kTypeRefStart to kTypeRefEnd bracketed type. A name
    // marked by kNameStart and kNameEnd does not count.
    EXPECT_TRUE(func("f", "\x81"
                          "CString\x80")
                    ->hasBracketedPart());
    EXPECT_FALSE(func("f", "int\x83x\x82")->hasBracketedPart());
}

TEST(LocalSymbol, ClassDisplayNameAndBases) {
    LocalSymbol_ClassBase c(LocalSymbolKind::Class, "", "Button", nullptr, 1, 0, "sealed", "x");
    c.bases = {"Control", "IClickable", "Control"};
    // The display name appends the string given after access, after a blank, as in "Button
    // sealed". When that string is empty, as for S, no blank is added.
    EXPECT_EQ(display(c), "Button sealed");
    // findBase returns the index of the first exact match, so the repeated Control gives 0. The
    // prefix "Contro" matches nothing and gives -1.
    EXPECT_EQ(c.findBase("Control"), 0);
    EXPECT_EQ(c.findBase("IClickable"), 1);
    EXPECT_EQ(c.findBase("Contro"), -1);
    LocalSymbol_ClassBase plain(LocalSymbolKind::Struct, "", "S", nullptr, 1, 0, "", "x");
    EXPECT_EQ(display(plain), "S");
    LocalSymbol_Var v("", "v", nullptr, "int", 1, 0);
    EXPECT_EQ(display(v), "v");
}

TEST(LocalSymbol, QualifiedNamesAndScopeParts) {
    struct Case {
        std::string_view scope, name;
        std::string_view qualified, dotted, scopeOnly;
        int parts;
        std::vector<std::string_view> each;
    };
    const Case cases[] = {
        {"", "g", "g", "g", "", 1, {"g"}},
        {"N",
         "f",
         "N\x86"
         "f",
         "N.f",
         "N",
         2,
         {"N", "f"}},
        {"A\x86"
         "B",
         "m",
         "A\x86"
         "B\x86m",
         "A.B.m",
         "A.B",
         3,
         {"A", "B", "m"}},
    };
    // For scope A, B and name m, the qualified name joins the three with kScopeSeparator. The
    // display forms swap in ".", and the scope-only display omits the name. scopePartCount is 3,
    // counting the name as the last part. scopePart returns empty for any index outside 0 to count
    // minus 1.
    for (const Case& c : cases) {
        LocalSymbol_Var v(c.scope, c.name, nullptr, "int", 1, 0);
        StringX out;
        EXPECT_EQ(v.getQualifiedName(out).view(), c.qualified);
        EXPECT_EQ(v.getQualifiedDisplay(out, ".").view(), c.dotted);
        EXPECT_EQ(v.getScopeDisplay(out, ".").view(), c.scopeOnly);
        ASSERT_EQ(v.scopePartCount(), c.parts);
        for (int i = 0; i < c.parts; ++i)
            EXPECT_EQ(v.scopePart(i), c.each[i]) << i;
        EXPECT_EQ(v.scopePart(c.parts), "");
        EXPECT_EQ(v.scopePart(-1), "");
    }
}

TEST(LocalSymbol, RegisterWithParentAppendsInOrder) {
    LocalSymbol_ClassBase c(LocalSymbolKind::Class, "", "C", nullptr, 1, 0, "", "");
    LocalSymbol_Var a("C", "a", &c, "int", 2, 0);
    LocalSymbol_Var b("C", "b", &c, "int", 3, 0);
    LocalSymbol_Var orphan("", "o", nullptr, "int", 4, 0);
    // registerWithParent appends to the parent's children in call order, with each child's
    // recordOffset still -1. Calling it on a symbol with a null parent is accepted.
    a.registerWithParent();
    b.registerWithParent();
    orphan.registerWithParent();
    ASSERT_EQ(c.children.size(), 2u);
    EXPECT_EQ(c.children[0].symbol, &a);
    EXPECT_EQ(c.children[1].symbol, &b);
    EXPECT_EQ(c.children[0].recordOffset, -1);
    EXPECT_TRUE(orphan.children.empty());
}

TEST(LocalSymbol, RenamingKeepsOwnedCopies) {
    auto f = func("old", "int");
    std::string name = "anonymous_1";
    // setName copies its argument, so later changing name leaves the symbol's name as
    // "anonymous_1".
    f->setName(name);
    f->setScope(f->scope()); // assigning from itself must not read freed bytes
    f->setParams(f->params());
    name = "changed";
    EXPECT_EQ(f->name(), "anonymous_1");
    EXPECT_EQ(f->params(), "int");
}

// Codes 0 to 3 have words. Code 4 gives an empty word.
TEST(SymbolAccess, OnlyTheFirstFourCodesHaveAWord) {
    EXPECT_EQ(SymbolAccess::word(0), "public");
    EXPECT_EQ(SymbolAccess::word(1), "protected");
    EXPECT_EQ(SymbolAccess::word(2), "private");
    EXPECT_EQ(SymbolAccess::word(3), "internal");
    EXPECT_EQ(SymbolAccess::word(4), "");
}

std::vector<std::string> names(const LocalSymbolContainer& c) {
    std::vector<std::string> out;
    for (const auto& s : c)
        out.emplace_back(s->name());
    return out;
}

TEST(LocalSymbolContainer, UnsortedAppends) {
    LocalSymbolContainer c;
    // A container built without the sorted flag keeps add order: b, a, c.
    for (const char* n : {"b", "a", "c"})
        c.add(func(n, ""));
    EXPECT_EQ(names(c), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(LocalSymbolContainer, SortedInsertsBySignedBytes) {
    // Marker bytes are negative as signed chars, so they sort before letters;
    // a name sorts before its extensions; equal names keep insertion order.
    LocalSymbolContainer c(true);
    // add returns the stored symbol, so the two "ab" pointers can be compared with indexes 3 and 4
    // to show which copy sits where.
    LocalSymbol* first = c.add(func("ab", ""));
    c.add(func("b", ""));
    c.add(func("a", ""));
    c.add(func("\x86z", ""));
    c.add(func("B", ""));
    c.add(func("abc", ""));
    LocalSymbol* second = c.add(func("ab", ""));
    EXPECT_EQ(names(c), (std::vector<std::string>{"\x86z", "B", "a", "ab", "ab", "abc", "b"}));
    EXPECT_EQ(c[3], first);
    EXPECT_EQ(c[4], second);
}

// containsName ignores scope. containsNameInScope needs the scope to match exactly, so neither an
// empty scope nor a longer nested one matches "N".
TEST(LocalSymbolContainer, ContainsNameAndNameInScope) {
    LocalSymbolContainer c;
    c.add(func("f", "", "N"));
    EXPECT_TRUE(c.containsName("f"));
    EXPECT_FALSE(c.containsName("g"));
    EXPECT_TRUE(c.containsNameInScope("f", "N"));
    EXPECT_FALSE(c.containsNameInScope("f", ""));
    EXPECT_FALSE(c.containsNameInScope("f", "N\x86M"));
}

TEST(LocalSymbol, ChildListGrowsGeometrically) {
    // A class of many members: the list is reallocated a logarithmic number
    // of times, not once per few members (which made large classes quadratic).
    LocalSymbol_Namespace parent("", "N", nullptr, 1);
    const size_t count = 100000;
    // The members are kept alive through the loop because the parent's children list points at
    // them.
    std::vector<std::unique_ptr<LocalSymbol>> members;
    members.reserve(count);
    size_t reallocations = 0;
    const LocalSymbolChild* storage = nullptr;
    for (size_t i = 0; i < count; ++i) {
        members.push_back(
            std::make_unique<LocalSymbol_Var>("N", "m", &parent, "int", 1, SymbolAccess::Public));
        members.back()->registerWithParent();
        // A change in children.data() means the storage moved. Counting these changes over 100000
        // registrations measures reallocations; 40 is well above log2 of 100000, which is about
        // 17.
        if (parent.children.data() != storage) {
            storage = parent.children.data();
            ++reallocations;
        }
    }
    ASSERT_EQ(parent.children.size(), count);
    EXPECT_EQ(parent.children.back().symbol, members.back().get());
    EXPECT_LE(reallocations, 40u);
}

TEST(LocalSymbolContainer, InsertAllPlacesEachBeforeItsIndex) {
    LocalSymbolContainer c;
    c.add(func("a", ""));
    c.add(func("b", ""));
    c.add(func("c", ""));
    std::vector<LocalSymbolContainer::Insertion> insertions;
    insertions.push_back({0, func("0", "")});
    insertions.push_back({2, func("2", "")});
    insertions.push_back({2, func("2'", "")});
    insertions.push_back({3, func("3", "")});
    // Each Insertion goes before the existing element at its index, and insertions sharing an
    // index keep their list order. An index equal to the size appends. So 0 lands before a, 2 and
    // 2' before c, and 3 at the end.
    c.insertAll(std::move(insertions));
    EXPECT_EQ(names(c), (std::vector<std::string>{"0", "a", "b", "2", "2'", "c", "3"}));
}

} // namespace

/*
 * Tests LocalSymbolDatabase, which packs a container of symbols into a symbol table of records and
 * a relations table of parent and child links, and reads them back. store() gives each symbol its
 * record offset, relations offset and database pointer. readSymbol() builds one detached symbol
 * whose children carry offsets only. loadAll() rebuilds a whole container with parent and child
 * pointers resolved, as base-class symbols whose texts refer into the table. The iterators walk
 * records in table order, either all of them or the ones a FilterFinder accepts. The last tests
 * corrupt the tables and check that every walk stays bounded.
 */
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/FilterFinder.h"
#include "symbols/LocalDatabaseIterator.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

// The symbol's own class; a function so that the smart pointer is read outside typeid.
const std::type_info& dynamicType(const LocalSymbol& symbol) {
    return typeid(symbol);
}

// N { class C { int a; void f(); }; }  plus a free variable, in source order.
struct Sample {
    LocalSymbolContainer symbols;
    // Raw pointers to symbols the container owns, kept so tests can compare their offsets after
    // store().
    LocalSymbol *ns, *cls, *a, *f, *free;

    Sample() {
        ns = symbols.add(std::make_unique<LocalSymbol_Namespace>("", "N", nullptr, 1));
        cls = symbols.add(std::make_unique<LocalSymbol_ClassBase>(LocalSymbolKind::Class, "N", "C",
                                                                  ns, 2, 0, "", ""));
        a = symbols.add(std::make_unique<LocalSymbol_Var>("N\x86"
                                                          "C",
                                                          "a", cls, "int", 3, 2));
        f = symbols.add(std::make_unique<LocalSymbol_FuncSpec>("N\x86"
                                                               "C",
                                                               "f", cls, "void", "", "", 4, 4, 0));
        free = symbols.add(std::make_unique<LocalSymbol_Var>("", "count", nullptr, "int", 6, 0));
        // Registering only after all symbols are added gives each parent its children in source
        // order.
        for (const auto& s : symbols)
            s->registerWithParent();
    }
};

std::vector<std::string> names(const LocalSymbolContainer& c) {
    std::vector<std::string> out;
    for (const auto& s : c)
        out.emplace_back(s->name());
    return out;
}

TEST(LocalSymbolDatabase, StoreGivesOffsetsAndRelations) {
    Sample s;
    LocalSymbolDatabase db;
    // store() returns 0 here; in the giant-macro test it returns 1 when one symbol is left out.
    EXPECT_EQ(db.store(s.symbols), 0);
    EXPECT_EQ(db.recordCount(), 5u);
    EXPECT_EQ(s.ns->recordOffset, 0);
    for (const auto& sym : s.symbols)
        EXPECT_EQ(sym->database, &db);
    // A symbol with neither parent nor children has no entry.
    EXPECT_EQ(s.free->relationsOffset, -1);
    EXPECT_EQ(db.readSymbol(s.free->recordOffset)->relationsOffset, -1);

    auto cls = db.readSymbol(s.cls->recordOffset);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->parentOffset, s.ns->recordOffset);
    ASSERT_EQ(cls->children.size(), 2u);
    EXPECT_EQ(cls->children[0].recordOffset, s.a->recordOffset);
    EXPECT_EQ(cls->children[1].recordOffset, s.f->recordOffset);
    // A single read fills in child offsets but no symbol pointers; only loadAll links symbols.
    EXPECT_EQ(cls->children[0].symbol, nullptr);
    EXPECT_EQ(cls->database, &db);
    EXPECT_EQ(cls->recordOffset, s.cls->recordOffset);
}

TEST(LocalSymbolDatabase, ChildStoredBeforeItsParentStillFindsIt) {
    // Sorted by name: the member "a" comes before its class "c".
    LocalSymbolContainer sorted(true);
    auto* z =
        sorted.add(std::make_unique<LocalSymbol_ClassBase>(3, "", "c", nullptr, 1, 0, "", ""));
    auto* a = sorted.add(std::make_unique<LocalSymbol_Var>("c", "a", z, "int", 2, 0));
    a->registerWithParent();
    ASSERT_EQ(sorted[0], a);
    LocalSymbolDatabase db;
    db.store(sorted);
    // The parent link and the child link both point at the right records even though the child was
    // stored first.
    EXPECT_EQ(db.readSymbol(a->recordOffset)->parentOffset, z->recordOffset);
    EXPECT_EQ(db.readSymbol(z->recordOffset)->children[0].recordOffset, a->recordOffset);
}

TEST(LocalSymbolDatabase, LoadAllResolvesParentsAndChildren) {
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    LocalSymbolContainer back;
    EXPECT_TRUE(db.loadAll(back));
    ASSERT_EQ(names(back), names(s.symbols));
    EXPECT_EQ(back[0]->parent, nullptr);
    // Parent and child pointers point at symbols inside the new container, not at the originals.
    EXPECT_EQ(back[1]->parent, back[0]);
    EXPECT_EQ(back[2]->parent, back[1]);
    ASSERT_EQ(back[1]->children.size(), 2u);
    EXPECT_EQ(back[1]->children[0].symbol, back[2]);
    EXPECT_EQ(back[1]->children[1].symbol, back[3]);
    EXPECT_EQ(back[4]->parent, nullptr);
    for (const auto& sym : back) {
        // The loaded symbols do not own their texts; they view the database's table.
        EXPECT_FALSE(sym->ownsStrings());
        EXPECT_EQ(sym->database, &db);
    }
    // Base parts only, whatever the kind.
    EXPECT_EQ(dynamicType(*back[3]), typeid(LocalSymbol));
    EXPECT_EQ(back[3]->kind, LocalSymbolKind::FuncSpec);
}

TEST(LocalSymbolDatabase, StoringSymbolsReadFromTheSameTable) {
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    LocalSymbolContainer back;
    ASSERT_TRUE(db.loadAll(back));
    // The texts being written point into the table that store() replaces, so the result is only
    // right if store() keeps reading them until it is done.
    db.store(back); // the texts being written view the table being rewritten
    LocalSymbolContainer again;
    ASSERT_TRUE(db.loadAll(again));
    EXPECT_EQ(names(again), names(s.symbols));
    EXPECT_EQ(again[2]->scope(), "N\x86"
                                 "C");
    EXPECT_EQ(again[2]->parent, again[1]);
}

TEST(LocalSymbolDatabase, EmptyFile) {
    LocalSymbolContainer none;
    LocalSymbolDatabase db;
    db.store(none);
    EXPECT_EQ(db.recordCount(), 0u);
    EXPECT_EQ(db.symbolTable().size(), 0u);
    LocalSymbolContainer back;
    EXPECT_TRUE(db.loadAll(back));
    EXPECT_TRUE(back.empty());
    LocalDatabaseIterator_Full full(db);
    EXPECT_TRUE(full.isDone());
    FilterFinder finder("");
    LocalDatabaseIterator_Filter filter(db, finder);
    EXPECT_TRUE(filter.isDone());
    // No record exists at offset 0, so the read gives null.
    EXPECT_EQ(db.readSymbol(0), nullptr);
}

TEST(LocalSymbolDatabase, TablesAreTrimmedAndClearGivesMemoryBack) {
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    // After store() both tables have no spare capacity.
    EXPECT_EQ(db.symbolTable().capacity(), db.symbolTable().size());
    EXPECT_EQ(db.relationsTable().capacity(), db.relationsTable().size());
    // Entries of N (1 child), C (2 children), a and f (none); count has none.
    EXPECT_EQ(db.relationsTable().size(), 4u * ((2 + 1) + (2 + 2) + 2 + 2));
    db.clear();
    EXPECT_EQ(db.recordCount(), 0u);
    EXPECT_EQ(db.symbolTable().size(), 0u);
    // clear() shrinks the table's capacity to at most kSlack.
    EXPECT_LE(db.symbolTable().capacity(), LocalSymbolDatabase::kSlack);
    LocalSymbolContainer back;
    EXPECT_TRUE(db.loadAll(back));
    EXPECT_TRUE(back.empty());
}

TEST(LocalSymbolDatabase, GiantMacroIsLeftOutAndTheRestStays) {
    LocalSymbolContainer c;
    auto big = std::make_unique<LocalSymbol_Macro>("BIG", nullptr, 1);
    // A 70000-byte body is too large for a record, so store() leaves this symbol out.
    big->body = std::string(70000, 'x');
    auto* bigRaw = c.add(std::move(big));
    auto* after = c.add(std::make_unique<LocalSymbol_Macro>("SMALL", nullptr, 2));
    LocalSymbolDatabase db;
    EXPECT_EQ(db.store(c), 1);
    // The skipped macro keeps offset -1, and SMALL takes offset 0 as the first record.
    EXPECT_EQ(bigRaw->recordOffset, -1);
    EXPECT_EQ(after->recordOffset, 0);
    EXPECT_EQ(db.recordCount(), 1u);
    LocalSymbolContainer back;
    EXPECT_TRUE(db.loadAll(back));
    EXPECT_EQ(names(back), std::vector<std::string>{"SMALL"});
}

TEST(LocalSymbolDatabase, ReadBaseIntoReusedStorage) {
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    LocalSymbol view;
    // readBase fills a caller-supplied symbol, so the same storage can be reused across reads.
    ASSERT_TRUE(db.readBase(s.f->recordOffset, view));
    EXPECT_EQ(view.name(), "f");
    EXPECT_EQ(view.kind, LocalSymbolKind::FuncSpec);
    EXPECT_EQ(view.recordOffset, s.f->recordOffset);
    ASSERT_TRUE(db.readBase(s.free->recordOffset, view));
    EXPECT_EQ(view.name(), "count");
    EXPECT_EQ(view.scope(), "");
    EXPECT_FALSE(db.readBase(-1, view));
    // Offset -1 and an offset equal to the table size are both rejected.
    EXPECT_FALSE(db.readBase(static_cast<int32_t>(db.symbolTable().size()), view));
}

TEST(LocalDatabaseIterator, FullWalksEveryRecordAndPositions) {
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    LocalDatabaseIterator_Full it(db);
    EXPECT_EQ(it.count(), 5);
    std::vector<int32_t> offsets;
    for (it.first(); !it.isDone(); it.next())
        offsets.push_back(it.currentOffset());
    EXPECT_EQ(offsets,
              (std::vector<int32_t>{s.ns->recordOffset, s.cls->recordOffset, s.a->recordOffset,
                                    s.f->recordOffset, s.free->recordOffset}));
    // Positions count records in table order, so position 3 is the fourth symbol, f.
    it.setPosition(3);
    ASSERT_FALSE(it.isDone());
    EXPECT_EQ(it.currentSymbol()->name(), "f");
    LocalSymbol view;
    EXPECT_TRUE(it.currentBase(view));
    EXPECT_EQ(view.name(), "f");
    // Position 5 equals the record count, and any position past it is also done.
    it.setPosition(5);
    EXPECT_TRUE(it.isDone());
    it.setPosition(500);
    EXPECT_TRUE(it.isDone());
}

TEST(LocalDatabaseIterator, FilterKeepsQualifiedMatchesInTableOrder) {
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    struct Case {
        std::string_view filter;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"", {"N", "C", "a", "f", "count"}},
        {"c", {"C", "count"}},
        {"C::a", {"a"}},
        {"N::f", {"f"}},
        {"::C::f", {}},
        {"x", {}},
    };
    // Hits come in table order, and count() equals the number of symbols the loop visits.
    for (const Case& c : cases) {
        FilterFinder finder(c.filter);
        LocalDatabaseIterator_Filter it(db, finder);
        std::vector<std::string> found;
        for (it.first(); !it.isDone(); it.next())
            found.emplace_back(it.currentSymbol()->name());
        EXPECT_EQ(found, c.names) << c.filter;
        EXPECT_EQ(it.count(), static_cast<int>(c.names.size()));
    }
}

// Byte surgery on a stored table: every walk stays inside it and stops.
TEST(LocalSymbolDatabase, GarbledTablesAreWalkedSafely) {
    // For each byte and each of three flips, the tables are reloaded with a record count of 5.
    Sample s;
    LocalSymbolDatabase good;
    good.store(s.symbols);
    std::vector<uint8_t> table(good.symbolTable().data(),
                               good.symbolTable().data() + good.symbolTable().size());
    std::vector<uint8_t> relations(good.relationsTable().data(),
                                   good.relationsTable().data() + good.relationsTable().size());
    for (size_t i = 0; i < table.size(); ++i) {
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            auto bad = table;
            bad[i] ^= flip;
            LocalSymbolDatabase db;
            db.symbolTable().assign(bad.data(), static_cast<uint32_t>(bad.size()), 5);
            db.relationsTable().assign(relations.data(), static_cast<uint32_t>(relations.size()),
                                       0);
            LocalSymbolContainer back;
            // loadAll may fail on a damaged table, but it must never return more than the stated
            // count.
            db.loadAll(back);
            EXPECT_LE(back.size(), 5u);
            LocalDatabaseIterator_Full it(db);
            int steps = 0;
            // The walk is capped at 100 steps so that an endless walk fails the test instead of
            // hanging; it must end within 5.
            for (it.first(); !it.isDone() && steps < 100; it.next(), ++steps)
                it.currentSymbol();
            EXPECT_LE(steps, 5);
            FilterFinder finder("*a");
            LocalDatabaseIterator_Filter filter(db, finder);
            EXPECT_LE(filter.count(), 5);
        }
    }
}

TEST(LocalSymbolDatabase, ImplausibleRelationsAreRefused) {
    Sample s;
    LocalSymbolDatabase good;
    good.store(s.symbols);
    std::vector<uint8_t> relations(good.relationsTable().data(),
                                   good.relationsTable().data() + good.relationsTable().size());
    // The class's relations entry. Its second 32-bit word is the child count, which becomes
    // 0x7F0000FF after the two byte writes below.
    const int32_t clsEntry = s.cls->relationsOffset;
    relations[clsEntry + 4] = 0xFF; // child count 0x7FFFFFFF-ish
    relations[clsEntry + 7] = 0x7F;
    LocalSymbolDatabase db;
    db.symbolTable().assign(good.symbolTable().data(), good.symbolTable().size(), 5);
    db.relationsTable().assign(relations.data(), static_cast<uint32_t>(relations.size()), 0);
    auto cls = db.readSymbol(s.cls->recordOffset);
    ASSERT_NE(cls, nullptr);
    // A single read gets no children from the implausible count.
    EXPECT_TRUE(cls->children.empty());
    LocalSymbolContainer back;
    // loadAll reports failure, yet all 5 records still load.
    EXPECT_FALSE(db.loadAll(back));
    EXPECT_EQ(back.size(), 5u);
}

} // namespace

/*
 * Tests SymbolResolver on symbols split across a header and two source files, and ClassMemberList
 * ordering and filtering on one small class. The helper where prints the entry a lookup returns as
 * "kind name path", or "none". symbolNamed turns a file's symbol back into a LocalSymbol that the
 * resolver can take.
 */
#include "DatabaseFixture.h"

#include "symbols/FilterFinder.h"
#include "symbols/index/ClassMemberList.h"
#include "symbols/index/SymbolResolver.h"

#include <gtest/gtest.h>

namespace {

// Reads the record key at the entry's offset in its file's table, so the text shows what the
// stored record says, not the value the test asked for.
std::string where(const DatabaseFixture& f, std::optional<GlobalIndexEntry> e) {
    if (!e)
        return "none";
    const ProjectFile* file = f.db.fileById(e->fileId);
    RecordKey k = RecordKey::read(file->symbols().symbolTable(), e->recordOffset);
    return std::to_string(k.kind) + " " + std::string(k.name) + " " +
           file->info().GetFullPath().str();
}

// Loads every symbol into a scratch container and then reads the first one named name again from
// its record offset. The returned symbol is owned by the caller, while the container goes away on
// return; with no such name the result is null.
std::unique_ptr<LocalSymbol> symbolNamed(const ProjectFile& file, std::string_view name) {
    LocalSymbolContainer all(false);
    file.symbols().loadAll(all);
    for (const auto& s : all)
        if (s->name() == name)
            return file.symbols().readSymbol(s->recordOffset);
    return nullptr;
}

TEST(SymbolResolver, CounterpartIsTheBodyOrDeclarationInTheNearestFolder) {
    // Two files hold a "Run int" of the same kind, /q/c.cpp and /p/src/c.cpp. The expected answer
    // is the one in /p/src, which shares the /p folder with the header.
    DatabaseFixture f({
        {"/p/inc/c.h", "3 - C\n13 C Run int\n13 C Stop\n"},
        {"/q/c.cpp", "12 C Run int\n"},
        {"/p/src/c.cpp", "12 C Run int\n12 C Run long\n12 C Orphan\n"},
    });
    const GlobalIndexPage& all = f.db.indexes().allSymbols.page();
    const GlobalIndexPage& top = f.db.indexes().topLevelTypes.page();
    const ProjectFile& h = *f.file("/p/inc/c.h");
    const ProjectFile& cpp = *f.file("/p/src/c.cpp");
    auto run = symbolNamed(h, "Run");
    EXPECT_EQ(where(f, SymbolResolver::findCounterpart(f.db, all, top, *run, h)),
              "12 Run /p/src/c.cpp");
    // The first Run in c.cpp is the "int" one, so its counterpart is the header's "Run int".
    auto body = symbolNamed(cpp, "Run");
    EXPECT_EQ(where(f, SymbolResolver::findCounterpart(f.db, all, top, *body, cpp)),
              "13 Run /p/inc/c.h");
    // No body: the variant finds nothing, the counterpart nothing either.
    auto stop = symbolNamed(h, "Stop");
    // Stop appears only in the header, with no entry of the other kind anywhere, so findBody finds
    // nothing.
    EXPECT_EQ(where(f, SymbolResolver::findBody(f.db, all, *stop, h)), "none");
    // A body without declaration defined outside its class: the class.
    auto orphan = symbolNamed(cpp, "Orphan");
    // Orphan has no partner of the other kind, so the expected answer is the class C record from
    // the header.
    EXPECT_EQ(where(f, SymbolResolver::findCounterpart(f.db, all, top, *orphan, cpp)),
              "3 C /p/inc/c.h");
}

// Lists the first class of /p/k.cs in the mode that the option names, keeps the members the filter
// lets through, and returns their names, each followed by a space.
std::string memberNames(DatabaseFixture& f, std::string_view option, std::string_view filter) {
    const ProjectFile& file = *f.file("/p/k.cs");
    ClassMemberList list(f.db, f.db.indexes().allSymbols.page(), file, file.classOffsets()[0],
                         ClassMemberList::modeFromOption(option), false);
    list.fill(FilterFinder(filter));
    std::string out;
    for (const auto& m : list.members())
        out += std::string(m.member->name()) + " ";
    return out;
}

TEST(ClassMemberList, SortsByAccessAlphabeticallyOrInDeclarationOrder) {
    DatabaseFixture f({{"/p/k.cs", "class K {\n"
                                   "  private int b;\n"
                                   "  public void Zed() {}\n"
                                   "  public int a;\n"
                                   "  protected void Alpha() {}\n"
                                   "  public void Beta() {}\n"
                                   "}\n"}});
    // Public members come first, then protected, then private. An option named "Other" gives the
    // same list here.
    EXPECT_EQ(memberNames(f, "Access", ""), "Beta Zed a Alpha b ");
    EXPECT_EQ(memberNames(f, "Other", ""), "Beta Zed a Alpha b ");
    // Names sorted with the capitals first, so "Zed" comes before "a".
    EXPECT_EQ(memberNames(f, "Alpha", ""), "Alpha Beta Zed a b ");
    EXPECT_EQ(memberNames(f, "DeclOrder", ""), "b Zed a Alpha Beta ");
    // The filter keeps only a and Alpha, and they stay in declaration order.
    EXPECT_EQ(memberNames(f, "DeclOrder", "*a"), "a Alpha ");
}

} // namespace

// The commands' conversation with the IDE adapter.
#include "CodeBaseFixture.h"

#include "codegen/MethodBodyCommands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GenerateMethodBodies, PreparesThenFocusesAndInsertsEachBodyOnItsOwn) {
    CodeBaseFixture f;
    // T declares a, b and c, and t.cpp defines b.
    ProjectFile* h = f.add("t.h", "struct T { void a(); void b(); void c(); };\n");
    f.add("t.cpp", "#include \"t.h\"\nvoid T::b() {}\n");
    ScriptedIde ide;
    GenerateMethodBodies(f.db, ide, compactOptions(), h->info().GetFullPath().view());
    // Prepare comes once; then each missing body gets its own focus and insert, in declaration
    // order: a, then c.
    EXPECT_EQ(ide.calls, "prepare focus insert[void T::a()\n{\n}\n] "
                         "focus insert[void T::c()\n{\n}\n] ");
}

TEST(GenerateMethodBodies, SeesWhatThePrepareHookParsed) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("t.h", "struct T { void a(); };\n");
    ScriptedIde ide;
    // The adapter saves the editor's text and lets the parser catch up.
    ide.onPrepare = [&] { f.add("t.cpp", "#include \"t.h\"\nvoid T::a() {}\n"); };
    GenerateMethodBodies(f.db, ide, compactOptions(), h->info().GetFullPath().view());
    EXPECT_EQ(ide.calls, "prepare ");
}

TEST(GenerateMethodBodies, AnUnknownFileOrAFileWithEveryBodyInsertsNothing) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("t.h", "struct T { void a(); };\n");
    f.add("t.cpp", "#include \"t.h\"\nvoid T::a() {}\n");
    ScriptedIde ide;
    GenerateMethodBodies(f.db, ide, compactOptions(), h->info().GetFullPath().view());
    GenerateMethodBodies(f.db, ide, compactOptions(), f.folder.folder() + "none.h");
    // Each call prepares, but neither inserts: t.h has every body, and none.h is unknown to the
    // database.
    EXPECT_EQ(ide.calls, "prepare prepare ");
}

TEST(PasteFunctionBodyStub, InsertsAClassesBodiesInOnePieceAndNothingForOtherSymbols) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("t.h", "enum E { X };\nstruct T { void a(); void b(); };\n");
    ScriptedIde ide;
    // A class gives one insert with all its bodies; the function "b" gives its own; the enum and
    // its enumerator give no calls at all, not even focus.
    PasteFunctionBodyStub(f.db, ide, compactOptions(), *storedSymbol(*h, "T"));
    EXPECT_EQ(ide.calls, "focus insert[void T::a()\n{\n}\nvoid T::b()\n{\n}\n] ");
    ide.calls.clear();
    PasteFunctionBodyStub(f.db, ide, compactOptions(), *storedSymbol(*h, "b"));
    EXPECT_EQ(ide.calls, "focus insert[void T::b()\n{\n}\n] ");
    ide.calls.clear();
    PasteFunctionBodyStub(f.db, ide, compactOptions(), *storedSymbol(*h, "E"));
    PasteFunctionBodyStub(f.db, ide, compactOptions(), *storedSymbol(*h, "X"));
    EXPECT_EQ(ide.calls, "");
}

} // namespace

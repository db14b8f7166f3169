// The commands' conversation with the IDE adapter.
#include "CodeBaseFixture.h"

#include "codegen/MethodBodyCommands.h"
#include "ide/Ide.h"
#include "options/GlobalOptions.h"
#include "symbols/LocalDatabaseIterator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes down every call the commands make, in order.
class ScriptedIde : public Ide {
public:
    bool MayContinueSlice(uint32_t) override { return true; }
    bool InsertText(const StringX& text) override {
        calls += "insert[" + text.str() + "] ";
        return true;
    }
    bool FocusEditor() override {
        calls += "focus ";
        return true;
    }
    void PrepareForGenerateBodies() override {
        calls += "prepare ";
        if (onPrepare)
            onPrepare();
    }

    std::string calls;
    std::function<void()> onPrepare;
};

CodeGenOptions compact() {
    CodeGenOptions options;
    options.postSeparator = "";
    options.leadingSpace = false;
    options.generateToDo = false;
    return options;
}

TEST(GenerateMethodBodies, PreparesThenFocusesAndInsertsEachBodyOnItsOwn) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("t.h", "struct T { void a(); void b(); void c(); };\n");
    f.add("t.cpp", "#include \"t.h\"\nvoid T::b() {}\n");
    ScriptedIde ide;
    GenerateMethodBodies(f.db, ide, compact(), h->info().GetFullPath().view());
    EXPECT_EQ(ide.calls, "prepare focus insert[void T::a()\n{\n}\n] "
                         "focus insert[void T::c()\n{\n}\n] ");
}

TEST(GenerateMethodBodies, SeesWhatThePrepareHookParsed) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("t.h", "struct T { void a(); };\n");
    ScriptedIde ide;
    // The adapter saves the editor's text and lets the parser catch up.
    ide.onPrepare = [&] { f.add("t.cpp", "#include \"t.h\"\nvoid T::a() {}\n"); };
    GenerateMethodBodies(f.db, ide, compact(), h->info().GetFullPath().view());
    EXPECT_EQ(ide.calls, "prepare ");
}

TEST(GenerateMethodBodies, AnUnknownFileOrAFileWithEveryBodyInsertsNothing) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("t.h", "struct T { void a(); };\n");
    f.add("t.cpp", "#include \"t.h\"\nvoid T::a() {}\n");
    ScriptedIde ide;
    GenerateMethodBodies(f.db, ide, compact(), h->info().GetFullPath().view());
    GenerateMethodBodies(f.db, ide, compact(), f.folder.folder() + "none.h");
    EXPECT_EQ(ide.calls, "prepare prepare ");
}

std::unique_ptr<LocalSymbol> stored(const ProjectFile& file, std::string_view name) {
    LocalDatabaseIterator_Full all(file.symbols());
    for (all.first(); !all.isDone(); all.next())
        if (auto symbol = all.currentSymbol(); symbol && symbol->name() == name)
            return symbol;
    return nullptr;
}

TEST(PasteFunctionBodyStub, InsertsAClassesBodiesInOnePieceAndNothingForOtherSymbols) {
    CodeBaseFixture f;
    ProjectFile* h = f.add("t.h", "enum E { X };\nstruct T { void a(); void b(); };\n");
    ScriptedIde ide;
    PasteFunctionBodyStub(f.db, ide, compact(), *stored(*h, "T"));
    EXPECT_EQ(ide.calls, "focus insert[void T::a()\n{\n}\nvoid T::b()\n{\n}\n] ");
    ide.calls.clear();
    PasteFunctionBodyStub(f.db, ide, compact(), *stored(*h, "b"));
    EXPECT_EQ(ide.calls, "focus insert[void T::b()\n{\n}\n] ");
    ide.calls.clear();
    PasteFunctionBodyStub(f.db, ide, compact(), *stored(*h, "E"));
    PasteFunctionBodyStub(f.db, ide, compact(), *stored(*h, "X"));
    EXPECT_EQ(ide.calls, "");
}

} // namespace

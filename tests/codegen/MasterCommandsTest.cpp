// The commands over a master database: its files, its adapter and the
// code-generation settings of its application properties.
#include "CodeBaseFixture.h"

#include "codegen/MethodBodyCommands.h"
#include "database/MasterDatabase.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

class MasterCommands : public ::testing::Test {
protected:
    void SetUp() override {
        CodeGenOptions codeGen = compactOptions();
        codeGen.preSeparator = "// --\r\n";
        properties.GetGlobalOptions().SetDefaults();
        properties.GetGlobalOptions().SetCodeGen(codeGen);
        // Folder watching is off, so only files that parse() enqueues are ever parsed.
        master = std::make_unique<MasterDatabase>(properties, loop, standardFrontEnds(),
                                                  MasterDatabase::Options{.watchFolders = false});
        // An ASSERT in SetUp ends the test before the body runs when the database cannot be
        // created.
        ASSERT_TRUE(master->create());
        master->setIde(&ide);
    }
    // The master database is shut down explicitly before the fixture's members go away.
    void TearDown() override { master->shutDown(); }

    // Writes the file and lets the master database parse it, as a file the
    // user added.
    std::string parse(const std::string& name, const std::string& text) {
        const std::string path = tmp.write(name, text);
        // A newer time than the last parse's, even within the same second.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                   std::chrono::seconds(++edits));
        // One queue item per call, listed below as a manually added file.
        auto item = std::make_unique<FileToParse>(path, FileToParseOptions{.force = true});
        item->folderKind = FileToParse::ManuallyAddedFiles;
        master->enqueue(std::move(item));
        // The tests read the database right after parse() returns, so the queue is processed here
        // and not left to the event loop.
        master->processAllNow();
        return path;
    }

    TempFolder tmp;
    // Each parse moves the file's time forward by one more second than the last (+1 s, then +2 s,
    // ...), so rewriting m.cpp within a second still looks newer.
    int edits = 0;
    platform::ManualClock clock;
    // The event loop runs on a manual clock, so nothing in the fixture depends on wall time.
    platform::EventLoop loop{clock};
    AppProperties properties;
    ScriptedIde ide;
    std::unique_ptr<MasterDatabase> master; // goes before what it borrows
};

TEST_F(MasterCommands, GenerateUsesTheOptionsOfTheApplicationProperties) {
    const std::string header = parse("m.h", "namespace N { struct M { int f(int a) const; "
                                            "void g(); }; }\n");
    parse("m.cpp", "#include \"m.h\"\nvoid N::M::g() {}\n");
    GenerateMethodBodies(*master, header);
    EXPECT_EQ(ide.calls, "prepare focus insert[// --\r\nint N::M::f(int a) const\n{\n}\n] ");
}

TEST_F(MasterCommands, WhatThePrepareHookHasParsedCounts) {
    const std::string header = parse("m.h", "struct M { void f(); void g(); };\n");
    parse("m.cpp", "#include \"m.h\"\n");
    // The adapter saves the editor's text of m.cpp and lets the parser catch up.
    ide.onPrepare = [&] { parse("m.cpp", "#include \"m.h\"\nvoid M::f() {}\n"); };
    GenerateMethodBodies(*master, header);
    EXPECT_EQ(ide.calls, "prepare focus insert[// --\r\nvoid M::g()\n{\n}\n] ");
}

TEST_F(MasterCommands, AFileTheDatabaseDoesNotKnowGetsNothing) {
    // Prepare is still called for a path the database never parsed, but nothing is focused or
    // inserted.
    GenerateMethodBodies(*master, tmp.folder() + "unknown.h");
    EXPECT_EQ(ide.calls, "prepare ");
}

TEST_F(MasterCommands, StubOfAClassFromTheDatabase) {
    const std::string header = parse("m.h", "struct M { void f(); void g(); };\n");
    const ProjectFile* file = master->database()->findFileByPath(header);
    ASSERT_NE(file, nullptr);
    auto cls = storedSymbol(*file, "M");
    ASSERT_NE(cls, nullptr);
    // Pasting a class's stub skips prepare and inserts both members' bodies in one piece, each
    // with its own pre-separator.
    PasteFunctionBodyStub(*master, *cls);
    EXPECT_EQ(ide.calls, "focus insert[// --\r\nvoid M::f()\n{\n}\n// --\r\nvoid M::g()\n{\n}\n] ");
}

TEST_F(MasterCommands, NothingWithoutAnAdapter) {
    const std::string header = parse("m.h", "struct M { void f(); };\n");
    // Without an adapter, nothing reaches the recorder, not even prepare.
    master->setIde(nullptr);
    GenerateMethodBodies(*master, header);
    EXPECT_EQ(ide.calls, "");
}

} // namespace

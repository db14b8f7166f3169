/*
 * Tests ProjectFileDatabase one case at a time through DatabaseFixture: how files are ordered,
 * found without case, renamed, shared between the workspace and library views, purged and cleared.
 * Further tests check that caches of associated files are dropped when a class is added, and that
 * a file which cannot be read keeps its symbols. Each test builds its own fixture, so none depends
 * on another. The last tests check ProjectFile's structure signature and StatisticsReport's
 * fixed-width text, whose columns are Solution, Library and Total.
 */
#include "DatabaseFixture.h"

#include "common/LogCapture.h"

#include "symbols/index/StatisticsReport.h"

#include <gtest/gtest.h>

namespace {

// Names of the types index's name entries, in page order, each followed by a space.
std::string typeNames(const ProjectFileDatabase& db) {
    std::string out;
    for (const GlobalIndexEntry& e : db.indexes().types.page().names().entries())
        out += std::string(GlobalIndexPage::keyOf(e, db).name) + " ";
    return out;
}

std::string fileNames(const std::vector<ProjectFile*>& files) {
    std::string out;
    for (const ProjectFile* f : files)
        out += f->info().GetFullPath().str() + " ";
    return out;
}

TEST(ProjectFileDatabase, NamesEqualButForCaseKeepBothInTheirOrders) {
    DatabaseFixture f({{"/p/a.cs", ""}, {"/q/A.cs", ""}});
    // Paths differing only in case are two files. projectFiles lists the second fixture file
    // first, while the workspace view keeps the order the fixture added them in.
    EXPECT_EQ(fileNames(f.db.projectFiles()), "/q/A.cs /p/a.cs ");
    EXPECT_EQ(fileNames(f.db.workspaceView().files()), "/p/a.cs /q/A.cs ");
}

TEST(ProjectFileDatabase, FilesAreFoundByPathWithoutCaseProjectFilesFirst) {
    DatabaseFixture f({{"/p/a.cs", ""}});
    // A loose file whose path equals the project file's but for case.
    ProjectFile* loose =
        f.db.addLooseFile(std::make_unique<ProjectFile>("/P/A.CS", ProjectFileType::NotParsed));
    ProjectFile* first = f.file("/p/a.cs");
    // Lookup ignores case, and a project file is found before a loose one.
    EXPECT_EQ(f.db.findFileByPath("/P/a.Cs"), first) << "project files before loose ones";
    ProjectFile* later = f.db.addProjectFile(
        std::make_unique<ProjectFile>("/p/A.cs", ProjectFileType::CSharp), f.db.workspaceView());
    EXPECT_EQ(f.db.findFileByPath("/p/a.cs"), later) << "the one added last is first in the list";
    EXPECT_EQ(f.db.findFileByPath("/p/b.cs"), nullptr);
    // The later file was added to the view but to no folder, so purge removes it along with the
    // loose file, and the first one is found again.
    f.db.purgeUnreferenced(); // no folder lists the later one, nor the loose one
    EXPECT_EQ(f.db.findFileByPath("/p/a.cs"), first);
    EXPECT_EQ(f.db.looseFiles().size(), 0u);
    (void)loose;
    f.db.clear();
    EXPECT_EQ(f.db.findFileByPath("/p/a.cs"), nullptr);
}

TEST(ProjectFileDatabase, ARenamedFileLeavesTheOthersOfItsPathFound) {
    DatabaseFixture f({{"/p/a.cs", ""}, {"/P/A.cs", ""}, {"/p/b.cs", ""}});
    // Matches the path exactly, with case, because findFileByPath ignores case and cannot tell the
    // two a.cs files apart.
    auto exactly = [&f](std::string_view path) {
        for (ProjectFile* file : f.db.projectFiles())
            if (file->info().GetFullPath() == path)
                return file;
        return static_cast<ProjectFile*>(nullptr);
    };
    ProjectFile* lower = exactly("/p/a.cs");
    ProjectFile* upper = exactly("/P/A.cs");
    ASSERT_TRUE(lower && upper && lower != upper);
    // Each of the pair is renamed away and back in turn. Meanwhile the other stays found under a
    // case-folded path, and the old name z.cs is gone once the rename is undone.
    for (ProjectFile* renamed : {lower, upper}) {
        ProjectFile* other = renamed == lower ? upper : lower;
        const std::string old = renamed->info().GetFullPath().str();
        f.db.renameFile(renamed, "/p/z.cs");
        EXPECT_EQ(f.db.findFileByPath("/p/A.CS"), other) << old;
        EXPECT_EQ(f.db.findFileByPath("/p/z.cs"), renamed) << old;
        f.db.renameFile(renamed, old);
        EXPECT_EQ(f.db.findFileByPath("/p/z.cs"), nullptr) << old;
    }
    EXPECT_EQ(f.db.findFileByPath("/p/b.cs"), f.file("/p/b.cs"));
}

TEST(ProjectFileDatabase, AFileInBothViewsIsIndexedInEachViewAndOnceOverall) {
    DatabaseFixture f({{"/lib/l.cs", "class L {}"}, {"/p/w.cs", "class W {}"}});
    ProjectFile* lib = f.file("/lib/l.cs");
    // The library file is listed in the workspace too. After the reparse, L counts once in the
    // overall index (L and W make 2), is also in the workspace's index (2 there), and the library
    // keeps only its own (1).
    f.db.addFileToFolder(lib, nullptr, f.db.workspaceView());
    f.db.reparse(lib);
    EXPECT_EQ(f.db.indexes().types.page().count(), 2u);
    EXPECT_EQ(f.db.workspaceView().indexes().types.page().count(), 2u);
    EXPECT_EQ(f.db.libraryView().indexes().types.page().count(), 1u);
}

TEST(ProjectFileDatabase, PurgeDeletesUnreferencedFilesWithTheirEntries) {
    DatabaseFixture f({{"/p/a.cs", "class A {}"}, {"/p/b.cs", "class B {}"}});
    ProjectFile* a = f.file("/p/a.cs");
    const int32_t id = a->id();
    // Made active first, so the test checks that purge also clears the active file.
    f.db.setActiveFile(a);
    f.db.workspaceView().root().removeFile(a);
    f.db.purgeUnreferenced();
    EXPECT_EQ(f.db.fileById(id), nullptr);
    EXPECT_EQ(f.db.activeFile(), nullptr);
    EXPECT_EQ(fileNames(f.db.projectFiles()), "/p/b.cs ");
    EXPECT_EQ(fileNames(f.db.workspaceView().files()), "/p/b.cs ");
    EXPECT_EQ(f.db.indexes().allSymbols.page().count(), 1u);
    EXPECT_EQ(f.db.workspaceView().indexes().allSymbols.page().count(), 1u);
    // Ids are never reused.
    ProjectFile* c = f.add("/p/c.cs", "");
    // c's id must be above id + 1, so a's freed id is not handed out again.
    EXPECT_GT(c->id(), id + 1);
}

TEST(ProjectFileDatabase, ClearEmptiesTheViewsKeepingTheirRoots) {
    DatabaseFixture f({{"/p/a.cs", "class A {}"}, {"/lib/l.cs", "class L {}"}});
    auto* folder = new ProjectFolder("src", FolderKind::Group, &f.db.workspaceView(),
                                     {.sortSubfolders = true});
    f.db.workspaceView().root().addSubfolder(folder);
    const ProjectFolder* workspaceRoot = &f.db.workspaceView().root();
    const ProjectFolder* libraryRoot = &f.db.libraryView().root();
    // The subfolder added above must go as well, while both root objects stay at their addresses.
    f.db.clear();
    // Sections hold the roots; they stay the same objects, empty.
    EXPECT_EQ(&f.db.workspaceView().root(), workspaceRoot);
    EXPECT_EQ(&f.db.libraryView().root(), libraryRoot);
    for (ProjectView* view : {&f.db.workspaceView(), &f.db.libraryView()}) {
        EXPECT_TRUE(view->root().subfolders().empty());
        EXPECT_TRUE(view->root().files().empty());
        EXPECT_TRUE(view->files().empty());
    }
    EXPECT_TRUE(f.db.projectFiles().empty());
    // After clear, a new file lands in the workspace root again.
    ProjectFile* again = f.add("/p/b.cs", "class B {}");
    EXPECT_EQ(f.db.workspaceView().root().files(), std::vector<ProjectFile*>{again});
}

TEST(ProjectFileDatabase, AReparseThatAddsAClassInvalidatesEveryAssociatedCache) {
    DatabaseFixture f({{"/p/a.cs", "class A {}"}, {"/p/b.cs", "class B {}"}});
    std::vector<int32_t> ids;
    // Filling the lists marks both files' associated caches valid. An edit that keeps the
    // structure leaves them valid, and one that adds class C makes them invalid.
    f.db.getAssociatedFiles(f.file("/p/a.cs"), ids, ProjectFileDatabase::kNoLimit);
    f.db.getAssociatedFiles(f.file("/p/b.cs"), ids, ProjectFileDatabase::kNoLimit);
    EXPECT_TRUE(f.file("/p/a.cs")->associatedValid);
    f.edit("/p/b.cs", "class B {}"); // same structure: caches stay
    EXPECT_TRUE(f.file("/p/a.cs")->associatedValid);
    f.edit("/p/b.cs", "class B {} class C {}");
    EXPECT_FALSE(f.file("/p/a.cs")->associatedValid);
    EXPECT_FALSE(f.file("/p/b.cs")->associatedValid);
}

// A file that is there but cannot be opened (no permission, a FIFO) loses
// nothing: its table and index entries stay, its time is not taken, so it
// is parsed once it can be read. The log says why, once per reason.
TEST(ProjectFileDatabase, AnUnreadableFileKeepsItsSymbolsAndIsLoggedOnce) {
    DatabaseFixture f({{"/p/a.cs", "class A {}"}});
    ProjectFile* a = f.file("/p/a.cs");
    LogCapture log;
    // A locked path cannot be opened, so the reparse below keeps the old table: types still "A",
    // one record, and textChanged stays true because the file's time was not taken.
    f.source.locked.insert("/p/a.cs");
    f.edit("/p/a.cs", "class B {}");
    f.db.reparse(a);
    EXPECT_NE(a->readError, 0);
    EXPECT_EQ(typeNames(f.db), "A ");
    EXPECT_EQ(a->symbols().recordCount(), 1u);
    EXPECT_TRUE(f.db.textChanged(*a));
    // Only messages starting with "Warning: " count, so other log lines do not break the once-only
    // check.
    auto warnings = [&log] {
        std::vector<std::string> out;
        for (const std::string& m : log.messages())
            if (m.starts_with("Warning: "))
                out.push_back(m);
        return out;
    };
    ASSERT_EQ(warnings().size(), 1u) << log.text();
    EXPECT_TRUE(warnings()[0].starts_with("Warning: Cannot read /p/a.cs: ")) << log.text();

    // Once unlocked, the reparse reads "class B {}", clears readError, takes the time, and logs no
    // new warning.
    f.source.locked.clear();
    f.db.reparse(a);
    EXPECT_EQ(a->readError, 0);
    EXPECT_EQ(typeNames(f.db), "B ");
    EXPECT_FALSE(f.db.textChanged(*a));
    EXPECT_EQ(warnings().size(), 1u);
}

TEST(AssociatedFiles, ClassesSharedOrTheSameTitleInOneFolderAssociate) {
    DatabaseFixture f({
        {"/p/view.cs", "namespace App { partial class View {} }"},
        {"/p/view2.cs", "namespace App { partial class View {} }"},
        {"/p/other.cs", "class Other {}"},
        {"/p/sub/view.cs", "class Unrelated {}"},
        {"/p/View.txt", "class Partner {}"},
    });
    std::vector<int32_t> ids;
    // view2.cs shares the partial class App::View, and View.txt has the same title in the same
    // folder, differing only in case. sub/view.cs sits in another folder and other.cs shares
    // nothing, so neither is listed.
    f.db.getAssociatedFiles(f.file("/p/view.cs"), ids, ProjectFileDatabase::kNoLimit);
    std::string out;
    for (int32_t id : ids)
        out += f.db.fileById(id)->info().GetFullPath().str() + " ";
    EXPECT_EQ(out, "/p/view2.cs /p/View.txt ");
    // The only file of its database has none.
    DatabaseFixture lone({{"/p/a.cs", "class A {}"}});
    // ids still holds two entries from above, and the expected empty result shows that the call
    // replaces the vector's contents rather than appending.
    lone.db.getAssociatedFiles(lone.file("/p/a.cs"), ids, ProjectFileDatabase::kNoLimit);
    EXPECT_TRUE(ids.empty());
}

TEST(ProjectFile, StructureSignatureListsScopesThenClassOffsetsInReversedHex) {
    ProjectFile f("/p/a.h", 1);
    LocalSymbolContainer symbols(false);
    // x and y give the scopes "A" and "A", 0x86, "B", while C and D give the class offsets 0 and
    // 0x01A2.
    symbols.add(std::make_unique<LocalSymbol>(18, "A", "x", nullptr, 1, 0));
    symbols.add(std::make_unique<LocalSymbol>(18,
                                              "A\x86"
                                              "B",
                                              "y", nullptr, 1, 0));
    symbols.add(std::make_unique<LocalSymbol>(3, "", "C", nullptr, 1, 0))->recordOffset = 0;
    symbols.add(std::make_unique<LocalSymbol>(3, "", "D", nullptr, 1, 0))->recordOffset = 0x01A2;
    f.rebuildStructure(symbols);
    StringX sig;
    f.structureSignature(sig);
    // Each part ends with '$'. The offsets are four hex digits with their order reversed: 0x01A2
    // is "01A2", written "2A10", and 0 is "0000".
    EXPECT_EQ(sig.str(), "A$A\x86"
                         "B$0000$2A10$");
}

TEST(StatisticsReport, NumbersAndRowsKeepTheirColumns) {
    struct Case {
        unsigned n;
        const char* text;
    } cases[] = {
        {999, "       999"}, {1000, "     1,000"}, {1234567, " 1,234,567"}, {0, "         0"}};
    for (const Case& c : cases) {
        std::string s;
        StatisticsReport::appendNumber(s, c.n);
        EXPECT_EQ(s, c.text);
    }
    std::string row;
    // Four spaces, the label unchanged, then the cells at the exact spacing shown, ending in
    // "\r\n".
    StatisticsReport::appendRow(row, std::string(36, 'L'), " 1", " 2", " 3");
    EXPECT_EQ(row, "    " + std::string(36, 'L') + " 1" + std::string(10, ' ') + " 2" +
                       std::string(9, ' ') + " 3\r\n");
    std::string p;
    // 140 prints as 100, capped, and 66.9 as 66, dropped rather than rounded; each takes eleven
    // characters including the '%'.
    StatisticsReport::appendPercent(p, 140.0f);
    StatisticsReport::appendPercent(p, 66.9f);
    EXPECT_EQ(p, "       100%        66%");
}

TEST(StatisticsReport, EmptyDatabaseReportIsAllZeros) {
    ProjectFileDatabase db(standardFrontEnds());
    StringX text;
    // An empty database and an empty name give only zeros; "0%" is expected for the percentage row
    // as well.
    StatisticsReport(db, "").build(text);
    const std::string zeros = "         0           0          0\r\n";
    std::string expected =
        "Full Report for Current Solution\r\n" + std::string(32, '=') + "\r\n\r\n" +
        std::string(41, ' ') + "Solution      Library     Total\r\n  Files:\r\n" +
        "    Total Files........................." + zeros +
        "    Lines of Source (incl. comments)...." + zeros +
        "    Lines of Source (excl. comments)...." + zeros +
        "    Percentage Code.....................         0%          0%         0%\r\n" +
        "\r\n  Symbols:\r\n" + "    Total Symbols......................." + zeros +
        "    Total Class-like Types.............." + zeros + "\r\n";
    // Only the report's start is compared exactly. The report is longer, so other rows are
    // searched for anywhere, and the ending must be a blank line, "\r\n\r\n".
    ASSERT_GT(text.size(), expected.size());
    EXPECT_EQ(text.str().substr(0, expected.size()), expected);
    EXPECT_NE(text.str().find("    Function/Method Specifications......" + zeros),
              std::string::npos);
    EXPECT_EQ(text.str().substr(text.size() - 4), "\r\n\r\n");
}

TEST(StatisticsReport, CountsFilesLinesAndKindsPerColumn) {
    DatabaseFixture f({{"/p/a.cs", "class A { int x; void F() {} }"},
                       {"/lib/l.cs", "struct S {} enum E { One }"}});
    StringX text;
    // /p/a.cs counts under Solution and /lib/l.cs under Library, with Total their sum. Of the
    // library's struct and enum, only one counts as class-like.
    StatisticsReport(f.db, "App").build(text);
    EXPECT_NE(text.str().find("    Total Files........................."
                              "         1           1          2\r\n"),
              std::string::npos);
    EXPECT_NE(text.str().find("    Structs............................."
                              "         0           1          1\r\n"),
              std::string::npos);
    EXPECT_NE(text.str().find("    Total Class-like Types.............."
                              "         1           1          2\r\n"),
              std::string::npos);
}

} // namespace

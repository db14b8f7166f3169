// "Editor Files" and "Manually Added Files": created when something goes in,
// deleted when these operations empty them.
#include "MasterFixture.h"

namespace {

using ::testing::ElementsAre;

// Before each test, three small sources are written to disk under p/ and q/, but nothing is queued
// yet. So a file is in the workspace only once a test queues it.
class SpecialFoldersTest : public MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        a = write("p/a.cpp", "int a;\n");
        b = write("p/b.cpp", "int b;\n");
        x = write("q/x.h", "int x;\n");
    }
    // Runs the whole queue, lets 100 ms of fixture time pass, then drains the observer's events. A
    // test's later observer.take() then sees only what its own calls caused.
    void process() {
        master->processAllNow();
        tick(100);
        observer.take();
    }

    // Full paths as returned by write(), used both to queue files and to look them up with find().
    std::string a, b, x;
};

// Queuing into each special folder creates that folder. Both folders get the same "4" sort prefix,
// but each keeps its own kind.
TEST_F(SpecialFoldersTest, FoldersSortAfterTheProjectsWithTheirKinds) {
    queue(a, FileToParse::EditorFiles);
    queue(x, FileToParse::ManuallyAddedFiles);
    process();
    ProjectFolder* editor = folderNamed("Editor Files");
    ProjectFolder* manual = folderNamed("Manually Added Files");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(editor->folderKind(), 15);
    EXPECT_EQ(manual->folderKind(), 14);
    EXPECT_EQ(editor->sortName(), StringX("4Editor Files"));
    EXPECT_EQ(manual->sortName(), StringX("4Manually Added Files"));
    // specialFolder() returns the folder that queuing created rather than a new one. It returns
    // null for NoFolder and for an unlisted value such as 3.
    EXPECT_EQ(master->specialFolder(FileToParse::EditorFiles), editor);
    EXPECT_EQ(master->specialFolder(FileToParse::NoFolder), nullptr);
    EXPECT_EQ(master->specialFolder(3), nullptr);
}

// A file listed only in Editor Files leaves the workspace when it is closed. The folder goes with
// its last file.
TEST_F(SpecialFoldersTest, ClosingTheLastEditorDocumentDeletesTheFolder) {
    queue(a, FileToParse::EditorFiles);
    queue(b, FileToParse::EditorFiles);
    process();
    EXPECT_THAT(names(*folderNamed("Editor Files")), ElementsAre("a.cpp", "b.cpp"));
    // One removal brings one before/after pair. "after 1" matches what a parse of one file reports
    // elsewhere in these tests.
    master->removeEditorFile(find(a));
    EXPECT_THAT(observer.take(), ElementsAre("before", "after 1"));
    EXPECT_THAT(names(*folderNamed("Editor Files")), ElementsAre("b.cpp"));
    EXPECT_EQ(find(a), nullptr) << "no other folder listed it";
    master->removeEditorFile(find(b));
    EXPECT_EQ(folderNamed("Editor Files"), nullptr);
    EXPECT_EQ(find(b), nullptr);
    // The fixture's files were only written to disk, so once b is gone the workspace holds no file
    // at all.
    EXPECT_TRUE(workspace().files().empty());
}

// x is already known as a manually added file, so listing it as an editor file adds it to the
// folder without opening or parsing it again.
TEST_F(SpecialFoldersTest, KnownFileOpenedInTheEditorJoinsTheFolderWithoutAParse) {
    queue(x, FileToParse::ManuallyAddedFiles);
    process();
    ide.opened = 0;
    queue(x, FileToParse::EditorFiles);
    // Only tick(), not process(), so the events are still there to check. The status line reports
    // 0 and 0.
    tick(100);
    EXPECT_EQ(ide.opened, 0);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
    EXPECT_THAT(names(*folderNamed("Editor Files")), ElementsAre("x.h"));
    // Closing the editor's copy empties and deletes Editor Files, but x stays because Manually
    // Added Files still lists it.
    master->removeEditorFile(find(x));
    EXPECT_EQ(folderNamed("Editor Files"), nullptr);
    ASSERT_NE(find(x), nullptr) << "still a manually added file";
    EXPECT_THAT(names(*folderNamed("Manually Added Files")), ElementsAre("x.h"));
}

// Closing a file that Editor Files never held still brings a before/after pair, and it does not
// create the folder.
TEST_F(SpecialFoldersTest, ClosingAProjectDocumentLeavesNoEmptyFolder) {
    queue(x, FileToParse::ManuallyAddedFiles);
    process();
    master->removeEditorFile(find(x));
    EXPECT_THAT(observer.take(), ElementsAre("before", "after 1"));
    EXPECT_EQ(folderNamed("Editor Files"), nullptr);
    EXPECT_NE(find(x), nullptr);
}

TEST_F(SpecialFoldersTest, ClosingTheActiveEditorFileForgetsIt) {
    queue(a, FileToParse::EditorFiles);
    // The active path is set before the parse that makes a known, and the fixture's assertion then
    // shows a as the active file.
    master->setActiveFilePath(a);
    process();
    ASSERT_EQ(db().activeFile(), find(a));
    // Closing the active editor file clears both the active file and the active folders.
    master->removeEditorFile(find(a));
    EXPECT_EQ(db().activeFile(), nullptr);
    EXPECT_TRUE(db().activeFolders().empty());
}

// b is in both special folders and x only in Manually Added Files. x is made active in a second
// pass, after it exists.
TEST_F(SpecialFoldersTest, RemovingManuallyAddedFilesKeepsTheEditorsOnes) {
    queue(x, FileToParse::ManuallyAddedFiles);
    queue(b, FileToParse::ManuallyAddedFiles);
    queue(b, FileToParse::EditorFiles);
    process();
    master->setActiveFilePath(x);
    process();
    // The whole folder goes, together with x, which no other folder lists. Since x was active, the
    // active file is cleared. b survives in Editor Files, and that is the one folder left.
    master->removeManuallyAddedFiles();
    EXPECT_THAT(observer.take(), ElementsAre("before", "after 1"));
    EXPECT_EQ(folderNamed("Manually Added Files"), nullptr);
    EXPECT_EQ(find(x), nullptr);
    EXPECT_EQ(db().activeFile(), nullptr);
    ASSERT_NE(find(b), nullptr);
    EXPECT_THAT(names(*folderNamed("Editor Files")), ElementsAre("b.cpp"));
    EXPECT_EQ(db().folders().size(), 1u);
    // With the folder already gone, a second call emits no events.
    master->removeManuallyAddedFiles();
    EXPECT_TRUE(observer.take().empty()) << "no folder: nothing happens";
}

TEST_F(SpecialFoldersTest, EmptyManuallyAddedFilesFolderIsLeftAlone) {
    // specialFolder() creates the folder when it is missing, so here the folder exists but holds
    // no files.
    master->specialFolder(FileToParse::ManuallyAddedFiles);
    // An empty folder is not deleted, and no events are emitted.
    master->removeManuallyAddedFiles();
    EXPECT_TRUE(observer.take().empty());
    EXPECT_NE(folderNamed("Manually Added Files"), nullptr);
}

} // namespace

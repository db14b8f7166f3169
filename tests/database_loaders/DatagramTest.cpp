// Solution datagrams: every action on projects, folders and files.
#include "LoaderFixture.h"

#include "core/CharInputStream.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "xml/XmlParser.h"

namespace {

// apply() turns each "@" into the temporary folder, parses the XML, queues the DOM as one item and
// runs the queue at once. sortNames() joins the sort names of the top-level folders with ";".
class DatagramTest : public LoaderFixture {
protected:
    // Applies a datagram written as XML text, with "@" standing for the
    // temporary folder, as the queue of a parse slice does.
    void apply(std::string text) {
        // Every search starts again from the front. Each "@" in the paths below is followed by a
        // relative path, so tmp.folder() must end in a separator.
        for (size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, tmp.folder());
        StringXCharInputStream in(text);
        std::unique_ptr<XmlElement> root = parseXml(in);
        // A fatal assertion in this helper returns only from apply(). The test then goes on, but
        // the text is shown with the failure.
        ASSERT_TRUE(root) << text;
        master->enqueue(std::make_unique<XmlDomToParse>(std::move(root)));
        master->processAllNow();
    }
    std::string sortNames() {
        std::string out;
        for (const ProjectFolder* f : workspace().root().subfolders())
            out += f->sortName().str() + ";";
        return out;
    }
};

TEST_F(DatagramTest, ProjectsAreAddedRenamedAndRemoved) {
    apply("<VsnetDatagram>"
          "<Project action=\"add\" name=\"App\" uniqueKey=\"@p/App.vcproj\" projectType=\"C++\">"
          "<File action=\"add\" name=\"a.cpp\" fullPath=\"@p/a.cpp\"/></Project>"
          "<Project action=\"add\" name=\"Misc\" uniqueKey=\"Misc_Internal\" "
          "projectType=\"MiscFiles\"/>"
          "<Project action=\"add\" name=\"Items\" uniqueKey=\"Items_Internal\" "
          "projectType=\"SolItems\"/>"
          "<Project action=\"add\" name=\"Cs\" uniqueKey=\"@c/Cs.csproj\" projectType=\"C#\"/>"
          "<Project action=\"add\" name=\"Odd\" uniqueKey=\"odd\" projectType=\"Fortran\"/>"
          "<Project action=\"add\" name=\"NoType\" uniqueKey=\"nt\"/>"
          "</VsnetDatagram>");
    // Creates Editor Files so that it takes its place among the projects.
    master->specialFolder(FileToParse::EditorFiles);
    // NoType, which has no projectType, makes no folder. Digit-prefixed sort names come first, so
    // Odd, with no prefix, is last.
    EXPECT_EQ(sortNames(), "1App;1Cs;2Items;3Misc;4Editor Files;Odd;");
    // The kinds in the same order: App, Cs, Items, Misc, Editor Files and Odd.
    const int kinds[] = {2, 0, 12, 13, 15, 11};
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(workspace().root().subfolders()[i]->folderKind(), kinds[i]);
    // The tree shows paths relative to the temporary folder, indented two blanks per level.
    EXPECT_EQ(workspaceTree(), "App/\n  p/a.cpp\nCs/\nItems/\nMisc/\nEditor Files/\nOdd/\n");

    // "add" of a known key with another name renames it and adds what it lists.
    ProjectFolder* app = folderNamed("App");
    // "@P/APP.vcproj" differs from App's key only in case, yet it renames App and adds b.cpp.
    // Renaming and removing unknown keys change nothing. The unknown "explode" action leaves Misc
    // in place.
    apply("<VsnetDatagram>"
          "<Project action=\"add\" name=\"Application\" uniqueKey=\"@P/APP.vcproj\" "
          "projectType=\"C++\"><File action=\"add\" name=\"b.cpp\" fullPath=\"@p/b.cpp\"/>"
          "</Project>"
          "<Project action=\"rename\" name=\"Sharp\" uniqueKey=\"@c/Cs.csproj\" "
          "newUniqueKey=\"@c/Sharp.csproj\"/>"
          "<Project action=\"rename\" name=\"Nobody\" uniqueKey=\"none\" newUniqueKey=\"x\"/>"
          "<Project action=\"remove\" name=\"Odd\" uniqueKey=\"odd\"/>"
          "<Project action=\"remove\" name=\"Gone\" uniqueKey=\"gone\"/>"
          "<Project action=\"explode\" name=\"Misc\" uniqueKey=\"Misc_Internal\"/>"
          "</VsnetDatagram>");
    // The rename keeps the same folder object, so pointers such as app stay valid.
    EXPECT_EQ(folderNamed("Application"), app);
    EXPECT_EQ(app->sortName().view(), "1Application");
    // After a project rename, the folder's path follows newUniqueKey.
    EXPECT_EQ(folderNamed("Sharp")->path().view(), tmp.folder() + "c/Sharp.csproj");
    EXPECT_EQ(workspaceTree(),
              "Application/\n  p/a.cpp\n  p/b.cpp\nSharp/\nItems/\nMisc/\nEditor Files/\n");
}

// t.h is listed both in src and directly in the project, and it shows in both places. The empty
// old folder is kept.
TEST_F(DatagramTest, FoldersAndFilesFollowTheIde) {
    apply("<VsnetDatagram><Project action=\"add\" name=\"App\" uniqueKey=\"@p/App.vcproj\" "
          "projectType=\"C++\">"
          "<Folder action=\"add\" name=\"src\">"
          "<Folder action=\"add\" name=\"deep\"><File action=\"add\" name=\"d.h\" "
          "fullPath=\"@p/src/deep/d.h\"/></Folder>"
          "<File action=\"add\" name=\"a.cpp\" fullPath=\"@p/src/a.cpp\"/>"
          "<File action=\"add\" name=\"t.h\" fullPath=\"@p/t.h\"/></Folder>"
          "<Folder action=\"add\" name=\"srcx\"><File action=\"add\" name=\"x.cpp\" "
          "fullPath=\"@p/srcx/x.cpp\"/></Folder>"
          "<Folder action=\"add\" name=\"old\"/>"
          "<File action=\"add\" name=\"t.h\" fullPath=\"@p/t.h\"/>"
          "</Project></VsnetDatagram>");
    EXPECT_EQ(workspaceTree(), "App/\n"
                               "  src/\n"
                               "    deep/\n"
                               "      p/src/deep/d.h\n"
                               "    p/src/a.cpp\n"
                               "    p/t.h\n"
                               "  srcx/\n"
                               "    p/srcx/x.cpp\n"
                               "  old/\n"
                               "  p/t.h\n");
    // Kept to check that the physical rename below reuses this object.
    ProjectFolder* src = folderNamed("App")->findSubfolderByName("src");

    // A folder renamed on disk moves the files below it, and only those; a
    // folder already called so gives way. Files leave only the folder the
    // element is nested in; a renamed file keeps its folders.
    apply("<VsnetDatagram><Project action=\"add\" name=\"App\" uniqueKey=\"@p/App.vcproj\" "
          "projectType=\"C++\">"
          "<Folder action=\"rename\" name=\"SRC\" newName=\"old\" isPhysicalFolder=\"true\">"
          "<File action=\"add\" name=\"ignored.cpp\" fullPath=\"@p/ignored.cpp\"/></Folder>"
          "<Folder action=\"remove\" name=\"srcx\"/>"
          "<Folder action=\"remove\" name=\"never\"/>"
          "<Folder action=\"rename\" name=\"never\" newName=\"n\"/>"
          "<Folder name=\"no action\"/>"
          "<File action=\"remove\" name=\"t.h\" fullPath=\"@p/t.h\"/>"
          "<File action=\"rename\" name=\"a.cpp\" fullPath=\"@p/old/a.cpp\" "
          "newFullPath=\"@p/old/b.cpp\" newName=\"b.cpp\"/>"
          "<File action=\"add\" name=\"missing path\"/>"
          "</Project></VsnetDatagram>");
    // "SRC" matched src regardless of case, and the existing empty old folder gave way. The
    // renamed folder's files moved from p/src to p/old, but p/t.h did not, since it is not below
    // src. The project-level t.h was removed while the one in old stayed. Elements without an
    // action or a path added nothing.
    EXPECT_EQ(folderNamed("App")->findSubfolderByName("old"), src);
    EXPECT_EQ(workspaceTree(), "App/\n"
                               "  old/\n"
                               "    deep/\n"
                               "      p/old/deep/d.h\n"
                               "    p/old/b.cpp\n"
                               "    p/t.h\n");
    EXPECT_FALSE(find(tmp.folder() + "p/src/a.cpp"));
    EXPECT_TRUE(find(tmp.folder() + "p/old/b.cpp"));
    EXPECT_FALSE(find(tmp.folder() + "p/srcx/x.cpp")) << "its only folder went: purged";
    EXPECT_FALSE(find(tmp.folder() + "p/ignored.cpp")) << "a rename reads no children";
}

// The index table is saved as s/App.qordb, beside the s/App.sln that the later datagram names.
// After the reset, a.h gets its symbols from that table and is never opened.
TEST_F(DatagramTest, ASolutionCacheLetsItsFilesBeIndexedWithoutParsing) {
    const std::string a = write("s/a.h", "class A {};\n");
    queue(a, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    ProjectFileDatabaseArchiver().save(StringX(tmp.folder() + "s/App.qordb"), workspace().files());
    master->reset();
    // Cleared after the reset, so only what the datagram opens is counted.
    folderIde.openedNames.clear();
    apply("<VsnetDatagram><Solution name=\"@s/App.sln\" fullPath=\"@s/App.sln\"/>"
          "<Project action=\"add\" name=\"App\" uniqueKey=\"@s/App.vcproj\" projectType=\"C++\">"
          "<File action=\"add\" name=\"a.h\" fullPath=\"@s/a.h\"/></Project></VsnetDatagram>");
    EXPECT_TRUE(folderIde.openedNames.empty());
    EXPECT_EQ(indexedNames(a), std::vector<std::string>{"A"});
}

// A root element with another name is ignored, and no project appears.
TEST_F(DatagramTest, OtherDocumentsAreIgnored) {
    apply("<VsnetDatagramX><Project action=\"add\" name=\"App\" uniqueKey=\"k\" "
          "projectType=\"C++\"/></VsnetDatagramX>");
    EXPECT_EQ(workspaceTree(), "");
}

} // namespace

// Library files: placeholders, languages, folders kept by name, versions,
// and the list of libraries a user picks from.
#include "LoaderFixture.h"

#include "common/LogCapture.h"
#include "common/ScopedEnv.h"
#include "database/loaders/LibraryEnumerator.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Wraps a body in a QorLibrary element with the given version and a MasterFolder named "Test Lib".
std::string library(const std::string& body, const std::string& version = "0.1") {
    return "<QorLibrary ver=\"" + version + "\">\n<MasterFolder name=\"Test Lib\">\n" + body +
           "</MasterFolder>\n</QorLibrary>\n";
}

class LibraryLoaderTest : public LoaderFixture {};

// $VcRoot stands for compilerFolder, and $VcInclude for each folder of the ";"-separated
// includeFolders.
TEST_F(LibraryLoaderTest, PlaceholdersStandForTheCompilersFolders) {
    write("VC/include/crt.h", "int crt();\n");
    write("VC/root.h", "int root();\n");
    write("inc1/a.h", "int a1();\n");
    write("inc2/a.h", "int a2();\n");
    write("inc2/sys/b.h", "int b();\n");
    folderIde.compilerFolder = StringX(tmp.folder() + "VC");
    folderIde.includeFolders = StringX(tmp.folder() + "inc1;" + tmp.folder() + "inc2");
    const std::string lib = write(
        "L.qorlib", library("<SearchPath path=\"$VcRoot\\include\"><File relativePath=\"crt.h\"/>"
                            "</SearchPath>\n"
                            "<SearchPath path=\"$VcRoot\"><File relativePath=\"root.h\"/>"
                            "</SearchPath>\n"
                            "<SearchPath path=\"$VcInclude\"><File relativePath=\"a.h\"/>"
                            "<File relativePath=\"sys\\b.h\"/><File relativePath=\"none.h\"/>"
                            "<File/></SearchPath>\n"));
    load(lib);
    // a.h exists in both inc1 and inc2, but only inc1/a.h is listed: the first include folder that
    // has it wins. none.h, which is not on disk, and the File with no relativePath add nothing.
    // The backslash in sys\b.h reaches inc2/sys/b.h.
    EXPECT_EQ(libraryTree(), "Test Lib/\n"
                             "  inc1/a.h\n"
                             "  inc2/sys/b.h\n"
                             "  VC/include/crt.h\n"
                             "  VC/root.h\n");
    // Listed files are parsed: inc1/a.h has the symbol a1, not a2.
    EXPECT_EQ(indexedNames(tmp.folder() + "inc1/a.h"), std::vector<std::string>{"a1"});
    const ProjectFolder* folder = db().libraryView().root().subfolders()[0];
    EXPECT_EQ(folder->folderKind(), 9);
    EXPECT_EQ(folder->sortName().view(), "1Test Lib");
    // The library's top folder keeps the library file's own path.
    EXPECT_EQ(folder->path().view(), lib);

    // Without compiler folders the placeholders stand for nothing.
    folderIde.compilerFolder = StringX();
    folderIde.includeFolders = StringX();
    // The unchanged file's time moves forward by 5 before the reload, so the stored time no longer
    // matches.
    touchLater(lib, 5);
    load(lib);
    // With both placeholders empty the folder remains, but every file below it is gone.
    EXPECT_EQ(libraryTree(), "Test Lib/\n");
}

// A Directory path is a ";"-separated list in which the empty and missing parts are skipped. Only
// files directly in the folder are listed, so sub/z.h is absent, while y.txt is listed. "None"
// leaves files unparsed, and "CS" marks them as C#.
TEST_F(LibraryLoaderTest, LanguageChoosesTheParserOrNone) {
    write("d/x.h", "class X {};\n");
    write("d/y.txt", "class Y {};\n");
    write("d/sub/z.h", "class Z {};\n");
    write("e/w.h", "class W {};\n");
    load(write("L.qorlib",
               library("<Directory path=\"" + tmp.folder() + "d;;" + tmp.folder() +
                       "missing\" language=\"None\"/>\n<Directory path=\"" + tmp.folder() +
                       "e\" language=\"CS\"/>\n<Directory path=\"" + tmp.folder() + "d\"/>\n")));
    EXPECT_EQ(libraryTree(), "Test Lib/\n"
                             "  e/w.h\n"
                             "  d/x.h\n"
                             "  d/y.txt\n");
    EXPECT_EQ(find(tmp.folder() + "d/x.h")->fileType, ProjectFileType::NotParsed)
        << "the first Directory listing a file decides its type";
    // The later Directory without a language does not change x.h, which stays unparsed and has no
    // symbols.
    EXPECT_EQ(find(tmp.folder() + "d/x.h")->symbols().recordCount(), 0u);
    EXPECT_EQ(find(tmp.folder() + "e/w.h")->fileType, ProjectFileType::CSharp);
}

TEST_F(LibraryLoaderTest, ReorderedFoldersKeepTheirObjects) {
    write("h/a.h", "int a();\n");
    const std::string lib = write(
        "L.qorlib", library("<Folder name=\"One\"><Folder><SearchPath path=\"" + tmp.folder() +
                            "h\"><File relativePath=\"a.h\"/></SearchPath></Folder></Folder>\n"
                            "<Folder name=\"Two\"/>\n<Folder name=\"Three\"/>\n"));
    load(lib);
    // A nested Folder without a name is shown as "Unnamed".
    EXPECT_EQ(libraryTree(), "Test Lib/\n  One/\n    Unnamed/\n      h/a.h\n  Two/\n  Three/\n");
    ProjectFolder* root = db().libraryView().root().subfolders()[0];
    ProjectFolder* one = root->findSubfolderByName("One");
    ProjectFolder* three = root->findSubfolderByName("Three");

    // "three" now comes first in the file and "One" second. Two is no longer listed, and One lists
    // nothing inside it.
    write("L.qorlib", library("<Folder name=\"three\"/>\n<Folder name=\"One\"/>\n"));
    touchLater(lib, 5);
    load(lib);
    // Folders match by name regardless of case and keep both their objects and their existing
    // names. Two is dropped, and One loses its nested folder.
    EXPECT_EQ(db().libraryView().root().subfolders()[0], root);
    EXPECT_EQ(root->findSubfolderByName("One"), one);
    EXPECT_EQ(root->findSubfolderByName("Three"), three);
    EXPECT_EQ(libraryTree(), "Test Lib/\n  One/\n  Three/\n");
    EXPECT_FALSE(find(tmp.folder() + "h/a.h")) << "its folder is gone: purged";
}

// The header is parsed once as a manually added file before the library lists its folder.
TEST_F(LibraryLoaderTest, AFileIndexedBeforeTheLibraryListsItIsInTheLibrarysIndexToo) {
    const std::string header = write("h/a.h", "class Shared {};\n");
    queue(header, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    ide.opened = 0;
    load(write("L.qorlib", library("<Directory path=\"" + tmp.folder() + "h\"/>\n")));
    // Loading the library opens nothing. The library's own index is built from the table the
    // earlier parse stored.
    EXPECT_EQ(ide.opened, 0) << "indexed again from its table";
    std::vector<std::string> names;
    // Reads every name on the library view's symbol page through the database.
    for (const GlobalIndexEntry& e :
         db().libraryView().indexes().allSymbols.page().names().entries())
        names.emplace_back(GlobalIndexPage::keyOf(e, db()).name);
    EXPECT_THAT(names, ElementsAre("Shared"));
    EXPECT_THAT(indexedNames(header), ElementsAre("Shared")) << "once in the database's";
}

TEST_F(LibraryLoaderTest, UnreadableLibrariesMakeNoFolder) {
    LogCapture log;
    // 10000 nested Folder elements. The load as a whole fails with a warning, rather than
    // producing a cut tree.
    const std::string deep = [] {
        std::string text;
        for (int i = 0; i < 10000; ++i)
            text += "<Folder name=\"f\">";
        for (int i = 0; i < 10000; ++i)
            text += "</Folder>";
        return text;
    }();
    // Version "1.0" is refused, while "0.1" and "0.9" load elsewhere in this file. A missing
    // version, another root element, the deep nesting and raw bytes are refused too. Each refusal
    // is logged with the file's full path.
    const std::pair<const char*, std::string> cases[] = {
        {"V1.qorlib", library("", "1.0")},
        {"NoVersion.qorlib", "<QorLibrary><MasterFolder name=\"x\"/></QorLibrary>"},
        {"Other.qorlib", "<QorWorkspace ver=\"0.01\"><MasterFolder/></QorWorkspace>"},
        {"Deep.qorlib", library(deep)},
        {"Binary.qorlib", std::string("\0\x01\xFF<\x80", 5)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        load(write(name, text));
        EXPECT_THAT(log.messages(),
                    Contains("Warning: Failed to load library DOM: " + tmp.folder() + name));
    }
    // A file that does not exist gets the same warning.
    load(tmp.folder() + "Missing.qorlib");
    EXPECT_THAT(log.messages(), Contains("Warning: Failed to load library DOM: " + tmp.folder() +
                                         "Missing.qorlib"));
    // Without a MasterFolder there is nothing to read, and nothing to say.
    load(write("Empty.qorlib", "<QorLibrary ver=\"0.9\"/>"));
    EXPECT_THAT(log.messages(), Not(Contains(::testing::AllOf(::testing::StartsWith("Warning"),
                                                              ::testing::HasSubstr("Empty")))));
    EXPECT_EQ(libraryTree(), "");
    // A MasterFolder without a name takes the file's title.
    load(write("Plain.qorlib", "<QorLibrary ver=\"0.9\"><MasterFolder/></QorLibrary>"));
    EXPECT_EQ(libraryTree(), "Plain/\n");
}

TEST_F(LibraryLoaderTest, EnumeratorListsEveryLibraryFileAndMarksTheUnreadable) {
    TempFolder home;
    // QOR_HOME points at a fresh temporary folder, so the libraries folder that AppProperties
    // reports holds only the files written here.
    ScopedEnv env("QOR_HOME", home.path().string());
    AppProperties props;
    ASSERT_TRUE(props.Init());
    const std::string folder = std::string(props.GetGlobalLibrariesFolder().view());
    // Written in binary mode so the text reaches the file byte for byte.
    auto put = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder + name, std::ios::binary) << text;
    };
    put("Good.qorlib", library(""));
    put("Broken.qorlib", "<QorLibrary ver=\"1.0\"/>");
    put("NoMaster.qorlib", "<QorLibrary ver=\"0.1\"/>");
    put("NoName.qorlib", "<QorLibrary ver=\"0.1\"><MasterFolder/></QorLibrary>");
    put("notes.txt", "not a library");
    LogCapture log;
    std::vector<LibraryEnumerator::Entry> entries;
    // enumerate() returns true even though three files fail.
    EXPECT_TRUE(LibraryEnumerator(props).enumerate(entries));
    std::vector<std::string> shown;
    for (const auto& e : entries)
        shown.push_back(e.fileName.str() + " = " + e.displayName.str());
    // Only .qorlib files are listed, here in file-name order. A readable file shows its
    // MasterFolder name. A failing one shows its title plus two blanks and "(Load Error!)". Unlike
    // the loader, the enumerator counts a missing MasterFolder or a nameless one as an error.
    EXPECT_THAT(shown,
                ElementsAre("Broken.qorlib = Broken  (Load Error!)", "Good.qorlib = Test Lib",
                            "NoMaster.qorlib = NoMaster  (Load Error!)",
                            "NoName.qorlib = NoName  (Load Error!)"));
    // One warning for each failing file, in the order the files are listed.
    EXPECT_THAT(log.messages(),
                ElementsAre("Warning: Failed to parse XML DOM in library load",
                            "Warning: Failed to find MasterFolder in XML DOM load",
                            "Warning: Failed to find name-attribute for MasterFolder in XML DOM "
                            "load"));
}

} // namespace

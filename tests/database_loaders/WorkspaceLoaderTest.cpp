// Visual C++ 6 workspaces and projects: project lines, groups, the SOURCE=
// rule, line ends, re-reading, case, and files from the cache.
#include "LoaderFixture.h"

#include "common/LogCapture.h"
#include "database/loaders/QorSolutionLoader.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kWorkspace =
    "Microsoft Developer Studio Workspace File, Format Version 6.00\r\n"
    "# WARNING: DO NOT EDIT OR DELETE THIS WORKSPACE FILE!\r\n"
    "\r\n"
    "Project: \"App\"=.\\App\\App.dsp - Package Owner=<4>\r\n"
    "\r\n"
    "Package=<4>\r\n"
    "{{{\r\n"
    "    Begin Project Dependency\r\n"
    "    Project_Dep_Name Common Lib\r\n"
    "    End Project Dependency\r\n"
    "}}}\r\n"
    "\r\n"
    "Project: \"Common Lib\"=\".\\Common Lib\\Common Lib.dsp\" - Package Owner=<4>\r\n"
    "\r\n"
    "Global:\r\n";

// A project with groups, a quoted path with blanks, a custom build whose
// SOURCE="$(InputPath)" names no file, and a SOURCE= line that is not the
// first after "# Begin Source File".
constexpr const char* kApp = "# Microsoft Developer Studio Project File - Name=\"App\"\r\n"
                             "CFG=App - Win32 Debug\r\n"
                             "SOURCE=\"$(InputPath)\"\r\n" // a pre-target tool: not a file
                             "# Begin Target\r\n"
                             "\r\n"
                             "# Name \"App - Win32 Debug\"\r\n"
                             "# Begin Group \"Source Files\"\r\n"
                             "\r\n"
                             "# PROP Default_Filter \"cpp;c\"\r\n"
                             "# Begin Source File\r\n"
                             "\r\n"
                             "SOURCE=.\\main.cpp\r\n"
                             "# Begin Custom Build - Copying...\r\n"
                             "InputPath=.\\main.cpp\r\n"
                             "SOURCE=\"$(InputPath)\"\r\n"
                             "\"out.txt\" : $(SOURCE) \"$(INTDIR)\"\r\n"
                             "# End Custom Build\r\n"
                             "# End Source File\r\n"
                             "# Begin Source File\r\n"
                             "\r\n"
                             "SOURCE=\"..\\Common Files\\util.cpp\"\r\n"
                             "# End Source File\r\n"
                             "# Begin Group \"Generated (x86)\"\r\n"
                             "# Begin Source File\r\n"
                             "SOURCE=.\\gen\\table.c\r\n"
                             "# End Source File\r\n"
                             "# End Group\r\n"
                             "# End Group\r\n"
                             "# Begin Group \"Header Files\"\r\n"
                             "# Begin Source File\r\n"
                             "\r\n"
                             "SOURCE=.\\App.h\r\n"
                             "# End Source File\r\n"
                             "# End Group\r\n"
                             "# Begin Source File\r\n"
                             "\r\n"
                             "SOURCE=.\\ReadMe.txt\r\n"
                             "# End Source File\r\n"
                             "# End Target\r\n"
                             "# End Project\r\n";

constexpr const char* kCommon = "# Begin Target\r\n"
                                "# Begin Source File\r\n"
                                "SOURCE=.\\lib.c\r\n"
                                "# End Source File\r\n"
                                "# End Target\r\n";

class WorkspaceLoaderTest : public LoaderFixture {
protected:
    std::string writeWorkspace() {
        write("w/App/App.dsp", kApp);
        write("w/Common Lib/Common Lib.dsp", kCommon);
        return write("w/App.dsw", kWorkspace);
    }
    // Writes a new text and makes the database see the change.
    void rewrite(const std::string& relative, const std::string& text) {
        touchLater(write(relative, text), 5);
    }
};

TEST_F(WorkspaceLoaderTest, WorkspaceShowsEachProjectWithItsGroupsAndFiles) {
    load(writeWorkspace());
    EXPECT_EQ(workspaceTree(), "App/\n"
                               "  Source Files/\n"
                               "    Generated (x86)/\n"
                               "      w/App/gen/table.c\n"
                               "    w/App/main.cpp\n"
                               "    w/Common Files/util.cpp\n"
                               "  Header Files/\n"
                               "    w/App/App.h\n"
                               "  w/App/ReadMe.txt\n"
                               "Common Lib/\n"
                               "  w/Common Lib/lib.c\n");
    const ProjectFolder* app = folderNamed("App");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->folderKind(), 10);
    EXPECT_EQ(app->sortName().view(), "1App");
    EXPECT_EQ(app->path().view(), tmp.folder() + "w/App/App.dsp");
    EXPECT_EQ(app->subfolders()[0]->folderKind(), 11);
    EXPECT_EQ(app->subfolders()[0]->sortName().view(), "Source Files");
    // The project file and the workspace that named it keep the folder's files referenced.
    ASSERT_EQ(app->extraFiles().size(), 2u);
    EXPECT_EQ(app->extraFiles()[0]->info().GetFileName().view(), "App.dsw");
    EXPECT_EQ(app->extraFiles()[1]->info().GetFileName().view(), "App.dsp");
    // Listed files are typed by extension and parsed; ReadMe.txt is listed, not parsed.
    EXPECT_EQ(find(tmp.folder() + "w/App/main.cpp")->fileType, ProjectFileType::Cpp);
    EXPECT_EQ(find(tmp.folder() + "w/App/ReadMe.txt")->fileType, ProjectFileType::NotParsed);
    EXPECT_FALSE(find(tmp.folder() + "w/App/$(InputPath)"));
}

TEST_F(WorkspaceLoaderTest, LinesEndingInAnyWayGiveTheSameTree) {
    const std::string lf = "# Begin Target\n# Begin Group \"Source Files\"\n# Begin Source File\n"
                           "\nSOURCE=.\\a.cpp\n# End Source File\n# End Group\n# End Target";
    auto with = [&](std::string_view end) {
        std::string text;
        for (char c : lf)
            text += c == '\n' ? std::string(end) : std::string(1, c);
        return text;
    };
    const std::pair<const char*, std::string> variants[] = {
        {"CR LF", with("\r\n")},
        {"LF", lf},
        {"CR", with("\r")},
        {"byte-order mark", "\xEF\xBB\xBF" + with("\r\n")},
        {"group line last, without an end", "# Begin Target\n# Begin Group \"Source Files\""},
    };
    for (const auto& [what, text] : variants) {
        SCOPED_TRACE(what);
        master->reset();
        load(write("lines/P.dsp", text));
        const ProjectFolder* project = folderNamed("P");
        ASSERT_TRUE(project);
        ASSERT_EQ(project->subfolders().size(), 1u);
        EXPECT_EQ(project->subfolders()[0]->name().view(), "Source Files");
    }
}

TEST_F(WorkspaceLoaderTest, ReadingAgainKeepsNamedGroupsAndDeletesTheRest) {
    load(writeWorkspace());
    ProjectFolder* app = folderNamed("App");
    ProjectFolder* sources = app->findSubfolderByName("Source Files");
    ASSERT_TRUE(sources);
    rewrite("w/App/App.dsp", "# Begin Target\r\n"
                             "# Begin Group \"Resources\"\r\n"
                             "# End Group\r\n"
                             "# Begin Group \"source files\"\r\n"
                             "# Begin Source File\r\n"
                             "SOURCE=.\\other.cpp\r\n"
                             "# End Source File\r\n"
                             "# End Group\r\n"
                             "# End Target\r\n");
    load(tmp.folder() + "w/App/App.dsp");
    EXPECT_EQ(folderNamed("App"), app);
    EXPECT_EQ(app->findSubfolderByName("Source Files"), sources) << "found by name, kept";
    EXPECT_EQ(workspaceTree(), "App/\n"
                               "  Source Files/\n"
                               "    w/App/other.cpp\n"
                               "  Resources/\n"
                               "Common Lib/\n"
                               "  w/Common Lib/lib.c\n");
    EXPECT_FALSE(find(tmp.folder() + "w/App/main.cpp")) << "listed nowhere: purged";

    // The workspace no longer names Common Lib: its folder goes, and with it
    // the project file and its files.
    rewrite("w/App.dsw", "Project: \"App\"=.\\App\\App.dsp - Package Owner=<4>\r\n");
    load(tmp.folder() + "w/App.dsw");
    EXPECT_EQ(workspaceTree(), "App/\n"
                               "  Source Files/\n"
                               "    w/App/other.cpp\n"
                               "  Resources/\n");
    EXPECT_FALSE(find(tmp.folder() + "w/Common Lib/Common Lib.dsp"));
    EXPECT_FALSE(find(tmp.folder() + "w/Common Lib/lib.c"));
}

TEST_F(WorkspaceLoaderTest, PathsWrittenInAnotherCaseTakeTheDisksSpelling) {
    write("c/src/util.cpp", "int util();\n");
    write("c/Include/Util.H", "int util();\n");
    load(write("c/proj/P.dsp", "# Begin Target\r\n"
                               "# Begin Source File\r\n"
                               "SOURCE=..\\SRC\\Util.CPP\r\n"
                               "# End Source File\r\n"
                               "# Begin Source File\r\n"
                               "SOURCE=..\\include\\util.h\r\n"
                               "# End Source File\r\n"
                               "# Begin Source File\r\n"
                               "SOURCE=..\\Missing\\Gone.cpp\r\n"
                               "# End Source File\r\n"
                               "# End Target\r\n"));
    EXPECT_EQ(workspaceTree(), "P/\n"
                               "  c/Missing/Gone.cpp\n"
                               "  c/src/util.cpp\n"
                               "  c/Include/Util.H\n");
    EXPECT_EQ(indexedNames(tmp.folder() + "c/src/util.cpp"), std::vector<std::string>{"util"});
}

TEST_F(WorkspaceLoaderTest, FilesFromTheWorkspaceCacheAreIndexedWithoutBeingParsed) {
    write("w/App/main.cpp", "class Main {};\n");
    const std::string dsw = writeWorkspace();
    queue(dsw);
    QorSolutionLoader(properties, *master).loadSolution(dsw);
    master->processAllNow();
    EXPECT_THAT(folderIde.openedNames, Contains("main.cpp"));
    master->saveSolutionCache(); // beside the options file: App.qordb
    ASSERT_TRUE(std::filesystem::exists(tmp.path() / "w/App.qordb"));

    master->reset();
    folderIde.openedNames.clear();
    LogCapture log;
    queue(dsw);
    master->processAllNow();
    EXPECT_THAT(folderIde.openedNames, Not(Contains("main.cpp")));
    EXPECT_EQ(indexedNames(tmp.folder() + "w/App/main.cpp"), std::vector<std::string>{"Main"});
    EXPECT_THAT(log.text(),
                HasSubstr("File loaded from qordb cache: " + tmp.folder() + "w/App/main.cpp"));
    EXPECT_TRUE(find(tmp.folder() + "w/App/main.cpp")->needsSave);
}

TEST_F(WorkspaceLoaderTest, AMissingProjectKeepsAnEmptyFolderAndSaysSo) {
    LogCapture log;
    load(write("m/M.dsw", "Project: \"Gone\"=..\\elsewhere\\Gone.dsp - Package Owner=<4>\r\n"));
    EXPECT_EQ(workspaceTree(), "Gone/\n");
    EXPECT_THAT(log.messages(), Contains("Warning: Error opening Msdev .dsp file"));
    load(tmp.folder() + "m/Nothing.dsw");
    EXPECT_THAT(log.messages(), Contains("Warning: Error opening .dsw file"));
}

} // namespace

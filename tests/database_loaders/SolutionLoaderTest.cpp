// Visual Studio solutions and C++ projects, and what opening a solution
// queues besides: its options and libraries.
#include "LoaderFixture.h"

#include "common/LogCapture.h"
#include "database/loaders/QorSolutionLoader.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Five projects: App (whose dependency section must be skipped), a C# project, Old under a
// lower-case type id with a file spelled VCPROJ, a "Solution Items" entry, and Cut, whose line
// stops before its closing quote; only App is expected to get a folder.
constexpr const char* kSolution =
    "\xEF\xBB\xBF\r\n"
    "Microsoft Visual Studio Solution File, Format Version 9.00\r\n"
    "# Visual C++ Express 2005\r\n"
    "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"App\", \"App\\App.vcproj\", "
    "\"{1}\"\r\n"
    "\tProjectSection(ProjectDependencies) = postProject\r\n"
    "\t\t{2} = {2}\r\n"
    "\tEndProjectSection\r\n"
    "EndProject\r\n"
    "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"Tool\", \"Tool\\Tool.csproj\", "
    "\"{3}\"\r\n"
    "EndProject\r\n"
    "Project(\"{8bc9ceb8-8b4a-11d0-8d11-00a0c91bc942}\") = \"Old\", \"Old\\Old.VCPROJ\", "
    "\"{4}\"\r\n"
    "EndProject\r\n"
    "Project(\"{2150E333-8FDC-42A3-9474-1A3956D46DE8}\") = \"Solution Items\", \"Solution "
    "Items\", \"{5}\"\r\n"
    "EndProject\r\n"
    "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"Cut\", \"Cut\\Cut.vcproj\r\n"
    "Global\r\n"
    "EndGlobal\r\n";

// Written by the IDE: a byte-order mark, a custom build command over two
// lines, a File without RelativePath, a Filter without Name, nested filters.
constexpr const char* kApp =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
    "<VisualStudioProject ProjectType=\"Visual C++\" Version=\"8,00\" Name=\"App\">\r\n"
    "\t<Files>\r\n"
    "\t\t<Filter Name=\"Source Files\" Filter=\"cpp;c\">\r\n"
    "\t\t\t<File RelativePath=\".\\main.cpp\">\r\n"
    "\t\t\t\t<FileConfiguration Name=\"Debug|Win32\">\r\n"
    "\t\t\t\t\t<Tool Name=\"VCCustomBuildTool\" CommandLine=\"copy &quot;$(InputPath)&quot;\r\n"
    "\" Outputs=\"x\"/>\r\n"
    "\t\t\t\t</FileConfiguration>\r\n"
    "\t\t\t</File>\r\n"
    "\t\t\t<Filter Name=\"Modules\">\r\n"
    "\t\t\t\t<File RelativePath=\"..\\shared\\mod.cpp\"/>\r\n"
    "\t\t\t</Filter>\r\n"
    "\t\t\t<File Path=\"nothing.cpp\"/>\r\n"
    "\t\t</Filter>\r\n"
    "\t\t<Filter Filter=\"h\">\r\n"
    "\t\t\t<File RelativePath=\"lost.h\"/>\r\n"
    "\t\t</Filter>\r\n"
    "\t\t<File RelativePath=\"ReadMe.txt\"/>\r\n"
    "\t</Files>\r\n"
    "</VisualStudioProject>\r\n";

// Loader tests that read kApp through a solution or alone, and check what opening a solution
// queues.
class SolutionLoaderTest : public LoaderFixture {
protected:
    // Writes kApp twice (as App.vcproj and as Old.VCPROJ) plus a C# stub, all under "s/", and
    // returns the path of the .sln that names them.
    std::string writeSolution() {
        write("s/App/App.vcproj", kApp);
        write("s/Tool/Tool.csproj", "<VisualStudioProject/>");
        write("s/Old/Old.VCPROJ", kApp);
        return write("s/App.sln", kSolution);
    }
};

TEST_F(SolutionLoaderTest, SolutionShowsItsCppProjectsWithTheirFilters) {
    LogCapture log;
    load(writeSolution());
    // Within a folder, subfolders print before files; "..\shared\mod.cpp" resolves from s/App to
    // s/shared, and neither nothing.cpp (no RelativePath) nor lost.h (its Filter has no Name)
    // shows up.
    EXPECT_EQ(workspaceTree(), "App/\n"
                               "  Source Files/\n"
                               "    Modules/\n"
                               "      s/shared/mod.cpp\n"
                               "    s/App/main.cpp\n"
                               "  s/App/ReadMe.txt\n");
    const ProjectFolder* app = folderNamed("App");
    // Through a solution a project gets kind 2 and a "1"-prefixed sort name; loaded alone, it gets
    // 11 and its plain name (next test).
    EXPECT_EQ(app->folderKind(), 2);
    EXPECT_EQ(app->sortName().view(), "1App");
    // Neither the C# project nor a project file spelled VCPROJ gets a folder.
    EXPECT_EQ(workspace().root().subfolders().size(), 1u);
    EXPECT_THAT(log.messages(),
                Contains("Warning: Malformed File element while parsing .vcproj file "
                         "(no RelativePath)"));
    EXPECT_THAT(log.messages(),
                Contains("Warning: Malformed Filter element while parsing .vcproj file (no Name)"));
}

TEST_F(SolutionLoaderTest, ReadingAProjectAgainKeepsItsFolderObjects) {
    load(writeSolution());
    ProjectFolder* app = folderNamed("App");
    ProjectFolder* sources = app->findSubfolderByName("Source Files");
    ProjectFolder* modules = sources->findSubfolderByName("Modules");
    ProjectFile* main = find(tmp.folder() + "s/App/main.cpp");
    // Moving the modification time ahead makes the database treat the project as changed, so the
    // second load really reads it again.
    touchLater(tmp.folder() + "s/App/App.vcproj", 5);
    load(tmp.folder() + "s/App/App.vcproj");
    EXPECT_EQ(folderNamed("App"), app);
    EXPECT_EQ(app->findSubfolderByName("Source Files"), sources);
    EXPECT_EQ(sources->findSubfolderByName("Modules"), modules);
    EXPECT_EQ(find(tmp.folder() + "s/App/main.cpp"), main) << "the same file, listed again";
    // main.cpp is listed once after the second read, not once per read.
    EXPECT_EQ(names(*sources), std::vector<std::string>{"main.cpp"});
}

TEST_F(SolutionLoaderTest, AProjectLoadedWithoutItsSolutionIsAPlainFolder) {
    load(write("p/Lone.vcproj", kApp));
    const ProjectFolder* lone = folderNamed("Lone");
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->folderKind(), 11);
    EXPECT_EQ(lone->sortName().view(), "Lone");
}

// A project that fails to parse still keeps the folder its solution gave it, only with nothing in
// it.
TEST_F(SolutionLoaderTest, AProjectThatIsNotXmlSaysSoAndStaysEmpty) {
    LogCapture log;
    write("n/App/App.vcproj", "Microsoft Visual Studio Solution File\r\n");
    load(write("n/App.sln", "Project(\"{8BC9CEB8}\") = \"App\", \"App\\App.vcproj\", \"{1}\"\r\n"));
    EXPECT_EQ(workspaceTree(), "App/\n");
    EXPECT_THAT(log.messages(), Contains("Warning: Error parsing vcproj file: " + tmp.folder() +
                                         "n/App/App.vcproj"));
    // The file was never written, so the loader can only log that it could not open it.
    load(tmp.folder() + "n/None.sln");
    EXPECT_THAT(log.messages(), Contains("Warning: Error opening Visual Studio .NET .sln file"));
}

// A solution of C# projects only lists no C++ project, so nothing references
// the .sln while its loader rebuilds the folder lists, which purge loose
// files: the file being read must outlive its own loader (the sanitizer
// build sees a use after free otherwise).
TEST_F(SolutionLoaderTest, ASolutionOfCSharpProjectsOnlySurvivesItsOwnLoader) {
    write("cs/Lib/Lib.csproj", "<VisualStudioProject/>");
    const std::string sln =
        write("cs/Cs.sln", "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"Lib\", "
                           "\"Lib\\Lib.csproj\", \"{1}\"\r\nEndProject\r\n");
    // Two queue entries for the same path are taken in one processAllNow call, so the second read
    // runs while the first loader's purge may already have dropped the file.
    queue(sln);
    queue(sln); // read again in the same slice: still the same file
    master->processAllNow();
    // No C++ project is listed, so the workspace view has no folders at all.
    EXPECT_EQ(workspaceTree(), "");
    EXPECT_FALSE(find(sln)) << "unreferenced once the work is done: purged then";
}

TEST_F(SolutionLoaderTest, OpeningASolutionWithoutOptionsQueuesTheDefaultLibraries) {
    LogCapture log;
    const std::string sln = writeSolution();
    // An empty path fails without queueing anything.
    EXPECT_FALSE(QorSolutionLoader(properties, *master).loadSolution(""));
    EXPECT_TRUE(QorSolutionLoader(properties, *master).loadSolution(sln));
    // The options path is the solution's path with a .qorsln extension.
    EXPECT_EQ(properties.GetSolutionOptions().GetPath().view(), tmp.folder() + "s/App.qorsln");
    std::vector<std::string> queued;
    for (const std::string& message : log.messages())
        if (message.starts_with("Remark: Loading global library: "))
            queued.push_back(FileInfo(message.substr(32)).GetFileName().str());
    // With no options file, the four global defaults are queued in this order, and nothing else
    // is.
    EXPECT_THAT(queued, ElementsAre("AtlLibrary.qorlib", "BaseWin32Library.qorlib",
                                    "CrtLibrary.qorlib", "MfcLibrary.qorlib"));
    // Only the four libraries are queued; loadSolution does not queue the .sln itself.
    EXPECT_EQ(master->queuedItemCount(), 4u);
}

TEST_F(SolutionLoaderTest, SolutionOptionsAddTheirLibrariesAndAnUnreadableFileAddsNone) {
    const std::string sln = writeSolution();
    write("s/App.qorsln", "<QorWorkspace ver=\"0.01\"><Libs>"
                          "<GlobalExternalLib filename=\"Boost.qorlib\"/></Libs></QorWorkspace>");
    // One global library plus the one the options file names gives the two queued items expected
    // below.
    properties.GetGlobalOptions().SetGlobalLibraries({StringX("CrtLibrary.qorlib")});
    LogCapture log;
    QorSolutionLoader(properties, *master).loadSolution(sln);
    EXPECT_EQ(master->queuedItemCount(), 2u);
    // The log only has to mention Boost.qorlib, whether or not that file exists anywhere.
    EXPECT_THAT(log.text(), ::testing::HasSubstr("Boost.qorlib"));

    // The reset empties the queue, so the count below reflects only the second call.
    master->reset();
    write("s/App.qorsln", "not xml");
    // An options file that is not XML still counts as success, but then not even the global
    // CrtLibrary.qorlib is queued.
    EXPECT_TRUE(QorSolutionLoader(properties, *master).loadSolution(sln));
    EXPECT_EQ(master->queuedItemCount(), 0u);
}

} // namespace

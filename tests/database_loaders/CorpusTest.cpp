// Every workspace and solution of the corpus of real IDE-written project
// files loads with the tree a user expects: each project with its groups or
// filters and every file it lists. The counts were taken by reading the
// files (groups, filters and SOURCE= or RelativePath entries); C# projects
// are not read from solutions, so a solution of C# projects only shows
// nothing. The source files themselves are not in the corpus: they are
// listed all the same and parse to empty tables.
#include "LoaderFixture.h"

namespace {

struct CorpusSet {
    const char* entry;  // below ide-projects/
    size_t projects;    // folders below the workspace root
    size_t folders;     // every folder, projects included
    size_t fileEntries; // files as listed: one listed in two folders counts twice
};

constexpr CorpusSet kSets[] = {
    {"7zip-vc6/C/Util/7z/7z.dsw", 1, 3, 38},
    {"7zip-vc6/CPP/7zip/Bundles/Alone/Alone.dsw", 1, 29, 490},
    {"cryptopp-vc6/cryptest.dsw", 4, 10, 383},
    {"cryptopp-vs2003-lf/cryptest.sln", 4, 11, 420},
    {"cryptopp-vs2005/cryptest.sln", 4, 12, 478},
    {"expat-vc6/expat/expat.dsw", 7, 26, 81},
    {"expat-vc6/expat/tests/benchmark/benchmark.dsw", 2, 5, 19},
    {"flac-vc6/FLAC.dsw", 33, 107, 250},
    {"flac-vs2005/FLAC.sln", 29, 98, 250},
    {"freetype-vc6/builds/win32/visualc/freetype.dsw", 1, 3, 44},
    {"freetype-vs2003-lf/builds/win32/visualc/freetype.sln", 1, 4, 33},
    {"freetype-vs2005/builds/win32/visualc/freetype.sln", 1, 4, 40},
    {"libpng-vc6/contrib/visupng/VisualPng.dsw", 1, 4, 7},
    // The workspace names zlib.dsp outside the repository: an empty project.
    {"libpng-vc6/projects/visualc6/libpng.dsw", 3, 7, 21},
    {"libpng-vs2003/projects/visualc71/libpng.sln", 3, 11, 50},
    {"log4net-vs2002-cs/examples/net/1.0/cs-examples.sln", 0, 0, 0},
    {"log4net-vs2002-cs/examples/net/1.1/cpp-examples.sln", 1, 4, 4},
    {"log4net-vs2002-cs/src/log4net.sln", 0, 0, 0},
    {"log4net-vs2005-cs/examples/net/2.0/cs-examples.sln", 0, 0, 0},
    // Its C++ project is not at the path the solution names: an empty project.
    {"nunit-vs2002-mixed/src/nunit.sln", 1, 1, 0},
    {"nunit-vs2005-cs/src/nunit_VS2005.sln", 0, 0, 0},
    // .\SDL\SDL.DSP is SDL/SDL.dsp on disk.
    {"sdl12-vc5/VisualC/SDL.dsw", 2, 2, 115},
    {"sdl12-vc5/VisualC/tests/tests.dsw", 12, 12, 36},
    {"sdl12-vs2005/VisualC/SDL.sln", 2, 2, 111},
    {"sdl12-vs2005/VisualC/tests/tests.sln", 12, 12, 36},
    {"zlib-dotzlib-vs2003/contrib/dotzlib/DotZLib.sln", 0, 0, 0},
    {"zlib-vc6/projects/visualc6/zlib.dsw", 3, 11, 34},
    {"zlib-vs2002/contrib/vstudio/vc7/zlibvc.sln", 5, 18, 52},
    {"zlib-vs2005/contrib/vstudio/vc8/zlibvc.sln", 6, 22, 65},
};

std::string corpusFolder() {
    return QOR_CORPUS_FOLDER;
}

void count(const ProjectFolder& folder, size_t& folders, size_t& files) {
    ++folders;
    files += folder.files().size();
    for (const ProjectFolder* sub : folder.subfolders())
        count(*sub, folders, files);
}

class CorpusTest : public LoaderFixture {};

TEST_F(CorpusTest, EverySetLoadsWithTheTreeItsFilesDescribe) {
    const std::string corpus = corpusFolder();
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    for (const CorpusSet& set : kSets) {
        SCOPED_TRACE(set.entry);
        master->reset();
        load(corpus + set.entry);
        size_t folders = 0, files = 0;
        for (const ProjectFolder* project : workspace().root().subfolders())
            count(*project, folders, files);
        EXPECT_EQ(workspace().root().subfolders().size(), set.projects);
        EXPECT_EQ(folders, set.folders);
        EXPECT_EQ(files, set.fileEntries);
        for (const ProjectFile* file : workspace().files()) {
            const std::string_view path = file->info().GetFullPath().view();
            EXPECT_EQ(path.find("$("), std::string_view::npos) << path;
            EXPECT_EQ(path.find_first_of("\"\r\n"), std::string_view::npos) << path;
        }
    }
}

// Spot checks of what the counts cannot show: nested groups and filters,
// names with blanks and parentheses, and a file of another project's tree.
TEST_F(CorpusTest, NestedGroupsAndFiltersKeepTheirNames) {
    const std::string corpus = corpusFolder();
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    load(corpus + "flac-vc6/FLAC.dsw");
    const ProjectFolder* flac = folderNamed("libFLAC_static");
    ASSERT_TRUE(flac);
    const ProjectFolder* sources = flac->findSubfolderByName("Source Files");
    ASSERT_TRUE(sources);
    EXPECT_TRUE(sources->findSubfolderByName("Assembly Files (ia32)"));
    EXPECT_TRUE(folderNamed("libFLAC++_static")) << "a quoted project path";

    master->reset();
    load(corpus + "freetype-vs2005/builds/win32/visualc/freetype.sln");
    const ProjectFolder* freetype = folderNamed("freetype");
    ASSERT_TRUE(freetype);
    ASSERT_TRUE(freetype->findSubfolderByName("Source Files"));
    EXPECT_TRUE(freetype->findSubfolderByName("Source Files")->findSubfolderByName("FT_MODULES"));

    master->reset();
    load(corpus + "libpng-vs2003/projects/visualc71/libpng.sln");
    EXPECT_TRUE(find(corpus + "zlib/adler32.c")) << "..\\..\\..\\zlib\\adler32.c";
}

} // namespace

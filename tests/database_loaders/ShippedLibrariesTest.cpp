// The library files the product ships: each reads, names itself, and finds
// and parses its headers where this platform's tool chain has them (the C
// runtime, the C++ standard library and POSIX from the system compiler, the
// Win32 API from the MinGW-w64 headers; MFC and ATL are found only where a
// Visual C++ installation provides them).
#include "LoaderFixture.h"

#include "common/ScopedEnv.h"
#include "cpp/MacroDatabase.h"
#include "cpp/parser/MacroFileLoader.h"
#include "database/loaders/LibraryEnumerator.h"
#include "database/loaders/LibraryFormat.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <set>

namespace {

using ::testing::ElementsAre;

std::string dataFolder() {
    const char* data = std::getenv("QOR_TEST_DATA");
    return std::string(data ? data : "data") + "/";
}

struct Shipped {
    const char* fileName;
    const char* displayName;
    std::vector<std::string> mustFind; // headers every Debian machine with g++ has
};

const Shipped kShipped[] = {
    {"AtlLibrary.qorlib", "Active Template Library", {}},
    {"BaseWin32Library.qorlib", "Win32 API", {"windows.h", "winuser.h", "objbase.h"}},
    {"CrtLibrary.qorlib", "C Runtime Library", {"stdio.h", "stddef.h", "math.h", "stat.h"}},
    {"MfcLibrary.qorlib", "Microsoft Foundation Classes", {}},
    {"PosixLibrary.qorlib", "POSIX", {"unistd.h", "pthread.h", "socket.h", "epoll.h"}},
    {"StdCppLibrary.qorlib", "C++ Standard Library", {"vector", "string", "stl_vector.h"}},
};

class ShippedLibrariesTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        QorIde system;
        system.Init(); // the compiler of this machine
        folderIde.compilerFolder = system.GetCompilerFolder();
        folderIde.includeFolders = system.GetIncludeFolders();
        loadMacroFile(StringX(dataFolder() + "QorMacrosCPP.h"), macros);
        macros.sort();
    }

    MacroDatabase macros;
};

TEST_F(ShippedLibrariesTest, EachReadsAndNamesItself) {
    TempFolder home;
    ScopedEnv env("QOR_HOME", home.path().string());
    AppProperties props;
    ASSERT_TRUE(props.Init());
    for (const Shipped& library : kShipped)
        std::filesystem::copy_file(dataFolder() + "libraries/" + library.fileName,
                                   std::string(props.GetGlobalLibrariesFolder().view()) +
                                       library.fileName);
    std::vector<LibraryEnumerator::Entry> entries;
    LibraryEnumerator(props).enumerate(entries);
    ASSERT_EQ(entries.size(), std::size(kShipped));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].fileName.view(), kShipped[i].fileName);
        EXPECT_EQ(entries[i].displayName.view(), kShipped[i].displayName);
    }
    // The four the global options name by default are among them.
    for (const StringX& name : props.GetGlobalOptions().GetGlobalLibraries())
        EXPECT_TRUE(std::filesystem::exists(dataFolder() + "libraries/" + name.str()))
            << name.str();
}

TEST_F(ShippedLibrariesTest, EachFindsAndParsesItsHeadersWithoutErrors) {
    const FrontEnd cpp = standardFrontEnds().find(ProjectFileType::Cpp);
    for (const Shipped& library : kShipped) {
        SCOPED_TRACE(library.fileName);
        master->reset();
        // A copy: the library's cache file is saved beside it, never in the source tree.
        const std::string copy = tmp.folder() + library.fileName;
        std::filesystem::copy_file(dataFolder() + "libraries/" + library.fileName, copy);
        load(copy);
        ASSERT_EQ(db().libraryView().root().subfolders().size(), 1u);
        const ProjectFolder& folder = *db().libraryView().root().subfolders()[0];
        EXPECT_EQ(folder.name().view(), library.displayName);
        EXPECT_GE(folder.subfolders().size(), 2u);
        std::vector<ProjectFile*> files;
        folder.collectFiles(files);
        std::set<std::string> names;
        size_t symbols = 0;
        for (ProjectFile* file : files) {
            names.insert(file->info().GetFileName().str());
            LocalSymbolContainer out;
            FrontEndLines lines;
            const StringX& path = file->info().GetFullPath();
            EXPECT_TRUE(
                cpp(std::make_unique<FileCharInputStream>(path), &macros, out, path.view(), lines))
                << path.str();
            EXPECT_EQ(file->fileType, ProjectFileType::Cpp) << path.str();
            symbols += file->symbols().recordCount();
        }
        for (const std::string& name : library.mustFind)
            EXPECT_TRUE(names.contains(name)) << name;
        if (!library.mustFind.empty()) {
            EXPECT_GT(symbols, files.size()) << "parsed into symbols";
        }
    }
}

} // namespace

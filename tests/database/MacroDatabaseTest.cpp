// The macro database the master database builds from the program's and the
// user's macro files.
#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "database/MasterDatabase.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <gtest/gtest.h>

namespace {

// Uses no MasterFixture. Each test writes macro files into a temporary home named by QOR_HOME and
// then builds its own master.
class MasterMacrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(properties.Init());
        // Every message box is recorded and answered with OK, so a test can check that none
        // appeared. TearDown restores the previous handler.
        previous = platform::SetMessageBoxHandler(
            [this](platform::WindowHandle, std::string_view text, std::string_view, unsigned) {
                messages.emplace_back(text);
                return platform::IDOK;
            });
    }
    void TearDown() override { platform::SetMessageBoxHandler(previous); }

    // Returns "(none)" when no macro has the name, which keeps a missing macro apart from one with
    // an empty body.
    StringX bodyOf(const MasterDatabase& master, std::string_view name) {
        const LocalSymbol_Macro* macro = master.macroDatabase().find(name);
        return macro ? macro->body : StringX("(none)");
    }

    TempFolder home;
    // Members initialise in declaration order: home, then QOR_HOME pointing at it, and only after
    // that properties, which therefore see the temporary home.
    ScopedEnv homeVariable{"QOR_HOME", home.path().string()};
    platform::ManualClock clock;
    platform::EventLoop loop{clock};
    AppProperties properties;
    platform::MessageBoxHandler previous;
    std::vector<std::string> messages;
};

TEST_F(MasterMacrosTest, ProgramMacrosComeFirstThenTheUsers) {
    home.write("QorMacrosCPP.h", "#define QOR_EXPORT\n#define SHARED program\n");
    // The user macro path is cut down to its part below home so that home.write puts it there.
    // This needs the path to start with home's folder.
    home.write(properties.GetUserMacrosPath().str().substr(home.folder().size()),
               "#define USER_ONLY long\n#define SHARED user\n");
    MasterDatabase master(properties, loop, standardFrontEnds(), {.watchFolders = false});
    ASSERT_TRUE(master.create());
    EXPECT_TRUE(master.macroDatabase().isSorted());
    EXPECT_EQ(bodyOf(master, "QOR_EXPORT"), StringX(""));
    EXPECT_EQ(bodyOf(master, "USER_ONLY"), StringX("long"));
    // SHARED is defined in both files, and the program's body stays. The program file is read
    // first, and a later duplicate does not replace it.
    EXPECT_EQ(bodyOf(master, "SHARED"), StringX("program"));
    EXPECT_TRUE(messages.empty());

    // Files are parsed with them.
    std::string header = home.write("src/w.h", "class QOR_EXPORT Widget { int size; };\n");
    auto item = std::make_unique<FileToParse>(header);
    item->folderKind = FileToParse::ManuallyAddedFiles;
    master.enqueue(std::move(item));
    master.processAllNow();
    // One type is indexed: QOR_EXPORT expands to nothing, so Widget parses as a class.
    EXPECT_EQ(master.database()->indexes().types.page().count(), 1u);
    master.shutDown();
}

TEST_F(MasterMacrosTest, MissingMacroFilesAreSkippedSilently) {
    // The user macro file is removed here and no program file is written, so both sources are
    // missing.
    std::filesystem::remove(properties.GetUserMacrosPath().str());
    MasterDatabase master(properties, loop, standardFrontEnds(), {.watchFolders = false});
    ASSERT_TRUE(master.create());
    EXPECT_TRUE(master.macroDatabase().empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MasterMacrosTest, FreshUserMacroFileHoldsNoMacros) {
    home.write("QorMacrosCPP.h", "#define ONE 1\n");
    MasterDatabase master(properties, loop, standardFrontEnds(), {.watchFolders = false});
    ASSERT_TRUE(master.create());
    // Only ONE from the program file counts; the user macro file as it stands adds no macros.
    EXPECT_EQ(master.macroDatabase().size(), 1u);
}

} // namespace

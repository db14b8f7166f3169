/*
 * Tests SolutionOptions, which keeps a solution's list of external library files in a file beside
 * the solution with the extension changed to qorsln. It reads that file with loadForSolution and
 * writes it with Save or SaveTo. Each fixture test works in a fresh ScratchFolder and gives the
 * options object a GlobalOptions that it refers to. A load replaces the old library list even when
 * the file is missing or does not parse. A save writes a fixed XML layout with escaped attribute
 * values.
 */
#include "options/SolutionOptions.h"
#include "options/GlobalOptions.h"
#include "registry/ScratchFolder.h"
#include "common/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using List = std::vector<StringX>;

// Reads in binary, so expected text is compared byte for byte, line ends included. A file that
// cannot be opened yields an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SolutionOptionsTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
    GlobalOptions global;
    // options keeps the address of global, as the GetGlobalOptions check shows. Declaring global
    // first makes it exist before options and outlive it.
    SolutionOptions options{global};
    StringX solution{scratch / "App.sln"};
    // file is the name OptionsPathFor gives for solution, and the tests compare GetPath against
    // it.
    StringX file{scratch / "App.qorsln"};

    // Binary mode writes the case text exactly as given, with no line-end translation.
    void writeFile(const std::string& text) { std::ofstream(file.str(), std::ios::binary) << text; }
};

// Only the last extension is replaced, as in app.v2.sln becoming app.v2.qorsln. A name without one
// gets qorsln appended. A dot in a folder name, as in /w.d, is not treated as an extension, and
// .sln keeps its leading dot.
TEST(SolutionOptionsPath, ExtensionBecomesQorsln) {
    struct Case {
        const char* solution;
        const char* options;
    } cases[] = {
        {"C:\\Work\\App.sln", "C:\\Work\\App.qorsln"},
        {"D:\\Proj\\Tool.dsw", "D:\\Proj\\Tool.qorsln"},
        {"/w/app.v2.sln", "/w/app.v2.qorsln"},
        {"/w.d/Makefile", "/w.d/Makefile.qorsln"},
        {"/w/.sln", "/w/.qorsln"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SolutionOptions::OptionsPathFor(c.solution), c.options);
}

// Opening a solution with no options file still succeeds. It sets the path and empties the stale
// list but writes nothing until Save, which then writes an empty Libs element.
TEST_F(SolutionOptionsTest, FirstOpeningCreatesTheFileOnSave) {
    options.SetLibraries({"Stale.qorlib"});
    EXPECT_TRUE(options.loadForSolution(solution));
    EXPECT_EQ(options.GetPath(), file);
    EXPECT_TRUE(options.GetLibraries().empty());
    EXPECT_FALSE(std::filesystem::exists(file.str()));
    ASSERT_TRUE(options.Save());
    EXPECT_EQ(readFile(file.str()), "<QorWorkspace ver=\"0.01\">\n"
                                    "   <Libs/>\n"
                                    "</QorWorkspace>\n");
}

// Duplicates are kept in order. The & and quote characters are escaped on write and restored on
// read, so the list read back equals the one given.
TEST_F(SolutionOptionsTest, LibrariesSurviveAsGiven) {
    const List libraries{"Boost.qorlib", "Boost.qorlib", "My & \"Other\".qorlib"};
    options.SetPath(file);
    options.SetLibraries(libraries);
    ASSERT_TRUE(options.Save());
    EXPECT_EQ(readFile(file.str()),
              "<QorWorkspace ver=\"0.01\">\n"
              "   <Libs>\n"
              "      <GlobalExternalLib filename=\"Boost.qorlib\"/>\n"
              "      <GlobalExternalLib filename=\"Boost.qorlib\"/>\n"
              "      <GlobalExternalLib filename=\"My &amp; &quot;Other&quot;.qorlib\"/>\n"
              "   </Libs>\n"
              "</QorWorkspace>\n");

    SolutionOptions reopened(global);
    EXPECT_TRUE(reopened.loadForSolution(solution));
    EXPECT_EQ(reopened.GetLibraries(), libraries);
    EXPECT_EQ(&reopened.GetGlobalOptions(), &global);
}

// A load fails when the root has no Libs child or the text does not parse, and only a parse
// failure logs the debug line. In every case the old list is gone and the path is still set.
TEST_F(SolutionOptionsTest, ReadingRules) {
    struct Case {
        const char* text;
        bool loaded;
        List libraries;
        bool parseBad;
    } cases[] = {
        // The version is not checked; entries without a file name are skipped.
        {"<QorWorkspace ver=\"9\"><Libs><GlobalExternalLib filename=\"a\"/><GlobalExternalLib/>"
         "<Other filename=\"x\"/><GlobalExternalLib filename=\"b\"/></Libs></QorWorkspace>",
         true,
         {"a", "b"},
         false},
        {"<QorWorkspace ver=\"0.01\"><NotLibs/></QorWorkspace>", false, {}, false},
        {"<QorWorkspace><Libs></QorWorkspace>", false, {}, true},
        {"", false, {}, true},
    };
    for (const Case& c : cases) {
        writeFile(c.text);
        // Each load starts from a stale entry, which shows that load clears the list even when it
        // fails.
        options.SetLibraries({"old.qorlib"});
        // A new LogCapture per case keeps one case's log text out of the next case's check.
        LogCapture log;
        EXPECT_EQ(options.loadForSolution(solution), c.loaded) << c.text;
        EXPECT_EQ(options.GetLibraries(), c.libraries) << c.text;
        EXPECT_EQ(options.GetPath(), file) << c.text;
        bool logged =
            log.text().find("[Debug, ") != std::string::npos &&
            log.text().find("]: SolutionOptions::loadFromFile - Parse BAD\n") != std::string::npos;
        EXPECT_EQ(logged, c.parseBad) << c.text << log.text();
    }
}

// Save with no path returns true and writes nothing. SaveTo into a missing folder fails. Clear
// drops both the path and the libraries.
TEST_F(SolutionOptionsTest, SavingNeedsAPathAndAWritableFile) {
    options.SetLibraries({"a.qorlib"});
    EXPECT_TRUE(options.Save()); // no path: nothing to do
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
    EXPECT_FALSE(options.SaveTo(StringX(scratch / "missing/App.qorsln")));
    options.SetPath(file);
    options.Clear();
    EXPECT_TRUE(options.GetPath().empty());
    EXPECT_TRUE(options.GetLibraries().empty());
}

} // namespace

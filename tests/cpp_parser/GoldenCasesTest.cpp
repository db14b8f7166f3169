// Golden cases: each folder under cases/ holds input.cpp and expected.txt,
// the qortool symbols listing of the input (the file named "input.cpp").
// A folder with a file named shipped-macros parses with the shipped macro
// file; one with macros.h with that macro file. Run with
// QOR_UPDATE_GOLDEN=1 to write expected.txt afresh (then review the diff).
#include "ParseHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(QOR_CPP_PARSER_CASES))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, MatchesExpectedListing) {
    const fs::path folder = fs::path(QOR_CPP_PARSER_CASES) / GetParam();
    MacroDatabase macros;
    if (fs::exists(folder / "shipped-macros")) {
        ASSERT_TRUE(loadMacroFile(StringX(QOR_DATA_DIR "/QorMacrosCPP.h"), macros));
    }
    if (fs::exists(folder / "macros.h")) {
        ASSERT_TRUE(loadMacroFile(StringX((folder / "macros.h").string()), macros));
    }
    macros.sort();

    LocalSymbolContainer symbols;
    const std::string input = readFile(folder / "input.cpp");
    const ParseFiguresCPP figures = parseFileCPP(std::make_unique<StringXCharInputStream>(input),
                                                 &macros, symbols, "input.cpp");
    std::string listing;
    appendSymbolListing(listing, "input.cpp", symbols, figures.lastLine, figures.codeLineCount);

    const fs::path expectedPath = folder / "expected.txt";
    if (std::getenv("QOR_UPDATE_GOLDEN")) {
        std::ofstream(expectedPath, std::ios::binary) << listing;
        return;
    }
    EXPECT_EQ(listing, readFile(expectedPath));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

} // namespace

// The format readers on their own: lines of text files, the project lines of
// workspaces and solutions, and the groups of a .dsp.
#include "core/CharInputStream.h"
#include "database/loaders/DspFormat.h"
#include "database/loaders/DswFormat.h"
#include "database/loaders/SlnFormat.h"
#include "database/loaders/TextLineReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs TextLineReader over the text through an in-memory stream and copies each line into a
// string.
std::vector<std::string> linesOf(std::string_view text) {
    StringXCharInputStream in(text);
    TextLineReader reader(in);
    std::vector<std::string> out;
    for (std::string_view line; reader.next(line);)
        out.emplace_back(line);
    return out;
}

using Lines = std::vector<std::string>;

// CR LF, a lone LF and a lone CR each end a line. A final line end does not add an empty line, so
// "a\r\n\r\n" gives two lines, and empty input gives none.
TEST(TextLineReader, LinesComeWithoutTheirEnds) {
    EXPECT_EQ(linesOf("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(linesOf("a\r\n\r\n"), (Lines{"a", ""}));
    // LF ends the first empty line, CR the second, and CR LF the third.
    EXPECT_EQ(linesOf("\n\r\r\n"), (Lines{"", "", ""}));
    EXPECT_EQ(linesOf(""), Lines{});
    EXPECT_EQ(linesOf("\xEF\xBB\xBF\r\nx"), (Lines{"", "x"})) << "the mark is dropped";
    // Only the full three-byte mark is dropped. Two of its bytes stay as text, and so do NUL bytes
    // inside a line.
    EXPECT_EQ(linesOf("\xEF\xBB"), Lines{"\xEF\xBB"});
    EXPECT_EQ(linesOf("x\xEF\xBB\xBF"), Lines{"x\xEF\xBB\xBF"}) << "only before the first line";
    EXPECT_EQ(linesOf(std::string("a\0b\n", 4)), Lines{std::string("a\0b", 3)});
}

TEST(TextLineReader, LinesAcrossBlocksAndOverlongLines) {
    // A CR LF split between two blocks of the stream is one line end.
    std::string split(CharInputStream::BufferSize - 1, 'x');
    split += "\r\nnext";
    // The CR is the last byte of the first block and the LF the first of the next. The reader
    // joins them into one line end and yields no extra empty line.
    EXPECT_EQ(linesOf(split), (Lines{std::string(CharInputStream::BufferSize - 1, 'x'), "next"}));
    const size_t cap = TextLineReader::kMaxLineLength;
    // A line of 3*cap+5 'a' comes back as cap characters, and the rest is skipped up to its CR LF.
    // A last line of exactly cap characters with no line end comes back whole.
    std::string text = std::string(cap * 3 + 5, 'a') + "\r\nshort\n" + std::string(cap, 'b');
    const Lines lines = linesOf(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(cap, 'a')) << "cut at the limit, the rest skipped";
    EXPECT_EQ(lines[1], "short");
    EXPECT_EQ(lines[2], std::string(cap, 'b'));
}

// The path follows `"name"=` and runs to the first blank, or to the closing quote if quoted. A
// missing path, an unclosed quote, a blank after "=", an unquoted name or leading blanks all give
// nullopt.
TEST(ProjectLines, WorkspaceLinesNameTheirProjects) {
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"Project: \"expat\"=.\\lib\\expat.dsp - Package Owner=<4>", ".\\lib\\expat.dsp"},
        {"Project: \"App\"=.\\App\\App.dsp more text", ".\\App\\App.dsp"},
        {"Project: \"libFLAC++\"=\".\\src\\lib FLAC++\\x.dsp\" - Package Owner=<4>",
         ".\\src\\lib FLAC++\\x.dsp"},
        {"Project: \"bare\"=.\\bare.dsp", ".\\bare.dsp"},
        {"Project: \"open\"=\".\\open.dsp - Package Owner=<4>", std::nullopt},
        {"Project: \"none\"=", std::nullopt},
        {"Project: \"none\" - Package Owner", std::nullopt},
        {"Project: \"blank\"= x.dsp", std::nullopt},
        {"Project: noquote=x.dsp", std::nullopt},
        {"  Project: \"indented\"=x.dsp", std::nullopt},
    };
    for (const auto& [line, path] : cases)
        EXPECT_EQ(dswProjectPath(line), path) << line;
}

// The second quoted field after "=" is returned as it stands, even when it is no file name, as
// with "Solution Items". A cut-off or missing field gives nullopt, and so does an EndProject line.
TEST(ProjectLines, SolutionLinesNameTheirProjects) {
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"zlibvc\", \"zlibvc.vcproj\", "
         "\"{8FD8}\"",
         "zlibvc.vcproj"},
        {"Project(\"{2150E333}\") = \"Solution Items\", \"Solution Items\", \"{1}\"",
         "Solution Items"},
        {"Project(\"{X}\") = \"a\", \"..\\tests\\src\\a b.csproj\", \"{1}\"",
         "..\\tests\\src\\a b.csproj"},
        {"Project(\"{X}\") = \"cut\", \"cut.vcproj", std::nullopt},
        {"Project(\"{X}\") = \"no comma\"", std::nullopt},
        {"EndProject", std::nullopt},
    };
    for (const auto& [line, path] : cases)
        EXPECT_EQ(slnProjectPath(line), path) << line;
}

// Quotes and trailing blanks are dropped and inner blanks kept. An unquoted group name is taken as
// the rest of the line. A doubled pair of quotes round a SOURCE value is stripped too.
TEST(DspFormat, GroupAndSourceLines) {
    EXPECT_EQ(dspGroupName("# Begin Group \"Source Files\""), "Source Files");
    EXPECT_EQ(dspGroupName("# Begin Group \"Assembly Files (ia32)\"  "), "Assembly Files (ia32)");
    EXPECT_EQ(dspGroupName("# Begin Group Plain"), "Plain");
    EXPECT_EQ(dspGroupName("# Begin Group "), "");
    EXPECT_EQ(dspSourcePath("SOURCE=..\\..\\adler32.c"), "..\\..\\adler32.c");
    EXPECT_EQ(dspSourcePath("SOURCE=\"..\\Common Files\\util.cpp\""), "..\\Common Files\\util.cpp");
    EXPECT_EQ(dspSourcePath("SOURCE=\"\"x.c\"\" "), "x.c");
    EXPECT_EQ(dspSourcePath("SOURCE=.\\a b.c "), ".\\a b.c");
}

TEST(DspFormat, OnlyTheFirstLineOfAnEntryNamesAFileAndGroupsNestBoundedly) {
    std::string text = "# Begin Source File\r\n"
                       "\r\n"
                       "SOURCE=.\\a.c\r\n"
                       "SOURCE=.\\not-a-file.c\r\n"
                       "# Begin Special Build Tool\r\n"
                       "SOURCE=\"$(InputPath)\"\r\n"
                       "# End Special Build Tool\r\n"
                       "# End Source File\r\n"
                       "SOURCE=.\\outside.c\r\n";
    // Opens five more groups than the depth limit allows, then closes the same number, so the
    // nesting balances.
    for (size_t i = 0; i < kMaxDspGroupDepth + 5; ++i)
        text += "# Begin Group \"g\"\r\n";
    text += "# Begin Source File\r\nSOURCE=deep.c\r\n";
    for (size_t i = 0; i < kMaxDspGroupDepth + 5; ++i)
        text += "# End Group\r\n";
    text += "# Begin Source File\r\nSOURCE=last.c\r\n# End Group\r\n"
            "# Begin Source File\r\nSOURCE=after-the-end.c\r\n";
    StringXCharInputStream in(text);
    TextLineReader lines(in);
    ListedFolder out;
    ListingLimit limit;
    // Relative SOURCE paths are resolved against the folder of /p/P.dsp, so .\a.c becomes /p/a.c.
    readDspGroups(lines, FileInfo("/p/P.dsp"), out, limit);
    std::vector<std::string> top;
    for (const auto& entry : out.entries)
        top.push_back(entry.folder ? entry.text.str() + "/" : entry.text.str());
    // Only the first SOURCE= of an entry counts, so neither not-a-file.c nor the build-tool line
    // is listed. outside.c, after its entry ended, is not listed either. A new "# Begin Source
    // File" starts an entry even without an end. The extra "# End Group" closes the reader's own
    // level, so after-the-end.c is never read.
    ASSERT_EQ(top, (std::vector<std::string>{"/p/a.c", "g/", "/p/last.c"}));
    size_t depth = 1;
    const ListedFolder* deepest = out.entries[1].folder.get();
    // Follows the first entry down while it is a folder, counting the levels below the top.
    while (!deepest->entries.empty() && deepest->entries[0].folder) {
        deepest = deepest->entries[0].folder.get();
        ++depth;
    }
    // Groups past the limit make no folder, so deep.c lands in the deepest folder kept. last.c
    // still appears at the top, which shows the over-deep ends did not upset the balance.
    EXPECT_EQ(depth, kMaxDspGroupDepth - 1) << "the reader's own group counts as one";
    ASSERT_EQ(deepest->entries.size(), 1u);
    EXPECT_EQ(deepest->entries[0].text.view(), "/p/deep.c");
}

} // namespace

#include "core/CharOutputStream.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

namespace {
// Writes a small nested document through any stream.
void writeDocument(CharOutputStream& out) {
    out.Write("<a>");
    out.EndLine();
    out.Indent();
    out.Write("<b>");
    out.Write("x</b>"); // only the first write of a line is indented
    out.EndLine();
    out.Indent();
    out.Write("<c/>");
    out.EndLine();
    out.Outdent();
    out.Outdent();
    out.Outdent(); // never below zero
    out.Write("</a>");
}
const char* document = "<a>\n   <b>x</b>\n      <c/>\n</a>";
} // namespace

TEST(CharOutputStream, IndentsLinesAndCloseWritesTheUnfinishedLine) {
    StringX target("old text");
    StringXCharOutputStream out(target);
    ASSERT_TRUE(out.Open());
    EXPECT_EQ(target, "");
    writeDocument(out);
    EXPECT_EQ(target, "<a>\n   <b>x</b>\n      <c/>\n"); // lines go out whole
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(target, document);
}

TEST(CharOutputStream, OutdentBelowTheStepGivesZero) {
    StringX target;
    StringXCharOutputStream out(target);
    out.Indent();
    EXPECT_EQ(out.CurrentIndent(), 3);
    out.Outdent();
    out.Outdent();
    EXPECT_EQ(out.CurrentIndent(), 0);
}

TEST(FileCharOutputStream, TruncatesAndWritesBareLineFeeds) {
    TempFolder temp;
    std::string path = temp.write("out.xml", "a much longer old content that must vanish");
    FileCharOutputStream out(path);
    ASSERT_TRUE(out.Open());
    writeDocument(out);
    ASSERT_TRUE(out.Close());
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(TempFolder::read(path), document);
}

TEST(FileCharOutputStream, UnwritableTargetReportsFailure) {
    TempFolder temp;
    FileCharOutputStream missingFolder(temp.folder() + "none/out.xml");
    EXPECT_FALSE(missingFolder.Open());
    missingFolder.Write("x");
    EXPECT_FALSE(missingFolder.EndLine());

    // A full device: the loss shows at the latest when the buffered bytes
    // are pushed out on Close.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    FileCharOutputStream full("/dev/full");
    ASSERT_TRUE(full.Open());
    full.Write("lost");
    bool ended = full.EndLine();
    bool closed = full.Close();
    EXPECT_FALSE(ended && closed);
}

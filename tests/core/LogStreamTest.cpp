/*
 * Tests the text-file, multi and capture log streams, mostly through EventLog runs that bracket
 * each report with fixed initialise and shutdown lines. Files live in a TempFolder and are read
 * back whole. reportsOf strips the per-report stamps so that the expected text can be written out
 * literally. The last test has MultiLogStream fan writes and flushes out to streams it owns, while
 * the capture streams record text, flush counts and destruction in variables the caller holds.
 */
#include "core/LogStream.h"
#include "core/EventLog.h"

#include "common/CaptureLogStream.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

namespace {
// One run of the control with logging on: install, report, shut down.
void runWithLog(const std::string& path, bool append, const std::string& report) {
    EventLog log;
    log.Init(std::make_unique<TextFileLogStream>(path, append), 0, false);
    log.Log(LogLevel::Remark, report, __FILE__, __LINE__);
    log.Shutdown();
}

std::string reportsOf(const std::string& fileText) {
    // Keeps the fixed lines whole and each report's text after its stamp.
    std::string out;
    size_t start = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find('\n', start);
        std::string line = fileText.substr(start, end - start);
        size_t stamp = line.find("]: ");
        // A line starting with "**EventLog" keeps only the text after its first "]: ", so a line
        // ending in "]: first run" becomes "first run|". A trailing newline moves start to the
        // end, so no empty entry is added.
        out += line.rfind("**EventLog", 0) == 0 ? line.substr(stamp + 3) : line;
        out += "|";
        start = end == std::string::npos ? fileText.size() : end + 1;
    }
    return out;
}
} // namespace

TEST(TextFileLogStream, AppendingRunsFollowEachOther) {
    TempFolder temp;
    std::string path = temp.folder() + "QorCtrl.log";
    runWithLog(path, true, "first run");
    runWithLog(path, true, "second run");
    EXPECT_EQ(reportsOf(TempFolder::read(path)),
              "----[Event Log Initialised]------------|first run|"
              "----[Event Log Shutdown]---------------|"
              "----[Event Log Initialised]------------|second run|"
              "----[Event Log Shutdown]---------------|");
}

TEST(TextFileLogStream, WithoutAppendTruncates) {
    TempFolder temp;
    std::string path = temp.write("old.log", "old contents that must go\n");
    {
        TextFileLogStream stream(path, false);
        ASSERT_TRUE(stream.isOpen());
        // Write returns the stream, so calls chain, and it accepts both a string and a TextBuffer.
        stream.Write("a\nb\n").Write(TextBuffer("c\n"));
        stream.Flush();
        // Flushed bytes are visible to another reader while the stream is open.
        EXPECT_EQ(TempFolder::read(path), "a\nb\nc\n");
    }
    EXPECT_EQ(TempFolder::read(path), "a\nb\nc\n");
}

TEST(TextFileLogStream, UnopenableFileWarnsAndDropsLines) {
    TempFolder temp;
    std::string path = temp.folder() + "missing-folder/x.log";
    // The failure to open is reported through the EventLog singleton, so the singleton is pointed
    // at a capture stream and enabled to collect the warning.
    EventLog& log = EventLog::Instance();
    std::string warnings;
    log.Init(std::make_unique<CaptureLogStream>(warnings), 0, false);
    log.SetEnabled(true);
    {
        TextFileLogStream stream(path, true);
        EXPECT_FALSE(stream.isOpen());
        stream.Write("lost\n");
        stream.Flush();
    }
    log.Shutdown();
    EXPECT_NE(warnings.find("[Warning, "), std::string::npos);
    EXPECT_NE(warnings.find("]: Failed to create a TextFile Log Stream of name " + path + "\n"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(MultiLogStream, FansOutInOrderAndOwnsItsStreams) {
    std::string all;
    int flushes = 0;
    bool destroyedA = false, destroyedB = false;
    {
        MultiLogStream multi;
        multi.AddStream(std::make_unique<CaptureLogStream>(all, &flushes, &destroyedA));
        multi.AddStream(std::make_unique<NullLogStream>());
        multi.AddStream(std::make_unique<CaptureLogStream>(all, &flushes, &destroyedB));
        multi.Write("x").Write(TextBuffer("y"));
        multi.Flush();
    }
    // Each Write reaches the first capture and then the third, which gives "xx" before "yy". Only
    // the two capture streams count flushes.
    EXPECT_EQ(all, "xxyy");
    EXPECT_EQ(flushes, 2);
    EXPECT_TRUE(destroyedA);
    EXPECT_TRUE(destroyedB);
}

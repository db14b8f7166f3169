/*
 * Tests EventLog's output through CaptureLogStream, which collects the written text in a string
 * and can record flushes and its own destruction. Init installs a stream and writes the
 * initialised banner, Log adds one line per report with the level name and a timestamp, and
 * Shutdown writes the shutdown banner and destroys the stream, after which Log writes nothing. The
 * tests also check that QOR_LOG builds its text only while logging is enabled, and that concurrent
 * reports from several threads come out as whole lines in each thread's order.
 */
#include "core/EventLog.h"

#include "common/CaptureLogStream.h"
#include "common/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

using ::testing::MatchesRegex;

namespace {
const std::string initialised = "----[Event Log Initialised]------------\n";
const std::string shutdown = "----[Event Log Shutdown]---------------\n";
// One report line, with the time in its fixed layout.
std::string lineFor(const char* level) {
    // Matches the prefix of a report line: the level name, then a date and time whose digit ranges
    // check only the shape of each field, since the actual time varies.
    return std::string("\\*\\*EventLog - \\[") + level +
           ", [0-3][0-9]/[01][0-9]/[0-9]{4}, [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\]: ";
}

// getline drops each '\n', so callers add it back before comparing a line with a banner.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

TEST(EventLog, LineLayoutAndLevelNames) {
    struct Case {
        int level;
        const char* name;
    };
    // Levels 0 to 4 have names; 7 and -1 lie outside that range and must give "<unknown>".
    const Case cases[] = {{0, "Remark"},    {1, "Debug"},     {2, "Warning"},   {3, "Error"},
                          {4, "Assertion"}, {7, "<unknown>"}, {-1, "<unknown>"}};
    for (const Case& c : cases) {
        std::string out;
        EventLog log;
        ASSERT_TRUE(log.Init(std::make_unique<CaptureLogStream>(out), 0, false));
        log.Log(c.level, "Invalid number of arguments", "file.cpp", 12);
        auto lines = linesOf(out);
        // Exactly the banner plus the one report.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0] + "\n", initialised);
        EXPECT_THAT(lines[1], MatchesRegex((lineFor(c.name)) + "Invalid number of arguments"));
        EXPECT_EQ(out.back(), '\n');
    }
}

// A report before Init is dropped and Shutdown without a stream writes nothing; the three expected
// lines are the banner, "kept" and the shutdown banner, with nothing after Shutdown.
TEST(EventLog, LogWithoutStreamDoesNothingAndShutdownWritesItsLine) {
    EventLog log;
    log.Log(LogLevel::Error, "dropped", __FILE__, __LINE__); // no stream yet
    log.Shutdown();                                          // nothing to shut down
    std::string out;
    bool destroyed = false;
    log.Init(std::make_unique<CaptureLogStream>(out, nullptr, &destroyed), 0, false);
    log.Log(LogLevel::Remark, "kept", __FILE__, __LINE__);
    log.Shutdown();
    EXPECT_TRUE(destroyed);
    log.Log(LogLevel::Remark, "after shutdown", __FILE__, __LINE__);
    auto lines = linesOf(out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1], MatchesRegex(lineFor("Remark") + "kept"));
    EXPECT_EQ(lines[2] + "\n", shutdown);
}

// A second Init destroys the first stream without writing a shutdown line to it. Init with null
// returns false and also removes the current stream, so "nowhere" never reaches second.
TEST(EventLog, SecondInitReplacesTheStreamWithoutShutdownLine) {
    std::string first, second;
    bool firstDestroyed = false;
    EventLog log;
    log.Init(std::make_unique<CaptureLogStream>(first, nullptr, &firstDestroyed), 0, false);
    log.Init(std::make_unique<CaptureLogStream>(second), 0, false);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(first, initialised);
    EXPECT_EQ(second, initialised);
    EXPECT_FALSE(log.Init(nullptr, 0, false)); // a null stream leaves none installed
    log.Log(LogLevel::Error, "nowhere", __FILE__, __LINE__);
    EXPECT_EQ(second, initialised);
}

// With the last Init argument true, each Log call flushes once, giving 2 for two lines; the banner
// written by Init adds no flush in either mode.
TEST(EventLog, FlushesAfterEachLineOnlyWhenAsked) {
    for (bool flushEach : {false, true}) {
        std::string out;
        int flushes = 0;
        EventLog log;
        log.Init(std::make_unique<CaptureLogStream>(out, &flushes), 0, flushEach);
        log.Log(LogLevel::Debug, "a", __FILE__, __LINE__);
        log.Log(LogLevel::Debug, "b", __FILE__, __LINE__);
        EXPECT_EQ(flushes, flushEach ? 2 : 0);
    }
}

// Uses the process-wide Instance. QOR_LOG evaluates its text only when enabled, so built ends at
// 1, and the output holds the banner, one report and the shutdown banner.
TEST(EventLog, MacroBuildsTheTextOnlyWhenEnabled) {
    EventLog& log = EventLog::Instance();
    std::string out;
    log.Init(std::make_unique<CaptureLogStream>(out), 0, false);
    int built = 0;
    auto text = [&] {
        ++built;
        return std::string("built");
    };
    log.SetEnabled(false);
    QOR_LOG(LogLevel::Error, text());
    log.SetEnabled(true);
    QOR_LOG(LogLevel::Error, text());
    log.Shutdown();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(linesOf(out).size(), 3u);
}

// Six threads each write 400 lines, so after joining and Shutdown the file must hold 2400 reports
// plus the two banners, with no line broken or mixed.
TEST(EventLog, ConcurrentReportsStayWholeLines) {
    TempFolder temp;
    std::string path = temp.folder() + "QorCtrl.log";
    EventLog log;
    log.Init(std::make_unique<TextFileLogStream>(path, true), 0, false);
    constexpr int threads = 6, perThread = 400;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&log, t] {
            // 'a' + t gives each thread its own letter, so a line mixing text from two threads
            // fails the letters check.
            std::string text = "worker " + std::to_string(t) + " " + std::string(300, 'a' + t);
            for (int i = 0; i < perThread; ++i)
                log.Log(LogLevel::Warning, text + " " + std::to_string(i), __FILE__, __LINE__);
        });
    for (auto& w : workers)
        w.join();
    log.Shutdown();

    auto lines = linesOf(TempFolder::read(path));
    ASSERT_EQ(lines.size(), size_t(threads * perThread + 2));
    EXPECT_EQ(lines.front() + "\n", initialised);
    EXPECT_EQ(lines.back() + "\n", shutdown);
    const auto shape = MatchesRegex(lineFor("Warning") + "worker [0-9] [a-z]{300} [0-9]+");
    std::vector<int> next(threads, 0);
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        ASSERT_THAT(lines[i], shape);
        // Parsing starts at "worker " to skip the timestamp prefix.
        std::istringstream fields(lines[i].substr(lines[i].find("worker ")));
        std::string word, letters;
        int t = -1, n = -1;
        fields >> word >> t >> letters >> n;
        ASSERT_TRUE(t >= 0 && t < threads) << lines[i];
        EXPECT_EQ(letters, std::string(300, 'a' + t));
        // next[t] is the counter value expected next from thread t, so a lost or reordered line of
        // that thread fails here.
        EXPECT_EQ(n, next[t]++); // each thread's lines in its own order
    }
}

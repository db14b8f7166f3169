/*
 * Tests AddinLog. The log path is the module path with its extension, in any case, replaced by
 * .log. Lines are collected in memory after Start and appended to that file in one write at
 * Shutdown, and Log calls after Shutdown are dropped. With logging off no file is created, and
 * lines logged from several threads are never mixed within a line.
 */
#include "core/AddinLog.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(AddinLog, LogFileIsTheModulePathWithExtensionLog) {
    EXPECT_EQ(AddinLog::LogPathFor("/opt/qor/QorVc6AddIn.dll"), "/opt/qor/QorVc6AddIn.log");
    EXPECT_EQ(AddinLog::LogPathFor("C:\\Qor\\QorVc6AddIn.DLL"), "C:\\Qor\\QorVc6AddIn.log");
}

TEST(AddinLog, WritesEverythingInOnePieceAtShutdownAndAppends) {
    TempFolder temp;
    std::string module = temp.folder() + "QorVc6AddIn.dll";
    std::string path = temp.folder() + "QorVc6AddIn.log";
    // This is the text of one run: stream and event-log banners, each line prefixed "--> ", with
    // one or two integers written in parentheses.
    const std::string run = "Stream Initialised\n"
                            "--> ==> Event log started\n"
                            "--> Connecting\n"
                            "--> Command (3)\n"
                            "--> Window (-1, 20)\n"
                            "--> ==> Event log shutdown\n"
                            "Stream Shutdown\n"
                            "Stream Flushed\n";
    for (int i = 1; i <= 2; ++i) {
        AddinLog log;
        log.Start(AddinLog::StreamFor(true, module));
        log.Log("Connecting");
        log.Log("Command", 3);
        log.Log("Window", -1, 20);
        // Before the first shutdown there is no file. In the second run the file left by the first
        // run exists, and the new text is appended to it.
        EXPECT_EQ(std::filesystem::exists(path), i > 1); // nothing on disk before shutdown
        log.Shutdown();
        log.Log("after shutdown");
    }
    EXPECT_EQ(TempFolder::read(path), run + run);
}

TEST(AddinLog, LoggingOffWritesNothing) {
    TempFolder temp;
    {
        AddinLog log;
        log.Start(AddinLog::StreamFor(false, temp.folder() + "QorVc6AddIn.dll"));
        log.Log("dropped");
    } // the destructor shuts down
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST(AddinLog, ConcurrentLinesStayWhole) {
    // The buffer stream is read directly through Buffered(), so the test never relies on the file.
    auto owned = std::make_unique<AddinBufferLogStream>("/nonexistent/never-written.log");
    AddinBufferLogStream* stream = owned.get();
    AddinLog log;
    log.Start(std::move(owned));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 500; ++i)
                log.Log(std::string(100, char('a' + t)), t, i);
        });
    for (auto& t : threads)
        t.join();
    std::string text = stream->Buffered().str();
    // The first line, "Stream Initialised", is skipped. Each remaining line must be "--> "
    // followed by 100 copies of one thread's letter.
    size_t lines = 0, start = text.find('\n') + 1; // after "Stream Initialised"
    text = text.substr(start);
    for (size_t pos = 0; pos < text.size(); ++lines) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line == "--> ==> Event log started")
            continue;
        ASSERT_EQ(line.substr(0, 104), "--> " + std::string(100, line[4])) << line;
    }
    // 4 threads × 500 lines, plus the "Event log started" banner, which is counted but not
    // checked.
    EXPECT_EQ(lines, 4u * 500 + 1);
}

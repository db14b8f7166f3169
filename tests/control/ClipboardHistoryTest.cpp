// The clipboard history: its limits, the short texts, and the watcher on
// the desktop's clipboard.
#include "control/clipboard/ClipWatcher.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ClipHistory, ShortTexts) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"a\nb\nc", "a b c"},
        {"  \t\r\n  lead", "lead"},
        {"x \t \n y", "x y"},
        {"trail \n", "trail "},
        {"", ""},
        {std::string(200, 'q'), std::string(120, 'q') + " ..."},
        // The run of line breaks is the 120th character.
        {std::string(119, 'q') + "\n\n\nzz", std::string(119, 'q') + "  ..."},
        // Characters, not bytes: 130 two-byte letters give 120 of them.
        {[] {
             std::string s;
             for (int i = 0; i < 130; ++i)
                 s += "\xc3\xa9";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 120; ++i)
                 s += "\xc3\xa9";
             return s + " ...";
         }()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipHistory::shortTextOf(c.text).str(), c.shown) << c.text;
}

TEST(ClipHistory, KeepsFifteenTextsOfAtMost2048Characters) {
    ClipHistory history(15, 2048);
    for (int i = 1; i <= 16; ++i)
        EXPECT_TRUE(history.record("text " + std::to_string(i)));
    ASSERT_EQ(history.entries().size(), 15u);
    EXPECT_EQ(history.entries().front().fullText, "text 16");
    EXPECT_EQ(history.entries().back().fullText, "text 2"); // the first has left
    EXPECT_FALSE(history.record(std::string(2049, 'x')));
    EXPECT_EQ(history.entries().front().fullText, "text 16");
    EXPECT_TRUE(history.record(std::string(2048, 'x')));
    // 2048 characters of three bytes each are still 2048 characters.
    std::string wide;
    for (int i = 0; i < 2048; ++i)
        wide += "\xe2\x82\xac";
    EXPECT_TRUE(history.record(wide));
    EXPECT_FALSE(history.record(wide + "x"));
    // The same text twice is two entries.
    history.record("again");
    history.record("again");
    EXPECT_EQ(history.entries()[0].fullText, history.entries()[1].fullText);
}

struct CountingObserver : ClipWatcherObserver {
    int notices = 0;
    void onClipboardChanged(ClipWatcher&) override { ++notices; }
};

TEST(ClipWatcher, RecordsWhatIsCopiedAndAlwaysNotifies) {
    ClipWatcher watcher(15, 2048);
    CountingObserver observer;
    ASSERT_TRUE(watcher.start(&observer));
    QApplication::clipboard()->setText("first\nline");
    ASSERT_EQ(watcher.entries().size(), 1u);
    EXPECT_EQ(watcher.entries().front().shortText, "first line");
    EXPECT_EQ(watcher.entries().front().fullText, "first\nline");
    EXPECT_EQ(observer.notices, 1);

    QApplication::clipboard()->setText(QString(2049, 'x')); // too long: not kept, still told
    EXPECT_EQ(watcher.entries().size(), 1u);
    EXPECT_EQ(observer.notices, 2);
    QApplication::clipboard()->clear(); // no text
    EXPECT_EQ(watcher.entries().size(), 1u);
    EXPECT_EQ(observer.notices, 3);
    QApplication::clipboard()->setText("sel", QClipboard::Selection); // not the clipboard
    EXPECT_EQ(observer.notices, 3);

    ClipWatcher::setClipboardText("\xc3\xa9t\xc3\xa9"); // UTF-8 both ways
    EXPECT_EQ(watcher.entries().front().fullText, "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(ClipWatcher::clipboardText(), "\xc3\xa9t\xc3\xa9");

    watcher.clear();
    EXPECT_TRUE(watcher.entries().empty());
    EXPECT_EQ(observer.notices, 5);
    watcher.stop();
    QApplication::clipboard()->setText("after");
    EXPECT_TRUE(watcher.entries().empty());
    EXPECT_EQ(observer.notices, 5);
}

// On X11 a text another program copies reaches the watcher through the
// CLIPBOARD selection's change of owner; the mouse selection, which that
// program took first, is not recorded. Runs under Xvfb (the ctest
// control_clipboard_xvfb); skipped on other platforms.
TEST(ClipWatcher, RecordsWhatAnotherProgramCopiesOnX11) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    ClipWatcher watcher(15, 2048);
    CountingObserver observer;
    ASSERT_TRUE(watcher.start(&observer));
    QProcess owner; // this program again, as the other one (main.cpp)
    owner.start(QCoreApplication::applicationFilePath(),
                {"--own-clipboard", "copied\telsewhere\n", "mouse selection"});
    ASSERT_TRUE(owner.waitForStarted(10000));
    const bool heard = QTest::qWaitFor([&] { return !watcher.entries().empty(); }, 30000);
    owner.kill();
    owner.waitForFinished(10000);
    ASSERT_TRUE(heard) << "no clipboard notice from the other program";
    ASSERT_EQ(watcher.entries().size(), 1u);
    EXPECT_EQ(watcher.entries().front().fullText, "copied\telsewhere\n");
    EXPECT_EQ(watcher.entries().front().shortText, "copied elsewhere ");
    watcher.stop();
}

} // namespace

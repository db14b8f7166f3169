#include "platform/watcher/DirectoryWatcher.h"

#include "core/EventLog.h"
#include "platform/WindowFunctions.h"

#include "platform/EventLoop.h"
#include "platform/Window.h"

#include "TempTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

using namespace platform;

namespace {

constexpr uint32_t kChangeMessage = 1024;
constexpr int kTimeout = 30000; // generous: every wait returns as soon as it holds

// A window on a real-clock loop that records the watcher's notices, with the
// helpers the tests synchronise by.
//
// Ordering is what makes the tests exact without sleeping: one worker reads
// its folders' changes from one queue, in order, and posts a batch's notices in
// the order the folders first changed. So once the notice for a change made
// last (the "sentinel") has been posted, every earlier change in folders of
// the same worker has been seen, and its notice is already queued or was
// coalesced into one that is.
class WatcherTest : public ::testing::Test {
protected:
    void SetUp() override { watcher.Start(window.handle(), kChangeMessage); }
    void TearDown() override { watcher.Stop(); }

    // Makes a file appear in `folder` by renaming it in: exactly one change.
    void renameIn(const std::string& folder) {
        std::string staged = staging + "/f" + std::to_string(++serial);
        TempTree::write(staged);
        ASSERT_EQ(std::rename(staged.c_str(), (folder + "/f" + std::to_string(serial)).c_str()), 0);
    }

    // Waits, reading nothing, until a notice for `folder` is queued.
    bool noticeQueuedFor(const std::string& folder) {
        return loop.WaitForQueued(
            [&](WindowHandle, const Message& m) {
                const StringX* path = m.param<StringX>();
                return m.id() == kChangeMessage && path && path->view() == folder;
            },
            kTimeout);
    }

    // Waits until every folder added so far is watched (or refused).
    void ready() {
        for (size_t i = 0; i < watcher.ThreadCount(); ++i)
            ASSERT_TRUE(watcher.Thread(i).WaitUntilHandled(kTimeout));
    }

    // Changes the sentinel folder, waits for its notice, then reads everything queued.
    void settle(const std::string& sentinel) {
        renameIn(sentinel);
        ASSERT_TRUE(noticeQueuedFor(sentinel));
        loop.ProcessPending();
    }

    int count(const std::string& folder) const {
        return static_cast<int>(std::count(notices.begin(), notices.end(), folder));
    }

    bool waitForNotices(std::initializer_list<std::string> folders) {
        return loop.RunUntil(
            [&] {
                return std::all_of(folders.begin(), folders.end(),
                                   [&](const std::string& f) { return count(f) > 0; });
            },
            kTimeout);
    }

    TempTree tree;
    std::string staging = tree.folder("staging");
    EventLoop loop;
    std::vector<std::string> notices;
    CallbackWindow window{loop, [this](Message& m) {
                              ASSERT_EQ(m.id(), kChangeMessage);
                              EXPECT_EQ(m.wParam(), 0u);
                              std::unique_ptr<StringX> path = m.takeParam<StringX>();
                              ASSERT_TRUE(path);
                              notices.push_back(path->str());
                          }};
    DirectoryWatcher watcher;
    int serial = 0;
};

} // namespace

TEST_F(WatcherTest, EachKindOfFileChangePostsOneNoticeWithTheFolderPath) {
    struct Case {
        const char* what;
        void (*change)(const std::string& folder);
    };
    const Case cases[] = {
        {"new file written",
         [](const std::string& d) { TempTree::write(d + "/new.cpp", "int a;"); }},
        {"existing file rewritten",
         [](const std::string& d) { TempTree::write(d + "/old.cpp", "int b;"); }},
        {"time set",
         [](const std::string& d) {
             ASSERT_EQ(utimensat(AT_FDCWD, (d + "/old.cpp").c_str(), nullptr, 0), 0);
         }},
        {"file moved in",
         [](const std::string& d) {
             TempTree::write(d + "/../moved.tmp");
             ASSERT_EQ(std::rename((d + "/../moved.tmp").c_str(), (d + "/moved.cpp").c_str()), 0);
         }},
        {"empty file created",
         [](const std::string& d) {
             int fd = creat((d + "/empty.h").c_str(), 0644);
             ASSERT_GE(fd, 0);
             close(fd);
         }},
    };
    std::string sentinel = tree.folder("sentinel");
    std::vector<std::string> folders;
    for (size_t i = 0; i < std::size(cases); ++i) {
        folders.push_back(tree.folder("case" + std::to_string(i)));
        TempTree::write(folders.back() + "/old.cpp");
        watcher.AddDir(folders.back());
    }
    watcher.AddDir(sentinel);
    ready();

    for (size_t i = 0; i < std::size(cases); ++i) {
        notices.clear();
        cases[i].change(folders[i]);
        settle(sentinel);
        EXPECT_EQ(notices, (std::vector<std::string>{folders[i], sentinel})) << cases[i].what;
    }
}

TEST_F(WatcherTest, ChangeAfterTheNoticeWasReadIsReportedAgain) {
    std::string folder = tree.folder("a");
    watcher.AddDir(folder);
    ready();
    renameIn(folder);
    ASSERT_TRUE(waitForNotices({folder}));
    renameIn(folder);
    ASSERT_TRUE(loop.RunUntil([&] { return count(folder) == 2; }, kTimeout));
}

TEST_F(WatcherTest, ChangesInSubfoldersAndOtherChangesThatWriteNoFilePostNothing) {
    std::string folder = tree.folder("a");
    std::string sub = tree.folder("a/sub");
    TempTree::write(folder + "/doomed.cpp");
    std::string sentinel = tree.folder("sentinel");
    watcher.AddDir(folder);
    watcher.AddDir(sentinel);
    ready();

    TempTree::write(sub + "/inner.cpp");                         // file in a subfolder
    ASSERT_EQ(utimensat(AT_FDCWD, sub.c_str(), nullptr, 0), 0);  // the subfolder's time
    tree.folder("a/newsub");                                     // a new subfolder
    ASSERT_EQ(std::remove((folder + "/doomed.cpp").c_str()), 0); // a deletion
    std::string readBack;
    std::getline(std::ifstream(sub + "/inner.cpp"), readBack); // a read
    settle(sentinel);
    EXPECT_EQ(notices, std::vector<std::string>{sentinel});
}

TEST_F(WatcherTest, BurstOfChangesWhileANoticeIsUnreadYieldsOneNoticePerFolder) {
    std::vector<std::string> folders;
    for (int i = 0; i < 10; ++i) {
        folders.push_back(tree.folder("burst" + std::to_string(i)));
        watcher.AddDir(folders.back());
    }
    std::string sentinel = tree.folder("sentinel");
    watcher.AddDir(sentinel);
    ready();

    for (int n = 0; n < 100; ++n)
        for (const std::string& folder : folders)
            TempTree::write(folder + "/file" + std::to_string(n) + ".cpp", "int x;");
    renameIn(sentinel);
    ASSERT_TRUE(noticeQueuedFor(sentinel));
    EXPECT_LE(loop.QueuedMessageCount(), folders.size() + 1);
    loop.ProcessPending();
    for (const std::string& folder : folders)
        EXPECT_EQ(count(folder), 1) << folder;
}

TEST_F(WatcherTest, SixtyFourFoldersUseTwoThreads) {
    std::vector<std::string> folders;
    for (int i = 1; i <= 64; ++i)
        folders.push_back(tree.folder("d" + std::to_string(i)));
    // Added in one go: the room check must not depend on the first worker
    // having handled the earlier additions yet.
    for (int i = 0; i < 63; ++i)
        watcher.AddDir(folders[i]);
    EXPECT_EQ(watcher.ThreadCount(), 1u);
    watcher.AddDir(folders[63]);
    ASSERT_EQ(watcher.ThreadCount(), 2u);
    ready();
    EXPECT_EQ(watcher.Thread(0).HandleCount(), 64);
    EXPECT_EQ(watcher.Thread(1).HandleCount(), 2);

    // The second worker watches the 64th folder.
    renameIn(folders[62]);
    renameIn(folders[63]);
    ASSERT_TRUE(waitForNotices({folders[62], folders[63]}));
}

TEST_F(WatcherTest, AfterRemoveAllDirsNothingIsPostedAndOneThreadRemains) {
    std::vector<std::string> folders;
    for (int i = 1; i <= 70; ++i) {
        folders.push_back(tree.folder("d" + std::to_string(i)));
        watcher.AddDir(folders.back());
    }
    ASSERT_EQ(watcher.ThreadCount(), 2u);
    ready();
    renameIn(folders[0]);
    renameIn(folders[69]);
    ASSERT_TRUE(waitForNotices({folders[0], folders[69]}));

    watcher.RemoveAllDirs();
    EXPECT_EQ(watcher.ThreadCount(), 1u);
    EXPECT_EQ(DirectoryWatcher_Thread::RunningThreads(), 1);
    std::string sentinel = tree.folder("sentinel");
    watcher.AddDir(sentinel);
    ready();
    loop.ProcessPending();
    notices.clear();

    for (const std::string& folder : folders)
        renameIn(folder);
    settle(sentinel);
    EXPECT_EQ(notices, std::vector<std::string>{sentinel});
    EXPECT_EQ(watcher.Thread(0).HandleCount(), 2);
}

TEST_F(WatcherTest, StopReturnsOnlyAfterEveryThreadHasEnded) {
    for (int i = 1; i <= 130; ++i)
        watcher.AddDir(tree.folder("d" + std::to_string(i)));
    ASSERT_EQ(watcher.ThreadCount(), 3u);
    watcher.Stop();
    EXPECT_EQ(watcher.ThreadCount(), 0u);
    EXPECT_EQ(DirectoryWatcher_Thread::RunningThreads(), 0);
}

TEST_F(WatcherTest, FolderThatCannotBeWatchedIsSilentlyLeftOut) {
    std::string folder = tree.folder("a");
    TempTree::write(folder + "/plain.txt");
    watcher.AddDir(tree.root() + "/missing");
    watcher.AddDir(folder + "/plain.txt"); // a file, not a folder
    watcher.AddDir("");
    watcher.AddDir(folder);
    ready();
    renameIn(folder);
    ASSERT_TRUE(waitForNotices({folder}));
    EXPECT_EQ(watcher.ThreadCount(), 1u);
    EXPECT_EQ(watcher.Thread(0).HandleCount(), 2);
    EXPECT_EQ(notices, std::vector<std::string>{folder});
}

TEST_F(WatcherTest, FolderAddedTwiceIsReportedTwice) {
    std::string folder = tree.folder("a");
    watcher.AddDir(folder);
    watcher.AddDir(folder);
    ready();
    renameIn(folder);
    ASSERT_TRUE(loop.RunUntil([&] { return count(folder) == 2; }, kTimeout));
}

TEST_F(WatcherTest, RemovedFolderStopsReportingAndOthersGoOn) {
    std::string doomed = tree.folder("doomed");
    std::string sentinel = tree.folder("sentinel");
    watcher.AddDir(doomed);
    watcher.AddDir(sentinel);
    ready();
    std::filesystem::remove_all(doomed);
    settle(sentinel);
    EXPECT_EQ(notices, std::vector<std::string>{sentinel});
}

namespace {

// Keeps the log's lines and pokes a window for each, so that a test can wait
// on its event loop for a line written by a worker thread.
class PokingLogStream : public LogStream {
public:
    PokingLogStream(std::string& text, std::mutex& lock, WindowHandle window)
        : text_(text), lock_(lock), window_(window) {}
    LogStream& Write(std::string_view text) override {
        {
            std::lock_guard guard(lock_);
            text_.append(text);
        }
        PostMessage(window_, kUserMessage + 7, 0, 0);
        return *this;
    }
    LogStream& Write(const TextBuffer& buffer) override { return Write(buffer.view()); }

private:
    std::string& text_;
    std::mutex& lock_;
    WindowHandle window_;
};

} // namespace

TEST(DirectoryWatcher, FailedPostIsLoggedAndItsPathFreed) {
    TempTree tree;
    std::string folder = tree.folder("a");
    EventLog& log = EventLog::Instance();
    EventLoop loop;
    std::string logText;
    std::mutex logLock;
    auto logged = [&](std::string_view line) {
        std::lock_guard guard(logLock);
        return logText.find(line) != std::string::npos;
    };
    CallbackWindow poked(loop, [](Message&) {});
    ASSERT_TRUE(
        log.Init(std::make_unique<PokingLogStream>(logText, logLock, poked.handle()), 0, true));
    struct ShutdownLog {
        ~ShutdownLog() { EventLog::Instance().Shutdown(); }
    } shutdownLog;

    int received = 0;
    auto receiver = std::make_unique<CallbackWindow>(loop, [&](Message&) { ++received; });
    DirectoryWatcher watcher;
    watcher.Start(receiver->handle(), kChangeMessage);
    watcher.AddDir(folder);
    ASSERT_TRUE(watcher.Thread(0).WaitUntilHandled(kTimeout));
    TempTree::write(folder + "/first.cpp");
    ASSERT_TRUE(loop.RunUntil([&] { return received > 0; }, kTimeout));

    receiver.reset();
    TempTree::write(folder + "/second.cpp");
    EXPECT_TRUE(loop.RunUntil(
        [&] { return logged("Directory watcher failed to post to notification window"); },
        kTimeout));
    EXPECT_TRUE(logged("[Warning, "));
    watcher.Stop();
}

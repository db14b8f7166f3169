// Change reports of the watcher: collected for three seconds, then the files
// of the reported folders are checked.
#include "MasterFixture.h"

namespace {

using ::testing::ElementsAre;

// Three files are parsed first: a.h and b.h in p, c.h in q. The timers' leftovers, events and
// counters are then cleared, so each test sees only what its change report causes.
class MasterChangeTest : public MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        a = write("p/a.h", "class A {};\n");
        b = write("p/b.h", "class B {};\n");
        c = write("q/c.h", "class C {};\n");
        for (const std::string& f : {a, b, c})
            queue(f, FileToParse::ManuallyAddedFiles);
        master->processAllNow();
        tick(100); // the slice the queued files had asked for finds nothing left
        // Discards the events produced by setup.
        observer.take();
        ide.opened = 0;
        ide.changeChecks = 0;
    }
    // Posts the folder to the master's window as a change report, with the StringX as payload.
    // ProcessPending delivers it at once instead of waiting for the loop.
    void report(const std::string& folder) {
        EXPECT_TRUE(platform::PostMessage(master->window(), MasterDatabase::kChangeReportMessage, 0,
                                          std::make_unique<StringX>(folder)));
        loop.ProcessPending();
    }

    std::string a, b, c;
};

// Reports are gathered for 3000 ms from the first one: after 1000 + 1999 = 2999 ms nothing is
// queued, and the next millisecond ends the wait. "p" and "p/" count as one folder, and elsewhere
// adds no files, so a.h and b.h are queued once each.
TEST_F(MasterChangeTest, ReportsCollectForThreeSecondsAndQueueEachFileOnce) {
    report(tmp.folder() + "p/");
    EXPECT_TRUE(master->changeTimerRunning());
    tick(1000);
    report(tmp.folder() + "p");          // the same folder, reported again
    report(tmp.folder() + "elsewhere/"); // a folder of no known file
    tick(1999);
    EXPECT_EQ(master->queuedItemCount(), 0u);
    tick(1);
    EXPECT_FALSE(master->changeTimerRunning());
    EXPECT_EQ(master->queuedItemCount(), 2u) << "a.h and b.h, once each";
    EXPECT_EQ(master->totalQueued(), 2);
    EXPECT_TRUE(master->parseTimerRunning());
}

TEST_F(MasterChangeTest, UnchangedFilesReportNothing) {
    report(tmp.folder() + "p/");
    // After 3000 ms both files of p are checked, giving two change checks. The extra 100 ms lets
    // the parse slice run; it opens nothing and reports no change.
    tick(3000);
    tick(100);
    EXPECT_EQ(ide.changeChecks, 2);
    EXPECT_EQ(ide.opened, 0);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 0"));
}

TEST_F(MasterChangeTest, ChangedFileIsParsedAgainAndIndexed) {
    tmp.write("p/b.h", "class B2 {};\n");
    // Moving b.h's time ahead lets the check see the rewrite. The slice after the wait reads the
    // file once and indexes B2.
    touchLater(b, 2);
    report(tmp.folder() + "p/");
    tick(3100);
    EXPECT_EQ(ide.opened, 1);
    EXPECT_THAT(indexedNames(b), ElementsAre("B2"));
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
}

TEST_F(MasterChangeTest, ReportForAFolderWithoutKnownFilesQueuesNothing) {
    report(tmp.folder() + "elsewhere/");
    tick(3000);
    EXPECT_EQ(master->queuedItemCount(), 0u);
    EXPECT_FALSE(master->parseTimerRunning());
    tick(1000);
    EXPECT_TRUE(observer.take().empty());
}

TEST_F(MasterChangeTest, SuspendedParserQueuesChangesWithoutRunning) {
    // While suspended, the files of the reported folder still enter the queue; q holds only c.h,
    // so one item. The parse timer starts only on resume.
    master->suspend();
    report(tmp.folder() + "q/");
    tick(3000);
    EXPECT_EQ(master->queuedItemCount(), 1u);
    EXPECT_FALSE(master->parseTimerRunning());
    master->resume();
    EXPECT_TRUE(master->parseTimerRunning());
}

TEST_F(MasterChangeTest, ReportsAfterShutDownAreFreedUnread) {
    master->shutDown();
    // After shutDown the post fails, so the report never reaches the master.
    EXPECT_FALSE(platform::PostMessage(master->window(), MasterDatabase::kChangeReportMessage, 0,
                                       std::make_unique<StringX>(tmp.folder() + "p/")));
    EXPECT_TRUE(master->create()) << "for TearDown";
}

} // namespace

// Parse slices: when they run, how long, and what the observer hears.
#include "MasterFixture.h"

#include "common/LogCapture.h"
#include "symbols_index/IndexDump.h"

namespace {

using ::testing::ElementsAre;

using MasterSliceTest = MasterFixture;

// Queuing starts the parse timer. Its slice runs at 100 ms, not at 99, and the timer then stops
// because nothing is left.
TEST_F(MasterSliceTest, QueuedFileIsParsedAtTheNextTick) {
    std::string a = write("p/a.h", "class A { int x; };\n");
    queue(a, FileToParse::ManuallyAddedFiles);
    EXPECT_TRUE(master->parseTimerRunning());
    EXPECT_EQ(master->totalQueued(), 1);
    tick(99);
    EXPECT_TRUE(observer.take().empty());
    tick(1);
    // A slice reports before, then a status with nothing left, then after 1 because the database
    // changed.
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
    EXPECT_FALSE(master->parseTimerRunning());
    EXPECT_EQ(master->totalQueued(), 0);
    ASSERT_NE(find(a), nullptr);
    EXPECT_THAT(indexedNames(a), ElementsAre("A", "x"));
    EXPECT_THAT(names(*folderNamed("Manually Added Files")), ElementsAre("a.h"));
    // Another second brings no events, since the timer has stopped.
    tick(1000);
    EXPECT_TRUE(observer.take().empty()) << "no slice without work";
}

// With NoFolder the file is still read once. No folder keeps it, so the purge at the end of the
// slice removes it.
TEST_F(MasterSliceTest, FileQueuedForNoFolderIsParsedThenPurged) {
    std::string a = write("p/a.h", "class A {};\n");
    queue(a);
    tick(100);
    EXPECT_EQ(ide.opened, 1);
    EXPECT_EQ(find(a), nullptr) << "no folder lists it";
}

TEST_F(MasterSliceTest, UnknownFileNotToBeAddedAndQueuedFoldersAreDropped) {
    std::string a = write("p/a.h", "class A {};\n");
    // With addIfUnknown false, a file the database does not know is dropped. The folder path
    // queued next is dropped as well, so the slice reports after 0 and no Manually Added Files
    // folder is made.
    queue(a, FileToParse::ManuallyAddedFiles, false);
    queue(tmp.folder() + "p", FileToParse::ManuallyAddedFiles);
    tick(100);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 0"));
    EXPECT_EQ(find(a), nullptr);
    EXPECT_EQ(folderNamed("Manually Added Files"), nullptr);
}

// Each file takes `parseMs` of the clock; a slice asks the adapter after every
// item whether it may go on.
TEST_F(MasterSliceTest, SlicesEndWhereTheAdapterSays) {
    // Each case gives the rule in use, the clock cost of each file, and how many files the first
    // slice reads. The cases show that the default adapter goes on while the elapsed time is below
    // 2000.
    struct Case {
        bool hundredMsRule;
        uint64_t parseMs;
        int filesInFirstSlice;
    } cases[] = {
        {false, 999, 3},  // 999, 1998 < 2000 go on; 2997 stops
        {false, 1000, 2}, // 1000 goes on, 2000 stops
        {true, 50, 3},    // 50, 100 <= 100 go on; 150 stops
        {true, 100, 2},   // 100 goes on, 200 stops
        {true, 101, 1},   // at least one item per slice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parseMs) + (c.hundredMsRule ? " ms, 100 ms rule" : " ms"));
        // reset clears the database and the queues, so each case starts from the same six fresh
        // items.
        master->reset();
        observer.take();
        ide.hundredMsRule = c.hundredMsRule;
        ide.parseMs = c.parseMs;
        ide.opened = 0;
        for (int i = 0; i < 6; ++i)
            queue(write("s/f" + std::to_string(i) + ".h", "int v" + std::to_string(i) + ";\n"),
                  FileToParse::ManuallyAddedFiles);
        tick(100);
        EXPECT_EQ(ide.opened, c.filesInFirstSlice);
        // For example, at 999 ms per file three are read first, so the status reads "status 3 6".
        const int left = 6 - c.filesInFirstSlice;
        EXPECT_THAT(observer.take(),
                    ElementsAre("before", "status " + std::to_string(left) + " 6", "after 1"));
        EXPECT_TRUE(master->parseTimerRunning());
        // At most six further slices run, until the queue is empty; by then all six files have
        // been read.
        for (int slices = 0; slices < 6 && master->queuedItemCount() != 0; ++slices)
            tick(100);
        EXPECT_EQ(ide.opened, 6);
        // end()[-2] is the status line just before the final after event.
        EXPECT_EQ(observer.events.end()[-2], "status 0 0");
        EXPECT_EQ(workspace().files().size(), 6u);
    }
}

// Reparse entries run after the queued items in the same slice. Unlike an item, each entry asks
// the adapter before it is parsed.
TEST_F(MasterSliceTest, ReparseEntriesTakeWhatIsLeftOfTheSliceAskingFirst) {
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(write("r/f" + std::to_string(i) + ".h", "int v;\n"));
        queue(files.back(), FileToParse::ManuallyAddedFiles);
    }
    master->processAllNow();
    ide.opened = 0;
    ide.elapsed.clear();
    ide.parseMs = 900;
    // With force set, all three workspace files are queued for reparse, and totalQueued counts
    // them.
    master->reparseAllWorkspaceFiles(true);
    EXPECT_EQ(master->totalQueued(), 3);
    queue(write("r/g.h", "int g;\n"), FileToParse::ManuallyAddedFiles);
    observer.take();
    tick(100);
    // The item (900), then entries while the time allows: 900 asks and goes
    // on, 1800 asks and goes on, 2700 asks and stops.
    EXPECT_EQ(ide.opened, 3);
    EXPECT_THAT(ide.elapsed, ElementsAre(900, 900, 1800, 2700));
    // One reparse entry is left of the four queued in all, the g.h item plus three entries.
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 1 4", "after 1"));
    // The next slice parses the last entry and ends with nothing queued.
    tick(100);
    EXPECT_EQ(ide.opened, 4);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
}

// A reparse entry for a file that was removed is dropped. It is not applied to a new object for
// the same path, even one already parsed again.
TEST_F(MasterSliceTest, ReparseEntriesOfFilesThatLeftAreDropped) {
    std::string a = write("r/a.h", "int a;\n");
    queue(a, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    master->reparseAllWorkspaceFiles(true);
    master->removeManuallyAddedFiles();
    ASSERT_EQ(find(a), nullptr);
    queue(a, FileToParse::ManuallyAddedFiles); // a new file object, maybe at the same address
    master->processAllNow();
    ide.opened = 0;
    observer.take();
    tick(100);
    EXPECT_EQ(ide.opened, 0) << "the entry named the file that was deleted";
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 0"));
}

// Without force, a file whose time has not changed is skipped. Moving its time ahead makes it read
// once, and force reads it regardless.
TEST_F(MasterSliceTest, UnchangedFilesAreNotParsedAgainUnlessForced) {
    std::string a = write("r/a.h", "int a;\n");
    queue(a, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    ide.opened = 0;
    master->reparseAllWorkspaceFiles(false);
    tick(100);
    EXPECT_EQ(ide.opened, 0);
    touchLater(a, 5);
    master->reparseAllWorkspaceFiles(false);
    tick(100);
    EXPECT_EQ(ide.opened, 1);
    master->reparseAllWorkspaceFiles(true);
    tick(100);
    EXPECT_EQ(ide.opened, 2);
}

// Suspends are counted: two suspends need two resumes before the timer runs. An extra resume
// leaves the count at 0, so the next suspend gives 1.
TEST_F(MasterSliceTest, SuspendedParserWaitsForAsManyResumes) {
    std::string a = write("p/a.h", "int a;\n");
    master->suspend();
    master->suspend();
    queue(a, FileToParse::ManuallyAddedFiles);
    EXPECT_FALSE(master->parseTimerRunning());
    tick(1000);
    master->resume();
    EXPECT_FALSE(master->parseTimerRunning());
    tick(1000);
    EXPECT_TRUE(observer.take().empty());
    master->resume();
    EXPECT_TRUE(master->parseTimerRunning());
    tick(100);
    EXPECT_NE(find(a), nullptr);
    master->resume(); // one too many: nothing to undo
    EXPECT_EQ(master->suspendCount(), 0);
    master->suspend();
    EXPECT_EQ(master->suspendCount(), 1);
}

// Suspending after the item started the timer stops it. Nothing is read until resume, and then one
// 100 ms slice reads the file.
TEST_F(MasterSliceTest, SuspendStopsARunningParseTimer) {
    queue(write("p/a.h", "int a;\n"), FileToParse::ManuallyAddedFiles);
    master->suspend();
    EXPECT_FALSE(master->parseTimerRunning());
    tick(500);
    EXPECT_EQ(ide.opened, 0);
    master->resume();
    tick(100);
    EXPECT_EQ(ide.opened, 1);
}

// A path set before its file is known is kept pending. Setting it starts a slice on its own, which
// changes nothing. The slice that adds b.h as an editor file makes it active, reports it through
// localFilesChanged and clears the pending path.
TEST_F(MasterSliceTest, ActiveFileSetBeforeItsFileIsKnownTakesEffectWhenAdded) {
    std::string b = write("p/b.h", "class B {};\n");
    master->setActiveFilePath(b);
    tick(100);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 0"));
    EXPECT_EQ(master->pendingActivePath(), StringX(b));
    queue(b, FileToParse::EditorFiles);
    tick(100);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "local b.h", "after 1"));
    EXPECT_EQ(db().activeFile(), find(b));
    EXPECT_TRUE(master->pendingActivePath().empty());
    master->setActiveFilePath(b);
    tick(100);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 0"))
        << "already the active file";
}

// While the parser is suspended, the active file does not change. It takes effect in the first
// slice after resume.
TEST_F(MasterSliceTest, ActiveFileSetWhileSuspendedWaitsForTheResume) {
    std::string b = write("p/b.h", "class B {};\n");
    queue(b, FileToParse::EditorFiles);
    master->processAllNow();
    master->suspend();
    master->setActiveFilePath(b);
    tick(1000);
    EXPECT_EQ(db().activeFile(), nullptr);
    master->resume();
    tick(100);
    EXPECT_EQ(db().activeFile(), find(b));
}

// Four 500 ms files under the 100 ms rule are all read without asking the adapter once. The timer
// started by queuing still runs, and its slice finds no work.
TEST_F(MasterSliceTest, ProcessAllNowIgnoresTheSliceRuleAndLeavesTheTimer) {
    ide.hundredMsRule = true;
    ide.parseMs = 500;
    for (int i = 0; i < 4; ++i)
        queue(write("n/f" + std::to_string(i) + ".h", "int v;\n"), FileToParse::ManuallyAddedFiles);
    observer.take();
    master->processAllNow();
    EXPECT_EQ(ide.opened, 4);
    EXPECT_TRUE(ide.elapsed.empty());
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
    EXPECT_TRUE(master->parseTimerRunning());
    tick(100);
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 0"));
}

// One reset clears the files, the folders, the item and reparse queues, the parse and change
// timers and the watched folders. It reports a single change round.
TEST_F(MasterSliceTest, ResetForgetsFilesQueuesAndTimers) {
    std::string a = write("p/a.h", "class A {};\n");
    queue(a, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    queue(write("p/b.h", "int b;\n"), FileToParse::ManuallyAddedFiles);
    master->reparseAllWorkspaceFiles(true);
    // The change report starts the change timer, so the test can check that reset stops it.
    platform::PostMessage(master->window(), MasterDatabase::kChangeReportMessage, 0,
                          std::make_unique<StringX>(tmp.folder() + "p/"));
    loop.ProcessPending();
    ASSERT_TRUE(master->changeTimerRunning());
    observer.take();
    master->reset();
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
    EXPECT_EQ(find(a), nullptr);
    EXPECT_TRUE(workspace().root().subfolders().empty());
    EXPECT_EQ(master->queuedItemCount(), 0u);
    EXPECT_EQ(master->queuedReparseCount(), 0u);
    EXPECT_FALSE(master->parseTimerRunning());
    EXPECT_FALSE(master->changeTimerRunning());
    EXPECT_TRUE(master->watchedDirs().empty());
    tick(5000);
    EXPECT_TRUE(observer.take().empty());
}

// The loader is registered for "dsw" while the file is App.DSW, so matching ignores case. The
// loader sees its file already in the database, and the items it pushes are processed in the same
// slice.
TEST_F(MasterSliceTest, ProjectFilesGoToTheLoaderOfTheirExtension) {
    std::string listed = write("w/a.h", "class A {};\n");
    std::string workspaceFile = write("w/App.DSW", "Project: ...\n");
    std::vector<std::string> loaded;
    master->setProjectLoader(
        "dsw", [&](MasterDatabase& m, ProjectFile& file, const FileInfo& info, ItemQueue& items) {
            loaded.push_back(info.GetFileName().str());
            EXPECT_EQ(m.database()->findFileByPath(info.GetFullPath()), &file);
            auto item = std::make_unique<FileToParse>(listed);
            item->folderKind = FileToParse::ManuallyAddedFiles;
            items.push_back(std::move(item));
            return 1;
        });
    queue(workspaceFile);
    ide.hundredMsRule = true;
    ide.parseMs = 0;
    tick(100);
    EXPECT_THAT(loaded, ElementsAre("App.DSW"));
    EXPECT_NE(find(listed), nullptr) << "the loader's items run in the same slice";
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
}

TEST_F(MasterSliceTest, ProjectFileWithoutLoaderIsOnlyALooseFile) {
    std::string solution = write("w/App.sln", "Microsoft Visual Studio Solution File\n");
    queue(solution);
    master->processAllNow();
    // A .sln file has no loader here. It is entered as a loose file, so its folder is watched, but
    // it is neither read nor kept.
    EXPECT_EQ(master->watchedDirs().count(tmp.folder() + "w/"), 1u) << "entered as a loose file";
    EXPECT_EQ(find(solution), nullptr) << "no folder lists it, so the purge took it";
    EXPECT_EQ(ide.opened, 0) << "not parsed";
}

TEST_F(MasterSliceTest, DatagramsGoToTheDatagramReader) {
    std::vector<std::string> seen;
    master->setDatagramReader([&](MasterDatabase&, const XmlElement& root, ItemQueue&) {
        seen.emplace_back(root.getName().c_str());
    });
    master->enqueue(std::make_unique<XmlDomToParse>(std::make_unique<XmlElement>("Other")));
    master->enqueue(std::make_unique<XmlDomToParse>(std::make_unique<XmlElement>("VsnetDatagram")));
    tick(100);
    EXPECT_THAT(seen, ElementsAre("VsnetDatagram"));
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
}

TEST_F(MasterSliceTest, EveryParseIsLogged) {
    LogCapture log;
    queue(write("p/a.h", "int a;\n"), FileToParse::ManuallyAddedFiles);
    tick(100);
    // The log holds one Debug line for the parse, then the line for dropping the cached files at
    // the end of the slice.
    EXPECT_THAT(log.messages(),
                ElementsAre("Debug: Parsing: a.h", "Debug: Removing all qordb-cached files"));
}

} // namespace

namespace {

// With no adapter to ask, one slice runs all three items.
TEST_F(MasterSliceTest, WithoutAnAdapterASliceNeverEndsEarly) {
    master->setIde(nullptr);
    for (int i = 0; i < 3; ++i)
        queue(write("n/f" + std::to_string(i) + ".h", "int v;\n"), FileToParse::ManuallyAddedFiles);
    tick(100);
    EXPECT_EQ(master->queuedItemCount(), 0u);
    EXPECT_THAT(observer.take(), ::testing::ElementsAre("before", "status 0 0", "after 1"));
    EXPECT_EQ(workspace().files().size(), 3u);
}

} // namespace

namespace {

// The files of a slice are sorted into the indexes in batches; however the
// batches fall, the indexes end up the same.
TEST_F(MasterSliceTest, IndexesAreTheSameWhateverTheSlicesAre) {
    // The twelve files share names: three namespaces (i % 3), four Shape classes (i % 4), and
    // moveTo and getValue in each. Only m_size<i> is unique to one file.
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i)
        files.push_back(write("ix/f" + std::to_string(i) + ".h",
                              "namespace ns" + std::to_string(i % 3) + " { class Shape" +
                                  std::to_string(i % 4) + " { void moveTo(int x); int m_size" +
                                  std::to_string(i) + "; }; }\nint getValue();\n"));
    // load either ticks up to 20 slices of 100 ms until the queue is empty, or runs everything at
    // once through processAllNow.
    auto load = [&](MasterDatabase& m, bool oneFilePerSlice) {
        for (const std::string& f : files) {
            auto item = std::make_unique<FileToParse>(f);
            item->folderKind = FileToParse::ManuallyAddedFiles;
            m.enqueue(std::move(item));
        }
        if (oneFilePerSlice)
            for (int slice = 0; slice < 20 && m.queuedItemCount() != 0; ++slice)
                tick(100);
        else
            m.processAllNow();
    };
    // quick has a parse time of 0. once builds the reference in a single processAllNow, and
    // m_size11 shows the last file made it in.
    TimedIde quick(clock);
    MasterDatabase once(properties, loop, standardFrontEnds(), options);
    ASSERT_TRUE(once.create());
    once.setIde(&quick);
    load(once, false);
    EXPECT_NE(dumpAll(*once.database()).find("m_size11"), std::string::npos);
    // A slice a file, and long slices that sort their files in several batches.
    for (uint64_t parseMs : {2000, 100}) {
        SCOPED_TRACE(parseMs);
        TimedIde timed(clock);
        timed.parseMs = parseMs;
        MasterDatabase sliced(properties, loop, standardFrontEnds(), options);
        ASSERT_TRUE(sliced.create());
        sliced.setIde(&timed);
        load(sliced, true);
        EXPECT_EQ(timed.opened, 12);
        // The whole text dumps must match, so the order of the batches leaves no trace in the
        // indexes.
        EXPECT_EQ(dumpAll(*sliced.database()), dumpAll(*once.database()));
        // Each sliced master is shut down before its loop pass ends and its TimedIde goes away.
        sliced.shutDown();
    }
    once.shutDown();
}

} // namespace

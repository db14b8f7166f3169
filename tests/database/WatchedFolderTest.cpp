// One file change, end to end: a real file in a real folder watched through
// inotify, the change report, the change timer, a slice, the index.
#include "MasterFixture.h"

namespace {

using ::testing::ElementsAre;

class WatchedFolderTest : public MasterFixture {
protected:
    WatchedFolderTest() { options.watchFolders = true; }
};

TEST_F(WatchedFolderTest, SavedHeaderShowsItsNewSymbolsAfterTheChangeTimerAndASlice) {
    std::string header = write("src/shapes.h", "class Circle { double radius; };\n");
    write("src/other.h", "int other;\n");
    queue(header, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    ASSERT_THAT(indexedNames(header), ElementsAre("Circle", "radius"));
    ASSERT_EQ(master->watcher().ThreadCount(), 1u);
    ASSERT_TRUE(master->watcher().Thread(0).WaitUntilHandled(10000));
    tick(100);
    observer.take();

    // The editor saves the header (a second later than its parse, so that
    // the time stored at the parse differs).
    write("src/shapes.h", "class Circle { double radius; };\nclass Square { double side; };\n");
    touchLater(header, 1);
    ASSERT_TRUE(loop.RunUntil([&] { return master->changeTimerRunning(); }, 10000))
        << "no change report arrived";
    EXPECT_EQ(master->queuedItemCount(), 0u) << "reports wait for the change timer";
    tick(MasterDatabase::kChangeDelayMs);
    EXPECT_EQ(master->queuedItemCount(), 1u);
    tick(MasterDatabase::kSlicePeriodMs);
    EXPECT_THAT(indexedNames(header), ElementsAre("Circle", "radius", "side", "Square"));
    EXPECT_THAT(observer.take(), ElementsAre("before", "status 0 0", "after 1"));
}

} // namespace

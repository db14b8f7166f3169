// The associated-file cycle: partners, related sources and headers,
// interface files, then the starting file; 1.5 s between calls at most.
#include "MasterFixture.h"

namespace {

using ::testing::ElementsAre;

class AssociatedCycleTest : public MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        // a.h declares A, a.cpp includes it and defines A::f, and b.cpp in another folder defines
        // A::g. Every file is queued and processed up front, so the database knows all of them
        // before the first call to next.
        ah = write("p/a.h", "class A { void f(); void g(); };\n");
        acpp = write("p/a.cpp", "#include \"a.h\"\nvoid A::f() {}\n");
        aidl = write("p/a.idl", "interface IA;\n");
        bcpp = write("q/b.cpp", "void A::g() {}\n");
        zh = write("r/z.h", "class Z {};\n");
        for (const std::string& f : {ah, acpp, aidl, bcpp, zh})
            queue(f, FileToParse::ManuallyAddedFiles);
        master->processAllNow();
    }
    // The file name of the next file, "-" for none, 200 ms later.
    std::string next(const std::string& path) {
        // Each call moves the clock 200 ms, well inside the 1.5 s window, so successive calls stay
        // in one cycle unless a test adds a longer pause.
        tick(200);
        ProjectFile* f = master->nextAssociatedFile(path);
        return f ? f->info().GetFileName().str() : "-";
    }
    // Maps a returned file name back to its full path; any other text, such as "-", comes back
    // unchanged.
    std::string pathOf(const std::string& name) {
        for (const std::string& f : {ah, acpp, aidl, bcpp, zh})
            if (FileInfo(f).GetFileName().view() == name)
                return f;
        return name;
    }

    std::string ah, acpp, aidl, bcpp, zh;
};

TEST_F(AssociatedCycleTest, WalksPartnersRelatedFilesInterfacesAndBack) {
    std::vector<std::string> walk;
    std::string at = ah;
    for (int i = 0; i < 5; ++i) {
        // Each step asks from the file returned by the step before, and the cycle continues
        // because every call falls inside the window.
        walk.push_back(next(at));
        at = pathOf(walk.back());
    }
    EXPECT_THAT(walk, ElementsAre("a.cpp", "b.cpp", "a.idl", "a.h", "a.cpp"));
}

TEST_F(AssociatedCycleTest, PauseLongerThanTheWindowStartsANewCycle) {
    EXPECT_EQ(next(ah), "a.cpp");
    EXPECT_EQ(next(acpp), "b.cpp");
    // Adding next's own 200 ms gives gaps of 1501 and 1500 ms, so a gap of exactly 1500 ms still
    // continues the cycle.
    tick(1301); // 1501 ms after the last call
    EXPECT_EQ(next(bcpp), "a.cpp") << "b.cpp's own cycle: no partner, a.cpp and a.h as found";
    tick(1300); // 1500 ms: still the same cycle
    EXPECT_EQ(next(acpp), "a.h");
    EXPECT_EQ(next(ah), "b.cpp");
}

TEST_F(AssociatedCycleTest, FileOutsideTheCycleStartsItsOwn) {
    EXPECT_EQ(next(ah), "a.cpp");
    EXPECT_EQ(next(zh), "z.h") << "nothing belongs with z.h";
    // z.h starts a cycle with nothing else in it, so asking again keeps returning z.h itself.
    EXPECT_EQ(next(zh), "z.h");
}

TEST_F(AssociatedCycleTest, UnknownFileHasNoNextFile) {
    EXPECT_EQ(next(tmp.folder() + "p/none.h"), "-");
    EXPECT_EQ(next(ah), "a.cpp");
    EXPECT_EQ(next(tmp.folder() + "p/none.h"), "-") << "and ends the cycle";
    // The unknown file ended the cycle, so a.cpp starts its own, and its first file is its partner
    // a.h rather than b.cpp.
    EXPECT_EQ(next(acpp), "a.h");
}

TEST_F(AssociatedCycleTest, FilesInTheStartingFolderComeFirstLatestFoundFirst) {
    std::string u = write("p/u.cpp", "void A::f() {}\n");
    std::string v = write("p/v.cpp", "void A::g() {}\n");
    queue(u, FileToParse::ManuallyAddedFiles);
    queue(v, FileToParse::ManuallyAddedFiles);
    master->processAllNow();
    std::vector<std::string> walk;
    for (int i = 0; i < 6; ++i)
        walk.push_back(next(ah));
    // Found in name order after a.h: a.idl, b.cpp, u.cpp, v.cpp, a.cpp.
    EXPECT_THAT(walk, ElementsAre("a.cpp", "v.cpp", "u.cpp", "b.cpp", "a.idl", "a.h"));
}

TEST_F(AssociatedCycleTest, ChangesOfTheFolderTreeEndTheCycle) {
    EXPECT_EQ(next(ah), "a.cpp");
    // Removing z.h changes the tree, so the next call from a.h starts over at a.cpp instead of
    // moving on to b.cpp. Once all manually added files are removed, a.h is unknown and yields
    // "-".
    master->removeEditorFile(find(zh));
    EXPECT_EQ(next(ah), "a.cpp") << "a new cycle from a.h";
    master->removeManuallyAddedFiles();
    EXPECT_EQ(next(ah), "-");
}

} // namespace

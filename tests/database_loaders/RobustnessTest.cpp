// Project and library files that are cut short, binary, huge or name
// themselves give a log message or an empty folder: never a crash, a hang
// or memory beyond what the file holds.
#include "LoaderFixture.h"

#include "common/LogCapture.h"
#include "database/loaders/ListedFolder.h"

#include <random>

namespace {

using ::testing::Contains;

class RobustnessTest : public LoaderFixture {
protected:
    static std::string binary(size_t size, unsigned seed) {
        std::mt19937 random(seed);
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        return bytes;
    }
    // Writes `head` followed by `piece` repeated up to `size` bytes.
    std::string writeRepeated(const std::string& relative, std::string_view head,
                              std::string_view piece, size_t size) {
        std::string text(head);
        text.reserve(size);
        while (text.size() < size)
            text += piece;
        return write(relative, text);
    }
};

TEST_F(RobustnessTest, CutShortFilesGiveWhatTheyHold) {
    load(write("cut/Cut.dsp", "# Begin Target\r\n# Begin Group \"Source Files\"\r\n"
                              "# Begin Source File\r\n\r\nSOURCE=.\\a.cpp\r\n# End Sou"));
    load(write("cut/Cut.dsw", "Project: \"Cut\"=\".\\Cut.dsp"));
    load(write("cut/Half.vcproj", "<VisualStudioProject><Files><Filter Name=\"Src\">"
                                  "<File RelativePath=\"b.cpp\"/><File Relative"));
    load(write("cut/Cut.sln", "Project(\"{8BC9CEB8}\") = \"Half\", \"Half.vcproj"));
    EXPECT_EQ(workspaceTree(),
              "Cut/\n  Source Files/\n    cut/a.cpp\nHalf/\n  Src/\n    cut/b.cpp\n");
}

TEST_F(RobustnessTest, BinaryFilesGiveEmptyFoldersOrMessages) {
    LogCapture log;
    for (const char* name : {"b/B.dsw", "b/B.dsp", "b/B.sln", "b/B.vcproj", "b/B.qorlib"})
        load(write(name, binary(200000, 7)));
    // A binary .dsp may happen to hold "# Begin Target": its folder is there, empty or not.
    EXPECT_THAT(log.messages(),
                Contains("Warning: Error parsing vcproj file: " + tmp.folder() + "b/B.vcproj"));
    EXPECT_THAT(log.messages(),
                Contains("Warning: Failed to load library DOM: " + tmp.folder() + "b/B.qorlib"));
    for (const ProjectFolder* folder : workspace().root().subfolders())
        EXPECT_EQ(folder->name().view(), "B");
}

TEST_F(RobustnessTest, HundredMegabyteFilesAreReadInBoundedMemory) {
    constexpr size_t kSize = 100u << 20;
    LogCapture log;
    // One line of 100 MB; a hundred megabytes of project lines that never
    // close; of words that are not XML; 25 of one attribute value left open.
    load(writeRepeated("big/Line.dsp", "", "# Begin Target SOURCE=x.cpp ", kSize));
    load(writeRepeated("big/Open.sln", "", "Project(\"{8BC9CEB8}\") = \"P\", \"P.vcproj\r\n",
                       kSize));
    load(writeRepeated("big/Text.vcproj", "", "not a project ", kSize));
    load(writeRepeated("big/Value.vcproj", "<VisualStudioProject><Files><File RelativePath=\"", "x",
                       kSize / 4));
    EXPECT_THAT(log.messages(), Contains("Warning: Error parsing vcproj file: " + tmp.folder() +
                                         "big/Text.vcproj"));
    EXPECT_EQ(workspaceTree(), "Line/\nValue/\n");
    // A project listing the same file over and over lists it once.
    load(writeRepeated("big/Same.dsp", "# Begin Target\r\n",
                       "# Begin Source File\r\nSOURCE=same.cpp\r\n", kSize / 10));
    EXPECT_EQ(names(*folderNamed("Same")), std::vector<std::string>{"same.cpp"});
}

TEST_F(RobustnessTest, ListingsStopAtTheirLimit) {
    LogCapture log;
    std::string text = "# Begin Target\r\n";
    for (size_t i = 0; i <= ListingLimit::kMaxEntries; ++i)
        text += "# Begin Group \"g\"\r\n# End Group\r\n# Begin Source File\r\nSOURCE=f" +
                std::to_string(i % 3) + ".c\r\n";
    load(write("lim/Many.dsp", text));
    EXPECT_THAT(log.messages(),
                Contains("Warning: " + tmp.folder() + "lim/Many.dsp lists more than " +
                         std::to_string(ListingLimit::kMaxEntries) +
                         " files and folders; the rest are left out"));
    EXPECT_EQ(workspaceTree(), "Many/\n  g/\n  lim/f0.c\n  lim/f1.c\n  lim/f2.c\n");
}

TEST_F(RobustnessTest, FilesThatNameThemselvesAreReadOnce) {
    const std::string dsw = write("self/Self.dsw", "Project: \"Self\"=.\\Self.dsw - Package "
                                                   "Owner=<4>\r\nProject: \"P\"=.\\P.dsp\r\n");
    write("self/P.dsp", "# Begin Target\r\n# Begin Source File\r\nSOURCE=.\\P.dsp\r\n"
                        "# End Source File\r\n# Begin Source File\r\nSOURCE=.\\Self.dsw\r\n"
                        "# End Source File\r\n# End Target\r\n");
    load(dsw);
    EXPECT_EQ(workspaceTree(), "P/\n  self/P.dsp\n  self/Self.dsw\n");
    load(write("self/V.vcproj", "<VisualStudioProject><Files><File RelativePath=\"V.vcproj\"/>"
                                "</Files></VisualStudioProject>"));
    load(write("self/S.sln", "Project(\"{8BC9CEB8}\") = \"S\", \"S.sln\", \"{1}\"\r\n"));
    load(write("self/L.qorlib",
               "<QorLibrary ver=\"0.1\"><MasterFolder name=\"L\"><Directory path=\"" +
                   tmp.folder() + "self\"/></MasterFolder></QorLibrary>"));
    EXPECT_EQ(master->queuedItemCount(), 0u) << "nothing left to do: no loader queued itself";
    EXPECT_TRUE(find(tmp.folder() + "self/V.vcproj"));
}

} // namespace

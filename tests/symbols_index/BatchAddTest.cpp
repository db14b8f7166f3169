// Files added to a project file database in one batch end up in every
// sorted list exactly where adding them one by one puts them, ties of
// names equal but for case included.
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string pathsOf(const std::vector<ProjectFile*>& files) {
    std::string out;
    for (const ProjectFile* f : files)
        out += f->info().GetFullPath().str() + " #" + std::to_string(f->id()) + "\n";
    return out;
}

std::string listsOf(ProjectFileDatabase& db) {
    return pathsOf(db.projectFiles()) + "--\n" + pathsOf(db.workspaceView().files()) + "--\n" +
           pathsOf(db.workspaceView().root().files());
}

TEST(BatchAdd, GivesTheListsOfOneByOne) {
    const std::vector<std::string> first = {"/a/b.h", "/z/A.h", "/a/a.h", "/c/B.H"};
    // Names alike in their first eight bytes, or for case, and shorter.
    const std::vector<std::string> second = {
        "/d/a.h",      "/e/b.h",          "/f/c.h",          "/g/A.H",
        "/h/0.h",      "/i/shared_ptr.h", "/j/Shared_Ptr.h", "/k/shared_pointer.h",
        "/l/shared_p", "/m/shared_",      "/n/SHARED_PTR.h", "/o/shared_ptr.h"};
    ProjectFileDatabase oneByOne(standardFrontEnds());
    ProjectFileDatabase batched(standardFrontEnds());
    for (const auto* paths : {&first, &second}) {
        std::vector<std::unique_ptr<ProjectFile>> batch;
        for (const std::string& p : *paths) {
            ProjectFile* f = oneByOne.addProjectFile(
                std::make_unique<ProjectFile>(p, ProjectFileType::Cpp), oneByOne.workspaceView());
            oneByOne.addFileToFolder(f, nullptr, oneByOne.workspaceView());
            batch.push_back(std::make_unique<ProjectFile>(p, ProjectFileType::Cpp));
        }
        const auto added = batched.addProjectFilesAtRoot(std::move(batch), batched.workspaceView());
        ASSERT_EQ(added.size(), paths->size());
        EXPECT_EQ(listsOf(batched), listsOf(oneByOne));
    }
    EXPECT_TRUE(batched.findFileByPath("/g/A.H"));
    EXPECT_TRUE(batched.workspaceView().references(*batched.findFileByPath("/h/0.h")));
}

} // namespace

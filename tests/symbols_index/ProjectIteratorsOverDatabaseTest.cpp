/*
 * Checks the file and folder iterators against a populated database. The flat file filter walks
 * either a view's own files or every project file. The folder file filter walks one folder's
 * files. The folder iterators walk the folder tree of a view. Each walk helper drives an iterator
 * through first, isDone and next, and collects paths or names, so every expectation compares a
 * whole sequence in order.
 */
#include "DatabaseFixture.h"

#include "symbols/FilterFinder.h"
#include "symbols/ProjectFileIterator.h"
#include "symbols/ProjectFolderIterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Calls first() itself, so the same iterator can be walked again after its filter changes, as
// inSources is below.
std::vector<std::string> walk(ProjectFileIterator& it) {
    std::vector<std::string> out;
    for (it.first(); !it.isDone(); it.next())
        out.push_back(it.current()->info().GetFullPath().str());
    return out;
}

std::vector<std::string> walk(ProjectFolderIterator& it) {
    std::vector<std::string> out;
    for (it.first(); !it.isDone(); it.next())
        out.push_back(it.current()->name().str());
    return out;
}

TEST(ProjectIteratorsOverDatabase, WalkTheDatabaseCollectionsAndViewFolders) {
    DatabaseFixture f({{"/p/Zeta.cs", ""}, {"/p/alpha.cs", ""}, {"/lib/AlphaLib.h", ""}});
    ProjectView& view = f.db.workspaceView();
    // Generated is added with Sources as its parent, so the view's tree is the root, then Sources,
    // then Generated nested inside it.
    auto* src = new ProjectFolder("Sources", FolderKind::Group, &view);
    f.db.addFolder(src, nullptr, view);
    auto* gen = new ProjectFolder("Generated", FolderKind::Group, &view);
    f.db.addFolder(gen, src, view);
    f.db.addFileToFolder(f.file("/p/Zeta.cs"), src, view);
    f.db.addFileToFolder(f.file("/p/alpha.cs"), src, view);

    // The view lists only its own files, sorted by name.
    ProjectFileIterator_FlatFilter viewFiles(view.files());
    viewFiles.applyFilter(FilterFinder("*cs"));
    EXPECT_EQ(walk(viewFiles), (std::vector<std::string>{"/p/alpha.cs", "/p/Zeta.cs"}));

    ProjectFileIterator_FlatFilter all(f.db.projectFiles());
    all.applyFilter(FilterFinder("alpha"));
    // The database's own file order is not what this checks, so the matches are sorted before
    // comparing.
    std::vector<std::string> alphas = walk(all);
    std::sort(alphas.begin(), alphas.end());
    EXPECT_EQ(alphas, (std::vector<std::string>{"/lib/AlphaLib.h", "/p/alpha.cs"}));

    // The folder sorts its files; the filter keeps that order.
    ProjectFileIterator_FolderFilter inSources(*src);
    EXPECT_EQ(walk(inSources), (std::vector<std::string>{"/p/alpha.cs", "/p/Zeta.cs"}));
    inSources.applyFilter(FilterFinder("z"));
    EXPECT_EQ(walk(inSources), (std::vector<std::string>{"/p/Zeta.cs"}));

    // An empty filter keeps every folder, and the flat walk descends into the tree, listing
    // Sources before its child Generated.
    ProjectFolderIterator_FlatFilter folders(view.root(), FilterFinder(""));
    EXPECT_EQ(walk(folders), (std::vector<std::string>{"Sources", "Generated"}));
    // Unlike the flat walk above, which reaches the nested Generated folder, the folder-filtered
    // walk from the root with "gen" yields no folder.
    ProjectFolderIterator_FolderFilter top(view.root(), FilterFinder("gen"));
    EXPECT_TRUE(walk(top).empty());
}

} // namespace

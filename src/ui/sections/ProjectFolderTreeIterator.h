// ProjectFolderTreeIterator: a folder tree as rows: subfolders, then files,
// then (with the option "Show Classes in Folders") the classes of the files.
//
// The section of a view is built on the view's root folder (or, for the
// current file's context, on a list of folders standing for the root's
// subfolders); a folder row expands to an iterator on that folder. What the
// filter does:
//
//   a filter without any text ("", "*")   everything, as the tree is
//   any other filter, at the root         flat mode: every folder of the
//                                         tree whose name it accepts, depth
//                                         first, each with its logical path
//                                         in grey; no files, no classes
//   any other filter, below the root      flat mode: the subfolders and
//                                         files it accepts, and all classes
//
//   ProjectFolderTreeIterator folders(panel, db, db.workspaceView().root(), false);
//   folders.setFilter("src");
//   folders.reset();        // "src  -  App\src", "src  -  Lib\src", ...
//
// With the path flag, folders two or more levels below the root always
// show their path (the current file's folders come as one flat list).
#pragma once

#include "ui/browse/NodeTreeIterator.h"

#include <utility>
#include <vector>

class ProjectFolder;

class ProjectFolderTreeIterator : public IndexedNodeTreeIterator {
public:
    // The section over the tree below `root`.
    ProjectFolderTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                              const ProjectFolder& root, bool pathFlag);
    // The section over a list of folders standing for the root's subfolders
    // (borrowed; read at each reset).
    ProjectFolderTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                              const std::vector<ProjectFolder*>& folders, bool pathFlag);
    // The level of a folder row: the folder's contents.
    ProjectFolderTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                              const ProjectFolder& folder);

    void reset() override;
    bool flatMode() const { return flat_; }

protected:
    int rowCount() const override {
        return static_cast<int>(folders_.size() + files_.size() + classes_.size());
    }
    std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) override;

private:
    void fill();
    void listEverything();
    void addClasses();

    SymbolRowService rows_;
    const ProjectFolder* folder_;                    // null for a list section
    const std::vector<ProjectFolder*>* rootFolders_; // the list of a list section
    bool atRoot_;
    bool pathFlag_;
    bool flat_ = false;
    std::vector<const ProjectFolder*> folders_;
    std::vector<ProjectFile*> files_;
    std::vector<std::pair<ProjectFile*, int32_t>> classes_; // file, record offset
};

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
// show their path (the current file's folders come as one flat list). The
// unfiltered contents are collected again only by a reset with an unchanged
// filter: the panel refreshes the tree so after every change of the database.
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
    int rowCount() const override { return static_cast<int>(shown_->rows()); }
    std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) override;

private:
    // Rows in their order: folders, files, classes.
    struct Listing {
        std::vector<const ProjectFolder*> folders;
        std::vector<ProjectFile*> files;
        std::vector<std::pair<ProjectFile*, int32_t>> classes; // file, record offset
        size_t rows() const { return folders.size() + files.size() + classes.size(); }
        void clear();
    };

    void fill();
    void listEverything(Listing& out) const;
    void addClasses(Listing& out) const;

    SymbolRowService rows_;
    const ProjectFolder* folder_;                    // null for a list section
    const std::vector<ProjectFolder*>* rootFolders_; // the list of a list section
    bool atRoot_;
    bool pathFlag_;
    bool flat_ = false;
    // The unfiltered contents, kept while the filter changes: a library
    // folder lists tens of thousands of classes, and emptying the filter
    // should not collect them again. A reset with the same filter (a refresh
    // after the database changed) reads them again.
    Listing everything_;
    bool everythingRead_ = false;
    Listing filtered_;
    const Listing* shown_ = &everything_;
    StringX lastFilter_; // the filter of the last fill
};

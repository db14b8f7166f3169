// A view: its folder tree, its files sorted by name, its index set and
// class hierarchy.
#include "symbols/index/ProjectFileDatabase.h"

#include "symbols/ProjectFileOrder.h"

#include <algorithm>

ProjectView::ProjectView(bool ownsSubfolders, ProjectFileDatabase& database)
    : database_(database),
      root_(std::make_unique<ProjectFolder>(
          "", FolderKind::Root, this,
          ProjectFolderOptions{.ownsSubfolders = ownsSubfolders, .sortSubfolders = true})) {}

ProjectView::~ProjectView() = default;

void ProjectView::clear() {
    // Emptied in place, as a new root would start: the panel's sections
    // keep the root, and must not be left holding a deleted one.
    root_->removeAllFiles();
    root_->removeAllExtraFiles();
    root_->deleteSubfolders();
    files_.clear();
    folders_.clear();
    indexes_.clear();
    hierarchyBuilt_ = false;
}

void ProjectView::addFile(ProjectFile* file) {
    ProjectFileOrder::insertAfterEqual(files_, file);
}

void ProjectView::addSortedFiles(std::vector<ProjectFile*> files) {
    ProjectFileOrder::insertSortedAfterEqual(files_, std::move(files));
}

void ProjectView::removeFile(ProjectFile* file) {
    std::erase(files_, file);
}

void ProjectView::addFolder(ProjectFolder* folder, ProjectFolder* parent) {
    (parent ? parent : root_.get())->addSubfolder(folder);
    folders_.push_back(folder);
}

void ProjectView::rebuildFolders() {
    folders_.clear();
    root_->collectFolders(folders_, false);
}

void ProjectView::buildHierarchy() {
    if (hierarchyBuilt_)
        return;
    indexes_.classes.rebuild(indexes_.types.page(), database_);
    hierarchyBuilt_ = true;
}

void ProjectView::dropHierarchy() {
    indexes_.classes.clear();
    hierarchyBuilt_ = false;
}

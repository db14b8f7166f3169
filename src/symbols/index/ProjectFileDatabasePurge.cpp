// Removing files: those no folder references any more, or all of them.
// Ids are never reused.
#include "symbols/index/ProjectFileDatabase.h"

#include "symbols/index/GlobalIndexBulkBuild.h"

// The order matters. Index entries are removed only for a file marked indexed. The id slot is
// reset last, since the earlier steps still read `file`. projectFiles_ and looseFiles_ are left
// alone, so callers such as forgetUnreferenced erase the file from those first.
void ProjectFileDatabase::forget(ProjectFile* file) {
    const int32_t id = file->id();
    if (bulkBuild_)
        bulkBuild_->removeFile(id);
    if (size_t(id) < indexed_.size() && indexed_[size_t(id)]) {
        for (SymbolIndexSet* set : indexSets())
            set->removeFile(id);
        endIndexUpdates();
        indexed_[size_t(id)] = false;
    }
    std::erase(activeFiles_, file);
    if (activeFile_ == file)
        activeFile_ = nullptr;
    workspaceView_.removeFile(file);
    libraryView_.removeFile(file);
    byPath_.remove(file);
    byId_[size_t(id)].reset();
}

void ProjectFileDatabase::purgeUnreferenced() {
    markViewsChanged();
    // Each pass removes one unreferenced file and then rescans, because removeFile changes the
    // list being iterated. `keep` serves only as the count to stop at.
    for (ProjectView* view : {static_cast<ProjectView*>(&workspaceView_), &libraryView_}) {
        std::vector<ProjectFile*> keep;
        for (ProjectFile* f : view->files())
            if (view->references(*f))
                keep.push_back(f);
        while (view->files().size() > keep.size()) {
            for (ProjectFile* f : view->files())
                if (!view->references(*f)) {
                    view->removeFile(f);
                    break;
                }
        }
    }
    // finishUpdates runs only when something was deleted. The views' refresh flags set by
    // markViewsChanged are cleared either way.
    const bool deleted = forgetUnreferenced(projectFiles_);
    finishUpdates(deleted);
    purgeLooseFiles();
}

void ProjectFileDatabase::purgeLooseFiles() {
    forgetUnreferenced(looseFiles_);
}

bool ProjectFileDatabase::forgetUnreferenced(std::vector<ProjectFile*>& list) {
    bool deleted = false;
    // After an erase the next file moves into slot i, so i advances only past kept files.
    for (size_t i = 0; i < list.size();) {
        ProjectFile* f = list[i];
        if (f->isReferenced()) {
            ++i;
            continue;
        }
        list.erase(list.begin() + long(i));
        forget(f);
        deleted = true;
    }
    if (deleted)
        invalidateAllAssociated();
    return deleted;
}

void ProjectFileDatabase::clear() {
    invalidateAllAssociated();
    root_.clear();
    folders_.clear();
    workspaceView_.clear();
    libraryView_.clear();
    indexes_.clear();
    // An open bulk update stays open, but with an empty queue.
    if (bulkBuild_)
        bulkBuild_ = std::make_unique<GlobalIndexBulkBuild>(); // its tables are gone
    hierarchyBuilt_ = false;
    activeFile_ = nullptr;
    rebuildActiveContext();
    projectFiles_.clear();
    looseFiles_.clear();
    byPath_.clear();
    byId_.clear();
    indexed_.clear();
    // Slots for every id handed out so far stay as empty pointers, so an old id never indexes past
    // the end.
    byId_.resize(size_t(nextId_)); // ids are never reused
}

// The views' state: changes marked and finished, class hierarchies built
// and dropped, the folder lists rebuilt from the views' trees.
#include "symbols/index/ProjectFileDatabase.h"

// Both views are marked. finishUpdates clears the marks.
void ProjectFileDatabase::markViewsChanged() {
    viewsChanged_ = true;
    workspaceView_.needsRefresh = true;
    libraryView_.needsRefresh = true;
}

void ProjectFileDatabase::buildHierarchy() {
    if (hierarchyBuilt_)
        return;
    indexes_.classes.rebuild(indexes_.types.page(), *this);
    hierarchyBuilt_ = true;
}

// Only a change rebuilds the active context and the hierarchies that were already built.
// Hierarchies never built stay unbuilt. The refresh flags are cleared in every case.
bool ProjectFileDatabase::finishUpdates(bool changed) {
    if (changed) {
        rebuildActiveContext();
        if (hierarchyBuilt_)
            indexes_.classes.rebuild(indexes_.types.page(), *this);
    }
    for (ProjectView* view : {static_cast<ProjectView*>(&workspaceView_), &libraryView_}) {
        if (changed && view->hierarchyBuilt()) {
            // The hierarchy is dropped first, because buildHierarchy returns at once when one is
            // already built.
            view->dropHierarchy();
            view->buildHierarchy();
        }
        view->needsRefresh = false;
    }
    viewsChanged_ = false;
    return changed;
}

// The views drop theirs unconditionally. The database's own is cleared only if it was built.
void ProjectFileDatabase::dropHierarchies() {
    if (hierarchyBuilt_) {
        indexes_.classes.clear();
        hierarchyBuilt_ = false;
    }
    workspaceView_.dropHierarchy();
    libraryView_.dropHierarchy();
}

// A null view rebuilds both views' folders. folders_ and root_ are always rebuilt from both views,
// workspace first, then library.
void ProjectFileDatabase::rebuildFolderLists(ProjectView* view) {
    purgeLooseFiles();
    if (view) {
        view->rebuildFolders();
    } else {
        workspaceView_.rebuildFolders();
        libraryView_.rebuildFolders();
    }
    folders_.clear();
    folders_.insert(folders_.end(), workspaceView_.folders().begin(),
                    workspaceView_.folders().end());
    folders_.insert(folders_.end(), libraryView_.folders().begin(), libraryView_.folders().end());
    root_.clear();
    for (ProjectFolder* f : workspaceView_.root().subfolders())
        root_.addSubfolder(f);
    for (ProjectFolder* f : libraryView_.root().subfolders())
        root_.addSubfolder(f);
}

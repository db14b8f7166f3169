// The master database's services around files: the two special folders of
// the workspace view and the associated-file cycle (the cache files are in
// MasterDatabaseCaches.cpp).
#include "database/MasterDatabase.h"

#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

namespace {

constexpr std::string_view kManuallyAddedFiles = "Manually Added Files";
constexpr std::string_view kEditorFiles = "Editor Files";
constexpr std::string_view kSpecialFolderSortPrefix = "4"; // after the projects

std::string_view specialFolderName(int folderKind) {
    switch (folderKind) {
    case FileToParse::ManuallyAddedFiles:
        return kManuallyAddedFiles;
    case FileToParse::EditorFiles:
        return kEditorFiles;
    default:
        return {};
    }
}

} // namespace

// ---- special folders ----

ProjectFolder* MasterDatabase::specialFolder(int folderKind) {
    const std::string_view name = specialFolderName(folderKind);
    if (name.empty() || !database_)
        return nullptr;
    ProjectView& workspace = database_->workspaceView();
    if (ProjectFolder* folder = workspace.root().findSubfolderByName(name))
        return folder;
    auto folder = std::make_unique<ProjectFolder>(name,
                                                  folderKind == FileToParse::EditorFiles
                                                      ? FolderKind::EditorFiles
                                                      : FolderKind::ManuallyAddedFiles,
                                                  &workspace);
    folder->setSortPrefix(kSpecialFolderSortPrefix);
    ProjectFolder* added = folder.release(); // the workspace root owns it now
    database_->addFolder(added, nullptr, workspace);
    return added;
}

void MasterDatabase::removeManuallyAddedFiles() {
    if (!database_)
        return;
    ProjectView& workspace = database_->workspaceView();
    ProjectFolder* folder = workspace.root().findSubfolderByName(kManuallyAddedFiles);
    if (!folder || (folder->files().empty() && folder->subfolders().empty()))
        return;
    observer().beforeChange();
    database_->setActiveFile(nullptr);
    database_->markViewsChanged();
    workspace.root().removeSubfolder(folder);
    database_->rebuildFolderLists(&workspace);
    endFolderChange();
}

void MasterDatabase::removeEditorFile(ProjectFile* file) {
    if (!database_ || !file)
        return;
    observer().beforeChange();
    database_->markViewsChanged();
    ProjectView& workspace = database_->workspaceView();
    // Looked up, not created: closing a document that was never an editor
    // file leaves no empty folder behind.
    ProjectFolder* folder = workspace.root().findSubfolderByName(kEditorFiles);
    if (folder && folder->containsFile(file)) {
        if (database_->activeFile() == file)
            database_->setActiveFile(nullptr);
        folder->removeFile(file);
        if (folder->files().empty() && folder->subfolders().empty())
            workspace.root().removeSubfolder(folder);
        database_->rebuildFolderLists(&workspace);
    }
    endFolderChange();
}

void MasterDatabase::endFolderChange() {
    database_->finishUpdates(true);
    database_->purgeUnreferenced(); // a file no folder lists any more goes
    dropCycle();
    observer().afterChange(true);
}

// ---- the associated-file cycle ----

ProjectFile* MasterDatabase::nextAssociatedFile(std::string_view path) {
    if (!database_)
        return nullptr;
    return cycle_.next(*database_, properties_.GetGlobalOptions(), path, loop_.clock().nowMs());
}

// The master database's services around files: the symbol cache files of
// the solution and the libraries, the two special folders of the workspace
// view, and the associated-file cycle.
#include "database/MasterDatabase.h"

#include "core/AsciiCase.h"
#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/CacheLoad.h"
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

StringX cachePathFor(std::string_view path) {
    FileInfo cache(path);
    cache.SetExtension("qordb");
    return cache.GetFullPath();
}

} // namespace

// ---- cache files ----

bool MasterDatabase::loadCacheFile(const StringX& path) {
    ProjectFileDatabase* database = database_.get();
    const size_t before = cachedFiles_.size();
    const bool loaded = ProjectFileDatabaseArchiver().load(
        path, [database](std::string_view p) { return database && database->findFileByPath(p); },
        cachedFiles_);
    // Loaders claim cached files one by one as they list them: by path, in
    // one lookup each, the first one read first.
    for (size_t slot = before; slot < cachedFiles_.size(); ++slot)
        cachedByPath_[asciiLowerCase(cachedFiles_[slot]->info().GetFullPath())].push_back(slot);
    cachedFileCount_ += cachedFiles_.size() - before;
    return loaded;
}

std::unique_ptr<ProjectFile> MasterDatabase::takeCachedFile(std::string_view path) {
    auto at = cachedByPath_.find(asciiLowerCase(path));
    if (at == cachedByPath_.end())
        return nullptr;
    std::unique_ptr<ProjectFile> file = std::move(cachedFiles_[at->second.front()]);
    at->second.pop_front();
    if (at->second.empty())
        cachedByPath_.erase(at);
    --cachedFileCount_;
    return file;
}

void MasterDatabase::dropCachedFiles() {
    QOR_LOG(LogLevel::Debug, "Removing all qordb-cached files");
    cachedFiles_.clear();
    cachedByPath_.clear();
    cachedFileCount_ = 0;
}

void MasterDatabase::saveSolutionCache() {
    const SolutionOptions& options = properties_.GetSolutionOptions();
    if (options.GetPath().empty())
        return;
    options.Save();
    if (database_)
        ProjectFileDatabaseArchiver().save(cachePathFor(options.GetPath()),
                                           database_->workspaceView().files());
}

void MasterDatabase::saveLibraryCaches() {
    if (!database_)
        return;
    for (ProjectFolder* library : database_->libraryView().root().subfolders()) {
        FileInfo libraryFile(library->path());
        if (compareNoCase(libraryFile.GetExtension(), "qorlib") != 0)
            continue;
        const StringX cachePath = cachePathFor(library->path());
        if (FileInfo::IsFile(cachePath)) {
            int64_t cacheTime = 0, libraryTime = 0;
            if (!FileInfo(cachePath).GetModifiedTime(cacheTime))
                continue;
            const bool libraryTimeKnown = libraryFile.GetModifiedTime(libraryTime);
            if ((!libraryTimeKnown || cacheTime >= libraryTime) &&
                cacheTime >= library->newestFileTime())
                continue; // the cache holds everything already
        }
        std::vector<ProjectFile*> files;
        library->collectFiles(files);
        ProjectFileDatabaseArchiver().save(cachePath, files);
    }
}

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

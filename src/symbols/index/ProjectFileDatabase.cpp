// The database's own part: ids, the file lists, folders, lookup by path and
// renaming. Indexing, associated files, the active context, the views and
// purging each have a file of their own beside this one.
#include "symbols/index/ProjectFileDatabase.h"

#include "symbols/ProjectFileOrder.h"
#include "symbols/ProjectFileTextSource.h"
#include "symbols/index/GlobalIndexBulkBuild.h"

#include <algorithm>

using ProjectFileOrder::insertBeforeEqual;

namespace {

// Case-insensitive name order for folders_. It is used with upper_bound, so equal names go after
// those already there.
bool folderLess(const ProjectFolder* a, const ProjectFolder* b) {
    return compareNoCase(a->name(), b->name()) < 0;
}

} // namespace

ProjectFileDatabase::ProjectFileDatabase(const FrontEndTable& frontEnds,
                                         const MacroDatabase* macros)
    : root_("", FolderKind::Root, nullptr, {.ownsSubfolders = false, .sortSubfolders = true}),
      frontEnds_(frontEnds), macroDatabase_(macros), workspaceView_(true, *this),
      libraryView_(true, *this),
      activeMembers_({.capacity = 1000, .growBy = 1000, .withSplitter = true}),
      activeTypes_({.capacity = 50, .growBy = 50, .withSplitter = true}) {}

// This runs before any member is destroyed. root_ does not own its subfolders, so it lets go of
// the top-level folders while the views that hold them, declared after it and destroyed before it,
// still exist.
ProjectFileDatabase::~ProjectFileDatabase() {
    root_.clear();
}

const LocalSymbolDatabase* ProjectFileDatabase::symbolTableOf(int32_t fileId) const {
    ProjectFile* f = fileById(fileId);
    return f ? &f->symbols() : nullptr;
}

// Negative ids, ids past the end and deleted ids (null slots) all give null.
ProjectFile* ProjectFileDatabase::fileById(int32_t id) const {
    return (id >= 0 && size_t(id) < byId_.size()) ? byId_[size_t(id)].get() : nullptr;
}

// nextId_ only grows, so no id is handed out twice. A file added after setTextSource gets the
// source here.
int32_t ProjectFileDatabase::assignId(ProjectFile* file) {
    int32_t id = nextId_++;
    file->setId(id);
    file->setDatabase(this);
    if (textSource_)
        file->setTextSource(textSource_);
    return id;
}

ProjectFile* ProjectFileDatabase::addLooseFile(std::unique_ptr<ProjectFile> file) {
    ProjectFile* f = file.get();
    int32_t id = assignId(f);
    byId_.resize(size_t(id) + 1);
    byId_[size_t(id)] = std::move(file);
    // Loose files are appended unsorted and placed in the path index after the project files.
    looseFiles_.push_back(f);
    byPath_.add(f, FilePathIndex::Last);
    // Cached associated lists are dropped because the set of files changed.
    invalidateAllAssociated();
    return f;
}

ProjectFile* ProjectFileDatabase::addProjectFile(std::unique_ptr<ProjectFile> file,
                                                 ProjectView& view) {
    ProjectFile* f = file.get();
    int32_t id = assignId(f);
    byId_.resize(size_t(id) + 1);
    byId_[size_t(id)] = std::move(file);
    // insertBeforeEqual places the file before files of an equal name. The view lists it, but no
    // folder does until addFileToFolder.
    insertBeforeEqual(projectFiles_, f);
    byPath_.add(f, FilePathIndex::First);
    view.addFile(f);
    invalidateAllAssociated();
    return f;
}

std::vector<ProjectFile*>
ProjectFileDatabase::addProjectFilesAtRoot(std::vector<std::unique_ptr<ProjectFile>> files,
                                           ProjectView& view) {
    std::vector<ProjectFile*> added;
    added.reserve(files.size());
    byPath_.reserve(files.size());
    for (std::unique_ptr<ProjectFile>& file : files) {
        ProjectFile* f = file.get();
        // Ids are assigned in input order, matching what one-by-one adds would give.
        const int32_t id = assignId(f);
        byId_.resize(size_t(id) + 1);
        byId_[size_t(id)] = std::move(file);
        byPath_.add(f, FilePathIndex::First);
        added.push_back(f);
    }
    // Sorted once for the three lists.
    std::vector<ProjectFile*> sorted = added;
    ProjectFileOrder::sortByName(sorted);
    ProjectFileOrder::insertSortedBeforeEqual(projectFiles_, sorted);
    view.addSortedFiles(sorted);
    view.root().addSortedFiles(std::move(sorted));
    invalidateAllAssociated();
    return added;
}

void ProjectFileDatabase::addFileToFolder(ProjectFile* file, ProjectFolder* folder,
                                          ProjectView& view) {
    (folder ? folder : &view.root())->addFile(file);
    view.addFile(file);
}

void ProjectFileDatabase::addFolder(ProjectFolder* folder, ProjectFolder* parent,
                                    ProjectView& view) {
    view.addFolder(folder, parent);
    folders_.insert(std::upper_bound(folders_.begin(), folders_.end(), folder, folderLess), folder);
    // Only top-level folders join root_, which does not own them.
    if (!parent)
        root_.addSubfolder(folder);
}

ProjectFile* ProjectFileDatabase::findFileByPath(std::string_view fullPath) const {
    return byPath_.find(fullPath);
}

void ProjectFileDatabase::renameFile(ProjectFile* file, std::string_view newPath) {
    // The holding folders are collected before anything is removed, since the file must go back
    // into exactly those.
    std::vector<ProjectFolder*> holders;
    for (ProjectView* view : {static_cast<ProjectView*>(&workspaceView_), &libraryView_}) {
        std::vector<ProjectFolder*> folders{&view->root()};
        view->root().collectFolders(folders, false);
        for (ProjectFolder* folder : folders)
            if (folder->containsFile(file))
                holders.push_back(folder);
    }
    auto holds = [file](const std::vector<ProjectFile*>& list) {
        return std::find(list.begin(), list.end(), file) != list.end();
    };
    // std::erase returns the count removed, so listed says whether the file was in projectFiles_.
    // It decides First or Last in byPath_ and the re-insert below.
    const bool listed = std::erase(projectFiles_, file) != 0;
    // View membership is read before the removals below.
    const bool inWorkspace = holds(workspaceView_.files());
    const bool inLibrary = holds(libraryView_.files());
    workspaceView_.removeFile(file);
    libraryView_.removeFile(file);
    for (ProjectFolder* folder : holders)
        folder->removeFile(file); // added again below: the references balance
    // The file is removed under its old path and added under its new one, so the path index and
    // the sorted lists place it by its new name.
    byPath_.remove(file);
    file->setPath(newPath);
    byPath_.add(file, listed ? FilePathIndex::First : FilePathIndex::Last);
    if (listed)
        insertBeforeEqual(projectFiles_, file);
    if (inWorkspace)
        workspaceView_.addFile(file);
    if (inLibrary)
        libraryView_.addFile(file);
    for (ProjectFolder* folder : holders)
        folder->addFile(file);
    invalidateAllAssociated();
}

void ProjectFileDatabase::setTextSource(const ProjectFileTextSource* source) {
    textSource_ = source;
    // Deleted files leave null slots, which are skipped here.
    for (auto& f : byId_)
        if (f)
            f->setTextSource(source);
}

bool ProjectFileDatabase::textChanged(const ProjectFile& file) const {
    return file.textSource().textChanged(file);
}

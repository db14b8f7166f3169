/*
 * Implements the folder tree node: each folder keeps its subfolders, ordered by sort name or by
 * arrival, plus two borrowed file lists, files and extra files. Adding a file to a folder with a
 * non-null owner key takes a reference on the file under that key, and removing it releases one,
 * so list membership and references stay paired. The destructor releases both lists and, for an
 * owning folder, deletes the subtree, whose own destructors release their files in turn. Paths are
 * built by climbing parent links, and collectFiles and newestFileTime walk the subtree below a
 * folder.
 */
#include "symbols/ProjectFolder.h"

#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileOrder.h"

#include <algorithm>
#include <unordered_set>

// Only ASCII 'A'-'Z' are folded to lower case, and bytes compare unsigned, so bytes above 127
// compare by value. When one string is a prefix of the other the shorter sorts first: "Src"
// against "src2" is equal for three bytes, then gives -1.
int compareNoCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// sortName_ starts as the bare name because the prefix is empty until setSortPrefix is called.
ProjectFolder::ProjectFolder(std::string_view name, int folderKind, const void* ownerKey,
                             ProjectFolderOptions options)
    : name_(name), folderKind_(folderKind), ownerKey_(ownerKey), sortName_(name),
      ownsSubfolders_(options.ownsSubfolders), sortSubfolders_(options.sortSubfolders),
      sortFiles_(options.sortFiles) {}

ProjectFolder::~ProjectFolder() {
    removeAllFiles();
    removeAllExtraFiles();
    if (ownsSubfolders_)
        deleteSubfolders();
}

// setName and setSortPrefix both rebuild sortName_ as prefix then name, so they may be called in
// either order: prefix "1_" and name "Src" give "1_Src". A parent's list is ordered only when a
// folder is added, so renaming a folder that is already listed does not move it.
void ProjectFolder::setName(std::string_view name) {
    name_.assign(name);
    sortName_ = sortPrefix_;
    sortName_ += name;
}

void ProjectFolder::setSortPrefix(std::string_view prefix) {
    sortPrefix_.assign(prefix);
    sortName_ = sortPrefix_;
    sortName_ += name_;
}

// Only an owning folder sets the child's parent. In sorted mode the linear scan stops at the first
// entry whose sort name is not less, so the new folder goes before equal ones, and the insertion
// index is returned. Only the unsorted path checks for the folder already being listed; there it
// returns the existing index and adds nothing.
int ProjectFolder::addSubfolder(ProjectFolder* folder) {
    if (ownsSubfolders_)
        folder->parent_ = this;
    if (sortSubfolders_) {
        size_t i = 0;
        while (i < subfolders_.size() &&
               compareNoCase(subfolders_[i]->sortName_, folder->sortName_) < 0)
            ++i;
        subfolders_.insert(subfolders_.begin() + long(i), folder);
        return int(i);
    }
    auto at = std::find(subfolders_.begin(), subfolders_.end(), folder);
    if (at != subfolders_.end())
        return int(at - subfolders_.begin());
    subfolders_.push_back(folder);
    return int(subfolders_.size() - 1);
}

// There is no duplicate check, so a file added twice is listed twice and referenced twice;
// removeFile takes out one listing per call.
void ProjectFolder::addFile(ProjectFile* file) {
    if (ownerKey_)
        file->addRef(ownerKey_);
    if (sortFiles_)
        ProjectFileOrder::insertBeforeEqual(files_, file);
    else
        files_.push_back(file);
}

// References are taken for the whole batch first; without sorting the batch is appended in the
// order given.
void ProjectFolder::addSortedFiles(std::vector<ProjectFile*> files) {
    if (ownerKey_)
        for (ProjectFile* file : files)
            file->addRef(ownerKey_);
    if (!sortFiles_) {
        files_.insert(files_.end(), files.begin(), files.end());
        return;
    }
    // As addFile one by one: before the equal ones already there.
    ProjectFileOrder::insertSortedBeforeEqual(files_, std::move(files));
}

// Extra files are never sorted and are not included by collectFiles or newestFileTime.
void ProjectFolder::addExtraFile(ProjectFile* file) {
    if (ownerKey_)
        file->addRef(ownerKey_);
    extraFiles_.push_back(file);
}

// Only the first listing is removed, and a file that is not listed releases no reference.
void ProjectFolder::removeFile(ProjectFile* file) {
    auto at = std::find(files_.begin(), files_.end(), file);
    if (at == files_.end())
        return;
    if (ownerKey_)
        file->releaseRef(ownerKey_);
    files_.erase(at);
}

void ProjectFolder::removeAllFiles() {
    if (ownerKey_)
        for (ProjectFile* f : files_)
            f->releaseRef(ownerKey_);
    files_.clear();
}

void ProjectFolder::removeAllExtraFiles() {
    if (ownerKey_)
        for (ProjectFile* f : extraFiles_)
            f->releaseRef(ownerKey_);
    extraFiles_.clear();
}

// A non-owning folder only detaches the child, which keeps its parent pointer.
void ProjectFolder::removeSubfolder(ProjectFolder* folder) {
    auto at = std::find(subfolders_.begin(), subfolders_.end(), folder);
    if (at == subfolders_.end())
        return;
    subfolders_.erase(at);
    if (ownsSubfolders_)
        delete folder;
}

// Swapping into a local empties subfolders_ before any delete runs; a non-owning folder just
// forgets its children, as clear() does.
void ProjectFolder::deleteSubfolders() {
    std::vector<ProjectFolder*> doomed;
    doomed.swap(subfolders_);
    if (ownsSubfolders_)
        for (ProjectFolder* f : doomed)
            delete f;
}

// Linear search for the first case-insensitive match on name; findSubfolderByPath does the same on
// path.
ProjectFolder* ProjectFolder::findSubfolderByName(std::string_view name) const {
    for (ProjectFolder* f : subfolders_)
        if (compareNoCase(f->name_, name) == 0)
            return f;
    return nullptr;
}

ProjectFolder* ProjectFolder::findSubfolderByPath(std::string_view path) const {
    for (ProjectFolder* f : subfolders_)
        if (compareNoCase(f->path_, path) == 0)
            return f;
    return nullptr;
}

bool ProjectFolder::containsFile(const ProjectFile* file) const {
    return std::find(files_.begin(), files_.end(), file) != files_.end();
}

bool ProjectFolder::containsExtraFile(const ProjectFile* file) const {
    return std::find(extraFiles_.begin(), extraFiles_.end(), file) != extraFiles_.end();
}

// The root gives an empty path, a child of the root gives just its name, and deeper folders join
// names with backslashes: root, then "Src", then "Core" gives "Src\Core" for Core.
void ProjectFolder::logicalPath(StringX& out) const {
    out.clear();
    if (!parent_)
        return;
    if (parent_->parent_) {
        parent_->logicalPath(out);
        out += "\\";
    }
    out += name_;
}

// A child of the root takes the folder part of its own path with one trailing separator dropped.
// Deeper folders append their name to the parent's result, using '/' when that result starts with
// '/': "/home/p" and "src" give "/home/p/src", while "C:\p" gives "C:\p\src".
void ProjectFolder::physicalPath(StringX& out) const {
    out.clear();
    if (!parent_)
        return;
    if (!parent_->parent_) {
        FileInfo info(path_.view());
        std::string_view folder = info.GetFolder().view();
        if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
            folder.remove_suffix(1);
        out.assign(folder);
        return;
    }
    parent_->physicalPath(out);
    out += out.view().starts_with('/') ? '/' : '\\'; // a POSIX project joins with "/"
    out += name_;
}

// Pre-order and recursive; it appends to `out` without clearing it.
void ProjectFolder::collectFolders(std::vector<ProjectFolder*>& out, bool includeSelf) {
    if (includeSelf)
        out.push_back(this);
    for (ProjectFolder* f : subfolders_)
        f->collectFolders(out, true);
}

// The seen set is seeded with the ids already in `out`, so entries the caller passed in are never
// repeated. Subfolders are pushed in reverse so they pop in list order, which gives the same
// pre-order as recursion.
void ProjectFolder::collectFiles(std::vector<ProjectFile*>& out) const {
    std::unordered_set<int32_t> seen;
    for (ProjectFile* f : out)
        seen.insert(f->id());
    std::vector<const ProjectFolder*> stack{this};
    while (!stack.empty()) {
        const ProjectFolder* folder = stack.back();
        stack.pop_back();
        for (ProjectFile* f : folder->files_)
            if (seen.insert(f->id()).second)
                out.push_back(f);
        for (auto it = folder->subfolders_.rbegin(); it != folder->subfolders_.rend(); ++it)
            stack.push_back(*it);
    }
}

// The maximum starts at 0, so an empty subtree, or one whose times are all negative, yields 0.
int64_t ProjectFolder::newestFileTime() const {
    int64_t newest = 0;
    for (ProjectFile* f : files_)
        newest = std::max(newest, f->modTime);
    for (ProjectFolder* s : subfolders_)
        newest = std::max(newest, s->newestFileTime());
    return newest;
}

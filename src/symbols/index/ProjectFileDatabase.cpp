#include "symbols/index/ProjectFileDatabase.h"

#include "core/EventLog.h"
#include "core/FileError.h"
#include "symbols/ProjectFileTextSource.h"
#include "symbols/index/GlobalIndexBulkBuild.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <algorithm>
#include <set>

namespace {

bool nameLess(const ProjectFile* a, const ProjectFile* b) {
    return compareNoCase(a->info().GetFileName(), b->info().GetFileName()) < 0;
}

// Inserts before the first file whose name compares greater or equal.
void insertBeforeEqual(std::vector<ProjectFile*>& list, ProjectFile* file) {
    auto at = std::lower_bound(list.begin(), list.end(), file, nameLess);
    list.insert(at, file);
}

// Inserts after the files whose name compares equal; false when present.
bool insertAfterEqual(std::vector<ProjectFile*>& list, ProjectFile* file) {
    auto [first, last] = std::equal_range(list.begin(), list.end(), file, nameLess);
    if (std::find(first, last, file) != last)
        return false;
    list.insert(last, file);
    return true;
}

bool folderLess(const ProjectFolder* a, const ProjectFolder* b) {
    return compareNoCase(a->name(), b->name()) < 0;
}

bool endsWithNoCase(std::string_view text, std::string_view tail) {
    return tail.size() <= text.size() &&
           compareNoCase(text.substr(text.size() - tail.size()), tail) == 0;
}

size_t commonPrefixNoCase(std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && compareNoCase(a.substr(n, 1), b.substr(n, 1)) == 0)
        ++n;
    return n;
}

} // namespace

// ---- ProjectView ----

ProjectView::ProjectView(bool ownsSubfolders, ProjectFileDatabase& database)
    : database_(database), root_(std::make_unique<ProjectFolder>("", FolderKind::Root, this,
                                                                 ownsSubfolders, true, true)) {}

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
    insertAfterEqual(files_, file);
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

// ---- ProjectFileDatabase ----

ProjectFileDatabase::ProjectFileDatabase(const FrontEndTable& frontEnds,
                                         const MacroDatabase* macros)
    : root_("", FolderKind::Root, nullptr, false, true, true), frontEnds_(frontEnds),
      macroDatabase_(macros), workspaceView_(true, *this), libraryView_(true, *this),
      activeMembers_(1000, 1000, true), activeTypes_(50, 50, true) {}

ProjectFileDatabase::~ProjectFileDatabase() {
    root_.clear();
}

const LocalSymbolDatabase* ProjectFileDatabase::symbolTableOf(int32_t fileId) const {
    ProjectFile* f = fileById(fileId);
    return f ? &f->symbols() : nullptr;
}

ProjectFile* ProjectFileDatabase::fileById(int32_t id) const {
    return (id >= 0 && size_t(id) < byId_.size()) ? byId_[size_t(id)].get() : nullptr;
}

int32_t ProjectFileDatabase::assignId(ProjectFile* file) {
    int32_t id = nextId_++;
    file->setId(id);
    file->setDatabase(this);
    if (textSource_)
        file->setTextSource(textSource_);
    return id;
}

void ProjectFileDatabase::invalidateAllAssociated() {
    if (!anyAssociatedValid_)
        return; // nothing cached since the last invalidation
    for (ProjectFile* f : projectFiles_)
        f->invalidateAssociated();
    anyAssociatedValid_ = false;
}

ProjectFile* ProjectFileDatabase::addLooseFile(std::unique_ptr<ProjectFile> file) {
    ProjectFile* f = file.get();
    int32_t id = assignId(f);
    byId_.resize(size_t(id) + 1);
    byId_[size_t(id)] = std::move(file);
    looseFiles_.push_back(f);
    byPath_.add(f, FilePathIndex::Last);
    invalidateAllAssociated();
    return f;
}

ProjectFile* ProjectFileDatabase::addProjectFile(std::unique_ptr<ProjectFile> file,
                                                 ProjectView& view) {
    ProjectFile* f = file.get();
    int32_t id = assignId(f);
    byId_.resize(size_t(id) + 1);
    byId_[size_t(id)] = std::move(file);
    insertBeforeEqual(projectFiles_, f);
    byPath_.add(f, FilePathIndex::First);
    view.addFile(f);
    invalidateAllAssociated();
    return f;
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
    if (!parent)
        root_.addSubfolder(folder);
}

ProjectFile* ProjectFileDatabase::findFileByPath(std::string_view fullPath) const {
    return byPath_.find(fullPath);
}

void ProjectFileDatabase::renameFile(ProjectFile* file, std::string_view newPath) {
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
    const bool listed = std::erase(projectFiles_, file) != 0;
    const bool inWorkspace = holds(workspaceView_.files());
    const bool inLibrary = holds(libraryView_.files());
    workspaceView_.removeFile(file);
    libraryView_.removeFile(file);
    for (ProjectFolder* folder : holders)
        folder->removeFile(file); // added again below: the references balance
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
    for (auto& f : byId_)
        if (f)
            f->setTextSource(source);
}

bool ProjectFileDatabase::textChanged(const ProjectFile& file) const {
    return file.textSource().textChanged(file);
}

void ProjectFileDatabase::removeFromIndexes(ProjectFile* file) {
    const int32_t id = file->id();
    if (bulkBuild_)
        bulkBuild_->removeFile(id);
    const bool indexed = size_t(id) >= indexed_.size() || indexed_[size_t(id)];
    for (SymbolIndexSet* set : indexSets()) {
        if (indexed)
            set->removeFile(id);
        else
            set->beginFile(id);
    }
}

void ProjectFileDatabase::addNamespacesOf(const ProjectFile& file,
                                          const LocalSymbolContainer& container) {
    const unsigned sets = indexSetsOf(file);
    const auto all = indexSets();
    for (size_t s = 0; s < all.size(); ++s)
        if (sets & (1u << s))
            all[s]->addNamespaces(container, *this);
}

void ProjectFileDatabase::endIndexUpdates() {
    for (SymbolIndexSet* set : indexSets())
        set->endUpdate();
}

void ProjectFileDatabase::updateIndexes(ProjectFile* file, const LocalSymbolContainer& container) {
    if (indexed_.size() < byId_.size())
        indexed_.resize(byId_.size(), false);
    removeFromIndexes(file);
    indexed_[size_t(file->id())] = true;
    const unsigned sets = indexSetsOf(*file);
    if (bulkBuild_) {
        addNamespacesOf(*file, container);
        for (const auto& symbol : container)
            bulkBuild_->add(file->id(), *symbol, sets, *this);
        return;
    }
    const auto all = indexSets();
    for (size_t s = 0; s < all.size(); ++s)
        if (sets & (1u << s))
            all[s]->addFile(*file, container, *this);
    endIndexUpdates();
}

void ProjectFileDatabase::beginBulkUpdate() {
    if (!bulkBuild_)
        bulkBuild_ = std::make_unique<GlobalIndexBulkBuild>();
}

void ProjectFileDatabase::endBulkUpdate() {
    if (bulkBuild_) {
        bulkBuild_->build(indexSets(), *this);
        bulkBuild_.reset();
    }
    endIndexUpdates();
}

bool ProjectFileDatabase::reparse(ProjectFile* file) {
    QOR_LOG(LogLevel::Debug, std::string("Parsing: ") + file->info().GetFileName().str());
    StringX before, after;
    file->structureSignature(before);
    LocalSymbolContainer container(false);
    const int reported = file->readError;
    bool result = file->parse(container, frontEnds_, macroDatabase_);
    // Once per file and reason, not at every retry.
    if (file->readError != 0 && file->readError != reported)
        QOR_LOG(LogLevel::Warning, "Cannot read " + file->info().GetFullPath().str() + ": " +
                                       fileErrorText(file->readError));
    file->structureSignature(after);
    if (before.view() != after.view())
        invalidateAllAssociated();
    updateIndexes(file, container);
    return result;
}

void ProjectFileDatabase::indexFromStore(ProjectFile* file) {
    // Table order: the index sorts what it queues, so a sorted container
    // would only cost an insertion per symbol.
    LocalSymbolContainer container(false);
    file->symbols().loadAll(container);
    updateIndexes(file, container);
}

void ProjectFileDatabase::adoptIndexedFromStore(ProjectFile* file) {
    if (indexed_.size() < byId_.size())
        indexed_.resize(byId_.size(), false);
    const int32_t id = file->id();
    for (SymbolIndexSet* set : indexSets())
        set->beginFile(id);
    if (file->storedEntry()) {
        deferNamespacesOf(*file); // its table is read when first needed
    } else {
        LocalSymbolContainer container(false);
        file->symbols().loadAll(container);
        addNamespacesOf(*file, container);
    }
    indexed_[size_t(id)] = true;
    if (!bulkBuild_)
        endIndexUpdates();
}

std::array<SymbolIndexSet*, 3> ProjectFileDatabase::indexSets() {
    return {&indexes_, &workspaceView_.indexes(), &libraryView_.indexes()};
}

std::array<const SymbolIndexSet*, 3> ProjectFileDatabase::indexSets() const {
    return {&indexes_, &workspaceView_.indexes(), &libraryView_.indexes()};
}

unsigned ProjectFileDatabase::indexSetsOf(const ProjectFile& file) const {
    return 1u | (workspaceView_.references(file) ? 2u : 0u) |
           (libraryView_.references(file) ? 4u : 0u);
}

// ---- associated files ----

void ProjectFileDatabase::classSet(const ProjectFile& file,
                                   std::vector<std::pair<StringX, StringX>>& out) const {
    out.clear();
    auto present = [&out](std::string_view name, std::string_view scope) {
        for (const auto& c : out)
            if (c.first.view() == name && c.second.view() == scope)
                return true;
        return false;
    };
    auto presentName = [&out](std::string_view name) {
        for (const auto& c : out)
            if (c.first.view() == name)
                return true;
        return false;
    };
    for (int32_t offset : file.classOffsets()) {
        RecordKey k = RecordKey::read(file.symbols().symbolTable(), offset);
        if (k.kind < 0 || presentName(k.name))
            continue;
        out.emplace_back(StringX(k.name), StringX(k.scope));
    }
    SymbolResolver types(*this, indexes_.types.page());
    for (size_t i = 0; i < file.scopeCount(); ++i) {
        std::string_view scope = file.scopeAt(i);
        size_t cut = scope.rfind(EncodedText::kScopeSeparator);
        std::string_view last = cut == std::string_view::npos ? scope : scope.substr(cut + 1);
        std::string_view outer =
            cut == std::string_view::npos ? std::string_view() : scope.substr(0, cut);
        if (present(last, outer))
            continue;
        if (auto found = types.findExact(last, outer)) {
            RecordKey k = RecordKey::read(fileById(found->fileId)->symbols().symbolTable(),
                                          found->recordOffset);
            out.emplace_back(StringX(k.name), StringX(k.scope));
        }
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return LocalSymbolContainer::compareNames(a.first, b.first) < 0;
    });
}

void ProjectFileDatabase::getAssociatedFiles(ProjectFile* file, std::vector<int32_t>& out,
                                             unsigned limit) {
    out.clear();
    if (file->associatedValid) {
        QOR_LOG(LogLevel::Debug,
                std::string("getAssociatedFiles from CACHE: ") + file->info().GetFileName().str());
        out = file->associatedIds;
        return;
    }
    QOR_LOG(LogLevel::Debug,
            std::string("getAssociatedFiles from ALGORITHM: ") + file->info().GetFileName().str());
    auto self = std::find(projectFiles_.begin(), projectFiles_.end(), file);
    if (self == projectFiles_.end())
        return;
    std::vector<std::pair<StringX, StringX>> own, other;
    classSet(*file, own);
    std::set<std::pair<std::string, std::string>> ownKeys;
    for (const auto& c : own)
        ownKeys.emplace(c.first.str(), c.second.str());
    std::vector<int32_t> partners;
    const size_t n = projectFiles_.size();
    const size_t start = size_t(self - projectFiles_.begin());
    bool stopped = false;
    for (size_t step = 1; step < n; ++step) {
        ProjectFile* f = projectFiles_[(start + step) % n];
        if (out.size() > limit) {
            stopped = true;
            break;
        }
        classSet(*f, other);
        for (const auto& c : other)
            if (ownKeys.count({c.first.str(), c.second.str()})) {
                out.push_back(f->id());
                break;
            }
        if (compareNoCase(f->info().GetBaseName(), file->info().GetBaseName()) == 0 &&
            compareNoCase(f->info().GetFolder(), file->info().GetFolder()) == 0)
            partners.push_back(f->id());
    }
    if (!stopped)
        for (int32_t id : partners)
            if (std::find(out.begin(), out.end(), id) == out.end())
                out.push_back(id);
    file->associatedIds = out;
    file->associatedValid = true;
    anyAssociatedValid_ = true;
}

// ---- active context ----

void ProjectFileDatabase::setActiveFile(ProjectFile* file) {
    activeFile_ = file;
    rebuildActiveContext();
}

void ProjectFileDatabase::setActiveContextEnabled(bool enabled) {
    activeContextEnabled_ = enabled;
    rebuildActiveContext();
}

void ProjectFileDatabase::rebuildActiveContext() {
    activeMembers_.clear();
    activeTypes_.clear();
    activeFiles_.clear();
    activeFolders_.clear();
    if (!activeContextEnabled_ || !activeFile_)
        return;
    std::vector<int32_t> ids;
    getAssociatedFiles(activeFile_, ids, kActiveContextLimit);
    ids.push_back(activeFile_->id());
    activeMembers_.beginUpdate();
    activeTypes_.beginUpdate();
    std::vector<ProjectFile*> includes;
    for (int32_t id : ids) {
        ProjectFile* file = fileById(id);
        if (!file)
            continue;
        insertAfterEqual(activeFiles_, file);
        LocalSymbolContainer symbols(false);
        file->symbols().loadAll(symbols);
        for (const auto& s : symbols) {
            const int kind = s->kind;
            if (kind == LocalSymbolKind::FileInclude) {
                std::string name(s->name());
                std::replace(name.begin(), name.end(), '/', '\\');
                ProjectFile* best = nullptr;
                size_t bestPrefix = 0;
                for (ProjectFile* p : projectFiles_) {
                    std::string path = p->info().GetFullPath().str();
                    std::replace(path.begin(), path.end(), '/', '\\');
                    if (!endsWithNoCase(path, name))
                        continue;
                    size_t prefix =
                        commonPrefixNoCase(p->info().GetFullPath(), file->info().GetFullPath());
                    if (!best || prefix > bestPrefix) {
                        best = p;
                        bestPrefix = prefix;
                    }
                }
                if (best)
                    includes.push_back(best);
            } else if (kind == LocalSymbolKind::Namespace ||
                       (kind >= LocalSymbolKind::Class && kind <= LocalSymbolKind::Enum) ||
                       kind == LocalSymbolKind::Delegate) {
                activeTypes_.add(*s, id, *this);
            } else if (kind >= 0 && kind < LocalSymbolKind::Count) {
                activeMembers_.add(*s, id, *this);
            }
        }
        // The workspace folders that list the file, each after its ancestors.
        for (ProjectFolder* folder : workspaceView_.folders()) {
            if (!folder->containsFile(file))
                continue;
            std::vector<ProjectFolder*> chain;
            for (ProjectFolder* f = folder; f && f->parent(); f = f->parent())
                chain.insert(chain.begin(), f);
            for (ProjectFolder* f : chain)
                if (std::find(activeFolders_.begin(), activeFolders_.end(), f) ==
                    activeFolders_.end())
                    activeFolders_.push_back(f);
        }
    }
    for (ProjectFile* inc : includes)
        insertAfterEqual(activeFiles_, inc);
    activeMembers_.endUpdate();
    activeTypes_.endUpdate();
}

// ---- views, purge, clear ----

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

bool ProjectFileDatabase::finishUpdates(bool changed) {
    if (changed) {
        rebuildActiveContext();
        if (hierarchyBuilt_)
            indexes_.classes.rebuild(indexes_.types.page(), *this);
    }
    for (ProjectView* view : {static_cast<ProjectView*>(&workspaceView_), &libraryView_}) {
        if (changed && view->hierarchyBuilt()) {
            view->dropHierarchy();
            view->buildHierarchy();
        }
        view->needsRefresh = false;
    }
    viewsChanged_ = false;
    return changed;
}

void ProjectFileDatabase::dropHierarchies() {
    if (hierarchyBuilt_) {
        indexes_.classes.clear();
        hierarchyBuilt_ = false;
    }
    workspaceView_.dropHierarchy();
    libraryView_.dropHierarchy();
}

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
    bool deleted = false;
    for (size_t i = 0; i < projectFiles_.size();) {
        ProjectFile* f = projectFiles_[i];
        if (f->isReferenced()) {
            ++i;
            continue;
        }
        projectFiles_.erase(projectFiles_.begin() + long(i));
        forget(f);
        deleted = true;
    }
    if (deleted)
        invalidateAllAssociated();
    finishUpdates(deleted);
    purgeLooseFiles();
}

void ProjectFileDatabase::purgeLooseFiles() {
    bool deleted = false;
    for (size_t i = 0; i < looseFiles_.size();) {
        ProjectFile* f = looseFiles_[i];
        if (f->isReferenced()) {
            ++i;
            continue;
        }
        looseFiles_.erase(looseFiles_.begin() + long(i));
        forget(f);
        deleted = true;
    }
    if (deleted)
        invalidateAllAssociated();
}

void ProjectFileDatabase::clear() {
    invalidateAllAssociated();
    root_.clear();
    folders_.clear();
    workspaceView_.clear();
    libraryView_.clear();
    indexes_.clear();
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
    byId_.resize(size_t(nextId_)); // ids are never reused
}

size_t ProjectFileDatabase::indexMemoryBytes() const {
    size_t total = 0;
    for (const SymbolIndexSet* set :
         {&indexes_, &workspaceView_.indexes(), &libraryView_.indexes()})
        total += set->allSymbols.page().memoryBytes() + set->types.page().memoryBytes() +
                 set->topLevelTypes.page().memoryBytes();
    return total;
}

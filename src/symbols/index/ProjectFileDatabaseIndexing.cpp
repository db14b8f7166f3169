// Keeping the index sets current: a file's entries replaced after a parse or
// a cache load, one batch between beginBulkUpdate and endBulkUpdate.
#include "symbols/index/ProjectFileDatabase.h"

#include "symbols/index/GlobalIndexBulkBuild.h"
#include "symbols/model/LocalSymbolContainer.h"

// The file's queued bulk entries are dropped first. A file whose id lies past the end of indexed_
// counts as indexed. A file never indexed has no entries to remove, so each set only begins it.
// Every set is touched, whatever indexSetsOf says.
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
    // Bit s selects indexSets()[s]. Bit 0, the whole database, is always set.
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

// Growing indexed_ to the id count fills new slots with false, so the file's slot exists before it
// is marked. The old entries go out before the mark, and removeFromIndexes reads that mark.
void ProjectFileDatabase::updateIndexes(ProjectFile* file, const LocalSymbolContainer& container) {
    if (indexed_.size() < byId_.size())
        indexed_.resize(byId_.size(), false);
    removeFromIndexes(file);
    indexed_[size_t(file->id())] = true;
    const unsigned sets = indexSetsOf(*file);
    // In a bulk update only namespaces go in now. The symbols are queued with their set mask, and
    // the end of the updates is left to endBulkUpdate.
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
    // Every set ends its update, including those the file is not in.
    endIndexUpdates();
}

// Calling it again keeps the queue already open.
void ProjectFileDatabase::beginBulkUpdate() {
    if (!bulkBuild_)
        bulkBuild_ = std::make_unique<GlobalIndexBulkBuild>();
}

// Without an open bulk update this only ends the pending updates. The queue is built with `jobs`,
// then discarded.
void ProjectFileDatabase::endBulkUpdate(unsigned jobs) {
    if (bulkBuild_) {
        bulkBuild_->build(indexSets(), *this, jobs);
        bulkBuild_.reset();
    }
    endIndexUpdates();
}

void ProjectFileDatabase::indexFromStore(ProjectFile* file) {
    // Table order: the index sorts what it queues, so a sorted container
    // would only cost an insertion per symbol.
    LocalSymbolContainer container(false);
    file->symbols().loadAll(container);
    updateIndexes(file, container);
}

// Begins the file in every set without removing anything. A file with a stored entry defers its
// namespaces. Otherwise its table is loaded now for them. Only the namespaces are added here.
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

size_t ProjectFileDatabase::queuedForIndexes() const {
    return bulkBuild_ ? bulkBuild_->size() : 0;
}

std::array<SymbolIndexSet*, 3> ProjectFileDatabase::indexSets() {
    return {&indexes_, &workspaceView_.indexes(), &libraryView_.indexes()};
}

std::array<const SymbolIndexSet*, 3> ProjectFileDatabase::indexSets() const {
    return {&indexes_, &workspaceView_.indexes(), &libraryView_.indexes()};
}

// For example, a file that only the library view references gives 1 | 4 = 5.
unsigned ProjectFileDatabase::indexSetsOf(const ProjectFile& file) const {
    return 1u | (workspaceView_.references(file) ? 2u : 0u) |
           (libraryView_.references(file) ? 4u : 0u);
}

// Counts only the three index pages of each set, not the class hierarchy or the namespace tree.
size_t ProjectFileDatabase::indexMemoryBytes() const {
    size_t total = 0;
    for (const SymbolIndexSet* set :
         {&indexes_, &workspaceView_.indexes(), &libraryView_.indexes()})
        total += set->allSymbols.page().memoryBytes() + set->types.page().memoryBytes() +
                 set->topLevelTypes.page().memoryBytes();
    return total;
}

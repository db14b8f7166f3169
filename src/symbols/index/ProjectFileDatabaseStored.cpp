// Files whose cache entries are read on first use (ProjectFile::storedEntry):
// their namespaces wait, and an entry that turned out unusable is parsed.
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/LocalSymbolContainer.h"

void ProjectFileDatabase::deferNamespacesOf(const ProjectFile& file) {
    auto loader = [this](NamespaceDatabase& namespaces, int32_t id) {
        const ProjectFile* f = fileById(id);
        if (!f)
            return; // gone since
        LocalSymbolContainer container(false);
        f->symbols().loadAll(container);
        namespaces.beginFile(id);
        SymbolIndexSet::addNamespacesTo(namespaces, container, *this);
    };
    const unsigned sets = indexSetsOf(file);
    const auto all = indexSets();
    for (size_t s = 0; s < all.size(); ++s)
        if (sets & (1u << s))
            all[s]->namespaces.defer(file.id(), loader);
}

size_t ProjectFileDatabase::reparseLostEntries() {
    std::vector<ProjectFile*> lost;
    for (const auto& f : byId_)
        if (f && f->entryLost())
            lost.push_back(f.get());
    for (ProjectFile* f : lost)
        reparse(f);
    return lost.size();
}

size_t ProjectFileDatabase::readStoredEntries() {
    for (const auto& f : byId_)
        if (f && f->storedEntry())
            f->symbols();
    return reparseLostEntries();
}

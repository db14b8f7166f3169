// Files whose cache entries are read on first use (ProjectFile::storedEntry):
// their namespaces wait, and an entry that turned out unusable is parsed.
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <algorithm>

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
    // In the cache's order, giving back the mapped pages read so far: the
    // tables read are copies of our own, and a mapped page counts as
    // resident memory as long as it is mapped in.
    std::vector<ProjectFile*> files;
    for (const auto& f : byId_)
        if (f && f->storedEntry())
            files.push_back(f.get());
    std::sort(files.begin(), files.end(), [](const ProjectFile* a, const ProjectFile* b) {
        const StoredEntry& x = *a->storedEntry();
        const StoredEntry& y = *b->storedEntry();
        return x.cache != y.cache ? x.cache < y.cache : x.position < y.position;
    });
    std::shared_ptr<const MappedFile> cache;
    const char* readFrom = nullptr; // every entry from here to the last read was read
    for (ProjectFile* f : files) {
        const StoredEntry& entry = *f->storedEntry();
        const std::span<const char> bytes = entry.bytes();
        if (entry.cache != cache) {
            cache = entry.cache;
            readFrom = bytes.data();
        }
        f->symbols(); // the entry is gone now
        if (cache && readFrom && !bytes.empty())
            cache->dropPages(readFrom, bytes.data() + bytes.size());
    }
    return reparseLostEntries();
}

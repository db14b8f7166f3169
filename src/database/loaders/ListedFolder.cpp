/*
 * Finds or adds a named subfolder, keyed by lower-cased name, so "Src" and "src" share one entry.
 */
#include "database/loaders/ListedFolder.h"

ListedFolder& ListedFolder::addFolder(StringX name) {
    auto [at, added] = folderIndex_.try_emplace(asciiLowerCase(name), entries.size());
    if (added)
        entries.push_back({std::move(name), 0, std::make_unique<ListedFolder>()});
    return *entries[at->second].folder;
}

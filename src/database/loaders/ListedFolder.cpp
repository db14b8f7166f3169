#include "database/loaders/ListedFolder.h"

std::string asciiLowerCase(std::string_view text) {
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

ListedFolder& ListedFolder::addFolder(StringX name) {
    auto [at, added] = folderIndex_.try_emplace(asciiLowerCase(name), entries.size());
    if (added)
        entries.push_back({std::move(name), 0, std::make_unique<ListedFolder>()});
    return *entries[at->second].folder;
}

#include "symbols/index/FilePathIndex.h"

#include "symbols/ProjectFile.h"

#include <algorithm>

std::string FilePathIndex::key(std::string_view path) {
    std::string lowered(path);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

void FilePathIndex::add(ProjectFile* file, Place place) {
    std::vector<ProjectFile*>& files = byPath_[key(file->info().GetFullPath())];
    files.insert(place == First ? files.begin() : files.end(), file);
}

void FilePathIndex::remove(ProjectFile* file) {
    auto it = byPath_.find(key(file->info().GetFullPath()));
    if (it == byPath_.end())
        return;
    std::erase(it->second, file);
    if (it->second.empty())
        byPath_.erase(it);
}

ProjectFile* FilePathIndex::find(std::string_view fullPath) const {
    auto it = byPath_.find(key(fullPath));
    return it == byPath_.end() ? nullptr : it->second.front();
}

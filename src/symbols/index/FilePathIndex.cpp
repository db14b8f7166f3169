/*
 * Keeps the database's files by full path, with ASCII case folded in both the hash and the
 * equality, so paths that differ only in case share one entry. find returns the front file of that
 * entry. add puts a file at the front or at the back, and remove promotes the next file when the
 * front one leaves.
 */
#include "symbols/index/FilePathIndex.h"

#include "symbols/ProjectFile.h"

#include <algorithm>
#include <cstdint>

namespace {

unsigned char folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

} // namespace

size_t FilePathIndex::FoldedHash::operator()(std::string_view path) const {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (char c : path)
        hash = (hash ^ folded(c)) * 1099511628211ull;
    return size_t(hash);
}

bool FilePathIndex::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i]))
            return false;
    return true;
}

void FilePathIndex::add(ProjectFile* file, Place place) {
    Files& files = byPath_[file->info().GetFullPath().view()];
    if (!files.front) {
        files.front = file;
    } else if (place == First) {
        // The old front goes to the head of more, so the file added First most recently leads, and
        // earlier ones follow in the reverse order of adding.
        files.more.insert(files.more.begin(), files.front);
        files.front = file;
    } else {
        files.more.push_back(file);
    }
}

void FilePathIndex::remove(ProjectFile* file) {
    const std::string_view path = file->info().GetFullPath().view();
    auto it = byPath_.find(path);
    if (it == byPath_.end())
        return;
    Files& files = it->second;
    if (files.front == file) {
        if (files.more.empty()) {
            byPath_.erase(it);
            return;
        }
        files.front = files.more.front();
        files.more.erase(files.more.begin());
    } else {
        std::erase(files.more, file);
    }
    // The map's key is a view into one file's own path. When the leaving file owns it, the node is
    // re-keyed to the new front's path, which folds equal, so the view does not outlive its file.
    if (it->first.data() == path.data()) { // the key is the leaving file's path
        auto node = byPath_.extract(it);
        node.key() = node.mapped().front->info().GetFullPath().view();
        byPath_.insert(std::move(node));
    }
}

ProjectFile* FilePathIndex::find(std::string_view fullPath) const {
    auto it = byPath_.find(fullPath);
    return it == byPath_.end() ? nullptr : it->second.front;
}

/*
 * Gives back a path as written when it exists. Otherwise it rebuilds the path one component at a
 * time: a component that exists as written is kept, and any other is replaced by the folder entry
 * that matches it without regard to ASCII case.
 */
#include "core/PathResolve.h"

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// Names of different lengths never match, and only A-Z are folded.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The entry of `folder` that matches `name` ignoring case; empty when none does.
std::string findEntry(const std::string& folder, std::string_view name) {
    // An empty folder means the first component of a relative path, which is looked up in the
    // current folder.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view entryName = entry->d_name;
        // Among several matches the one lowest in byte order wins, so "B.h" beats "b.h".
        if (sameIgnoringCase(entryName, name) && (best.empty() || entryName < best))
            best = entryName;
    }
    ::closedir(dir);
    return best;
}

} // namespace

StringX ResolveExistingPath(std::string_view path) {
    if (path.empty())
        return {};
    std::string written(path);
    if (exists(written))
        return StringX(std::move(written));

    // A leading separator keeps the path rooted at "/".
    std::string resolved = path.front() == '/' || path.front() == '\\' ? "/" : "";
    size_t start = 0;
    // Runs once past the last separator so that the final component is handled. Empty pieces, as
    // in "a//b" or a trailing slash, are skipped.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view piece = path.substr(start, end - start);
        start = end + 1;
        if (piece.empty() || piece == ".")
            continue;
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        if (piece == "..") {
            // Kept as written; the existence check of the next component resolves it through the
            // file system.
            resolved += "..";
            continue;
        }
        std::string candidate = resolved + std::string(piece);
        if (exists(candidate)) {
            resolved = std::move(candidate);
            continue;
        }
        std::string entry = findEntry(resolved, piece);
        if (entry.empty())
            return {};
        resolved += entry;
    }
    // Checks the path once more, since a path ending in ".." was never checked.
    if (resolved.empty() || !exists(resolved))
        return {};
    return StringX(std::move(resolved));
}

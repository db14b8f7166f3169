/*
 * Splits a ";"-separated folder text into folders that each end with a separator, then looks names
 * up in them in list order. FindFile stops at the first folder where folder plus name resolves to
 * something on disk. FindFiles walks every folder, reads the directory named by folder plus the
 * pattern's subfolder, and appends the matching regular files.
 */
#include "core/FolderList.h"

#include "core/FileInfo.h"
#include "core/PathResolve.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>

FolderList::FolderList(std::string_view text) {
    size_t start = 0;
    // The test is "<=" so the piece after the last ";" is still taken. "C:\\inc;;/usr/include"
    // gives "C:\\inc", an empty piece that is skipped, and "/usr/include".
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        if (piece.back() == '\\' || piece.back() == '/')
            folders_.emplace_back(piece);
        else
            folders_.push_back(FileInfo::JoinPath(piece, ""));
    }
}

StringX FolderList::FindFile(std::string_view name) const {
    for (const StringX& folder : folders_) {
        StringX found = ResolveExistingPath((folder + name).view());
        if (!found.empty())
            return found;
    }
    return {};
}

void FolderList::FindFiles(std::string_view pattern, std::vector<StringX>& list) const {
    // "sub\\*.h" gives subfolder "sub\\", which keeps its separator so it appends straight onto a
    // folder, and name pattern "*.h".
    size_t split = pattern.find_last_of("\\/");
    std::string_view subfolder =
        split == std::string_view::npos ? std::string_view() : pattern.substr(0, split + 1);
    std::string namePattern(split == std::string_view::npos ? pattern : pattern.substr(split + 1));
    if (namePattern == "*.*")
        namePattern = "*"; // the old wildcard for every name, with or without a dot
    for (const StringX& folder : folders_) {
        StringX prefix = folder + subfolder;
        StringX resolved = ResolveExistingPath(prefix.view());
        DIR* dir = resolved.empty() ? nullptr : ::opendir(resolved.c_str());
        if (!dir)
            continue;
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            std::string_view name = entry->d_name;
            if (name != "." && name != ".." &&
                ::fnmatch(namePattern.c_str(), entry->d_name, FNM_CASEFOLD) == 0)
                names.emplace_back(name);
        }
        ::closedir(dir);
        // readdir returns entries in no fixed order, so sorting gives each folder's results in
        // byte order of their names.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            StringX path = prefix + std::string_view(name);
            struct stat status;
            // stat uses the spelling found on disk. When that differs from folder plus subfolder
            // as written, the disk spelling is also what is returned; otherwise the path keeps the
            // caller's form.
            StringX onDisk = FileInfo::JoinPath(resolved, name);
            if (::stat(onDisk.c_str(), &status) == 0 && S_ISREG(status.st_mode))
                list.push_back(resolved == prefix ? std::move(path) : std::move(onDisk));
        }
    }
}

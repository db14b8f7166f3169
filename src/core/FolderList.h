// FolderList: search folders given as one text separated by ";".
//
//   FolderList folders("C:\\inc;;/usr/include");
//   folders.Folders()                 // {"C:\\inc\\", "/usr/include/"}
//   folders.FindFile("stdio.h")       // "/usr/include/stdio.h" when only that exists
//
// Each folder ends with a separator: a piece without one gets a backslash, or
// a "/" when it is written with forward slashes only.
#pragma once

#include "core/StringX.h"

#include <string_view>
#include <vector>

class FolderList {
public:
    FolderList() = default;
    explicit FolderList(std::string_view text);

    const std::vector<StringX>& Folders() const { return folders_; }

    // folder + `name` for the first folder, in list order, where that names a
    // file or a folder; an empty text when none does. A name found only by
    // matching its case differently is returned as it is spelled on disk.
    StringX FindFile(std::string_view name) const;
    // For each folder in order, appends the full path of every file (not
    // folder) matching folder + `pattern`. The pattern's last component may
    // hold "*" and "?", matched ignoring case; "*.*" matches every name.
    void FindFiles(std::string_view pattern, std::vector<StringX>& list) const;

private:
    std::vector<StringX> folders_;
};

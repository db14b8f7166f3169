// FilePathIndex: the files of a project file database by full path, compared
// without regard to ASCII case, so that finding a file costs one hash lookup
// instead of a pass over every file.
//
//   index.add(file, FilePathIndex::First);   // a project file
//   index.add(loose, FilePathIndex::Last);   // a loose file
//   index.find("/SRC/A.H")                   // the first of "/src/a.h", "/Src/a.h", ...
//
// Of several files whose paths differ only in case, find gives the one the
// database's own order puts first: its project files (the one added last
// ahead), then its loose files (in the order added). Borrows the files.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ProjectFile;

class FilePathIndex {
public:
    enum Place { First, Last };

    void add(ProjectFile* file, Place place);
    void remove(ProjectFile* file);
    ProjectFile* find(std::string_view fullPath) const;
    void clear() { byPath_.clear(); }

private:
    static std::string key(std::string_view path);

    // ASCII-lowered full path -> the files with that path, in lookup order.
    std::unordered_map<std::string, std::vector<ProjectFile*>> byPath_;
};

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

#include <cstddef>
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
    // Room for `count` more paths without growing.
    void reserve(size_t count) { byPath_.reserve(byPath_.size() + count); }

private:
    // Full paths hashed and compared with ASCII letters lower-cased.
    struct FoldedHash {
        size_t operator()(std::string_view path) const;
    };
    struct FoldedEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    // The files with one path, in lookup order; nearly always one, kept
    // without a vector of its own.
    struct Files {
        ProjectFile* front = nullptr;
        std::vector<ProjectFile*> more;
    };

    // The key is the path of one of its files (re-pointed when that one
    // leaves), so no path is copied.
    std::unordered_map<std::string_view, Files, FoldedHash, FoldedEqual> byPath_;
};

// The order of the sorted file lists, a folder's and the database's: by
// name with extension, ignoring case. Among names equal but for case, each
// insertion below says where a new file goes.
#pragma once

#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"
#include "symbols/SortedBatch.h"

#include <algorithm>
#include <vector>

namespace ProjectFileOrder {

inline bool nameLess(const ProjectFile* a, const ProjectFile* b) {
    return compareNoCase(a->info().GetFileName(), b->info().GetFileName()) < 0;
}

// Inserts before the first file whose name compares greater or equal.
inline void insertBeforeEqual(std::vector<ProjectFile*>& list, ProjectFile* file) {
    auto at = std::lower_bound(list.begin(), list.end(), file, nameLess);
    list.insert(at, file);
}

// Inserts after the files whose name compares equal; false when present.
inline bool insertAfterEqual(std::vector<ProjectFile*>& list, ProjectFile* file) {
    auto [first, last] = std::equal_range(list.begin(), list.end(), file, nameLess);
    if (std::find(first, last, file) != last)
        return false;
    list.insert(last, file);
    return true;
}

// Sorts `files` by name, keeping the order of equal names, comparing the
// first eight bytes of the names as numbers before the names themselves.
void sortByName(std::vector<ProjectFile*>& files);

// insertBeforeEqual for each of `sorted` in turn (none of them in `list`
// yet; in the order sortByName gives), in one pass: a load of thousands of
// files stays linear.
inline void insertSortedBeforeEqual(std::vector<ProjectFile*>& list,
                                    std::vector<ProjectFile*> sorted) {
    insertSortedBatch(list, std::move(sorted), nameLess, EqualItems::BeforeOld);
}

// insertAfterEqual for each of `sorted` in turn (none of them in `list`
// yet, none twice; in the order sortByName gives), in one pass.
inline void insertSortedAfterEqual(std::vector<ProjectFile*>& list,
                                   std::vector<ProjectFile*> sorted) {
    insertSortedBatch(list, std::move(sorted), nameLess, EqualItems::AfterOld);
}

} // namespace ProjectFileOrder

/*
 * Builds the lists the folder iterators step through: FolderAll hands out the folder's live
 * subfolder list, while the filtered variants copy, once at construction, the folders whose names
 * the finder accepts in plain mode.
 */
#include "symbols/ProjectFolderIterator.h"

#include "symbols/FilterFinder.h"
#include "symbols/ProjectFolder.h"

#include <unordered_set>

const std::vector<ProjectFolder*>& ProjectFolderIterator_FolderAll::list() const {
    return folder_.subfolders();
}

ProjectFolderIterator_FolderFilter::ProjectFolderIterator_FolderFilter(const ProjectFolder& folder,
                                                                       const FilterFinder& finder) {
    for (ProjectFolder* f : folder.subfolders())
        if (finder.match(f->name(), FilterMatchMode::Plain))
            matched_.push_back(f);
}

ProjectFolderIterator_FlatFilter::ProjectFolderIterator_FlatFilter(const ProjectFolder& root,
                                                                   const FilterFinder& finder) {
    // An explicit stack: folder trees from project files can be deep, and a
    // malformed one must not recurse without end.
    std::unordered_set<const ProjectFolder*> seen{&root};
    // Seeding the stack in reverse makes the first subfolder pop first, so matches come out depth
    // first in list order.
    std::vector<ProjectFolder*> stack(root.subfolders().rbegin(), root.subfolders().rend());
    while (!stack.empty()) {
        ProjectFolder* folder = stack.back();
        stack.pop_back();
        // The seen set, which starts with the root, keeps a folder listed twice, or a path leading
        // back to an ancestor, from being visited again.
        if (!seen.insert(folder).second)
            continue;
        // Folders without a parent are walked through but never listed.
        if (folder->parent() && finder.match(folder->name(), FilterMatchMode::Plain))
            matched_.push_back(folder);
        const auto& subs = folder->subfolders();
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            stack.push_back(*it);
    }
}

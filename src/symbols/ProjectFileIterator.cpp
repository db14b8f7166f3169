/*
 * Out-of-line members of the file iterators: the folder variants read the folder's file list, and
 * the filtered variants build their matched list on demand. Each filtered entry point that reads
 * the list calls ensureFiltered first, so before any applyFilter the default FilterFinder's
 * matches are walked.
 */
#include "symbols/ProjectFileIterator.h"

#include "symbols/FilterFinder.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"

void ProjectFileIterator_List::setPosition(int n) {
    // A negative n clamps to the start; an n past the end leaves the iterator done.
    index_ = n > 0 ? static_cast<size_t>(n) : 0;
}

const std::vector<ProjectFile*>& ProjectFileIterator_FolderAll::list() const {
    return folder_.files();
}

const std::vector<ProjectFile*>& ProjectFileIterator_FolderFilter::source() const {
    return folder_.files();
}

// The filter is applied at once and the walk restarts at the first match.
void ProjectFileIterator_Filtered::applyFilter(const FilterFinder& finder) {
    fill(finder);
    ProjectFileIterator_List::first();
}

void ProjectFileIterator_Filtered::fill(const FilterFinder& finder) const {
    // Cleared first, so a new filter replaces the earlier matches.
    matched_.clear();
    for (ProjectFile* file : source())
        if (finder.match(file->info().GetFileName(), FilterMatchMode::Plain))
            matched_.push_back(file);
    filtered_ = true;
}

void ProjectFileIterator_Filtered::ensureFiltered() const {
    if (!filtered_)
        fill(FilterFinder());
}

void ProjectFileIterator_Filtered::first() {
    ensureFiltered();
    ProjectFileIterator_List::first();
}

void ProjectFileIterator_Filtered::setPosition(int n) {
    ensureFiltered();
    ProjectFileIterator_List::setPosition(n);
}

int ProjectFileIterator_Filtered::count() const {
    ensureFiltered();
    return ProjectFileIterator_List::count();
}

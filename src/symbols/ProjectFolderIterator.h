// Iterators over project folders for the browser's folder lists.
//
//   ProjectFolderIterator_FlatFilter it(view.root(), FilterFinder("src"));
//   for (it.first(); !it.isDone(); it.next())
//       show(it.current());
//
// They borrow their folders, which must outlive them. FolderAll reads the
// subfolders live; the filtered variants keep the folders the finder
// accepted at construction.
#pragma once

#include <cstddef>
#include <vector>

class FilterFinder;
class ProjectFolder;

class ProjectFolderIterator {
public:
    ProjectFolderIterator() = default;
    virtual ~ProjectFolderIterator() = default;
    ProjectFolderIterator(const ProjectFolderIterator&) = delete;
    ProjectFolderIterator& operator=(const ProjectFolderIterator&) = delete;

    // Moves to the first folder (done at once when there is none).
    void first() { index_ = 0; }
    // Moves to the n-th folder from the start; done when there are fewer.
    void setPosition(int n) { index_ = n > 0 ? static_cast<size_t>(n) : 0; }
    // REQUIRES: !isDone().
    void next() { ++index_; }
    bool isDone() const { return index_ >= list().size(); }
    int count() const { return static_cast<int>(list().size()); }
    // REQUIRES: !isDone().
    ProjectFolder* current() const { return list()[index_]; }

protected:
    virtual const std::vector<ProjectFolder*>& list() const = 0;

private:
    size_t index_ = 0;
};

// The subfolders of one folder.
class ProjectFolderIterator_FolderAll : public ProjectFolderIterator {
public:
    explicit ProjectFolderIterator_FolderAll(const ProjectFolder& folder) : folder_(folder) {}

protected:
    const std::vector<ProjectFolder*>& list() const override;

private:
    const ProjectFolder& folder_;
};

// The subfolders of one folder whose name the finder accepts in plain mode.
class ProjectFolderIterator_FolderFilter : public ProjectFolderIterator {
public:
    // The finder is used only during construction.
    ProjectFolderIterator_FolderFilter(const ProjectFolder& folder, const FilterFinder& finder);

protected:
    const std::vector<ProjectFolder*>& list() const override { return matched_; }

private:
    std::vector<ProjectFolder*> matched_;
};

// Every folder of the tree below `root`, depth first, that has a parent and
// whose name the finder accepts in plain mode. A folder reached twice (a
// non-owning tree may list one folder in two places, or its own ancestor)
// is visited once.
class ProjectFolderIterator_FlatFilter : public ProjectFolderIterator {
public:
    // The finder is used only during construction.
    ProjectFolderIterator_FlatFilter(const ProjectFolder& root, const FilterFinder& finder);

protected:
    const std::vector<ProjectFolder*>& list() const override { return matched_; }

private:
    std::vector<ProjectFolder*> matched_;
};

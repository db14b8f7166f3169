// Iterators over project files for the browser's file lists.
//
//   ProjectFileIterator_FlatFilter it(db.projectFiles());
//   it.applyFilter(FilterFinder("*view"));    // names with extension, plain mode
//   for (it.first(); !it.isDone(); it.next())
//       show(it.current());
//
// They borrow their source (a file collection or a folder), which must
// outlive them. The unfiltered variants read the source live; the filtered
// ones keep the files accepted when the filter was last applied.
#pragma once

#include <cstddef>
#include <vector>

class FilterFinder;
class ProjectFile;
class ProjectFolder;

class ProjectFileIterator {
public:
    ProjectFileIterator() = default;
    virtual ~ProjectFileIterator() = default;
    ProjectFileIterator(const ProjectFileIterator&) = delete;
    ProjectFileIterator& operator=(const ProjectFileIterator&) = delete;

    // Chooses the files to walk; the unfiltered variants ignore it. The
    // finder is used only during the call.
    virtual void applyFilter(const FilterFinder& finder) = 0;
    // Moves to the first file (done at once when there is none).
    virtual void first() = 0;
    // Moves to the n-th file from the start; done when there are fewer.
    virtual void setPosition(int n) = 0;
    // REQUIRES: !isDone().
    virtual void next() = 0;
    virtual bool isDone() const = 0;
    virtual int count() const = 0;
    // REQUIRES: !isDone().
    virtual ProjectFile* current() const = 0;
};

// Walks a list of files by index, the list read live.
class ProjectFileIterator_List : public ProjectFileIterator {
public:
    void first() override { index_ = 0; }
    void setPosition(int n) override;
    void next() override { ++index_; }
    bool isDone() const override { return index_ >= list().size(); }
    int count() const override { return static_cast<int>(list().size()); }
    ProjectFile* current() const override { return list()[index_]; }

protected:
    virtual const std::vector<ProjectFile*>& list() const = 0;

private:
    size_t index_ = 0;
};

// Every file of a file collection.
class ProjectFileIterator_FlatAll : public ProjectFileIterator_List {
public:
    explicit ProjectFileIterator_FlatAll(const std::vector<ProjectFile*>& files) : files_(files) {}
    void applyFilter(const FilterFinder&) override {}

protected:
    const std::vector<ProjectFile*>& list() const override { return files_; }

private:
    const std::vector<ProjectFile*>& files_;
};

// The files of one folder.
class ProjectFileIterator_FolderAll : public ProjectFileIterator_List {
public:
    explicit ProjectFileIterator_FolderAll(const ProjectFolder& folder) : folder_(folder) {}
    void applyFilter(const FilterFinder&) override {}

protected:
    const std::vector<ProjectFile*>& list() const override;

private:
    const ProjectFolder& folder_;
};

// The files of a source whose name with extension the finder accepts in
// plain mode, in source order. Walking before any filter was applied walks
// what the empty filter accepts.
class ProjectFileIterator_Filtered : public ProjectFileIterator_List {
public:
    void applyFilter(const FilterFinder& finder) override;
    void first() override;
    void setPosition(int n) override;
    int count() const override;

protected:
    const std::vector<ProjectFile*>& list() const override { return matched_; }
    virtual const std::vector<ProjectFile*>& source() const = 0;

private:
    void fill(const FilterFinder& finder) const;
    void ensureFiltered() const;

    // Filled lazily so that count() works before the first walk as well.
    mutable std::vector<ProjectFile*> matched_;
    mutable bool filtered_ = false;
};

class ProjectFileIterator_FlatFilter : public ProjectFileIterator_Filtered {
public:
    explicit ProjectFileIterator_FlatFilter(const std::vector<ProjectFile*>& files)
        : files_(files) {}

protected:
    const std::vector<ProjectFile*>& source() const override { return files_; }

private:
    const std::vector<ProjectFile*>& files_;
};

class ProjectFileIterator_FolderFilter : public ProjectFileIterator_Filtered {
public:
    explicit ProjectFileIterator_FolderFilter(const ProjectFolder& folder) : folder_(folder) {}

protected:
    const std::vector<ProjectFile*>& source() const override;

private:
    const ProjectFolder& folder_;
};

// Nothing to walk: for lists that have no source.
class ProjectFileIterator_Null : public ProjectFileIterator {
public:
    void applyFilter(const FilterFinder&) override {}
    void first() override {}
    void setPosition(int) override {}
    void next() override {}
    bool isDone() const override { return true; }
    int count() const override { return 0; }
    ProjectFile* current() const override { return nullptr; }
};

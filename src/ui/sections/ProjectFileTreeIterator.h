// ProjectFileTreeIterator: a list of files, each labelled with its project
// in grey ("shapes.h  -  App\Headers"; the file's folder on disk when no
// project lists it).
//
// A filter without any text lists every file; any other filter the files
// whose names with extension it accepts (plain mode):
//
//   ProjectFileTreeIterator files(panel, db, db.workspaceView().files());
//   files.setFilter("*shape");
//   files.reset();          // shapes.h, shapes.cpp
//
// Keystrokes in a list of tens of thousands of files stay cheap: a filter
// typed on from the last one ("s", then "sh") can only narrow the list and
// is applied to the files the last one kept, and the names of all files are
// kept side by side, so that a new filter does not visit every file object.
// Both rest on the panel's rule that the tree is refreshed after every change
// of the database: a reset with the filter unchanged is such a refresh, and
// reads the list and the names again.
#pragma once

#include "ui/browse/NodeTreeIterator.h"

#include <string>
#include <unordered_map>
#include <vector>

class ProjectFileTreeIterator : public IndexedNodeTreeIterator {
public:
    // `files` is borrowed and read at each reset. Without `filtering`, a
    // filter never narrows the list.
    ProjectFileTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                            const std::vector<ProjectFile*>& files, bool filtering = true);

    void reset() override;
    // The file objects the last reset read names from, for tests.
    size_t filesExamined() const { return examined_; }

protected:
    int rowCount() const override { return static_cast<int>(shown_->size()); }
    std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) override;

private:
    // Whether the filter now set keeps a subset of what `lastFilter_` kept.
    bool narrowsLastFilter() const;
    void readNames();

    SymbolRowService rows_;
    const std::vector<ProjectFile*>& source_;
    bool filtering_;
    const std::vector<ProjectFile*>* shown_; // the rows: source_ or kept_
    std::vector<ProjectFile*> kept_;         // accepted by lastFilter_, in source order
    StringX lastFilter_;                     // the filter of the last reset
    // The names of source_'s files at the last refresh: name i is
    // names_[nameEnds_[i - 1] .. nameEnds_[i]) (from 0 for the first).
    std::vector<ProjectFile*> namedFiles_;
    std::string names_;
    std::vector<uint32_t> nameEnds_;
    bool namesRead_ = false;
    size_t examined_ = 0;
    std::unordered_map<int32_t, StringX> projects_; // by file id, since the last reset
};

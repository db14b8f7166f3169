// ProjectFileTreeIterator: a list of files, each labelled with its project
// in grey ("shapes.h  -  App\Headers"; the file's folder on disk when no
// project lists it).
//
// A filter without any text lists every file; any other filter the files
// whose names with extension it accepts.
//
//   ProjectFileTreeIterator files(panel, db, db.workspaceView().files());
//   files.setFilter("*shape");
//   files.reset();          // shapes.h, shapes.cpp
#pragma once

#include "symbols/ProjectFileIterator.h"
#include "ui/browse/NodeTreeIterator.h"

#include <memory>
#include <unordered_map>
#include <vector>

class ProjectFileTreeIterator : public NodeListTreeIterator {
public:
    // `files` is borrowed and read at each reset. Without `filtering`, a
    // filter never narrows the list.
    ProjectFileTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                            const std::vector<ProjectFile*>& files, bool filtering = true);

    void reset() override;

protected:
    void seek(int index) override { files_->setPosition(index); }
    void advance() override { files_->next(); }
    bool atEnd() const override { return files_->isDone(); }
    int rowCount() const override { return files_->count(); }
    std::unique_ptr<BasicSymbol> makeNode() override;

private:
    SymbolRowService rows_;
    std::unique_ptr<ProjectFileIterator> all_;
    std::unique_ptr<ProjectFileIterator> filtering_; // may be null
    ProjectFileIterator* files_;                     // one of the two
    std::unordered_map<int32_t, StringX> projects_;  // by file id, since the last reset
};

#include "ui/sections/ProjectFileTreeIterator.h"

#include "symbols/ProjectFile.h"
#include "ui/browse/FilterTests.h"
#include "ui/browse/InfoPanelRows.h"
#include "ui/sections/FolderFileNodes.h"

ProjectFileTreeIterator::ProjectFileTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                 const std::vector<ProjectFile*>& files,
                                                 bool filtering)
    : NodeListTreeIterator(panel, db, false), rows_(panel, db),
      all_(std::make_unique<ProjectFileIterator_FlatAll>(files)),
      filtering_(filtering ? std::make_unique<ProjectFileIterator_FlatFilter>(files) : nullptr),
      files_(all_.get()) {
    files_->first();
}

void ProjectFileTreeIterator::reset() {
    sourceChanged();
    projects_.clear();
    files_ = filterWithoutAnyText(finder_) || !filtering_ ? all_.get() : filtering_.get();
    files_->applyFilter(finder_);
    files_->first();
}

std::unique_ptr<BasicSymbol> ProjectFileTreeIterator::makeNode() {
    ProjectFile& file = *files_->current();
    auto [it, added] = projects_.try_emplace(file.id());
    if (added)
        it->second = projectOfFile(db_, file);
    return std::make_unique<FileNode>(rows_, file, FileNode::Label::WithProject, it->second);
}

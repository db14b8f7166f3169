#include "ui/sections/ProjectFolderTreeIterator.h"

#include "options/AppProperties.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"
#include "symbols/ProjectFolderIterator.h"
#include "ui/browse/ContextPanel.h"
#include "ui/browse/FilterTests.h"
#include "ui/sections/FolderFileNodes.h"

ProjectFolderTreeIterator::ProjectFolderTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                     const ProjectFolder& root, bool pathFlag)
    : IndexedNodeTreeIterator(panel, db, true), rows_(panel, db), folder_(&root),
      rootFolders_(nullptr), atRoot_(true), pathFlag_(pathFlag) {
    fill();
}

ProjectFolderTreeIterator::ProjectFolderTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                     const std::vector<ProjectFolder*>& folders,
                                                     bool pathFlag)
    : IndexedNodeTreeIterator(panel, db, true), rows_(panel, db), folder_(nullptr),
      rootFolders_(&folders), atRoot_(true), pathFlag_(pathFlag) {
    fill();
}

ProjectFolderTreeIterator::ProjectFolderTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                     const ProjectFolder& folder)
    : IndexedNodeTreeIterator(panel, db, true), rows_(panel, db), folder_(&folder),
      rootFolders_(nullptr), atRoot_(false), pathFlag_(false) {
    fill();
}

void ProjectFolderTreeIterator::reset() {
    fill();
    goTo(0);
}

void ProjectFolderTreeIterator::fill() {
    folders_.clear();
    files_.clear();
    classes_.clear();
    flat_ = !filterWithoutAnyText(finder_);
    if (!flat_) {
        listEverything();
    } else if (atRoot_) {
        if (folder_) {
            ProjectFolderIterator_FlatFilter found(*folder_, finder_);
            for (found.first(); !found.isDone(); found.next())
                folders_.push_back(found.current());
        } else {
            for (const ProjectFolder* f : *rootFolders_)
                if (finder_.match(f->name(), FilterMatchMode::Plain))
                    folders_.push_back(f);
        }
    } else {
        for (const ProjectFolder* f : folder_->subfolders())
            if (finder_.match(f->name(), FilterMatchMode::Plain))
                folders_.push_back(f);
        for (ProjectFile* file : folder_->files())
            if (finder_.match(file->info().GetFileName(), FilterMatchMode::Plain))
                files_.push_back(file);
        addClasses();
    }
}

void ProjectFolderTreeIterator::listEverything() {
    if (!folder_) {
        folders_.assign(rootFolders_->begin(), rootFolders_->end());
        return;
    }
    folders_.assign(folder_->subfolders().begin(), folder_->subfolders().end());
    files_ = folder_->files();
    addClasses();
}

void ProjectFolderTreeIterator::addClasses() {
    if (!folder_ || !panel_.getAppProperties().GetGlobalOptions().GetShowClassesInFolders())
        return;
    for (ProjectFile* file : folder_->files())
        for (int32_t offset : file->classOffsets())
            classes_.emplace_back(file, offset);
}

std::unique_ptr<BasicSymbol> ProjectFolderTreeIterator::makeNodeAt(size_t index) {
    if (index < folders_.size()) {
        const ProjectFolder& f = *folders_[index];
        const bool showPath = flat_ || (pathFlag_ && FolderNode::depthBelowRoot(f) >= 2);
        return std::make_unique<FolderNode>(rows_, f, showPath);
    }
    size_t i = index - folders_.size();
    if (i < files_.size())
        return std::make_unique<FileNode>(rows_, *files_[i], FileNode::Label::Name);
    i -= files_.size();
    const auto& [file, offset] = classes_[i];
    return std::make_unique<BasicSymbol_LocalSymbol>(rows_, rows_.read(file, offset));
}

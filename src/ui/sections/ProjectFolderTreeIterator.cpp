/*
 * Lists one folder level as rows of folders, then files, then classes, held in a Listing. The
 * Listing is either the cached unfiltered everything_ or filtered_, which is rebuilt on each fill.
 * fill chooses between them from the filter text. A fill with an unchanged filter counts as a
 * refresh and makes everything_ be collected again. The constructors differ in being a root (over
 * a folder or over a borrowed list of folders) and in the path flag. makeNodeAt maps a row index
 * across the three vectors of the chosen Listing.
 */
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
    // Each constructor fills at once so that rowCount is valid before any reset.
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

void ProjectFolderTreeIterator::Listing::clear() {
    folders.clear();
    files.clear();
    classes.clear();
}

void ProjectFolderTreeIterator::fill() {
    // The same filter again is a refresh: the database may have changed.
    if (finder_.text() == lastFilter_)
        everythingRead_ = false;
    lastFilter_ = finder_.text();
    flat_ = !filterWithoutAnyText(finder_);
    if (!flat_) {
        if (!everythingRead_) {
            everything_.clear();
            listEverything(everything_);
            everythingRead_ = true;
        }
        shown_ = &everything_;
        return;
    }
    filtered_.clear();
    shown_ = &filtered_;
    // A root over a folder searches the whole tree through ProjectFolderIterator_FlatFilter; a
    // list section tests only the listed folders themselves.
    if (atRoot_) {
        if (folder_) {
            ProjectFolderIterator_FlatFilter found(*folder_, finder_);
            for (found.first(); !found.isDone(); found.next())
                filtered_.folders.push_back(found.current());
        } else {
            for (const ProjectFolder* f : *rootFolders_)
                if (finder_.match(f->name(), FilterMatchMode::Plain))
                    filtered_.folders.push_back(f);
        }
    } else {
        // Below the root, folders and files are matched by name, while addClasses adds the classes
        // of all the folder's files without filtering.
        for (const ProjectFolder* f : folder_->subfolders())
            if (finder_.match(f->name(), FilterMatchMode::Plain))
                filtered_.folders.push_back(f);
        for (ProjectFile* file : folder_->files())
            if (finder_.match(file->info().GetFileName(), FilterMatchMode::Plain))
                filtered_.files.push_back(file);
        addClasses(filtered_);
    }
}

void ProjectFolderTreeIterator::listEverything(Listing& out) const {
    // A list section has no folder of its own, so it lists only the borrowed folders, with no
    // files or classes.
    if (!folder_) {
        out.folders.assign(rootFolders_->begin(), rootFolders_->end());
        return;
    }
    out.folders.assign(folder_->subfolders().begin(), folder_->subfolders().end());
    out.files = folder_->files();
    addClasses(out);
}

void ProjectFolderTreeIterator::addClasses(Listing& out) const {
    // Classes appear only with the global option on and only for a level with a folder. Each
    // record offset of each file becomes one row.
    if (!folder_ || !panel_.getAppProperties().GetGlobalOptions().GetShowClassesInFolders())
        return;
    for (ProjectFile* file : folder_->files())
        for (int32_t offset : file->classOffsets())
            out.classes.emplace_back(file, offset);
}

std::unique_ptr<BasicSymbol> ProjectFolderTreeIterator::makeNodeAt(size_t index) {
    const Listing& rows = *shown_;
    if (index < rows.folders.size()) {
        const ProjectFolder& f = *rows.folders[index];
        // Flat rows always show the path so that matches from different places are told apart.
        // Otherwise the path flag shows it from depth 2 below the root.
        const bool showPath = flat_ || (pathFlag_ && FolderNode::depthBelowRoot(f) >= 2);
        return std::make_unique<FolderNode>(rows_, f, showPath);
    }
    // Example: with 2 folders and 3 files, row 4 is file 2 and row 6 is class 1.
    size_t i = index - rows.folders.size();
    if (i < rows.files.size())
        return std::make_unique<FileNode>(rows_, *rows.files[i], FileNode::Label::Name);
    i -= rows.files.size();
    const auto& [file, offset] = rows.classes[i];
    return std::make_unique<BasicSymbol_LocalSymbol>(rows_, rows_.read(file, offset));
}

/*
 * Lists project files, optionally narrowed by the filter, as FileNode rows labelled with their
 * project. reset picks the rows. Without a filter, every source file is shown. Otherwise kept_ is
 * shown, computed either by re-testing the previous kept_ when the filter extends the last one, or
 * by scanning a packed copy of every name. Project labels are looked up lazily per row and cached
 * by file id until the next reset.
 */
#include "ui/sections/ProjectFileTreeIterator.h"

#include "symbols/ProjectFile.h"
#include "ui/browse/FilterTests.h"
#include "ui/browse/InfoPanelRows.h"
#include "ui/sections/FolderFileNodes.h"

ProjectFileTreeIterator::ProjectFileTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                 const std::vector<ProjectFile*>& files,
                                                 bool filtering)
    : IndexedNodeTreeIterator(panel, db, false), rows_(panel, db), source_(files),
      filtering_(filtering), shown_(&source_) {}

bool ProjectFileTreeIterator::narrowsLastFilter() const {
    // Names are matched in plain mode, where every word is tested as typed:
    // text typed after a filter adds to its last word, starts another word
    // or another part, and each of these only takes names away.
    const std::string_view now = finder_.text();
    // The last reset must have filtered (shown_ on kept_), and the new text must strictly extend
    // the old one: "sh" after "s" narrows, while "s" after "sh" does not.
    return !lastFilter_.empty() && shown_ == &kept_ && now.size() > lastFilter_.size() &&
           now.starts_with(lastFilter_.view());
}

void ProjectFileTreeIterator::readNames() {
    namedFiles_ = source_;
    names_.clear();
    nameEnds_.clear();
    nameEnds_.reserve(source_.size());
    for (const ProjectFile* file : source_) {
        names_ += file->info().GetFileName().view();
        nameEnds_.push_back(static_cast<uint32_t>(names_.size()));
    }
    namesRead_ = true;
}

void ProjectFileTreeIterator::reset() {
    goTo(0);
    projects_.clear();
    // The same filter again is a refresh: the database may have changed.
    const bool refresh = finder_.text() == lastFilter_;
    // A size change also drops the cache, since the names are indexed in step with namedFiles_.
    if (refresh || namedFiles_.size() != source_.size())
        namesRead_ = false;
    const bool narrow = !refresh && narrowsLastFilter();
    lastFilter_ = finder_.text();
    examined_ = 0;
    if (!filtering_ || filterWithoutAnyText(finder_)) {
        shown_ = &source_;
        return;
    }
    std::vector<ProjectFile*> kept;
    if (narrow) {
        // examined_ counts file objects whose names were read: here each file kept last time, and
        // zero when the packed names are reused.
        examined_ = kept_.size();
        for (ProjectFile* file : kept_)
            if (finder_.match(file->info().GetFileName(), FilterMatchMode::Plain))
                kept.push_back(file);
    } else {
        if (!namesRead_) {
            readNames();
            examined_ = source_.size();
        }
        uint32_t start = 0;
        for (size_t i = 0; i < namedFiles_.size(); ++i) {
            // Slices run between consecutive ends: for "a.h" and "b.cpp", nameEnds_ is {3, 8}, and
            // the second name is [3, 8).
            const std::string_view name(names_.data() + start, nameEnds_[i] - start);
            start = nameEnds_[i];
            if (finder_.match(name, FilterMatchMode::Plain))
                kept.push_back(namedFiles_[i]);
        }
    }
    kept_.swap(kept);
    shown_ = &kept_;
}

std::unique_ptr<BasicSymbol> ProjectFileTreeIterator::makeNodeAt(size_t index) {
    ProjectFile& file = *(*shown_)[index];
    auto [it, added] = projects_.try_emplace(file.id());
    if (added)
        it->second = projectOfFile(db_, file);
    return std::make_unique<FileNode>(rows_, file, FileNode::Label::WithProject, it->second);
}

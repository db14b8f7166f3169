#include "symbols/index/FolderIndexer.h"

#include "core/FileInfo.h"
#include "core/OrderedWork.h"
#include "symbols/index/ProjectFileDatabase.h"

namespace {

bool listed(const std::vector<StringX>& list, std::string_view extension) {
    for (const StringX& e : list)
        if (compareNoCase(e, extension) == 0)
            return true;
    return false;
}

} // namespace

int FolderIndexer::fileTypeOf(std::string_view path) const {
    FileInfo info(path);
    if (listed(cpp_, info.GetExtension()))
        return ProjectFileType::Cpp;
    if (listed(cs_, info.GetExtension()))
        return ProjectFileType::CSharp;
    return ProjectFileType::NotParsed;
}

void FolderIndexer::addFile(ProjectFileDatabase& db, const StringX& path, ProjectView& view) {
    if (!seen_.insert(path.str()).second)
        return;
    std::unique_ptr<ProjectFile> file;
    State state = State::New;
    if (auto it = cached_.find(path.str()); it != cached_.end()) {
        file = std::move(it->second);
        cached_.erase(it);
        ++fromCache_;
        state = State::Cached;
    } else {
        file = std::make_unique<ProjectFile>(path.view(), fileTypeOf(path));
    }
    ProjectFile* f = db.addProjectFile(std::move(file), view);
    db.addFileToFolder(f, nullptr, view);
    files_.push_back(f);
    states_.push_back(state);
}

std::vector<ProjectFile*> FolderIndexer::unchangedFromCache() {
    std::vector<ProjectFile*> out;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (states_[i] != State::Cached)
            continue;
        states_[i] = files_[i]->needsReparse() ? State::Changed : State::Unchanged;
        if (states_[i] == State::Unchanged)
            out.push_back(files_[i]);
    }
    return out;
}

void FolderIndexer::markChanged(const std::vector<ProjectFile*>& files) {
    std::unordered_set<const ProjectFile*> changed(files.begin(), files.end());
    for (size_t i = 0; i < files_.size(); ++i)
        if (states_[i] == State::Unchanged && changed.count(files_[i]))
            states_[i] = State::Changed;
}

void FolderIndexer::markIndexed(const std::vector<ProjectFile*>& files) {
    std::unordered_set<const ProjectFile*> indexed(files.begin(), files.end());
    for (size_t i = 0; i < files_.size(); ++i)
        if (states_[i] == State::Unchanged && indexed.count(files_[i]))
            states_[i] = State::Indexed;
}

void FolderIndexer::adoptCached(std::vector<std::unique_ptr<ProjectFile>> files) {
    for (auto& f : files) {
        std::string path = f->info().GetFullPath().str();
        cached_[path] = std::move(f);
    }
}

void FolderIndexer::addPaths(ProjectFileDatabase& db, const std::vector<StringX>& paths,
                             ProjectView& view, std::vector<StringX>& missing) {
    for (const StringX& path : paths) {
        if (FileInfo::IsDirectory(path)) {
            std::vector<StringX> found;
            FileInfo::ListFilesRecursive(path, found);
            for (const StringX& f : found)
                if (fileTypeOf(f) != ProjectFileType::NotParsed)
                    addFile(db, f, view);
        } else if (FileInfo::IsFile(path)) {
            addFile(db, path, view);
        } else {
            missing.push_back(path);
        }
    }
}

void FolderIndexer::parseAll(ProjectFileDatabase& db,
                             const std::function<void(size_t, size_t)>& progress, unsigned jobs) {
    // work(i) decides whether file i is parsed and parses it, on any thread;
    // done(i) indexes it on this one, in file order. Each touches only file
    // i and slot i, which runInOrder hands from one to the other.
    std::vector<std::unique_ptr<ProjectFileDatabase::DetachedParse>> parsed(files_.size());
    auto work = [&](size_t i) {
        const State state = states_[i];
        if (state == State::Changed ||
            (state != State::Unchanged && state != State::Indexed && files_[i]->needsReparse())) {
            parsed[i] = std::make_unique<ProjectFileDatabase::DetachedParse>();
            db.parseDetached(files_[i], *parsed[i]);
        }
    };
    auto done = [&](size_t i) {
        if (parsed[i]) {
            db.indexParsed(files_[i], *parsed[i]);
            parsed[i].reset();
            ++parsed_;
            if (files_[i]->readError != 0)
                unreadable_.push_back(files_[i]);
        } else if (states_[i] == State::Indexed) {
            db.adoptIndexedFromStore(files_[i]);
        } else {
            db.indexFromStore(files_[i]);
        }
        if (progress)
            progress(i + 1, files_.size());
    };
    db.beginBulkUpdate();
    runInOrder(files_.size(), jobs, work, done);
    db.endBulkUpdate(jobs);
}

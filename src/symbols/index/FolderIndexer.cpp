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

void FolderIndexer::addFile(const StringX& path, std::vector<std::unique_ptr<ProjectFile>>& batch) {
    if (!seen_.insert(path.str()).second)
        return;
    State state = State::New;
    if (auto it = cached_.find(path.str()); it != cached_.end()) {
        batch.push_back(std::move(it->second));
        cached_.erase(it);
        ++fromCache_;
        state = State::Cached;
    } else {
        batch.push_back(std::make_unique<ProjectFile>(path.view(), fileTypeOf(path)));
    }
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
    // Added to the database in one batch: its sorted lists take them in one
    // pass each instead of one insertion per file.
    std::vector<std::unique_ptr<ProjectFile>> batch;
    for (const StringX& path : paths) {
        if (FileInfo::IsDirectory(path)) {
            std::vector<StringX> found;
            FileInfo::ListFilesRecursive(path, found);
            for (const StringX& f : found)
                if (fileTypeOf(f) != ProjectFileType::NotParsed)
                    addFile(f, batch);
        } else if (FileInfo::IsFile(path)) {
            addFile(path, batch);
        } else {
            missing.push_back(path);
        }
    }
    for (ProjectFile* f : db.addProjectFilesAtRoot(std::move(batch), view))
        files_.push_back(f);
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

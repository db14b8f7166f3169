/*
 * Turns paths on disk into project files of one database, reusing files read from a cache when
 * their paths match. addPaths walks each path, takes a cached file or makes a new one for each
 * kept file, and hands the whole batch to the database at once; states_ and times_ run beside
 * files_ with each file's origin and walked time. unchangedFromCache, markChanged and markIndexed
 * then move cached files between states. parseAll reads those states to decide, for each file,
 * between parsing it, adopting entries already installed, and indexing it from its stored table.
 */
#include "symbols/index/FolderIndexer.h"

#include "core/FileInfo.h"
#include "core/OrderedWork.h"
#include "symbols/ProjectFileTextSource.h"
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
    const std::string_view extension = FileInfo::ExtensionOf(path);
    if (listed(cpp_, extension))
        return ProjectFileType::Cpp;
    if (listed(cs_, extension))
        return ProjectFileType::CSharp;
    return ProjectFileType::NotParsed;
}

std::unique_ptr<ProjectFile> FolderIndexer::takeCached(std::string_view path) {
    size_t at = nextCached_;
    // Fast path: while paths arrive in the cache's order, the slot at nextCached_ holds the wanted
    // file; only on the first miss is the path map built, once, from the slots still filled.
    if (at >= cached_.size() || !cached_[at] || cached_[at]->info().GetFullPath().view() != path) {
        if (!cachedIndexed_) {
            for (size_t i = 0; i < cached_.size(); ++i)
                if (cached_[i])
                    cachedByPath_[cached_[i]->info().GetFullPath().view()] = i;
            cachedIndexed_ = true;
        }
        auto it = cachedByPath_.find(path);
        // A null slot was taken already, so the path gets no cached file.
        if (it == cachedByPath_.end() || !cached_[it->second])
            return nullptr;
        at = it->second;
    }
    nextCached_ = at + 1;
    // cacheUpToDate needs this count to reach zero, that is, every file the cache held must have
    // been added again.
    --cachedLeft_;
    return std::move(cached_[at]);
}

void FolderIndexer::rememberAdded(const std::vector<std::unique_ptr<ProjectFile>>& batch) {
    // The set is filled once, at the start of the second path, with every file added so far, from
    // earlier calls and from this batch; addFile keeps it current after that.
    if (checkSeen_)
        return;
    checkSeen_ = true;
    for (const ProjectFile* f : files_)
        seen_.insert(f->info().GetFullPath().view());
    for (const auto& f : batch)
        seen_.insert(f->info().GetFullPath().view());
}

void FolderIndexer::addFile(const StringX& path, const WalkedTime& time,
                            std::vector<std::unique_ptr<ProjectFile>>& batch) {
    // Skips a path met under an earlier root, such as a folder given first and then a file inside
    // it.
    if (checkSeen_ && seen_.count(path.view()))
        return;
    State state = State::New;
    if (std::unique_ptr<ProjectFile> cached = takeCached(path.view())) {
        batch.push_back(std::move(cached));
        ++fromCache_;
        state = State::Cached;
    } else {
        batch.push_back(std::make_unique<ProjectFile>(path.view(), fileTypeOf(path)));
    }
    if (checkSeen_)
        seen_.insert(batch.back()->info().GetFullPath().view());
    states_.push_back(state);
    times_.push_back(time);
}

bool FolderIndexer::walkedTimeHolds(size_t i) const {
    // The walk read the disk's time; another text source tells its own.
    return times_[i].known && &files_[i]->textSource() == &ProjectFileTextSource::disk();
}

bool FolderIndexer::changedSinceCached(size_t i) const {
    const ProjectFile& file = *files_[i];
    // A walked time read from the disk goes to changedAt; without one, the file decides through
    // needsReparse.
    const bool changed = walkedTimeHolds(i) ? file.changedAt(times_[i].seconds, times_[i].nanos)
                                            : file.needsReparse();
    // Git's racy entries: a save within the second the cache was written
    // leaves a time to the second as it was.
    return changed || (file.modTimeNanos < 0 && file.modTime >= cacheWritten_);
}

std::vector<ProjectFile*> FolderIndexer::unchangedFromCache() {
    std::vector<ProjectFile*> out;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (states_[i] != State::Cached)
            continue;
        states_[i] = changedSinceCached(i) ? State::Changed : State::Unchanged;
        if (states_[i] != State::Unchanged)
            continue;
        // Older than the cache, so unchanged since before it was written:
        // the time on disk now is the time of the text the table holds.
        if (files_[i]->modTimeNanos < 0 && walkedTimeHolds(i))
            files_[i]->modTimeNanos = times_[i].nanos;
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
    // Usually in the order added: matched by a walk, without a set.
    size_t next = 0;
    std::unordered_set<const ProjectFile*> indexed;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (states_[i] != State::Unchanged)
            continue;
        // Walks files_ and the given list together while they agree; on the first miss, the rest
        // of the list goes into a set. With files_ A,B,C all Unchanged and the list C,A: at A the
        // walk misses, so the set {C,A} is built and A is found; B is not in it; C then matches
        // the walk at list position 0.
        if (next < files.size() && files[next] == files_[i]) {
            ++next;
        } else {
            if (indexed.empty())
                indexed.insert(files.begin() + long(next), files.end());
            if (!indexed.count(files_[i]))
                continue;
        }
        states_[i] = State::Indexed;
    }
}

void FolderIndexer::adoptCached(std::vector<std::unique_ptr<ProjectFile>> files) {
    for (auto& f : files)
        cached_.push_back(std::move(f));
    cachedLeft_ = cached_.size();
    cachedIndexed_ = false;
    cachedByPath_.clear();
}

void FolderIndexer::addPaths(ProjectFileDatabase& db, const std::vector<StringX>& paths,
                             ProjectView& view, std::vector<StringX>& missing) {
    // Added to the database in one batch: its sorted lists take them in one
    // pass each instead of one insertion per file.
    std::vector<std::unique_ptr<ProjectFile>> batch;
    const std::function<bool(std::string_view)> wanted = [this](std::string_view name) {
        return fileTypeOf(name) != ProjectFileType::NotParsed;
    };
    for (const StringX& path : paths) {
        // rootsAdded_ counts across calls, so duplicates are checked from the second path ever
        // given, including the first path of a later call.
        if (rootsAdded_++ != 0)
            rememberAdded(batch);
        if (FileInfo::IsDirectory(path)) {
            FileInfo::ListFilesRecursive(path, wanted, [&](ListedFile&& f) {
                addFile(f.path, {f.modifiedSeconds, f.modifiedNanos, f.timed}, batch);
            });
        } else if (FileInfo::IsFile(path)) {
            addFile(path, {}, batch);
        } else {
            missing.push_back(path);
        }
    }
    // files_ takes the pointers the database returns for the batch; states_ and times_ were pushed
    // per file in batch order, and parseAll reads all three by the same index.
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
        // Changed files are always parsed; New files and files still Cached are parsed only when
        // needsReparse says so; Unchanged and Indexed files never are.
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
            // A file that failed to read still counts in parsed_, so cacheUpToDate is false after
            // it.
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
    // One bulk update brackets the whole run, and its end is given the job count.
    db.beginBulkUpdate();
    runInOrder(files_.size(), jobs, work, done);
    db.endBulkUpdate(jobs);
}

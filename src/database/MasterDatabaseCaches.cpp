// The master database's symbol cache files (the solution's and each
// library's) and the index snapshot beside each: read before a load, claimed
// by the loaders, written when the solution closes.
#include "database/MasterDatabase.h"

#include "core/AsciiCase.h"
#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "options/AppProperties.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/IndexSnapshotFormat.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>

namespace {

StringX cachePathFor(std::string_view path) {
    FileInfo cache(path);
    cache.SetExtension("qordb");
    return cache.GetFullPath();
}

StringX snapshotPathFor(const StringX& cachePath) {
    return cachePath + ".index";
}

// A snapshot is installed while the symbols queued for the sort in the same
// work are at most one per this many records of the cache's files.
constexpr size_t kFewQueuedPerRecord = 8;

} // namespace

bool MasterDatabase::loadCacheFile(const StringX& path) {
    ProjectFileDatabase* database = database_.get();
    auto known = [database](std::string_view p) {
        return database && database->findFileByPath(p) != nullptr;
    };
    LoadedCache cache;
    cache.path = path;
    // Proven whole now: the panel's lookups cannot stop at a damaged block.
    if (IndexSnapshotStamp::of(path, cache.stamp))
        cache.snapshot = IndexSnapshot::open(snapshotPathFor(path));
    if (cache.snapshot && cache.snapshot->body.empty())
        cache.snapshot.reset(); // missing, damaged or of another format
    std::vector<std::unique_ptr<ProjectFile>> files;
    if (cache.snapshot)
        files = IndexSnapshot::storedFiles(cache.snapshot, path, cache.stamp);
    bool loaded = true;
    cache.filesFromList = !files.empty();
    if (cache.filesFromList)
        std::erase_if(files, [&](const std::unique_ptr<ProjectFile>& f) {
            return known(f->info().GetFullPath().view());
        });
    else
        loaded = ProjectFileDatabaseArchiver().load(path, known, files);
    cache.fileCount = files.size();
    const auto index = uint32_t(loadedCaches_.size());
    loadedCaches_.push_back(std::move(cache));
    // Loaders claim cached files one by one as they list them: by path, in
    // one lookup each, the first one read first.
    for (std::unique_ptr<ProjectFile>& f : files) {
        cachedByPath_[asciiLowerCase(f->info().GetFullPath())].push_back(cachedFiles_.size());
        cachedFiles_.push_back(std::move(f));
        cacheOfSlot_.push_back(index);
    }
    cachedFileCount_ += files.size();
    return loaded;
}

std::unique_ptr<ProjectFile> MasterDatabase::takeCachedFile(std::string_view path) {
    auto at = cachedByPath_.find(asciiLowerCase(path));
    if (at == cachedByPath_.end())
        return nullptr;
    const size_t slot = at->second.front();
    std::unique_ptr<ProjectFile> file = std::move(cachedFiles_[slot]);
    at->second.pop_front();
    if (at->second.empty())
        cachedByPath_.erase(at);
    --cachedFileCount_;
    LoadedCache& cache = loadedCaches_[cacheOfSlot_[slot]];
    if (cache.snapshot) {
        cache.claimed.emplace_back(file->info().GetFullPath(), file.get());
        claimedFrom_[file.get()] = cacheOfSlot_[slot];
    }
    return file;
}

void MasterDatabase::dropCachedFiles() {
    QOR_LOG(LogLevel::Debug, "Removing all qordb-cached files");
    cachedFiles_.clear();
    cachedByPath_.clear();
    cachedFileCount_ = 0;
    cacheOfSlot_.clear();
    loadedCaches_.clear();
    claimedFrom_.clear();
    indexedFromSnapshot_.clear();
}

void MasterDatabase::installSnapshotOf(const ProjectFile& file) {
    auto from = claimedFrom_.find(&file);
    if (from == claimedFrom_.end() || !loadedCaches_[from->second].snapshot)
        return;
    LoadedCache& cache = loadedCaches_[from->second];
    // A sorted run merged into filled pages costs a key read per entry (and
    // every table of the pages' entries), where one sort of all the files
    // of a work reads no key twice. So when many other symbols are sorted
    // in this work (another cache's files waiting to be indexed, or more
    // than a few already queued), the cache's files are indexed from their
    // tables with them, in one sort; otherwise its entries are installed
    // (merged into what the pages hold, which sorting them would end with
    // too) and the few queued are merged in after.
    const bool alone = std::none_of(
        loadedCaches_.begin(), loadedCaches_.end(), [&cache](const LoadedCache& other) {
            return &other != &cache && other.snapshot && !other.claimed.empty();
        });
    size_t records = 0;
    for (const auto& [path, claimed] : cache.claimed)
        if (database_->findFileByPath(path) == claimed)
            records += claimed->storedEntry() ? claimed->storedEntry()->recordCount
                                              : claimed->symbols().recordCount();
    if (alone && database_->queuedForIndexes() <= records / kFewQueuedPerRecord) {
        installSnapshot(cache);
        return;
    }
    // Sound and written for this very cache: no need to write it again.
    if (cache.filesFromList)
        snapshotsHeld_.insert(asciiLowerCase(cache.path));
    forgetSnapshot(cache);
}

void MasterDatabase::forgetSnapshot(LoadedCache& cache) {
    for (const auto& claimed : cache.claimed)
        claimedFrom_.erase(claimed.second);
    cache.claimed.clear();
    cache.snapshot.reset();
}

void MasterDatabase::installSnapshot(LoadedCache& cache) {
    // Claimed files still in the database (compared as pointers: a claimed
    // file may have been deleted since) whose source has not changed.
    std::vector<ProjectFile*> unchanged;
    for (const auto& [path, claimed] : cache.claimed) {
        ProjectFile* file = database_->findFileByPath(path);
        if (file && file == claimed && !database_->isIndexed(*file) &&
            !database_->textChanged(*file))
            unchanged.push_back(file);
    }
    // A table read from the cache (not from the snapshot's list) is checked
    // against the checksum the snapshot recorded: one that differs was
    // changed behind our back and is parsed again.
    const bool anyRead = std::any_of(unchanged.begin(), unchanged.end(),
                                     [](const ProjectFile* f) { return !f->storedEntry(); });
    const std::vector<ProjectFile*> damaged =
        anyRead ? IndexSnapshot::damagedTables(cache.snapshot, unchanged)
                : std::vector<ProjectFile*>();
    std::erase_if(unchanged, [&](ProjectFile* f) {
        return std::find(damaged.begin(), damaged.end(), f) != damaged.end();
    });
    const std::vector<ProjectFile*> installed =
        IndexSnapshot::install(cache.snapshot, *database_, unchanged, cache.stamp);
    for (ProjectFile* file : installed) {
        database_->adoptIndexedFromStore(file);
        indexedFromSnapshot_[file->id()] = file;
    }
    for (ProjectFile* file : damaged) {
        database_->reparse(file);
        indexedFromSnapshot_[file->id()] = file;
    }
    filesFromSnapshots_ += installed.size();
    if (cache.filesFromList && damaged.empty() && installed.size() == cache.fileCount)
        snapshotsHeld_.insert(asciiLowerCase(cache.path));
    forgetSnapshot(cache); // the arrays installed keep what they use of it
}

bool MasterDatabase::takeIndexedFromSnapshot(const ProjectFile& file) {
    auto at = indexedFromSnapshot_.find(file.id());
    if (at == indexedFromSnapshot_.end() || at->second != &file)
        return false;
    indexedFromSnapshot_.erase(at);
    return true;
}

void MasterDatabase::saveCache(const StringX& cachePath, const std::vector<ProjectFile*>& files,
                               bool cacheCurrent) {
    const std::string held = asciiLowerCase(cachePath);
    if (cacheCurrent && snapshotsHeld_.count(held))
        return;
    if (!cacheCurrent && !ProjectFileDatabaseArchiver().save(cachePath, files))
        return;
    snapshotsHeld_.erase(held);
    // Only pages that hold every file's entries are written: with work
    // queued, some file may not be indexed yet. A snapshot left from before
    // names the old cache and is ignored.
    IndexSnapshotStamp stamp;
    if (inSlice_ || !items_.empty() || !reparseQueue_.empty() ||
        !IndexSnapshotStamp::of(cachePath, stamp))
        return;
    if (!IndexSnapshot::saveFilesOnly(snapshotPathFor(cachePath), *database_, files, cachePath,
                                      stamp))
        QOR_LOG(LogLevel::Warning, "Cannot write the index snapshot of " + cachePath.str());
}

void MasterDatabase::saveSolutionCache() {
    const SolutionOptions& options = properties_.GetSolutionOptions();
    if (options.GetPath().empty())
        return;
    options.Save();
    if (database_)
        saveCache(cachePathFor(options.GetPath()), database_->workspaceView().files(), false);
}

void MasterDatabase::saveLibraryCaches() {
    if (!database_)
        return;
    for (ProjectFolder* library : database_->libraryView().root().subfolders()) {
        FileInfo libraryFile(library->path());
        if (compareNoCase(libraryFile.GetExtension(), "qorlib") != 0)
            continue;
        const StringX cachePath = cachePathFor(library->path());
        bool current = false;
        if (FileInfo::IsFile(cachePath)) {
            int64_t cacheTime = 0, libraryTime = 0;
            if (!FileInfo(cachePath).GetModifiedTime(cacheTime))
                continue;
            const bool libraryTimeKnown = libraryFile.GetModifiedTime(libraryTime);
            current = (!libraryTimeKnown || cacheTime >= libraryTime) &&
                      cacheTime >= library->newestFileTime(); // the cache holds everything already
        }
        std::vector<ProjectFile*> files;
        library->collectFiles(files);
        saveCache(cachePath, files, current);
    }
}

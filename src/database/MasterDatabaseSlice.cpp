// The background parser: parse slices, the items they work off, the change
// reports of the watcher, and the operations that work everything off at once
// or forget it.
#include "database/MasterDatabase.h"

#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "ide/Ide.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "platform/WindowFunctions.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>
#include <limits>

namespace {

bool listed(const std::vector<StringX>& extensions, std::string_view extension) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const StringX& e) { return compareNoCase(e, extension) == 0; });
}

} // namespace

int MasterDatabase::fileTypeFor(std::string_view extension) const {
    const GlobalOptions& options = properties_.GetGlobalOptions();
    if (listed(options.GetCppExtensions(), extension))
        return ProjectFileType::Cpp;
    if (listed(options.GetCSharpExtensions(), extension))
        return ProjectFileType::CSharp;
    return ProjectFileType::NotParsed;
}

void MasterDatabase::runSlice() {
    stopParseTimer();
    // A tick delivered by a nested event loop while a slice runs waits for
    // that slice, which starts the timer again when work is left.
    if (!beginWork())
        return;
    bool changed = false;
    const uint64_t start = loop_.clock().nowMs();
    // The files of a slice are sorted into the indexes in batches: at the
    // end, and in a long slice every kIndexBatchMs. The adapter is asked about
    // the time the slice would take if it ended now: what it has spent, and
    // what sorting the files of the open batch will take, at the rate the
    // last batch took per file.
    uint32_t batched = 0;
    uint64_t batchStart = start;
    auto flushBatch = [&] {
        const uint64_t flushStart = loop_.clock().nowMs();
        database_->endBulkUpdate();
        const uint64_t now = loop_.clock().nowMs();
        // Rises at once, falls by halves: a batch of light files must not
        // promise the next one a cheap end.
        if (batched != 0) {
            const double rate = double(now - flushStart) / batched;
            indexMsPerItem_ = std::max(rate, (indexMsPerItem_ + rate) / 2);
        }
        batched = 0;
        batchStart = now;
    };
    auto mayContinue = [&] {
        if (!ide_)
            return true;
        const double elapsed = double(loop_.clock().nowMs() - start) + indexMsPerItem_ * batched;
        return ide_->MayContinueSlice(
            static_cast<uint32_t>(std::min<double>(elapsed, std::numeric_limits<uint32_t>::max())));
    };
    auto handled = [&](bool itemChanged) {
        changed |= itemChanged;
        ++batched;
        if (loop_.clock().nowMs() - batchStart >= kIndexBatchMs) {
            flushBatch();
            database_->beginBulkUpdate();
        }
    };
    bool stopped = false;
    while (!items_.empty() && !stopped) {
        handled(processOldestItem());
        stopped = !mayContinue();
    }
    while (!stopped && !reparseQueue_.empty()) {
        stopped = !mayContinue();
        if (!stopped)
            handled(processOldestReparse());
    }
    flushBatch();
    changed |= database_->reparseLostEntries() != 0; // entries read since that did not hold
    changed = database_->finishUpdates(changed);
    const size_t remaining = items_.size() + reparseQueue_.size();
    if (remaining != 0) {
        observer().onParserStatus(std::min(totalQueued_, static_cast<int>(remaining)),
                                  totalQueued_);
        if (suspendCount_ == 0)
            startParseTimer();
    } else {
        finishBatch(changed);
    }
    endWork(changed);
}

void MasterDatabase::processAllNow() {
    if (!beginWork())
        return;
    bool changed = false;
    while (!items_.empty())
        changed |= processOldestItem();
    while (!reparseQueue_.empty())
        changed |= processOldestReparse();
    database_->endBulkUpdate();
    changed |= database_->reparseLostEntries() != 0; // entries read since that did not hold
    changed = database_->finishUpdates(changed);
    finishBatch(changed);
    endWork(changed);
}

bool MasterDatabase::beginWork() {
    if (inSlice_ || !database_)
        return false;
    inSlice_ = true;
    observer().beforeChange();
    database_->markViewsChanged();
    // Nothing reads the indexes before the work ends: the files handled are
    // sorted into them in batches (merging file by file would cost a pass
    // over the whole index per file).
    database_->beginBulkUpdate();
    return true;
}

void MasterDatabase::endWork(bool changed) {
    changed |= applyPendingActiveFile();
    inSlice_ = false;
    observer().afterChange(changed);
}

void MasterDatabase::finishBatch(bool changed) {
    if (changed) {
        database_->purgeUnreferenced();
        dropCachedFiles(); // cache entries no loader claimed belong to removed files
    }
    totalQueued_ = 0;
    observer().onParserStatus(0, 0);
}

bool MasterDatabase::applyPendingActiveFile() {
    if (pendingActivePath_.empty())
        return false;
    ProjectFile* file = database_->findFileByPath(pendingActivePath_);
    if (!file)
        return false;
    pendingActivePath_.clear();
    if (file == database_->activeFile())
        return false;
    database_->setActiveFile(file);
    observer().localFilesChanged(file);
    return true;
}

bool MasterDatabase::processOldestItem() {
    std::unique_ptr<ItemToParse> item = std::move(items_.front());
    items_.pop_front();
    if (item->type == ItemToParse::File)
        return processItem(static_cast<const FileToParse&>(*item));
    const auto& dom = static_cast<const XmlDomToParse&>(*item);
    if (!dom.document || dom.document->getName().view() != "VsnetDatagram" || !datagramReader_)
        return false;
    datagramReader_(*this, *dom.document, items_);
    return true;
}

bool MasterDatabase::processOldestReparse() {
    const FileToReparse entry = reparseQueue_.front();
    reparseQueue_.pop_front();
    ProjectFile* file = database_->fileById(entry.id);
    if (!file || file != entry.file)
        return false;
    if (entry.force || database_->textChanged(*file))
        database_->reparse(file);
    return true;
}

bool MasterDatabase::processItem(const FileToParse& item) {
    FileInfo info(item.path);
    ProjectFile* file = database_->findFileByPath(info.GetFullPath());
    if (!file && !item.addIfUnknown)
        return false;
    bool changed = false;
    if (file) {
        if (item.force)
            installSnapshotOf(*file); // the first file indexed from its cache
        changed = database_->textChanged(*file);
        bool added = false;
        if (item.folderKind == FileToParse::EditorFiles) {
            ProjectFolder* editorFiles = specialFolder(FileToParse::EditorFiles);
            if (!editorFiles->containsFile(file)) {
                database_->addFileToFolder(file, editorFiles, database_->workspaceView());
                added = true;
            }
        }
        if (!item.force && !changed)
            return added;
    }
    if (const ProjectLoader* loader = projectLoaderFor(info.GetExtension())) {
        if (!file)
            file = addLooseProjectFile(info);
        if (*loader) {
            // Loaders purge unreferenced loose files as they rebuild the
            // folder lists, and nothing may reference the file being read (a
            // solution of C# projects only): it is held until the item ends.
            file->addRef(this);
            totalQueued_ += (*loader)(*this, *file, info, items_);
            file->releaseRef(this);
        }
        return true;
    }
    if (file) {
        const bool indexed = takeIndexedFromSnapshot(*file);
        if (changed) {
            database_->reparse(file);
        } else if (!indexed) {
            database_->indexFromStore(file); // forced: taken from a cache file
            if (file->entryLost())
                database_->reparse(file); // its cache entry did not hold
        }
        return true;
    }
    return addUnknownFile(item, info);
}

bool MasterDatabase::addUnknownFile(const FileToParse& item, const FileInfo& info) {
    // A folder is no source file, whoever queued it.
    if (FileInfo::IsDirectory(info.GetFullPath())) {
        QOR_LOG(LogLevel::Warning,
                std::string("Not a file, not added: ") + info.GetFullPath().str());
        return false;
    }
    const int type = fileTypeFor(info.GetExtension());
    ProjectView& workspace = database_->workspaceView();
    ProjectFile* file = database_->addProjectFile(
        std::make_unique<ProjectFile>(info.GetFullPath(), type), workspace);
    watchDirectory(info.GetFolder());
    if (ProjectFolder* folder = specialFolder(item.folderKind))
        database_->addFileToFolder(file, folder, workspace);
    database_->reparse(file);
    return true;
}

// ---- change reports ----

void MasterDatabase::onChangeReport(std::unique_ptr<StringX> folder) {
    if (!folder || folder->empty())
        return;
    std::string key = folder->str();
    if (key.back() != '/' && key.back() != '\\')
        key += '/';
    if (changedDirs_.insert(std::move(key)).second && changeTimer_ == 0 && window())
        changeTimer_ = platform::SetTimer(window(), kChangeTimer, kChangeDelayMs);
}

void MasterDatabase::onChangeTimer() {
    if (window())
        platform::KillTimer(window(), kChangeTimer);
    changeTimer_ = 0;
    int queued = 0;
    if (database_) {
        for (const std::string& folder : changedDirs_) {
            for (const auto* files : {&database_->projectFiles(), &database_->looseFiles()}) {
                for (ProjectFile* file : *files) {
                    if (compareNoCase(file->info().GetFolder(), folder) != 0)
                        continue;
                    items_.push_back(std::make_unique<FileToParse>(
                        file->info().GetFullPath(), FileToParseOptions{.addIfUnknown = false}));
                    ++queued;
                }
            }
        }
    }
    totalQueued_ += queued;
    if (queued != 0 && suspendCount_ == 0)
        startParseTimer();
    changedDirs_.clear();
}

// ---- forgetting the solution ----

void MasterDatabase::reset() {
    observer().beforeChange();
    if (database_) {
        database_->setActiveFile(nullptr);
        database_->markViewsChanged();
        database_->clear();
    }
    totalQueued_ = 0;
    observer().onParserStatus(0, 0);
    if (database_)
        database_->finishUpdates(true);
    // Files claimed from the caches are gone with the database's files.
    for (LoadedCache& cache : loadedCaches_)
        cache.claimed.clear();
    claimedFrom_.clear();
    indexedFromSnapshot_.clear();
    snapshotsHeld_.clear();
    filesFromSnapshots_ = 0;
    dropCycle();
    items_.clear();
    reparseQueue_.clear();
    stopParseTimer();
    if (created_ && options_.watchFolders)
        watcher_.RemoveAllDirs();
    watchedDirs_.clear();
    changedDirs_.clear();
    if (changeTimer_ != 0 && window())
        platform::KillTimer(window(), kChangeTimer);
    changeTimer_ = 0;
    observer().afterChange(true);
}

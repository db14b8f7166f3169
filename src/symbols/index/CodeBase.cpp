#include "symbols/index/CodeBase.h"

#include "core/AtomicFile.h"
#include "core/CommandLinePath.h"
#include "core/FileError.h"
#include "core/FileInfo.h"
#include "core/OrderedWork.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/index/CacheLoad.h"
#include "symbols/index/FolderIndexer.h"
#include "symbols/index/IndexSnapshot.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned kMaxJobs = 1024;

bool parseJobCount(std::string_view text, unsigned& out) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxJobs)
        return false;
    out = value;
    return true;
}

} // namespace

bool CodeBase::parseArgs(std::span<char*> args, const ExtraOption& extra, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (a == "--library" && allowLibrary) {
            library = true;
        } else if (a == "--cache" && allowCache) {
            if (i + 1 >= args.size()) {
                error = "--cache needs a FILE";
                return false;
            }
            cachePath = commandLinePath(args[++i]);
        } else if (a.starts_with("-j")) {
            std::string_view count = a.substr(2);
            if (count.empty()) {
                if (i + 1 >= args.size()) {
                    error = "-j needs a number of jobs";
                    return false;
                }
                count = args[++i];
            }
            if (!parseJobCount(count, jobs)) {
                error = "-j needs a number of jobs from 1 to " + std::to_string(kMaxJobs) +
                        ", not \"" + std::string(count) + "\"";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            int used = extra ? extra(args, i) : 0;
            if (used < 0) {
                error = std::string(a) + " needs a value";
                return false;
            }
            if (used == 0) {
                error = "unknown option " + std::string(a);
                return false;
            }
            i += size_t(used) - 1;
        } else {
            paths.push_back(commandLinePath(a));
        }
    }
    return true;
}

bool CodeBase::load(ProjectFileDatabase& db, std::vector<StringX> cppExtensions,
                    std::vector<StringX> csExtensions, bool progress, std::string& error) {
    // A path that names something other than a cache file is refused before
    // any work, and never written.
    if (!cachePath.empty()) {
        const std::string refused =
            AtomicFileWriter::checkTarget(cachePath, ProjectFileDatabaseArchiver::writeOptions());
        if (!refused.empty()) {
            error = "cannot write the cache file " + cachePath.str() + ": " + refused;
            return false;
        }
    }
    FolderIndexer indexer(std::move(cppExtensions), std::move(csExtensions));
    filesFromSnapshot = 0;
    IndexSnapshotStamp cacheStamp;
    const bool cached = !cachePath.empty() && FileInfo::IsFile(cachePath) &&
                        IndexSnapshotStamp::of(cachePath, cacheStamp);
    const StringX snapshotPath = cachePath + ".index";
    // Mapped and proven once for what follows.
    // Without it, its checksums of the tables still tell a damaged cache
    // table, so it is opened all the same (proving only what is read).
    const IndexSnapshot::Opened snapshot =
        IndexSnapshot::open(cached ? snapshotPath : StringX(), useSnapshot && !readOnFirstUse);
    if (cached) {
        // With a snapshot written for this very cache, the files come from
        // the snapshot's list and each reads its entry when first used;
        // otherwise the whole cache is read. A damaged cache still gives the
        // entries before the damage; the rest is parsed from source.
        std::vector<std::unique_ptr<ProjectFile>> cached;
        if (useSnapshot)
            cached = IndexSnapshot::storedFiles(snapshot, cachePath, cacheStamp);
        if (cached.empty())
            loadCacheFor(cachePath, db, cached);
        else
            std::erase_if(cached, [&db](const std::unique_ptr<ProjectFile>& f) {
                return db.findFileByPath(f->info().GetFullPath().view()) != nullptr;
            });
        indexer.adoptCached(std::move(cached));
        // Floored: a time before 1970 is a second earlier.
        constexpr int64_t kNsPerSecond = 1000000000;
        const int64_t ns = cacheStamp.modifiedNs;
        indexer.setCacheWritten(ns / kNsPerSecond - (ns % kNsPerSecond < 0 ? 1 : 0));
    }
    std::vector<StringX> missing;
    indexer.addPaths(db, paths, library ? db.libraryView() : db.workspaceView(), missing);
    if (!missing.empty()) {
        struct stat status;
        const int reason = ::stat(missing.front().c_str(), &status) == 0 ? 0 : errno;
        error = "cannot read " + missing.front().str();
        if (reason != 0)
            error += ": " + fileErrorText(reason);
        return false;
    }
    if (cached) {
        // Index pages stored with this very cache: the files that still
        // match keep their sorted entries; only the rest are indexed.
        // The cache keeps no checksums of its own; the snapshot's tell a
        // table changed behind our back, and that file is parsed again.
        std::vector<ProjectFile*> unchanged = indexer.unchangedFromCache();
        // (Entries not read yet are proven when they are read.)
        const bool anyTableRead = std::any_of(unchanged.begin(), unchanged.end(),
                                              [](ProjectFile* f) { return !f->storedEntry(); });
        const std::vector<ProjectFile*> damaged =
            anyTableRead ? IndexSnapshot::damagedTables(snapshot, unchanged)
                         : std::vector<ProjectFile*>();
        indexer.markChanged(damaged);
        std::erase_if(unchanged, [&](ProjectFile* f) {
            return std::find(damaged.begin(), damaged.end(), f) != damaged.end();
        });
        std::vector<ProjectFile*> installed;
        if (useSnapshot)
            installed = IndexSnapshot::install(snapshot, db, unchanged, cacheStamp);
        filesFromSnapshot = installed.size();
        indexer.markIndexed(installed);
    }
    const bool bar = progress && ::isatty(2);
    int shown = -1;
    auto showProgress = [&](size_t done, size_t total) {
        if (!bar || total == 0)
            return;
        int percent = int(done * 100 / total);
        if (percent == shown)
            return;
        shown = percent;
        char line[96];
        int filled = percent * 40 / 100;
        std::snprintf(line, sizeof line, "\r[%.*s%*s] %3d%% %zu/%zu", filled,
                      "########################################", 40 - filled, "", percent, done,
                      total);
        std::fputs(line, stderr);
        if (done == total)
            std::fputs("\n", stderr);
    };
    indexer.parseAll(db, showProgress, jobs ? jobs : availableProcessors());
    // Entries that turned out unusable were parsed again: the cache no
    // longer holds what the database does.
    const size_t lost = readOnFirstUse ? 0 : db.readStoredEntries();
    unreadable.clear();
    for (const ProjectFile* file : indexer.unreadable())
        unreadable.emplace_back(file->info().GetFullPath(), file->readError);
    if (cachePath.empty())
        return true;
    const bool rewrite = !indexer.cacheUpToDate() || lost != 0;
    std::string why;
    if (rewrite && !ProjectFileDatabaseArchiver().save(cachePath, indexer.files(), &why)) {
        error = "cannot write the cache file " + cachePath.str() + ": " + why;
        return false;
    }
    // The snapshot only saves time: failing to write it is no error, and an
    // old one no longer matches the rewritten cache.
    IndexSnapshotStamp written;
    if ((rewrite || filesFromSnapshot != indexer.files().size()) &&
        IndexSnapshotStamp::of(cachePath, written))
        IndexSnapshot::save(snapshotPath, db, indexer.files(), cachePath, written);
    return true;
}

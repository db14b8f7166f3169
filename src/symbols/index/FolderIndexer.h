// FolderIndexer: fills a ProjectFileDatabase from files and folders on disk,
// the way the command-line tools see a code base.
//
//   FolderIndexer indexer({"cpp", "h"}, {"cs"});
//   std::vector<StringX> missing;
//   indexer.addPaths(db, {"/src/app"}, db.workspaceView(), missing);
//   indexer.parseAll(db, progress);
//
// Folders are walked recursively and keep the files whose extension is in
// one of the lists (case-insensitive); a file named directly is always kept.
// Each file becomes a project file listed at the root of the view. Only
// regular files are taken from folders; a file named directly that cannot
// be read (a FIFO, no permission) is listed by unreadable() after the parse.
#pragma once

#include "core/StringX.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ProjectFile;
class ProjectFileDatabase;
class ProjectView;

class FolderIndexer {
public:
    FolderIndexer(std::vector<StringX> cppExtensions, std::vector<StringX> csExtensions)
        : cpp_(std::move(cppExtensions)), cs_(std::move(csExtensions)) {}

    // The ProjectFileType of `path` by its extension: NotParsed for neither list.
    int fileTypeOf(std::string_view path) const;
    // Files read from a cache file: a path added later takes its cached
    // file instead of a new one (indexed from its table when unchanged).
    void adoptCached(std::vector<std::unique_ptr<ProjectFile>> files);
    // Adds the files below `paths`; paths that name nothing go to `missing`.
    void addPaths(ProjectFileDatabase& db, const std::vector<StringX>& paths, ProjectView& view,
                  std::vector<StringX>& missing);
    // The added files taken from the cache whose source has not changed
    // since (their tables are current).
    std::vector<ProjectFile*> unchangedFromCache();
    // Files of unchangedFromCache() whose stored tables cannot be trusted
    // after all: parseAll parses them again.
    void markChanged(const std::vector<ProjectFile*>& files);
    // Files whose index entries are already in place (from an index
    // snapshot): parseAll only records their namespaces.
    void markIndexed(const std::vector<ProjectFile*>& files);
    // Parses every added file that changed since it was parsed (indexing the
    // others from their stored tables), in one batch;
    // `progress(done, total)` is called as files are indexed. Files are
    // parsed on `jobs` threads (this one among them) and indexed on this one
    // in the order they were added, so the database, its indexes and a cache
    // written from it are the same for every job count.
    void parseAll(ProjectFileDatabase& db, const std::function<void(size_t, size_t)>& progress = {},
                  unsigned jobs = 1);
    const std::vector<ProjectFile*>& files() const { return files_; }
    // After parseAll: the files that exist but could not be read (each
    // keeps what the cache held for it; ProjectFile::readError says why).
    const std::vector<ProjectFile*>& unreadable() const { return unreadable_; }
    // After parseAll: every added file came from the cache unchanged and
    // the cache held no other file, so writing it again would change nothing.
    bool cacheUpToDate() const {
        return parsed_ == 0 && cachedLeft_ == 0 && fromCache_ == files_.size();
    }

private:
    // A file's modification time from the folder walk; unknown for a file
    // named directly or whose status could not be read then.
    struct WalkedTime {
        int64_t seconds = 0;
        int32_t nanos = 0;
        bool known = false;
    };
    // Queues the file at `path` for the database (states_ and times_ get
    // its state and walked time).
    void addFile(const StringX& path, const WalkedTime& time,
                 std::vector<std::unique_ptr<ProjectFile>>& batch);
    // Takes the cached file of `path` out of cached_; null when none.
    std::unique_ptr<ProjectFile> takeCached(std::string_view path);
    // From the second path on, a file may be met again: remembers those
    // added so far.
    void rememberAdded(const std::vector<std::unique_ptr<ProjectFile>>& batch);
    bool changedSinceCached(size_t i) const;

    std::vector<StringX> cpp_;
    std::vector<StringX> cs_;
    // Files read from the cache in its order, taken as paths are added: in
    // that order while the paths follow it (a warm start walks the tree as
    // the cache was written), else through cachedByPath_, made on the first
    // path out of order. A taken file's slot is null.
    std::vector<std::unique_ptr<ProjectFile>> cached_;
    size_t nextCached_ = 0;
    size_t cachedLeft_ = 0;
    bool cachedIndexed_ = false;
    std::unordered_map<std::string_view, size_t> cachedByPath_; // last of a path wins
    // Paths added, as views of the files' own paths; kept from the second
    // path given on (one walk never meets a path twice).
    bool checkSeen_ = false;
    std::unordered_set<std::string_view> seen_;
    size_t rootsAdded_ = 0;
    std::vector<ProjectFile*> files_;
    std::vector<ProjectFile*> unreadable_;
    enum class State : uint8_t { New, Cached, Unchanged, Changed, Indexed };
    std::vector<State> states_;     // beside files_
    std::vector<WalkedTime> times_; // beside files_
    size_t fromCache_ = 0;          // files taken from the cache
    size_t parsed_ = 0;             // files parsed by parseAll
};

// MasterDatabase: the one object that owns everything the panel knows about
// the open solution and its libraries, and keeps it current.
//
// It owns the project file database with its workspace and library views,
// the macro database the C++ front end expands with, and the directory
// watcher. Work arrives from everywhere as queued items (the IDE adapter
// reports solutions and documents, the user drops files, the watcher reports
// changed folders) and is worked off in slices on the ticks of a timer of a
// hidden window, on the thread of the event loop it was given; the IDE adapter
// decides how long a slice may run. There is no worker thread:
//
//   platform::EventLoop loop;                 // the user-interface loop
//   MasterDatabase master(properties, loop, standardFrontEnds());
//   master.create();                          // window, macros, watcher
//   master.setIde(&ide);
//   master.setObserver(&panel);
//   master.reset();
//   master.enqueue(std::make_unique<FileToParse>("/src/App.sln"));
//   loop.Run();                               // slices every 100 ms until the queue is empty
//   master.shutDown();                        // saves the cache files
//
// Timer 1 (100 ms) runs a slice while work is queued and nothing suspended
// the parser; timer 2 collects the watcher's change reports (message 1024,
// a heap StringX with the folder) for three seconds before the files of those
// folders are queued. A slice never runs inside another, and every public
// operation belongs to the loop's thread.
//
// Project files of a solution reach their loaders through processItem: a
// queued file whose extension has a loader (setProjectLoader) is read by it.
#pragma once

#include "core/StringX.h"
#include "cpp/MacroDatabase.h"
#include "database/AssociatedFileCycle.h"
#include "database/ItemToParse.h"
#include "database/MasterDatabaseObserver.h"
#include "platform/Window.h"
#include "platform/watcher/DirectoryWatcher.h"
#include "symbols/index/IndexSnapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AppProperties;
class FileInfo;
class FrontEndTable;
class Ide;
class IdeTextSource;
class ProjectFile;
class ProjectFileDatabase;
class ProjectFolder;

namespace platform {
class EventLoop;
}

class MasterDatabase {
public:
    // The watcher's message: a heap StringX with the changed folder's path.
    static constexpr uint32_t kChangeReportMessage = platform::kUserMessage;
    static constexpr unsigned kParseTimer = 1;
    static constexpr unsigned kChangeTimer = 2;
    static constexpr unsigned kSlicePeriodMs = 100;
    static constexpr unsigned kChangeDelayMs = 3000;
    // A long slice sorts the files it parsed into the indexes at least this
    // often, so that its end never waits for a large batch.
    static constexpr unsigned kIndexBatchMs = 250;
    static constexpr uint64_t kCycleWindowMs = AssociatedFileCycle::kWindowMs;

    // Reads a project file the database lists (already added, type 0) into a
    // view's folder tree, appending a FileToParse to `items` for each file
    // it lists; returns how many it queued.
    using ProjectLoader = std::function<int(MasterDatabase& master, ProjectFile& file,
                                            const FileInfo& info, ItemQueue& items)>;
    // Applies a solution datagram (an XmlDomToParse whose root element is
    // "VsnetDatagram"), appending a FileToParse to `items` for each file it adds.
    using DatagramReader =
        std::function<void(MasterDatabase& master, const XmlElement& root, ItemQueue& items)>;

    struct Options {
        // Hand the folders of known files to the directory watcher. Off, the
        // database hears of changes only through posted change reports
        // (scripted sessions, which must not depend on the real disk's timing).
        bool watchFolders = true;
    };

    // Borrows all three; they must outlive this object. `frontEnds` are the
    // parsers of the files (symbols/frontends/StandardFrontEnds.h in programs).
    MasterDatabase(AppProperties& properties, platform::EventLoop& loop,
                   const FrontEndTable& frontEnds)
        : MasterDatabase(properties, loop, frontEnds, Options()) {}
    MasterDatabase(AppProperties& properties, platform::EventLoop& loop,
                   const FrontEndTable& frontEnds, Options options);
    ~MasterDatabase();
    MasterDatabase(const MasterDatabase&) = delete;
    MasterDatabase& operator=(const MasterDatabase&) = delete;

    // Creates the hidden window, builds the macro database from
    // "QorMacrosCPP.h" in the program folder and the user's macro file,
    // creates the project file database and starts the watcher. False, with
    // nothing set up, when the window cannot be created.
    bool create();
    // Stops the watcher, saves the solution's and the libraries' cache
    // files, deletes the database and the window. True.
    bool shutDown();

    // Borrowed; the adapter becomes the database's text source. Null: none.
    void setIde(Ide* ide);
    void setObserver(MasterDatabaseObserver* observer) { observer_ = observer; }

    // Takes the item; starts the parse timer unless it runs or the parser is
    // suspended. `enqueueAll` keeps the list's order at either end.
    void enqueue(std::unique_ptr<ItemToParse> item, bool atFront = false);
    void enqueueAll(std::vector<std::unique_ptr<ItemToParse>> items, bool atFront);

    // Counted: the parser runs again after as many resume() as suspend().
    // Bracket modal user interface with the pair, so that no slice runs in a
    // nested event loop.
    void suspend();
    void resume();

    void reparseAllWorkspaceFiles(bool force);
    void reparseAllLibraryFiles(bool force);
    // The file becomes the active file at the end of the next slice that
    // finds it in the database (so a document just queued is known by then).
    void setActiveFilePath(std::string_view path);
    // Works off both queues completely, now.
    void processAllNow();
    // Forgets the solution: files, folders, queues, watched folders.
    void reset();

    // ---- cache files ----
    // Reads a symbol cache file; its files wait in the cached files until a
    // loader claims them. False when the file cannot be read (see the archiver).
    //
    // With an index snapshot written for this very cache beside it (the
    // cache's path + ".index"), nothing of the cache is read now: its files
    // come from the snapshot's list and each reads its entry when first used
    // (symbols/StoredEntry.h). The first claimed file that is indexed from
    // the cache installs the snapshot's index entries of every claimed file
    // that has not changed, instead of sorting their symbols again, unless
    // many other symbols are to be sorted in the same work (another cache's
    // files waiting, more than a few queued): then all are sorted at once.
    bool loadCacheFile(const StringX& path);
    // The first cached file with this full path (case-insensitive), removed
    // from the cached files; null when none.
    std::unique_ptr<ProjectFile> takeCachedFile(std::string_view path);
    // Deletes the cached files no loader claimed.
    void dropCachedFiles();
    // The workspace view's files, beside the solution options file with the
    // extension "qordb" (nothing without a solution options path).
    void saveSolutionCache();
    // Each library of the library view whose cache file is older than the
    // library file or one of its files.
    //
    // Both also write the index snapshot beside each cache they write (or
    // beside a current cache whose snapshot did not give every file), with
    // the index entries of that cache's files only, when no work is queued.
    void saveLibraryCaches();
    // Files whose index entries came from a snapshot beside a cache, since
    // create or reset.
    size_t filesFromSnapshots() const { return filesFromSnapshots_; }

    // ---- special folders ----
    // FileToParse::ManuallyAddedFiles or ::EditorFiles: that folder of the
    // workspace view, created when missing; null for any other kind.
    ProjectFolder* specialFolder(int folderKind);
    void removeManuallyAddedFiles();
    // A document was closed: the file leaves "Editor Files" (and the
    // database, when no other folder lists it).
    void removeEditorFile(ProjectFile* file);
    // The next file of the associated-file cycle of `path`: its partners,
    // related headers and sources, interface files, then itself; null when
    // the database does not know the path.
    ProjectFile* nextAssociatedFile(std::string_view path);

    // ---- for the loaders ----
    void watchDirectory(std::string_view folder);
    // The file type a new file with this extension gets: C++ for the C++
    // extensions of the global options, C# for theirs, else not parsed.
    int fileTypeFor(std::string_view extension) const;
    // A new file of type 0 for the path, added as a loose file, its folder watched.
    ProjectFile* addLooseProjectFile(const FileInfo& info);
    // Plugs in the loader for project files with this extension ("dsw",
    // "sln", ..., compared without case). A project file without a loader
    // stays a loose file of the database.
    void setProjectLoader(std::string_view extension, ProjectLoader loader);
    void setDatagramReader(DatagramReader reader) { datagramReader_ = std::move(reader); }

    // ---- state ----
    AppProperties& appProperties() { return properties_; }
    platform::EventLoop& loop() { return loop_; }
    Ide* ide() const { return ide_; }
    // Null before create and after shutDown.
    ProjectFileDatabase* database() { return database_.get(); }
    const MacroDatabase& macroDatabase() const { return macros_; }
    bool isCreated() const { return created_; }
    platform::WindowHandle window() const;
    int suspendCount() const { return suspendCount_; }
    bool parseTimerRunning() const { return parseTimer_ != 0; }
    bool changeTimerRunning() const { return changeTimer_ != 0; }
    size_t queuedItemCount() const { return items_.size(); }
    size_t queuedReparseCount() const { return reparseQueue_.size(); }
    int totalQueued() const { return totalQueued_; }
    const StringX& pendingActivePath() const { return pendingActivePath_; }
    size_t cachedFileCount() const { return cachedFileCount_; }
    const std::set<std::string>& watchedDirs() const { return watchedDirs_; }
    const DirectoryWatcher& watcher() const { return watcher_; }

    // Exposed for testing: the handlers of the hidden window.
    void handleMessage(platform::Message& message);

private:
    class HiddenWindow;

    void buildMacroDatabase();
    void startParseTimer();
    void stopParseTimer();
    // The frame of a slice and of processAllNow: false (and nothing begun)
    // inside another or before create.
    bool beginWork();
    void endWork(bool changed);
    void runSlice();
    void onChangeTimer();
    void onChangeReport(std::unique_ptr<StringX> folder);
    // Handles the oldest item; true when the database changed.
    bool processOldestItem();
    bool processItem(const FileToParse& item);
    bool addUnknownFile(const FileToParse& item, const FileInfo& info);
    // Handles the oldest reparse entry; true when the database changed.
    bool processOldestReparse();
    void queueReparseAll(const std::vector<ProjectFile*>& files, bool force);
    // Sets the pending active file when the database knows it; true then.
    bool applyPendingActiveFile();
    // The end of a batch of work: purge and drop cached files when changed.
    void finishBatch(bool changed);
    void dropCycle() { cycle_.drop(); }
    // The end of a change of the workspace's special folders.
    void endFolderChange();
    const ProjectLoader* projectLoaderFor(std::string_view extension) const;
    // A cache file read by loadCacheFile, with the index snapshot written
    // for it (null when none, or once installed).
    struct LoadedCache {
        StringX path;
        IndexSnapshotStamp stamp;
        IndexSnapshot::Opened snapshot;
        bool filesFromList = false; // the files came from the snapshot's list
        size_t fileCount = 0;       // files taken from it into the cached files
        std::vector<std::pair<StringX, ProjectFile*>> claimed; // path, file
    };
    // Installs the snapshot of the cache `file` was claimed from, when not
    // done yet and no other file is sorted with it; else forgets it.
    void installSnapshotOf(const ProjectFile& file);
    void installSnapshot(LoadedCache& cache);
    void forgetSnapshot(LoadedCache& cache);
    // Whether the file's index entries came from a snapshot and its queued
    // item has not been handled yet; forgets it.
    bool takeIndexedFromSnapshot(const ProjectFile& file);
    // Writes the cache file and the snapshot of `files` beside it; with
    // `cacheCurrent` only the snapshot, unless it gave every file.
    void saveCache(const StringX& cachePath, const std::vector<ProjectFile*>& files,
                   bool cacheCurrent);

    AppProperties& properties_;
    platform::EventLoop& loop_;
    const FrontEndTable& frontEnds_;
    const Options options_;
    Ide* ide_ = nullptr;
    std::unique_ptr<IdeTextSource> textSource_;
    MacroDatabase macros_; // filled once by create, then only read
    std::unique_ptr<ProjectFileDatabase> database_;
    MasterDatabaseObserver* observer_ = nullptr;
    MasterDatabaseObserver silentObserver_; // stands in while none is set
    bool created_ = false;
    std::unique_ptr<HiddenWindow> window_;
    unsigned parseTimer_ = 0;
    unsigned changeTimer_ = 0;
    int suspendCount_ = 0;
    bool inSlice_ = false;
    ItemQueue items_;                        // oldest first
    std::deque<FileToReparse> reparseQueue_; // oldest first
    int totalQueued_ = 0;                    // since both queues were last empty
    double indexMsPerItem_ = 0; // what sorting the last batch into the indexes took per item
    AssociatedFileCycle cycle_;
    DirectoryWatcher watcher_;
    std::set<std::string> watchedDirs_; // handed to the watcher; with trailing "/"
    std::set<std::string> changedDirs_; // reported and not yet handled
    StringX pendingActivePath_;         // empty when none
    std::vector<std::unique_ptr<ProjectFile>> cachedFiles_;            // read; null once claimed
    std::unordered_map<std::string, std::deque<size_t>> cachedByPath_; // lower-case path -> slots
    size_t cachedFileCount_ = 0;                                       // not yet claimed
    std::vector<uint32_t> cacheOfSlot_;     // beside cachedFiles_: index in loadedCaches_
    std::vector<LoadedCache> loadedCaches_; // since the cached files were last dropped
    std::unordered_map<const ProjectFile*, uint32_t> claimedFrom_; // -> index in loadedCaches_
    std::unordered_map<int32_t, const ProjectFile*> indexedFromSnapshot_; // id -> file, item queued
    std::set<std::string> snapshotsHeld_; // lower-case cache paths whose snapshot gave every file
    size_t filesFromSnapshots_ = 0;
    std::vector<std::pair<StringX, ProjectLoader>> projectLoaders_; // by extension
    DatagramReader datagramReader_;

    MasterDatabaseObserver& observer() { return observer_ ? *observer_ : silentObserver_; }
};

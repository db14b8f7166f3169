// ProjectFileDatabase: every ProjectFile of one master database, their ids,
// the lists the panel shows, the symbol indexes kept current as files are
// reparsed, and two views — the workspace (the solution's projects and
// files) and the library view (header libraries) — each with its own folder
// tree and index set, so the panel can search either or both.
//
//   ProjectFileDatabase db(standardFrontEnds(), &macros);
//   ProjectFile* f = db.addProjectFile(std::make_unique<ProjectFile>(path, ProjectFileType::Cpp),
//                                      db.workspaceView());
//   db.addFileToFolder(f, nullptr, db.workspaceView());   // referenced by the view
//   db.reparse(f);                                         // parsed and indexed
//
// The database owns its files; a file no folder references any more is
// deleted by purgeUnreferenced. Ids come from a counter and are never reused.
// The front-end table and the macros are borrowed and must outlive it.
#pragma once

#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/FilePathIndex.h"
#include "symbols/index/SymbolIndexSet.h"
#include "symbols/index/SymbolTableLookup.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <array>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

class FrontEndTable;
class GlobalIndexBulkBuild;
class MacroDatabase;
class ProjectFileDatabase;
class ProjectFileTextSource;

class ProjectView {
public:
    ProjectView(bool ownsSubfolders, ProjectFileDatabase& database);
    virtual ~ProjectView();

    void clear();
    // Sorted by name with extension (case-insensitive), no duplicates; a name
    // equal but for case goes after the ones already there.
    void addFile(ProjectFile* file);
    // addFile for each of `files` (none in the view yet) in one pass;
    // `files` in the order ProjectFileOrder::sortByName gives them.
    void addSortedFiles(std::vector<ProjectFile*> files);
    void addFolder(ProjectFolder* folder, ProjectFolder* parent);
    void removeFile(ProjectFile* file);
    // Flattens the tree into folders(), depth first.
    void rebuildFolders();
    void buildHierarchy();
    void dropHierarchy();
    bool references(const ProjectFile& file) const { return file.isReferencedBy(this); }

    const std::vector<ProjectFile*>& files() const { return files_; }
    const std::vector<ProjectFolder*>& folders() const { return folders_; }
    ProjectFolder& root() { return *root_; }
    SymbolIndexSet& indexes() { return indexes_; }
    const SymbolIndexSet& indexes() const { return indexes_; }
    bool hierarchyBuilt() const { return hierarchyBuilt_; }
    bool needsRefresh = false;

private:
    ProjectFileDatabase& database_;
    bool hierarchyBuilt_ = false;
    std::vector<ProjectFile*> files_;
    std::vector<ProjectFolder*> folders_;
    std::unique_ptr<ProjectFolder> root_;
    SymbolIndexSet indexes_;
};

class ProjectView_MsdevWorkspace : public ProjectView {
public:
    using ProjectView::ProjectView;
};

class ProjectFileDatabase : public SymbolTableLookup {
public:
    static constexpr unsigned kNoLimit = std::numeric_limits<unsigned>::max();
    static constexpr unsigned kActiveContextLimit = 20;

    // Files are parsed with `frontEnds`, C++ files expanding `macros` (may
    // be null: none).
    explicit ProjectFileDatabase(const FrontEndTable& frontEnds,
                                 const MacroDatabase* macros = nullptr);
    ~ProjectFileDatabase() override;
    ProjectFileDatabase(const ProjectFileDatabase&) = delete;
    ProjectFileDatabase& operator=(const ProjectFileDatabase&) = delete;

    const LocalSymbolDatabase* symbolTableOf(int32_t fileId) const override;

    ProjectFile* addLooseFile(std::unique_ptr<ProjectFile> file);
    ProjectFile* addProjectFile(std::unique_ptr<ProjectFile> file, ProjectView& view);
    // addProjectFile, then addFileToFolder at the view's root, for each of
    // `files` in turn, with the sorted lists merged once: the ids and every
    // list come out as one by one. The files as added.
    std::vector<ProjectFile*> addProjectFilesAtRoot(std::vector<std::unique_ptr<ProjectFile>> files,
                                                    ProjectView& view);
    void addFileToView(ProjectFile* file, ProjectView& view) { view.addFile(file); }
    // Lists the file in `folder` (the view's root when null) and in the view.
    void addFileToFolder(ProjectFile* file, ProjectFolder* folder, ProjectView& view);
    // `folder` is owned by its parent (or the view's root).
    void addFolder(ProjectFolder* folder, ProjectFolder* parent, ProjectView& view);

    ProjectFile* findFileByPath(std::string_view fullPath) const;
    // Gives the file a new full path (renamed or moved in the IDE); the lists
    // sorted by name that hold it take it at its new place.
    void renameFile(ProjectFile* file, std::string_view newPath);
    ProjectFile* fileById(int32_t id) const;

    // Parses the file and replaces its index entries; the parse result.
    // The same as parseDetached, then indexParsed.
    bool reparse(ProjectFile* file);
    // A file parsed apart from the database, waiting to be indexed.
    struct DetachedParse {
        LocalSymbolContainer symbols{false};
        StringX structureBefore; // the file's structure signature before the parse
        int readErrorBefore = 0; // its readError before the parse
        bool result = false;     // ProjectFile::parse's
    };
    // Parses `file` into `out`, touching nothing of the database but its
    // front-end table and macros (read only) and nothing of other files: it
    // may run on another thread, for a file nobody else touches meanwhile,
    // while this one works on the rest of the database. The text source
    // must then answer from several threads at once (the disk's does).
    void parseDetached(ProjectFile* file, DetachedParse& out) const;
    // Replaces the file's index entries with what parseDetached gave and
    // logs what reparse logs; the parse result. On the database's thread.
    bool indexParsed(ProjectFile* file, DetachedParse& parsed);
    // Indexes the file from its stored table (after a cache load).
    void indexFromStore(ProjectFile* file);
    // For a file whose entries are already in the index pages (installed
    // from an index snapshot): records its namespaces and marks it indexed.
    // A file whose stored entry is not read yet (ProjectFile::storedEntry)
    // stays unread: its namespaces are added when the trees are next used.
    void adoptIndexedFromStore(ProjectFile* file);
    // Whether the file has been indexed (its entries are in the index pages
    // or queued for them).
    bool isIndexed(const ProjectFile& file) const {
        return file.id() >= 0 && size_t(file.id()) < indexed_.size() && indexed_[size_t(file.id())];
    }
    // The symbols queued for the index pages in a bulk update (0 outside one).
    size_t queuedForIndexes() const;
    // Parses again, and indexes anew, every file whose stored entry turned
    // out unusable when it was read (ProjectFile::entryLost); their index
    // entries came from the entry and no longer fit. The number of files.
    // Lookups made before it may have missed or misplaced their symbols.
    size_t reparseLostEntries();
    // Reads every stored entry not read yet, then reparseLostEntries() (its
    // result): afterwards the database is what an eager load would have made.
    size_t readStoredEntries();
    // The database's index set, then the workspace's and the library's;
    // indexSetsOf gives a file's sets as bits in that order.
    std::array<SymbolIndexSet*, 3> indexSets();
    std::array<const SymbolIndexSet*, 3> indexSets() const;
    unsigned indexSetsOf(const ProjectFile& file) const;
    // Between these two, files are indexed in one batch, sorted once at the
    // end (a first load of many files); lookups see the old entries until then.
    // The sort may use `jobs` threads; the indexes are the same for any count.
    void beginBulkUpdate();
    void endBulkUpdate(unsigned jobs = 1);

    void getAssociatedFiles(ProjectFile* file, std::vector<int32_t>& out, unsigned limit);

    void setActiveFile(ProjectFile* file);
    void setActiveContextEnabled(bool enabled);
    ProjectFile* activeFile() const { return activeFile_; }
    const GlobalIndexPage& activeMembers() const { return activeMembers_; }
    const GlobalIndexPage& activeTypes() const { return activeTypes_; }
    const std::vector<ProjectFile*>& activeFiles() const { return activeFiles_; }
    const std::vector<ProjectFolder*>& activeFolders() const { return activeFolders_; }

    void markViewsChanged();
    bool finishUpdates(bool changed);
    void buildHierarchy();
    void dropHierarchies();
    void rebuildFolderLists(ProjectView* view);
    void purgeUnreferenced();
    void clear();
    bool textChanged(const ProjectFile& file) const;
    void setTextSource(const ProjectFileTextSource* source);

    const std::vector<ProjectFile*>& projectFiles() const { return projectFiles_; }
    const std::vector<ProjectFile*>& looseFiles() const { return looseFiles_; }
    const std::vector<ProjectFolder*>& folders() const { return folders_; }
    ProjectFolder& root() { return root_; }
    SymbolIndexSet& indexes() { return indexes_; }
    const SymbolIndexSet& indexes() const { return indexes_; }
    ProjectView& workspaceView() { return workspaceView_; }
    ProjectView& libraryView() { return libraryView_; }
    const ProjectView& workspaceView() const { return workspaceView_; }
    const ProjectView& libraryView() const { return libraryView_; }
    bool hierarchyBuilt() const { return hierarchyBuilt_; }
    bool viewsChanged() const { return viewsChanged_; }
    // Bytes held by the index arrays of the database and both views.
    size_t indexMemoryBytes() const;

private:
    int32_t assignId(ProjectFile* file);
    void invalidateAllAssociated();
    void updateIndexes(ProjectFile* file, const LocalSymbolContainer& container);
    void finishParse(ProjectFile* file, DetachedParse& parsed);
    void removeFromIndexes(ProjectFile* file);
    void addNamespacesOf(const ProjectFile& file, const LocalSymbolContainer& container);
    void deferNamespacesOf(const ProjectFile& file);
    void endIndexUpdates();
    void rebuildActiveContext();
    void purgeLooseFiles();
    // Deletes the files of `list` that no folder references; true if any.
    bool forgetUnreferenced(std::vector<ProjectFile*>& list);
    void forget(ProjectFile* file);
    void classSet(const ProjectFile& file, std::vector<std::pair<StringX, StringX>>& out) const;

    std::vector<std::unique_ptr<ProjectFile>> byId_; // the id map; null once deleted
    std::vector<ProjectFile*> projectFiles_;
    std::vector<ProjectFile*> looseFiles_;
    FilePathIndex byPath_; // projectFiles_ then looseFiles_, by full path
    std::vector<ProjectFolder*> folders_;
    int32_t nextId_ = 0;
    ProjectFolder root_;
    SymbolIndexSet indexes_;
    const FrontEndTable& frontEnds_;
    const MacroDatabase* macroDatabase_;
    ProjectView_MsdevWorkspace workspaceView_;
    ProjectView libraryView_;
    ProjectFile* activeFile_ = nullptr;
    bool activeContextEnabled_ = true;
    GlobalIndexPage activeMembers_;
    GlobalIndexPage activeTypes_;
    std::vector<ProjectFile*> activeFiles_;
    std::vector<ProjectFolder*> activeFolders_;
    bool hierarchyBuilt_ = false;
    bool viewsChanged_ = false;
    const ProjectFileTextSource* textSource_ = nullptr;
    std::unique_ptr<GlobalIndexBulkBuild> bulkBuild_; // between begin and endBulkUpdate
    bool anyAssociatedValid_ = false;                 // some file holds a cached associated list
    std::vector<bool> indexed_;                       // by id: the file has entries in the indexes
};

/*
 * Turns a listing read from a project or library file into a view's ProjectFolder tree and queues
 * the listed files for parsing. applyListing runs a format reader into a fresh ListedFolder and
 * ListingLimit and logs any overrun. It then calls applyListedFolder, which recurses through the
 * subfolders and calls addListedFile once per distinct file. addListedFile reuses a file the
 * database knows, takes one from a loaded symbol cache, or creates one. The loaders call
 * finishLoading after the listing is applied.
 */
#include "database/loaders/FolderBuilder.h"

#include "core/EventLog.h"
#include "database/MasterDatabase.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <string>
#include <unordered_set>

ProjectFile* addListedFile(MasterDatabase& master, ProjectFolder* folder, const FileInfo& info,
                           ItemQueue& items, ProjectView& view, int fileType) {
    ProjectFileDatabase& db = *master.database();
    const StringX& path = info.GetFullPath();
    bool fromCache = false;
    bool reindex = false;
    ProjectFile* file = db.findFileByPath(path);
    if (file) {
        // Indexed before this view listed it: indexed again (from its
        // table), so that the view's index takes its entries too.
        reindex = db.isIndexed(*file) && !view.references(*file);
        // This runs after the reindex test, so that test sees whether the view held the file
        // before this listing.
        db.addFileToView(file, view);
    } else {
        std::unique_ptr<ProjectFile> created = master.takeCachedFile(path);
        if (created) {
            created->needsSave = true;
            QOR_LOG(LogLevel::Debug, "File loaded from qordb cache: " + path.str());
            fromCache = true;
        } else {
            // A type from the listing wins, and only Unknown falls back to the extension, so a
            // library Directory marked "Cpp" makes every one of its files Cpp.
            if (fileType == ProjectFileType::Unknown)
                fileType = master.fileTypeFor(info.GetExtension());
            created = std::make_unique<ProjectFile>(path, fileType);
        }
        file = db.addProjectFile(std::move(created), view);
        master.watchDirectory(info.GetFolder());
    }
    db.addFileToFolder(file, folder, view);
    // Every listed file is queued, but the parse is forced only for a cached or reindexed file, so
    // a known file already in this view is queued unforced.
    items.push_back(
        std::make_unique<FileToParse>(path, FileToParseOptions{.force = fromCache || reindex}));
    return file;
}

ProjectFolder* createFolder(MasterDatabase& master, ProjectView& view, ProjectFolder* parent,
                            std::string_view name, int kind, std::string_view sortPrefix) {
    auto folder = std::make_unique<ProjectFolder>(name, kind, &view);
    if (!sortPrefix.empty())
        folder->setSortPrefix(sortPrefix);
    ProjectFolder* added = folder.release(); // its parent owns it now
    master.database()->addFolder(added, parent, view);
    return added;
}

ProjectFolder* findOrCreateProjectFolder(MasterDatabase& master, ProjectView& view,
                                         ProjectFile& projectFile, int kind,
                                         std::string_view sortPrefix) {
    const FileInfo& info = projectFile.info();
    // Finding the folder by path keeps one folder per project across reloads; `kind` and
    // `sortPrefix` apply only when it is created.
    ProjectFolder* folder = view.root().findSubfolderByPath(info.GetFullPath());
    if (!folder) {
        folder = createFolder(master, view, nullptr, info.GetBaseName(), kind, sortPrefix);
        folder->setPath(info.GetFullPath());
    }
    if (!folder->containsExtraFile(&projectFile))
        folder->addExtraFile(&projectFile);
    return folder;
}

std::vector<ProjectFolder*> foldersNamedBy(ProjectView& view, const ProjectFile& file) {
    std::vector<ProjectFolder*> out;
    for (ProjectFolder* folder : view.root().subfolders())
        if (folder->containsExtraFile(&file))
            out.push_back(folder);
    return out;
}

int applyListedFolder(MasterDatabase& master, ProjectView& view, ProjectFolder& folder,
                      const ListedFolder& listed, ItemQueue& items) {
    // Subfolders still in `candidates` after the loop were not listed again and are removed; all
    // files are removed and re-added, so a file dropped from the listing disappears.
    std::vector<ProjectFolder*> candidates = folder.subfolders();
    folder.removeAllFiles();
    std::unordered_set<std::string> inFolder; // lower-case paths: files are found without case
    // Unfound entries count too: 3 distinct files plus 2 unfound return 5, though only 3 are
    // queued.
    int count = listed.unfound;
    for (const ListedFolder::Entry& entry : listed.entries) {
        if (!entry.folder) {
            // Lower-cased paths catch duplicates: "/w/A.cpp" then "/w/a.cpp" in one folder queue
            // only the first spelling.
            if (inFolder.insert(asciiLowerCase(entry.text)).second) {
                addListedFile(master, &folder, FileInfo(entry.text.view()), items, view,
                              entry.fileType);
                ++count;
            }
            continue;
        }
        ProjectFolder* sub = folder.findSubfolderByName(entry.text);
        // Erasing a reused subfolder from `candidates` spares it from the removal below.
        if (sub)
            std::erase(candidates, sub);
        else
            sub = createFolder(master, view, &folder, entry.text, FolderKind::Group, "");
        count += applyListedFolder(master, view, *sub, *entry.folder, items);
    }
    for (ProjectFolder* stale : candidates)
        folder.removeSubfolder(stale);
    return count;
}

int applyListing(MasterDatabase& master, ProjectView& view, ProjectFolder& folder,
                 const FileInfo& file, ItemQueue& items,
                 const std::function<void(ListedFolder&, ListingLimit&)>& read) {
    ListedFolder listed;
    ListingLimit limit;
    read(listed, limit);
    logListingLimit(limit, file);
    return applyListedFolder(master, view, folder, listed, items);
}

void finishLoading(MasterDatabase& master, ProjectFile& file, ProjectView& view) {
    master.database()->reparse(&file);
    master.database()->rebuildFolderLists(&view);
}

void logListingLimit(const ListingLimit& limit, const FileInfo& file) {
    // take() sets the flag only when it refuses, so a listing of exactly kMaxEntries entries logs
    // nothing.
    if (limit.exceeded())
        QOR_LOG(LogLevel::Warning, file.GetFullPath().str() + " lists more than " +
                                       std::to_string(ListingLimit::kMaxEntries) +
                                       " files and folders; the rest are left out");
}

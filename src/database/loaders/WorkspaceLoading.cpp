/*
 * Reads a workspace or solution file line by line, turns each project line into a folder and a
 * project file that is loaded at once, and removes the folders of projects no longer listed. The
 * caller's ProjectListReading supplies the line parser, the filter, the folder kind and the
 * project loader.
 */
#include "database/loaders/WorkspaceLoading.h"

#include "core/CharInputStream.h"
#include "database/loaders/FolderBuilder.h"
#include "database/loaders/FolderKinds.h"
#include "database/loaders/ListedPath.h"
#include "database/loaders/TextLineReader.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>

bool loadProjectList(MasterDatabase& master, ProjectFile& file, const FileInfo& info,
                     ItemQueue& items, const ProjectListReading& reading, int& queued) {
    queued = 0;
    ProjectFileDatabase& db = *master.database();
    ProjectView& view = db.workspaceView();
    const StringX cache = cacheFileFor(info);
    if (FileInfo::IsFile(cache))
        master.loadCacheFile(cache);
    FileCharInputStream in(info.GetFullPath());
    if (!in.isOpen())
        return false;
    // Starts with every folder that names this file; each one whose project is still listed and
    // known is struck off, and those left are deleted after the loop.
    std::vector<ProjectFolder*> candidates = foldersNamedBy(view, file);
    TextLineReader lines(in);
    ListingLimit limit;
    for (std::string_view line; lines.next(line);) {
        const std::optional<std::string_view> written = reading.projectPath(line);
        if (!written || written->empty())
            continue;
        const FileInfo project(resolveListedPath(*written, info).view());
        // A project already in the database keeps its folder and is not loaded again.
        if (db.findFileByPath(project.GetFullPath())) {
            std::erase_if(candidates, [&](const ProjectFolder* folder) {
                return compareNoCase(folder->path(), project.GetFullPath()) == 0;
            });
            continue;
        }
        // Rejected projects cost nothing; each accepted one takes a unit of the listing limit.
        if (!reading.accepts(project) || !limit.take())
            continue;
        ProjectFolder* folder = createFolder(master, view, nullptr, project.GetBaseName(),
                                             reading.folderKind, SortPrefix::Project);
        folder->setPath(project.GetFullPath());
        folder->addExtraFile(&file);
        ProjectFile* projectFile = master.addLooseProjectFile(project);
        queued += reading.loadProject(master, *projectFile, project, items);
    }
    for (ProjectFolder* stale : candidates)
        view.root().removeSubfolder(stale);
    logListingLimit(limit, info);
    finishLoading(master, file, view);
    return true;
}

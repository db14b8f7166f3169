// What the workspace (.dsw) and solution (.sln) loaders share: both read a
// list of project files line by line and keep one folder per project.
#pragma once

#include "database/MasterDatabase.h"

#include <optional>
#include <string_view>

// Reads the project lines of a workspace or solution file.
//
// `projectPath` gives the path a line names (nothing for other lines). A
// project the database knows keeps its folder; an unknown one for which
// `accepts` is true gets a folder of `folderKind` (named after it, the
// workspace as extra file) and is read at once by `loadProject`. Folders of
// projects no longer named are deleted. False, with nothing changed, when
// the file cannot be opened.
struct ProjectListReading {
    std::optional<std::string_view> (*projectPath)(std::string_view line);
    bool (*accepts)(const FileInfo& project);
    int folderKind;
    int (*loadProject)(MasterDatabase&, ProjectFile&, const FileInfo&, ItemQueue&);
};

bool loadProjectList(MasterDatabase& master, ProjectFile& file, const FileInfo& info,
                     ItemQueue& items, const ProjectListReading& reading, int& queued);

// Loading a symbol cache file into a project file database: the entries of
// the paths the database does not hold yet (compared without case).
//
//   std::vector<std::unique_ptr<ProjectFile>> loaded;
//   if (!loadCacheFor("/src/app.qordb", db, loaded)) ...   // damaged or unreadable
#pragma once

#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/index/ProjectFileDatabase.h"

// ProjectFileDatabaseArchiver::load with the paths `database` holds left out;
// the same result.
inline bool loadCacheFor(const StringX& path, const ProjectFileDatabase& database,
                         std::vector<std::unique_ptr<ProjectFile>>& out) {
    return ProjectFileDatabaseArchiver().load(
        path, [&database](std::string_view p) { return database.findFileByPath(p) != nullptr; },
        out);
}

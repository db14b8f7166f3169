/*
 * Resolves a path against its project file, preferring the disk's spelling when
 * ResolveExistingPath finds one, and derives a file's "qordb" cache path.
 */
#include "database/loaders/ListedPath.h"

#include "core/PathResolve.h"

StringX resolveListedPath(std::string_view written, const FileInfo& projectFile) {
    FileInfo info(written, projectFile);
    StringX onDisk = ResolveExistingPath(info.GetFullPath().view());
    return onDisk.empty() ? info.GetFullPath() : onDisk;
}

StringX cacheFileFor(const FileInfo& file) {
    FileInfo cache(file.GetFullPath().view());
    cache.SetExtension("qordb");
    return cache.GetFullPath();
}

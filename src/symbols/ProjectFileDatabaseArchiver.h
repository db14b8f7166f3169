// ProjectFileDatabaseArchiver: writes and reads symbol cache files, so that
// files unchanged since the last run are indexed from their stored symbols
// instead of being parsed again (layout in SymbolCacheFormat.h).
//
//   ProjectFileDatabaseArchiver archiver;
//   archiver.save("/src/app.qordb", files);          // files with needsSave
//   std::vector<std::unique_ptr<ProjectFile>> loaded;
//   archiver.load("/src/app.qordb", isKnown, loaded);  // paths not known yet
//
// symbols/index/CacheLoad.h loads for a project file database.
#pragma once

#include "core/AtomicFile.h"
#include "core/StringX.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ProjectFile;

// One file of a cache file's catalogue: its path, where its entry starts and
// how many bytes it takes.
struct CacheCatalogueEntry {
    StringX path;
    int32_t position = 0;
    int32_t size = 0;
};

// What a file is, judged by its header.
enum class CacheFileKind {
    Cache,        // a symbol cache file of the version this program reads
    OtherVersion, // a symbol cache file of another version
    NotACache,    // anything else: another format, a file shorter than the
                  // header, a device or a FIFO
    Unreadable,   // the file cannot be opened or read (see `error`)
};

class ProjectFileDatabaseArchiver {
public:
    // Reads the header of the file at `path` (never blocking on a FIFO). For
    // Unreadable, `*error` (when given) gets the system's error number: ENOENT,
    // EACCES, EISDIR, EIO, ...
    static CacheFileKind identify(const StringX& path, int* error = nullptr);

    // Writes the files whose needsSave is set, in list order, atomically
    // (core/AtomicFile.h): a failed save leaves any earlier cache file as it
    // was. A save never replaces anything but a regular file that is empty
    // or starts as a cache file does. False when the file could not be
    // written; `error`, when given, then says why.
    bool save(const StringX& path, const std::vector<ProjectFile*>& files,
              std::string* error = nullptr);
    // How save writes: the checks an existing file must pass, for callers
    // that refuse a cache path before they do the work of filling it.
    static AtomicWriteOptions writeOptions();

    // Appends to `out` a new ProjectFile (file type 3, then read from its
    // entry) for each catalogued path for which `isKnown` is false (an empty
    // function: every path). Returns false when the file cannot be opened or
    // turns out damaged — the entries appended before the damage stay in
    // `out`; true otherwise, also for a file with another magic or version,
    // from which nothing is loaded.
    bool load(const StringX& path, const std::function<bool(std::string_view)>& isKnown,
              std::vector<std::unique_ptr<ProjectFile>>& out);
    // The catalogue of the cache file at `path`, in catalogue order, with the
    // size of each entry; false (and nothing) when it is not a readable cache
    // of this version.
    static bool catalogue(const StringX& path, std::vector<CacheCatalogueEntry>& out);
};

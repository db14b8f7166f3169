// IndexSnapshot: the sorted index arrays of a database, written beside its
// cache file so that a warm start installs them instead of sorting every
// entry again.
//
//   IndexSnapshotStamp stamp;                 // of the cache file, as written
//   IndexSnapshotStamp::of(cachePath, stamp);
//   IndexSnapshot::save(cachePath + ".index", db, files, cachePath, stamp);
//   ...
//   std::vector<ProjectFile*> done =
//       IndexSnapshot::install(IndexSnapshot::open(cachePath + ".index"), db, unchangedFiles,
//                              stamp);
//   for (ProjectFile* f : done) db.adoptIndexedFromStore(f);
//
// An entry in the file names a file by its place in the snapshot's file
// list, which records each file's path, time, table size, record count,
// table checksum and views. install() takes the entries of the files that
// still match (same path, time, table and views, and among the given ones)
// and drops the others, so a few changed files cost only their own
// indexing; a snapshot written for another cache file, damaged, or of
// another format is ignored as a whole. Pages that shared an array when
// saved share it again.
//
// The file is mapped (core/MappedFile.h) and proven block by block before
// use; when every listed file has the id of its place, the pages use the
// stored arrays where they lie, and a page that changes later builds an
// array of its own.
//
// The snapshot also records where each file's entry lies in the cache, with
// its line counts and type: storedFiles() gives the cache's files from that
// alone, each reading its entry when first used (symbols/StoredEntry.h), so
// a warm start reads no table it does not need.
//
// Layout: IndexSnapshotFormat.h; writer and reader in IndexSnapshotWriter.cpp
// and IndexSnapshotReader.cpp.
#pragma once

#include "core/StringX.h"

#include <cstdint>
#include <memory>
#include <vector>

class ProjectFile;
class ProjectFileDatabase;
namespace IndexSnapshotFormat {
struct Proven;
}

// Which cache file a snapshot goes with: its size and modification time.
struct IndexSnapshotStamp {
    uint64_t size = 0;
    int64_t modifiedNs = 0;

    static bool of(const StringX& path, IndexSnapshotStamp& out);
    bool operator==(const IndexSnapshotStamp&) const = default;
};

namespace IndexSnapshot {

// A snapshot file mapped and proven once for the calls below; an unsound or
// missing one holds nothing, and they then find nothing in it. With
// `proveAll` off, each block is proven when first read: a part the calls
// below read that turns out damaged makes them find nothing, and an index
// array installed in place throws DamagedBytesException (core/CheckedBytes.h)
// from the lookup that meets a damaged block.
using Opened = std::shared_ptr<const IndexSnapshotFormat::Proven>;
Opened open(const StringX& path, bool proveAll = true);

// Writes the index pages of `db` for `files` (every file with entries must be
// among them) to `path`, through a temporary file, with where their entries
// lie in the cache file `cachePath` (written just before, stamped `cache`);
// false when it could not.
bool save(const StringX& path, const ProjectFileDatabase& db,
          const std::vector<ProjectFile*>& files, const StringX& cachePath,
          const IndexSnapshotStamp& cache);

// save() for a database that also holds files of other caches (a solution
// and its libraries): the pages keep the entries of `files` only, in their
// order. install() merges such a snapshot into pages that already hold the
// other files' entries.
bool saveFilesOnly(const StringX& path, const ProjectFileDatabase& db,
                   const std::vector<ProjectFile*>& files, const StringX& cachePath,
                   const IndexSnapshotStamp& cache);

// The files of the cache file `cachePath` as the snapshot at `path` lists
// them (in its order), each holding only its path, time, line counts and
// type, with its entry read from the mapped cache when first used; empty
// when the snapshot is not sound, not for this very cache (`cache`, checked
// again against the file mapped), or does not list every entry of it.
std::vector<std::unique_ptr<ProjectFile>>
storedFiles(const Opened& snapshot, const StringX& cachePath, const IndexSnapshotStamp& cache);

// Installs into the index pages of `db` (merged with what they hold) the
// entries of those of `unchanged` that match the snapshot, and returns them;
// nothing when the snapshot is missing, damaged or not for `cache`.
std::vector<ProjectFile*> install(const Opened& snapshot, ProjectFileDatabase& db,
                                  const std::vector<ProjectFile*>& unchanged,
                                  const IndexSnapshotStamp& cache);

// The files of `cached` whose symbol table differs from what the snapshot at
// `path` recorded for the same path, time and table size: changed in the
// cache file since it was written (a disk, another program). Files the
// snapshot does not know, or knows with another time or size, are not
// judged, nor files whose entry is not read yet (it is proven when read);
// nothing when there is no sound snapshot. The cache's own stamp does not
// matter here.
std::vector<ProjectFile*> damagedTables(const Opened& snapshot,
                                        const std::vector<ProjectFile*>& cached);

} // namespace IndexSnapshot

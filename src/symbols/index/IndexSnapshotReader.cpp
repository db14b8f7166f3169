// Reading an index snapshot (layout in IndexSnapshotFormat.h).
#include "symbols/index/IndexSnapshot.h"
#include "symbols/index/IndexSnapshotFormat.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <unordered_map>

using namespace IndexSnapshotFormat;

namespace {

// An array as stored: used in place when every stored place is the id of
// the same file now (the mapping then lives as long as the array), else
// copied with ids for places, leaving out the entries of files that do not
// match.
template <class Entry>
typename GlobalIndexRun<Entry>::Ptr getArray(Reader& in, const char* base, uint32_t count,
                                             const std::vector<int32_t>& idOfPlace,
                                             const IndexSnapshot::Opened& inPlace) {
    in.skipTo(base, kAlign);
    const size_t bytes = size_t(count) * sizeof(Entry);
    const char* data = inPlace ? in.takeUnproven(bytes) : in.take(bytes);
    if (!data)
        return nullptr;
    if (inPlace)
        return GlobalIndexRun<Entry>::borrowing(
            std::span(reinterpret_cast<const Entry*>(data), count), inPlace,
            inPlace->checked.get());
    std::vector<Entry> kept;
    kept.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        std::memcpy(&e, data + size_t(i) * sizeof(Entry), sizeof e);
        if (e.fileId < 0 || size_t(e.fileId) >= idOfPlace.size() || idOfPlace[size_t(e.fileId)] < 0)
            continue; // a file that changed, or is gone
        e.fileId = idOfPlace[size_t(e.fileId)];
        kept.push_back(e);
    }
    return GlobalIndexRun<Entry>::owning(std::move(kept));
}

// The head of a proven body: its stamp and whether it lists every entry of
// its cache; `in` is left at the file count.
struct Head {
    IndexSnapshotStamp stamp;
    bool entriesComplete = false;

    static Head read(Reader& in) {
        Head h;
        h.stamp.size = in.get<uint64_t>();
        h.stamp.modifiedNs = in.get<int64_t>();
        h.entriesComplete = in.get<uint8_t>() == 1;
        return h;
    }
};

Reader bodyReader(const Proven& snapshot) {
    return Reader(snapshot.body.data() + sizeof kMagic, snapshot.body.size() - sizeof kMagic,
                  snapshot.checked.get());
}

// Calls visit(record, place) for each file record of a proven body, in
// turn; false when they do not read (some may have been visited).
template <class Visit> bool forEachRecord(Reader& in, const Proven& snapshot, Visit visit) {
    const uint32_t count = in.get<uint32_t>();
    if (!in.ok() || count > snapshot.body.size() / kMinFileRecord)
        return false;
    FileRecord record;
    for (uint32_t place = 0; place < count; ++place) {
        if (!record.read(in))
            return false;
        visit(record, place);
    }
    return true;
}

// Every file record of a proven body; false when they do not read.
bool readRecords(Reader& in, const Proven& snapshot, std::vector<FileRecord>& out) {
    return forEachRecord(in, snapshot,
                         [&out](const FileRecord& record, uint32_t) { out.push_back(record); });
}

// The files of a list found by path: in the list's order while the paths
// asked for follow it (the usual warm start), else through a map made on
// the first path out of order. Each file is found once.
class FileFinder {
public:
    explicit FileFinder(const std::vector<ProjectFile*>& files)
        : files_(files), taken_(files.size()) {}

    // The place in the list of the file at `path` not taken yet, or -1.
    ptrdiff_t find(std::string_view path) {
        size_t at = next_;
        if (at >= files_.size() || taken_[at] || files_[at]->info().GetFullPath().view() != path) {
            if (!mapped_) {
                for (size_t i = 0; i < files_.size(); ++i)
                    byPath_.emplace(files_[i]->info().GetFullPath().view(), i);
                mapped_ = true;
            }
            auto it = byPath_.find(path);
            if (it == byPath_.end() || taken_[it->second])
                return -1;
            at = it->second;
        }
        return ptrdiff_t(at);
    }
    void take(ptrdiff_t at) {
        taken_[size_t(at)] = true;
        next_ = size_t(at) + 1;
    }

private:
    const std::vector<ProjectFile*>& files_;
    std::vector<bool> taken_;
    size_t next_ = 0;
    bool mapped_ = false;
    std::unordered_map<std::string_view, size_t> byPath_;
};

} // namespace

namespace IndexSnapshot {

Opened open(const StringX& path, bool proveAll) {
    return std::make_shared<const Proven>(Proven::open(path, proveAll));
}

namespace {

std::vector<ProjectFile*> installProven(const Opened& opened, ProjectFileDatabase& db,
                                        const std::vector<ProjectFile*>& unchanged,
                                        const IndexSnapshotStamp& cache) {
    const Proven& snapshot = *opened;
    if (snapshot.body.empty())
        return {};
    Reader in = bodyReader(snapshot);
    if (!(Head::read(in).stamp == cache))
        return {};

    FileFinder finder(unchanged);
    std::vector<int32_t> idOfPlace;
    std::vector<ProjectFile*> matched;
    bool placesAreIds = true;
    const bool read = forEachRecord(in, snapshot, [&](const FileRecord& record, uint32_t place) {
        int32_t id = -1;
        const ptrdiff_t at = finder.find(record.path);
        ProjectFile* f = at < 0 ? nullptr : unchanged[size_t(at)];
        if (f && record.sameTable(*f) && db.indexSetsOf(*f) == record.views) {
            id = f->id();
            matched.push_back(f);
            finder.take(at); // a path listed twice counts once
        }
        placesAreIds = placesAreIds && id == int32_t(place);
        idOfPlace.push_back(id);
    });
    if (!read || matched.empty())
        return {};

    // The arrays are used where they lie when they need no change at all.
    const Opened inPlace = placesAreIds ? opened : nullptr;
    const char* base = snapshot.body.data();
    const uint32_t arrayCount = in.get<uint32_t>();
    in.skipTo(base, kAlign);
    std::vector<GlobalIndexRun<GlobalIndexEntry>::Ptr> names;
    std::vector<GlobalIndexRun<GlobalIndexWordEntry>::Ptr> words;
    for (uint32_t i = 0; i < arrayCount && in.ok(); ++i) {
        const bool isWords = in.get<uint8_t>() != 0;
        const uint32_t count = in.get<uint32_t>();
        names.push_back(isWords ? nullptr
                                : getArray<GlobalIndexEntry>(in, base, count, idOfPlace, inPlace));
        words.push_back(isWords
                            ? getArray<GlobalIndexWordEntry>(in, base, count, idOfPlace, inPlace)
                            : nullptr);
    }
    std::vector<uint32_t> pageArrays(db.indexSets().size() * kPagesPerSet * 2);
    for (uint32_t& n : pageArrays)
        n = in.get<uint32_t>();
    in.skipTo(base, kAlign);
    if (!in.ok() || !in.atEnd())
        return {};
    for (size_t i = 0; i < pageArrays.size(); i += 2)
        if ((pageArrays[i] != kNoArray && (pageArrays[i] >= arrayCount || !names[pageArrays[i]])) ||
            (pageArrays[i + 1] != kNoArray &&
             (pageArrays[i + 1] >= arrayCount || !words[pageArrays[i + 1]])))
            return {};

    const GlobalIndexRun<GlobalIndexEntry>::Ptr none;
    const GlobalIndexRun<GlobalIndexWordEntry>::Ptr noWords;
    size_t at = 0;
    for (SymbolIndexSet* set : db.indexSets())
        for (GlobalIndexDatabase* index : indexesOf(*set)) {
            const uint32_t n = pageArrays[at++], w = pageArrays[at++];
            index->mergeSorted(n == kNoArray ? none : names[n], w == kNoArray ? noWords : words[w],
                               db);
        }
    return matched;
}

} // namespace

std::vector<ProjectFile*> install(const Opened& opened, ProjectFileDatabase& db,
                                  const std::vector<ProjectFile*>& unchanged,
                                  const IndexSnapshotStamp& cache) {
    try {
        return installProven(opened, db, unchanged, cache);
    } catch (const DamagedBytesException&) {
        return {}; // nothing is installed before every part was read
    }
}

std::vector<ProjectFile*> damagedTables(const Opened& opened,
                                        const std::vector<ProjectFile*>& cached) try {
    const Proven& snapshot = *opened;
    if (snapshot.body.empty())
        return {};
    Reader in = bodyReader(snapshot);
    Head::read(in); // a cache written since still holds the tables that did not change
    std::vector<FileRecord> records;
    if (!readRecords(in, snapshot, records))
        return {};
    std::unordered_map<std::string_view, const FileRecord*> byPath;
    for (const FileRecord& record : records)
        byPath.emplace(record.path, &record);
    std::vector<ProjectFile*> damaged;
    for (ProjectFile* f : cached) {
        if (f->storedEntry())
            continue; // proven when it is read
        auto it = byPath.find(f->info().GetFullPath().view());
        if (it == byPath.end())
            continue;
        const FileRecord& r = *it->second;
        if (f->modTime == r.time && f->tableSize() == r.tableSize && !r.sameTable(*f))
            damaged.push_back(f);
    }
    return damaged;
} catch (const DamagedBytesException&) {
    return {};
}

std::vector<std::unique_ptr<ProjectFile>>
storedFiles(const Opened& opened, const StringX& cachePath, const IndexSnapshotStamp& cache) try {
    const Proven& snapshot = *opened;
    if (snapshot.body.empty())
        return {};
    Reader in = bodyReader(snapshot);
    const Head head = Head::read(in);
    if (!head.entriesComplete || !(head.stamp == cache))
        return {};
    // The cache as it is now, under a lease: the very file the snapshot was
    // written for, and its bytes stay as they are while any entry needs them.
    const std::shared_ptr<const MappedFile> mapped = MappedFile::open(cachePath, {});
    if (!mapped || mapped->identity().size != head.stamp.size ||
        mapped->identity().modifiedNs != head.stamp.modifiedNs)
        return {};
    std::vector<std::unique_ptr<ProjectFile>> files;
    const bool read = forEachRecord(in, snapshot, [&](const FileRecord& r, uint32_t) {
        if (r.entrySize == 0)
            return; // not in the cache
        auto f = std::make_unique<ProjectFile>(r.path, r.fileType);
        f->modTime = r.time;
        f->modTimeNanos = r.timeNanos < 1000000000 ? r.timeNanos : -1;
        f->totalLines = r.totalLines;
        f->codeLines = r.codeLines;
        f->setStoredEntry(std::make_unique<StoredEntry>(
            StoredEntry{mapped, r.entryPosition, r.entrySize, r.tableSize, r.records, r.tableSum}));
        files.push_back(std::move(f));
    });
    if (!read)
        return {};
    return files;
} catch (const DamagedBytesException&) {
    return {};
}

} // namespace IndexSnapshot

// Writing an index snapshot (layout in IndexSnapshotFormat.h).
#include "core/AtomicFile.h"
#include "core/CheckedBytes.h"
#include "core/Checksum.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/index/IndexSnapshot.h"
#include "symbols/index/IndexSnapshotFormat.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>
#include <span>
#include <unordered_map>

using namespace IndexSnapshotFormat;

namespace {

// A snapshot replaces only a snapshot of any version (or an empty file).
bool writeSnapshotFile(const StringX& path, const std::string& bytes) {
    // The predicate sees the head of any file already at `path`. Matching only the magic stem lets
    // a snapshot of another format version be overwritten.
    AtomicWriteOptions options{
        .kind = "index snapshot",
        .isKind = [](std::string_view head) { return head.starts_with(kMagicStem); },
        .readAtRandom = true};
    return writeFileAtomically(path, bytes, options);
}

bool listed(int32_t fileId, const std::vector<int32_t>& placeOfId) {
    // Ids the resize in write filled with -1 belong to files outside the list, and so do negative
    // ids and ids past the end.
    return fileId >= 0 && size_t(fileId) < placeOfId.size() && placeOfId[size_t(fileId)] >= 0;
}

// The entries of one array with file places for ids. An entry of a file
// outside the list is left out with `othersDropped`, else it fails the array
// (false).
template <class Entry>
bool putArray(Writer& out, std::span<const Entry> entries, const std::vector<int32_t>& placeOfId,
              bool othersDropped) {
    // The count goes before the entries, so it is found first. Without othersDropped, any unlisted
    // entry fails the array, so whenever true is returned the full size is right.
    size_t kept = entries.size();
    if (othersDropped)
        kept = size_t(std::count_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return listed(e.fileId, placeOfId); }));
    // The kind byte is chosen by entry size; the reader takes any nonzero byte as a word array.
    out.put(uint8_t(sizeof(Entry) == sizeof(GlobalIndexWordEntry) ? 1 : 0));
    out.put(uint32_t(kept));
    // The padding is measured from the start of the `arrays` buffer. write appends that buffer at
    // an aligned offset, so the entries line up where the reader's skipTo looks.
    out.pad(kAlign);
    // `e` is a copy, so rewriting its fileId leaves the page's own entries untouched.
    for (Entry e : entries) {
        if (!listed(e.fileId, placeOfId)) {
            if (othersDropped)
                continue;
            return false;
        }
        // The file's place in the list is stored; the reader maps places back to ids through
        // idOfPlace.
        e.fileId = placeOfId[size_t(e.fileId)];
        out.bytes(&e, sizeof e);
    }
    return true;
}

// Whether an array keeps any entry (of a file in the list, with `othersDropped`).
template <class Entry>
bool keepsAny(std::span<const Entry> entries, const std::vector<int32_t>& placeOfId,
              bool othersDropped) {
    return othersDropped ? std::any_of(entries.begin(), entries.end(),
                                       [&](const Entry& e) { return listed(e.fileId, placeOfId); })
                         : !entries.empty();
}

// Where each file's entry lies in the cache file, by path; `complete` tells
// whether every entry of the cache is among `files`.
std::unordered_map<std::string, CacheCatalogueEntry>
entriesOf(const StringX& cachePath, const std::vector<ProjectFile*>& files, bool& complete) {
    std::vector<CacheCatalogueEntry> catalogue;
    std::unordered_map<std::string, CacheCatalogueEntry> byPath;
    // `complete` starts as whether the catalogue could be read. A duplicate path fails emplace,
    // clears it, and keeps the first entry.
    complete = ProjectFileDatabaseArchiver::catalogue(cachePath, catalogue);
    for (CacheCatalogueEntry& e : catalogue) {
        std::string path = e.path.str();
        complete = byPath.emplace(std::move(path), std::move(e)).second && complete;
    }
    size_t listed = 0;
    for (const ProjectFile* f : files)
        listed += byPath.count(f->info().GetFullPath().str());
    // For example, three catalogued paths with only two among `files` give listed 2 against size
    // 3, so the result is not complete.
    complete = complete && listed == byPath.size();
    return byPath;
}

} // namespace

// The size and modification time recorded here are what the reader compares against a snapshot's
// head; `out` is left as it was when the file cannot be identified.
bool IndexSnapshotStamp::of(const StringX& path, IndexSnapshotStamp& out) {
    MappedFile::Identity identity;
    if (!MappedFile::identify(path, identity))
        return false;
    out.size = identity.size;
    out.modifiedNs = identity.modifiedNs;
    return true;
}

namespace {

bool write(const StringX& path, const ProjectFileDatabase& db,
           const std::vector<ProjectFile*>& files, const StringX& cachePath,
           const IndexSnapshotStamp& cache, bool othersDropped) {
    bool complete = false;
    const auto entries = entriesOf(cachePath, files, complete);
    Writer out;
    // The head goes in the order Head::read expects: magic, stamp, complete byte, file count.
    out.bytes(kMagic, sizeof kMagic);
    out.put(cache.size);
    out.put(cache.modifiedNs);
    out.put(uint8_t(complete ? 1 : 0));
    out.put(uint32_t(files.size()));
    std::vector<int32_t> placeOfId;
    for (size_t place = 0; place < files.size(); ++place) {
        const ProjectFile& f = *files[place];
        FileRecord record = FileRecord::of(f);
        // A negative id cannot index placeOfId, and the path length must fit in 16 bits.
        if (f.id() < 0 || record.path.size() > std::numeric_limits<uint16_t>::max())
            return false;
        // For example, id 5 at place 0 and then id 2 at place 1 give placeOfId of size 6 with [5]
        // = 0 and [2] = 1; every other slot is -1.
        if (placeOfId.size() <= size_t(f.id()))
            placeOfId.resize(size_t(f.id()) + 1, -1);
        placeOfId[size_t(f.id())] = int32_t(place);
        // Stored so the reader can refuse a file whose index sets have changed since the snapshot.
        record.views = uint8_t(db.indexSetsOf(f));
        // Uncatalogued files keep the entry fields FileRecord::of gives them; storedFiles skips
        // records whose entrySize is 0.
        if (auto it = entries.find(f.info().GetFullPath().str()); it != entries.end()) {
            record.entryPosition = uint32_t(it->second.position);
            record.entrySize = uint32_t(it->second.size);
        }
        record.write(out);
    }

    // Each distinct array once; pages refer to them by number.
    std::vector<const void*> written;
    std::vector<uint32_t> pageArrays;
    Writer arrays;
    // Arrays are recognised by their data pointer, and the search is linear over those already
    // written. kNoArray means nothing kept, and kNoArray - 1 marks a failed put.
    auto arrayNumber = [&](auto entries) -> uint32_t {
        if (!keepsAny(entries, placeOfId, othersDropped))
            return kNoArray;
        // The same array filtered the same way: stored once.
        for (size_t i = 0; i < written.size(); ++i)
            if (written[i] == entries.data())
                return uint32_t(i);
        if (!putArray(arrays, entries, placeOfId, othersDropped))
            return kNoArray - 1; // marks failure
        written.push_back(entries.data());
        return uint32_t(written.size() - 1);
    };
    // The order is set by set and page by page, with names before words. installProven walks
    // indexSets and indexesOf in this same order, two numbers at a time.
    for (const SymbolIndexSet* set : db.indexSets())
        for (const GlobalIndexPage* page : pagesOf(*set)) {
            pageArrays.push_back(arrayNumber(page->names().entries()));
            pageArrays.push_back(arrayNumber(page->words().entries()));
        }
    // One failed array abandons the whole snapshot before anything is written to disk.
    for (uint32_t n : pageArrays)
        if (n == kNoArray - 1)
            return false;
    out.put(uint32_t(written.size()));
    // The arrays were laid out from a multiple of 8.
    out.pad(kAlign);
    out.text() += arrays.text();
    for (uint32_t n : pageArrays)
        out.put(n);
    // The reader requires the body to end exactly after this padding.
    out.pad(kAlign);
    const uint64_t bodySize = out.text().size();
    Writer tail;
    // One checksum is written for each CheckedBytes::kBlockSize block of the body, and the last
    // block may be shorter. A body of two and a half blocks gives three sums, the last over half a
    // block.
    for (size_t at = 0; at < bodySize; at += CheckedBytes::kBlockSize)
        tail.put(
            checksum64(out.text().data() + at, std::min(CheckedBytes::kBlockSize, bodySize - at)));
    tail.put(bodySize);
    // The tail ends with its body size and a checksum over the whole tail itself.
    tail.put(checksum64(tail.text().data(), tail.text().size()));
    out.text() += tail.text();
    return writeSnapshotFile(path, out.text());
}

} // namespace

namespace IndexSnapshot {

bool save(const StringX& path, const ProjectFileDatabase& db,
          const std::vector<ProjectFile*>& files, const StringX& cachePath,
          const IndexSnapshotStamp& cache) {
    // An entry of any file outside `files` makes the save fail.
    return write(path, db, files, cachePath, cache, false);
}

bool saveFilesOnly(const StringX& path, const ProjectFileDatabase& db,
                   const std::vector<ProjectFile*>& files, const StringX& cachePath,
                   const IndexSnapshotStamp& cache) {
    // Entries of files outside `files` are left out rather than failing the save.
    return write(path, db, files, cachePath, cache, true);
}

} // namespace IndexSnapshot

#include "symbols/index/IndexSnapshot.h"

#include "core/CheckedBytes.h"
#include "core/Checksum.h"
#include "core/MappedFile.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

// Layout (native byte order; the file is this machine's own cache):
//   body: "QORIDX02", stamp {u64 size, i64 time}, u32 file count,
//     per file {i64 time, u32 table size, u32 record count, u64 checksum of
//     the table, u8 views, u16 path length, path}, u32 array count, per
//     array {u8 words, u32 count, padding to 8, entries with the file's
//     place for its id}, per page (3 sets x 3 pages) {u32 names array, u32
//     words array}, padding to 8;
//   tail: u64 checksum of each 4 KB block of the body, u64 body size, u64
//     checksum of the block checksums and the body size.
// Entries start at multiples of 8 from the start of the file, so that a
// mapping of it is used as the arrays themselves.
namespace {

constexpr char kMagic[8] = {'Q', 'O', 'R', 'I', 'D', 'X', '0', '2'};
constexpr unsigned kPagesPerSet = 3;
constexpr uint32_t kNoArray = std::numeric_limits<uint32_t>::max();
constexpr size_t kAlign = 8;
// The bytes of a file's record with an empty path.
constexpr size_t kMinFileRecord = 8 + 4 + 4 + 8 + 1 + 2;

std::array<const GlobalIndexPage*, kPagesPerSet> pagesOf(const SymbolIndexSet& set) {
    return {&set.allSymbols.page(), &set.types.page(), &set.topLevelTypes.page()};
}

std::array<GlobalIndexDatabase*, kPagesPerSet> indexesOf(SymbolIndexSet& set) {
    return {&set.allSymbols, &set.types, &set.topLevelTypes};
}

class Writer {
public:
    template <class T> void put(const T& value) {
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
    // Zero bytes up to a multiple of `to` from the start.
    void pad(size_t to) { out_.append((to - out_.size() % to) % to, '\0'); }
    std::string& text() { return out_; }

private:
    std::string out_;
};

// Reads from a byte range; every read is bounds-checked and a failed one
// leaves ok() false.
class Reader {
public:
    Reader(const char* data, size_t size) : at_(data), end_(data + size) {}
    template <class T> T get() {
        T value{};
        if (size_t(end_ - at_) < sizeof value) {
            ok_ = false;
            at_ = end_;
            return value;
        }
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    const char* take(size_t size) {
        if (size_t(end_ - at_) < size) {
            ok_ = false;
            at_ = end_;
            return nullptr;
        }
        const char* p = at_;
        at_ += size;
        return p;
    }
    void skipTo(const char* base, size_t align) {
        const size_t at = size_t(at_ - base);
        take((align - at % align) % align);
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == end_; }

private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

bool writeReplacing(const StringX& path, const std::string& bytes) {
    // Per process: two loads of one tree may finish together.
    const std::string temporary = path.str() + ".tmp" + std::to_string(::getpid());
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(temporary.c_str(), "wb"), &std::fclose);
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = std::fclose(f.release()) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// The entries of one array with file places for ids; false when some entry
// belongs to a file outside the list.
template <class Entry>
bool putArray(Writer& out, std::span<const Entry> entries, const std::vector<int32_t>& placeOfId) {
    out.put(uint8_t(sizeof(Entry) == sizeof(GlobalIndexWordEntry) ? 1 : 0));
    out.put(uint32_t(entries.size()));
    out.pad(kAlign);
    for (Entry e : entries) {
        if (e.fileId < 0 || size_t(e.fileId) >= placeOfId.size() || placeOfId[size_t(e.fileId)] < 0)
            return false;
        e.fileId = placeOfId[size_t(e.fileId)];
        out.bytes(&e, sizeof e);
    }
    return true;
}

// An array as stored: used in place when every stored place is the id of
// the same file now (the mapping then lives as long as the array), else
// copied with ids for places, leaving out the entries of files that do not
// match.
template <class Entry>
typename GlobalIndexRun<Entry>::Ptr getArray(Reader& in, const char* base, uint32_t count,
                                             const std::vector<int32_t>& idOfPlace,
                                             const std::shared_ptr<const MappedFile>& inPlace) {
    in.skipTo(base, kAlign);
    const char* data = in.take(size_t(count) * sizeof(Entry));
    if (!data)
        return nullptr;
    if (inPlace)
        return GlobalIndexRun<Entry>::borrowing(
            std::span(reinterpret_cast<const Entry*>(data), count), inPlace, nullptr);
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

// The checksum a snapshot keeps of a file's symbol table.
uint64_t tableChecksum(const ProjectFile& f) {
    const SymbolBuffer& table = f.symbols().symbolTable();
    return checksum64(table.data(), table.size());
}

// The body of a snapshot file, proven against its block checksums; empty
// when the file is not a whole snapshot of this format.
std::string_view provenBody(const MappedFile& file) {
    constexpr size_t kTrailer = 16;
    if (file.size() < sizeof kMagic + kTrailer ||
        std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return {};
    uint64_t bodySize, tailSum;
    std::memcpy(&bodySize, file.data() + file.size() - kTrailer, 8);
    std::memcpy(&tailSum, file.data() + file.size() - 8, 8);
    const size_t blocks = CheckedBytes::blockCount(bodySize);
    if (bodySize > file.size() || blocks > (file.size() - kTrailer) / 8 ||
        bodySize + blocks * 8 + kTrailer != file.size())
        return {};
    const char* sums = file.data() + bodySize;
    if (checksum64(sums, blocks * 8 + 8) != tailSum)
        return {};
    std::vector<uint64_t> table(blocks);
    std::memcpy(table.data(), sums, blocks * 8);
    // Every block at once: a search over arrays used in place must never
    // meet a damaged byte, and proving 30 MB costs a few milliseconds.
    if (!CheckedBytes(file.data(), bodySize, table).checkAll())
        return {};
    return {file.data(), bodySize};
}

// What the snapshot records of one file of the cache.
struct FileRecord {
    int64_t time = 0;
    uint32_t tableSize = 0;
    uint32_t records = 0;
    uint64_t tableSum = 0;
    uint8_t views = 0;
    std::string_view path;

    bool read(Reader& in) {
        time = in.get<int64_t>();
        tableSize = in.get<uint32_t>();
        records = in.get<uint32_t>();
        tableSum = in.get<uint64_t>();
        views = in.get<uint8_t>();
        const uint16_t length = in.get<uint16_t>();
        const char* text = in.take(length);
        path = text ? std::string_view(text, length) : std::string_view();
        return in.ok();
    }
    // Whether `f` holds the very table recorded (views aside).
    bool sameTable(const ProjectFile& f) const {
        const SymbolBuffer& table = f.symbols().symbolTable();
        return f.modTime == time && table.size() == tableSize && table.recordCount() == records &&
               tableChecksum(f) == tableSum;
    }
};

} // namespace

bool IndexSnapshotStamp::of(const StringX& path, IndexSnapshotStamp& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    out.size = uint64_t(st.st_size);
    out.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

namespace IndexSnapshot {

bool save(const StringX& path, const ProjectFileDatabase& db,
          const std::vector<ProjectFile*>& files, const IndexSnapshotStamp& cache) {
    Writer out;
    out.bytes(kMagic, sizeof kMagic);
    out.put(cache.size);
    out.put(cache.modifiedNs);
    out.put(uint32_t(files.size()));
    std::vector<int32_t> placeOfId;
    for (size_t place = 0; place < files.size(); ++place) {
        const ProjectFile& f = *files[place];
        const std::string_view p = f.info().GetFullPath().view();
        if (f.id() < 0 || p.size() > std::numeric_limits<uint16_t>::max())
            return false;
        if (placeOfId.size() <= size_t(f.id()))
            placeOfId.resize(size_t(f.id()) + 1, -1);
        placeOfId[size_t(f.id())] = int32_t(place);
        out.put(int64_t(f.modTime));
        out.put(uint32_t(f.symbols().symbolTable().size()));
        out.put(uint32_t(f.symbols().symbolTable().recordCount()));
        out.put(tableChecksum(f));
        out.put(uint8_t(db.indexSetsOf(f)));
        out.put(uint16_t(p.size()));
        out.bytes(p.data(), p.size());
    }

    // Each distinct array once; pages refer to them by number.
    std::vector<const void*> written;
    std::vector<uint32_t> pageArrays;
    Writer arrays;
    auto arrayNumber = [&](auto entries) -> uint32_t {
        if (entries.empty())
            return kNoArray;
        for (size_t i = 0; i < written.size(); ++i)
            if (written[i] == entries.data())
                return uint32_t(i);
        if (!putArray(arrays, entries, placeOfId))
            return kNoArray - 1; // marks failure
        written.push_back(entries.data());
        return uint32_t(written.size() - 1);
    };
    for (const SymbolIndexSet* set : db.indexSets())
        for (const GlobalIndexPage* page : pagesOf(*set)) {
            pageArrays.push_back(arrayNumber(page->names().entries()));
            pageArrays.push_back(arrayNumber(page->words().entries()));
        }
    for (uint32_t n : pageArrays)
        if (n == kNoArray - 1)
            return false;
    out.put(uint32_t(written.size()));
    // The arrays were laid out from a multiple of 8.
    out.pad(kAlign);
    out.text() += arrays.text();
    for (uint32_t n : pageArrays)
        out.put(n);
    out.pad(kAlign);
    const uint64_t bodySize = out.text().size();
    Writer tail;
    for (size_t at = 0; at < bodySize; at += CheckedBytes::kBlockSize)
        tail.put(
            checksum64(out.text().data() + at, std::min(CheckedBytes::kBlockSize, bodySize - at)));
    tail.put(bodySize);
    tail.put(checksum64(tail.text().data(), tail.text().size()));
    out.text() += tail.text();
    return writeReplacing(path, out.text());
}

std::vector<ProjectFile*> install(const StringX& path, ProjectFileDatabase& db,
                                  const std::vector<ProjectFile*>& unchanged,
                                  const IndexSnapshotStamp& cache) {
    const std::shared_ptr<const MappedFile> file = MappedFile::open(path, {});
    if (!file)
        return {};
    const std::string_view body = provenBody(*file);
    if (body.empty())
        return {};
    Reader in(body.data() + sizeof kMagic, body.size() - sizeof kMagic);
    IndexSnapshotStamp stamp;
    stamp.size = in.get<uint64_t>();
    stamp.modifiedNs = in.get<int64_t>();
    if (!(stamp == cache))
        return {};

    std::unordered_map<std::string_view, ProjectFile*> byPath;
    for (ProjectFile* f : unchanged)
        byPath.emplace(f->info().GetFullPath().view(), f);
    const uint32_t fileCount = in.get<uint32_t>();
    std::vector<int32_t> idOfPlace;
    std::vector<ProjectFile*> matched;
    bool placesAreIds = true;
    for (uint32_t place = 0; place < fileCount && in.ok(); ++place) {
        FileRecord record;
        int32_t id = -1;
        if (record.read(in)) {
            auto it = byPath.find(record.path);
            ProjectFile* f = it == byPath.end() ? nullptr : it->second;
            if (f && record.sameTable(*f) && db.indexSetsOf(*f) == record.views) {
                id = f->id();
                matched.push_back(f);
                byPath.erase(it); // a path listed twice counts once
            }
        }
        placesAreIds = placesAreIds && id == int32_t(place);
        idOfPlace.push_back(id);
    }
    if (!in.ok() || matched.empty())
        return {};

    // The arrays are used where they lie when they need no change at all.
    const std::shared_ptr<const MappedFile> inPlace = placesAreIds ? file : nullptr;
    const uint32_t arrayCount = in.get<uint32_t>();
    in.skipTo(body.data(), kAlign);
    std::vector<GlobalIndexRun<GlobalIndexEntry>::Ptr> names;
    std::vector<GlobalIndexRun<GlobalIndexWordEntry>::Ptr> words;
    for (uint32_t i = 0; i < arrayCount && in.ok(); ++i) {
        const bool isWords = in.get<uint8_t>() != 0;
        const uint32_t count = in.get<uint32_t>();
        names.push_back(
            isWords ? nullptr
                    : getArray<GlobalIndexEntry>(in, body.data(), count, idOfPlace, inPlace));
        words.push_back(
            isWords ? getArray<GlobalIndexWordEntry>(in, body.data(), count, idOfPlace, inPlace)
                    : nullptr);
    }
    std::vector<uint32_t> pageArrays(db.indexSets().size() * kPagesPerSet * 2);
    for (uint32_t& n : pageArrays)
        n = in.get<uint32_t>();
    in.skipTo(body.data(), kAlign);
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

std::vector<ProjectFile*> damagedTables(const StringX& path,
                                        const std::vector<ProjectFile*>& cached) {
    const std::shared_ptr<const MappedFile> file = MappedFile::open(path, {});
    const std::string_view body = file ? provenBody(*file) : std::string_view();
    if (body.empty())
        return {};
    Reader in(body.data() + sizeof kMagic, body.size() - sizeof kMagic);
    in.get<uint64_t>(); // the stamp: a cache written since still holds the
    in.get<int64_t>();  // tables that did not change
    std::unordered_map<std::string_view, const FileRecord*> byPath;
    const uint32_t count = in.get<uint32_t>();
    if (count > body.size() / kMinFileRecord)
        return {};
    std::vector<FileRecord> records(count);
    for (FileRecord& record : records) {
        if (!in.ok() || !record.read(in))
            return {};
        byPath.emplace(record.path, &record);
    }
    std::vector<ProjectFile*> damaged;
    for (ProjectFile* f : cached) {
        auto it = byPath.find(f->info().GetFullPath().view());
        if (it == byPath.end())
            continue;
        const FileRecord& r = *it->second;
        if (f->modTime == r.time && f->symbols().symbolTable().size() == r.tableSize &&
            !r.sameTable(*f))
            damaged.push_back(f);
    }
    return damaged;
}

} // namespace IndexSnapshot

#include "symbols/index/IndexSnapshot.h"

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
//   "QORIDX01", stamp {u64 size, i64 time}, u32 file count,
//   per file {i64 time, u32 table size, u32 record count, u8 views, u16 path
//   length, path}, u32 array count, per array {u8 words, u32 count, entries
//   with the file's place for its id}, per page (3 sets x 3 pages) {u32 names
//   array, u32 words array}, u64 checksum of everything before it.
namespace {

constexpr char kMagic[8] = {'Q', 'O', 'R', 'I', 'D', 'X', '0', '1'};
constexpr unsigned kPagesPerSet = 3;
constexpr uint32_t kNoArray = std::numeric_limits<uint32_t>::max();

// A checksum over 8-byte words: fast enough to check tens of megabytes at
// every start, and any damage a disk or a cut write leaves changes it.
uint64_t checksum(const char* data, size_t size) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    for (; i < size; ++i)
        h = (h ^ static_cast<uint8_t>(data[i])) * 0x100000001b3ull;
    return h;
}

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
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == end_; }

private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

// The whole snapshot file, read into memory that is not cleared first. (A
// mapping would save the copy but turn a file cut short by another program
// into a crash.)
class FileBytes {
public:
    explicit FileBytes(const StringX& path) {
        const int fd =
            ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a FIFO never stalls
        if (fd < 0)
            return;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            data_ = std::make_unique_for_overwrite<char[]>(size_t(st.st_size));
            size_t done = 0;
            while (done < size_t(st.st_size)) {
                const ssize_t n = ::read(fd, data_.get() + done, size_t(st.st_size) - done);
                if (n <= 0)
                    break;
                done += size_t(n);
            }
            size_ = done == size_t(st.st_size) ? done : 0;
        }
        ::close(fd);
    }

    const char* data() const { return size_ ? data_.get() : nullptr; }
    size_t size() const { return size_; }

private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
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
bool putArray(Writer& out, const std::vector<Entry>& entries,
              const std::vector<int32_t>& placeOfId) {
    out.put(uint8_t(sizeof(Entry) == sizeof(GlobalIndexWordEntry) ? 1 : 0));
    out.put(uint32_t(entries.size()));
    for (Entry e : entries) {
        if (e.fileId < 0 || size_t(e.fileId) >= placeOfId.size() || placeOfId[size_t(e.fileId)] < 0)
            return false;
        e.fileId = placeOfId[size_t(e.fileId)];
        out.bytes(&e, sizeof e);
    }
    return true;
}

template <class Entry>
std::shared_ptr<const std::vector<Entry>> getArray(Reader& in, uint32_t count,
                                                   const std::vector<int32_t>& idOfPlace) {
    const char* data = in.take(size_t(count) * sizeof(Entry));
    auto out = std::make_shared<std::vector<Entry>>();
    if (!data)
        return out;
    out->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        std::memcpy(&e, data + size_t(i) * sizeof(Entry), sizeof e);
        if (e.fileId < 0 || size_t(e.fileId) >= idOfPlace.size() || idOfPlace[size_t(e.fileId)] < 0)
            continue; // a file that changed, or is gone
        e.fileId = idOfPlace[size_t(e.fileId)];
        out->push_back(e);
    }
    return out;
}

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
        out.put(uint8_t(db.indexSetsOf(f)));
        out.put(uint16_t(p.size()));
        out.bytes(p.data(), p.size());
    }

    // Each distinct array once; pages refer to them by number.
    std::vector<const void*> written;
    std::vector<uint32_t> pageArrays;
    Writer arrays;
    auto arrayNumber = [&](const auto& entries) -> uint32_t {
        if (entries.empty())
            return kNoArray;
        for (size_t i = 0; i < written.size(); ++i)
            if (written[i] == &entries)
                return uint32_t(i);
        if (!putArray(arrays, entries, placeOfId))
            return kNoArray - 1; // marks failure
        written.push_back(&entries);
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
    out.text() += arrays.text();
    for (uint32_t n : pageArrays)
        out.put(n);
    out.put(checksum(out.text().data(), out.text().size()));
    return writeReplacing(path, out.text());
}

std::vector<ProjectFile*> install(const StringX& path, ProjectFileDatabase& db,
                                  const std::vector<ProjectFile*>& unchanged,
                                  const IndexSnapshotStamp& cache) {
    const FileBytes bytes(path);
    if (!bytes.data() || bytes.size() < sizeof kMagic + 8 ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return {};
    const size_t body = bytes.size() - 8;
    uint64_t stored;
    std::memcpy(&stored, bytes.data() + body, 8);
    if (stored != checksum(bytes.data(), body))
        return {};
    Reader in(bytes.data() + sizeof kMagic, body - sizeof kMagic);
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
    for (uint32_t place = 0; place < fileCount && in.ok(); ++place) {
        const int64_t time = in.get<int64_t>();
        const uint32_t tableSize = in.get<uint32_t>();
        const uint32_t records = in.get<uint32_t>();
        const uint8_t views = in.get<uint8_t>();
        const uint16_t length = in.get<uint16_t>();
        const char* text = in.take(length);
        int32_t id = -1;
        if (text) {
            auto it = byPath.find(std::string_view(text, length));
            ProjectFile* f = it == byPath.end() ? nullptr : it->second;
            if (f && f->modTime == time && f->symbols().symbolTable().size() == tableSize &&
                f->symbols().symbolTable().recordCount() == records &&
                db.indexSetsOf(*f) == views) {
                id = f->id();
                matched.push_back(f);
                byPath.erase(it); // a path listed twice counts once
            }
        }
        idOfPlace.push_back(id);
    }
    if (!in.ok() || matched.empty())
        return {};

    const uint32_t arrayCount = in.get<uint32_t>();
    std::vector<std::shared_ptr<const std::vector<GlobalIndexEntry>>> names;
    std::vector<std::shared_ptr<const std::vector<GlobalIndexWordEntry>>> words;
    for (uint32_t i = 0; i < arrayCount && in.ok(); ++i) {
        const bool isWords = in.get<uint8_t>() != 0;
        const uint32_t count = in.get<uint32_t>();
        names.push_back(isWords ? nullptr : getArray<GlobalIndexEntry>(in, count, idOfPlace));
        words.push_back(isWords ? getArray<GlobalIndexWordEntry>(in, count, idOfPlace) : nullptr);
    }
    std::vector<uint32_t> pageArrays(db.indexSets().size() * kPagesPerSet * 2);
    for (uint32_t& n : pageArrays)
        n = in.get<uint32_t>();
    if (!in.ok() || !in.atEnd())
        return {};
    for (size_t i = 0; i < pageArrays.size(); i += 2)
        if ((pageArrays[i] != kNoArray && (pageArrays[i] >= arrayCount || !names[pageArrays[i]])) ||
            (pageArrays[i + 1] != kNoArray &&
             (pageArrays[i + 1] >= arrayCount || !words[pageArrays[i + 1]])))
            return {};

    const auto none = std::make_shared<const std::vector<GlobalIndexEntry>>();
    const auto noWords = std::make_shared<const std::vector<GlobalIndexWordEntry>>();
    size_t at = 0;
    for (SymbolIndexSet* set : db.indexSets())
        for (GlobalIndexDatabase* index : indexesOf(*set)) {
            const uint32_t n = pageArrays[at++], w = pageArrays[at++];
            index->mergeSorted(n == kNoArray ? none : names[n], w == kNoArray ? noWords : words[w],
                               db);
        }
    return matched;
}

} // namespace IndexSnapshot

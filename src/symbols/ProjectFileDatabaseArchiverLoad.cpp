#include "core/FileError.h"
#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/BinStream.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFileEntry.h"
#include "symbols/SymbolCacheFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/stat.h>

using namespace SymbolCacheFormat;

namespace {

// The magic string, then versions 5 and 0. A file too short for the header
// throws StreamOverrunException.
CacheFileKind readHeader(BinArchive& in) {
    if (in.readInt32() != static_cast<int32_t>(kMagic.size()))
        return CacheFileKind::NotACache;
    char magic[kMagic.size() + 1];
    in.readBytes(magic, sizeof magic);
    if (std::memcmp(magic, kMagic.data(), kMagic.size()) != 0 || magic[kMagic.size()] != 0)
        return CacheFileKind::NotACache;
    uint8_t major = in.readByte();
    uint8_t minor = in.readByte();
    return major == kMajorVersion && minor == kMinorVersion ? CacheFileKind::Cache
                                                            : CacheFileKind::OtherVersion;
}

// The catalogue of a cache file whose header was read, in file order; the
// position of the catalogue itself in `end`.
std::vector<CacheCatalogueEntry> readCatalogue(BinArchive& in, int32_t& end) {
    end = in.readInt32();
    in.seek(end);
    int32_t count = in.readInt32();
    if (count < 0)
        throw StreamBadFormatException();
    // Read one by one: a lying count ends at the end of the file.
    std::vector<CacheCatalogueEntry> catalogue;
    for (int32_t i = 0; i < count; ++i) {
        CacheCatalogueEntry entry;
        in.readString(entry.path);
        entry.position = in.readInt32();
        catalogue.push_back(std::move(entry));
    }
    return catalogue;
}

} // namespace

CacheFileKind ProjectFileDatabaseArchiver::identify(const StringX& path, int* error) {
    FileBinStream stream(path, FileBinStream::kRead);
    if (error)
        *error = 0;
    if (!stream.open()) {
        if (stream.error() == kNotRegularFile)
            return CacheFileKind::NotACache; // a device or a FIFO
        if (error)
            *error = stream.error();
        return CacheFileKind::Unreadable;
    }
    try {
        BinArchive in(stream);
        return readHeader(in);
    } catch (const StreamException&) {
        // Shorter than the header, or the disk failed the read.
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && status.st_size < kCataloguePositionField)
            return CacheFileKind::NotACache;
        if (error)
            *error = EIO;
        return CacheFileKind::Unreadable;
    }
}

namespace {

enum class CacheRead { Unreadable, OtherKind, Read };

// Opens the cache file at `path` and, when it is a cache of this version,
// hands `use` an archive just past the version bytes. Unreadable when it
// cannot be opened or a stream error occurs (in `use` too).
template <class Use> CacheRead readCacheFile(const StringX& path, Use&& use) {
    FileBinStream stream(path, FileBinStream::kRead);
    if (!stream.open())
        return CacheRead::Unreadable;
    try {
        BinArchive in(stream);
        if (readHeader(in) != CacheFileKind::Cache)
            return CacheRead::OtherKind;
        use(in);
        return CacheRead::Read;
    } catch (const StreamException&) {
        return CacheRead::Unreadable;
    }
}

} // namespace

bool ProjectFileDatabaseArchiver::load(const StringX& path,
                                       const std::function<bool(std::string_view)>& isKnown,
                                       std::vector<std::unique_ptr<ProjectFile>>& out) {
    return readCacheFile(path, [&](BinArchive& in) {
               int32_t end = 0;
               const std::vector<CacheCatalogueEntry> catalogue = readCatalogue(in, end);
               for (const CacheCatalogueEntry& entry : catalogue) {
                   if (isKnown && isKnown(entry.path.view()))
                       continue;
                   in.seek(entry.position);
                   auto file =
                       std::make_unique<ProjectFile>(entry.path.view(), ProjectFileType::Unknown);
                   try {
                       loadProjectFileEntry(in, *file);
                   } catch (const StreamException&) {
                       throw;
                   } catch (const std::exception&) {
                       continue; // say, memory ran out for this entry: try the next
                   }
                   out.push_back(std::move(file));
               }
           }) != CacheRead::Unreadable;
}

bool ProjectFileDatabaseArchiver::catalogue(const StringX& path,
                                            std::vector<CacheCatalogueEntry>& out) {
    const CacheRead read = readCacheFile(path, [&out](BinArchive& in) {
        int32_t end = 0;
        out = readCatalogue(in, end);
        // Entries lie one after another: each ends where the next begins.
        std::vector<int32_t> starts;
        for (const CacheCatalogueEntry& e : out)
            starts.push_back(e.position);
        starts.push_back(end);
        std::sort(starts.begin(), starts.end());
        for (CacheCatalogueEntry& e : out) {
            if (e.position < kFirstEntry || e.position > end)
                throw StreamBadFormatException();
            e.size = *std::upper_bound(starts.begin(), starts.end(), e.position) - e.position;
        }
    });
    if (read != CacheRead::Read)
        out.clear();
    return read == CacheRead::Read;
}

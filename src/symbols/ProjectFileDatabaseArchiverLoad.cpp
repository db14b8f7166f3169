#include "core/FileError.h"
#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/BinStream.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFileEntry.h"
#include "symbols/SymbolCacheFormat.h"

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

struct CatalogueEntry {
    StringX path;
    int32_t position;
};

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

bool ProjectFileDatabaseArchiver::load(const StringX& path,
                                       const std::function<bool(std::string_view)>& isKnown,
                                       std::vector<std::unique_ptr<ProjectFile>>& out) {
    FileBinStream stream(path, FileBinStream::kRead);
    if (!stream.open())
        return false;
    try {
        BinArchive in(stream);
        if (readHeader(in) != CacheFileKind::Cache)
            return true;
        in.seek(in.readInt32());
        int32_t count = in.readInt32();
        if (count < 0)
            throw StreamBadFormatException();
        // Read one by one: a lying count ends at the end of the file.
        std::vector<CatalogueEntry> catalogue;
        for (int32_t i = 0; i < count; ++i) {
            CatalogueEntry entry;
            in.readString(entry.path);
            entry.position = in.readInt32();
            catalogue.push_back(std::move(entry));
        }
        for (const CatalogueEntry& entry : catalogue) {
            if (isKnown && isKnown(entry.path.view()))
                continue;
            in.seek(entry.position);
            auto file = std::make_unique<ProjectFile>(entry.path.view(), ProjectFileType::Unknown);
            try {
                loadProjectFileEntry(in, *file);
            } catch (const StreamException&) {
                throw;
            } catch (const std::exception&) {
                continue; // say, memory ran out for this entry: try the next
            }
            out.push_back(std::move(file));
        }
    } catch (const StreamException&) {
        return false;
    }
    return true;
}

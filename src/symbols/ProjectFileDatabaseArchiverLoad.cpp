#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/BinStream.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFileEntry.h"
#include "symbols/SymbolCacheFormat.h"

#include <cstring>
#include <exception>

using namespace SymbolCacheFormat;

namespace {

// Whether the header is ours: the magic string, then versions 5 and 0.
bool headerMatches(BinArchive& in) {
    if (in.readInt32() != static_cast<int32_t>(kMagic.size()))
        return false;
    char magic[kMagic.size() + 1];
    in.readBytes(magic, sizeof magic);
    if (std::memcmp(magic, kMagic.data(), kMagic.size()) != 0 || magic[kMagic.size()] != 0)
        return false;
    uint8_t major = in.readByte();
    uint8_t minor = in.readByte();
    return major == kMajorVersion && minor == kMinorVersion;
}

struct CatalogueEntry {
    StringX path;
    int32_t position;
};

} // namespace

bool ProjectFileDatabaseArchiver::load(const StringX& path,
                                       const std::function<bool(std::string_view)>& isKnown,
                                       std::vector<std::unique_ptr<ProjectFile>>& out) {
    FileBinStream stream(path, FileBinStream::kRead);
    if (!stream.open())
        return false;
    try {
        BinArchive in(stream);
        if (!headerMatches(in))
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

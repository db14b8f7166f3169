#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/BinStream.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFileEntry.h"
#include "symbols/SymbolCacheFormat.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>

using namespace SymbolCacheFormat;

namespace {

// A name beside `path` that no other save in this or another process uses.
StringX temporaryPath(const StringX& path) {
    static std::atomic<unsigned> counter{0};
    StringX temp(path);
    temp += ".tmp";
    temp.append(std::to_string(::getpid()));
    temp += '-';
    temp.append(std::to_string(counter++));
    return temp;
}

void writeCache(BinArchive& out, const std::vector<ProjectFile*>& files) {
    out.writeString(kMagic);
    out.writeByte(kMajorVersion);
    out.writeByte(kMinorVersion);
    out.writeInt32(0); // the catalogue position, patched below
    std::vector<std::pair<const ProjectFile*, int32_t>> catalogue;
    for (const ProjectFile* file : files) {
        if (!file || !file->needsSave)
            continue;
        catalogue.emplace_back(file, out.getPosition());
        saveProjectFileEntry(out, *file);
    }
    int32_t cataloguePosition = out.getPosition();
    out.writeInt32(static_cast<int32_t>(catalogue.size()));
    for (const auto& [file, position] : catalogue) {
        out.writeString(file->info().GetFullPath().view());
        out.writeInt32(position);
    }
    out.seek(kCataloguePositionField);
    out.writeInt32(cataloguePosition);
}

} // namespace

bool ProjectFileDatabaseArchiver::save(const StringX& path,
                                       const std::vector<ProjectFile*>& files) {
    StringX temp = temporaryPath(path);
    FileBinStream stream(temp, FileBinStream::kCreate);
    if (!stream.open())
        return false;
    try {
        BinArchive out(stream);
        writeCache(out, files);
        stream.flush();
        stream.close();
    } catch (const StreamException&) {
        stream.close();
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

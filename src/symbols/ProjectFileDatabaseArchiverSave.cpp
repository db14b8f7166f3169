/*
 * Writes a symbol cache file: the header, the entry of each file flagged needsSave, then a
 * catalogue of each such file's path and entry start, after which the catalogue's position is
 * patched into the header. save opens an atomic writer, streams the cache through its descriptor
 * and commits only when writing and flushing both succeeded.
 */
#include "core/AtomicFile.h"
#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/BinStream.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/ProjectFileEntry.h"
#include "symbols/SymbolCacheFormat.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

using namespace SymbolCacheFormat;

namespace {

void writeCache(BinArchive& out, const std::vector<ProjectFile*>& files) {
    out.writeString(kMagic);
    out.writeByte(kMajorVersion);
    out.writeByte(kMinorVersion);
    // A placeholder, rewritten by the seek to kCataloguePositionField at the end once the
    // catalogue's position is known.
    out.writeInt32(0); // the catalogue position, patched below
    std::vector<std::pair<const ProjectFile*, int32_t>> catalogue;
    for (const ProjectFile* file : files) {
        // Null pointers and files without needsSave get neither an entry nor a catalogue line.
        if (!file || !file->needsSave)
            continue;
        // The position is taken before the entry is written, so it is where the entry starts; load
        // seeks there.
        catalogue.emplace_back(file, out.getPosition());
        saveProjectFileEntry(out, *file);
    }
    int32_t cataloguePosition = out.getPosition();
    // The catalogue starts with its count, which load reads before the path and position pairs.
    out.writeInt32(static_cast<int32_t>(catalogue.size()));
    for (const auto& [file, position] : catalogue) {
        out.writeString(file->info().GetFullPath().view());
        out.writeInt32(position);
    }
    out.seek(kCataloguePositionField);
    out.writeInt32(cataloguePosition);
}

} // namespace

AtomicWriteOptions ProjectFileDatabaseArchiver::writeOptions() {
    return {.kind = kKindName, .isKind = startsWithMagic, .readAtRandom = true};
}

bool ProjectFileDatabaseArchiver::save(const StringX& path, const std::vector<ProjectFile*>& files,
                                       std::string* error) {
    AtomicFileWriter file(path, writeOptions());
    if (!file.open()) {
        if (error)
            *error = file.error();
        return false;
    }
    std::string failed;
    FileBinStream stream(path, FileBinStream::kCreate);
    stream.useDescriptor(file.descriptor());
    // Cleared so that a stream failure without a system error reports "a write failed" and not a
    // stale errno.
    errno = 0;
    try {
        BinArchive out(stream);
        writeCache(out, files);
        stream.flush();
    } catch (const StreamException&) {
        failed = errno != 0 ? std::strerror(errno) : "a write failed";
    }
    stream.close();
    // The stream is closed on success and failure alike; commit is tried only when nothing failed
    // before it.
    if (failed.empty() && !file.commit())
        failed = file.error();
    // On failure the writer removes its temporary as it goes.
    if (!failed.empty() && error)
        *error = failed;
    return failed.empty();
}

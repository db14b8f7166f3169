// Reading a ProjectFile's cache entry on first use (StoredEntry.h).
#include "core/Checksum.h"
#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/MemoryBinStream.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileEntry.h"
#include "symbols/SymbolCacheFormat.h"

#include <exception>

namespace {

// Whether `bytes` hold an entry of the file at `path` whose tables read and
// are the ones recorded in `entry`; `into` is filled as it goes.
bool readEntry(std::span<const char> bytes, const StoredEntry& entry, std::string_view path,
               ProjectFile& into) {
    if (bytes.empty())
        return false;
    try {
        MemoryBinStream stream(bytes);
        BinArchive in(stream);
        if (in.readByte() != SymbolCacheFormat::kSectionVersion)
            return false;
        StringX stored;
        in.readString(stored);
        if (stored.view() != path)
            return false; // the position is not this file's entry
        in.seek(0);
        loadProjectFileEntry(in, into);
    } catch (const StreamException&) {
        return false;
    } catch (const std::exception&) {
        return false; // memory ran out: not used, parsed again later
    }
    const SymbolBuffer& table = into.symbols().symbolTable();
    return table.size() == entry.tableSize && table.recordCount() == entry.recordCount &&
           checksum64(table.data(), table.size()) == entry.tableChecksum;
}

} // namespace

void ProjectFile::setStoredEntry(std::unique_ptr<StoredEntry> entry) {
    stored_ = std::move(entry);
    entryLost_ = false;
    needsSave = true;
}

uint32_t ProjectFile::tableSize() const {
    return stored_ ? stored_->tableSize : symbols_.symbolTable().size();
}

uint32_t ProjectFile::tableRecordCount() const {
    return stored_ ? stored_->recordCount : symbols_.symbolTable().recordCount();
}

void ProjectFile::readStoredEntryNow() {
    const std::unique_ptr<StoredEntry> entry = std::move(stored_);
    ProjectFile read(info_.GetFullPath().view(), ProjectFileType::Unknown);
    if (readEntry(entry->bytes(), *entry, info_.GetFullPath().view(), read) &&
        read.totalLines == totalLines && read.codeLines == codeLines && read.fileType == fileType) {
        symbols_.symbolTable().swap(read.symbols_.symbolTable());
        symbols_.relationsTable().swap(read.symbols_.relationsTable());
        classOffsets_ = std::move(read.classOffsets_);
        scopeOffsets_ = std::move(read.scopeOffsets_);
        scopePool_ = std::move(read.scopePool_);
        return;
    }
    symbols_.clear();
    classOffsets_.clear();
    scopeOffsets_.clear();
    scopePool_.clear();
    modTime = noTime();
    modTimeNanos = -1;
    entryLost_ = true;
}

// StoredEntry: where the cache file entry of a ProjectFile lies, so that the
// file's symbol tables, scope set and class offsets are read when first
// needed instead of at start (ProjectFile::setStoredEntry).
//
//   auto entry = std::make_unique<StoredEntry>(StoredEntry{cache, position, size,
//                                              tableSize, records, tableSum});
//   file->setStoredEntry(std::move(entry));   // path, time, lines, type already set
//   file->symbols();                          // reads the entry now
//
// The cache is mapped under a lease (core/MappedFile.h), so its bytes stay
// what they were when it was opened. What the entry must hold (its path, the
// size, record count and checksum of its symbol table) was recorded when the
// cache was written; an entry that does not hold it, or does not read, is
// not used: the file's tables are left empty, its time is cleared so that
// it counts as changed, and ProjectFile::entryLost() tells whoever indexed
// it to parse it again.
#pragma once

#include "core/MappedFile.h"

#include <cstdint>
#include <memory>
#include <span>

struct StoredEntry {
    std::shared_ptr<const MappedFile> cache;
    uint64_t position = 0; // of the entry in the cache file
    uint64_t size = 0;     // its bytes, up to the next entry or the catalogue
    uint32_t tableSize = 0;
    uint32_t recordCount = 0;
    uint64_t tableChecksum = 0; // core/Checksum.h over the symbol table

    // The entry's bytes; empty when they do not lie inside the cache.
    std::span<const char> bytes() const {
        if (!cache || position > cache->size() || size > cache->size() - position)
            return {};
        return {cache->data() + position, size_t(size)};
    }
};

// ProjectFile: one source file known to the system, with what was derived
// from it: its symbol table, line counts, parse time, the scopes and classes
// it mentions, and the cached list of its associated files.
//
//   ProjectFile f("/src/app/view.cpp", ProjectFileType::Cpp);
//   LocalSymbolContainer symbols;
//   if (f.parse(symbols, frontEnds, &macros)) ...   // f.symbols() holds the table now
//
// A file taken from a cache file may hold only where its entry lies
// (setStoredEntry): its tables, scope set and class offsets are then read
// on first use, and a save copies the entry's bytes as they are when they
// were never read.
//
// Folders reference a file under owner keys (one per view); a file no key
// references any more is deleted at the project file database's next purge.
#pragma once

#include "core/FileInfo.h"
#include "core/StringX.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/StoredEntry.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class FrontEndTable;
class LocalSymbolContainer;
class MacroDatabase;
class ProjectFileDatabase;
class ProjectFileTextSource;
class CharInputStream;

namespace ProjectFileType {
enum : int { NotParsed = 0, Cpp = 1, CSharp = 2, Unknown = 3 };
}

class ProjectFile {
public:
    ProjectFile(std::string_view fullPath, int fileType);
    virtual ~ProjectFile() = default;
    ProjectFile(const ProjectFile&) = delete;
    ProjectFile& operator=(const ProjectFile&) = delete;

    // The time of 2 January 1970, 00:00 local time: "never parsed".
    static int64_t noTime();

    // Parses the current text with the front end `frontEnds` holds for the
    // file's type into `out` (unsorted, empty) and stores it; false when the
    // text's time could not be read (the table is then empty). A type without
    // a front end leaves the table empty. A file that exists but cannot be
    // opened keeps its table, structure and time (`out` gets the table, so
    // that indexes keep it too), sets readError and returns false.
    bool parse(LocalSymbolContainer& out, const FrontEndTable& frontEnds,
               const MacroDatabase* macros);
    // True when the current time cannot be read or differs from modTime().
    bool needsReparse() const;
    // Whether a text modified at `seconds` and `nanos` (-1 when unknown)
    // is not the one parsed: the seconds differ, or the nanoseconds where
    // both are known.
    bool changedAt(int64_t seconds, int32_t nanos) const {
        return seconds != modTime || (nanos >= 0 && modTimeNanos >= 0 && nanos != modTimeNanos);
    }
    // The scopes in set order each followed by "$", then each class record
    // offset's low 16 bits as four hex digits, least significant first, "$".
    void structureSignature(StringX& out) const;
    // The first function body or specification whose end line is at least
    // `line`, else the last one; null when there is none.
    std::unique_ptr<LocalSymbol> findFunctionAt(uint32_t line) const;
    // Fills the scope set and class offsets from a parsed or loaded container.
    void rebuildStructure(const LocalSymbolContainer& symbols);

    void addRef(const void* key);
    void releaseRef(const void* key);
    bool isReferencedBy(const void* key) const;
    bool isReferenced() const { return !refs_.empty(); }

    void invalidateAssociated() {
        associatedValid = false;
        associatedIds.clear();
    }
    std::unique_ptr<CharInputStream> textStream() const;
    const ProjectFileTextSource& textSource() const;
    void setTextSource(const ProjectFileTextSource* source) { textSource_ = source; }

    const FileInfo& info() const { return info_; }
    // A new full path; the database's lists are kept in order by
    // ProjectFileDatabase::renameFile, which calls this.
    void setPath(std::string_view fullPath) { info_.SetPath(fullPath); }
    int32_t id() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    ProjectFileDatabase* database() const { return database_; }
    void setDatabase(ProjectFileDatabase* database) { database_ = database; }
    LocalSymbolDatabase& symbols() {
        readStoredEntry();
        return symbols_;
    }
    const LocalSymbolDatabase& symbols() const {
        readStoredEntry();
        return symbols_;
    }

    // Defers the tables, scope set and class offsets to `entry`, read on
    // first use (StoredEntry.h); the path, time, line counts and type must be
    // set already. Marks the file needsSave.
    void setStoredEntry(std::unique_ptr<StoredEntry> entry);
    // The entry not read yet, else null.
    const StoredEntry* storedEntry() const { return stored_.get(); }
    // The symbol table's size and record count, without reading a stored entry.
    uint32_t tableSize() const;
    uint32_t tableRecordCount() const;
    // True once a stored entry turned out unusable when read: the tables are
    // empty and the file must be parsed again (its index entries, made from
    // the entry, no longer fit). Cleared by the next parse.
    bool entryLost() const { return entryLost_; }

    // The scope set: distinct non-empty scopes in signed byte order.
    size_t scopeCount() const {
        readStoredEntry();
        return scopeOffsets_.size();
    }
    std::string_view scopeAt(size_t i) const;
    // Pool form, for the cache file: offsets into a pool of NUL-ended texts.
    const std::vector<int32_t>& scopeOffsets() const {
        readStoredEntry();
        return scopeOffsets_;
    }
    const std::string& scopePool() const {
        readStoredEntry();
        return scopePool_;
    }
    void setScopeSet(std::vector<int32_t> offsets, std::string pool);
    const std::vector<int32_t>& classOffsets() const {
        readStoredEntry();
        return classOffsets_;
    }
    void setClassOffsets(std::vector<int32_t> offsets) {
        readStoredEntry();
        classOffsets_ = std::move(offsets);
    }

    // Why the last parse could not read the text: an error number or
    // kNotRegularFile (core/FileError.h); 0 after a parse that read it.
    int readError = 0;
    bool needsSave = false;
    int32_t totalLines = 0;
    int32_t codeLines = 0;
    int64_t modTime;           // seconds since 1970, as the cache file keeps it
    int32_t modTimeNanos = -1; // within that second; -1 when not known (a time from the cache)
    int fileType;
    bool associatedValid = false;
    std::vector<int32_t> associatedIds;

private:
    // Reads a stored entry not read yet (ProjectFileStoredEntry.cpp). The
    // file's own object is never const, so const readers may fill it in.
    void readStoredEntry() const {
        if (stored_)
            const_cast<ProjectFile*>(this)->readStoredEntryNow();
    }
    void readStoredEntryNow();

    struct Ref {
        const void* key;
        int count;
    };
    std::vector<Ref> refs_;
    int32_t id_ = -1;
    ProjectFileDatabase* database_ = nullptr;
    FileInfo info_;
    LocalSymbolDatabase symbols_;
    std::vector<int32_t> scopeOffsets_; // into scopePool_, in signed byte order of the texts
    std::string scopePool_;
    std::vector<int32_t> classOffsets_; // kinds 3 to 6, table order
    const ProjectFileTextSource* textSource_ = nullptr;
    std::unique_ptr<StoredEntry> stored_; // an entry not read yet
    bool entryLost_ = false;
};

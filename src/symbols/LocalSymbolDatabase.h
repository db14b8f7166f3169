// LocalSymbolDatabase: one file's symbols, packed.
//
// A parse leaves a LocalSymbolContainer; `store` flattens it into two byte
// buffers — the symbol table, one framed record per symbol, and the
// relations table, one entry per symbol that has a parent or children — and
// the symbols can be dropped. Anyone holding a record offset (the global
// index, iterators, relations) later rebuilds a symbol from the table on
// demand:
//
//   LocalSymbolDatabase db;
//   db.store(container);                        // symbols get recordOffset
//   auto s = db.readSymbol(container[0]->recordOffset);   // a fresh view
//
// Relations entry, at the offset recorded in the symbol's record:
//   i32 parent record offset (-1 none), i32 child count N, N x i32 child
//   record offsets (-1 for a child that was never stored)
//
// Offsets stay valid until the next store, clear or load. Symbols read from
// the database view its table and must not outlive that.
#pragma once

#include "symbols/model/LocalSymbol.h"
#include "symbols/model/SymbolBuffer.h"

#include <cstdint>
#include <memory>

class BinArchive;
class LocalSymbolContainer;
class ProjectFile;

class LocalSymbolDatabase {
public:
    static constexpr uint32_t kSymbolTableStep = 10240;
    static constexpr uint32_t kRelationsTableStep = 1024;
    // Spare capacity above this is given back after a rebuild or clear.
    static constexpr uint32_t kSlack = 512;

    // `owner` is borrowed (the ProjectFile that holds this database).
    explicit LocalSymbolDatabase(ProjectFile* owner = nullptr);
    LocalSymbolDatabase(const LocalSymbolDatabase&) = delete;
    LocalSymbolDatabase& operator=(const LocalSymbolDatabase&) = delete;
    virtual ~LocalSymbolDatabase() = default;

    // Rebuilds both tables from `symbols`, in container order. Each stored
    // symbol gets `database` = this and its `recordOffset`; symbols with a
    // parent or children get their relations entry and `relationsOffset`.
    // A symbol whose record would pass 65535 bytes is not stored (recordOffset
    // -1); returns how many were left out that way.
    int store(LocalSymbolContainer& symbols);

    // Appends one base-part LocalSymbol per record, in table order (by the
    // container's own add rule), with parent and child pointers resolved
    // among them. Returns false when a garbled record was met; the records
    // before it (and after it, when its frame was sound) are still loaded.
    bool loadAll(LocalSymbolContainer& out) const;

    // Reads the common part of the record at `offset` into `storage` and sets
    // its database and recordOffset. False when there is no sound record there.
    bool readBase(int32_t offset, LocalSymbol& storage) const;
    // The full symbol of the record at `offset`, with its relations loaded
    // (parentOffset, children with null pointers); null for an unknown kind
    // or an unsound record.
    std::unique_ptr<LocalSymbol> readSymbol(int32_t offset) const;
    // Fills parentOffset and the children offsets of `symbol` from its
    // relations entry; false (and nothing set) when the entry is unsound.
    bool loadRelations(LocalSymbol& symbol) const;

    // Empties both tables and gives back most of their memory.
    void clear();
    uint32_t recordCount() const { return symbolTable_.recordCount(); }

    // Writes the database section of a cache file entry.
    void save(BinArchive& out) const;
    // Replaces both tables with the section read from `in` and makes `owner`
    // the owner. Throws StreamBadFormatException for a version other than 1
    // or tables that do not hold together, StreamOverrunException for a short
    // read; the database is unchanged then.
    void load(BinArchive& in, ProjectFile* owner);

    ProjectFile* owner() const { return owner_; }
    void setOwner(ProjectFile* owner) { owner_ = owner; }
    const SymbolBuffer& symbolTable() const { return symbolTable_; }
    const SymbolBuffer& relationsTable() const { return relationsTable_; }
    // For the cache reader, which fills the tables from a file.
    SymbolBuffer& symbolTable() { return symbolTable_; }
    SymbolBuffer& relationsTable() { return relationsTable_; }

private:
    void trim(SymbolBuffer& buffer);

    SymbolBuffer symbolTable_;    // framed records, in container order of the last store
    SymbolBuffer relationsTable_; // relations entries, in container order
    ProjectFile* owner_;
};

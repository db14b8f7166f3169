/*
 * Packs a parse's symbols into two byte buffers and rebuilds symbols from them later. store writes
 * one framed record per symbol through a write stream. Once every stored symbol has its record
 * offset, it writes the relations entries and patches each entry's offset back into the record
 * that owns it. readBase, readSymbol and loadAll walk the symbol table with a bounded read stream
 * and set database and recordOffset on what they build, while loadRelations follows the patched
 * offset into the relations table. The offsets store hands out are what the readers take later, so
 * a new store or clear invalidates them.
 */
#include "symbols/LocalSymbolDatabase.h"

#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"
#include "symbols/model/SymbolRecordFormat.h"
#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

#include <algorithm>
#include <unordered_map>

// The symbol table is framed and the relations table is not; loadBuffer rejects a cached table
// whose framing flag differs from these.
LocalSymbolDatabase::LocalSymbolDatabase(ProjectFile* owner)
    : symbolTable_(true, kSymbolTableStep, kSymbolTableStep),
      relationsTable_(false, 0, kRelationsTableStep), owner_(owner) {}

void LocalSymbolDatabase::trim(SymbolBuffer& buffer) {
    // Capacity is given back only when more than kSlack bytes are spare: size 1000 in capacity
    // 2048 leaves 1048 spare and shrinks to 1000, while capacity 1400 leaves 400 and stays.
    if (buffer.capacity() - buffer.size() > kSlack)
        buffer.shrinkTo(buffer.size());
}

int LocalSymbolDatabase::store(LocalSymbolContainer& symbols) {
    // Symbols read back from this very table view its bytes: rewriting the
    // table in place would overwrite the texts being copied. Such a store
    // builds into a fresh buffer and drops the old one at the end.
    bool aliased = false;
    // A single symbol that does not own its strings and points at this database is enough to need
    // the fresh buffer.
    for (const auto& s : symbols)
        if (!s->ownsStrings() && s->database == this) {
            aliased = true;
            break;
        }
    // previous holds the old bytes through the whole write loop, because aliased symbols read
    // their texts from it; it is destroyed on return.
    SymbolBuffer previous(true, 0, kSymbolTableStep);
    if (aliased)
        symbolTable_.swap(previous);
    // Without a swap, the same buffer is rewritten from offset 0 and its old record count is
    // dropped.
    symbolTable_.setSize(0);
    symbolTable_.setRecordCount(0);
    int skipped = 0;
    {
        SymbolTableWriteStream out(symbolTable_);
        for (const auto& s : symbols) {
            // The entry offset is patched in below, and only for symbols that
            // get an entry: every record starts without one.
            s->relationsOffset = -1;
            // The position before the write is where the record begins, and it becomes the
            // symbol's recordOffset.
            int32_t start = static_cast<int32_t>(out.position());
            if (writeSymbolRecord(out, *s)) {
                s->database = this;
                s->recordOffset = start;
            } else {
                // Clearing database makes offsetOf report -1 for this symbol, so parents and
                // children that point to it write -1.
                s->database = nullptr;
                s->recordOffset = -1;
                ++skipped;
            }
        }
    }
    // Offsets are refreshed only now, so a child stored before its parent
    // still finds the parent's offset.
    auto offsetOf = [this](const LocalSymbol* s) {
        // A parent or child that belongs to another database, or was skipped, resolves to -1.
        return s && s->database == this ? s->recordOffset : -1;
    };
    relationsTable_.setSize(0);
    SymbolTableWriteStream relations(relationsTable_);
    for (const auto& s : symbols) {
        // Skipped symbols, and symbols with neither a parent nor children, get no entry and keep
        // relationsOffset -1.
        if (s->recordOffset < 0 || (!s->parent && s->children.empty()))
            continue;
        s->parentOffset = offsetOf(s->parent);
        for (LocalSymbolChild& child : s->children)
            child.recordOffset = offsetOf(child.symbol);
        // A symbol with 2 children takes 16 bytes here: the parent offset, the count, and two
        // child offsets.
        int32_t entry = static_cast<int32_t>(relations.position());
        relations.writeI32(s->parentOffset);
        relations.writeI32(static_cast<int32_t>(s->children.size()));
        for (const LocalSymbolChild& child : s->children)
            relations.writeI32(child.recordOffset);
        s->relationsOffset = entry;
        // Writes the entry offset into the record already written, at its fixed field, so the
        // record does not have to be rewritten.
        symbolTable_.patchAt(static_cast<uint32_t>(s->recordOffset) +
                                 SymbolRecordFormat::kRelationsOffsetField,
                             entry);
    }
    trim(relationsTable_);
    trim(symbolTable_);
    return skipped;
}

bool LocalSymbolDatabase::loadRelations(LocalSymbol& symbol) const {
    // A symbol with no entry has nothing to load, and that counts as success.
    if (symbol.relationsOffset < 0)
        return true;
    SymbolTableReadStream in(relationsTable_.data(), relationsTable_.size());
    if (static_cast<uint32_t>(symbol.relationsOffset) >= relationsTable_.size())
        return false;
    in.seek(static_cast<uint32_t>(symbol.relationsOffset));
    int32_t parentOffset = in.consumeI32();
    int32_t count = in.consumeI32();
    // Four bytes per child must still be there before anything is allocated.
    if (!in.recordOk() || count < 0 || static_cast<uint32_t>(count) > in.remaining() / 4)
        return false;
    // Fields are assigned only after every check, so a failed load leaves the symbol untouched.
    symbol.parentOffset = parentOffset;
    symbol.children.clear();
    symbol.children.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        symbol.children.push_back({nullptr, in.consumeI32()});
    return true;
}

bool LocalSymbolDatabase::loadAll(LocalSymbolContainer& out) const {
    if (recordCount() == 0)
        return true;
    bool sound = true;
    // The count comes from the table's header; no more records than bytes
    // allow can be there.
    size_t expected =
        std::min<size_t>(recordCount(), symbolTable_.size() / SymbolRecordFormat::kMinRecordLength);
    // Maps record offsets to loaded symbols, so that parent and child offsets can become pointers
    // once all records are read.
    std::unordered_map<int32_t, LocalSymbol*> byOffset;
    byOffset.reserve(expected);
    std::vector<LocalSymbol*> loaded;
    loaded.reserve(expected);
    SymbolTableReadStream in(symbolTable_.data(), symbolTable_.size());
    while (!in.atEnd()) {
        // A frame that cannot be entered gives no position for the next record, so reading stops
        // there.
        if (!in.enterRecord()) {
            sound = false;
            break;
        }
        int32_t offset = static_cast<int32_t>(in.recordStart());
        auto symbol = std::make_unique<LocalSymbol>(in);
        bool ok = in.recordOk();
        // The frame is left before the check, so a record with unsound content is skipped and the
        // loop goes on to the next frame.
        in.leaveRecord(true);
        if (!ok) {
            sound = false;
            continue;
        }
        symbol->database = const_cast<LocalSymbolDatabase*>(this);
        symbol->recordOffset = offset;
        // An unsound relations entry is dropped, not the symbol.
        if (!loadRelations(*symbol)) {
            sound = false;
            symbol->relationsOffset = -1;
        }
        LocalSymbol* raw = out.add(std::move(symbol));
        byOffset.emplace(offset, raw);
        loaded.push_back(raw);
    }
    // Pointers are resolved in a second pass because a parent or child record may come later in
    // the table; an offset that matches no loaded record leaves the pointer null.
    for (LocalSymbol* s : loaded) {
        if (s->parentOffset != -1) {
            auto it = byOffset.find(s->parentOffset);
            if (it != byOffset.end())
                s->parent = it->second;
        }
        for (LocalSymbolChild& child : s->children) {
            if (child.recordOffset == -1)
                continue;
            auto it = byOffset.find(child.recordOffset);
            if (it != byOffset.end())
                child.symbol = it->second;
        }
    }
    return sound;
}

// Fills only the base part, into the caller's storage, and loads no relations.
bool LocalSymbolDatabase::readBase(int32_t offset, LocalSymbol& storage) const {
    if (offset < 0 || static_cast<uint32_t>(offset) >= symbolTable_.size())
        return false;
    SymbolTableReadStream in(symbolTable_.data(), symbolTable_.size(),
                             static_cast<uint32_t>(offset));
    if (!in.enterRecord())
        return false;
    storage.readBase(in);
    if (!in.recordOk())
        return false;
    storage.database = const_cast<LocalSymbolDatabase*>(this);
    storage.recordOffset = offset;
    return true;
}

std::unique_ptr<LocalSymbol> LocalSymbolDatabase::readSymbol(int32_t offset) const {
    if (offset < 0 || static_cast<uint32_t>(offset) >= symbolTable_.size())
        return nullptr;
    SymbolTableReadStream in(symbolTable_.data(), symbolTable_.size(),
                             static_cast<uint32_t>(offset));
    std::unique_ptr<LocalSymbol> symbol = ::readSymbol(in, false);
    if (!symbol)
        return nullptr;
    symbol->database = const_cast<LocalSymbolDatabase*>(this);
    symbol->recordOffset = offset;
    // An unsound relations entry is dropped, and the symbol is still returned.
    if (!loadRelations(*symbol))
        symbol->relationsOffset = -1;
    return symbol;
}

void LocalSymbolDatabase::clear() {
    symbolTable_.setSize(0);
    symbolTable_.setRecordCount(0);
    relationsTable_.setSize(0);
    relationsTable_.setRecordCount(0);
    // Capacity is cut to kSlack rather than to zero, so each table keeps up to 512 bytes.
    if (relationsTable_.capacity() > kSlack)
        relationsTable_.shrinkTo(kSlack);
    if (symbolTable_.capacity() > kSlack)
        symbolTable_.shrinkTo(kSlack);
}

// Feeds arbitrary bytes to the symbol-table readers: the first byte splits
// the input into a symbol table and a relations table, which are then walked
// by every reader (loadAll, both iterators, readSymbol with each rendering).
#include "symbols/FilterFinder.h"
#include "symbols/LocalDatabaseIterator.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 1 << 20)
        return 0;
    size_t split = data[0] * (size - 1) / 255;
    const uint8_t* table = data + 1;
    LocalSymbolDatabase db;
    // A record count that may lie, as a damaged header would.
    db.symbolTable().assign(table, static_cast<uint32_t>(split), static_cast<uint32_t>(size));
    db.relationsTable().assign(table + split, static_cast<uint32_t>(size - 1 - split), 0);

    LocalSymbolContainer all;
    db.loadAll(all);

    StringX text;
    LocalDatabaseIterator_Full it(db);
    for (it.first(); !it.isDone(); it.next()) {
        std::unique_ptr<LocalSymbol> s = it.currentSymbol();
        if (!s)
            continue;
        s->getDisplayName(text);
        s->getQualifiedDisplay(text, "::");
        for (int i = 0; i < s->scopePartCount(); ++i)
            s->scopePart(i);
        if (auto* f = dynamic_cast<LocalSymbol_FuncBase*>(s.get())) {
            f->getSignature(text);
            f->getMatchSignature(text);
            f->getIdentityKey(text);
        }
    }
    FilterFinder finder("*a b::c");
    LocalDatabaseIterator_Filter filter(db, finder);
    for (filter.first(); !filter.isDone(); filter.next())
        filter.currentSymbol();
    return 0;
}

/*
 * Implements the two iterators over a LocalSymbolDatabase's symbol table. The full one walks
 * records in place by their length prefixes. The filter one reads every record's base part once in
 * its constructor and keeps the offsets whose qualified name the finder accepts. Both answer
 * currentBase and currentSymbol by asking the database to read the record at currentOffset.
 */
#include "symbols/LocalDatabaseIterator.h"

#include "symbols/FilterFinder.h"
#include "symbols/model/SymbolRecordFormat.h"
#include "symbols/model/SymbolTableReadStream.h"

#include <cassert>

bool LocalDatabaseIterator::currentBase(LocalSymbol& storage) const {
    assert(!isDone());
    return database_.readBase(currentOffset(), storage);
}

std::unique_ptr<LocalSymbol> LocalDatabaseIterator::currentSymbol() const {
    assert(!isDone());
    return database_.readSymbol(currentOffset());
}

LocalDatabaseIterator_Full::LocalDatabaseIterator_Full(const LocalSymbolDatabase& database)
    : LocalDatabaseIterator(database) {
    first();
}

void LocalDatabaseIterator_Full::first() {
    position_ = 0;
}

void LocalDatabaseIterator_Full::setPosition(int n) {
    first();
    // Positioning is linear: it steps through n records from the start.
    for (int i = 0; i < n && !isDone(); ++i)
        next();
}

void LocalDatabaseIterator_Full::next() {
    assert(!isDone());
    const SymbolBuffer& table = database_.symbolTable();
    uint32_t left = table.size() - position_;
    // Each record begins with its length as two little-endian bytes, so 0x10 0x00 means the next
    // record starts 16 bytes on; fewer than two bytes left gives length 0.
    uint32_t length = left >= 2 ? table.data()[position_] | (table.data()[position_ + 1] << 8) : 0;
    // A length that cannot be right ends the walk rather than looping or
    // stepping outside the table.
    if (length < SymbolRecordFormat::kMinRecordLength || length > left)
        position_ = table.size();
    else
        position_ += length;
}

bool LocalDatabaseIterator_Full::isDone() const {
    return position_ >= database_.symbolTable().size();
}

int LocalDatabaseIterator_Full::count() const {
    // This is the database's record count, not a count of the records this walk would visit.
    return static_cast<int>(database_.recordCount());
}

int32_t LocalDatabaseIterator_Full::currentOffset() const {
    assert(!isDone());
    return static_cast<int32_t>(position_);
}

LocalDatabaseIterator_Filter::LocalDatabaseIterator_Filter(const LocalSymbolDatabase& database,
                                                           const FilterFinder& finder)
    : LocalDatabaseIterator(database) {
    const SymbolBuffer& table = database.symbolTable();
    SymbolTableReadStream in(table.data(), table.size());
    LocalSymbol view;
    StringX qualified;
    while (!in.atEnd() && in.enterRecord()) {
        int32_t offset = static_cast<int32_t>(in.recordStart());
        view.readBase(in);
        // Soundness is taken before leaving the record; an unsound record is skipped, but the walk
        // goes on.
        bool ok = in.recordOk();
        in.leaveRecord(true);
        if (!ok)
            continue;
        // Mode 1 is FilterMatchMode::Qualified.
        if (finder.match(view.getQualifiedName(qualified), 1))
            offsets_.push_back(offset);
    }
}

void LocalDatabaseIterator_Filter::setPosition(int n) {
    // A negative n clamps to the first item; an n past the end leaves the iterator done.
    index_ = n < 0 ? 0 : static_cast<size_t>(n);
}

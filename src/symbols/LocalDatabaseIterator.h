// Iterators over the records of one LocalSymbolDatabase.
//
//   LocalDatabaseIterator_Full all(db);
//   for (all.first(); !all.isDone(); all.next())
//       use(all.currentOffset());
//
//   FilterFinder finder("*count");
//   LocalDatabaseIterator_Filter some(db, finder);   // qualified-name matches
//
// Both borrow the database, which must outlive them and stay unchanged
// (no store, clear or load) while they are used. Symbols they hand out view
// the database's table.
#pragma once

#include "symbols/LocalSymbolDatabase.h"

#include <cstdint>
#include <memory>
#include <vector>

class FilterFinder;

class LocalDatabaseIterator {
public:
    explicit LocalDatabaseIterator(const LocalSymbolDatabase& database) : database_(database) {}
    virtual ~LocalDatabaseIterator() = default;
    LocalDatabaseIterator(const LocalDatabaseIterator&) = delete;
    LocalDatabaseIterator& operator=(const LocalDatabaseIterator&) = delete;

    // Moves to the first item (done at once when there is none).
    virtual void first() = 0;
    // Moves to the n-th item from the start; done when there are fewer.
    virtual void setPosition(int n) = 0;
    // REQUIRES: !isDone().
    virtual void next() = 0;
    virtual bool isDone() const = 0;
    virtual int count() const = 0;
    // Record offset of the current item. REQUIRES: !isDone().
    virtual int32_t currentOffset() const = 0;
    // The current record's base part into `storage`; false when it is unsound.
    // REQUIRES: !isDone().
    bool currentBase(LocalSymbol& storage) const;
    // A new full symbol for the current record; null for an unknown kind.
    // REQUIRES: !isDone().
    std::unique_ptr<LocalSymbol> currentSymbol() const;

protected:
    const LocalSymbolDatabase& database_;
};

// Every record in table order.
class LocalDatabaseIterator_Full : public LocalDatabaseIterator {
public:
    explicit LocalDatabaseIterator_Full(const LocalSymbolDatabase& database);

    void first() override;
    void setPosition(int n) override;
    void next() override;
    bool isDone() const override;
    int count() const override;
    int32_t currentOffset() const override;

private:
    uint32_t position_ = 0; // start of the current record; the table size when done
};

// The records whose qualified name (scope 0x86 name) the finder accepts in
// qualified mode, found once at construction, in table order.
class LocalDatabaseIterator_Filter : public LocalDatabaseIterator {
public:
    // The finder is used only during construction.
    LocalDatabaseIterator_Filter(const LocalSymbolDatabase& database, const FilterFinder& finder);

    void first() override { index_ = 0; }
    void setPosition(int n) override;
    void next() override { ++index_; }
    bool isDone() const override { return index_ >= offsets_.size(); }
    int count() const override { return static_cast<int>(offsets_.size()); }
    int32_t currentOffset() const override { return offsets_[index_]; }

private:
    std::vector<int32_t> offsets_; // accepted record offsets, ascending
    size_t index_ = 0;
};

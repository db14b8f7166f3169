// GlobalIndexBulkBuild: indexes many files at once, sorting every entry
// one time instead of merging file by file.
//
// A first load queues the symbols of thousands of files. Each queued symbol
// keeps its file id, record offset and the numbers of its name and scope in
// an IndexTextTable; build() ranks the distinct texts once and orders the
// entries by those ranks with stable counting sorts, then hands each index
// set its own share: the index sets of the database and of the views, and
// within one set the types and top-level types, are subsets of one sorted
// sequence, so they are cut from it rather than sorted again.
//
//   GlobalIndexBulkBuild bulk;
//   bulk.add(fileId, *symbol, 0b011);        // into sets 0 and 1
//   ...
//   SymbolIndexSet* sets[] = {&database, &workspace, &library};
//   bulk.build(sets, files);                 // merged into what they hold
//
// Entries equal in name, scope and kind keep the order they were queued in.
#pragma once

#include "symbols/index/IndexTextTable.h"
#include "symbols/index/SymbolIndexSet.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class LocalSymbol;
class SymbolTableLookup;

class GlobalIndexBulkBuild {
public:
    // Page bits: allSymbols, types and topLevelTypes of each set, for at
    // most kMaxSets sets in 32 bits.
    static constexpr unsigned kPagesPerSet = 3;
    static constexpr unsigned kMaxSets = 8;

    // Queues a stored symbol of `fileId` for the sets whose bit is in
    // `sets` (bit i: the i-th set given to build). Symbols the indexes do
    // not take are ignored.
    void add(int32_t fileId, const LocalSymbol& symbol, unsigned sets,
             const SymbolTableLookup& files);
    // Drops the queued symbols of `fileId` (its table is being replaced).
    void removeFile(int32_t fileId);
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }

    // Sorts the queue into the all-symbols, types and top-level-types pages
    // of `sets`, merged with the entries they already hold, and empties the
    // queue. The namespace trees are not touched. `jobs` threads may share
    // the sorting; the result is the same for every count.
    void build(std::span<SymbolIndexSet* const> sets, const SymbolTableLookup& files,
               unsigned jobs = 1);

private:
    struct Item {
        int32_t fileId;
        int32_t recordOffset;
        uint32_t name; // text numbers
        uint32_t scope;
        uint8_t kind;
        uint8_t bits; // SymbolIndexSet::IndexBits
        uint8_t sets;
    };
    // The word starts of one distinct name: [first, first + count) of wordTails_.
    struct NameWords {
        uint32_t first = 0;
        uint32_t count = 0;
        bool known = false;
    };
    struct WordTail {
        uint32_t text; // the name from the word start on
        uint8_t offset;
    };

    static constexpr unsigned kPageNeeds[kPagesPerSet] = {
        SymbolIndexSet::Indexed, SymbolIndexSet::Type, SymbolIndexSet::TopLevelType};

    static uint32_t pagesOf(const Item& item, size_t setCount);
    void learnWords(uint32_t name);
    uint32_t internScope(std::string_view scope);
    std::vector<uint32_t> sortedByScopeAndKind(const std::vector<uint32_t>& rank,
                                               uint32_t rankCount) const;

    IndexTextTable texts_;
    std::vector<Item> items_;
    std::vector<NameWords> nameWords_; // by text number
    std::vector<WordTail> wordTails_;
    std::vector<int> positions_;    // scratch
    std::string name_;              // scratch: the name being split
    std::vector<bool> queuedFiles_; // by file id: some item of the file is queued
    uint32_t lastScope_ = UINT32_MAX;
};

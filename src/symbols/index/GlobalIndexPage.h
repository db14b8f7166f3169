// GlobalIndexPage: a sorted index of symbols by name, and a search result.
//
// An entry is only {file id, record offset}: names are read from the files'
// symbol tables when entries are compared or shown, so no name is stored
// twice. A page with a splitter also keeps a word array, one entry per word
// start of each name (GlobalIndexSubstringFilter.h), for "*word" lookups.
//
//   GlobalIndexPage all({.capacity = 20000, .growBy = 20000, .withSplitter = true});
//   all.beginUpdate();
//   for (symbol : container) all.add(*symbol, fileId, files);
//   all.endUpdate();
//
//   GlobalIndexPage result; // a search result
//   result.search(files, FilterFinder("wnd proc"), all);
//   for (const GlobalIndexEntry& e : result.effectivePage().names().entries()) ...
//
// When a filter asks for nothing in particular ("*", "  "), `search` sets
// matchAll() instead of copying the source: effectivePage() is then the
// source page itself.
#pragma once

#include "symbols/index/GlobalIndexArray.h"
#include "symbols/index/SymbolTableLookup.h"

#include <memory>
#include <string_view>
#include <vector>

class FilterFinder;
class LocalSymbol;

// The sizes and arrays of a page. The defaults make a search result page.
struct GlobalIndexPageOptions {
    static constexpr uint32_t kResultCapacity = 5000;

    uint32_t capacity = kResultCapacity; // entries held before the first growth
    uint32_t growBy = kResultCapacity;   // entries added at each growth
    bool withSplitter = false;           // keeps the word array for "*word" lookups
};

class GlobalIndexPage {
public:
    explicit GlobalIndexPage(GlobalIndexPageOptions options = {});
    virtual ~GlobalIndexPage() = default;
    GlobalIndexPage(const GlobalIndexPage&) = delete;
    GlobalIndexPage& operator=(const GlobalIndexPage&) = delete;

    void beginUpdate();
    // Queues `symbol` (stored: its recordOffset is set) of file `fileId`;
    // one word-array entry per word start of its name as well when the page
    // has a splitter. Outside an update the entry is merged at once.
    void add(const LocalSymbol& symbol, int32_t fileId, const SymbolTableLookup& files);
    // Removes every entry of `fileId` from both arrays, keeping the order.
    void removeFile(int32_t fileId);
    // Merges the queued insertions and ends the update.
    void endUpdate();
    void clear();
    // Merges entries already in index order into both arrays (`words` is
    // dropped by a page without a splitter); existing entries go first
    // among equals.
    // An empty page shares the given arrays rather than copying them.
    void mergeSorted(GlobalIndexRun<GlobalIndexEntry>::Ptr names,
                     GlobalIndexRun<GlobalIndexWordEntry>::Ptr words,
                     const SymbolTableLookup& files);
    bool updating() const { return updating_; }

    // What the page's two arrays hold, as shared handles: pages with equal
    // handles hold the very same entries.
    struct Arrays {
        std::shared_ptr<const void> names;
        std::shared_ptr<const void> words;
        bool operator==(const Arrays&) const = default;
    };
    Arrays arrays() const;
    // Takes the entries of `other`, a page of the same kind, as they are:
    // when this page held what `other` held before a merge and would merge
    // the same entries, the result is `other`'s, and sharing it saves both
    // the merge and the memory.
    void shareArraysOf(const GlobalIndexPage& other);

    bool hasWordArray() const { return wordArray_ != nullptr; }
    const GlobalIndexPage_StartsWith& names() const { return nameArray_; }
    // The word array; an empty one for a page without a splitter.
    const GlobalIndexPage_Substring& words() const;
    uint32_t count() const { return nameArray_.count(); }

    // Name-array entries whose name begins with `text` (name order).
    GlobalIndexRange prefixRange(std::string_view text, const SymbolTableLookup& files) const;
    // Word-array entries whose name from the word start begins with `text`.
    GlobalIndexRange wordRange(std::string_view text, const SymbolTableLookup& files) const;
    // Name-array entries whose whole name equals `text` (name order).
    GlobalIndexRange exactRange(std::string_view text, const SymbolTableLookup& files) const;

    GlobalIndexEntry nameEntryAt(uint32_t i) const { return nameArray_.at(i); }
    GlobalIndexEntry wordEntryAt(uint32_t i) const;

    // Fills this page (a result page) with the entries of `source` that
    // `finder` accepts; see the file comment for matchAll.
    void search(const SymbolTableLookup& files, const FilterFinder& finder,
                const GlobalIndexPage& source);
    bool matchAll() const { return matchAll_; }
    const GlobalIndexPage* sourcePage() const { return sourcePage_; }
    const GlobalIndexPage& effectivePage() const {
        return matchAll_ && sourcePage_ ? *sourcePage_ : *this;
    }

    // Replaces the names with `entries`, sorting them into name order first
    // (ties by file id and record offset); with `dropDuplicates`, repeated
    // entries keep one copy. For result pages.
    void assignEntries(std::vector<GlobalIndexEntry>&& entries, const SymbolTableLookup& files,
                       bool alreadySorted, bool dropDuplicates);

    // Bytes held by the entry arrays.
    size_t memoryBytes() const;

    // The sort key of a name-array entry, read from its record.
    static GlobalIndexSortKey keyOf(const GlobalIndexEntry& entry, const SymbolTableLookup& files);
    static GlobalIndexSortKey keyOf(const GlobalIndexWordEntry& entry,
                                    const SymbolTableLookup& files);

private:
    GlobalIndexPage_StartsWith nameArray_;
    std::unique_ptr<GlobalIndexPage_Substring> wordArray_; // with a splitter only
    bool updating_ = false;
    const SymbolTableLookup* files_ = nullptr; // of the latest add
    std::vector<int> positions_;               // scratch: word starts of the name being added
    const GlobalIndexPage* sourcePage_ = nullptr;
    bool matchAll_ = false;
};

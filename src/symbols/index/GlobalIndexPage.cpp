/*
 * Implements GlobalIndexPage over a name array and an optional word array whose entries hold only
 * {file id, record offset} (plus a character offset for words); every sort key is reread from the
 * stored record through a SymbolTableLookup whenever entries are compared. Changes run through
 * beginUpdate, add and endUpdate: add records the lookup so that endUpdate can rebuild keys while
 * merging what was queued. mergeSorted and shareArraysOf take entries already in index order. The
 * range lookups bisect the arrays with NameOrder comparisons. assignEntries fills a result page's
 * name array.
 */
#include "symbols/index/GlobalIndexPage.h"

#include "symbols/GlobalIndexSubstringFilter.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/index/GlobalIndexIterator.h"

namespace {

// One shared empty word array, built on first use, so that words() can return a reference on a
// page without a splitter and callers need no null check.
const GlobalIndexPage_Substring& emptyWordArray() {
    static const GlobalIndexPage_Substring empty(1, 1);
    return empty;
}

} // namespace

GlobalIndexPage::GlobalIndexPage(GlobalIndexPageOptions options)
    : nameArray_(options.capacity, options.growBy) {
    if (options.withSplitter)
        wordArray_ = std::make_unique<GlobalIndexPage_Substring>(options.capacity, options.growBy);
}

const GlobalIndexPage_Substring& GlobalIndexPage::words() const {
    return wordArray_ ? *wordArray_ : emptyWordArray();
}

// A file with no symbol table yields a default key. The returned views point into that file's
// table and hold only while the table is unchanged.
GlobalIndexSortKey GlobalIndexPage::keyOf(const GlobalIndexEntry& entry,
                                          const SymbolTableLookup& files) {
    const LocalSymbolDatabase* db = files.symbolTableOf(entry.fileId);
    if (!db)
        return {};
    RecordKey k = RecordKey::read(db->symbolTable(), entry.recordOffset);
    return {k.name, k.scope, k.kind};
}

// The word key is the name key with the first charOffset characters cut off: for name "OnPaint"
// and offset 2 the name part is "Paint". An offset past the end of the name gives an empty name
// rather than letting substr throw out_of_range.
GlobalIndexSortKey GlobalIndexPage::keyOf(const GlobalIndexWordEntry& entry,
                                          const SymbolTableLookup& files) {
    GlobalIndexSortKey k = keyOf(GlobalIndexEntry{entry.fileId, entry.recordOffset}, files);
    k.name =
        entry.charOffset <= k.name.size() ? k.name.substr(entry.charOffset) : std::string_view();
    return k;
}

// The character offset is dropped, so word hits come back in the same shape as name hits. On a
// page without a splitter this reads the shared empty array.
GlobalIndexEntry GlobalIndexPage::wordEntryAt(uint32_t i) const {
    const GlobalIndexWordEntry& e = words().at(i);
    return {e.fileId, e.recordOffset};
}

void GlobalIndexPage::beginUpdate() {
    updating_ = true;
    nameArray_.beginUpdate();
    if (wordArray_)
        wordArray_->beginUpdate();
}

void GlobalIndexPage::add(const LocalSymbol& symbol, int32_t fileId,
                          const SymbolTableLookup& files) {
    if (symbol.recordOffset < 0)
        return; // never stored: no record to point at
    files_ = &files;
    // The key views the stored record, not the symbol: a parser's symbol
    // owns its texts and is gone long before a batch's endUpdate sorts them.
    GlobalIndexSortKey key = keyOf(GlobalIndexEntry{fileId, symbol.recordOffset}, files);
    if (key.kind < 0)
        return; // no sound record at that offset
    // The key reader lets the array compare this entry against entries it already holds, whose
    // keys are not stored.
    nameArray_.add(GlobalIndexEntry{fileId, symbol.recordOffset}, key,
                   [&files](const GlobalIndexEntry& e) { return keyOf(e, files); });
    if (!wordArray_)
        return;
    // split fills positions_ with the word starts of the name. Each start p becomes one word entry
    // keyed by the name from p on, with the same scope and kind.
    GlobalIndexSubstringFilter_SmartSubStrings::split(key.name, positions_);
    for (int p : positions_) {
        GlobalIndexSortKey wordKey{key.name.substr(size_t(p)), key.scope, key.kind};
        wordArray_->add(GlobalIndexWordEntry{fileId, symbol.recordOffset, uint8_t(p)}, wordKey,
                        [&files](const GlobalIndexWordEntry& e) { return keyOf(e, files); });
    }
}

void GlobalIndexPage::removeFile(int32_t fileId) {
    nameArray_.removeFile(fileId);
    if (wordArray_)
        wordArray_->removeFile(fileId);
}

void GlobalIndexPage::endUpdate() {
    // Queued entries exist only after an add, which recorded the lookup.
    if (files_) {
        const SymbolTableLookup& files = *files_;
        nameArray_.endUpdate([&files](const GlobalIndexEntry& e) { return keyOf(e, files); });
        if (wordArray_)
            wordArray_->endUpdate(
                [&files](const GlobalIndexWordEntry& e) { return keyOf(e, files); });
    }
    // Cleared even when nothing was added and the arrays had nothing to merge.
    updating_ = false;
}

void GlobalIndexPage::mergeSorted(GlobalIndexRun<GlobalIndexEntry>::Ptr names,
                                  GlobalIndexRun<GlobalIndexWordEntry>::Ptr words,
                                  const SymbolTableLookup& files) {
    // Keys of both the held and the incoming entries are read through `files`. Without a word
    // array, `words` is released unmerged when this call returns.
    nameArray_.mergeSorted(std::move(names),
                           [&files](const GlobalIndexEntry& e) { return keyOf(e, files); });
    if (wordArray_)
        wordArray_->mergeSorted(
            std::move(words), [&files](const GlobalIndexWordEntry& e) { return keyOf(e, files); });
}

GlobalIndexPage::Arrays GlobalIndexPage::arrays() const {
    // A missing word array gives a null handle, so two pages without splitters compare equal on
    // that half.
    return {nameArray_.entriesHandle(), wordArray_ ? wordArray_->entriesHandle() : nullptr};
}

void GlobalIndexPage::shareArraysOf(const GlobalIndexPage& other) {
    // The word entries are shared only when both pages have a word array. Otherwise this page
    // keeps its own word array.
    nameArray_.shareEntriesOf(other.nameArray_);
    if (wordArray_ && other.wordArray_)
        wordArray_->shareEntriesOf(*other.wordArray_);
}

void GlobalIndexPage::clear() {
    nameArray_.clear();
    if (wordArray_)
        wordArray_->clear();
    // Forgetting the source and matchAll makes effectivePage() this page again.
    sourcePage_ = nullptr;
    matchAll_ = false;
}

GlobalIndexRange GlobalIndexPage::prefixRange(std::string_view text,
                                              const SymbolTableLookup& files) const {
    // comparePrefix returns 0 for every name that begins with `text`. Those names lie together in
    // name order, so the range is that contiguous run.
    return nameArray_.range([&](const GlobalIndexEntry& e) {
        return NameOrder::comparePrefix(keyOf(e, files).name, text);
    });
}

GlobalIndexRange GlobalIndexPage::wordRange(std::string_view text,
                                            const SymbolTableLookup& files) const {
    return words().range([&](const GlobalIndexWordEntry& e) {
        return NameOrder::comparePrefix(keyOf(e, files).name, text);
    });
}

GlobalIndexRange GlobalIndexPage::exactRange(std::string_view text,
                                             const SymbolTableLookup& files) const {
    // The full compare yields 0 only for names equal to `text` up to ASCII case.
    return nameArray_.range(
        [&](const GlobalIndexEntry& e) { return NameOrder::compare(keyOf(e, files).name, text); });
}

void GlobalIndexPage::assignEntries(std::vector<GlobalIndexEntry>&& entries,
                                    const SymbolTableLookup& files, bool alreadySorted,
                                    bool dropDuplicates) {
    if (!alreadySorted) {
        struct Keyed {
            uint64_t lead;
            GlobalIndexSortKey key;
            GlobalIndexEntry entry;
        };
        // Each key is read once into Keyed instead of once per comparison.
        std::vector<Keyed> keyed;
        keyed.reserve(entries.size());
        for (const GlobalIndexEntry& e : entries) {
            GlobalIndexSortKey k = keyOf(e, files);
            keyed.push_back({NameOrder::leadKey(k.name), k, e});
        }
        // The lead key of the name is tested first, then the full key, then file id and record
        // offset. Those last two make the order total, so repeated entries end up adjacent.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.lead != b.lead)
                return a.lead < b.lead;
            if (int d = GlobalIndexPage_StartsWith::compareKeys(a.key, b.key))
                return d < 0;
            if (a.entry.fileId != b.entry.fileId)
                return a.entry.fileId < b.entry.fileId;
            return a.entry.recordOffset < b.entry.recordOffset;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            entries[i] = keyed[i].entry;
    }
    // std::unique removes only adjacent repeats. With alreadySorted, a repeat that is not next to
    // its twin stays.
    if (dropDuplicates)
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    nameArray_.assignSorted(std::move(entries));
}

size_t GlobalIndexPage::memoryBytes() const {
    return nameArray_.memoryBytes() + (wordArray_ ? wordArray_->memoryBytes() : 0);
}

#include "symbols/index/GlobalIndexBulkBuild.h"

#include "symbols/GlobalIndexSubstringFilter.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/index/GlobalIndexPage.h"
#include "symbols/index/SymbolIndexSet.h"
#include "symbols/model/LocalSymbol.h"

#include <string>

namespace {

// Stable counting sort of `order` by key(item) in [0, keyCount).
template <class Key> void countingSort(std::vector<uint32_t>& order, uint32_t keyCount, Key&& key) {
    std::vector<uint32_t> start(size_t(keyCount) + 1, 0);
    for (uint32_t i : order)
        ++start[key(i) + 1];
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<uint32_t> sorted(order.size());
    for (uint32_t i : order)
        sorted[start[key(i)]++] = i;
    order.swap(sorted);
}

} // namespace

void GlobalIndexBulkBuild::add(int32_t fileId, const LocalSymbol& symbol, unsigned sets,
                               const SymbolTableLookup& files) {
    const unsigned bits = SymbolIndexSet::indexBitsOf(symbol);
    if (!(bits & SymbolIndexSet::Indexed) || sets == 0)
        return;
    // Keyed like every later comparison: by the stored record. Its texts
    // are copied, as the file may be reparsed before build().
    const GlobalIndexSortKey key =
        GlobalIndexPage::keyOf(GlobalIndexEntry{fileId, symbol.recordOffset}, files);
    if (key.kind < 0 || fileId < 0)
        return;
    Item item{fileId,
              symbol.recordOffset,
              texts_.intern(key.name),
              internScope(key.scope),
              static_cast<uint8_t>(key.kind),
              static_cast<uint8_t>(bits),
              static_cast<uint8_t>(sets)};
    learnWords(item.name);
    items_.push_back(item);
    if (queuedFiles_.size() <= size_t(fileId))
        queuedFiles_.resize(size_t(fileId) + 1, false);
    queuedFiles_[size_t(fileId)] = true;
}

uint32_t GlobalIndexBulkBuild::internScope(std::string_view scope) {
    // The symbols of a class come one after another with the same scope.
    if (lastScope_ < texts_.size() && texts_.text(lastScope_) == scope)
        return lastScope_;
    lastScope_ = texts_.intern(scope);
    return lastScope_;
}

void GlobalIndexBulkBuild::learnWords(uint32_t name) {
    if (nameWords_.size() <= name)
        nameWords_.resize(texts_.size());
    if (nameWords_[name].known)
        return;
    // Interning a tail may move the text table's bytes: split a copy.
    const std::string text(texts_.text(name));
    GlobalIndexSubstringFilter_SmartSubStrings::split(text, positions_);
    const uint32_t first = static_cast<uint32_t>(wordTails_.size());
    for (int p : positions_) {
        const uint32_t tail =
            p == 0 ? name : texts_.intern(std::string_view(text).substr(size_t(p)));
        wordTails_.push_back({tail, static_cast<uint8_t>(p)});
    }
    nameWords_[name] = {first, static_cast<uint32_t>(wordTails_.size() - first), true};
}

void GlobalIndexBulkBuild::removeFile(int32_t fileId) {
    if (fileId < 0 || size_t(fileId) >= queuedFiles_.size() || !queuedFiles_[size_t(fileId)])
        return;
    std::erase_if(items_, [fileId](const Item& item) { return item.fileId == fileId; });
    queuedFiles_[size_t(fileId)] = false;
}

std::vector<uint32_t> GlobalIndexBulkBuild::sortedByScopeAndKind(const std::vector<uint32_t>& rank,
                                                                 uint32_t rankCount) const {
    std::vector<uint32_t> order(items_.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Least significant key first; each pass keeps the order of the last.
    countingSort(order, 256, [this](uint32_t i) { return uint32_t(items_[i].kind); });
    countingSort(order, rankCount, [&](uint32_t i) { return rank[items_[i].scope]; });
    return order;
}

void GlobalIndexBulkBuild::build(std::span<SymbolIndexSet* const> sets,
                                 const SymbolTableLookup& files) {
    if (items_.empty())
        return;
    uint32_t rankCount = 0;
    const std::vector<uint32_t> rank = texts_.ranks(rankCount);
    const std::vector<uint32_t> byScope = sortedByScopeAndKind(rank, rankCount);

    std::vector<uint32_t> byName = byScope;
    countingSort(byName, rankCount, [&](uint32_t i) { return rank[items_[i].name]; });

    // Word entries: every word start of every item, by the rank of the name
    // from that start on; the same stable pass over the scope order.
    struct Word {
        uint32_t item;
        uint8_t offset;
    };
    std::vector<uint32_t> start(size_t(rankCount) + 1, 0);
    for (uint32_t i : byScope) {
        const NameWords& w = nameWords_[items_[i].name];
        for (uint32_t t = w.first; t < w.first + w.count; ++t)
            ++start[rank[wordTails_[t].text] + 1];
    }
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<Word> words(start.back());
    for (uint32_t i : byScope) {
        const NameWords& w = nameWords_[items_[i].name];
        for (uint32_t t = w.first; t < w.first + w.count; ++t)
            words[start[rank[wordTails_[t].text]]++] = {i, wordTails_[t].offset};
    }

    for (size_t s = 0; s < sets.size() && s < kMaxSets; ++s) {
        const unsigned setBit = 1u << s;
        auto fill = [&](GlobalIndexDatabase& index, unsigned needed) {
            auto takes = [&](const Item& item) {
                return (item.sets & setBit) && (item.bits & needed) == needed;
            };
            std::vector<GlobalIndexEntry> names;
            for (uint32_t i : byName)
                if (takes(items_[i]))
                    names.push_back({items_[i].fileId, items_[i].recordOffset});
            std::vector<GlobalIndexWordEntry> wordEntries;
            for (const Word& w : words)
                if (takes(items_[w.item]))
                    wordEntries.push_back(
                        {items_[w.item].fileId, items_[w.item].recordOffset, w.offset});
            index.mergeSorted(std::move(names), std::move(wordEntries), files);
        };
        fill(sets[s]->allSymbols, SymbolIndexSet::Indexed);
        fill(sets[s]->types, SymbolIndexSet::Type);
        fill(sets[s]->topLevelTypes, SymbolIndexSet::TopLevelType);
    }

    items_.clear();
    items_.shrink_to_fit();
    texts_.clear();
    nameWords_.clear();
    wordTails_.clear();
    queuedFiles_.clear();
    lastScope_ = UINT32_MAX;
}

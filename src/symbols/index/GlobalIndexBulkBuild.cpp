#include "symbols/index/GlobalIndexBulkBuild.h"

#include "core/OrderedWork.h"
#include "symbols/GlobalIndexSubstringFilter.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/index/GlobalIndexPage.h"
#include "symbols/index/SymbolIndexSet.h"
#include "symbols/model/LocalSymbol.h"

#include <algorithm>
#include <array>
#include <memory>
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

// Sorted entries, each with the pages that take it (one bit per page).
template <class Entry> class Tagged {
public:
    using Shared = typename GlobalIndexRun<Entry>::Ptr;

    void reserve(size_t n) {
        all_.reserve(n);
        pages_.reserve(n);
    }
    void resize(size_t n) {
        all_.resize(n);
        pages_.resize(n);
    }
    void add(const Entry& entry, uint32_t pages) {
        all_.push_back(entry);
        pages_.push_back(pages);
        count(pages);
    }
    void set(size_t i, const Entry& entry, uint32_t pages) {
        all_[i] = entry;
        pages_[i] = pages;
        count(pages);
    }
    // The entries page `bit` takes, in order; every page that takes them
    // all shares one array.
    Shared take(unsigned bit) {
        const size_t total = whole_ ? whole_->size() : all_.size();
        if (counts_[bit] == total) {
            if (!whole_)
                whole_ = GlobalIndexRun<Entry>::owning(std::move(all_));
            return whole_;
        }
        const std::span<const Entry> all = whole_ ? whole_->all() : std::span<const Entry>(all_);
        std::vector<Entry> out;
        out.reserve(counts_[bit]);
        for (size_t i = 0; i < all.size(); ++i)
            if (pages_[i] & (1u << bit))
                out.push_back(all[i]);
        return GlobalIndexRun<Entry>::owning(std::move(out));
    }

private:
    void count(uint32_t pages) {
        for (; pages; pages &= pages - 1)
            ++counts_[size_t(__builtin_ctz(pages))];
    }

    // Filled by add or set; moved into whole_ by the first page that takes
    // every entry (pages are taken only once filling is done).
    std::vector<Entry> all_;
    Shared whole_;
    std::vector<uint32_t> pages_;
    std::array<size_t, 32> counts_{};
};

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
    name_.assign(texts_.text(name));
    const std::string_view text = name_;
    GlobalIndexSubstringFilter_SmartSubStrings::split(text, positions_);
    const uint32_t first = static_cast<uint32_t>(wordTails_.size());
    for (int p : positions_) {
        const uint32_t tail = p == 0 ? name : texts_.intern(text.substr(size_t(p)));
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

uint32_t GlobalIndexBulkBuild::pagesOf(const Item& item, size_t setCount) {
    uint32_t pages = 0;
    for (size_t s = 0; s < setCount; ++s) {
        if (!(item.sets & (1u << s)))
            continue;
        for (unsigned p = 0; p < kPagesPerSet; ++p)
            if (item.bits & kPageNeeds[p])
                pages |= 1u << (s * kPagesPerSet + p);
    }
    return pages;
}

void GlobalIndexBulkBuild::build(std::span<SymbolIndexSet* const> sets,
                                 const SymbolTableLookup& files, unsigned jobs) {
    if (items_.empty())
        return;
    const size_t setCount = std::min<size_t>(sets.size(), kMaxSets);
    uint32_t rankCount = 0;
    const std::vector<uint32_t> rank = texts_.ranks(rankCount, jobs);
    const std::vector<uint32_t> byScope = sortedByScopeAndKind(rank, rankCount);

    Tagged<GlobalIndexEntry> names;
    auto sortNames = [&] {
        std::vector<uint32_t> byName = byScope;
        countingSort(byName, rankCount, [&](uint32_t i) { return rank[items_[i].name]; });
        names.reserve(byName.size());
        for (uint32_t i : byName)
            names.add({items_[i].fileId, items_[i].recordOffset}, pagesOf(items_[i], setCount));
    };

    // Word entries: every word start of every item, by the rank of the name
    // from that start on; the same stable pass over the scope order.
    Tagged<GlobalIndexWordEntry> words;
    auto sortWords = [&] {
        std::vector<uint32_t> start(size_t(rankCount) + 1, 0);
        for (uint32_t i : byScope) {
            const NameWords& w = nameWords_[items_[i].name];
            for (uint32_t t = w.first; t < w.first + w.count; ++t)
                ++start[rank[wordTails_[t].text] + 1];
        }
        for (size_t k = 1; k < start.size(); ++k)
            start[k] += start[k - 1];
        words.resize(start.back());
        for (uint32_t i : byScope) {
            const Item& item = items_[i];
            const uint32_t pages = pagesOf(item, setCount);
            const NameWords& w = nameWords_[item.name];
            for (uint32_t t = w.first; t < w.first + w.count; ++t)
                words.set(start[rank[wordTails_[t].text]]++,
                          {item.fileId, item.recordOffset, wordTails_[t].offset}, pages);
        }
    };
    // The two runs read the same inputs and each fills its own.
    runInOrder(
        2, std::min(jobs, 2u), [&](size_t run) { run == 0 ? sortNames() : sortWords(); },
        [](size_t) {});

    // The index set of the database and that of a view often hold the same
    // files and take the same new entries: the second page then takes the
    // first one's merged arrays instead of merging them again.
    struct Merged {
        unsigned page;
        GlobalIndexPage::Arrays before;
        Tagged<GlobalIndexEntry>::Shared names;
        Tagged<GlobalIndexWordEntry>::Shared words;
        const GlobalIndexDatabase* result;
    };
    std::vector<Merged> merged;
    for (size_t s = 0; s < setCount; ++s) {
        GlobalIndexDatabase* pages[kPagesPerSet] = {&sets[s]->allSymbols, &sets[s]->types,
                                                    &sets[s]->topLevelTypes};
        for (unsigned p = 0; p < kPagesPerSet; ++p) {
            const unsigned bit = unsigned(s) * kPagesPerSet + p;
            auto pageNames = names.take(bit);
            auto pageWords = words.take(bit);
            const GlobalIndexPage::Arrays before = pages[p]->page().arrays();
            auto same = std::find_if(merged.begin(), merged.end(), [&](const Merged& m) {
                return m.page == p && m.before == before && m.names == pageNames &&
                       m.words == pageWords;
            });
            if (same != merged.end()) {
                pages[p]->shareArraysOf(*same->result);
                continue;
            }
            pages[p]->mergeSorted(pageNames, pageWords, files);
            merged.push_back({p, before, std::move(pageNames), std::move(pageWords), pages[p]});
        }
    }

    items_.clear();
    items_.shrink_to_fit();
    texts_.clear();
    nameWords_.clear();
    wordTails_.clear();
    queuedFiles_.clear();
    lastScope_ = UINT32_MAX;
}

// The filter search of a result page and the qualified-name wrapper.
#include "symbols/FilterFinder.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/index/GlobalIndexIterator.h"
#include "symbols/index/GlobalIndexPage.h"
#include "symbols/model/EncodedText.h"

#include <algorithm>

namespace {

using EncodedText::kScopeSeparator;

// Position of `word` in `text` at or after `from`, ignoring ASCII case.
size_t findFolded(std::string_view text, std::string_view word, size_t from) {
    // An empty word matches at `from` itself while `from` lies within the text. For example, from
    // == text.size() returns text.size().
    if (word.empty())
        return from <= text.size() ? from : std::string_view::npos;
    // Tries each start position in turn until the word no longer fits. Characters are compared by
    // NameOrder::rank, so matching ignores case exactly as the name order does.
    for (size_t at = from; at + word.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < word.size() && NameOrder::rank(text[at + i]) == NameOrder::rank(word[i]))
            ++i;
        if (i == word.size())
            return at;
    }
    return std::string_view::npos;
}

// Drains `it` from first() in its own order. count() only sizes the reservation.
std::vector<GlobalIndexEntry> collect(GlobalIndexIterator& it) {
    std::vector<GlobalIndexEntry> out;
    out.reserve(size_t(it.count()));
    for (it.first(); !it.isDone(); it.next())
        out.push_back(it.current());
    return out;
}

struct Candidate {
    GlobalIndexEntry entry;
    // Bit i-1 is set once the i-th non-head iterator has also yielded this entry.
    uint16_t mask;
};

// Orders entries by file id, then record offset. This order is used only to sort and bisect
// candidates, not as name order.
bool entryLess(const GlobalIndexEntry& a, const GlobalIndexEntry& b) {
    return a.fileId != b.fileId ? a.fileId < b.fileId : a.recordOffset < b.recordOffset;
}

} // namespace

// Every part but the last (the name itself) must occur in the scope, each starting after the end
// of the previous part's match. A single-part query always matches.
bool GlobalIndexIterator_QualifiedNameWrapper::scopeMatches(std::string_view scope,
                                                            const QualifiedNameSplit& query) {
    size_t from = 0;
    size_t separatorSearch = 0;
    for (size_t i = 0; i + 1 < query.parts.size(); ++i) {
        std::string_view part = query.parts[i].view();
        size_t match = findFolded(scope, part, from);
        if (match == std::string_view::npos)
            return false;
        size_t separator = scope.find(kScopeSeparator, separatorSearch);
        if (separator == std::string_view::npos)
            separator = scope.size();
        // For a global query each part must start before the next scope separator. So in
        // "::CFoo::Bar" CFoo must begin in the first scope part: a scope whose CFoo comes after a
        // separator is rejected here, though it passes without the leading "::".
        if (query.global && separator < match)
            return false;
        from = match + part.size();
        separatorSearch = separator + 1;
    }
    return true;
}

GlobalIndexIterator_QualifiedNameWrapper::GlobalIndexIterator_QualifiedNameWrapper(
    GlobalIndexIterator& inner, const QualifiedNameSplit& query, const SymbolTableLookup& files) {
    // Drains `inner` completely, leaving it done, and reads one key per entry. The reservation is
    // capped at 10000 so that a very large inner count does not preallocate.
    entries_.reserve(std::min(inner.count(), 10000));
    for (inner.first(); !inner.isDone(); inner.next()) {
        GlobalIndexEntry e = inner.current();
        if (scopeMatches(GlobalIndexPage::keyOf(e, files).scope, query))
            entries_.push_back(e);
    }
}

void GlobalIndexPage::search(const SymbolTableLookup& files, const FilterFinder& finder,
                             const GlobalIndexPage& source) {
    // Both arrays are cleared and the source recorded first, so every early return below leaves an
    // empty result. The exception is the all-empty case, which sets matchAll.
    sourcePage_ = &source;
    matchAll_ = false;
    nameArray_.clear();
    if (wordArray_)
        wordArray_->clear();
    // A finder with more than one part gets an empty result.
    if (!finder.hasOnePart())
        return;
    const FilterFinderPart& part = finder.part(0);

    if (part.words.size() == 1 && !part.words[0].qualified && !part.words[0].searchText.empty()) {
        std::string_view text = part.words[0].searchText.view();
        if (part.anchored) {
            // The prefix range is already in name order.
            GlobalIndexIterator_IncrementalWord it(source, text, files);
            assignEntries(collect(it), files, true, false);
        } else {
            GlobalIndexIterator_Substring it(source, text, files);
            // A substring hit can name one symbol at several word starts, so the entries are
            // sorted and deduplicated.
            assignEntries(collect(it), files, false, true);
        }
        return;
    }

    // Combined: the iterator with the fewest results drives, the others mark.
    std::vector<std::unique_ptr<GlobalIndexIterator>> owned;
    std::vector<GlobalIndexIterator*> list; // head first
    for (size_t w = 0; w < part.words.size(); ++w) {
        const SubStringRecord& word = part.words[w];
        if (word.searchText.empty())
            continue;
        std::unique_ptr<GlobalIndexIterator> it;
        if (w == 0 && part.anchored)
            it = std::make_unique<GlobalIndexIterator_IncrementalWord>(source, word.searchText,
                                                                       files);
        else
            it = std::make_unique<GlobalIndexIterator_Substring>(source, word.searchText, files);
        // The wrapper collects its matches at construction. The drained inner iterator is kept in
        // `owned` with the others.
        if (word.qualified && word.qualified->parts.size() > 1) {
            auto wrapped = std::make_unique<GlobalIndexIterator_QualifiedNameWrapper>(
                *it, *word.qualified, files);
            owned.push_back(std::move(it));
            it = std::move(wrapped);
        }
        it->first();
        GlobalIndexIterator* raw = it.get();
        owned.push_back(std::move(it));
        // A new iterator goes to the front only if its count is strictly below the current
        // front's. Counts 5, 7, 3 give [5], [5, 7], [3, 5, 7]. Only the head is sure to be the
        // smallest.
        if (list.empty() || raw->count() >= list.front()->count())
            list.push_back(raw);
        else
            list.insert(list.begin(), raw);
    }
    // Every word had empty search text, so the result stands for the whole source.
    if (list.empty()) {
        matchAll_ = true;
        return;
    }
    GlobalIndexIterator& head = *list.front();
    // An empty head means no entry can match every word.
    if (head.count() == 0)
        return;
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(head.count()));
    for (head.first(); !head.isDone(); head.next())
        candidates.push_back({head.current(), 0});
    // Sorting by entry lets the other iterators find candidates by binary search.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return entryLess(a.entry, b.entry); });

    uint32_t allBits = 0;
    uint32_t bit = 1;
    // The mask holds 16 bits, so only list[1] to list[16] are checked. Iterators beyond those do
    // not narrow the result.
    for (size_t i = 1; i < list.size() && i <= 16; ++i, bit <<= 1) {
        allBits |= bit;
        GlobalIndexIterator& it = *list[i];
        for (it.first(); !it.isDone(); it.next()) {
            GlobalIndexEntry e = it.current();
            auto found = std::lower_bound(candidates.begin(), candidates.end(), e,
                                          [](const Candidate& c, const GlobalIndexEntry& x) {
                                              return entryLess(c.entry, x);
                                          });
            if (found != candidates.end() && found->entry == e)
                found->mask = uint16_t(found->mask | bit);
        }
    }
    std::vector<GlobalIndexEntry> result;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // The driving iterator may name a symbol twice (two word starts).
        if (i > 0 && candidates[i].entry == candidates[i - 1].entry)
            continue;
        if ((candidates[i].mask & allBits) == allBits)
            result.push_back(candidates[i].entry);
    }
    // The result is in entry order, so assignEntries sorts it into name order.
    assignEntries(std::move(result), files, false, false);
}

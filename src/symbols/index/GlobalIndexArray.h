// The two sorted arrays of a GlobalIndexPage.
//
// GlobalIndexPage_StartsWith holds {file id, record offset} ordered by
// (name, scope, kind) in name order (NameOrder.h). GlobalIndexPage_Substring
// holds one entry per word start of each name, ordered the same way but by
// the name from that start onwards: "m_pWndMain" is found there under
// "WndMain", "pWndMain", "Main", ...
//
// Insertions are batched. `add` queues each new entry; `endUpdate` sorts the
// queue, finds the places among the existing entries and merges it in one
// linear pass, so indexing a file costs one sort of its own symbols
// plus one merge, and lookups between the two see the old entries only.
//
// An array's entries are an immutable GlobalIndexRun, shared by every page
// that holds the same entries: a vector of its own, or entries used where
// they lie in a mapped index snapshot (IndexSnapshot.h). A change never
// writes into a run; it builds a new one (copy on change).
#pragma once

#include "core/CheckedBytes.h"
#include "symbols/index/NameOrder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class SymbolTableLookup;

struct GlobalIndexEntry {
    int32_t fileId;
    int32_t recordOffset;
    bool operator==(const GlobalIndexEntry&) const = default;
};

// Packed: a word entry is nine bytes, and there are several per symbol.
struct __attribute__((packed)) GlobalIndexWordEntry {
    int32_t fileId;
    int32_t recordOffset;
    uint8_t charOffset; // where the word starts in the name
};

// First index and count of a run of entries.
struct GlobalIndexRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

// The key an entry is sorted by, read from its record.
struct GlobalIndexSortKey {
    std::string_view name; // from the word start in a word array
    std::string_view scope;
    int kind = -1;
};

// An immutable run of entries: owned, or borrowed from stored bytes.
//
//   auto own = GlobalIndexRun<GlobalIndexEntry>::owning({{0, 8}, {1, 0}});
//   auto lent = GlobalIndexRun<GlobalIndexEntry>::borrowing(span, snapshot, &checked);
//
// Borrowed entries are proven (CheckedBytes::require) before each read, so a
// damaged stored run throws DamagedBytesException instead of giving a wrong
// entry; `keeper` keeps the stored bytes alive as long as the run lives.
template <class Entry> class GlobalIndexRun {
public:
    using Ptr = std::shared_ptr<const GlobalIndexRun>;

    static Ptr owning(std::vector<Entry>&& entries) {
        auto run = std::make_shared<GlobalIndexRun>();
        run->own_ = std::move(entries);
        run->data_ = run->own_.data();
        run->size_ = static_cast<uint32_t>(run->own_.size());
        return run;
    }
    static Ptr borrowing(std::span<const Entry> entries, std::shared_ptr<const void> keeper,
                         const CheckedBytes* checked) {
        auto run = std::make_shared<GlobalIndexRun>();
        run->data_ = entries.data();
        run->size_ = static_cast<uint32_t>(entries.size());
        run->keeper_ = std::move(keeper);
        run->checked_ = checked;
        return run;
    }

    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // REQUIRES: i < size().
    const Entry& operator[](uint32_t i) const {
        if (checked_)
            checked_->require(data_ + i, sizeof(Entry));
        return data_[i];
    }
    // Every entry, proven first.
    std::span<const Entry> all() const {
        if (checked_)
            checked_->require(data_, size_t(size_) * sizeof(Entry));
        return {data_, size_};
    }
    // Whether the entries lie in stored bytes rather than memory of the run's own.
    bool borrowed() const { return keeper_ != nullptr; }
    size_t memoryBytes() const {
        return borrowed() ? size_t(size_) * sizeof(Entry) : own_.capacity() * sizeof(Entry);
    }

private:
    std::vector<Entry> own_;
    const Entry* data_ = nullptr;
    uint32_t size_ = 0;
    std::shared_ptr<const void> keeper_;
    const CheckedBytes* checked_ = nullptr;
};

template <class Entry> class GlobalIndexSortedArray {
public:
    static constexpr size_t kMaxPending = size_t(1) << 20;

    GlobalIndexSortedArray(uint32_t capacity, uint32_t growBy)
        : initialCapacity_(capacity), growBy_(growBy ? growBy : 1) {}

    using Run = GlobalIndexRun<Entry>;

    uint32_t count() const { return entries_ ? entries_->size() : 0; }
    // REQUIRES: i < count().
    const Entry& at(uint32_t i) const { return (*entries_)[i]; }
    // Valid until the next change of the array.
    std::span<const Entry> entries() const {
        return entries_ ? entries_->all() : std::span<const Entry>();
    }
    bool updating() const { return updating_; }
    size_t pendingCount() const { return pending_.size(); }

    void beginUpdate() { updating_ = true; }

    // Queues `entry`, whose key is `key`; `keyOf(entry)` reads the key of an
    // existing entry. The key's texts must stay valid until endUpdate.
    template <class KeyOf>
    void add(const Entry& entry, const GlobalIndexSortKey& key, KeyOf&& keyOf) {
        if (pending_.empty())
            pending_.reserve(std::clamp<size_t>(count(), 16, 1024));
        pending_.push_back(Pending{NameOrder::leadKey(key.name), key.name.data(), key.scope.data(),
                                   0, static_cast<uint16_t>(key.name.size()),
                                   static_cast<uint16_t>(key.scope.size()),
                                   static_cast<int16_t>(key.kind), entry});
        if (!updating_) { // a lone add outside an update takes effect at once
            endUpdate(keyOf);
        } else if (pending_.size() >= kMaxPending) {
            // A batch over many files: merge now and then rather than hold
            // millions of queued entries (48 bytes each) at once.
            endUpdate(keyOf);
            updating_ = true;
        }
    }

    // Sorts the queue, finds each queued entry's place among the existing
    // entries and merges it in; clears `updating`.
    template <class KeyOf> void endUpdate(KeyOf&& keyOf) {
        updating_ = false;
        if (pending_.empty())
            return;
        std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            if (a.lead != b.lead)
                return a.lead < b.lead;
            if (int d = compareKeys(a.key(), b.key()))
                return d < 0;
            return tieBreak(a.entry, b.entry);
        });
        placePending(keyOf);
        const std::span<const Entry> current = entries();
        std::vector<Entry> merged;
        reserveFor(merged, current.size() + pending_.size());
        size_t old = 0;
        for (const Pending& p : pending_) {
            while (old < p.position && old < current.size())
                merged.push_back(current[old++]);
            merged.push_back(p.entry);
        }
        while (old < current.size())
            merged.push_back(current[old++]);
        replace(std::move(merged));
        std::vector<Pending>().swap(pending_);
    }

    // Drops every entry of `fileId`, queued ones too, keeping the order of
    // the rest.
    void removeFile(int32_t fileId) {
        auto ofFile = [fileId](const Entry& e) { return e.fileId == fileId; };
        const std::span<const Entry> current = entries();
        if (std::any_of(current.begin(), current.end(), ofFile)) {
            std::vector<Entry> kept;
            kept.reserve(current.size());
            std::remove_copy_if(current.begin(), current.end(), std::back_inserter(kept), ofFile);
            replace(std::move(kept));
        }
        std::erase_if(pending_, [fileId](const Pending& p) { return p.entry.fileId == fileId; });
    }

    void clear() {
        entries_.reset();
        leads_.reset();
        std::vector<Pending>().swap(pending_);
    }

    // Merges `sorted`, already in key order, with the entries; an existing
    // entry goes before an equal new one.
    template <class KeyOf> void mergeSorted(std::vector<Entry>&& sorted, KeyOf&& keyOf) {
        mergeSorted(Run::owning(std::move(sorted)), keyOf);
    }

    // The same with entries another array may share: an empty array takes
    // them as they are (a bulk build hands one sorted run to every page that
    // takes all of it); the first change copies them.
    //
    // Reading an entry's key touches a file's symbol table, far from the
    // array, so the merge reads as few as it can: each new entry's place is
    // found by galloping from the previous one's over the existing entries'
    // leading keys (kept beside the entries from the first merge into a
    // non-empty array on), reading a record only where leading keys tie, and
    // the entries between two places are copied without a look. A batch of k
    // entries into n costs about k log(n / k) cheap comparisons, however
    // large the index has grown: a parse slice can afford it.
    template <class KeyOf> void mergeSorted(typename Run::Ptr sorted, KeyOf&& keyOf) {
        if (!sorted || sorted->empty())
            return;
        if (count() == 0) {
            entries_ = std::move(sorted);
            leads_.reset();
            return;
        }
        const std::span<const Entry> current = entries();
        const std::vector<uint64_t>& leads = leadsOf(keyOf);
        std::vector<Entry> merged;
        reserveFor(merged, current.size() + sorted->size());
        std::vector<uint64_t> mergedLeads;
        mergedLeads.reserve(merged.capacity());
        // Consecutive new entries probe the same neighbourhood, and where
        // leading keys tie the same records would be read again and again.
        RecentKeys<KeyOf> recent(current, keyOf);
        size_t from = 0;
        for (const Entry& entry : sorted->all()) {
            const GlobalIndexSortKey key = keyOf(entry);
            const uint64_t lead = NameOrder::leadKey(key.name);
            const size_t to = upperBoundFrom(current, leads, from, key, lead, recent);
            merged.insert(merged.end(), current.begin() + long(from), current.begin() + long(to));
            mergedLeads.insert(mergedLeads.end(), leads.begin() + long(from),
                               leads.begin() + long(to));
            merged.push_back(entry);
            mergedLeads.push_back(lead);
            from = to;
        }
        merged.insert(merged.end(), current.begin() + long(from), current.end());
        mergedLeads.insert(mergedLeads.end(), leads.begin() + long(from), leads.end());
        replace(std::move(merged));
        leads_ = std::make_shared<const std::vector<uint64_t>>(std::move(mergedLeads));
    }

    // The entries as a shared handle: two arrays with equal handles hold the
    // very same entries.
    std::shared_ptr<const void> entriesHandle() const { return entries_; }
    // Takes `other`'s entries (and their leading keys) as they are, shared.
    void shareEntriesOf(const GlobalIndexSortedArray& other) {
        entries_ = other.entries_;
        leads_ = other.leads_;
    }

    // Replaces the content with entries already in key order.
    void assignSorted(std::vector<Entry>&& entries) {
        replace(std::move(entries));
        std::vector<Pending>().swap(pending_);
    }

    // The run of entries for which `cmp(entry)` is 0, given that cmp is
    // negative before the run and positive after it.
    template <class Cmp> GlobalIndexRange range(Cmp&& cmp) const {
        uint32_t lo = 0, hi = count();
        while (lo < hi) {
            uint32_t mid = lo + (hi - lo) / 2;
            if (cmp(at(mid)) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        uint32_t first = lo;
        hi = count();
        while (lo < hi) {
            uint32_t mid = lo + (hi - lo) / 2;
            if (cmp(at(mid)) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return {first, lo - first};
    }

    // An array shared by several pages counts once among them.
    size_t memoryBytes() const {
        return (entries_ ? entries_->memoryBytes() / size_t(entries_.use_count()) : 0) +
               (leads_ ? leads_->capacity() * sizeof(uint64_t) : 0);
    }
    // Whether the entries are used in place from stored bytes.
    bool borrowed() const { return entries_ && entries_->borrowed(); }

    static int compareKeys(const GlobalIndexSortKey& a, const GlobalIndexSortKey& b) {
        if (int d = NameOrder::compare(a.name, b.name))
            return d;
        if (int d = NameOrder::compare(a.scope, b.scope))
            return d;
        return a.kind - b.kind;
    }

private:
    // The key's texts live in the symbol tables (record lengths fit 16 bits).
    struct Pending {
        uint64_t lead; // NameOrder::leadKey(name): most comparisons end here
        const char* name;
        const char* scope;
        uint32_t position; // before the existing entry at this index
        uint16_t nameLength;
        uint16_t scopeLength;
        int16_t kind;
        Entry entry;

        GlobalIndexSortKey key() const { return {{name, nameLength}, {scope, scopeLength}, kind}; }
    };

    // Positions of the sorted queue among the existing entries, ascending: a
    // binary search each for a few insertions into a large array, one walk
    // of the array otherwise.
    template <class KeyOf> void placePending(KeyOf&& keyOf) {
        const size_t n = count();
        if (n == 0)
            return;
        size_t log = 1;
        while ((size_t(1) << log) < n)
            ++log;
        if (pending_.size() * log < n) {
            for (Pending& p : pending_) {
                const GlobalIndexSortKey key = p.key();
                uint32_t lo = 0, hi = uint32_t(n);
                while (lo < hi) {
                    uint32_t mid = lo + (hi - lo) / 2;
                    if (compareKeys(keyOf(at(mid)), key) <= 0)
                        lo = mid + 1;
                    else
                        hi = mid;
                }
                p.position = lo;
            }
            return;
        }
        uint32_t j = 0;
        for (Pending& p : pending_) {
            const GlobalIndexSortKey key = p.key();
            while (j < n && compareKeys(keyOf(at(j)), key) <= 0)
                ++j;
            p.position = j;
        }
    }

    // The keys of existing entries read lately, by index (a small
    // direct-mapped cache over `keyOf`).
    template <class KeyOf> class RecentKeys {
    public:
        RecentKeys(std::span<const Entry> entries, KeyOf& keyOf)
            : entries_(entries), keyOf_(keyOf) {}
        const GlobalIndexSortKey& operator()(size_t i) {
            Slot& slot = slots_[i % slots_.size()];
            if (slot.index != i) {
                slot.index = i;
                slot.key = keyOf_(entries_[i]);
            }
            return slot.key;
        }

    private:
        struct Slot {
            size_t index = SIZE_MAX;
            GlobalIndexSortKey key;
        };
        std::span<const Entry> entries_;
        KeyOf& keyOf_;
        std::array<Slot, 256> slots_;
    };

    // The leading keys of the entries, read once when missing.
    template <class KeyOf> const std::vector<uint64_t>& leadsOf(KeyOf& keyOf) {
        if (!leads_ || leads_->size() != count()) {
            std::vector<uint64_t> leads;
            leads.reserve(count());
            for (const Entry& e : entries())
                leads.push_back(NameOrder::leadKey(keyOf(e).name));
            leads_ = std::make_shared<const std::vector<uint64_t>>(std::move(leads));
        }
        return *leads_;
    }

    // The first index at or after `from` whose entry's key is greater than
    // `key` (whose leading key is `lead`), or v.size(): steps of 1, 2, 4, ...
    // from `from`, then a binary search within the last step. Requires the
    // entries before `from` not to be greater than `key`.
    template <class KeyAt>
    static size_t upperBoundFrom(std::span<const Entry> v, const std::vector<uint64_t>& leads,
                                 size_t from, const GlobalIndexSortKey& key, uint64_t lead,
                                 KeyAt& keyAt) {
        auto notGreater = [&](size_t i) {
            if (leads[i] != lead)
                return leads[i] < lead;
            return compareKeys(keyAt(i), key) <= 0;
        };
        const size_t n = v.size();
        size_t lo = from, hi = from, step = 1;
        while (hi < n && notGreater(hi)) {
            lo = hi + 1;
            hi += step;
            step *= 2;
        }
        hi = std::min(hi, n);
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (notGreater(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    static bool tieBreak(const Entry& a, const Entry& b) {
        if constexpr (requires { a.charOffset; })
            if (a.charOffset != b.charOffset)
                return a.charOffset < b.charOffset;
        if (a.fileId != b.fileId)
            return a.fileId < b.fileId;
        return a.recordOffset < b.recordOffset;
    }

    // Grows in steps of growBy_ entries, starting at the initial capacity.
    void reserveFor(std::vector<Entry>& v, size_t extra) {
        size_t need = v.size() + extra;
        if (need <= v.capacity())
            return;
        size_t cap = std::max<size_t>(v.capacity(), initialCapacity_);
        while (cap < need)
            cap += growBy_;
        v.reserve(cap);
    }

    uint32_t initialCapacity_;
    uint32_t growBy_;
    bool updating_ = false;
    // Sets the entries; their leading keys are read again when next needed.
    void replace(std::vector<Entry>&& entries) {
        entries_ = Run::owning(std::move(entries));
        leads_.reset();
    }

    // Never changed in place: a change builds a new run, so pages may share
    // one (null when empty).
    typename Run::Ptr entries_;
    // NameOrder::leadKey of each entry's name, index by index; null until a
    // merge needs them, and after any other change of the entries.
    std::shared_ptr<const std::vector<uint64_t>> leads_;
    std::vector<Pending> pending_;
};

using GlobalIndexPage_StartsWith = GlobalIndexSortedArray<GlobalIndexEntry>;
using GlobalIndexPage_Substring = GlobalIndexSortedArray<GlobalIndexWordEntry>;

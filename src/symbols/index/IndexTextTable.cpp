#include "symbols/index/IndexTextTable.h"

#include "core/OrderedWork.h"
#include "symbols/index/NameOrder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kInitialSlots = 1 << 12;

} // namespace

IndexTextTable::IndexTextTable() : slots_(kInitialSlots, 0) {}

uint32_t IndexTextTable::hashOf(std::string_view text) {
    // FNV-1a over the bytes, then a final mix so the low bits (the slot)
    // depend on every byte.
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

uint32_t IndexTextTable::intern(std::string_view text) {
    const uint32_t hash = hashOf(text);
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    // A slot holds the hash beside the number: probing past other texts
    // reads no text.
    while (const uint64_t taken = slots_[slot]) {
        if (uint32_t(taken >> 32) == hash) {
            const uint32_t id = uint32_t(taken) - 1;
            const Text& t = texts_[id];
            if (t.length == text.size() &&
                std::memcmp(arena_.data() + t.offset, text.data(), text.size()) == 0)
                return id;
        }
        slot = (slot + 1) & mask;
    }
    const uint32_t id = static_cast<uint32_t>(texts_.size());
    texts_.push_back({arena_.size(), static_cast<uint32_t>(text.size())});
    arena_.insert(arena_.end(), text.begin(), text.end());
    slots_[slot] = (uint64_t(hash) << 32) | (id + 1);
    if (texts_.size() * 2 > slots_.size())
        grow();
    return id;
}

void IndexTextTable::grow() {
    std::vector<uint64_t> slots(slots_.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (uint64_t taken : slots_) {
        if (!taken)
            continue;
        size_t slot = (taken >> 32) & mask;
        while (slots[slot])
            slot = (slot + 1) & mask;
        slots[slot] = taken;
    }
    slots_.swap(slots);
}

std::vector<uint32_t> IndexTextTable::ranks(uint32_t& rankCount, unsigned jobs) const {
    // The first sixteen bytes as two numbers decide most comparisons; names
    // with longer common prefixes ("BOOST_PP_...") compare in full.
    struct Keyed {
        uint64_t lead;
        uint64_t next;
        uint32_t id;
    };
    auto sameLeads = [](const Keyed& a, const Keyed& b) {
        return a.lead == b.lead && a.next == b.next;
    };
    std::vector<Keyed> keyed(texts_.size());
    for (uint32_t id = 0; id < texts_.size(); ++id) {
        const std::string_view t = text(id);
        keyed[id] = {NameOrder::leadKey(t), t.size() > 8 ? NameOrder::leadKey(t.substr(8)) : 0, id};
    }
    auto less = [this](const Keyed& a, const Keyed& b) {
        if (a.lead != b.lead)
            return a.lead < b.lead;
        if (a.next != b.next)
            return a.next < b.next;
        return NameOrder::compare(text(a.id), text(b.id)) < 0;
    };
    // Texts equal under the order share a rank whatever order they end in,
    // so two sorted halves merged give the ranks one sort gives.
    constexpr size_t kSplitFrom = 1 << 16;
    if (jobs > 1 && keyed.size() >= kSplitFrom) {
        const auto middle = keyed.begin() + std::ptrdiff_t(keyed.size() / 2);
        runInOrder(
            2, 2,
            [&](size_t half) {
                if (half == 0)
                    std::sort(keyed.begin(), middle, less);
                else
                    std::sort(middle, keyed.end(), less);
            },
            [](size_t) {});
        std::inplace_merge(keyed.begin(), middle, keyed.end(), less);
    } else {
        std::sort(keyed.begin(), keyed.end(), less);
    }
    std::vector<uint32_t> rank(texts_.size());
    rankCount = 0;
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (i > 0 && (!sameLeads(keyed[i], keyed[i - 1]) ||
                      NameOrder::compare(text(keyed[i].id), text(keyed[i - 1].id)) != 0))
            ++rankCount;
        rank[keyed[i].id] = rankCount;
    }
    if (!keyed.empty())
        ++rankCount;
    return rank;
}

void IndexTextTable::clear() {
    arena_.clear();
    texts_.clear();
    slots_.assign(kInitialSlots, 0);
}

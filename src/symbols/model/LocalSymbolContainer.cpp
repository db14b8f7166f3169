/*
 * Owns a list of symbols. When sorted_ is set, add keeps the list ordered by compareNames;
 * otherwise it appends. insertAll merges a batch at given old indices in one pass, and the
 * contains queries scan linearly.
 */
#include "symbols/model/LocalSymbolContainer.h"

#include <algorithm>
#include <cassert>

// Bytes compare as signed char, so bytes from 0x80 up sort before ASCII. A prefix sorts before a
// longer text: "a" against "ab" gives -1.
int LocalSymbolContainer::compareNames(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        signed char x = static_cast<signed char>(a[i]);
        signed char y = static_cast<signed char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

LocalSymbol* LocalSymbolContainer::add(std::unique_ptr<LocalSymbol> symbol) {
    LocalSymbol* raw = symbol.get();
    if (!sorted_) {
        symbols_.push_back(std::move(symbol));
        return raw;
    }
    // After every equal name, so that equal names keep insertion order.
    auto at = std::upper_bound(symbols_.begin(), symbols_.end(), raw->name(),
                               [](std::string_view name, const std::unique_ptr<LocalSymbol>& s) {
                                   return compareNames(name, s->name()) < 0;
                               });
    symbols_.insert(at, std::move(symbol));
    return raw;
}

void LocalSymbolContainer::insertAll(std::vector<Insertion> insertions) {
    if (insertions.empty())
        return;
    std::vector<std::unique_ptr<LocalSymbol>> merged;
    merged.reserve(symbols_.size() + insertions.size());
    auto next = insertions.begin();
    // Indices refer to the old order, and i reaching size() lets index size() append at the end.
    // Old [A, B] with {0: X} and {2: Y} becomes X, A, B, Y; several insertions at one index keep
    // their order.
    for (size_t i = 0; i <= symbols_.size(); ++i) {
        for (; next != insertions.end() && next->index == i; ++next)
            merged.push_back(std::move(next->symbol));
        if (i < symbols_.size())
            merged.push_back(std::move(symbols_[i]));
    }
    assert(next == insertions.end()); // ascending, and none past the end
    symbols_ = std::move(merged);
}

// Scope is ignored here; containsNameInScope also requires an equal scope.
bool LocalSymbolContainer::containsName(std::string_view name) const {
    for (const auto& s : symbols_)
        if (s->name() == name)
            return true;
    return false;
}

bool LocalSymbolContainer::containsNameInScope(std::string_view name,
                                               std::string_view scope) const {
    for (const auto& s : symbols_)
        if (s->name() == name && s->scope() == scope)
            return true;
    return false;
}

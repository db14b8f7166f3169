// LocalSymbolContainer: the symbols a parser found in one file, in the order
// the parser keeps them.
//
// Unsorted, `add` appends (source order). Sorted, `add` inserts by name, so
// the container stays ordered by name compared byte by byte as signed 8-bit
// values — marker bytes (0x80 and up) sort before letters, and a name sorts
// before its extensions; equal names keep their insertion order:
//
//   LocalSymbolContainer macros(true);
//   macros.add(...("MIN")); macros.add(...("MAX"));   // MAX, MIN
//
// The container owns its symbols; the parent and child pointers between
// them are borrowed and stay valid while the container holds both.
#pragma once

#include "symbols/model/LocalSymbol.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class LocalSymbolContainer {
public:
    explicit LocalSymbolContainer(bool sorted = false) : sorted_(sorted) {}
    LocalSymbolContainer(const LocalSymbolContainer&) = delete;
    LocalSymbolContainer& operator=(const LocalSymbolContainer&) = delete;
    LocalSymbolContainer(LocalSymbolContainer&&) = default;
    LocalSymbolContainer& operator=(LocalSymbolContainer&&) = default;

    bool sorted() const { return sorted_; }

    // Takes ownership; returns the symbol, which stays where it is (its
    // address) for as long as the container holds it.
    LocalSymbol* add(std::unique_ptr<LocalSymbol> symbol);
    // A symbol to insert in front of the one now at `index` (size() for the end).
    struct Insertion {
        size_t index;
        std::unique_ptr<LocalSymbol> symbol;
    };
    // Inserts every symbol of `insertions` (ascending by index; equal indices
    // keep their order) in one pass, regardless of the sorted rule: the parsers
    // place derived symbols right after their source. Linear in size() plus
    // the insertions.
    void insertAll(std::vector<Insertion> insertions);

    // True when some symbol is named `name` (a linear search).
    bool containsName(std::string_view name) const;
    // True when some symbol is named `name` and its scope equals `scope`.
    bool containsNameInScope(std::string_view name, std::string_view scope) const;

    size_t size() const { return symbols_.size(); }
    bool empty() const { return symbols_.empty(); }
    LocalSymbol* at(size_t i) const { return symbols_[i].get(); }
    LocalSymbol* operator[](size_t i) const { return symbols_[i].get(); }
    auto begin() const { return symbols_.begin(); }
    auto end() const { return symbols_.end(); }
    void clear() { symbols_.clear(); }
    // Moves every symbol out, leaving the container empty.
    std::vector<std::unique_ptr<LocalSymbol>> takeAll() && { return std::move(symbols_); }

    // Byte-wise comparison of names as signed 8-bit values; negative, zero or
    // positive. Exposed for the callers that search a sorted container.
    static int compareNames(std::string_view a, std::string_view b);

private:
    bool sorted_;
    std::vector<std::unique_ptr<LocalSymbol>> symbols_; // by name (compareNames) when sorted_
};

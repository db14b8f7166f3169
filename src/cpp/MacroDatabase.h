// MacroDatabase: the macros the C++ lexer expands, read from the macro files.
//
// Filled once (add, then sort) and only read afterwards. find() answers the
// lexer's one question, "is this identifier a macro?", asked for every name
// of every file, so sort() also builds a hash index over the names: most
// names are not macros and cost one probe of an empty slot. The macros are
// ordered by name compared as unsigned bytes:
//
//   db.add(std::move(macroNamedEMPTY)); db.sort();
//   db.find("EMPTY")  -> that macro;  db.find("Foo") -> nullptr
#pragma once

#include "symbols/model/LocalSymbol_Macro.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class MacroDatabase {
public:
    MacroDatabase();
    ~MacroDatabase();
    MacroDatabase(const MacroDatabase&) = delete;
    MacroDatabase& operator=(const MacroDatabase&) = delete;

    // Takes ownership. Leaves the database unsorted until sort().
    void add(std::unique_ptr<LocalSymbol_Macro> macro);

    // Orders the macros by name; of several with one name, the one added first
    // is found.
    void sort();
    bool isSorted() const { return sorted_; }

    // The macro named `name`, or nullptr. Without sort() since the last add()
    // this falls back to a linear search, so a forgotten sort() costs speed,
    // not answers.
    const LocalSymbol_Macro* find(std::string_view name) const;

    size_t size() const { return macros_.size(); }
    bool empty() const { return macros_.empty(); }
    const LocalSymbol_Macro& at(size_t i) const { return *macros_[i]; }

private:
    // One slot of the open-addressed name index: the name's hash and 1 + the
    // macro's position in macros_ (0 marks an empty slot).
    struct Slot {
        uint32_t hash = 0;
        uint32_t macro = 0;
    };
    static uint32_t hashName(std::string_view name);
    void buildIndex();

    bool sorted_ = true;
    std::vector<std::unique_ptr<LocalSymbol_Macro>> macros_; // by name once sorted_
    std::vector<Slot> index_; // size a power of two, at most half full; empty unless built
};

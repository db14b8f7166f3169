#include "cpp/MacroDatabase.h"

#include "cpp/MacroSymbolAccess.h"

#include <algorithm>
#include <cstring>

namespace {

bool lessByName(const std::unique_ptr<LocalSymbol_Macro>& a,
                const std::unique_ptr<LocalSymbol_Macro>& b) {
    return macroName(*a) < macroName(*b); // char_traits<char> compares as unsigned char
}

} // namespace

MacroDatabase::MacroDatabase() = default;
MacroDatabase::~MacroDatabase() = default;

void MacroDatabase::add(std::unique_ptr<LocalSymbol_Macro> macro) {
    if (!macro)
        return;
    macros_.push_back(std::move(macro));
    sorted_ = macros_.size() < 2;
    index_.clear();
}

void MacroDatabase::sort() {
    std::stable_sort(macros_.begin(), macros_.end(), lessByName);
    sorted_ = true;
    buildIndex();
}

uint32_t MacroDatabase::hashName(std::string_view name) {
    // Every identifier of every file is hashed, so the hash reads a fixed
    // number of bytes: the first and last four and the length. Names alike
    // at both ends share a hash and are told apart by the comparison.
    const size_t n = name.size();
    uint64_t key = n;
    if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, name.data(), 4);
        std::memcpy(&tail, name.data() + n - 4, 4);
        key ^= (static_cast<uint64_t>(head) << 32 | tail) * 0xFF51AFD7ED558CCDull;
    } else {
        for (char c : name)
            key = key << 8 | static_cast<unsigned char>(c);
    }
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
}

void MacroDatabase::buildIndex() {
    size_t size = 16;
    while (size < 2 * macros_.size())
        size *= 2;
    index_.assign(size, Slot{});
    const size_t mask = size - 1;
    for (size_t i = 0; i < macros_.size(); ++i) {
        std::string_view name = macroName(*macros_[i]);
        uint32_t h = hashName(name);
        size_t s = h & mask;
        // In sorted order a repeated name follows its first macro, which keeps the slot.
        while (index_[s].macro != 0 && macroName(*macros_[index_[s].macro - 1]) != name)
            s = (s + 1) & mask;
        if (index_[s].macro == 0)
            index_[s] = {h, static_cast<uint32_t>(i + 1)};
    }
}

const LocalSymbol_Macro* MacroDatabase::find(std::string_view name) const {
    if (index_.empty()) {
        for (const auto& m : macros_)
            if (macroName(*m) == name)
                return m.get();
        return nullptr;
    }
    const uint32_t h = hashName(name);
    const size_t mask = index_.size() - 1;
    for (size_t s = h & mask; index_[s].macro != 0; s = (s + 1) & mask) {
        const Slot& slot = index_[s];
        if (slot.hash == h) {
            const LocalSymbol_Macro& m = *macros_[slot.macro - 1];
            if (macroName(m) == name)
                return &m;
        }
    }
    return nullptr;
}

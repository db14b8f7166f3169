#include "cpp/MacroDatabase.h"

#include "cpp/MacroSymbolAccess.h"

#include <algorithm>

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
}

void MacroDatabase::sort() {
    std::stable_sort(macros_.begin(), macros_.end(), lessByName);
    sorted_ = true;
}

const LocalSymbol_Macro* MacroDatabase::find(std::string_view name) const {
    if (!sorted_) {
        for (const auto& m : macros_)
            if (macroName(*m) == name)
                return m.get();
        return nullptr;
    }
    auto it = std::lower_bound(macros_.begin(), macros_.end(), name,
                               [](const std::unique_ptr<LocalSymbol_Macro>& m, std::string_view n) {
                                   return macroName(*m) < n;
                               });
    return it != macros_.end() && macroName(**it) == name ? it->get() : nullptr;
}

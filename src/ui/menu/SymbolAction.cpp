/*
 * Keeps every predefined symbol action in one fixed table and looks actions up by name.
 */
#include "ui/menu/SymbolAction.h"

#include <algorithm>
#include <array>

namespace SymbolActions {

namespace {
constexpr std::array<const SymbolAction*, 11> kAll = {
    &PrimaryClick,        &SecondaryClick,         &CopyToClipboard,
    &PasteToEditor,       &GenerateFunctionBodies, &DumpToInfoPanel,
    &FilterSymbolName,    &FilterSymbolScope,      &CopyFilenameToClipboard,
    &CopyPathToClipboard, &OpenInExplorer};
} // namespace

std::span<const SymbolAction* const> all() {
    return kAll;
}

// This is a linear search that compares names, so find("FilterSymbolName") yields
// &FilterSymbolName, while an unknown or differently cased name yields null.
const SymbolAction* find(std::string_view name) {
    auto it = std::find_if(kAll.begin(), kAll.end(),
                           [&](const SymbolAction* a) { return a->name == name; });
    return it == kAll.end() ? nullptr : *it;
}

} // namespace SymbolActions

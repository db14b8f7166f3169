// SymbolAction: a named operation on a tree row.
//
// Double click, Enter, the panel's keys and the context menu all end in one
// named action run on a row (`LiteTreeItemIterator::doAction`). The actions
// exist once, for the life of the program; they are compared by name.
//
//   iterator.doAction(SymbolActions::PrimaryClick);
//   if (const SymbolAction* a = SymbolActions::find("CopyToClipboard")) ...
#pragma once

#include <span>
#include <string_view>

struct SymbolAction {
    std::string_view name;    // the identity
    std::string_view caption; // menu text, "&" before the mnemonic
    std::string_view keyText; // shown beside the caption; may be empty
    int command;              // the control window's command, 0 for none

    friend bool operator==(const SymbolAction& a, const SymbolAction& b) {
        return a.name == b.name;
    }
};

namespace SymbolActions {

inline constexpr SymbolAction PrimaryClick{"PrimaryClick", "&Primary Action", "Enter", 231};
inline constexpr SymbolAction SecondaryClick{"SecondaryClick", "&Secondary Action", "Ctrl-Enter",
                                             232};
inline constexpr SymbolAction CopyToClipboard{"CopyToClipboard", "&Copy Name to Clipboard",
                                              "Ctrl-C", 288};
inline constexpr SymbolAction PasteToEditor{"PasteToEditor", "&Paste Name into Editor",
                                            "Ctrl-Shift-V", 287};
inline constexpr SymbolAction GenerateFunctionBodies{"GenerateFunctionBodies",
                                                     "Generate Function &Bodies", "", 0};
inline constexpr SymbolAction DumpToInfoPanel{"DumpToInfoPanel",
                                              "Dump Attributes to Information Panel", "", 0};
inline constexpr SymbolAction FilterSymbolName{"FilterSymbolName", "Filter &Name", "", 289};
inline constexpr SymbolAction FilterSymbolScope{"FilterSymbolScope", "Filter &Scope", "", 290};
inline constexpr SymbolAction CopyFilenameToClipboard{"CopyFilenameToClipboard",
                                                      "Copy Filename to Clipboard", "", 0};
inline constexpr SymbolAction CopyPathToClipboard{"CopyPathToClipboard",
                                                  "Copy Pathname to Clipboard", "", 0};
inline constexpr SymbolAction OpenInExplorer{"OpenInExplorer", "Open &Explorer Folder", "", 0};

// Every action, in table order.
std::span<const SymbolAction* const> all();
// The action of that name, or null.
const SymbolAction* find(std::string_view name);

} // namespace SymbolActions

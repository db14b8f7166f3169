/*
 * Holds the panel's keys as one constexpr table; rows() exposes it and find searches it in order.
 * Modifiers must match exactly, so Ctrl+Q, Alt+Q and Shift+Ctrl+Q each reach a different row.
 */
#include "control/PanelKeyTable.h"

#include "control/ControlCommands.h"

#include <Qt>

namespace PanelKeyTable {

namespace {

namespace C = ControlCommand;
// Rows marked with both places apply whether the focus is in the tree or in the filter boxes.
constexpr unsigned kBoth = Tree | Boxes;

constexpr Row kRows[] = {
    {false, false, false, Qt::Key_Escape, C::FocusEditor, kBoth | Vc6Only},
    {false, false, true, Qt::Key_K, C::OpenInPanelMenu, kBoth | Vc6Only},
    {false, true, false, Qt::Key_Q, C::OpenInFilter, kBoth | Vc6Only},
    {false, false, true, Qt::Key_Q, C::OpenInTree, kBoth | Vc6Only},
    {true, true, false, Qt::Key_Q, C::SelectLocalView, kBoth | Vc6Only},
    {true, true, false, Qt::Key_PageUp, C::SelectPrevView, kBoth | Vc6Only},
    {true, true, false, Qt::Key_PageDown, C::SelectNextView, kBoth | Vc6Only},
    {false, false, false, Qt::Key_Return, C::PrimaryClick, kBoth},
    {false, true, false, Qt::Key_Return, C::SecondaryClick, kBoth},
    {true, true, false, Qt::Key_V, C::PasteToEditor, Tree},
    {false, true, false, Qt::Key_N, C::FilterSymbolName, Tree},
    {false, true, false, Qt::Key_S, C::FilterSymbolScope, Tree},
    {false, true, false, Qt::Key_C, C::CopyToClipboard, Tree},
    {true, false, false, Qt::Key_Delete, C::CopyToClipboard, Tree},
};
// Holds the table to the 16 rows that rows() promises.
static_assert(std::size(kRows) <= 16);

} // namespace

std::span<const Row> rows() {
    return kRows;
}

int find(int key, bool shift, bool ctrl, bool alt, Flags place, bool vc6Host) {
    // The keypad Enter is folded into Return, so every Return row serves both keys.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    for (const Row& row : kRows) {
        if (row.key != key || row.shift != shift || row.ctrl != ctrl || row.alt != alt)
            continue;
        // Escape under a host other than Visual C++ 6 matches the key but fails the Vc6Only test,
        // so find returns 0; Ctrl+C in the boxes fails the place test the same way.
        if (!(row.flags & place) || ((row.flags & Vc6Only) && !vc6Host))
            continue;
        return row.command;
    }
    return 0;
}

} // namespace PanelKeyTable

// The keys the panel handles itself, before the host's accelerators see
// them: the first row that matches the key, its modifiers exactly and the
// place the focus is in wins. Rows marked for Visual C++ 6 apply only under
// that host, whose accelerators would otherwise take the keys.
//
//   int command = PanelKeyTable::find(Qt::Key_Return, false, true, false,
//                                     PanelKeyTable::Boxes, false);
//   // ControlCommand::SecondaryClick
#pragma once

#include <span>

namespace PanelKeyTable {

enum Flags : unsigned { Tree = 1, Boxes = 2, Vc6Only = 4 };

struct Row {
    bool shift;
    bool ctrl;
    bool alt;
    int key; // Qt::Key; Return stands for both Enter keys
    int command;
    unsigned flags;
};

// At most 16 rows, in the order they are tried.
std::span<const Row> rows();

// The command for the key pressed with the focus in `place` (Tree or
// Boxes); 0 when no row matches.
int find(int key, bool shift, bool ctrl, bool alt, Flags place, bool vc6Host);

} // namespace PanelKeyTable

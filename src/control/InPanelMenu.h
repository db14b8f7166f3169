// The entries of the panel's own menu, the one its menu bar "QO&R" drops
// down: reparsing, libraries, manually added files, the views, the
// clipboard history, statistics, options, keybindings, help, welcome,
// about and, in the standalone program only, "E&xit". Each text entry is a
// CommandMenuItem carrying the control-window command it stands for.
//
//   MenuEntryList& entries = popup->items();
//   InPanelMenu::build(entries, {.vc6 = false, .standalone = true}, &panel);
#pragma once

#include "ui/menu/MenuItem.h"

class CommandMenuItem : public TextMenuItem {
public:
    CommandMenuItem(int command, StringX caption)
        : TextMenuItem(std::move(caption)), command(command) {}
    const int command;
};

namespace InPanelMenu {

struct Wording {
    bool vc6 = false;        // "Workspace" instead of "Solution"
    bool standalone = false; // keeps "E&xit"
};

// Appends the menu's entries, each with `handler`.
void build(MenuEntryList& entries, Wording wording, MenuHandler* handler);

} // namespace InPanelMenu

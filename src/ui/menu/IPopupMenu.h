// IPopupMenu: a context menu of the kind that suits the IDE the panel runs in.
//
// The panel builds the menu's entries (items(), the menu model of
// MenuItem.h) and asks the IDE adapter for a menu to show them in
// (Ide::CreatePopupMenu); each adapter creates the implementation its IDE
// needs, the standalone program the window system's own (WindowsPopupMenu).
// `show` blocks in a nested event loop until the user chooses an entry or
// dismisses the menu, so its callers bracket it with the master database's
// suspend and resume.
#pragma once

#include "platform/Message.h"
#include "ui/menu/MenuItem.h"

class IPopupMenu {
public:
    virtual ~IPopupMenu() = default;

    MenuEntryList& items() { return items_; }
    const MenuEntryList& items() const { return items_; }

    // Shows the menu with its top-left corner at the screen point (x, y),
    // owned by `ownerWindow`; the chosen item, or null when none was chosen.
    virtual MenuItem* show(int x, int y, platform::WindowHandle ownerWindow) = 0;

private:
    MenuEntryList items_;
};

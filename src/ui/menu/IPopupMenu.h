// IPopupMenu: a context menu as the host shows it.
//
// The menu holds its root entries; `show` presents them at a point of the
// screen and returns the entry chosen, or null when the menu was dismissed.
// Which implementation is used depends on the host (the desktop's own popup
// menu for the standalone program, `WindowsPopupMenu`); callers see only this
// interface, so it names no window-system type beyond the owner widget.
#pragma once

#include "ui/menu/MenuItem.h"

class QWidget;

class IPopupMenu {
public:
    virtual ~IPopupMenu() = default;

    MenuEntryList& items() { return items_; }
    const MenuEntryList& items() const { return items_; }

    // `x`, `y` in screen coordinates; `owner` may be null.
    virtual const MenuEntry* show(int x, int y, QWidget* owner) = 0;

private:
    MenuEntryList items_;
};

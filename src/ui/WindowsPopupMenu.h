// WindowsPopupMenu: the host window system's own popup menu (a QMenu) built
// from the entries of an IPopupMenu. The standalone program uses it.
//
// Text items get their caption, the key text as shortcut text and a check
// mark when checked; submenus become nested menus, separators separators.
// `show` returns the chosen entry directly.
#pragma once

#include "ui/menu/IPopupMenu.h"

class WindowsPopupMenu : public IPopupMenu {
public:
    const MenuEntry* show(int x, int y, QWidget* owner) override;
};

// WindowsPopupMenu: the host window system's own popup menu (a QMenu) built
// from the entries of an IPopupMenu. The standalone program uses it.
//
// Text items get their caption, the key text as shortcut text and a check
// mark when checked; submenus become nested menus, separators separators.
// `show` returns the chosen item directly. The menu's parent widget is given
// when it is made (the window that owns `ownerWindow`, as the maker knows it).
#pragma once

#include "ui/menu/IPopupMenu.h"

class QWidget;

class WindowsPopupMenu : public IPopupMenu {
public:
    explicit WindowsPopupMenu(QWidget* parent = nullptr) : parent_(parent) {}
    MenuItem* show(int x, int y, platform::WindowHandle ownerWindow) override;

private:
    QWidget* parent_;
};

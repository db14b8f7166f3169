/*
 * Builds a QMenu from the popup's entry tree, shows it and maps the chosen action back to its
 * item. build walks the entries recursively and numbers each text item in a shared vector, storing
 * that number in the action. show then turns the action's number into an index. The owner window
 * handle is ignored, and the menu's parent is the widget given to the constructor.
 */
#include "ui/WindowsPopupMenu.h"

#include "ui/QtText.h"

#include <QMenu>

#include <vector>

namespace {

// Adds the entries to `menu`; each action carries the index of its item in
// `numbered`, counted from 1 in build order.
void build(QMenu& menu, const MenuEntryList& entries, std::vector<MenuItem*>& numbered) {
    for (const MenuEntry& entry : entries) {
        const MenuItem& item = *entry.item;
        switch (item.kind()) {
        case MenuItem::Separator:
            menu.addSeparator();
            break;
        case MenuItem::SubMenu: {
            // Submenus share `numbered` with their parent, so numbers keep counting across nesting
            // levels.
            QMenu* sub = menu.addMenu(toQString(item.caption.view()));
            build(*sub, static_cast<const SubMenuItem&>(item).entries, numbered);
            break;
        }
        case MenuItem::Text: {
            QString text = toQString(item.caption.view());
            if (!item.keyText.empty())
                text += '\t' + toQString(item.keyText.view());
            QAction* action = menu.addAction(text);
            action->setCheckable(item.isChecked);
            action->setChecked(item.isChecked);
            numbered.push_back(entry.item);
            // Numbers start at 1, so an action without data, whose toInt() is 0, matches no item.
            action->setData(static_cast<int>(numbered.size()));
            break;
        }
        }
    }
}

} // namespace

MenuItem* WindowsPopupMenu::show(int x, int y, platform::WindowHandle /*ownerWindow*/) {
    QMenu menu(parent_);
    std::vector<MenuItem*> numbered;
    build(menu, items(), numbered);
    // With no text items, the menu is never shown at all.
    if (numbered.empty())
        return nullptr;
    QAction* chosen = menu.exec(QPoint(x, y));
    if (!chosen)
        return nullptr;
    const int number = chosen->data().toInt();
    // Any number outside 1 to the vector's size gives null instead of indexing.
    return number >= 1 && number <= static_cast<int>(numbered.size())
               ? numbered[static_cast<size_t>(number - 1)]
               : nullptr;
}

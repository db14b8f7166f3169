/*
 * Maintains the entry lists of the menu model: it appends items that the list owns or only shares,
 * and finds an item's entry through nested submenus.
 */
#include "ui/menu/MenuItem.h"

void MenuEntryList::append(std::unique_ptr<MenuItem> item, MenuHandler* handler) {
    MenuEntry entry;
    // The raw pointer is taken before the move, because the move leaves `item` empty.
    entry.item = item.get();
    entry.handler = handler;
    entry.owned = std::move(item);
    entries_.push_back(std::move(entry));
}

void MenuEntryList::appendShared(MenuItem& item, MenuHandler* handler) {
    MenuEntry entry;
    entry.item = &item;
    entry.handler = handler;
    entries_.push_back(std::move(entry));
}

void MenuEntryList::appendSeparator() {
    append(std::make_unique<SeparatorMenuItem>());
}

const MenuEntry* MenuEntryList::find(const MenuItem* item) const {
    for (const MenuEntry& entry : entries_) {
        if (entry.item == item)
            return &entry;
        // The search is depth first: a submenu is searched before the entries that follow it, and
        // the inner entry is returned rather than the submenu's own.
        if (entry.item->kind() == MenuItem::SubMenu)
            if (const MenuEntry* inner =
                    static_cast<const SubMenuItem*>(entry.item)->entries.find(item))
                return inner;
    }
    return nullptr;
}

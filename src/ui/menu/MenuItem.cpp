#include "ui/menu/MenuItem.h"

void MenuEntryList::append(std::unique_ptr<MenuItem> item, MenuHandler* handler) {
    MenuEntry entry;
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

// The entries of a context menu, independent of the menu that shows them.
//
// A menu is built as a list of entries; each holds an item, the handler to
// call when the item is chosen (or none) and whether the list owns the item.
// An entry without handler whose item carries an action runs that action on
// the row the menu was opened for.
//
//   MenuEntryList& items = menu.items();
//   items.append(std::make_unique<TextMenuItem>(SymbolActions::PrimaryClick));
//   items.appendSeparator();
//   items.append(std::make_unique<TextMenuItem>("Show Classes in F&olders"), &panel);
#pragma once

#include "core/StringX.h"
#include "ui/menu/SymbolAction.h"

#include <memory>
#include <vector>

class IPopupMenu;
class MenuItem;

// Told when the user chooses an entry it was added with.
class MenuHandler {
public:
    virtual void onMenuItem(IPopupMenu& menu, MenuItem& item) = 0;

protected:
    ~MenuHandler() = default;
};

struct MenuEntry {
    MenuItem* item = nullptr;
    MenuHandler* handler = nullptr;
    std::unique_ptr<MenuItem> owned; // set when the list owns the item
};

class MenuEntryList {
public:
    void append(std::unique_ptr<MenuItem> item, MenuHandler* handler = nullptr);
    // An item that outlives the menu (the panel keeps some from one menu to the next).
    void appendShared(MenuItem& item, MenuHandler* handler = nullptr);
    void appendSeparator();

    // The entry of `item`, in this list or a submenu; null when none.
    const MenuEntry* find(const MenuItem* item) const;

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const MenuEntry& operator[](size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<MenuEntry> entries_;
};

class MenuItem {
public:
    enum Kind { Separator = 0, Text = 1, SubMenu = 2 };

    virtual ~MenuItem() = default;

    Kind kind() const { return kind_; }
    StringX caption;                      // "&" before the mnemonic
    StringX keyText;                      // shown as the shortcut text
    const SymbolAction* action = nullptr; // run on the row when chosen
    bool isChecked = false;

protected:
    explicit MenuItem(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

class TextMenuItem : public MenuItem {
public:
    explicit TextMenuItem(StringX caption, StringX keyText = {},
                          const SymbolAction* action = nullptr)
        : MenuItem(Text) {
        this->caption = std::move(caption);
        this->keyText = std::move(keyText);
        this->action = action;
    }
    // The action's own caption and key text.
    explicit TextMenuItem(const SymbolAction& action)
        : TextMenuItem(StringX(action.caption), StringX(action.keyText), &action) {}
};

class SeparatorMenuItem : public MenuItem {
public:
    SeparatorMenuItem() : MenuItem(Separator) {}
};

class SubMenuItem : public MenuItem {
public:
    explicit SubMenuItem(StringX caption) : MenuItem(SubMenu) {
        this->caption = std::move(caption);
    }
    MenuEntryList entries;
};

// LiteTreeItemIterator: one level of rows of the tree.
//
// The tree stores no rows. Each section, and each expanded row, is an
// iterator over the children of one level; the tree positions it (`goTo`,
// `next`) and asks about the child it stands on. Children are made lazily:
// expanding a row asks for `createChildIterator`, which the tree then owns.
// Every operation does nothing here, so an iterator overrides what it has.
//
//   class Names : public LiteTreeItemIterator {
//       void goTo(int i) override { at_ = i; }
//       void next() override { ++at_; }
//       bool isAtEnd() override { return at_ >= int(names_.size()); }
//       int getCount() override { return int(names_.size()); }
//       void getItem(LiteTreeItem& item) override { item.setText(names_[at_]); }
//       void getName(StringX& name) override { name = names_[at_]; }
//       ...
//   };
#pragma once

#include "core/StringX.h"
#include "ui/tree/LiteTreeItem.h"

#include <memory>
#include <string_view>

class IPopupMenu;
class MenuHandler;
struct SymbolAction;

class LiteTreeItemIterator {
public:
    virtual ~LiteTreeItemIterator() = default;

    // Positions on the index-th child of this level (0-based).
    virtual void goTo(int /*index*/) {}
    // Past the last child.
    virtual bool isAtEnd() { return true; }
    virtual void next() {}
    // Children of this level under the current filter.
    virtual int getCount() { return 0; }
    // Fills the current child's row (the item comes cleared).
    virtual void getItem(LiteTreeItem& /*item*/) {}
    virtual bool hasChildren() { return false; }
    // The current child's children; the caller owns the result.
    virtual std::unique_ptr<LiteTreeItemIterator> createChildIterator() { return nullptr; }
    // The current child's plain name: rows are found again by it after a
    // refresh, and type-ahead matches it.
    virtual void getName(StringX& /*name*/) {}
    virtual void doAction(const SymbolAction& /*action*/) {}
    // Appends the current child's context-menu entries.
    virtual void addMenuItems(IPopupMenu& /*menu*/, MenuHandler* /*handler*/) {}
    virtual void setFilter(std::string_view /*text*/) {}
    // Re-reads the data (the count may change) and goes back to the first child.
    virtual void reset() {}
};

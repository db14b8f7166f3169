// A LiteTreeItemIterator over nodes a test writes down, counting every call.
//
//   std::vector<TestNode> nodes = {
//       node("Shape`1  -  geo", 1, {node("Draw", 33), node("Area", 33)}),
//       node("Point", 9),
//   };
//   IteratorCalls calls;
//   TestTreeIterator root(&nodes, &calls);
//
// A row's name is its label up to the style mark. The filter keeps the rows
// whose name contains the filter text. Actions and menu requests are logged
// as "Action:Name" in `calls.log`. The nodes may change between refreshes.
#pragma once

#include "ui/menu/IPopupMenu.h"
#include "ui/menu/MenuItem.h"
#include "ui/menu/SymbolAction.h"
#include "ui/tree/LiteTreeItemIterator.h"

#include <memory>
#include <string>
#include <vector>

// The markup is what getItem puts on the row and what name() cuts the filter name from; children
// become the rows of the iterator that createChildIterator returns for this node.
struct TestNode {
    std::string markup;
    int icon = 0;
    std::vector<TestNode> children;

    // When the label has no backtick, find returns npos and substr keeps the whole label, so
    // "Point" names itself while "Shape`1  -  geo" gives "Shape".
    std::string name() const { return markup.substr(0, markup.find('`')); }
};

inline TestNode node(std::string markup, int icon = 0, std::vector<TestNode> children = {}) {
    return {std::move(markup), icon, std::move(children)};
}

// One IteratorCalls is shared by a root and every child iterator it creates, because
// createChildIterator hands on the same pointer, so each count is the sum over the whole tree.
struct IteratorCalls {
    long goTo = 0, next = 0, isAtEnd = 0, getCount = 0, getItem = 0, hasChildren = 0,
         createChildIterator = 0, getName = 0, reset = 0, setFilter = 0;
    std::vector<std::string> log;

    // Calls that read or move over rows.
    long rowCalls() const { return goTo + next + getItem + hasChildren + getName; }
};

// rows_ holds the nodes that pass the filter and is rebuilt only by the constructor and reset,
// while at_ is a cursor into it that goTo may set to any value.
class TestTreeIterator : public LiteTreeItemIterator {
public:
    // Both pointers are kept, not copied, so the node vector and the counters must outlive this
    // iterator and every child it creates.
    TestTreeIterator(const std::vector<TestNode>* nodes, IteratorCalls* calls)
        : nodes_(nodes), calls_(calls) {
        // filter_ is still empty here, so every node starts as a row.
        collect();
    }

    void goTo(int index) override {
        ++calls_->goTo;
        // There is no range check: an index past the rows makes current() null, and the reading
        // calls then do nothing.
        at_ = index;
    }
    bool isAtEnd() override {
        ++calls_->isAtEnd;
        return at_ >= static_cast<int>(rows_.size());
    }
    void next() override {
        ++calls_->next;
        ++at_;
    }
    int getCount() override {
        ++calls_->getCount;
        return static_cast<int>(rows_.size());
    }
    void getItem(LiteTreeItem& item) override {
        ++calls_->getItem;
        if (const TestNode* n = current()) {
            item.setText(n->markup);
            item.icon = n->icon;
        }
    }
    bool hasChildren() override {
        ++calls_->hasChildren;
        const TestNode* n = current();
        return n && !n->children.empty();
    }
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override {
        ++calls_->createChildIterator;
        const TestNode* n = current();
        // A child starts with an empty filter whatever its parent's filter is; a node without
        // children still gets an iterator, with zero rows, and only a cursor off the rows gives
        // nullptr.
        return n ? std::make_unique<TestTreeIterator>(&n->children, calls_) : nullptr;
    }
    void getName(StringX& name) override {
        ++calls_->getName;
        // With no current row, name keeps whatever the caller put in it.
        if (const TestNode* n = current())
            name = n->name();
    }
    void doAction(const SymbolAction& action) override {
        // Actions are logged but not counted in IteratorCalls.
        if (const TestNode* n = current())
            calls_->log.push_back(std::string(action.name) + ":" + n->name());
    }
    void addMenuItems(IPopupMenu& menu, MenuHandler* handler) override {
        if (const TestNode* n = current()) {
            calls_->log.push_back("Menu:" + n->name());
            menu.items().append(std::make_unique<TextMenuItem>(SymbolActions::PrimaryClick),
                                handler);
            menu.items().append(
                std::make_unique<TextMenuItem>("&Rename", "", &SymbolActions::DumpToInfoPanel),
                handler);
        }
    }
    void setFilter(std::string_view text) override {
        ++calls_->setFilter;
        // Stored only: the rows stay as they were until reset calls collect.
        filter_ = text;
    }
    void reset() override {
        ++calls_->reset;
        // collect reads *nodes_ again, so a test that changed its nodes must call reset before
        // reading rows, since rows_ points into the old vector.
        collect();
        at_ = 0;
    }

private:
    const TestNode* current() const {
        // Both bounds are checked because goTo accepts any int, negative ones included.
        return at_ >= 0 && at_ < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(at_)]
                                                                : nullptr;
    }
    void collect() {
        rows_.clear();
        // The match is a substring of the name only, so the filter "ape" keeps "Shape`1  -  geo",
        // and "geo" keeps nothing.
        for (const TestNode& n : *nodes_)
            if (filter_.empty() || n.name().find(filter_) != std::string::npos)
                rows_.push_back(&n);
    }

    const std::vector<TestNode>* nodes_;
    IteratorCalls* calls_;
    std::string filter_;
    std::vector<const TestNode*> rows_;
    int at_ = 0;
};

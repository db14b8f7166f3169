// NodeTreeIterator: a level whose rows are browse nodes (BasicSymbol.h).
//
// Every row operation goes to the node of the current row, so an iterator
// only says where its rows come from. NodeListTreeIterator makes that node
// when the tree first asks about a row and keeps it while the position
// stays: the tree asks for the label, the expand box and the name of a row
// in a row, and the symbol is read once. IndexedNodeTreeIterator serves
// levels that hold their rows in arrays:
//
//   class Constants : public IndexedNodeTreeIterator {
//       int rowCount() const override { return int(offsets_.size()); }
//       std::unique_ptr<BasicSymbol> makeNodeAt(size_t i) override { ... offsets_[i] ... }
//   };
#pragma once

#include "ui/browse/BasicSymbol.h"
#include "ui/browse/ContextTreeIterator.h"

class NodeTreeIterator : public ContextTreeIterator {
public:
    // `showScope`: the nodes' labels carry their scope.
    NodeTreeIterator(ContextPanel& panel, ProjectFileDatabase& db, bool showScope)
        : ContextTreeIterator(panel, db), showScope_(showScope) {}

    void getItem(LiteTreeItem& item) override;
    bool hasChildren() override;
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override;
    void addMenuItems(IPopupMenu& menu, MenuHandler* handler) override;
    bool getSecondaryLocation(SymbolLocation& location) override;
    bool getPrimaryLocation(SymbolLocation& location) override;
    StringX getClipboardText() override;
    std::unique_ptr<LocalSymbol> getSymbol() override;
    void generateBodies() override;
    void dumpToInfoPanel(IInfoPanel& panel) override;

    // The node of the current row; null past the end. Valid until the
    // position changes.
    virtual BasicSymbol* currentNode() = 0;

protected:
    bool showScope_;
};

class NodeListTreeIterator : public NodeTreeIterator {
public:
    using NodeTreeIterator::NodeTreeIterator;

    void goTo(int index) final;
    void next() final;
    bool isAtEnd() final { return atEnd(); }
    int getCount() final { return rowCount(); }
    // Made on first use, kept until the position changes.
    BasicSymbol* currentNode() override;

protected:
    // Walking the source.
    virtual void seek(int index) = 0;
    virtual void advance() = 0;
    virtual bool atEnd() const = 0;
    virtual int rowCount() const = 0;
    // The node of the row the source stands on. REQUIRES: !atEnd().
    virtual std::unique_ptr<BasicSymbol> makeNode() = 0;

    // To be called whenever the source is replaced (reset): drops the kept node.
    void sourceChanged() {
        node_.reset();
        made_ = false;
    }

private:
    std::unique_ptr<BasicSymbol> node_;
    bool made_ = false;
};

// A level whose rows are numbered 0 to rowCount() - 1, each made from its number.
class IndexedNodeTreeIterator : public NodeListTreeIterator {
public:
    using NodeListTreeIterator::NodeListTreeIterator;

protected:
    // The node of row `index`. REQUIRES: index < rowCount().
    virtual std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) = 0;
    // The row the level stands on.
    size_t position() const { return at_; }

    void seek(int index) final { at_ = index < 0 ? 0 : static_cast<size_t>(index); }
    void advance() final { ++at_; }
    bool atEnd() const final { return at_ >= static_cast<size_t>(rowCount()); }
    std::unique_ptr<BasicSymbol> makeNode() final { return makeNodeAt(at_); }

private:
    size_t at_ = 0;
};

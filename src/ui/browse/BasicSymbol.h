// BasicSymbol: a browse node, one row of a list that is made of nodes.
//
// A node answers for its row everything the tree and the row's actions ask:
// label and icon, children, locations, clipboard text, symbol, generated
// bodies, context-menu entries and information-panel rows. Two kinds serve
// the rows that are not read straight from a symbol list:
//
//   BasicSymbol_LocalSymbol   a symbol; behaves exactly like a symbol row
//   BasicSymbol_StaticString  a fixed text and icon with optional children:
//                             "Base Types" (76), "Derived Types" (73), a
//                             type name that resolves to nothing (72)
//
//   auto bases = std::make_shared<BasicSymbolArray>();
//   bases->push_back(std::make_unique<BasicSymbol_StaticString>("Unknown.Base",
//                                                               RowIcon::UnresolvedType));
//   BasicSymbol_StaticString node("Base Types", RowIcon::BaseTypes, rows, bases);
//   node.createChildIterator();   // lists the array's nodes
//
// Arrays of nodes are shared: the iterator that lists an array keeps it
// alive, so a child level never outlives the nodes it shows.
#pragma once

#include "ui/browse/SymbolRow.h"
#include "ui/tree/LiteTreeItemIterator.h"

#include <memory>
#include <vector>

class BasicSymbol {
public:
    virtual ~BasicSymbol() = default;

    virtual void getItem(LiteTreeItem& item, bool showScope) = 0;
    virtual std::unique_ptr<LiteTreeItemIterator> createChildIterator() { return nullptr; }
    virtual bool hasChildren() { return false; }
    virtual bool getSecondaryLocation(SymbolLocation& /*location*/) { return false; }
    virtual bool getPrimaryLocation(SymbolLocation& /*location*/) { return false; }
    virtual StringX getClipboardText() { return StringX(); }
    virtual std::unique_ptr<LocalSymbol> getSymbol() { return nullptr; }
    virtual void generateBodies() {}
    virtual void addMenuItems(IPopupMenu& /*menu*/, MenuHandler* /*handler*/) {}
    virtual void dumpToInfoPanel(IInfoPanel& /*panel*/) {}
};

using BasicSymbolArray = std::vector<std::unique_ptr<BasicSymbol>>;
using SharedBasicSymbols = std::shared_ptr<BasicSymbolArray>;

// A symbol as a node: every operation is the symbol row's (SymbolRowService).
class BasicSymbol_LocalSymbol : public BasicSymbol {
public:
    BasicSymbol_LocalSymbol(
        const SymbolRowService& rows, SymbolRow row,
        MethodDisplayStyle style = MethodDisplayStyle::ParameterTypesAndIdentifiers)
        : rows_(rows), row_(std::move(row)), style_(style) {}

    void getItem(LiteTreeItem& item, bool showScope) override;
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override;
    bool hasChildren() override;
    bool getSecondaryLocation(SymbolLocation& location) override;
    bool getPrimaryLocation(SymbolLocation& location) override;
    StringX getClipboardText() override;
    std::unique_ptr<LocalSymbol> getSymbol() override;
    void generateBodies() override;
    void addMenuItems(IPopupMenu& menu, MenuHandler* handler) override;
    void dumpToInfoPanel(IInfoPanel& panel) override;

    const SymbolRow& row() const { return row_; }

private:
    SymbolRowService rows_;
    SymbolRow row_;
    MethodDisplayStyle style_;
};

// A fixed text with an icon and, optionally, children (listed through the
// panel and database of `rows`).
class BasicSymbol_StaticString : public BasicSymbol {
public:
    BasicSymbol_StaticString(StringX text, int icon) : text_(std::move(text)), icon_(icon) {}
    BasicSymbol_StaticString(StringX text, int icon, const SymbolRowService& rows,
                             SharedBasicSymbols children)
        : text_(std::move(text)), icon_(icon), rows_(rows), children_(std::move(children)) {}

    void getItem(LiteTreeItem& item, bool showScope) override;
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override;
    bool hasChildren() override { return children_ && !children_->empty(); }
    StringX getClipboardText() override { return text_; }

private:
    StringX text_;
    int icon_;
    std::optional<SymbolRowService> rows_; // set with children
    SharedBasicSymbols children_;
};

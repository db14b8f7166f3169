// ContextTreeIterator: the base of every iterator whose rows stand for
// symbols, files, folders or other things of the symbol store.
//
// It adds to the tree's iterator what a row's actions need: where the row's
// primary and secondary actions lead, the text the copy and paste actions
// use, the row's symbol, body generation and the information-panel rows. On
// top of those it implements, once for all rows, the named actions
// (doAction) and the name the tree finds rows again by (getName):
//
//   it.goTo(3);
//   it.doAction(SymbolActions::PrimaryClick);   // ActivateFile(path, line, 0)
//   it.getName(name);   // "move (Coord dx, Coord dy)  -  geo.Shape" + char(33 + 1)
//                       // + "/src/geo/shapes.h"
//
// Every iterator owns a FilterFinder that setFilter fills; `reset` decides
// what the filter does to the level. The panel context and the database are
// borrowed and outlive the iterator.
#pragma once

#include "symbols/FilterFinder.h"
#include "ui/browse/SymbolLocation.h"
#include "ui/tree/LiteTreeItemIterator.h"

#include <memory>

class ContextPanel;
class IInfoPanel;
class LocalSymbol;
class ProjectFileDatabase;

class ContextTreeIterator : public LiteTreeItemIterator {
public:
    ContextTreeIterator(ContextPanel& panel, ProjectFileDatabase& db) : panel_(panel), db_(db) {}

    // The row's text as shown, one character whose code is the row's icon
    // plus 1, then the full path of the primary location's file when there
    // is one: rows of equal text in other files or of other kinds differ.
    void getName(StringX& name) override;
    // Runs a named action (ui/menu/SymbolAction.h) on the current row.
    void doAction(const SymbolAction& action) override;
    void setFilter(std::string_view text) override { finder_.setText(text); }

    // --- the current row ---
    virtual bool getSecondaryLocation(SymbolLocation& /*location*/) { return false; }
    virtual bool getPrimaryLocation(SymbolLocation& /*location*/) { return false; }
    // The text the copy and paste actions use; empty for none.
    virtual StringX getClipboardText() { return StringX(); }
    // A copy of the row's symbol, or null when the row has none.
    virtual std::unique_ptr<LocalSymbol> getSymbol() { return nullptr; }
    virtual void generateBodies() {}
    virtual void dumpToInfoPanel(IInfoPanel& /*panel*/) {}

    ContextPanel& panel() const { return panel_; }
    ProjectFileDatabase& database() const { return db_; }
    const FilterFinder& filter() const { return finder_; }

protected:
    ContextPanel& panel_;
    ProjectFileDatabase& db_;
    FilterFinder finder_;

private:
    void openLocation(bool secondaryFirst);
};

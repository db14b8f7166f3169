// GlobalIndexTreeIterator: the symbols of a global-index page as rows.
//
// What the filter does, and the switches that empty the section instead:
//
//   without any word ("", "*")           every entry of the page, in index
//                                        order (none: emptyWithoutFilter)
//   one part holding one anchored,       the names beginning with the word,
//   unqualified word ("Wnd")             a range of the index (none:
//                                        emptyForIncremental)
//   anything else ("*Wnd", "a b",        the page searched into the
//   "N::Wnd", "a;b")                     iterator's own result page (none:
//                                        emptyForOnePart for one part,
//                                        emptyForSeveralParts for several)
//
// Functions are labelled in the iterator's method display style, with the
// scope in grey when showScope is set:
//
//   GlobalIndexTreeIterator all(panel, db, db.indexes().allSymbols.page(),
//                               {.emptyWithoutFilter = true, .showScope = true},
//                               MethodDisplayStyle::ParameterTypes);
//
// The page is borrowed and must outlive the iterator.
#pragma once

#include "symbols/index/GlobalIndexIterator.h"
#include "ui/browse/NodeTreeIterator.h"

#include <memory>

struct GlobalIndexSwitches {
    bool emptyWithoutFilter = false;
    bool emptyForOnePart = false;
    bool emptyForIncremental = false;
    bool emptyForSeveralParts = false;
    bool showScope = false;
};

class GlobalIndexTreeIterator : public NodeListTreeIterator {
public:
    GlobalIndexTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                            const GlobalIndexPage& page, GlobalIndexSwitches switches,
                            MethodDisplayStyle style);

    void reset() override;
    // Takes effect for the rows made from now on.
    void setMethodDisplayStyle(MethodDisplayStyle style) { style_ = style; }
    MethodDisplayStyle methodDisplayStyle() const { return style_; }

protected:
    void seek(int index) override;
    void advance() override;
    bool atEnd() const override { return at_ >= rowCount(); }
    int rowCount() const override { return entries_->count(); }
    std::unique_ptr<BasicSymbol> makeNode() override;

private:
    // The iterator the filter asks for; null when the section is to be empty.
    std::unique_ptr<GlobalIndexIterator> entriesFor();

    SymbolRowService rows_;
    const GlobalIndexPage& page_;
    GlobalIndexSwitches switches_;
    MethodDisplayStyle style_;
    GlobalIndexPage result_;
    std::unique_ptr<GlobalIndexIterator> entries_;
    int at_ = 0;
};

// The rows of an inner GlobalIndexTreeIterator, over the listing page while
// the filter has no word and over the search page otherwise (the views pass
// the same page twice), with a scope, parameter types and identifiers, and
// no rows for a filter of several parts.
class GlobalIndexDualTreeIterator : public ContextTreeIterator {
public:
    GlobalIndexDualTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                const GlobalIndexPage& listingPage,
                                const GlobalIndexPage& searchPage);

    void reset() override;
    void goTo(int index) override { inner_->goTo(index); }
    bool isAtEnd() override { return inner_->isAtEnd(); }
    void next() override { inner_->next(); }
    int getCount() override { return inner_->getCount(); }
    void getItem(LiteTreeItem& item) override { inner_->getItem(item); }
    bool hasChildren() override { return inner_->hasChildren(); }
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override {
        return inner_->createChildIterator();
    }
    void addMenuItems(IPopupMenu& menu, MenuHandler* handler) override {
        inner_->addMenuItems(menu, handler);
    }
    bool getSecondaryLocation(SymbolLocation& location) override {
        return inner_->getSecondaryLocation(location);
    }
    bool getPrimaryLocation(SymbolLocation& location) override {
        return inner_->getPrimaryLocation(location);
    }
    StringX getClipboardText() override { return inner_->getClipboardText(); }
    std::unique_ptr<LocalSymbol> getSymbol() override { return inner_->getSymbol(); }
    void generateBodies() override { inner_->generateBodies(); }
    void dumpToInfoPanel(IInfoPanel& panel) override { inner_->dumpToInfoPanel(panel); }

private:
    std::unique_ptr<GlobalIndexTreeIterator> makeInner(const GlobalIndexPage& page) const;

    const GlobalIndexPage& listingPage_;
    const GlobalIndexPage& searchPage_;
    std::unique_ptr<GlobalIndexTreeIterator> inner_;
};

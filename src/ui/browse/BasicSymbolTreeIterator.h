// BasicSymbolTreeIterator: the rows of an array of browse nodes, labelled
// with their scopes ("Base Types" and "Derived Types" list their classes so,
// and the type rows of a declaration).
//
//   BasicSymbolTreeIterator it(panel, db, nodes);   // keeps `nodes` alive
#pragma once

#include "ui/browse/NodeTreeIterator.h"

class BasicSymbolTreeIterator : public NodeTreeIterator {
public:
    BasicSymbolTreeIterator(ContextPanel& panel, ProjectFileDatabase& db, SharedBasicSymbols nodes);

    void goTo(int index) override { at_ = index < 0 ? 0 : static_cast<size_t>(index); }
    void next() override { ++at_; }
    bool isAtEnd() override { return at_ >= nodes_->size(); }
    int getCount() override { return static_cast<int>(nodes_->size()); }
    void reset() override { at_ = 0; }
    BasicSymbol* currentNode() override { return isAtEnd() ? nullptr : (*nodes_)[at_].get(); }

protected:
    // For the type-row iterators, which fill the array after construction.
    BasicSymbolArray& nodes() { return *nodes_; }

private:
    SharedBasicSymbols nodes_;
    size_t at_ = 0;
};

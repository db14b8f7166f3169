// ExpandedClassMemberTreeIterator: the section of member mode, where the
// filter is a class filter and a member filter separated by ";".
//
// It lists, in index order, the classes of its page whose names match the
// first part (all classes when that part has no word) and that have members
// matching the second; each class row expands to those members. Any other
// filter lists nothing:
//
//   ExpandedClassMemberTreeIterator members(panel, db, db.indexes().allSymbols.page());
//   members.setFilter("Shape;move");
//   members.reset();        // Shape, expanding to move (Coord dx, Coord dy), ...
#pragma once

#include "symbols/index/GlobalIndexArray.h"
#include "ui/browse/NodeTreeIterator.h"

#include <vector>

class GlobalIndexPage;

class ExpandedClassMemberTreeIterator : public IndexedNodeTreeIterator {
public:
    // `page` is borrowed and must outlive the iterator.
    ExpandedClassMemberTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                    const GlobalIndexPage& page);

    void reset() override;

protected:
    int rowCount() const override { return static_cast<int>(classes_.size()); }
    std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) override;

private:
    void keepIfItHasMembers(const GlobalIndexEntry& entry, const FilterFinder& members);

    SymbolRowService rows_;
    const GlobalIndexPage& page_;
    StringX memberFilter_;
    std::vector<GlobalIndexEntry> classes_;
};

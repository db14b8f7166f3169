// LiteTreeSectionIterator: one section of the tree and a walk over its rows.
//
// A section is a root level over an iterator its owner keeps. Rows are
// numbered from 0 within the section, depth first: a row, then the rows of
// its expanded children. `locate` positions the walk on a row (a stack of
// levels, the row's own level last, each standing on the child on the
// path); `advance` steps to the next row, touching only the iterators on
// the way.
//
//   section.locate(10);
//   for (int i = 0; i < 5 && section.advance(); ++i)
//       use(section.depth(), section.level().iterator());
#pragma once

#include "ui/tree/LiteTreeLevelIterator.h"

#include <vector>

class LiteTreeSectionIterator {
public:
    LiteTreeSectionIterator(LiteTreeItemIterator& iterator, int tag);
    LiteTreeSectionIterator(const LiteTreeSectionIterator&) = delete;
    LiteTreeSectionIterator& operator=(const LiteTreeSectionIterator&) = delete;

    LiteTreeLevelIterator& root() { return root_; }
    const LiteTreeLevelIterator& root() const { return root_; }
    int visibleRows() const { return root_.visibleRows(); }

    // Positions the walk on `row`; false (and no walk) when it is not a row.
    bool locate(int row);
    // Steps to the next row; false past the section's last row.
    bool advance();
    bool positioned() const { return !stack_.empty(); }

    // --- the row the walk stands on ---
    int depth() const { return static_cast<int>(stack_.size()) - 1; }
    LiteTreeLevelIterator& level() const { return *stack_.back(); }
    LiteTreeItemIterator& iterator() const { return stack_.back()->iterator(); }
    bool isExpanded() const { return stack_.back()->expandedAtCurrent() != nullptr; }
    // Child indices from the root level down to the row.
    std::vector<int> path() const;
    // Expands or collapses the row; returns the change in rows. Expanding a
    // row without children changes nothing.
    int toggle();
    // Expands the row (nothing when it is expanded); returns the rows added.
    int expand();
    int collapse();

    // The row of a path of child indices, or -1 when the path leaves the
    // rows (an index out of range, or a level on the way not expanded).
    int rowOfPath(const std::vector<int>& path) const;

private:
    void recountPath();

    LiteTreeLevelIterator root_;
    std::vector<LiteTreeLevelIterator*> stack_;
};

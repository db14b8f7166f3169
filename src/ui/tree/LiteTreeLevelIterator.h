// LiteTreeLevelIterator: one level of the tree as the tree keeps it.
//
// A level wraps the iterator of its rows with what the tree needs to number
// rows without asking the iterator: the child count taken at the last
// refresh, the expanded children (each with a level of its own, in index
// order) and the number of rows the level shows with them. A level is
// positioned on one child (`current`) while the tree walks rows.
//
//   rows of a level = ownCount + the visibleRows of each expanded child
//   child i's row   = i + the visibleRows of the expanded children before i
#pragma once

#include "core/StringX.h"
#include "ui/tree/LiteTreeItemIterator.h"

#include <memory>
#include <vector>

class LiteTreeLevelIterator;

struct ExpandedChild {
    int index;           // the child's position in its parent level
    StringX name;        // getName when it was expanded
    StringX displayText; // getItem's text when it was expanded
    std::unique_ptr<LiteTreeLevelIterator> level;
};

class LiteTreeLevelIterator {
public:
    // A section's root: the iterator stays the caller's.
    LiteTreeLevelIterator(LiteTreeItemIterator& iterator, int tag);
    // An expanded child's level owns its iterator.
    LiteTreeLevelIterator(std::unique_ptr<LiteTreeItemIterator> iterator, int tag);
    LiteTreeLevelIterator(const LiteTreeLevelIterator&) = delete;
    LiteTreeLevelIterator& operator=(const LiteTreeLevelIterator&) = delete;
    ~LiteTreeLevelIterator();

    LiteTreeItemIterator& iterator() const { return *iterator_; }
    int tag() const { return tag_; }
    int current() const { return current_; }
    int ownCount() const { return ownCount_; }
    int visibleRows() const { return visibleRows_; }
    const std::vector<ExpandedChild>& expandedChildren() const { return expanded_; }

    // Resets the iterator, drops the expanded children and goes to child 0.
    void refresh();
    // Takes the count of a fresh iterator and goes to child 0.
    void start();
    // Drops the expanded children and goes to child 0.
    void collapseAll();

    void goTo(int index);
    void next();
    bool atEnd() const { return current_ >= ownCount_; }
    // The expanded child the level stands on, or null.
    ExpandedChild* expandedAtCurrent();
    ExpandedChild* findExpanded(int index);

    // Expands child `index` and returns its level; the one already there when
    // it is expanded; null when it has no children. Leaves the level on it.
    // The caller recounts (once after expanding many children).
    LiteTreeLevelIterator* expand(int index);
    // Collapses child `index`; returns the rows that went away (0 when it
    // was not expanded).
    int collapse(int index);

    // The rows of this level above child `index`'s own row.
    int rowsBefore(int index) const;
    // Recounts visibleRows from the expanded children's (which must be current).
    void recount();

private:
    void syncCursor();

    std::unique_ptr<LiteTreeItemIterator> owned_;
    LiteTreeItemIterator* iterator_;
    int tag_;
    int current_ = 0;
    int ownCount_ = 0;
    int visibleRows_ = 0;
    std::vector<ExpandedChild> expanded_; // by index
    size_t cursor_ = 0;                   // the first expanded child at or after current_
};

/*
 * Keeps a walk over one section's rows as a stack of level iterators, from the root down to the
 * row's own level, each standing on the child on the path. locate rebuilds the stack by skipping
 * plain children and whole expanded subtrees. advance moves by descending into an expanded row, or
 * by stepping and popping finished levels. Expanding or collapsing the current row recounts every
 * level on the stack, so the row counts used by rowOfPath stay consistent.
 */
#include "ui/tree/LiteTreeSectionIterator.h"

LiteTreeSectionIterator::LiteTreeSectionIterator(LiteTreeItemIterator& iterator, int tag)
    : root_(iterator, tag) {}

bool LiteTreeSectionIterator::locate(int row) {
    stack_.clear();
    if (row < 0 || row >= root_.visibleRows())
        return false;
    LiteTreeLevelIterator* level = &root_;
    int rest = row; // rows still to skip within `level`
    for (;;) {
        stack_.push_back(level);
        int child = 0; // the first child not yet accounted for
        LiteTreeLevelIterator* deeper = nullptr;
        for (const ExpandedChild& expanded : level->expandedChildren()) {
            // Each unexpanded child before this expanded one is one row. For example, with child 2
            // expanded over 3 rows and rest 4: children 0 and 1 leave rest 2, child 2's own row
            // leaves 1, and the walk descends to row 1 of its subtree.
            const int plainRows = expanded.index - child;
            if (rest < plainRows)
                break;
            rest -= plainRows;
            child = expanded.index;
            if (rest == 0)
                break; // the expanded child's own row
            rest -= 1;
            if (rest < expanded.level->visibleRows()) {
                deeper = expanded.level.get();
                break;
            }
            rest -= expanded.level->visibleRows();
            child = expanded.index + 1;
        }
        if (!deeper) {
            // With no deeper level, the row is the plain child `rest` places past the last child
            // accounted for.
            level->goTo(child + rest);
            return true;
        }
        level->goTo(child);
        level = deeper;
    }
}

bool LiteTreeSectionIterator::advance() {
    if (stack_.empty())
        return false;
    LiteTreeLevelIterator* level = stack_.back();
    // The row after an expanded row is its first child, so the walk descends.
    if (ExpandedChild* expanded = level->expandedAtCurrent()) {
        level = expanded->level.get();
        level->goTo(0);
        stack_.push_back(level);
    } else {
        level->next();
    }
    // A finished level pops back to its parent, which steps past its expanded row; this repeats up
    // toward the root.
    while (level->atEnd() && stack_.size() > 1) {
        stack_.pop_back();
        level = stack_.back();
        level->next();
    }
    // The root at its end means the walk is past the section's last row.
    if (level->atEnd()) {
        stack_.clear();
        return false;
    }
    return true;
}

std::vector<int> LiteTreeSectionIterator::path() const {
    std::vector<int> indices;
    indices.reserve(stack_.size());
    for (const LiteTreeLevelIterator* level : stack_)
        indices.push_back(level->current());
    return indices;
}

void LiteTreeSectionIterator::recountPath() {
    // Innermost first, so each parent recounts with its child's new count.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        (*it)->recount();
}

int LiteTreeSectionIterator::toggle() {
    return isExpanded() ? -collapse() : expand();
}

int LiteTreeSectionIterator::expand() {
    LiteTreeLevelIterator& row = level();
    // An already expanded row adds nothing, and a row whose expand gives no level returns 0 as
    // well.
    if (row.expandedAtCurrent())
        return 0;
    LiteTreeLevelIterator* children = row.expand(row.current());
    if (!children)
        return 0;
    recountPath();
    return children->visibleRows();
}

int LiteTreeSectionIterator::collapse() {
    LiteTreeLevelIterator& row = level();
    const int removed = row.collapse(row.current());
    recountPath();
    return removed;
}

int LiteTreeSectionIterator::rowOfPath(const std::vector<int>& path) const {
    if (path.empty())
        return -1;
    const LiteTreeLevelIterator* level = &root_;
    int row = 0;
    for (size_t k = 0; k < path.size(); ++k) {
        const int index = path[k];
        if (index < 0 || index >= level->ownCount())
            return -1;
        // Adds rowsBefore(index) of this level, then one more row for the expanded row itself
        // before descending.
        row += level->rowsBefore(index);
        if (k + 1 == path.size())
            break;
        const ExpandedChild* expanded = nullptr;
        for (const ExpandedChild& child : level->expandedChildren())
            if (child.index == index)
                expanded = &child;
        if (!expanded)
            return -1;
        row += 1;
        level = expanded->level.get();
    }
    return row;
}

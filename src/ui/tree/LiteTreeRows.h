// LiteTreeRows: the tree without its window.
//
// The sections in order, rows numbered from 0 across them, and the view's
// state over the rows: the top row, the selected row, the horizontal scroll
// and the rows a page holds. Every operation of the tree that is not drawing
// or input lives here (expansion, filtering, snapshots, moving the
// selection, type-ahead search), so the widget maps events onto it and the
// logic is tested without a window system.
//
// Section iterators stay their owner's; the levels of expanded rows and
// their iterators belong to the rows. Rows outside [0, rowCount()) are
// ignored by every operation; an empty tree keeps the selection at 0.
#pragma once

#include "ui/tree/LiteTreeSectionIterator.h"
#include "ui/tree/LiteTreeState.h"

#include <memory>
#include <string_view>
#include <vector>

class LiteTreeRows {
public:
    explicit LiteTreeRows(int tag = 0) : tag_(tag) {}

    // --- sections ---
    // Resets the iterator and appends it as a section.
    void addSection(LiteTreeItemIterator& iterator);
    void removeAllSections();
    size_t sectionCount() const { return sections_.size(); }
    LiteTreeSectionIterator& section(size_t i) { return *sections_[i]; }
    // The first row of section `i` (rowCount() past the end).
    int sectionStart(size_t i) const;

    int rowCount() const;
    // Positions the section holding `row` on it; null when it is not a row.
    LiteTreeSectionIterator* locate(int row, size_t* sectionIndex = nullptr);

    // --- view state ---
    int topRow() const { return topRow_; }
    int selectedRow() const { return selectedRow_; }
    int hScroll() const { return hScroll_; }
    int pageRows() const { return pageRows_; }
    int maxTopRow() const;
    const std::vector<StringX>& filterTexts() const { return filterTexts_; }
    void setPageRows(int rows);
    // Clamped to [0, maxTopRow()].
    void setTopRow(int row);
    // Clamped to [0, 100].
    void setHScroll(int steps);
    // Selects `row` (clamped to the rows) and scrolls it into view; returns
    // whether the selection moved.
    bool select(int row);
    void ensureSelectionVisible();

    // --- expansion ---
    // Expands or collapses `row`, keeping the selection on the same row;
    // returns the change in rows.
    int toggle(int row);
    // Expands `row`, or when expanded selects its first child (Right).
    bool expandOrEnter(int row);
    // Collapses `row`, or when collapsed selects its parent (Left).
    bool collapseOrLeave(int row);
    // Expands every expandable top-level row of every section.
    void expandTopLevel();
    // Collapses everything; the first row is at the top and selected.
    void collapseAll();
    bool isExpanded(int row);
    // The row of the parent of `row`, or -1 for a top-level row.
    int parentRow(int row);

    // --- filtering and snapshots ---
    // Applies a filter, one text per level (the panel passes one): unless
    // forced, the same filter again only re-reads each section. The top and
    // selected rows go to 0 (and the horizontal scroll when asked); then the
    // snapshot is restored, or the top level expanded when asked.
    void setFilter(const std::vector<StringX>& texts, bool force, bool expandAll,
                   const LiteTreeState* snapshot, bool resetHScroll = true);
    // The same with the filter last applied.
    void refresh(bool force, const LiteTreeState* snapshot, bool expandAll, bool resetHScroll);
    std::unique_ptr<LiteTreeState> takeSnapshot();

    // --- moving the selection ---
    // With wrap-around; false (nothing done) with fewer than two rows.
    bool selectNext();
    bool selectPrevious();
    // Ctrl+Page Up: the first row of the selection's section, or of the
    // previous section when already there. Ctrl+Page Down: the first row of
    // the next section.
    bool selectSectionStart();
    bool selectNextSection();
    // The first row from `from` on (wrapping once to row 0) whose name
    // begins with `prefix`, ignoring the case of ASCII letters; -1 for none.
    int findByName(std::string_view prefix, int from);

private:
    void applyFilter(const std::vector<StringX>& texts, bool force);
    void applyFilterList(LiteTreeLevelIterator& level, const std::vector<StringX>& texts,
                         size_t first);
    void restore(const LiteTreeState& state);
    void clampView();

    int tag_;
    std::vector<std::unique_ptr<LiteTreeSectionIterator>> sections_;
    std::vector<StringX> filterTexts_;
    int topRow_ = 0;
    int selectedRow_ = 0;
    int hScroll_ = 0;
    int pageRows_ = 1;
};

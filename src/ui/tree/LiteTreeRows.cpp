/*
 * Implements the row model over a list of sections. Rows are numbered by adding up each section's
 * visible rows. Every row operation first locates the section that owns the row, which positions
 * that section's walk on the row before acting on it. After each change the view state is clamped,
 * so the selection stays inside the rows and the top row stays inside [0, maxTopRow()]. Filtering
 * applies its texts level by level through expanded children, and the type-ahead search scans rows
 * with a row walker, wrapping once.
 */
#include "ui/tree/LiteTreeRows.h"

#include "ui/tree/LiteTreeRowWalker.h"

#include <algorithm>

namespace {

// Lowers only ASCII letters; every other byte, including the bytes of multi-byte characters, is
// compared unchanged.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (asciiLower(text[i]) != asciiLower(prefix[i]))
            return false;
    return true;
}

} // namespace

void LiteTreeRows::addSection(LiteTreeItemIterator& iterator) {
    // The section gets the rows' tag, and its root is refreshed before clampView reads the new row
    // counts.
    auto section = std::make_unique<LiteTreeSectionIterator>(iterator, tag_);
    section->root().refresh();
    sections_.push_back(std::move(section));
    clampView();
}

void LiteTreeRows::removeAllSections() {
    sections_.clear();
    // Both go to 0 because no rows remain; the horizontal scroll is kept.
    topRow_ = 0;
    selectedRow_ = 0;
}

int LiteTreeRows::sectionStart(size_t i) const {
    // Sums the visible rows of the sections before i in 64 bits and caps the result at INT_MAX, so
    // a very large tree cannot overflow the int row numbers; an i past the end gives the total.
    long long start = 0;
    for (size_t k = 0; k < i && k < sections_.size(); ++k)
        start += sections_[k]->visibleRows();
    return static_cast<int>(std::min<long long>(start, 0x7FFFFFFF));
}

int LiteTreeRows::rowCount() const {
    return sectionStart(sections_.size());
}

LiteTreeSectionIterator* LiteTreeRows::locate(int row, size_t* sectionIndex) {
    if (row < 0)
        return nullptr;
    // Subtracts each section's rows until the row falls inside one. For example, with sections of
    // 3 and 5 rows, row 4 lands in section 1 at local row 1; a row at or past rowCount() gives
    // null.
    int rest = row;
    for (size_t i = 0; i < sections_.size(); ++i) {
        LiteTreeSectionIterator& section = *sections_[i];
        if (rest < section.visibleRows()) {
            if (!section.locate(rest))
                return nullptr;
            if (sectionIndex)
                *sectionIndex = i;
            return &section;
        }
        rest -= section.visibleRows();
    }
    return nullptr;
}

// --- view state ---

int LiteTreeRows::maxTopRow() const {
    // With 10 rows and a 4-row page the top row may go up to 6, so the last page is full; with
    // fewer rows than a page the maximum is 0.
    return std::max(0, rowCount() - pageRows_);
}

void LiteTreeRows::setPageRows(int rows) {
    pageRows_ = std::max(0, rows);
    clampView();
}

void LiteTreeRows::setTopRow(int row) {
    topRow_ = std::clamp(row, 0, maxTopRow());
}

void LiteTreeRows::setHScroll(int steps) {
    hScroll_ = std::clamp(steps, 0, 100);
}

void LiteTreeRows::clampView() {
    const int rows = rowCount();
    // An empty tree keeps the selection at 0, because a clamp to [0, -1] would have its bounds
    // reversed.
    selectedRow_ = rows == 0 ? 0 : std::clamp(selectedRow_, 0, rows - 1);
    // The top row's limit depends on rowCount() and pageRows_, so it is clamped again.
    setTopRow(topRow_);
}

bool LiteTreeRows::select(int row) {
    const int rows = rowCount();
    const int before = selectedRow_;
    selectedRow_ = rows == 0 ? 0 : std::clamp(row, 0, rows - 1);
    ensureSelectionVisible();
    return selectedRow_ != before;
}

void LiteTreeRows::ensureSelectionVisible() {
    // A zero-row page counts as one row, so the selection still becomes the top row.
    const int page = std::max(1, pageRows_);
    if (selectedRow_ < topRow_)
        topRow_ = selectedRow_;
    else if (selectedRow_ >= topRow_ + page)
        topRow_ = selectedRow_ - page + 1;
    // Near the end of the rows, this final clamp keeps the top row within maxTopRow().
    setTopRow(topRow_);
}

// --- expansion ---

int LiteTreeRows::toggle(int row) {
    LiteTreeSectionIterator* section = locate(row);
    if (!section)
        return 0;
    const int delta = section->toggle();
    if (selectedRow_ > row) {
        // delta is negative here, so row - delta is the last row removed. With row 5 losing 3
        // rows, a selection at 7 moves to 5 and one at 9 moves to 6.
        if (delta < 0 && selectedRow_ <= row - delta)
            selectedRow_ = row; // its row went away with the subtree
        else
            selectedRow_ += delta;
    }
    clampView();
    return delta;
}

bool LiteTreeRows::expandOrEnter(int row) {
    LiteTreeSectionIterator* section = locate(row);
    if (!section)
        return false;
    // An expanded row's first child is the next row; if the subtree shows no rows, nothing
    // happens.
    if (ExpandedChild* expanded = section->level().expandedAtCurrent()) {
        if (expanded->level->visibleRows() == 0)
            return false;
        return select(row + 1);
    }
    const int added = section->expand();
    // Rows added under `row` push a later selection down by the same number of rows.
    if (added > 0 && selectedRow_ > row)
        selectedRow_ += added;
    clampView();
    // Returns false when the row had no children to expand.
    return section->isExpanded();
}

bool LiteTreeRows::collapseOrLeave(int row) {
    LiteTreeSectionIterator* section = locate(row);
    if (!section)
        return false;
    if (section->isExpanded()) {
        // toggle shifts the selection for the rows that were removed.
        toggle(row);
        return true;
    }
    const int parent = parentRow(row);
    // A top-level row gets -1 and returns false; otherwise the result is whether the selection
    // moved.
    return parent >= 0 && select(parent);
}

bool LiteTreeRows::isExpanded(int row) {
    LiteTreeSectionIterator* section = locate(row);
    return section && section->isExpanded();
}

int LiteTreeRows::parentRow(int row) {
    size_t index = 0;
    LiteTreeSectionIterator* section = locate(row, &index);
    if (!section || section->depth() == 0)
        return -1;
    // Dropping the row's own index leaves its parent's path, which is turned back into a row
    // within the section and offset by the section's first row.
    std::vector<int> path = section->path();
    path.pop_back();
    return sectionStart(index) + section->rowOfPath(path);
}

void LiteTreeRows::expandTopLevel() {
    for (auto& section : sections_) {
        LiteTreeLevelIterator& root = section->root();
        // The children are expanded directly on the level, so the root recounts once afterwards
        // for its visible rows to include them.
        for (int i = 0; i < root.ownCount(); ++i)
            root.expand(i);
        root.recount();
    }
    clampView();
}

void LiteTreeRows::collapseAll() {
    for (auto& section : sections_)
        section->root().collapseAll();
    topRow_ = 0;
    selectedRow_ = 0;
}

// --- filtering ---

void LiteTreeRows::setFilter(const std::vector<StringX>& texts, bool force, bool expandAll,
                             const LiteTreeState* snapshot, bool resetHScroll) {
    // The filter is applied first, so the snapshot or the expansion works on rows read under it.
    applyFilter(texts, force);
    topRow_ = 0;
    selectedRow_ = 0;
    if (resetHScroll)
        hScroll_ = 0;
    if (snapshot)
        restore(*snapshot);
    else if (expandAll)
        expandTopLevel();
    clampView();
}

void LiteTreeRows::refresh(bool force, const LiteTreeState* snapshot, bool expandAll,
                           bool resetHScroll) {
    // A copy, so the list passed on is not the member that setFilter and restore reassign.
    const std::vector<StringX> texts = filterTexts_;
    setFilter(texts, force, expandAll, snapshot, resetHScroll);
}

void LiteTreeRows::applyFilter(const std::vector<StringX>& texts, bool force) {
    // With the same texts and no force, each root is only re-read; otherwise every level gets its
    // text again.
    if (!force && texts == filterTexts_) {
        for (auto& section : sections_)
            section->root().refresh();
    } else {
        for (auto& section : sections_)
            applyFilterList(section->root(), texts, 0);
    }
    filterTexts_ = texts;
}

void LiteTreeRows::applyFilterList(LiteTreeLevelIterator& level, const std::vector<StringX>& texts,
                                   size_t first) {
    // Level `first` is filtered by texts[first], or by an empty filter past the end of the list.
    // Children are expanded and filtered only when a later text exists; for example, two texts
    // filter the roots by the first and the children of each expandable root row by the second.
    level.iterator().setFilter(first < texts.size() ? texts[first].view() : std::string_view());
    level.refresh();
    if (texts.size() <= first + 1)
        return;
    for (int i = 0; i < level.ownCount(); ++i)
        if (LiteTreeLevelIterator* children = level.expand(i))
            applyFilterList(*children, texts, first + 1);
    // The children were expanded and filtered, so the level's counts change.
    level.recount();
}

// --- moving the selection ---

bool LiteTreeRows::selectNext() {
    const int rows = rowCount();
    if (rows < 2)
        return false;
    // With 5 rows, selection 4 wraps to 0.
    select(selectedRow_ + 1 < rows ? selectedRow_ + 1 : 0);
    return true;
}

bool LiteTreeRows::selectPrevious() {
    const int rows = rowCount();
    if (rows < 2)
        return false;
    select(selectedRow_ > 0 ? selectedRow_ - 1 : rows - 1);
    return true;
}

bool LiteTreeRows::selectSectionStart() {
    size_t index = 0;
    if (!locate(selectedRow_, &index))
        return false;
    const int start = sectionStart(index);
    // Unless the selection is already on its section's first row, it goes there; otherwise the
    // search looks back.
    if (selectedRow_ > start)
        return select(start);
    // The previous section that has rows.
    while (index-- > 0)
        if (sections_[index]->visibleRows() > 0)
            return select(sectionStart(index));
    return false;
}

bool LiteTreeRows::selectNextSection() {
    size_t index = 0;
    if (!locate(selectedRow_, &index))
        return false;
    for (size_t next = index + 1; next < sections_.size(); ++next)
        if (sections_[next]->visibleRows() > 0)
            return select(sectionStart(next));
    return false;
}

int LiteTreeRows::findByName(std::string_view prefix, int from) {
    const int rows = rowCount();
    if (rows == 0)
        return -1;
    from = std::clamp(from, 0, rows - 1);
    StringX name;
    // Scans [first, end) with a walker, reusing one name buffer, and returns the first matching
    // row or -1.
    auto search = [&](int first, int end) {
        for (LiteTreeRowWalker walk(*this, first); walk.valid() && walk.row() < end;
             walk.advance()) {
            name.clear();
            walk.section().iterator().getName(name);
            if (startsWithIgnoringCase(name.view(), prefix))
                return walk.row();
        }
        return -1;
    };
    const int found = search(from, rows);
    // The first pass covers `from` to the end and the second wraps over [0, from), so each row is
    // checked at most once.
    return found >= 0 ? found : search(0, from);
}

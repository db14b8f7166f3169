// Taking and restoring LiteTreeState.
#include "ui/tree/LiteTreeRows.h"

#include <algorithm>

namespace {

// Records each expanded child with its index, both texts and, recursively, the entries of its own
// level; collapsed rows get no entry.
std::vector<LiteTreeStateEntry> snapshotLevel(const LiteTreeLevelIterator& level) {
    std::vector<LiteTreeStateEntry> entries;
    entries.reserve(level.expandedChildren().size());
    for (const ExpandedChild& child : level.expandedChildren())
        entries.push_back({LiteTreeStateEntry::Expanded, child.index, child.name, child.displayText,
                           snapshotLevel(*child.level)});
    return entries;
}

// The child of `level` recorded as `entry`: the one at the recorded index
// when it still has the recorded name and text, else the first of that name
// whose display text matches, else the first of that name; -1 for none.
int findChild(LiteTreeLevelIterator& level, const LiteTreeStateEntry& entry) {
    LiteTreeItemIterator& iterator = level.iterator();
    StringX name;
    LiteTreeItem item;
    auto displayMatches = [&] {
        item.clear();
        iterator.getItem(item);
        return item.text == entry.displayText;
    };
    // The recorded index is tried first, so an unchanged level needs no scan.
    if (entry.index >= 0 && entry.index < level.ownCount()) {
        level.goTo(entry.index);
        iterator.getName(name);
        if (name == entry.name && displayMatches())
            return entry.index;
    }
    int firstByName = -1;
    level.goTo(0);
    // level.next() moves in step with i, so the level stands on child i each time its name is
    // read.
    for (int i = 0; i < level.ownCount(); ++i, level.next()) {
        name.clear();
        iterator.getName(name);
        if (name != entry.name)
            continue;
        if (firstByName < 0)
            firstByName = i;
        if (displayMatches())
            return i;
    }
    return firstByName;
}

// A row found while restoring: its section and its child-index path from the root level.
struct Mark {
    bool found = false;
    size_t section = 0;
    std::vector<int> path;
};

// Walks a section's recorded entries in step with its levels, expanding the matched rows and
// noting where the top and selected rows were found. path holds the indices down to the level
// being walked.
struct Restorer {
    size_t section;
    Mark top;
    Mark selected;
    std::vector<int> path;

    void level(LiteTreeLevelIterator& level, const std::vector<LiteTreeStateEntry>& entries) {
        for (const LiteTreeStateEntry& entry : entries) {
            const int index = findChild(level, entry);
            // A row that can no longer be found is skipped together with everything recorded
            // beneath it.
            if (index < 0)
                continue;
            path.push_back(index);
            if (entry.kind == LiteTreeStateEntry::Expanded) {
                // The recorded entries below are restored only when expanding gives a level of
                // children.
                if (LiteTreeLevelIterator* children = level.expand(index))
                    this->level(*children, entry.children);
            } else {
                Mark& mark = entry.kind == LiteTreeStateEntry::TopRow ? top : selected;
                mark = {true, section, path};
            }
            path.pop_back();
        }
        // The children expanded above change this level's counts.
        level.recount();
    }
};

} // namespace

std::unique_ptr<LiteTreeState> LiteTreeRows::takeSnapshot() {
    auto state = std::make_unique<LiteTreeState>();
    state->filterTexts = filterTexts_;
    state->hScroll = hScroll_;
    for (auto& section : sections_)
        state->sections.push_back(snapshotLevel(section->root()));

    auto mark = [&](LiteTreeStateEntry::Kind kind, int row) {
        size_t index = 0;
        LiteTreeSectionIterator* section = locate(row, &index);
        if (!section)
            return;
        const std::vector<int> path = section->path();
        // The index recorded is the row's index in its own level, the last element of its path.
        LiteTreeStateEntry entry{kind, path.back(), {}, {}, {}};
        section->iterator().getName(entry.name);
        LiteTreeItem item;
        section->iterator().getItem(item);
        entry.displayText = std::move(item.text);
        // Into the entries of the row's level: below the expanded rows on its path.
        std::vector<LiteTreeStateEntry>* list = &state->sections[index];
        // Follows Expanded entries by path index down to the row's level; if one is missing, the
        // mark is not recorded.
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            auto it = std::find_if(list->begin(), list->end(), [&](const LiteTreeStateEntry& e) {
                return e.kind == LiteTreeStateEntry::Expanded && e.index == path[k];
            });
            if (it == list->end())
                return;
            list = &it->children;
        }
        list->push_back(std::move(entry));
    };
    // The marks are added after the expansion entries, so restoring finds them in the same pass.
    mark(LiteTreeStateEntry::TopRow, topRow_);
    mark(LiteTreeStateEntry::SelectedRow, selectedRow_);
    return state;
}

void LiteTreeRows::restore(const LiteTreeState& state) {
    // The rows were just re-read with the filter now applied; a snapshot taken
    // under another filter brings its own.
    if (state.filterTexts != filterTexts_)
        applyFilter(state.filterTexts, true);
    setHScroll(state.hScroll);
    Mark top, selected;
    for (size_t i = 0; i < sections_.size() && i < state.sections.size(); ++i) {
        Restorer restorer{i, {}, {}, {}};
        restorer.level(sections_[i]->root(), state.sections[i]);
        // A mark found in a later section replaces one found in an earlier section.
        if (restorer.top.found)
            top = restorer.top;
        if (restorer.selected.found)
            selected = restorer.selected;
    }
    auto rowOf = [&](const Mark& mark) {
        if (!mark.found)
            return 0;
        const int row = sections_[mark.section]->rowOfPath(mark.path);
        // A mark that was not found, or whose path no longer reaches a row, falls back to row 0.
        return row < 0 ? 0 : sectionStart(mark.section) + row;
    };
    topRow_ = rowOf(top);
    selectedRow_ = rowOf(selected);
    // clampView then brings both rows into range for the current rows and page.
    clampView();
}

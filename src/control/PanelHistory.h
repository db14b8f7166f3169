// PanelHistory: the panel's earlier states, for Back and Forward.
//
// A state is what the user saw: the tree's expansion, scroll and selection,
// the two filter texts and the view. States are recorded when the user
// starts typing again after the focus came back to the panel (`pending`),
// and after each jump from a tree row into the editor. The list keeps at
// most kLimit + 1 states; the oldest leaves first. Back and Forward move a
// cursor over the list; `navigating` is set while the user steps through it.
//
//   history.pending = true;                                  // the panel got the focus
//   history.record(false, "CFoo", "", takeState);            // typing again: "CFoo" is kept
//   if (const PanelState* s = history.back("CFooX", "", takeState)) restore(*s);
//
// A state recorded while the cursor is not on the newest one ends the
// branch: the states newer than the cursor are dropped, and the new one
// becomes the newest with the cursor on it.
#pragma once

#include "core/StringX.h"
#include "ui/tree/LiteTreeState.h"

#include <deque>
#include <functional>
#include <memory>
#include <string_view>

struct PanelState {
    std::unique_ptr<LiteTreeState> tree;
    StringX nameFilter;
    StringX memberFilter;
    int view = 0;
};

class PanelHistory {
public:
    // The list is trimmed to this many before a new state is added.
    static constexpr size_t kLimit = 10;

    // Makes the state to record (the tree's snapshot costs, so it is taken
    // only when a state is really recorded).
    using TakeState = std::function<PanelState()>;

    // Only when `pending` or forced: records the current state unless both
    // filters are empty or the state at the cursor has the same filters.
    // Clears `pending`. True when a state was added.
    bool record(bool force, std::string_view nameFilter, std::string_view memberFilter,
                const TakeState& take);
    // Adds a state as the newest, the cursor on it; clears `navigating`.
    void append(PanelState state);

    // Back: the state to restore, or null when there is none (at the oldest,
    // or nothing recorded). Records the current state first when the cursor
    // is on the newest state and a record is pending.
    const PanelState* back(std::string_view nameFilter, std::string_view memberFilter,
                           const TakeState& take);
    // Forward: the state to restore while navigating and not at the newest;
    // otherwise null, and navigating ends.
    const PanelState* forward();

    bool empty() const { return states_.empty(); }
    size_t size() const { return states_.size(); }
    // Index of the cursor from the oldest state, -1 when the list is empty.
    int cursor() const { return cursor_; }
    const PanelState& at(size_t index) const { return states_[index]; }

    // Set whenever the panel receives the focus; cleared by record.
    bool pending = false;
    // Set while the user steps through the list; cleared by append.
    bool navigating = false;

private:
    bool cursorAtNewest() const { return cursor_ == static_cast<int>(states_.size()) - 1; }

    std::deque<PanelState> states_; // oldest first
    int cursor_ = -1;
};

/*
 * Keeps the Back/Forward list. record screens out states not worth keeping and calls append, which
 * cuts the forward branch and trims the oldest. back and forward only move cursor_, and navigating
 * decides whether Back steps from the cursor or starts again from the newest state.
 */
#include "control/PanelHistory.h"

bool PanelHistory::record(bool force, std::string_view nameFilter, std::string_view memberFilter,
                          const TakeState& take) {
    if (!pending && !force)
        return false;
    pending = false;
    if (nameFilter.empty() && memberFilter.empty())
        return false;
    // Only the filters are compared, so a state with the same filters but a different tree
    // expansion is not added.
    if (cursor_ >= 0) {
        const PanelState& current = states_[static_cast<size_t>(cursor_)];
        if (current.nameFilter == nameFilter && current.memberFilter == memberFilter)
            return false;
    }
    append(take());
    return true;
}

void PanelHistory::append(PanelState state) {
    // The states the user stepped back over leave with the branch they were on.
    states_.resize(static_cast<size_t>(cursor_ + 1));
    // Trimming from 11 to 10 before the push keeps at most kLimit + 1 states.
    if (states_.size() > kLimit)
        states_.pop_front();
    states_.push_back(std::move(state));
    cursor_ = static_cast<int>(states_.size()) - 1;
    navigating = false;
}

const PanelState* PanelHistory::back(std::string_view nameFilter, std::string_view memberFilter,
                                     const TakeState& take) {
    if ((states_.empty() || cursorAtNewest()) && pending)
        record(false, nameFilter, memberFilter, take);
    if (states_.empty() || cursor_ == 0)
        return nullptr;
    // Outside navigation, Back starts from the newest state and skips it when its filters equal
    // the current ones. With newest "CFoo" and "CFoo" typed, the cursor lands one before it, so
    // the first Back changes what is shown.
    if (navigating) {
        --cursor_;
    } else {
        cursor_ = static_cast<int>(states_.size()) - 1;
        const PanelState& newest = states_.back();
        if (newest.nameFilter == nameFilter && newest.memberFilter == memberFilter)
            --cursor_;
    }
    navigating = true;
    return &states_[static_cast<size_t>(cursor_)];
}

const PanelState* PanelHistory::forward() {
    // When Forward cannot move it ends navigating, so the next Back starts from the newest state
    // again.
    if (!navigating || cursorAtNewest() || states_.empty()) {
        navigating = false;
        return nullptr;
    }
    ++cursor_;
    return &states_[static_cast<size_t>(cursor_)];
}

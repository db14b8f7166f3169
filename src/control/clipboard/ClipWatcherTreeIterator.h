// ClipWatcherTreeIterator: the clipboard history as the rows of the
// panel's fifth view, newest first, each the entry's short text.
//
// Enter, Ctrl+Enter and "PasteToEditor" paste the entry's full text into the
// editor (FocusEditor, then InsertText); "CopyToClipboard" puts it back on
// the clipboard, where it comes back as the newest entry. The history is not
// filtered. The entries are read at each reset, which the panel calls after
// every change of the history while the view is shown; until then the rows
// stay what they were, so that a snapshot taken when the history has just
// changed still describes the rows on the screen.
#pragma once

#include "control/clipboard/ClipHistory.h"
#include "ui/tree/LiteTreeItemIterator.h"

#include <vector>

class ClipWatcher;
class ContextPanel;

class ClipWatcherTreeIterator : public LiteTreeItemIterator {
public:
    static constexpr int kIcon = 78;

    // Both are borrowed and outlive the iterator.
    ClipWatcherTreeIterator(ContextPanel& panel, ClipWatcher& watcher, int icon = kIcon)
        : panel_(panel), watcher_(watcher), icon_(icon) {}

    void goTo(int index) override { at_ = index; }
    bool isAtEnd() override { return at_ >= getCount(); }
    void next() override { ++at_; }
    int getCount() override { return static_cast<int>(shown_.size()); }
    void getItem(LiteTreeItem& item) override;
    void getName(StringX& name) override;
    void doAction(const SymbolAction& action) override;
    void addMenuItems(IPopupMenu& menu, MenuHandler* handler) override;
    void reset() override;

private:
    // The entry the iterator stands on, or null.
    const ClipEntry* current() const;

    ContextPanel& panel_;
    ClipWatcher& watcher_;
    int icon_;
    std::vector<ClipEntry> shown_; // the entries as of the last reset
    int at_ = 0;
};

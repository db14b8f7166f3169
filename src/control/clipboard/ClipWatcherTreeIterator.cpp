/*
 * Presents a copy of the watcher's entries as tree rows and routes row actions to the editor or
 * the clipboard. reset copies the entries into shown_ and returns to the first row; goTo and next
 * only move at_, and current() turns at_ into an entry or null. Every reader and action therefore
 * does nothing past the end, and the rows stay fixed between resets even while the history
 * changes.
 */
#include "control/clipboard/ClipWatcherTreeIterator.h"

#include "control/clipboard/ClipWatcher.h"
#include "ide/Ide.h"
#include "ui/browse/ContextPanel.h"
#include "ui/browse/Desktop.h"
#include "ui/menu/IPopupMenu.h"
#include "ui/tree/LiteTreeItem.h"

const ClipEntry* ClipWatcherTreeIterator::current() const {
    // goTo accepts any int, so both ends are checked: with 15 entries, both -1 and 15 give null.
    return at_ >= 0 && static_cast<size_t>(at_) < shown_.size() ? &shown_[static_cast<size_t>(at_)]
                                                                : nullptr;
}

void ClipWatcherTreeIterator::getItem(LiteTreeItem& item) {
    const ClipEntry* entry = current();
    if (!entry)
        return;
    // A copied back-quote is text, not the mark-up that starts a style mark.
    std::string text;
    // Each back-quote is doubled, so "a`b" is shown as "a``b".
    for (char c : entry->shortText.view()) {
        text += c;
        if (c == '`')
            text += c;
    }
    item.setText(text);
    item.icon = icon_;
}

void ClipWatcherTreeIterator::getName(StringX& name) {
    const ClipEntry* entry = current();
    name = entry ? entry->shortText : StringX();
}

void ClipWatcherTreeIterator::doAction(const SymbolAction& action) {
    const ClipEntry* entry = current();
    if (!entry)
        return;
    // Both clicks and PasteToEditor insert the full text, not the shortened row text.
    if (action == SymbolActions::PrimaryClick || action == SymbolActions::SecondaryClick ||
        action == SymbolActions::PasteToEditor) {
        // Without an IDE the action does nothing.
        if (Ide* ide = panel_.getIde()) {
            ide->FocusEditor();
            ide->InsertText(entry->fullText);
        }
    } else if (action == SymbolActions::CopyToClipboard) {
        // A copy: the clipboard's notice re-reads the rows under the entry.
        const StringX text = entry->fullText;
        panel_.getDesktop().setClipboardText(text.view());
    }
}

void ClipWatcherTreeIterator::addMenuItems(IPopupMenu& menu, MenuHandler* handler) {
    menu.items().append(std::make_unique<TextMenuItem>(SymbolActions::PasteToEditor), handler);
    menu.items().append(std::make_unique<TextMenuItem>(SymbolActions::CopyToClipboard), handler);
}

void ClipWatcherTreeIterator::reset() {
    at_ = 0;
    // A copy, not a reference, so later history changes leave the rows as they are until the next
    // reset.
    shown_.assign(watcher_.entries().begin(), watcher_.entries().end());
}

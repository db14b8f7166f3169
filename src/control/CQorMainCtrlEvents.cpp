// What the panel hears: the master database, the clipboard, the tree, the
// focus, the keys it handles before anyone else, and dropped text and files.
#include "control/CQorMainCtrl.h"

#include "control/ControlCommands.h"
#include "control/InPanelMenu.h"
#include "control/PanelKeyTable.h"
#include "core/EventLog.h"
#include "database/MasterDatabase.h"
#include "ide/Ide.h"
#include "platform/EventLoop.h"
#include "platform/WindowFunctions.h"
#include "ui/LiteTree.h"
#include "ui/panels/CQorFilterEdit.h"
#include "ui/panels/FilterBoxKeys.h"
#include "ui/panels/InfoPanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include <string>

namespace {

// Handles the panel's events. The master database's change pair keeps the tree's selection, parser
// status drives the host status bar, and clipboard changes refresh the Clipboard view. Tree
// callbacks add grouping items to the context menu and show the selected row in the info panel.
// Focus changes end temporary views and mark when the next filter edit must record history. An
// event filter claims the panel's own keys before the host's shortcuts, and drops become queued
// files or filter text. This constant is the message posted to the window when a filter box loses
// the focus.
constexpr uint32_t kFocusLeftMessage = platform::kUserMessage;

} // namespace

// --- the master database ---

void CQorMainCtrl::beforeChange() {
    // beforeChange and afterChange come as a pair around each database change. The snapshot taken
    // here is consumed by afterChange.
    changeSnapshot_ = tree_->takeSnapshot();
}

void CQorMainCtrl::afterChange(bool changed) {
    // The snapshot is moved out, so it is released even when nothing changed.
    std::unique_ptr<LiteTreeState> snapshot = std::move(changeSnapshot_);
    if (changed) {
        // A new file in the current file's view starts at its first rows.
        if (localReset_ && view_ == PanelView::Local)
            tree_->refresh(true, nullptr, memberMode_, true);
        else
            tree_->refresh(true, snapshot.get(), memberMode_ && !snapshot, false);
    }
    // The local-reset flag set by localFilesChanged lasts for one change only.
    localReset_ = false;
}

void CQorMainCtrl::onParserStatus(int parsing, int queued) {
    if (EventLog::Instance().IsEnabled())
        EventLog::Instance().Log(LogLevel::Debug,
                                 "OnNotifyMasterDatabaseParserStatus( " + std::to_string(parsing) +
                                     ", " + std::to_string(queued) + " )",
                                 __FILE__, __LINE__);
    // update takes whether any file is being parsed and the current tick count. It says whether to
    // show, clear or keep the status text, so the status bar is written only when the state
    // changes.
    switch (parserStatus_.update(parsing > 0, loop_->GetTickCount())) {
    case ParserStatusText::Show:
        QOR_LOG(LogLevel::Debug,
                "WriteToStatusBar( \"" + std::string(ParserStatusText::kText) + "\" )");
        if (ide_)
            ide_->SetStatusText(StringX(ParserStatusText::kText));
        break;
    case ParserStatusText::Clear:
        QOR_LOG(LogLevel::Debug, "WriteToStatusBar( \"\" )");
        if (ide_)
            ide_->SetStatusText(StringX());
        break;
    case ParserStatusText::Keep:
        break;
    }
}

void CQorMainCtrl::localFilesChanged(ProjectFile*) {
    localReset_ = true;
}

// --- the clipboard ---

void CQorMainCtrl::onClipboardChanged(ClipWatcher&) {
    if (view_ != PanelView::Clipboard)
        return;
    // The selection and expansion are kept across the refresh by taking a snapshot and refreshing
    // from it.
    std::unique_ptr<LiteTreeState> snapshot = tree_->takeSnapshot();
    tree_->refresh(true, snapshot.get(), false, false);
}

// --- the tree ---

std::unique_ptr<IPopupMenu> CQorMainCtrl::createPopupMenu(LiteTree&, int) {
    return ide_ ? ide_->CreatePopupMenu(window_->handle()) : nullptr;
}

bool CQorMainCtrl::onKeyDown(LiteTree& tree, int key, bool ctrl, bool alt, bool shift) {
    return boxKeys_->onTreeKeyDown(tree, key, ctrl, alt, shift);
}

void CQorMainCtrl::beforeMenu(LiteTree&, IPopupMenu& menu) {
    // Suspends the master database for as long as the context menu is open. afterMenu must resume
    // it.
    master_->suspend();
    const GlobalOptions& options = properties_.GetGlobalOptions();
    const int sortMode = static_cast<int>(options.GetMemberSortMode());
    // Items 0 to 2 are the member sort modes, in MemberSortMode order. Only the one matching the
    // current mode is checked, so they act as a radio group.
    for (int i = 0; i < 3; ++i) {
        groupItems_[i]->isChecked = i == sortMode;
        menu.items().appendShared(*groupItems_[i], this);
    }
    menu.items().appendSeparator();
    // Item 3 is a separate check item for showing classes in folders.
    groupItems_[3]->isChecked = options.GetShowClassesInFolders();
    menu.items().appendShared(*groupItems_[3], this);
}

void CQorMainCtrl::afterMenu(LiteTree&, IPopupMenu&) {
    master_->resume();
}

void CQorMainCtrl::onSelectionChanged(LiteTree& tree) {
    // Selection changes from any tree other than the panel's own are ignored.
    if (&tree != tree_)
        return;
    infoPanel_->clear();
    tree_->runAction(SymbolActions::DumpToInfoPanel);
}

void CQorMainCtrl::onKillFocus(LiteTree&) {
    returnFromTemporaryView();
}

void CQorMainCtrl::onMenuItem(IPopupMenu&, MenuItem& item) {
    for (int i = 0; i < 4; ++i) {
        if (&item != groupItems_[i].get())
            continue;
        GlobalOptions& options = properties_.GetGlobalOptions();
        // Choosing item 1, for example, sets MemberSortMode 1. Choosing item 3 flips the folder
        // option. The tree is then refreshed from a snapshot so the selection survives the
        // regrouping.
        if (i < 3)
            options.SetMemberSortMode(static_cast<MemberSortMode>(i));
        else
            options.SetShowClassesInFolders(!options.GetShowClassesInFolders());
        std::unique_ptr<LiteTreeState> snapshot = tree_->takeSnapshot();
        tree_->refresh(true, snapshot.get(), false, false);
        return;
    }
    // Any other item that carries a command is run as if it came from the toolbar.
    if (auto* command = dynamic_cast<CommandMenuItem*>(&item))
        onCommand(command->command);
}

// --- the focus ---

void CQorMainCtrl::onFocusChanged(QWidget* old, QWidget* now) {
    const bool wasInside = containsWidget(old), isInside = containsWidget(now);
    // Focus coming into the panel from outside marks history as pending, so the next filter edit
    // records the state first (onFilterEdited).
    if (isInside && !wasInside)
        history_.pending = true;
    if (old && (old == nameEdit_ || old == memberEdit_)) {
        // A box lost the focus: the temporary view ends, and once the focus
        // is outside the panel it may hide.
        platform::PostMessage(window_->handle(), kFocusLeftMessage, 0, 0);
        // Moving from a box to the tree keeps the temporary view.
        if (now != tree_)
            returnFromTemporaryView();
    }
}

// --- the panel's own keys ---

int CQorMainCtrl::panelKeyCommand(QWidget* target, int key, Qt::KeyboardModifiers modifiers) const {
    PanelKeyTable::Flags place;
    if (target == tree_)
        place = PanelKeyTable::Tree;
    else if (target == nameEdit_ || target == memberEdit_)
        place = PanelKeyTable::Boxes;
    else
        return 0;
    // Returns 0 when the key has no entry for this place. The table also depends on the vc6_ flag.
    return PanelKeyTable::find(key, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                               modifiers & Qt::AltModifier, place, vc6_);
}

bool CQorMainCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Both the ShortcutOverride and the KeyPress are claimed for Tab keys, but only the press is
    // handled. Backtab is passed as Tab with shift set.
    if (watched == tree_ && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        // Tab would move along Qt's focus chain before the tree hears of it;
        // the panel's own order is name box, member box, tree.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            const Qt::KeyboardModifiers m = key->modifiers();
            onKeyDown(*tree_, Qt::Key_Tab, m & Qt::ControlModifier, m & Qt::AltModifier,
                      key->key() == Qt::Key_Backtab || (m & Qt::ShiftModifier));
        }
        return true;
    }
    const int command =
        panelKeyCommand(qobject_cast<QWidget*>(watched), key->key(), key->modifiers());
    if (!command)
        return QWidget::eventFilter(watched, event);
    // The panel's keys come before the host's shortcuts: claiming the
    // override keeps a shortcut from taking the key, the press runs it.
    event->accept();
    // The override event is only accepted here; the command runs once, on the KeyPress.
    if (event->type() == QEvent::KeyPress)
        onCommand(command);
    return true;
}

// --- drops ---

void CQorMainCtrl::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Drags carrying URLs or text are accepted. Anything else is refused.
    if (data->hasUrls() || data->hasText())
        event->acceptProposedAction();
}

void CQorMainCtrl::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    std::vector<std::string> paths;
    // Only local-file URLs count as paths; other URLs are ignored.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    // Local files take precedence over text. Text becomes the filter only when no local file was
    // dropped. A drop with neither is left unaccepted.
    if (!paths.empty())
        addDroppedPaths(paths);
    else if (data->hasText())
        setFilterText(data->text().toStdString());
    else
        return;
    event->acceptProposedAction();
}

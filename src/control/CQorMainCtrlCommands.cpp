// The commands of the control window and the navigation commands.
#include "control/CQorMainCtrl.h"

#include "codegen/MethodBodyCommands.h"
#include "control/ControlCommands.h"
#include "control/InPanelMenu.h"
#include "control/MenuWnd.h"
#include "control/PanelDialogs.h"
#include "control/ViewSections.h"
#include "database/MasterDatabase.h"
#include "ide/Ide.h"
#include "platform/MessageBox.h"
#include "symbols/ProjectFile.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/LocalSymbol.h"
#include "ui/LiteTree.h"
#include "ui/WindowsPopupMenu.h"
#include "ui/panels/CQorFilterEdit.h"

#include <algorithm>
#include <filesystem>

// Runs the control window's commands and its navigation between files, symbols, views and filters.
// onCommand takes every command number: view commands go to selectView, and the rest go to
// navigation, the tree's row actions, the IDE host or a dialog. Dialogs, message boxes and the
// in-panel menu run through withParserPaused. It suspends the master database for as long as the
// modal UI is up and resumes it when the callable returns or throws. Work for the parser leaves as
// FileToParse items queued on the master database; nothing is parsed here directly.
template <class F> auto CQorMainCtrl::withParserPaused(F&& show) {
    master_->suspend();
    struct Resume {
        MasterDatabase& master;
        ~Resume() { master.resume(); }
    } resume{*master_};
    return show();
}

void CQorMainCtrl::onCommand(int command) {
    namespace C = ControlCommand;
    // PanelView::ofCommand returns 0 for anything that is not one of the five view commands, so
    // only view buttons take this branch. The current member mode is kept across the switch.
    if (const int view = PanelView::ofCommand(command)) {
        selectView(view, memberMode_, false, false);
        return;
    }
    switch (command) {
    case C::Back:
        navigateBack();
        break;
    case C::Forward:
        navigateForward();
        break;
    case C::ClearFilter:
        clearFilterText();
        break;
    case C::ReparseWorkspace:
    case C::ReparseLibraries:
        // ide_ may be null (a standalone run), so every host call below is guarded.
        if (ide_)
            ide_->PrepareForReparseAll();
        if (command == C::ReparseWorkspace)
            master_->reparseAllWorkspaceFiles(true);
        else
            master_->reparseAllLibraryFiles(true);
        break;
    case C::LoadLibrary:
        withParserPaused([&] { dialogs_->loadLibrary(*this); });
        break;
    case C::RemoveManualFiles:
        removeManuallyAddedFiles();
        break;
    case C::ClearClipboardHistory:
        clipWatcher_.clear();
        break;
    case C::Statistics:
        withParserPaused([&] { dialogs_->statistics(*this); });
        break;
    case C::GlobalOptions:
        if (withParserPaused([&] { return dialogs_->globalOptions(*this); }))
            afterGlobalOptions();
        break;
    case C::SolutionOptions:
        withParserPaused([&] { dialogs_->solutionOptions(*this); });
        break;
    case C::ApplyKeybindings:
        if (ide_)
            ide_->ApplyKeybindings();
        break;
    case C::HelpQuickReference:
    case C::HelpContents:
    case C::HelpWhatsNew:
    case C::HelpKeybindings:
        // The four help commands are consecutive numbers, so subtracting the first gives the topic
        // index: HelpQuickReference maps to 0 and HelpKeybindings to 3 (HelpWhatsNew, 284, maps to
        // 2). A command number not listed in this switch does nothing.
        withParserPaused([&] {
            dialogs_->help(*this,
                           static_cast<PanelDialogs::HelpTopic>(command - C::HelpQuickReference));
        });
        break;
    case C::WelcomeScreen:
        withParserPaused([&] { dialogs_->welcome(*this); });
        break;
    case C::About:
        withParserPaused([&] { dialogs_->about(*this); });
        break;
    case C::Exit:
        // The standalone program ends when its window closes.
        if (standalone_)
            window()->close();
        break;
    case C::PrimaryClick:
        tree_->runAction(SymbolActions::PrimaryClick);
        break;
    case C::SecondaryClick:
        tree_->runAction(SymbolActions::SecondaryClick);
        break;
    case C::PasteToEditor:
        tree_->runAction(SymbolActions::PasteToEditor);
        break;
    case C::CopyToClipboard:
        tree_->runAction(SymbolActions::CopyToClipboard);
        break;
    case C::FilterSymbolName:
        tree_->runAction(SymbolActions::FilterSymbolName);
        break;
    case C::FilterSymbolScope:
        tree_->runAction(SymbolActions::FilterSymbolScope);
        break;
    case C::ExpandTopLevel:
        tree_->expandTopLevel();
        break;
    case C::CollapseAll:
        tree_->collapseAll();
        break;
    case C::FocusEditor:
        if (ide_)
            ide_->FocusEditor();
        break;
    case C::OpenInPanelMenu:
        dropInPanelMenu();
        break;
    case C::OpenInFilter:
        openInFilter();
        break;
    case C::OpenInTree:
        openInTree();
        break;
    case C::SelectPrevView:
        selectPrevView();
        break;
    case C::SelectNextView:
        selectNextView();
        break;
    case C::SelectLocalView:
        selectLocalView();
        break;
    }
}

void CQorMainCtrl::dropInPanelMenu() {
    // The menu of the IDE's kind; before the host chose one, the desktop's own.
    std::unique_ptr<IPopupMenu> menu =
        ide_ ? ide_->CreatePopupMenu(window_->handle()) : std::make_unique<WindowsPopupMenu>(this);
    // The host's CreatePopupMenu can return null, and then no menu is shown.
    if (!menu)
        return;
    InPanelMenu::build(menu->items(), {.vc6 = vc6_, .standalone = standalone_}, this);
    setFocus();
    // The menu button looks pressed only while the menu is open. It is raised again right after
    // show returns, whatever was chosen.
    menuBar_->setSunken(true);
    const QPoint at = menuBar_->dropPoint();
    MenuItem* chosen =
        withParserPaused([&] { return menu->show(at.x(), at.y(), window_->handle()); });
    menuBar_->setSunken(false);
    // A null choice means the menu was dismissed without picking an item.
    if (!chosen)
        return;
    // The chosen item is looked up again in the menu's own items to find its handler. Entries
    // without a handler are ignored.
    if (const MenuEntry* entry = menu->items().find(chosen); entry && entry->handler)
        entry->handler->onMenuItem(*menu, *chosen);
}

void CQorMainCtrl::removeManuallyAddedFiles() {
    const int answer = withParserPaused([&] {
        return platform::MessageBox(
            window_->handle(),
            "Are you sure you wish to remove all Manually Added files from Qorvane?", "Qorvane",
            platform::MB_YESNO);
    });
    if (answer == platform::IDYES)
        master_->removeManuallyAddedFiles();
}

void CQorMainCtrl::afterGlobalOptions() {
    if (sections_)
        sections_->setAllSymbolsStyle(properties_.GetGlobalOptions().GetMethodDisplayStyle());
    // force is true so the same view is rebuilt and refiltered even though view_ and memberMode_
    // have not changed.
    selectView(view_, memberMode_, false, true);
}

// --- navigation ---

void CQorMainCtrl::browseSymbol(std::string_view symbol) {
    // The host is told before the filter text changes.
    if (ide_)
        ide_->PrepareForBrowseSymbol();
    setFilterText(symbol);
}

void CQorMainCtrl::gotoNextAssociatedFile(std::string_view fileName) {
    if (!hasDatabase())
        return;
    if (ProjectFile* file = master_->nextAssociatedFile(fileName); file && ide_)
        ide_->ActivateFile(file->info().GetFullPath());
}

void CQorMainCtrl::gotoNextAssociatedSymbol(std::string_view fileName, int row, int /*column*/) {
    if (ide_)
        ide_->PrepareForAssociatedSymbol();
    // The host is prepared even when the lookup below then finds nothing. The negative-row check
    // lets the cast to uint32_t below keep its value.
    if (!hasDatabase() || row < 0)
        return;
    const ProjectFileDatabase& db = *master_->database();
    const ProjectFile* file = db.findFileByPath(fileName);
    if (!file)
        return;
    // Finds the function enclosing the given row of the file, or null when the row is outside
    // every function.
    const std::unique_ptr<LocalSymbol> function = file->findFunctionAt(static_cast<uint32_t>(row));
    if (!function)
        return;
    const SymbolIndexSet& indexes = db.indexes();
    // The resolver is given the pages of all symbols and of top-level types and returns where the
    // counterpart's record lives: a file id and a record offset.
    const auto counterpart = SymbolResolver::findCounterpart(
        db, indexes.allSymbols.page(), indexes.topLevelTypes.page(), *function, *file);
    if (!counterpart)
        return;
    const ProjectFile* target = db.fileById(counterpart->fileId);
    LocalSymbol symbol;
    // readBase fills symbol from the target file's symbol store. A failed read or a missing file
    // stops the jump.
    if (!target || !target->symbols().readBase(counterpart->recordOffset, symbol))
        return;
    if (ide_)
        ide_->ActivateFile(target->info().GetFullPath(), static_cast<int32_t>(symbol.line), 0);
}

void CQorMainCtrl::gotoNextTreeSymbol() {
    // The primary action runs only when the selection actually moved, so nothing happens at the
    // tree's end.
    if (tree_->selectNext())
        tree_->runAction(SymbolActions::PrimaryClick);
}

void CQorMainCtrl::gotoPrevTreeSymbol() {
    if (tree_->selectPrevious())
        tree_->runAction(SymbolActions::PrimaryClick);
}

void CQorMainCtrl::openInFilter() {
    // The name box does not filter the Local view, so focusing it from there switches to the
    // Solution view first.
    if (view_ == PanelView::Local)
        selectView(PanelView::Solution, memberMode_, false, false);
    focusChild(*nameEdit_);
}

void CQorMainCtrl::openInTree() {
    focusChild(*tree_);
}

void CQorMainCtrl::selectLocalView() {
    focusChild(*nameEdit_);
    if (view_ != PanelView::Local)
        selectView(PanelView::Local, memberMode_, false, false);
}

void CQorMainCtrl::openClipboardTemporarily() {
    focusChild(*tree_);
    // keepTemporary is true, so the current view and tree snapshot are remembered and
    // returnFromTemporaryView can put them back when the tree loses focus.
    if (view_ != PanelView::Clipboard)
        selectView(PanelView::Clipboard, memberMode_, true, false);
}

void CQorMainCtrl::openInFilterWithText(std::string_view text, bool local) {
    // The previous filters are recorded before they are overwritten, so Back returns to them.
    recordState(false);
    nameEdit_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    memberEdit_->clear();
    const int view = local ? PanelView::Local : PanelView::Solution;
    // With local set, the view becomes Local unless it already is. Otherwise only the Local view
    // is left (for Solution). Any other view, such as Hierarchy, stays as it is and is refiltered
    // in place.
    const bool switchView = local ? view_ != PanelView::Local : view_ == PanelView::Local;
    // selectView ends in showView, which applies the filters itself, so applyFilters is needed
    // only when the view is not switched.
    if (switchView)
        selectView(view, false, false, false);
    else
        applyFilters(true);
    focusChild(*nameEdit_);
}

void CQorMainCtrl::generateMethodBodies(std::string_view fileName) {
    if (hasDatabase() && ide_)
        GenerateMethodBodies(*master_, fileName);
}

void CQorMainCtrl::reparseFile(std::string_view filePath) {
    // addIfUnknown is false, so a path the database does not already know is not added.
    master_->enqueue(std::make_unique<FileToParse>(StringX(filePath),
                                                   FileToParseOptions{.addIfUnknown = false}));
}

void CQorMainCtrl::addDroppedPaths(const std::vector<std::string>& paths) {
    namespace fs = std::filesystem;
    const GlobalOptions& options = properties_.GetGlobalOptions();
    auto accepted = [&](const fs::path& path) {
        std::string extension = path.extension().string();
        if (extension.empty())
            return false;
        // The leading dot is dropped before the extension is matched, so ".cpp" is checked as
        // "cpp". A name without an extension is rejected.
        extension.erase(0, 1);
        return options.IsImplementationExtension(extension) ||
               options.IsHeaderExtension(extension) || options.IsCSharpExtension(extension);
    };
    std::vector<std::string> files;
    for (const std::string& dropped : paths) {
        std::error_code error;
        // If the directory test fails, error is set and the path is treated as a plain file, which
        // then goes through the extension check.
        if (fs::is_directory(dropped, error)) {
            // Symbolic links to folders are not followed: a loop would never end.
            std::vector<std::string> found;
            // Folders the process may not read are skipped. Any other error ends the walk of this
            // folder, and the files found up to that point are still kept.
            for (fs::recursive_directory_iterator
                     it(dropped, fs::directory_options::skip_permission_denied, error),
                 end;
                 !error && it != end; it.increment(error))
                if (it->is_regular_file(error) && accepted(it->path()))
                    found.push_back(it->path().string());
            // Files inside each dropped folder are sorted by path. The dropped items themselves
            // keep their drop order.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (accepted(dropped)) {
            files.push_back(dropped);
        }
    }
    for (const std::string& path : files) {
        auto item = std::make_unique<FileToParse>(StringX(path));
        // Each file is queued as a manually added file, so RemoveManualFiles can take it out
        // again.
        item->folderKind = FileToParse::ManuallyAddedFiles;
        master_->enqueue(std::move(item));
    }
}

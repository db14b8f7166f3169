// The views, the two filters and the history of panel states.
#include "control/CQorMainCtrl.h"

#include "control/ControlCommands.h"
#include "control/FlatToolBar.h"
#include "control/ViewSections.h"
#include "database/MasterDatabase.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/LiteTree.h"
#include "ui/panels/CQorFilterEdit.h"
#include "ui/panels/InfoPanel.h"

namespace {

// Switches views, applies the name and member filters, and keeps the history of panel states.
// selectView may remember the current view as a temporary one. showView rebuilds the tree's
// sections for a view and member mode and then always refilters. Filter edits go through
// applyFilters, which switches member mode when the member box becomes empty or non-empty.
// PanelState snapshots of tree, filters and view are recorded into history_ and restored with the
// restoring_ flag set, so the box updates do not record again.
StringX trimmed(const QString& text) {
    const std::string bytes = text.toStdString();
    std::string_view view = bytes;
    constexpr std::string_view kBlanks = " \t\n\r";
    const size_t first = view.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return StringX();
    view = view.substr(first, view.find_last_not_of(kBlanks) - first + 1);
    return StringX(view);
}

QString toQString(const StringX& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void CQorMainCtrl::selectView(int view, bool memberMode, bool keepTemporary, bool force) {
    // Asking for the current view and mode again does nothing unless force is set.
    if (!force && view == view_ && memberMode == memberMode_)
        return;
    if (keepTemporary) {
        temporary_.active = true;
        temporary_.view = view_;
        temporary_.memberMode = memberMode_;
        temporary_.snapshot = tree_->takeSnapshot();
    } else {
        // A plain switch drops any remembered temporary view, so returnFromTemporaryView then does
        // nothing.
        temporary_ = TemporaryView();
    }
    showView(view, memberMode);
}

void CQorMainCtrl::showView(int view, bool memberMode) {
    tree_->removeAllSections();
    if (hasDatabase()) {
        ProjectFileDatabase& db = *master_->database();
        // Hierarchies are built only for the Hierarchy view and dropped for every other view.
        if (view == PanelView::Hierarchy)
            db.workspaceView().buildHierarchy();
        else
            db.dropHierarchies();
        // view_ still holds the old view here. The active context is turned off only when leaving
        // Local, so view_ must be updated after this block.
        if (view == PanelView::Local)
            db.setActiveContextEnabled(true);
        else if (view_ == PanelView::Local)
            db.setActiveContextEnabled(false);
    }
    if (sections_)
        for (LiteTreeItemIterator* section : sections_->sections(view, memberMode))
            tree_->addSection(*section);
    toolBar_->setChecked(PanelView::command(view));
    view_ = view;
    memberMode_ = memberMode;
    // force is true because the new sections have never been filtered.
    applyFilters(true);
    update();
}

void CQorMainCtrl::selectNextView() {
    selectView(PanelView::next(view_), memberMode_, false, false);
}

void CQorMainCtrl::selectPrevView() {
    selectView(PanelView::previous(view_), memberMode_, false, false);
}

void CQorMainCtrl::applyFilters(bool force) {
    const StringX name = trimmed(nameEdit_->text());
    StringX member = trimmed(memberEdit_->text());
    if (!force && name == nameFilter_ && member == memberFilter_)
        return;
    // Deleting the name filter down to one character ends the member filter too.
    if (!nameFilter_.empty() && name.size() <= 1 && !member.empty()) {
        member.clear();
        memberEdit_->clear();
    }
    nameFilter_ = name;
    memberFilter_ = member;
    const bool wantMembers = !memberFilter_.empty();
    if (wantMembers != memberMode_) {
        // With the stored filters already updated, showView's own applyFilters(true) finds the
        // mode matching and goes straight to setTreeFilter.
        showView(view_, wantMembers); // filters the new sections itself
        return;
    }
    setTreeFilter(force);
}

void CQorMainCtrl::setTreeFilter(bool force) {
    if (memberMode_) {
        StringX text = nameFilter_;
        // In member mode the tree gets both filters joined by a semicolon, for example "Foo;bar".
        text += ';';
        text += memberFilter_;
        tree_->setFilter(text.view(), force, true, nullptr);
    } else {
        tree_->setFilter(nameFilter_.view(), force, false, nullptr);
    }
}

PanelState CQorMainCtrl::takeState() {
    PanelState state;
    state.tree = tree_->takeSnapshot();
    state.nameFilter = nameFilter_;
    state.memberFilter = memberFilter_;
    state.view = view_;
    return state;
}

void CQorMainCtrl::recordState(bool force) {
    history_.record(force, nameFilter_.view(), memberFilter_.view(),
                    [this] { return takeState(); });
}

void CQorMainCtrl::restoreState(const PanelState& state) {
    // restoring_ makes onFilterEdited ignore the edits setText triggers, so restoring neither
    // records history nor refilters early.
    restoring_ = true;
    nameEdit_->setText(toQString(state.nameFilter));
    memberEdit_->setText(toQString(state.memberFilter));
    nameFilter_ = state.nameFilter;
    memberFilter_ = state.memberFilter;
    const bool members = !state.memberFilter.empty();
    if (state.view != view_ || members != memberMode_)
        showView(state.view, members);
    // Restoring a state ends any temporary view.
    temporary_ = TemporaryView();
    // The snapshot carries the filter it was taken under and puts it back.
    tree_->setFilter(tree_->rows().filterTexts(), true, false, state.tree.get());
    restoring_ = false;
}

void CQorMainCtrl::navigateBack() {
    if (const PanelState* state =
            history_.back(nameFilter_.view(), memberFilter_.view(), [this] { return takeState(); }))
        restoreState(*state);
}

void CQorMainCtrl::navigateForward() {
    if (const PanelState* state = history_.forward())
        restoreState(*state);
}

void CQorMainCtrl::clearFilterText() {
    infoPanel_->clear();
    recordState(false);
    nameEdit_->clear();
    memberEdit_->clear();
    applyFilters(true);
    focusChild(*nameEdit_);
}

void CQorMainCtrl::showFilterText(std::string_view text, bool focusTree) {
    // The text is trimmed before it goes into the box, and the member filter is always cleared.
    nameEdit_->setText(toQString(trimmed(QString::fromUtf8(text.data(), text.size()))));
    memberEdit_->clear();
    if (view_ == PanelView::Local)
        selectView(PanelView::Solution, false, false, false); // filters the new view
    else
        applyFilters(true);
    if (focusTree)
        focusChild(*tree_);
    else
        focusChild(*nameEdit_);
}

void CQorMainCtrl::onFilterEdited() {
    if (restoring_)
        return;
    // Only the first edit after the focus enters the panel records the state before it.
    if (history_.pending)
        recordState(false);
    applyFilters(false);
}

void CQorMainCtrl::returnFromTemporaryView() {
    if (!temporary_.active)
        return;
    // The remembered view is moved out and temporary_ is reset, so the temporary view is inactive
    // before the old view is shown.
    TemporaryView back = std::move(temporary_);
    temporary_ = TemporaryView();
    showView(back.view, back.memberMode);
    if (back.snapshot)
        tree_->refresh(true, back.snapshot.get(), false, false);
}

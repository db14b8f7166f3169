/*
 * Wraps a Qt scroll area around LiteTreeRows, which knows the rows, the selection, the top row and
 * the horizontal scroll. Every public change is passed to rows_ first, and then the tree brings
 * the widget back in line with it: it hides the label tip, resyncs both scroll bars and repaints.
 * Scroll bar moves flow the other way, from the bars into rows_. Selection changes are not
 * reported straight away. A selection-changed message is posted to notices_, whose callback calls
 * the manager once the current handler has returned.
 */
#include "ui/LiteTree.h"

#include "platform/WindowFunctions.h"
#include "ui/TooltipWnd.h"

#include <QEvent>
#include <QScrollBar>

LiteTree::LiteTree(platform::EventLoop& loop, int iconStripId, QColor transparentColour, int tag,
                   LiteTreeManager* manager, const SymbolAction& primaryAction,
                   const SymbolAction& secondaryAction, const SymbolAction& copyAction,
                   LiteTreeItemIterator* firstSection, QWidget* parent)
    : QAbstractScrollArea(parent), loop_(loop), rows_(tag), manager_(manager),
      primaryAction_(&primaryAction), secondaryAction_(&secondaryAction), copyAction_(&copyAction),
      rowMenuHandler_(*this), tooltip_(std::make_unique<TooltipWnd>(loop)),
      notices_(loop,
               [this](platform::Message& m) {
                   // Only the tree's own user message is acted on, and only when a manager was
                   // given, so a tree built without a manager posts notices that do nothing.
                   if (m.id() == platform::kUserMessage && manager_)
                       manager_->onSelectionChanged(*this);
               }),
      noticeQueued_(std::make_shared<std::atomic<bool>>(false)) {
    setFocusPolicy(Qt::StrongFocus);
    // Right clicks come to the mouse handlers, never to a parent's menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Tracking lets mouseMoveEvent fire without a button held, which the label tip needs.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole exposed rectangle itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    // syncScrollBars also sets these values, and each set emits valueChanged; the handlers skip
    // those calls through syncingScrollBars_.
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged,
                     [this](int value) { onVerticalScroll(value); });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged,
                     [this](int value) { onHorizontalScroll(value); });
    setIconStrip(iconStripId, transparentColour);
    // The row height, and with it the page size, must be known before the first section syncs the
    // scroll bars.
    updateRowHeight();
    if (firstSection)
        addSection(*firstSection);
    else
        syncScrollBars();
}

LiteTree::~LiteTree() = default;

// --- sections and filtering ---

void LiteTree::addSection(LiteTreeItemIterator& iterator) {
    rows_.addSection(iterator);
    // A new section changes the row numbers, so a half-typed search is dropped.
    typeAhead_.clear();
    syncScrollBars();
    viewport()->update();
}

void LiteTree::removeAllSections() {
    rows_.removeAllSections();
    typeAhead_.clear();
    hideTip();
    syncScrollBars();
    viewport()->update();
}

void LiteTree::setFilter(std::string_view text, bool force, bool expandAll,
                         const LiteTreeState* snapshot) {
    // A single text becomes a one-level filter.
    setFilter(std::vector<StringX>{StringX(text)}, force, expandAll, snapshot);
}

void LiteTree::setFilter(const std::vector<StringX>& texts, bool force, bool expandAll,
                         const LiteTreeState* snapshot) {
    rows_.setFilter(texts, force, expandAll, snapshot);
    // Both filtering and refresh can rebuild the rows, so the selection is reported as changed
    // without comparing it to the old one.
    reloaded();
}

void LiteTree::refresh(bool force, const LiteTreeState* snapshot, bool expandAll,
                       bool resetHScroll) {
    rows_.refresh(force, snapshot, expandAll, resetHScroll);
    reloaded();
}

std::unique_ptr<LiteTreeState> LiteTree::takeSnapshot() {
    return rows_.takeSnapshot();
}

void LiteTree::reloaded() {
    hideTip();
    syncScrollBars();
    viewport()->update();
    postSelectionChanged();
}

// --- selection and actions ---

bool LiteTree::selectNext() {
    const int selected = rows_.selectedRow(), top = rows_.topRow();
    const bool moved = rows_.selectNext();
    // Passes byKeyboard false, so these calls never show or hide the label tip.
    selectionMoved(selected, top, false);
    return moved;
}

bool LiteTree::selectPrevious() {
    const int selected = rows_.selectedRow(), top = rows_.topRow();
    const bool moved = rows_.selectPrevious();
    selectionMoved(selected, top, false);
    return moved;
}

void LiteTree::runAction(const SymbolAction& action) {
    runActionOnRow(rows_.selectedRow(), action);
}

void LiteTree::runActionOnRow(int row, const SymbolAction& action) {
    if (LiteTreeSectionIterator* section = rows_.locate(row))
        section->iterator().doAction(action);
}

void LiteTree::expandTopLevel() {
    rows_.expandTopLevel();
    syncScrollBars();
    viewport()->update();
}

void LiteTree::collapseAll() {
    const int selected = rows_.selectedRow();
    rows_.collapseAll();
    hideTip();
    syncScrollBars();
    viewport()->update();
    if (selected != rows_.selectedRow())
        postSelectionChanged();
}

void LiteTree::toggleRow(int row) {
    const int selected = rows_.selectedRow();
    // A zero result means nothing opened or closed, so nothing is repainted or reported.
    if (rows_.toggle(row) == 0)
        return;
    hideTip();
    syncScrollBars();
    viewport()->update();
    if (selected != rows_.selectedRow())
        postSelectionChanged();
}

void LiteTree::selectionMoved(int oldSelected, int oldTop, bool byKeyboard) {
    const int selected = rows_.selectedRow();
    // A new top row shifts every visible row, so the whole viewport is redrawn. Otherwise only the
    // two rows whose highlight changed are invalidated.
    if (rows_.topRow() != oldTop) {
        hideTip();
        syncScrollBars();
        viewport()->update();
    } else if (selected != oldSelected) {
        updateRow(oldSelected);
        updateRow(selected);
    }
    if (selected != oldSelected)
        postSelectionChanged();
    if (byKeyboard) {
        // Keeps the next mouse move at the same point from treating the rows that moved under the
        // cursor as a hover.
        suppressTip_ = true;
        if (tipOnFocus_ && hasFocus())
            showLabelTip(selected, false);
        else
            hideTip();
    }
}

void LiteTree::postSelectionChanged() {
    // exchange sets the flag and returns its old value. While a posted notice is still pending,
    // further calls in the same burst return here, and the manager hears once.
    if (noticeQueued_->exchange(true))
        return; // one is waiting already
    platform::Message notice(platform::kUserMessage);
    notice.setQueueMark(noticeQueued_);
    // A failed post frees the message, which clears the mark.
    platform::PostMessage(notices_.handle(), std::move(notice));
}

// --- scrolling ---

void LiteTree::updateRowHeight() {
    // Font height plus 2, but never under 17. For example, a 13-pixel font gives 17 and a 20-pixel
    // font gives 22. With a 200-pixel viewport and 17-pixel rows, the page holds 11 whole rows.
    rowHeight_ = std::max(kMinRowHeight, fontMetrics().height() + 2);
    rows_.setPageRows(viewport()->height() / rowHeight_);
    verticalScrollBar()->setSingleStep(1);
    syncScrollBars();
    viewport()->update();
}

void LiteTree::syncScrollBars() {
    syncingScrollBars_ = true;
    QScrollBar* vertical = verticalScrollBar();
    // The vertical bar counts rows, not pixels, so one single step scrolls one row.
    vertical->setRange(0, rows_.maxTopRow());
    vertical->setPageStep(std::max(1, rows_.pageRows()));
    vertical->setValue(rows_.topRow());
    QScrollBar* horizontal = horizontalScrollBar();
    // The horizontal bar has a fixed range of 0 to 100 steps, each worth kHScrollStep pixels,
    // whatever the width of the labels.
    horizontal->setRange(0, 100);
    horizontal->setPageStep(10);
    horizontal->setSingleStep(1);
    horizontal->setValue(rows_.hScroll());
    syncingScrollBars_ = false;
}

void LiteTree::onVerticalScroll(int value) {
    // Ignores values written by syncScrollBars and values that rows_ already holds, so nothing is
    // redrawn twice.
    if (syncingScrollBars_ || value == rows_.topRow())
        return;
    rows_.setTopRow(value);
    hideTip();
    viewport()->update();
}

void LiteTree::onHorizontalScroll(int value) {
    if (syncingScrollBars_ || value == rows_.hScroll())
        return;
    rows_.setHScroll(value);
    hideTip();
    viewport()->update();
}

void LiteTree::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Only whole rows count toward the page.
    rows_.setPageRows(viewport()->height() / rowHeight_);
    syncScrollBars();
}

void LiteTree::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
}

// --- appearance ---

void LiteTree::setIconStrip(int bitmapId, QColor transparentColour) {
    strip_ = IconStrip::forBitmap(bitmapId, transparentColour);
    viewport()->update();
}

void LiteTree::setTipColours(TipColours selectedFocused, TipColours selectedUnfocused,
                             TipColours notSelected) {
    // The slots are read by tipColours in the same order; an unset slot falls back to the palette.
    tipColours_[0] = selectedFocused;
    tipColours_[1] = selectedUnfocused;
    tipColours_[2] = notSelected;
}

bool LiteTree::saveRendering(const QString& path) {
    return grab().save(path, "PNG");
}

// --- context menu ---

void LiteTree::openContextMenu(int row, QPoint globalPoint) {
    if (!manager_)
        return;
    // The manager builds the menu; with no manager, or a null menu, nothing opens.
    std::unique_ptr<IPopupMenu> menu = manager_->createPopupMenu(*this, row);
    if (!menu)
        return;
    manager_->beforeMenu(*this, *menu);
    // Set before the section adds its items, so rowMenuHandler_ knows which row they act on. It is
    // reset to -1 once the menu is done.
    rowMenuHandler_.row = row;
    if (LiteTreeSectionIterator* section = rows_.locate(row))
        section->iterator().addMenuItems(*menu, &rowMenuHandler_);
    hideTip();
    MenuItem* chosen = menu->show(globalPoint.x(), globalPoint.y(), notices_.handle());
    // Closing the menu without a choice finds no entry. An item's own handler wins over its
    // action, and an action with no handler runs on the row the menu was opened for.
    if (const MenuEntry* entry = menu->items().find(chosen)) {
        if (entry->handler)
            entry->handler->onMenuItem(*menu, *chosen);
        else if (chosen->action)
            runActionOnRow(row, *chosen->action);
    }
    manager_->afterMenu(*this, *menu);
    rowMenuHandler_.row = -1;
}

void LiteTree::RowMenuHandler::onMenuItem(IPopupMenu& /*menu*/, MenuItem& item) {
    // Acts on the row stored when the menu opened, not on the current selection.
    if (item.action)
        tree_.runActionOnRow(row, *item.action);
}

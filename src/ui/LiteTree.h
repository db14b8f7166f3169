// LiteTree: the panel's owner-drawn, virtual tree.
//
// The tree stores no rows: it is given sections (LiteTreeItemIterators, kept
// by their owner) and asks them for the rows it shows, expanding levels
// lazily (LiteTreeRows holds the logic). This widget draws the visible rows,
// takes keys, characters, the mouse and the wheel, keeps the two scroll bars,
// shows a label tip over clipped labels (TooltipWnd), opens the context menu
// and tells its manager about the selection, the keys and the focus.
//
//   platform::EventLoop loop;                 // driven by Qt's loop (QtLoopDriver)
//   LiteTree tree(loop, IconStrip::kTreeStrip, kTreeStripTransparent, 0, &panel,
//                 SymbolActions::PrimaryClick, SymbolActions::SecondaryClick,
//                 SymbolActions::CopyToClipboard);
//   tree.addSection(solutionSection);
//   tree.setFilter("Wnd", false, false, nullptr);
//
// Geometry of a row at depth d (0 for the top level): the icon at x = 16 (d+1)
// less 10 pixels per horizontal scroll step, the expand box 13 pixels left of
// it, the label 18 pixels right of it. The selection-changed notice is posted
// to the tree's own window on the loop, at most one at a time, so a burst of
// moves is reported once, after the handler that made them.
#pragma once

#include "platform/Window.h"
#include "ui/FileTypeIcons.h"
#include "ui/IconStrip.h"
#include "ui/LiteTreeManager.h"
#include "ui/menu/MenuItem.h"
#include "ui/tree/LiteTreeRows.h"
#include "ui/tree/LiteTreeTypeAhead.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>

class LiteTreeRowWalker;
class TooltipWnd;

// The transparent colour of the tree's icon strips.
inline const QColor kTreeStripTransparent(166, 202, 240);

class LiteTree : public QAbstractScrollArea {
public:
    static constexpr int kIndent = 16;      // pixels per level, and the icon's width
    static constexpr int kLabelOffset = 18; // from the icon's left edge to the text
    static constexpr int kHScrollStep = 10; // pixels per horizontal scroll step
    static constexpr int kWheelRows = 5;    // rows per wheel notch
    static constexpr int kMinRowHeight = 17;
    static inline const QColor kGreyText{0x60, 0x60, 0x60};
    static inline const QColor kGreyPen{0x80, 0x80, 0x80};

    struct TipColours {
        QColor background;
        QColor text;
        QColor border;
    };

    LiteTree(platform::EventLoop& loop, int iconStripId, QColor transparentColour, int tag,
             LiteTreeManager* manager, const SymbolAction& primaryAction,
             const SymbolAction& secondaryAction, const SymbolAction& copyAction,
             LiteTreeItemIterator* firstSection = nullptr, QWidget* parent = nullptr);
    ~LiteTree() override;

    // --- sections and filtering ---
    void addSection(LiteTreeItemIterator& iterator);
    void removeAllSections();
    void setFilter(std::string_view text, bool force, bool expandAll,
                   const LiteTreeState* snapshot);
    // One text per level.
    void setFilter(const std::vector<StringX>& texts, bool force, bool expandAll,
                   const LiteTreeState* snapshot);
    void refresh(bool force, const LiteTreeState* snapshot, bool expandAll, bool resetHScroll);
    std::unique_ptr<LiteTreeState> takeSnapshot();

    // --- selection and actions ---
    bool selectPrevious();
    bool selectNext();
    // Runs `action` on the selected row.
    void runAction(const SymbolAction& action);
    void expandTopLevel();
    void collapseAll();

    // --- appearance ---
    void setIconStrip(int bitmapId, QColor transparentColour);
    void setTipOnFocus(bool on) { tipOnFocus_ = on; }
    void setTipColours(TipColours selectedFocused, TipColours selectedUnfocused,
                       TipColours notSelected);
    // Replaces the desktop's file-type icons (tests count the lookups).
    void setFileTypeIcons(FileTypeIcons icons) { fileIcons_ = std::move(icons); }

    // --- state, for the panel and for tests ---
    LiteTreeRows& rows() { return rows_; }
    int rowHeight() const { return rowHeight_; }
    int rowAt(QPoint viewportPoint) const; // -1 below the last row
    // The label's rectangle in viewport coordinates (icon and expand box
    // excluded); empty when `row` is not a row.
    QRect labelRect(int row);
    const TooltipWnd& tooltip() const { return *tooltip_; }
    int tipRow() const { return tipRow_; }
    const FileTypeIcons& fileTypeIcons() const { return fileIcons_; }
    // Saves the widget as drawn now to a PNG file.
    bool saveRendering(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A row as drawn: where its parts are and what it shows.
    struct RowLayout {
        int depth = 0;
        bool expanded = false;
        bool hasChildren = false;
        LiteTreeItem item;
        int iconX = 0;
        QRect label;
        QString plain; // the label up to the style mark
        QString grey;  // the rest
    };
    // Lays out the row the walk stands on, at `y`.
    void layoutRow(LiteTreeSectionIterator& section, int y, RowLayout& layout) const;
    bool layoutRow(int row, RowLayout& layout);
    void paintRow(QPainter& painter, const RowLayout& layout, int row, bool lastInSection);
    void paintIcon(QPainter& painter, const RowLayout& layout, int y);

    void updateRowHeight();
    void syncScrollBars();
    void updateRow(int row);
    void reloaded();
    // After the selection or the top row may have moved.
    void selectionMoved(int oldSelected, int oldTop, bool byKeyboard);
    void postSelectionChanged();
    void toggleRow(int row);
    void onVerticalScroll(int value);
    void onHorizontalScroll(int value);
    bool handleKey(QKeyEvent* event, bool ctrl, bool alt);
    void typeAhead(const QString& text);
    void openContextMenu(int row, QPoint globalPoint);
    void runActionOnRow(int row, const SymbolAction& action);

    void showLabelTip(int row, bool followCursor);
    void hideTip();
    TipColours tipColours(int row) const;

    class RowMenuHandler : public MenuHandler {
    public:
        explicit RowMenuHandler(LiteTree& tree) : tree_(tree) {}
        void onMenuItem(IPopupMenu& menu, MenuItem& item) override;
        int row = -1;

    private:
        LiteTree& tree_;
    };

    platform::EventLoop& loop_;
    LiteTreeRows rows_;
    LiteTreeManager* manager_;
    const SymbolAction* primaryAction_;
    const SymbolAction* secondaryAction_;
    const SymbolAction* copyAction_;
    IconStrip strip_;
    FileTypeIcons fileIcons_;
    LiteTreeTypeAhead typeAhead_;
    RowMenuHandler rowMenuHandler_;

    int rowHeight_ = kMinRowHeight;
    bool syncingScrollBars_ = false;
    int wheelRemainder_ = 0;

    std::unique_ptr<TooltipWnd> tooltip_;
    int tipRow_ = -1;
    QPoint lastMouse_{-1, -1};
    bool suppressTip_ = false;
    bool tipOnFocus_ = true;
    std::optional<TipColours> tipColours_[3]; // selected and focused, selected, not selected

    platform::CallbackWindow notices_; // receives the selection-changed notice
    std::shared_ptr<std::atomic<bool>> noticeQueued_;
};

// CQorMainCtrl: the panel itself.
//
// It owns everything the panel shows and knows: the application properties
// with the options, the master database, the IDE adapter its host chose, the
// tree with the section iterators of the five views, the two filter boxes,
// the information panel, the in-panel menu bar "QO&R", the toolbar, the
// clipboard history and the history of panel states. Hosts drive it through
// IQorMainCtrl (QorMainCtrl.h); the methods here are that interface's
// logic, in the system's own strings.
//
//   CQorMainCtrl panel;                               // options, log, database, sections
//   panel.initIde(std::make_unique<QorIde>(), CQorMainCtrl::Standalone);
//   panel.show();                                     // a filter typed now filters view 2
//
// Layout (client coordinates): the menu bar at (2, 2), the toolbar right of
// it at y = 2, 22 high; the name filter at (0, 26), 60 % of the width and 24
// high, the member filter from 60 % + 5 to the right edge; the tree from
// y = 53 down to the information panel, which takes the bottom 78 pixels
// while the panel is at least 160 high.
//
// Everything runs on the thread of the event loop the panel was created on
// (the calling thread's platform loop, or one of its own driven by Qt's).
#pragma once

#include "control/PanelHistory.h"
#include "control/ParserStatusText.h"
#include "control/QorMainCtrl.h"
#include "control/clipboard/ClipWatcher.h"
#include "database/MasterDatabaseObserver.h"
#include "options/AppProperties.h"
#include "platform/Window.h"
#include "ui/LiteTreeManager.h"
#include "ui/browse/ContextPanel.h"
#include "ui/menu/MenuItem.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CQorFilterEdit;
class ClipWatcherTreeIterator;
class FilterBoxKeys;
class FlatToolBar;
class HelpProxy;
class InfoPanel;
class LiteTree;
class MasterDatabase;
class MenuWnd;
class PanelDialogs;
class QtDesktop;
class TextMenuItem;
class ViewSections;

namespace platform {
class EventLoop;
class QtLoopDriver;
} // namespace platform

class CQorMainCtrl : public QWidget,
                     public ContextPanel,
                     public MasterDatabaseObserver,
                     public ClipWatcherObserver,
                     public LiteTreeManager,
                     public MenuHandler {
public:
    // The host's appearance: toolbar images, tree icons, wording, "E&xit".
    enum Host { Standalone, VisualCpp, VisualStudio };

    static constexpr int kInfoPanelHeight = 77;
    static constexpr int kInfoPanelMinClient = 160;
    static constexpr int kFilterTop = 26;
    static constexpr int kFilterHeight = 24;
    static constexpr int kTreeTop = 53;
    static constexpr int kHistoryLimit = 10;

    explicit CQorMainCtrl(QorMainCtrlSettings settings = {}, QWidget* parent = nullptr);
    ~CQorMainCtrl() override;

    // --- the host ---
    // Replaces the IDE adapter by `ide` (wrapped by the decorator, when one
    // is set), hands it to the master database and takes the host's
    // appearance. False when the master database could not be created.
    bool initIde(std::unique_ptr<Ide> ide, Host host);
    // Wraps every adapter initIde installs (the script runner prints the
    // adapter's calls this way).
    using IdeDecorator = std::function<std::unique_ptr<Ide>(std::unique_ptr<Ide>)>;
    void setIdeDecorator(IdeDecorator decorator) { ideDecorator_ = std::move(decorator); }
    // Borrowed; null puts back the product's own dialogs.
    void setDialogs(PanelDialogs* dialogs);
    bool isVc6Host() const { return vc6_; }
    bool isStandalone() const { return standalone_; }

    // --- views and filters ---
    int view() const { return view_; }
    bool memberMode() const { return memberMode_; }
    const StringX& nameFilter() const { return nameFilter_; }
    const StringX& memberFilter() const { return memberFilter_; }
    // Shows `view` in normal or member mode. Nothing, unless forced, when
    // both are what is shown. With `keepTemporary` the view shown now is
    // remembered as the place to return to (the temporary clipboard view);
    // otherwise any such place is forgotten.
    void selectView(int view, bool memberMode, bool keepTemporary, bool force);
    void selectNextView();
    void selectPrevView();
    // Reads and trims both boxes and filters the view with them.
    void applyFilters(bool force);
    // Records the current state in the history when a record is pending (or forced).
    void recordState(bool force);
    // Back and Forward of the toolbar; the interface's versions record first.
    void navigateBack();
    void navigateForward();
    void clearFilterText();
    // The text trimmed in the name filter, the member filter empty, the
    // solution view instead of the current file's; `focusTree` or the name box.
    void showFilterText(std::string_view text, bool focusTree);

    // --- commands (ControlCommands.h) ---
    void onCommand(int command);
    // Drops the in-panel menu down below the menu bar and runs the command chosen.
    void dropInPanelMenu();

    // --- navigation ---
    void browseSymbol(std::string_view symbol);
    void gotoNextAssociatedFile(std::string_view fileName);
    void gotoNextAssociatedSymbol(std::string_view fileName, int row, int column);
    void gotoNextTreeSymbol();
    void gotoPrevTreeSymbol();
    void openInFilter();
    void openInTree();
    void selectLocalView();
    void openClipboardTemporarily();
    // The text into the name filter and the view to show: the solution view
    // (`local` false) or the current file's.
    void openInFilterWithText(std::string_view text, bool local);
    void generateMethodBodies(std::string_view fileName);
    void reparseFile(std::string_view filePath);
    // Queues the files of dropped paths (folders walked) as manually added files.
    void addDroppedPaths(const std::vector<std::string>& paths);

    // --- the parts, for hosts and tests ---
    MasterDatabase& master() { return *master_; }
    bool hasDatabase() const;
    platform::EventLoop& loop() { return *loop_; }
    CQorFilterEdit& nameEdit() { return *nameEdit_; }
    CQorFilterEdit& memberEdit() { return *memberEdit_; }
    LiteTree& tree() { return *tree_; }
    InfoPanel& infoPanel() { return *infoPanel_; }
    MenuWnd& menuBar() { return *menuBar_; }
    FlatToolBar& toolBar() { return *toolBar_; }
    ClipWatcher& clipWatcher() { return clipWatcher_; }
    PanelHistory& history() { return history_; }
    bool hasTemporaryView() const { return temporary_.active; }
    // The command the panel's key table gives a key pressed in `target`
    // (0 for none).
    int panelKeyCommand(QWidget* target, int key, Qt::KeyboardModifiers modifiers) const;

    // --- ContextPanel ---
    Ide* getIde() override { return ide_.get(); }
    AppProperties& getAppProperties() override { return properties_; }
    IInfoPanel* getInfoPanel() override;
    MasterDatabase& getMasterDatabase() override { return *master_; }
    LiteTree* getTree() override { return tree_; }
    platform::WindowHandle getHostWindow() override;
    Desktop& getDesktop() override;
    HelpProxy& getHelp() override { return *help_; }
    void setFilterText(std::string_view text) override;
    void clearFilter() override { clearFilterText(); }
    void onNavigated(std::string_view path, int line, int column) override;
    void postCommand(int id) override;
    void showSolutionView() override;

    // --- MasterDatabaseObserver ---
    void beforeChange() override;
    void afterChange(bool changed) override;
    void onParserStatus(int parsing, int queued) override;
    void localFilesChanged(ProjectFile* file) override;

    // --- ClipWatcherObserver ---
    void onClipboardChanged(ClipWatcher& watcher) override;

    // --- LiteTreeManager ---
    std::unique_ptr<IPopupMenu> createPopupMenu(LiteTree& tree, int row) override;
    bool onKeyDown(LiteTree& tree, int key, bool ctrl, bool alt, bool shift) override;
    void beforeMenu(LiteTree& tree, IPopupMenu& menu) override;
    void afterMenu(LiteTree& tree, IPopupMenu& menu) override;
    void onSelectionChanged(LiteTree& tree) override;
    void onKillFocus(LiteTree& tree) override;

    // --- MenuHandler ---
    void onMenuItem(IPopupMenu& menu, MenuItem& item) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TemporaryView {
        bool active = false;
        int view = 0;
        bool memberMode = false;
        std::unique_ptr<LiteTreeState> snapshot;
    };

    void createChildren();
    void layOutChildren();
    void setAppearance(Host host);
    // Shows the sections of the view and mode and filters them.
    void showView(int view, bool memberMode);
    void setTreeFilter(bool force);
    PanelState takeState();
    void restoreState(const PanelState& state);
    void returnFromTemporaryView();
    void onFilterEdited();
    void onFocusChanged(QWidget* old, QWidget* now);
    // The handler of the control window's messages (posted commands, the
    // notice that a filter box lost the focus).
    void handleMessage(platform::Message& message);
    // Runs `show` with the background parser stopped.
    template <class F> auto withParserPaused(F&& show);
    void removeManuallyAddedFiles();
    void afterGlobalOptions();
    bool containsWidget(const QWidget* widget) const;
    // Gives `child` the keyboard, bringing the panel's window with it: a
    // command from the editor finds another window active.
    void focusChild(QWidget& child);

    // The loop, when none was running on this thread.
    std::unique_ptr<platform::EventLoop> ownLoop_;
    std::unique_ptr<platform::QtLoopDriver> ownDriver_;
    platform::EventLoop* loop_;

    AppProperties properties_;
    bool loggingOn_ = false;
    std::unique_ptr<MasterDatabase> master_;
    bool masterCreated_ = false;
    std::unique_ptr<Ide> ide_;
    IdeDecorator ideDecorator_;
    std::unique_ptr<PanelDialogs> ownDialogs_;
    PanelDialogs* dialogs_ = nullptr;
    std::unique_ptr<HelpProxy> help_;
    std::unique_ptr<QtDesktop> desktop_;

    ClipWatcher clipWatcher_;
    std::unique_ptr<ClipWatcherTreeIterator> clipSection_;
    std::unique_ptr<ViewSections> sections_;
    // The context menu's group-members items, kept from one menu to the next.
    std::unique_ptr<TextMenuItem> groupItems_[4];

    // Child widgets, owned by Qt's parent chain.
    MenuWnd* menuBar_ = nullptr;
    FlatToolBar* toolBar_ = nullptr;
    CQorFilterEdit* nameEdit_ = nullptr;
    CQorFilterEdit* memberEdit_ = nullptr;
    LiteTree* tree_ = nullptr;
    InfoPanel* infoPanel_ = nullptr;
    std::unique_ptr<FilterBoxKeys> boxKeys_;
    std::unique_ptr<platform::CallbackWindow> window_;

    int view_ = 0;
    bool memberMode_ = false;
    StringX nameFilter_;
    StringX memberFilter_;
    PanelHistory history_;
    TemporaryView temporary_;
    bool vc6_ = false;
    bool standalone_ = false;
    ParserStatusText parserStatus_;
    bool localReset_ = false;
    std::unique_ptr<LiteTreeState> changeSnapshot_; // taken before a database change
    bool restoring_ = false;                        // while a history state is put back
};

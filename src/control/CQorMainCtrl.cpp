// The panel's start, its children and their layout, the host's appearance,
// and the services it offers the tree's rows.
#include "control/CQorMainCtrl.h"

#include "control/ControlCommands.h"
#include "control/FlatToolBar.h"
#include "control/MenuWnd.h"
#include "control/ModalPanelDialogs.h"
#include "control/ToolbarStrip.h"
#include "control/ViewSections.h"
#include "control/clipboard/ClipWatcherTreeIterator.h"
#include "core/EventLog.h"
#include "database/MasterDatabase.h"
#include "database/loaders/ProjectLoaders.h"
#include "ide/Ide.h"
#include "platform/EventLoop.h"
#include "platform/WindowFunctions.h"
#include "platform/qt/QtLoopDriver.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/LiteTree.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/help/HelpProxy.h"
#include "ui/panels/CQorFilterEdit.h"
#include "ui/panels/FilterBoxKeys.h"
#include "ui/panels/InfoPanel.h"

#include <QApplication>

namespace {

// The control window's messages.
constexpr uint32_t kCommandMessage = 0x0111; // a command, wParam its number
// Posted by onNavigated and handled later by handleMessage, after the editor has had its chance to
// take the focus.
constexpr uint32_t kFocusLeftMessage = platform::kUserMessage;

constexpr int kInfoFirstColumn = 55;

// Captions of the four group-members menu items, in the same order as groupItems_. Each ampersand
// marks the item's access key.
const char* const kGroupCaptions[4] = {
    "Group Members: &Access Order", "Group Members: A&lphabetical Order",
    "Group Members: &Declaration Order", "Show Classes in F&olders"};

} // namespace

// Construction order matters. The loop exists before the master database and the tree, which take
// it. The options are read before the log and the database use them. The children exist before the
// clipboard section and the view sections are built over the panel.
CQorMainCtrl::CQorMainCtrl(QorMainCtrlSettings settings, QWidget* parent)
    : QWidget(parent), clipWatcher_(ClipWatcher::kPanelEntries, ClipWatcher::kPanelLength) {
    // The panel's timers and messages run on the thread's platform loop; a
    // host without one gets a loop driven by Qt's.
    loop_ = platform::EventLoop::current();
    if (!loop_) {
        ownLoop_ = std::make_unique<platform::EventLoop>();
        // The driver is declared after ownLoop_, so it is destroyed before the loop it drives.
        ownDriver_ = std::make_unique<platform::QtLoopDriver>(*ownLoop_);
        loop_ = ownLoop_.get();
    }

    AppProperties::EnsureRegistryKey();
    properties_.Init(); // without the module folder the options keep their defaults
    help_ = std::make_unique<HelpProxy>(properties_);
    ownDialogs_ = std::make_unique<ModalPanelDialogs>();
    dialogs_ = ownDialogs_.get();
    startEventLog(properties_);
    // Remembered so that the destructor shuts the log down only when it was enabled at start.
    loggingOn_ = EventLog::Instance().IsEnabled();

    master_ = std::make_unique<MasterDatabase>(properties_, *loop_, standardFrontEnds(),
                                               MasterDatabase::Options{settings.watchFolders});
    // When creation fails, the panel still runs, but without loaders or view sections. hasDatabase
    // and initIde report the failure.
    masterCreated_ = master_->create();
    if (masterCreated_)
        installStandardLoaders(*master_);
    master_->setObserver(this);

    desktop_ = std::make_unique<QtDesktop>();
    createChildren();
    clipSection_ = std::make_unique<ClipWatcherTreeIterator>(*this, clipWatcher_);
    if (masterCreated_)
        sections_ =
            std::make_unique<ViewSections>(*this, *master_->database(), *clipSection_,
                                           properties_.GetGlobalOptions().GetMethodDisplayStyle());
    for (int i = 0; i < 4; ++i)
        groupItems_[i] = std::make_unique<TextMenuItem>(StringX(kGroupCaptions[i]));

    // What the window's creation does.
    setAppearance(VisualStudio);
    layOutChildren();
    // From here on, onClipboardChanged receives the clipboard's changes.
    clipWatcher_.start(this);
    setAcceptDrops(true);
    // Focus changes anywhere in the application are watched. The destructor disconnects this
    // before the children go.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { onFocusChanged(old, now); });
    nameEdit_->setFocus();
    // Forced, so the first view is built even when view_ already names it.
    selectView(PanelView::Solution, false, false, true);
}

// Teardown cuts notifications from Qt, the clipboard and the database first. Then the children go,
// then the sections they read, and then the database and the adapter.
CQorMainCtrl::~CQorMainCtrl() {
    disconnect(qApp, nullptr, this, nullptr);
    clipWatcher_.stop();
    master_->setObserver(nullptr);
    // The children go while what they use is still there: the tree's rows
    // read the sections and the database, the boxes call their key handler,
    // every child's timers run on the loop.
    delete tree_;
    tree_ = nullptr;
    // The children are deleted here rather than by QWidget's destructor, which would run only
    // after this class's members are already destroyed.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    menuBar_ = nullptr;
    toolBar_ = nullptr;
    nameEdit_ = memberEdit_ = nullptr;
    infoPanel_ = nullptr;
    sections_.reset();
    clipSection_.reset();
    // The database shuts down while it still holds the adapter. Only then is the adapter detached
    // and taken from it.
    master_->shutDown();
    if (ide_)
        ide_->Detach();
    master_->setIde(nullptr);
    master_.reset();
    ide_.reset();
    // The properties outlive the master database, which was built with them.
    properties_.Shutdown();
    if (loggingOn_)
        EventLog::Instance().Shutdown();
}

void CQorMainCtrl::createChildren() {
    menuBar_ = new MenuWnd("QO&R", this);
    menuBar_->onDropDown = [this] { dropInPanelMenu(); };

    toolBar_ = new FlatToolBar(ToolbarStrip::forBitmap(ToolbarStrip::kIde), this);
    const struct {
        int command;
        int image;
    } views[] = {{ControlCommand::LocalView, ToolbarStrip::LocalView},
                 {ControlCommand::SolutionView, ToolbarStrip::SolutionView},
                 {ControlCommand::HierarchyView, ToolbarStrip::HierarchyView},
                 {ControlCommand::LibraryView, ToolbarStrip::LibraryView},
                 {ControlCommand::ClipboardView, ToolbarStrip::ClipboardView}};
    // The view buttons get empty tooltips here. setAppearance fills them with wording that depends
    // on the host.
    for (const auto& button : views)
        toolBar_->addButton(button.command, button.image, QString(), true);
    toolBar_->addSeparator();
    toolBar_->addButton(ControlCommand::ClearFilter, ToolbarStrip::ClearFilter,
                        "Clear Filter Contents and Reset Tree");
    toolBar_->addButton(ControlCommand::Back, ToolbarStrip::Back,
                        "Go Back in the Panel History Buffer");
    toolBar_->addButton(ControlCommand::Forward, ToolbarStrip::Forward,
                        "Go Forward in the Panel History Buffer");
    // Matches the solution view that the constructor selects at its end.
    toolBar_->setChecked(ControlCommand::SolutionView);
    toolBar_->onCommand = [this](int command) { onCommand(command); };

    // Created with no key handler. FilterBoxKeys needs both boxes and the tree, so it is attached
    // below.
    nameEdit_ = new CQorFilterEdit(CQorFilterEdit::kNameFilter, nullptr, this);
    memberEdit_ = new CQorFilterEdit(CQorFilterEdit::kMemberFilter, nullptr, this);
    tree_ = new LiteTree(*loop_, IconStrip::kTreeStrip, kTreeStripTransparent, 0, this,
                         SymbolActions::PrimaryClick, SymbolActions::SecondaryClick,
                         SymbolActions::CopyToClipboard, nullptr, this);
    tree_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    infoPanel_ = new InfoPanel(*loop_, kInfoFirstColumn, this);

    boxKeys_ = std::make_unique<FilterBoxKeys>(*nameEdit_, *memberEdit_, *tree_);
    for (CQorFilterEdit* edit : {nameEdit_, memberEdit_}) {
        edit->setHandler(boxKeys_.get());
        // Only the user's edits: texts the panel puts in are applied by it.
        connect(edit, &QLineEdit::textEdited, this, [this] { onFilterEdited(); });
        // The panel's eventFilter sees the boxes' events, and below the tree's, before they do.
        edit->installEventFilter(this);
        // A drop on a box is the panel's: text replaces the filter, files are
        // queued (an edit would insert the text, or the files' addresses).
        edit->setAcceptDrops(false);
    }
    tree_->installEventFilter(this);
    // A message window on the panel's loop. postCommand and onNavigated post to it, and
    // handleMessage receives its messages.
    window_ = std::make_unique<platform::CallbackWindow>(
        *loop_, [this](platform::Message& message) { handleMessage(message); },
        StringX("QorMainCtrl"));
}

// Runs once with VisualStudio during construction and again from initIde for the chosen host. It
// resets both strips and every host-dependent tooltip, so nothing of the previous host remains.
void CQorMainCtrl::setAppearance(Host host) {
    vc6_ = host == VisualCpp;
    standalone_ = host == Standalone;
    const bool vsnet = host == VisualStudio;
    toolBar_->setStrip(
        ToolbarStrip::forBitmap(standalone_ ? ToolbarStrip::kStandalone : ToolbarStrip::kIde));
    tree_->setIconStrip(standalone_ ? IconStrip::kStandaloneTreeStrip : IconStrip::kTreeStrip,
                        kTreeStripTransparent);
    toolBar_->setTooltip(ControlCommand::LocalView, "View Current File Symbols");
    toolBar_->setTooltip(ControlCommand::SolutionView,
                         vc6_ ? "View Workspace Symbols" : "View Solution Symbols");
    toolBar_->setTooltip(ControlCommand::HierarchyView,
                         vc6_ ? "View Workspace Class Hierarchy" : "View Solution Class Hierarchy");
    toolBar_->setTooltip(ControlCommand::LibraryView,
                         vsnet ? "View Unmanaged C++ Library Symbols" : "View Library Symbols");
    toolBar_->setTooltip(ControlCommand::ClipboardView, "View Clipboard History");
}

bool CQorMainCtrl::initIde(std::unique_ptr<Ide> ide, Host host) {
    // When master creation failed, `ide` is destroyed here and the appearance is left as it was.
    if (!masterCreated_)
        return false;
    if (ideDecorator_)
        ide = ideDecorator_(std::move(ide));
    // The master gets the new adapter before the old one is detached and destroyed, so it never
    // holds a destroyed adapter.
    master_->setIde(ide.get());
    if (ide_)
        ide_->Detach();
    ide_ = std::move(ide);
    setAppearance(host);
    return true;
}

void CQorMainCtrl::setDialogs(PanelDialogs* dialogs) {
    dialogs_ = dialogs ? dialogs : ownDialogs_.get();
}

bool CQorMainCtrl::hasDatabase() const {
    // True only when create succeeded and the master still has a database.
    return masterCreated_ && master_->database();
}

void CQorMainCtrl::resizeEvent(QResizeEvent*) {
    layOutChildren();
}

// For example, at 400 by 300 the name box is 240 wide and the member box starts at x = 245 and is
// 155 wide. Because 300 >= 160, the information panel takes 78 pixels at y = 222, and the tree is
// 300 - 53 - 78 = 169 high. At a height of 150 the information panel is hidden and the tree is 97
// high.
void CQorMainCtrl::layOutChildren() {
    const int w = width(), h = height();
    const QSize bar = menuBar_->sizeHint();
    menuBar_->setGeometry(2, 2, bar.width(), bar.height());
    const int toolX = 2 + bar.width() + 4;
    toolBar_->setGeometry(toolX, 2, std::max(0, w - toolX), FlatToolBar::kHeight);
    const int nameWidth = w * 60 / 100;
    nameEdit_->setGeometry(0, kFilterTop, nameWidth, kFilterHeight);
    memberEdit_->setGeometry(nameWidth + 5, kFilterTop, std::max(0, w - nameWidth - 5),
                             kFilterHeight);
    const int info = h >= kInfoPanelMinClient ? kInfoPanelHeight + 1 : 0;
    tree_->setGeometry(0, kTreeTop, w, std::max(0, h - kTreeTop - info));
    infoPanel_->setGeometry(0, h - info, w, info);
    infoPanel_->setVisible(info > 0);
}

// --- services for the rows ---

IInfoPanel* CQorMainCtrl::getInfoPanel() {
    return infoPanel_;
}

platform::WindowHandle CQorMainCtrl::getHostWindow() {
    return window_->handle();
}

Desktop& CQorMainCtrl::getDesktop() {
    return *desktop_;
}

void CQorMainCtrl::setFilterText(std::string_view text) {
    // Any pending state is recorded first, so Back returns to the state before this filter.
    recordState(false);
    showFilterText(text, true);
}

void CQorMainCtrl::onNavigated(std::string_view, int, int) {
    // The location arguments are unused; the panel state taken now is appended to the history.
    history_.append(takeState());
    // Once the editor has the focus the panel may hide (the option decides).
    platform::PostMessage(window_->handle(), kFocusLeftMessage, 0, 0);
}

void CQorMainCtrl::postCommand(int id) {
    // Posted rather than run at once, so the command runs only after the caller's current handler
    // has returned.
    platform::PostMessage(window_->handle(), kCommandMessage, static_cast<uintptr_t>(id), 0);
}

void CQorMainCtrl::showSolutionView() {
    // Keeps the current member mode and is not forced, so an unchanged view is left alone.
    selectView(PanelView::Solution, memberMode_, false, false);
}

void CQorMainCtrl::handleMessage(platform::Message& message) {
    // Messages with any other id are ignored.
    switch (message.id()) {
    case kCommandMessage:
        onCommand(static_cast<int>(message.wParam()));
        break;
    case kFocusLeftMessage:
        // Only once the focus has really left the panel: a Tab from a box
        // into the tree hides nothing.
        if (ide_ && properties_.GetGlobalOptions().GetAutoHidePanel() &&
            !containsWidget(QApplication::focusWidget()))
            ide_->AutoHidePanel();
        break;
    }
}

bool CQorMainCtrl::containsWidget(const QWidget* widget) const {
    // A null widget, which is what focusWidget returns when nothing has the focus, counts as
    // outside the panel.
    return widget && (widget == this || isAncestorOf(widget));
}

void CQorMainCtrl::focusChild(QWidget& child) {
    child.setFocus();
    // Activation is requested only for a visible top-level window that is not already active.
    if (QWidget* top = window(); top->isVisible() && !top->isActiveWindow())
        top->activateWindow();
}

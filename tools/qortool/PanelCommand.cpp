// qortool panel SCRIPT: runs one panel headless (Qt's offscreen platform,
// a manual clock) from a script of commands (PanelScript.h; "-" reads
// standard input). The panel is created through its class factory as a host
// creates it, and InitIdeQOR gives it the standalone adapter, wrapped so that
// its calls print (PrintingIde.h). Session commands act on the panel's own
// master database, which does not watch the disk: change reports come only
// from `changed` lines.
//
// The whole script is checked first; a line it cannot take is reported as
// error<TAB>LINE<TAB>REASON on stderr and nothing runs (exit 2). A command
// that cannot be carried out (a row that is not there, a caption no entry
// has) is reported the same way while the rest runs on, and the exit
// status is 1. Output records, besides those of `qortool session`:
//
//   hr<TAB>METHOD<TAB>0xXXXXXXXX                    call
//   row<TAB>index<TAB>depth<TAB>state<TAB>icon<TAB>label<TAB>grey, then
//   selected<TAB>index (-1 when there are no rows)  rows
//   info<TAB>attribute<TAB>value                    info
//   menu<TAB>depth<TAB>kind<TAB>caption<TAB>keyText<TAB>checked
//                                                   menu, and any menu shown
//                                                   while no entry is to be chosen
//   clipboard<TAB>text                              clipboard
//   ide<TAB>Operation<TAB>argument...               every adapter call, while ide on
//   status<TAB>view<TAB>memberMode<TAB>name filter<TAB>member filter<TAB>focus
//   message<TAB>caption<TAB>text                    a question, answered with its
//                                                   first button
#include "PanelCommand.h"
#include "Command.h"
#include "PanelScript.h"
#include "PrintingIde.h"
#include "SessionRunner.h"

#include "control/CQorMainCtrl.h"
#include "control/PanelRows.h"
#include "control/QorMainCtrl.h"
#include "control/QorMainCtrlDispatch.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"
#include "platform/com/AutomationString.h"
#include "platform/com/ComPtr.h"
#include "platform/qt/QtLoopDriver.h"
#include "ui/LiteTree.h"
#include "ui/TooltipWnd.h"
#include "ui/panels/CQorFilterEdit.h"
#include "ui/panels/InfoPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 640;

class PanelRun {
public:
    PanelRun() : driver_(loop_) {}

    bool start() {
        platform::SetMessageBoxHandler([this](platform::WindowHandle, std::string_view text,
                                              std::string_view caption, unsigned type) {
            out_.write("message", caption, text);
            return (type & 0xF) == platform::MB_YESNO ? platform::IDYES : platform::IDOK;
        });
        // The panel takes the thread's loop, this one on the manual clock.
        if (FAILED(createQorMainCtrl(IQorMainCtrl::iid, ctrl_.put(), {.watchFolders = false})))
            return false;
        panel_ = ctrl_.query<IQorMainCtrlWindow>()->GetControl();
        if (!panel_->hasDatabase())
            return false;
        panel_->setIdeDecorator([this](std::unique_ptr<Ide> inner) -> std::unique_ptr<Ide> {
            auto wrapped = std::make_unique<PrintingIde>(std::move(inner), out_, menus_);
            ide_ = wrapped.get();
            return wrapped;
        });
        session_ = std::make_unique<SessionRunner>(out_, panel_->getAppProperties(),
                                                   panel_->master(), clock_, loop_);
        session_->captureLog();
        if (FAILED(ctrl_->InitIdeQOR()))
            return false;
        session_->observe(panel_);

        // The panel in a window of its own, and a window outside it that
        // stands for the editor.
        outside_.setWindowTitle("editor");
        outside_.setGeometry(600, 100, 300, 30);
        outside_.show();
        panel_->setGeometry(100, 100, kPanelWidth, kPanelHeight);
        panel_->show();
        activate(*panel_);
        panel_->nameEdit().setFocus();
        settle();
        return true;
    }

    void finish() {
        sessionFailed_ = session_->failed();
        session_->releaseLog();
        session_.reset();
        ctrl_.reset();
        platform::SetMessageBoxHandler(nullptr);
    }

    void run(const PanelStep& step) {
        line_ = step.line;
        switch (step.kind) {
        case PanelStep::Session:
            session_->run(step.session);
            break;
        case PanelStep::Call:
            call(step.text, step.args);
            break;
        case PanelStep::Filter:
            type(panel_->nameEdit(), step.text);
            break;
        case PanelStep::Member:
            type(panel_->memberEdit(), step.text);
            break;
        case PanelStep::Key:
            pressKey(step.text);
            break;
        case PanelStep::Focus:
            focus(step.text);
            break;
        case PanelStep::Rows:
            printRows();
            break;
        case PanelStep::Toggle:
        case PanelStep::Select:
            clickRow(step.row, step.kind == PanelStep::Toggle);
            break;
        case PanelStep::Info: {
            GridListCtrl& list = panel_->infoPanel().list();
            for (int i = 0; i < list.rowCount(); ++i)
                out_.write("info", list.attribute(i).toStdString(), list.value(i).toStdString());
            break;
        }
        case PanelStep::Menu:
            openMenu();
            break;
        case PanelStep::Choose:
            menus_.choose = step.text;
            openMenu();
            if (menus_.missed || menus_.choose)
                fail("no menu entry '" + step.text + "'");
            menus_.choose.reset();
            break;
        case PanelStep::Clip:
            QApplication::clipboard()->setText(QString::fromStdString(step.text));
            break;
        case PanelStep::Clipboard:
            out_.write("clipboard", QApplication::clipboard()->text().toStdString());
            break;
        case PanelStep::Ide:
            ide_->on = step.on;
            break;
        case PanelStep::Status:
            out_.write("status", static_cast<long long>(panel_->view()),
                       panel_->memberMode() ? 1LL : 0LL, panel_->nameFilter().view(),
                       panel_->memberFilter().view(), focusName());
            break;
        case PanelStep::Shot:
            if (!panel_->grab().save(QString::fromStdString(step.text), "PNG"))
                fail("cannot write " + step.text);
            break;
        }
        settle();
    }

    bool failed() const { return failed_ || sessionFailed_; }

private:
    // Delivers what the step left: Qt's events and the loop's messages.
    void settle() {
        for (int round = 0; round < 20; ++round) {
            QApplication::processEvents();
            if (loop_.ProcessPending() == 0 && loop_.QueuedMessageCount() == 0)
                break;
        }
    }

    void activate(QWidget& window) {
        window.activateWindow();
        for (int round = 0; round < 50 && !window.isActiveWindow(); ++round)
            QApplication::processEvents();
    }

    void fail(const std::string& reason) {
        reportScriptError(line_, reason);
        failed_ = true;
    }

    void call(const std::string& method, const std::vector<std::string>& args) {
        DISPID id = 0;
        HRESULT hr = ctrl_->GetIDsOfNames(toAutomation(method), &id);
        if (SUCCEEDED(hr)) {
            const QorMainCtrlMember* member = findQorMainCtrlMember(id);
            std::vector<Variant> values;
            for (size_t i = 0; i < args.size(); ++i)
                values.push_back(argument(args[i], member->parameters.size() == args.size()
                                                       ? member->parameters[i]
                                                       : QorMainCtrlMember::String));
            hr = ctrl_->Invoke(id, values, nullptr);
        }
        char result[16];
        std::snprintf(result, sizeof result, "0x%08X", static_cast<uint32_t>(hr));
        out_.write("hr", method, std::string_view(result));
    }

    // The script's word as the parameter's type; a word that is not of the
    // type goes as text, which the call rejects.
    static Variant argument(const std::string& text, QorMainCtrlMember::Parameter type) {
        if (type == QorMainCtrlMember::Int32 || type == QorMainCtrlMember::UInt32) {
            long long value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size()) {
                if (type == QorMainCtrlMember::UInt32 && value >= 0 && value <= UINT32_MAX)
                    return Variant(static_cast<uint32_t>(value));
                if (value >= INT32_MIN && value <= INT32_MAX)
                    return Variant(static_cast<int32_t>(value));
            }
        } else if (type == QorMainCtrlMember::Unknown && text == "null") {
            return Variant();
        }
        return Variant(toAutomation(text));
    }

    // Replaces the box's text as typing would: the edit tells the panel.
    void type(CQorFilterEdit& edit, const std::string& text) {
        edit.selectAll();
        if (text.empty())
            edit.del();
        else
            edit.insert(QString::fromStdString(text));
    }

    void pressKey(const std::string& text) {
        const QKeyCombination combination =
            QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText)[0];
        const Qt::Key key = combination.key();
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        QString typed;
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            if (key >= Qt::Key_A && key <= Qt::Key_Z)
                typed = QChar(modifiers & Qt::ShiftModifier ? key : key - Qt::Key_A + 'a');
            else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
                typed = QChar(static_cast<char16_t>(key));
            else if (key == Qt::Key_Return || key == Qt::Key_Enter)
                typed = "\r";
            else if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                typed = "\t";
            else if (key == Qt::Key_Escape)
                typed = QChar(0x1B);
        }
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = panel_;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, typed);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, typed);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                                &release);
    }

    void focus(const std::string& where) {
        if (where == "outside") {
            activate(outside_);
            outside_.setFocus();
            return;
        }
        activate(*panel_);
        if (where == "name")
            panel_->nameEdit().setFocus();
        else if (where == "member")
            panel_->memberEdit().setFocus();
        else
            panel_->tree().setFocus();
    }

    std::string focusName() const {
        const QWidget* w = QApplication::focusWidget();
        if (!w)
            return "none";
        if (w == &panel_->nameEdit())
            return "name";
        if (w == &panel_->memberEdit())
            return "member";
        if (w == &panel_->tree())
            return "tree";
        if (w == &outside_)
            return "outside";
        if (panel_->infoPanel().isAncestorOf(w))
            return "info";
        return panel_->isAncestorOf(w) ? "panel" : "other";
    }

    void printRows() {
        for (const PanelRow& row : panelRows(panel_->tree().rows()))
            std::fputs(panelRowRecord(row).c_str(), stdout);
        // An empty tree has no selection, whatever row the tree keeps for later.
        const LiteTreeRows& rows = panel_->tree().rows();
        out_.write("selected",
                   rows.rowCount() > 0 ? static_cast<long long>(rows.selectedRow()) : -1LL);
    }

    void clickRow(int row, bool onBox) {
        LiteTree& tree = panel_->tree();
        LiteTreeRows& rows = tree.rows();
        if (row >= rows.rowCount()) {
            fail("no row " + std::to_string(row));
            return;
        }
        if (row < rows.topRow() || row >= rows.topRow() + rows.pageRows())
            tree.verticalScrollBar()->setValue(row);
        const QRect label = tree.labelRect(row);
        const int iconX = label.left() + TooltipWnd::kLeftMargin - LiteTree::kLabelOffset;
        const QPoint at(onBox ? iconX - 9 : label.left() + 4, label.center().y());
        const QPoint global = tree.viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &press);
        QApplication::sendEvent(tree.viewport(), &release);
    }

    // The context menu of the selected row, as the menu key opens it.
    void openMenu() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
        QApplication::sendEvent(&panel_->tree(), &press);
    }

    RecordWriter out_;
    platform::ManualClock clock_;
    platform::EventLoop loop_{clock_};
    platform::QtLoopDriver driver_;
    MenuScript menus_;
    PrintingIde* ide_ = nullptr; // the panel's adapter, owned by it
    QLineEdit outside_;
    ComPtr<IQorMainCtrl> ctrl_;
    CQorMainCtrl* panel_ = nullptr;
    std::unique_ptr<SessionRunner> session_;
    int line_ = 0;
    bool failed_ = false;
    bool sessionFailed_ = false;
};

// Qt wants a private runtime folder; without one in the environment (a
// bare shell, CI) a fresh one serves the run and goes with it.
class RuntimeFolder {
public:
    RuntimeFolder() {
        if (std::getenv("XDG_RUNTIME_DIR"))
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "qortool-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder_ = pattern;
            setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        }
    }
    ~RuntimeFolder() {
        if (folder_.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::string folder_;
};

int runPanel(std::span<char*> args) {
    if (args.size() != 1)
        return usageError("panel", args.empty() ? "SCRIPT missing" : "one SCRIPT only");
    std::string text;
    if (const int error = readScriptText(args[0], text))
        return cannotRead(args[0], error);
    // Headless, always: the script decides what happens, not a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RuntimeFolder runtime;
    int argc = 1;
    char name[] = "qortool";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    std::vector<SessionScriptError> errors;
    const std::vector<PanelStep> steps = readPanelScript(text, workingFolder(), errors);
    if (reportScriptErrors(errors))
        return 2;
    PanelRun run;
    if (!run.start()) {
        std::fprintf(stderr, "qortool: cannot create the panel\n");
        return 1;
    }
    for (const PanelStep& step : steps)
        run.run(step);
    run.finish();
    return std::fflush(stdout) == 0 && !run.failed() ? 0 : 1;
}

const CommandRegistration registration{"panel", panelCommandUsage, panelCommandSummary, runPanel};

} // namespace

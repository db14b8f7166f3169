/*
 * Implements the control's COM object. QorMainCtrlObject shares one reference count between
 * IQorMainCtrl and IQorMainCtrlWindow and owns the CQorMainCtrl panel it creates. It forwards each
 * command to the panel through run, which fails once the panel is gone. Dispatch calls reach the
 * same virtual methods through the member table. Of the IDE choices only the standalone one builds
 * an adapter. createQorMainCtrl refuses to build without a QApplication and returns the interface
 * asked for.
 */
#include "control/QorMainCtrl.h"

#include "control/CQorMainCtrl.h"
#include "control/ControlCommands.h"
#include "control/QorMainCtrlDispatch.h"
#include "core/EventLog.h"
#include "ide/QorIde.h"
#include "platform/com/AutomationString.h"
#include "ui/WindowsPopupMenu.h"

#include <QApplication>
#include <QPointer>

#include <atomic>

namespace {

class QorMainCtrlObject final : public IQorMainCtrl, public IQorMainCtrlWindow {
public:
    // This object owns the panel and deletes it in its destructor. panel_ is a QPointer, so if the
    // widget is destroyed first it reads null and every command returns E_FAIL.
    explicit QorMainCtrlObject(QorMainCtrlSettings settings) : panel_(new CQorMainCtrl(settings)) {}

    // --- IUnknown ---
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        // IUnknown, IDispatch and IQorMainCtrl all resolve to the same IQorMainCtrl pointer, so
        // the identity pointer does not depend on which of them is asked for.
        if (iid == IUnknown::iid || iid == IDispatch::iid || iid == IQorMainCtrl::iid)
            *object = static_cast<IQorMainCtrl*>(this);
        else if (iid == IQorMainCtrlWindow::iid)
            *object = static_cast<IQorMainCtrlWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // Each successful query adds a reference that the caller must release.
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++references_; }
    uint32_t Release() override {
        // The count is atomic, so concurrent AddRef and Release calls lose no update. The value
        // returned is taken before the object deletes itself on the last release.
        const uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // --- IDispatch ---
    HRESULT GetIDsOfNames(std::u16string_view name, DISPID* id) override {
        if (!id)
            return E_POINTER;
        // The name is looked up in the member table from QorMainCtrlDispatch.h; the identifier
        // returned is the one Invoke takes.
        const QorMainCtrlMember* member = findQorMainCtrlMember(name);
        if (!member)
            return DISP_E_UNKNOWNNAME;
        *id = member->id;
        return S_OK;
    }
    HRESULT Invoke(DISPID id, std::span<const Variant> args, Variant* result) override {
        // The result is reset first, so a caller that reads it after a member returning nothing
        // sees an empty Variant.
        if (result)
            *result = Variant();
        // The dispatch table calls back into this object's own virtual methods, so automation
        // calls and vtable calls run the same code.
        return invokeQorMainCtrl(*this, id, args);
    }

    // --- IQorMainCtrlWindow ---
    CQorMainCtrl* GetControl() override { return panel_.data(); }

    // --- IQorMainCtrl: choosing the IDE ---
    HRESULT InitIdeQOR() override {
        if (!panel_)
            return E_FAIL;
        // The standalone adapter gets a popup factory that ignores the window handle and parents
        // every popup on the panel.
        auto ide = std::make_unique<QorIde>();
        // Capturing a QPointer means the factory passes null once the panel is gone, never a
        // dangling pointer.
        QPointer<CQorMainCtrl> owner = panel_;
        ide->setPopupMenuFactory([owner](platform::WindowHandle) -> std::unique_ptr<IPopupMenu> {
            return std::make_unique<WindowsPopupMenu>(owner.data());
        });
        // Init runs before the adapter is handed to the panel; if initIde fails, the call returns
        // E_FAIL.
        ide->Init();
        return panel_->initIde(std::move(ide), CQorMainCtrl::Standalone) ? S_OK : E_FAIL;
    }
    HRESULT InitIdeVc5(IUnknown*, int32_t, int32_t) override {
        // These hosts have no adapter here, so each call logs an error and fails without touching
        // the panel.
        return noAdapter("InitIdeVc5", "Visual C++ 5");
    }
    HRESULT InitIdeVc6(IUnknown*, int32_t, int32_t) override {
        return noAdapter("InitIdeVc6", "Visual C++ 6");
    }
    HRESULT InitIdeVSNET70(IUnknown*, IUnknown*, IUnknown*, uint32_t) override {
        return noAdapter("InitIdeVSNET70", "Visual Studio .NET 2002");
    }
    HRESULT InitIdeVSNET71(IUnknown*, IUnknown*, IUnknown*, uint32_t) override {
        return noAdapter("InitIdeVSNET71", "Visual Studio .NET 2003");
    }
    HRESULT InitIdeVSNET80(IUnknown*, IUnknown*, IUnknown*, uint32_t) override {
        return noAdapter("InitIdeVSNET80", "Visual Studio 2005");
    }

    // --- Visual C++ 6 events: only under that host, which has no adapter yet ---
    HRESULT OnVc6WorkspaceOpenClose(const std::u16string&) override { return E_FAIL; }
    HRESULT OnVc6BuildStarting() override { return E_FAIL; }
    HRESULT OnVc6BuildFinished() override { return E_FAIL; }
    HRESULT OnVc6DocumentOpened(const std::u16string&) override { return E_FAIL; }
    HRESULT OnVc6DocumentClosed(const std::u16string&) override { return E_FAIL; }
    HRESULT OnVc6WindowActivated(const std::u16string&) override { return E_FAIL; }

    // --- commands ---
    HRESULT ReparseFile(const std::u16string& filePath) override {
        // The UTF-16 automation string is converted with toBytes before it reaches the panel;
        // capturing by reference is enough because run calls the lambda at once.
        return run([&](CQorMainCtrl& p) { p.reparseFile(toBytes(filePath)); });
    }
    HRESULT ActivateQorInplaceMenu() override {
        return run([](CQorMainCtrl& p) {
            // After the menu call, the editor is focused if an IDE adapter is set; without one,
            // only the menu call happens.
            p.dropInPanelMenu();
            if (Ide* ide = p.getIde())
                ide->FocusEditor();
        });
    }
    HRESULT OpenInFilter() override {
        return run([](CQorMainCtrl& p) { p.openInFilter(); });
    }
    HRESULT OpenInTree() override {
        return run([](CQorMainCtrl& p) { p.openInTree(); });
    }
    HRESULT BrowseSymbol(const std::u16string& symbol) override {
        return run([&](CQorMainCtrl& p) { p.browseSymbol(toBytes(symbol)); });
    }
    HRESULT GotoNextAssociatedFile(const std::u16string& fileName) override {
        return run([&](CQorMainCtrl& p) { p.gotoNextAssociatedFile(toBytes(fileName)); });
    }
    HRESULT GotoNextAssociatedSymbol(const std::u16string& fileName, int32_t row,
                                     int32_t col) override {
        return run(
            [&](CQorMainCtrl& p) { p.gotoNextAssociatedSymbol(toBytes(fileName), row, col); });
    }
    HRESULT SelectLocalView() override {
        return run([](CQorMainCtrl& p) { p.selectLocalView(); });
    }
    HRESULT OpenClipboardTemporarily() override {
        return run([](CQorMainCtrl& p) { p.openClipboardTemporarily(); });
    }
    // The four direct view selections go through select, which keeps the panel's current member
    // mode.
    HRESULT SelectSolutionView() override { return select(PanelView::Solution); }
    HRESULT SelectUnmanagedLibraryView() override { return select(PanelView::Library); }
    HRESULT SelectHierarchyView() override { return select(PanelView::Hierarchy); }
    HRESULT SelectClipboardView() override { return select(PanelView::Clipboard); }
    HRESULT SelectNextView() override {
        return run([](CQorMainCtrl& p) { p.selectNextView(); });
    }
    HRESULT SelectPrevView() override {
        return run([](CQorMainCtrl& p) { p.selectPrevView(); });
    }
    HRESULT ClearFilterText() override {
        return run([](CQorMainCtrl& p) { p.clearFilterText(); });
    }
    HRESULT GenerateMethodBodies(const std::u16string& fileName) override {
        return run([&](CQorMainCtrl& p) { p.generateMethodBodies(toBytes(fileName)); });
    }
    HRESULT PanelNavigateForward() override {
        return run([](CQorMainCtrl& p) {
            // A forced record comes before the move, so the place being left joins the history
            // even with no record pending. It is still skipped when both filters are empty or
            // equal the state at the cursor.
            p.recordState(true);
            p.navigateForward();
        });
    }
    HRESULT PanelNavigateBack() override {
        return run([](CQorMainCtrl& p) {
            p.recordState(true);
            p.navigateBack();
        });
    }
    HRESULT GotoPrevTreeSymbol() override {
        return run([](CQorMainCtrl& p) { p.gotoPrevTreeSymbol(); });
    }
    HRESULT GotoNextTreeSymbol() override {
        return run([](CQorMainCtrl& p) { p.gotoNextTreeSymbol(); });
    }
    HRESULT GoForwardEditorHistory() override {
        return run([](CQorMainCtrl& p) {
            // Editor history belongs to the IDE adapter; without one the call does nothing yet
            // returns S_OK.
            if (Ide* ide = p.getIde())
                ide->EditorNavigateForward();
        });
    }
    HRESULT GoBackEditorHistory() override {
        return run([](CQorMainCtrl& p) {
            if (Ide* ide = p.getIde())
                ide->EditorNavigateBack();
        });
    }
    HRESULT OpenInFilterWithText(const std::u16string& text) override {
        // One panel call serves both members; the flag chooses the local view.
        return run([&](CQorMainCtrl& p) { p.openInFilterWithText(toBytes(text), false); });
    }
    HRESULT SelectLocalViewWithText(const std::u16string& text) override {
        return run([&](CQorMainCtrl& p) { p.openInFilterWithText(toBytes(text), true); });
    }

private:
    // Private, so only Release deletes the object; the panel goes with it if it still exists, and
    // deleting null does nothing.
    ~QorMainCtrlObject() { delete panel_.data(); }

    // Every command passes through here: E_FAIL when the panel is gone, otherwise S_OK whatever
    // the command did.
    template <class F> HRESULT run(F&& command) {
        if (!panel_)
            return E_FAIL;
        command(*panel_);
        return S_OK;
    }
    HRESULT select(int view) {
        return run([view](CQorMainCtrl& p) { p.selectView(view, p.memberMode(), false, false); });
    }
    static HRESULT noAdapter(const char* method, const char* ide) {
        QOR_LOG(LogLevel::Error,
                std::string(method) + ": no adapter for " + ide + " in this build");
        return E_FAIL;
    }

    // Starts at 1 for the creator's reference, which createQorMainCtrl drops after the query.
    std::atomic<uint32_t> references_{1};
    QPointer<CQorMainCtrl> panel_;
};

} // namespace

HRESULT createQorMainCtrl(const IID& iid, void** object, QorMainCtrlSettings settings) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Widgets need a QApplication, so a plain QCoreApplication, or none, fails before anything is
    // built.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return E_FAIL;
    auto* created = new QorMainCtrlObject(settings);
    // On success the query raises the count to 2 and the release leaves the caller's 1. On failure
    // the release drops it to 0, so the object deletes itself and *object stays null.
    const HRESULT hr = created->QueryInterface(iid, object);
    created->Release(); // the caller's reference, or none
    return hr;
}

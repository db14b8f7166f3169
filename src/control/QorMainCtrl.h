// QorMainCtrl: the COM-like object of the panel, class "QorCtrl.QorMainCtrl".
//
// It answers IUnknown, IDispatch, IQorMainCtrl and IQorMainCtrlWindow, and
// owns the panel widget (CQorMainCtrl) until its last reference goes. A
// host creates it through the QorCtrl library's factory (or, linked with the
// control, through createQorMainCtrl), asks for IQorMainCtrl, calls one
// InitIde... method and places the widget in a window of its own:
//
//   ComPtr<IQorMainCtrl> ctrl;
//   server.createInstance("QorCtrl.QorMainCtrl", IQorMainCtrl::iid, ctrl.put());
//   ctrl->InitIdeQOR();
//   ctrl.query<IQorMainCtrlWindow>()->GetControl()->setParent(mainWindow);
//
// Creating it needs a QApplication. A host releases the object before it
// destroys the window the widget sits in; should the window go first, the
// object's methods fail with E_FAIL from then on.
#pragma once

#include "control/IQorMainCtrl.h"

class CQorMainCtrl;

// The panel's widget, for the host to place and for programs linked with
// the control (the script runner, tests) to reach its parts.
class IQorMainCtrlWindow : public IUnknown {
public:
    static constexpr IID iid = makeGuid("{C3B7E0A4-5D21-4F9E-8B6A-2E4D7F1A9C30}");

    // Null once the widget has been destroyed.
    virtual CQorMainCtrl* GetControl() = 0;

protected:
    ~IQorMainCtrlWindow() = default;
};

struct QorMainCtrlSettings {
    // The master database watches the folders of its files. Off, it hears of
    // changes only through posted reports (scripts that must not depend on
    // the disk's timing).
    bool watchFolders = true;
};

// A new panel object, as its interface `iid` (one reference). E_FAIL
// without a QApplication, E_NOINTERFACE for an interface it lacks.
HRESULT createQorMainCtrl(const IID& iid, void** object, QorMainCtrlSettings settings = {});

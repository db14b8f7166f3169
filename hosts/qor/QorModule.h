// CQorModule: the standalone program's module. It knows the program's
// application identifier and its entries in the registry store, and holds
// the control for the program's life: created by its ProgID through the
// QorCtrl library's factory, initialised for the standalone host, released
// cleanly (which saves the caches and the options).
//
//   CQorModule module;
//   if (SUCCEEDED(module.CreateControl()))    // needs a QApplication
//       module.panel()->...                   // the panel widget
//   module.ReleaseControl();
#pragma once

#include "control/QorMainCtrl.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComServer.h"

#include <string>

class CQorMainCtrl;

class CQorModule {
public:
    static constexpr const char* kAppId = "{9C2E4B71-3A5D-4E8F-B16C-7D0A2F5E8B34}";
    // The keys of the application identifier, under the local-machine root.
    static constexpr const char* kAppIdKey =
        "Software\\Classes\\AppID\\{9C2E4B71-3A5D-4E8F-B16C-7D0A2F5E8B34}";
    static constexpr const char* kProgramAppIdKey = "Software\\Classes\\AppID\\qor";

    CQorModule() = default;
    CQorModule(const CQorModule&) = delete;
    CQorModule& operator=(const CQorModule&) = delete;
    ~CQorModule() { ReleaseControl(); }

    // Writes the program's entries (the application identifier, named "Qor",
    // with the program's path) to the registry store; false with `error` set
    // when the store cannot be written.
    static bool RegisterServer(std::string& error);
    // Removes them; entries that are not there are no failure.
    static bool UnregisterServer(std::string& error);

    // Loads the QorCtrl library's factory, creates "QorCtrl.QorMainCtrl" and
    // calls InitIdeQOR. On failure the reason is in error() and no control
    // (or, when only the initialisation failed, no panel to forward keys to)
    // is held.
    HRESULT CreateControl();
    // Releases the control; its widget goes with it.
    void ReleaseControl();

    IQorMainCtrl* control() const { return control_.get(); }
    // The panel once the control is initialised; null otherwise.
    CQorMainCtrl* panel() const;
    const std::string& error() const { return error_; }

private:
    ComServerLibrary server_;
    ComPtr<IQorMainCtrl> control_;
    ComPtr<IQorMainCtrlWindow> window_; // kept only while the control is initialised
    std::string error_;
};

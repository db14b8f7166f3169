/*
 * Writes and removes the program's registry entries, and owns the control's lifetime.
 * CreateControl loads the control library once, creates the control by ProgID and initialises it.
 * Only after that does it query the window interface that panel() depends on.
 */
#include "QorModule.h"

#include "control/CQorMainCtrl.h"
#include "core/ModuleVersion.h"
#include "platform/registry/RegistryStore.h"

#include <climits>
#include <cstdlib>

namespace {

RegistryStore registry() {
    return RegistryStore(RegistryStore::defaultFolder());
}

std::string programPath() {
    char resolved[PATH_MAX];
    // Resolving /proc/self/exe gives the executable's path on Linux; when that fails, the Program
    // value is written as an empty string.
    return ::realpath("/proc/self/exe", resolved) ? resolved : "";
}

std::string hresultText(HRESULT hr) {
    char text[16];
    // Eight uppercase hex digits: a value of 5 prints as 0x00000005, which is 11 characters with
    // the terminator and fits the 16-byte buffer.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

} // namespace

bool CQorModule::RegisterServer(std::string& error) {
    RegistryStore store = registry();
    // The && chain stops at the first failed write, so earlier values may already be stored when
    // false is returned.
    const bool written = store.writeValue(RegistryRoot::LocalMachine, kAppIdKey, "",
                                          RegistryValue::makeText("Qor")) &&
                         store.writeValue(RegistryRoot::LocalMachine, kAppIdKey, "Program",
                                          RegistryValue::makeText(programPath())) &&
                         store.writeValue(RegistryRoot::LocalMachine, kProgramAppIdKey, "AppID",
                                          RegistryValue::makeText(kAppId));
    if (!written)
        error = "cannot write the registry store in " + store.folder().str();
    return written;
}

bool CQorModule::UnregisterServer(std::string& error) {
    RegistryStore store = registry();
    // A key that does not exist is skipped, and the first failed delete ends the loop with the
    // error set.
    for (const char* key : {kAppIdKey, kProgramAppIdKey})
        if (store.keyExists(RegistryRoot::LocalMachine, key) &&
            !store.deleteKey(RegistryRoot::LocalMachine, key)) {
            error = "cannot write the registry store in " + store.folder().str();
            return false;
        }
    return true;
}

HRESULT CQorModule::CreateControl() {
    // A repeated call drops the earlier control before creating a new one; the library, once
    // loaded, is kept and reused.
    ReleaseControl();
    // The control's library is the one this program was linked with; the
    // factory is found in it by name, as any host finds it.
    const StringX library = ModuleVersion::FindModulePath("QorCtrl");
    HRESULT hr = server_.isLoaded() ? S_OK : server_.load(library.str());
    if (FAILED(hr)) {
        error_ = "cannot load the control library " + library.str() + ": " + server_.error();
        return hr;
    }
    hr = server_.createInstance(kQorMainCtrlProgId, IQorMainCtrl::iid, control_.put());
    if (FAILED(hr)) {
        error_ = std::string("cannot create ") + kQorMainCtrlProgId + ": " + hresultText(hr);
        return hr;
    }
    hr = control_->InitIdeQOR();
    if (FAILED(hr)) {
        // The window stays empty and no keys go to the control.
        error_ = "cannot initialise the control: " + hresultText(hr);
        return hr;
    }
    window_ = control_.query<IQorMainCtrlWindow>();
    return S_OK;
}

void CQorModule::ReleaseControl() {
    window_.reset();
    control_.reset();
}

CQorMainCtrl* CQorModule::panel() const {
    return window_ ? window_->GetControl() : nullptr;
}

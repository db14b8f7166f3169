// Activation of a class by its ProgID, from a server library.
//
// A server library (QorCtrl) exports one C function under the name
// kCreateInstanceSymbol; given a ProgID and an interface identifier it
// creates a new object of that class and returns the interface with one
// reference. A host loads the library and asks:
//
//   ComServerLibrary server;
//   if (SUCCEEDED(server.load("/opt/qorvane/lib/libQorCtrl.so"))) {
//       ComPtr<IQorMainCtrl> ctrl;
//       server.createInstance("QorCtrl.QorMainCtrl", IQorMainCtrl::iid, ctrl.put());
//   }
//
// A loaded library stays in the process until it ends: its classes may have
// registered themselves with process-wide services (the window system's type
// registries), which unloading would leave dangling.
#pragma once

#include "platform/com/Com.h"

#include <string>

// The factory a server library exports:
//   extern "C" HRESULT ComCreateInstance(const char* progId, const IID* iid, void** object);
// REGDB_E_CLASSNOTREG for a ProgID it does not serve, E_NOINTERFACE (with
// `*object` null) when the object lacks the interface.
using ComCreateInstanceFunction = HRESULT (*)(const char* progId, const IID* iid, void** object);
inline constexpr const char* kCreateInstanceSymbol = "ComCreateInstance";

class ComServerLibrary {
public:
    ComServerLibrary() = default;
    ComServerLibrary(const ComServerLibrary&) = delete;
    ComServerLibrary& operator=(const ComServerLibrary&) = delete;

    // Loads the library at `path`: CO_E_DLLNOTFOUND when it cannot be loaded,
    // CO_E_ERRORINDLL when it exports no factory. `error()` then says why.
    HRESULT load(const std::string& path);
    bool isLoaded() const { return factory_ != nullptr; }
    const std::string& error() const { return error_; }

    // A new object of the class `progId`, as its interface `iid`; E_UNEXPECTED
    // before a successful load.
    HRESULT createInstance(const char* progId, const IID& iid, void** object) const;

private:
    ComCreateInstanceFunction factory_ = nullptr;
    std::string error_;
};

// The factory the QorCtrl library exports: hosts create the panel by its
// ProgID through it (platform/com/ComServer.h).
#include "control/QorMainCtrl.h"
#include "platform/com/ComServer.h"

#include <string_view>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) HRESULT
ComCreateInstance(const char* progId, const IID* iid, void** object) {
    if (!object || !iid)
        return E_POINTER;
    *object = nullptr;
    if (!progId || std::string_view(progId) != kQorMainCtrlProgId)
        return REGDB_E_CLASSNOTREG;
    return createQorMainCtrl(*iid, object);
}

// The signature hosts call it by.
static_assert(std::is_same_v<decltype(&ComCreateInstance), ComCreateInstanceFunction>);

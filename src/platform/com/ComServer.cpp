#include "platform/com/ComServer.h"

#include <dlfcn.h>

HRESULT ComServerLibrary::load(const std::string& path) {
    factory_ = nullptr;
    error_.clear();
    // RTLD_LOCAL keeps the library's own copies of shared code apart from
    // the host's; the handle is never closed (see the header).
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error_ = why ? why : "cannot load " + path;
        return CO_E_DLLNOTFOUND;
    }
    void* symbol = ::dlsym(handle, kCreateInstanceSymbol);
    if (!symbol) {
        error_ = path + " exports no " + kCreateInstanceSymbol;
        return CO_E_ERRORINDLL;
    }
    factory_ = reinterpret_cast<ComCreateInstanceFunction>(symbol);
    return S_OK;
}

HRESULT ComServerLibrary::createInstance(const char* progId, const IID& iid, void** object) const {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!factory_)
        return E_UNEXPECTED;
    return factory_(progId, &iid, object);
}

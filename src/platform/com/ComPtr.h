// ComPtr: one counted reference to a COM-like interface.
//
//   ComPtr<IQorMainCtrl> ctrl;
//   object->QueryInterface(IQorMainCtrl::iid, ctrl.put());   // takes the new reference
//   ComPtr<IDispatch> dispatch = ctrl.query<IDispatch>();    // empty when not offered
//   ctrl.reset();                                            // Release
#pragma once

#include "platform/com/Com.h"

#include <utility>

template <class T> class ComPtr {
public:
    ComPtr() = default;
    // Adds a reference of its own.
    explicit ComPtr(T* p) : p_(p) {
        if (p_)
            p_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~ComPtr() { reset(); }

    // Takes over a reference the caller already holds.
    static ComPtr attach(T* p) {
        ComPtr result;
        result.p_ = p;
        return result;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    void reset() {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }
    // Releases what it holds and gives the slot an out-parameter fills.
    void** put() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

    // Another interface of the same object, or empty.
    template <class U> ComPtr<U> query() const {
        ComPtr<U> result;
        if (p_)
            p_->QueryInterface(U::iid, result.put());
        return result;
    }

private:
    T* p_ = nullptr;
};

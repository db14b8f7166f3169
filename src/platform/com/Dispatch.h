// IDispatch: calling an object's methods by name, for callers that do not
// compile against its interface (scripts, `qortool panel`'s `call`).
//
//   DISPID id;
//   dispatch->GetIDsOfNames(u"BrowseSymbol", &id);            // 17
//   Variant args[] = {Variant(u"CShape")};
//   HRESULT hr = dispatch->Invoke(id, args, nullptr);       // the method's result
//
// The arguments come in the order of the method's parameters (the reverse
// of the Windows convention, which nothing here needs). A dual interface
// derives from IDispatch, and its dispatch identifiers name the same methods
// its virtual table holds.
#pragma once

#include "platform/com/Com.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

using DISPID = int32_t;

// An argument or result of a dispatch call. Interface pointers are borrowed
// for the length of the call.
class Variant {
public:
    enum Type { Empty, Int32, UInt32, String, Unknown };

    Variant() = default;
    explicit Variant(int32_t value) : value_(value) {}
    explicit Variant(uint32_t value) : value_(value) {}
    explicit Variant(std::u16string value) : value_(std::move(value)) {}
    explicit Variant(const char16_t* value) : value_(std::u16string(value)) {}
    explicit Variant(IUnknown* value) : value_(value) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    const int32_t* asInt32() const { return std::get_if<int32_t>(&value_); }
    const uint32_t* asUInt32() const { return std::get_if<uint32_t>(&value_); }
    const std::u16string* asString() const { return std::get_if<std::u16string>(&value_); }
    IUnknown* const* asUnknown() const { return std::get_if<IUnknown*>(&value_); }

private:
    std::variant<std::monostate, int32_t, uint32_t, std::u16string, IUnknown*> value_;
};

class IDispatch : public IUnknown {
public:
    static constexpr IID iid = makeGuid("{00020400-0000-0000-C000-000000000046}");

    // The dispatch identifier of the method `name` (compared without regard
    // to ASCII case); DISP_E_UNKNOWNNAME when there is none.
    virtual HRESULT GetIDsOfNames(std::u16string_view name, DISPID* id) = 0;
    // Calls the method `id` with `args`; its HRESULT, or DISP_E_MEMBERNOTFOUND,
    // DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH when the call cannot be made.
    // `result` (may be null) receives the method's return value, if it has one.
    virtual HRESULT Invoke(DISPID id, std::span<const Variant> args, Variant* result) = 0;

protected:
    ~IDispatch() = default;
};

// Typed calls over IDispatch: converts C++ arguments to Variants and back, on the control's side
// (a member function called by dispatch id) and on the host's side (a typed wrapper method).
// A control's member table (an X-macro list) feeds both, so ids and types cannot drift.
#pragma once

#include "platform/core/Component.h"

#include <QString>

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform {

// Flags of a property row in a member table.
enum PropFlags : unsigned { PropNormal = 0, PropHidden = 1, PropReadOnly = 2 };

// A member's name and dispatch id, for GetIdOfName.
struct DispName {
    const char* name;
    DispId id;
};
// The id of a name (case-insensitive) in a control's table; DISP_E_MEMBERNOTFOUND when absent.
HRESULT findDispId(const DispName* entries, std::size_t count, const char* name, DispId* id);

// Conversion of one C++ type to and from a Variant.
template <class T>
struct DispArg;

template <>
struct DispArg<bool> {
    static bool get(const Variant& v, bool* o) { return v.toBool(o); }
    static Variant make(bool b) { return Variant(b); }
};
template <>
struct DispArg<std::int16_t> {
    static bool get(const Variant& v, std::int16_t* o) { return v.toI2(o); }
    static Variant make(std::int16_t x) { return Variant(x); }
};
template <>
struct DispArg<std::int32_t> {
    static bool get(const Variant& v, std::int32_t* o) { return v.toI4(o); }
    static Variant make(std::int32_t x) { return Variant(x); }
};
template <>
struct DispArg<double> {
    static bool get(const Variant& v, double* o) { return v.toR8(o); }
    static Variant make(double x) { return Variant(x); }
};
template <>
struct DispArg<OleColor> {
    static bool get(const Variant& v, OleColor* o) { return v.toColor(o); }
    static Variant make(OleColor x) { return Variant(x); }
};
template <>
struct DispArg<OleHandle> {
    static bool get(const Variant& v, OleHandle* o) { return v.toHandle(o); }
    static Variant make(OleHandle x) { return Variant(x); }
};
template <>
struct DispArg<IUnknown*> {
    static bool get(const Variant& v, IUnknown** o) { return v.toUnknown(o); }
    static Variant make(IUnknown* x) { return Variant(x); }
};
template <>
struct DispArg<std::int16_t*> {
    static bool get(const Variant& v, std::int16_t** o) { return v.toPI2(o); }
    static Variant make(std::int16_t* x) { return Variant(x); }
};
template <>
struct DispArg<std::int32_t*> {
    static bool get(const Variant& v, std::int32_t** o) { return v.toPI4(o); }
    static Variant make(std::int32_t* x) { return Variant(x); }
};
template <>
struct DispArg<double*> {
    static bool get(const Variant& v, double** o) { return v.toPR8(o); }
    static Variant make(double* x) { return Variant(x); }
};
template <>
struct DispArg<QString> {
    static bool get(const Variant& v, QString* o)
    {
        const char16_t* s = nullptr;
        int n = 0;
        if (!v.toText(&s, &n)) return false;
        *o = QString::fromUtf16(s, n);
        return true;
    }
    static Variant make(const QString& s)
    {
        return Variant(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<int>(s.size()));
    }
};

namespace detail {

template <class C, class R, class... A, std::size_t... I>
HRESULT invokeImpl(C* obj, R (C::*f)(A...), const Variant* args, Variant* result,
                   std::index_sequence<I...>)
{
    std::tuple<std::decay_t<A>...> vals{};
    const bool ok = (DispArg<std::decay_t<A>>::get(args[I], &std::get<I>(vals)) && ... && true);
    if (!ok) return DISP_E_TYPEMISMATCH;
    if constexpr (std::is_void_v<R>) {
        (obj->*f)(std::get<I>(vals)...);
        if (result) result->clear();
    } else {
        R r = (obj->*f)(std::get<I>(vals)...);
        if (result) *result = DispArg<std::decay_t<R>>::make(r);
    }
    return S_OK;
}

}  // namespace detail

// Calls a member function of the control with the Variant arguments of a dispatch call.
template <class C, class R, class... A>
HRESULT invokeMember(C* obj, R (C::*f)(A...), const Variant* args, int argCount, Variant* result)
{
    if (argCount != static_cast<int>(sizeof...(A))) return DISP_E_BADPARAMCOUNT;
    return detail::invokeImpl(obj, f, args, result, std::index_sequence_for<A...>{});
}

// A property get or put by dispatch kind; a put of a read-only property is refused.
// get(obj) returns the value, set(obj, value) stores it (only instantiated when writable).
template <unsigned Flags, class T, class Obj, class Getter, class Setter>
HRESULT invokeProperty(Obj* obj, InvokeKind kind, const Variant* args, int argCount,
                       Variant* result, Getter get, Setter set)
{
    if (kind == InvokeKind::PropertyGet || kind == InvokeKind::Method) {
        if (argCount != 0) return DISP_E_BADPARAMCOUNT;
        if (result) *result = DispArg<T>::make(get(obj));
        return S_OK;
    }
    if constexpr ((Flags & PropReadOnly) != 0) {
        (void)args;
        (void)set;
        return CTL_E_SETNOTSUPPORTED;
    } else {
        if (argCount != 1) return DISP_E_BADPARAMCOUNT;
        T v{};
        if (!DispArg<T>::get(args[0], &v)) return DISP_E_TYPEMISMATCH;
        set(obj, v);
        return S_OK;
    }
}

// Host side: one typed call through IDispatch. Without an object, or when the call fails, the
// result is the type's zero value; *status gets the call's result code.
template <class R, class... A>
R dispatchCall(IDispatch* disp, DispId id, InvokeKind kind, HRESULT* status, const A&... a)
{
    std::array<Variant, sizeof...(A)> args{DispArg<std::decay_t<A>>::make(a)...};
    Variant res;
    const HRESULT h = disp ? disp->Invoke(id, kind, args.data(), static_cast<int>(args.size()), &res)
                           : E_POINTER;
    if (status) *status = h;
    if constexpr (!std::is_void_v<R>) {
        R r{};
        if (Succeeded(h)) DispArg<R>::get(res, &r);
        return r;
    }
}

// Decodes an event's Variant arguments into a typed handler call.
template <class F, class... A, std::size_t... I>
HRESULT callHandlerImpl(const F& f, const Variant* args, std::index_sequence<I...>)
{
    std::tuple<std::decay_t<A>...> vals{};
    const bool ok = (DispArg<std::decay_t<A>>::get(args[I], &std::get<I>(vals)) && ... && true);
    if (!ok) return DISP_E_TYPEMISMATCH;
    f(std::get<I>(vals)...);
    return S_OK;
}

template <class... A, class F>
HRESULT callHandler(const F& f, const Variant* args, int argCount)
{
    if (argCount != static_cast<int>(sizeof...(A))) return DISP_E_BADPARAMCOUNT;
    return callHandlerImpl<F, A...>(f, args, std::index_sequence_for<A...>{});
}

}  // namespace platform

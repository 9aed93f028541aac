// What every control library shares: the class factory of its objects, its self-registration
// (type library, control class, property page) and the list of event sinks of a control object.
#pragma once

#include "platform/core/ComponentRegistry.h"

#include <new>
#include <exception>
#include <vector>

namespace platform {

// Creates objects of one class. The factories are static objects: their references do not keep
// the module loaded, LockServer does (through the module's lock and unlock functions).
template <class T, void (*Lock)(), void (*Unlock)()>
class ClassFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(const Guid& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        T* obj = new (std::nothrow) T();
        if (!obj)
            return E_OUTOFMEMORY;
        const HRESULT r = obj->QueryInterface(iid, out);
        obj->Release();  // the interface asked for holds the only reference
        return r;
    }
    HRESULT LockServer(bool lock) override
    {
        if (lock)
            Lock();
        else
            Unlock();
        return S_OK;
    }
};

// The registration data of a control library: one control class and its property page.
struct ControlServer {
    Guid typeLib;
    const char* typeLibVersion = "1.0";
    const char* typeLibHelp = nullptr;
    Guid control;
    const char* controlProgId = nullptr;
    const char* controlTypeName = nullptr;
    std::uint32_t miscStatus = 0;
    Guid page;
    const char* pageProgId = nullptr;
    const char* pageTypeName = nullptr;
};

// Registers the type library, then both classes with the library at modulePath:
// S_OK, SELFREG_E_TYPELIB or SELFREG_E_CLASS.
HRESULT registerControlServer(const ControlServer& server, const char* modulePath);
HRESULT unregisterControlServer(const ControlServer& server);

// QueryInterface of a control object: IUnknown, IDispatch and the control's own dispatch
// interface give the dispatch part, then the event source, the property persistence and the
// control window; anything else E_NOINTERFACE. The found interface is AddRef'd.
HRESULT queryControlInterface(const Guid& iid, const Guid& dispatchIid, IDispatch* dispatch, IEventSource* events,
                              IPersistProps* persist, IControlWindow* window, void** out);

// The event sinks advised on a control object; events go to each, synchronously.
class EventSinks {
public:
    EventSinks() = default;
    EventSinks(const EventSinks&) = delete;
    EventSinks& operator=(const EventSinks&) = delete;
    ~EventSinks() { clear(); }

    HRESULT advise(IDispatch* sink, std::uint32_t* cookie);
    HRESULT unadvise(std::uint32_t cookie);
    // Calls every sink; a handler may advise or unadvise, and owner is held for the call. With
    // onError, a handler that throws is reported through it and the other sinks are still called.
    using ErrorHandler = void (*)(std::exception_ptr error, DispId id, int count);
    void fire(IUnknown* owner, DispId id, const Variant* args, int count, ErrorHandler onError = nullptr);
    void clear();

private:
    struct Sink {
        std::uint32_t cookie;
        IDispatch* sink;
    };
    std::vector<Sink> sinks_;
    std::uint32_t nextCookie_ = 1;
};

}  // namespace platform

// Self-registration of a control library and the event sinks of a control object.
#include "platform/core/ControlModule.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Registry.h"

#include <strings.h>

namespace platform {

// Linear search that ignores case; the first match wins, and *id is left alone when nothing
// matches.
HRESULT findDispId(const DispName* entries, std::size_t count, const char* name, DispId* id)
{
    if (!name || !id)
        return E_POINTER;
    for (std::size_t i = 0; i < count; ++i) {
        if (strcasecmp(entries[i].name, name) == 0) {
            *id = entries[i].id;
            return S_OK;
        }
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT registerControlServer(const ControlServer& s, const char* modulePath)
{
    // Every value goes into the store first; the classes file is written and synced once.
    RegistryBatch batch;
    if (Failed(registerTypeLib(s.typeLib, s.typeLibVersion, s.typeLibHelp, modulePath)))
        return SELFREG_E_TYPELIB;
    ClassRegistration ctrl;
    ctrl.clsid = s.control;
    ctrl.progId = s.controlProgId;
    ctrl.typeName = s.controlTypeName;
    ctrl.modulePath = modulePath;
    ctrl.isControl = true;
    ctrl.miscStatus = s.miscStatus;
    ctrl.typeLib = s.typeLib;
    ctrl.typeLibVersion = s.typeLibVersion;
    // isControl stays false, so registerClass writes the page without control markers, misc status
    // or type library.
    ClassRegistration page;
    page.clsid = s.page;
    page.progId = s.pageProgId;
    page.typeName = s.pageTypeName;
    page.modulePath = modulePath;
    // The chain stops at the first failure, and a failed flush gives SELFREG_E_CLASS even when
    // both classes were accepted.
    if (Failed(registerClass(ctrl)) || Failed(registerClass(page)) || !flushRegistryFiles())
        return SELFREG_E_CLASS;
    return S_OK;
}

HRESULT unregisterControlServer(const ControlServer& s)
{
    RegistryBatch batch;
    if (Failed(unregisterTypeLib(s.typeLib, s.typeLibVersion)))
        return SELFREG_E_TYPELIB;
    if (Failed(unregisterClass(s.control, s.controlProgId)) || Failed(unregisterClass(s.page, s.pageProgId)) ||
        !flushRegistryFiles())
        return SELFREG_E_CLASS;
    return S_OK;
}

// Cookies count up from 1, and unadvise does not free a number: with 1 and 2 handed out and 1
// removed, the next is 3. A sink advised twice has two entries and two references.
HRESULT EventSinks::advise(IDispatch* sink, std::uint32_t* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    sink->AddRef();
    sinks_.push_back({nextCookie_, sink});
    *cookie = nextCookie_++;
    return S_OK;
}

HRESULT EventSinks::unadvise(std::uint32_t cookie)
{
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->cookie == cookie) {
            IDispatch* s = it->sink;
            // Erased before Release, as Release may destroy the sink, whose destructor may call
            // back into this list.
            sinks_.erase(it);
            s->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

// IUnknown gives the same dispatch part each time, so comparing IUnknown pointers tells whether
// two interfaces belong to one object. The part asked for must not be null, since AddRef is called
// through it.
HRESULT queryControlInterface(const Guid& iid, const Guid& dispatchIid, IDispatch* dispatch, IEventSource* events,
                              IPersistProps* persist, IControlWindow* window, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    IUnknown* found = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == dispatchIid) {
        *out = dispatch;
        found = dispatch;
    } else if (iid == IID_IEventSource) {
        *out = events;
        found = events;
    } else if (iid == IID_IPersistProps) {
        *out = persist;
        found = persist;
    } else if (iid == IID_IControlWindow) {
        *out = window;
        found = window;
    } else {
        return E_NOINTERFACE;
    }
    found->AddRef();
    return S_OK;
}

void EventSinks::fire(IUnknown* owner, DispId id, const Variant* args, int count, ErrorHandler onError)
{
    // Works on a referenced copy: a sink that a handler unadvises still gets this event, and one
    // advised meanwhile waits for the next.
    std::vector<IDispatch*> copy;
    copy.reserve(sinks_.size());
    for (const Sink& s : sinks_) {
        s.sink->AddRef();
        copy.push_back(s.sink);
    }
    // A handler may drop the last outside reference to the owner; this one keeps it alive through
    // the loop.
    owner->AddRef();
    for (IDispatch* s : copy) {
        if (onError) {
            try {
                s->Invoke(id, InvokeKind::Method, args, count, nullptr);
            } catch (...) {
                onError(std::current_exception(), id, count);
            }
        } else {
            s->Invoke(id, InvokeKind::Method, args, count, nullptr);
        }
        s->Release();
    }
    // This may destroy the owner and the list with it, so no member is touched afterwards.
    owner->Release();
}

// nextCookie_ goes on counting, so a cookie from before does not name the sink advised next.
void EventSinks::clear()
{
    for (Sink& s : sinks_)
        s.sink->Release();
    sinks_.clear();
}

}  // namespace platform

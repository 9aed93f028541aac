// The host's typed wrapper of the table control: creates the control through the component
// layer, calls its members by dispatch id and hands its events to std::function handlers.
// Generated from the member table; header-only, so a host does not link the control library.
#pragma once

#include "tablectl/NesvikIds.h"
#include "tablectl/NesvikMembers.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Dispatch.h"

#include <functional>
#include <memory>
#include <vector>

class TNesvikCtrl final : private platform::IDispatch {
public:
    // Creates the control by its class id (or by its ProgID) with its window inside parent.
    // Null on failure; *status gets the component layer's result code.
    static std::unique_ptr<TNesvikCtrl> Create(QWidget* parent, platform::HRESULT* status = nullptr,
                                               bool byProgId = false)
    {
        platform::ComPtr<platform::IDispatch> disp;
        platform::HRESULT h =
            byProgId ? platform::createInstanceByProgId(nesvik::kProgIdCtrl, platform::IID_IDispatch, disp.put())
                     : platform::createInstance(nesvik::CLSID_Nesvik, platform::IID_IDispatch, disp.put());
        if (platform::Succeeded(h) && !disp) h = platform::E_UNEXPECTED;
        std::unique_ptr<TNesvikCtrl> ctrl;
        if (platform::Succeeded(h)) {
            ctrl.reset(new TNesvikCtrl(disp.get()));
            h = ctrl->Attach(parent);
            if (platform::Failed(h)) ctrl.reset();
        }
        if (status) *status = h;
        return ctrl;
    }

    ~TNesvikCtrl()
    {
        if (m_window) m_window->DestroyControlWindow();  // Destroy still reaches the handlers
        if (m_events && m_cookie) m_events->Unadvise(m_cookie);
    }
    TNesvikCtrl(const TNesvikCtrl&) = delete;
    TNesvikCtrl& operator=(const TNesvikCtrl&) = delete;

    QWidget* Window() const { return m_widget; }
    platform::IDispatch* Dispatch() const { return m_disp.get(); }
    // Result code of the last member call.
    platform::HRESULT LastResult() const { return m_hr; }

    // The persisted property stream.
    std::vector<std::uint8_t> SaveProperties()
    {
        std::vector<std::uint8_t> bytes;
        if (!m_persist) return bytes;
        std::uint32_t size = 0;
        m_persist->Save(nullptr, 0, &size);
        bytes.resize(size);
        m_hr = m_persist->Save(bytes.data(), size, &size);
        if (platform::Failed(m_hr)) bytes.clear();
        return bytes;
    }
    platform::HRESULT LoadProperties(const std::vector<std::uint8_t>& bytes)
    {
        m_hr = m_persist ? m_persist->Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())) : platform::E_POINTER;
        return m_hr;
    }

    // Properties: Name() and SetName(value).
#define NESVIK_WRAP_PROPERTY(id, name, type, flags)                                                     \
    type name() { return platform::dispatchCall<type>(Dispatch(), id, platform::InvokeKind::PropertyGet, &m_hr); } \
    void Set##name(const type& v)                                                                       \
    {                                                                                                   \
        platform::dispatchCall<void>(Dispatch(), id, platform::InvokeKind::PropertyPut, &m_hr, v);     \
    }
    NESVIK_PROPERTIES(NESVIK_WRAP_PROPERTY)
#undef NESVIK_WRAP_PROPERTY

    // Methods.
#define NESVIK_WRAP_METHOD(id, name, ret, params, names)                                                \
    ret name params                                                                                     \
    {                                                                                                   \
        return platform::dispatchCall<ret>(Dispatch(), id, platform::InvokeKind::Method,               \
                                           &m_hr NESVIK_ARGS names);                                    \
    }
    NESVIK_METHODS(NESVIK_WRAP_METHOD)
#undef NESVIK_WRAP_METHOD

    // Event handlers: OnPaint, OnViewChanged, OnMouseUp, ...
#define NESVIK_WRAP_EVENT(id, name, params, names) std::function<void params> On##name;
    NESVIK_EVENTS(NESVIK_WRAP_EVENT)
#undef NESVIK_WRAP_EVENT

private:
    explicit TNesvikCtrl(platform::IDispatch* disp)
    {
        disp->AddRef();
        m_disp = adopt(disp);
        m_events = m_disp.as<platform::IEventSource>(platform::IID_IEventSource);
        m_persist = m_disp.as<platform::IPersistProps>(platform::IID_IPersistProps);
        m_window = m_disp.as<platform::IControlWindow>(platform::IID_IControlWindow);
    }

    static platform::ComPtr<platform::IDispatch> adopt(platform::IDispatch* p)
    {
        platform::ComPtr<platform::IDispatch> r;
        *reinterpret_cast<platform::IDispatch**>(r.put()) = p;
        return r;
    }

    platform::HRESULT Attach(QWidget* parent)
    {
        if (!m_window || !m_persist) return platform::E_NOINTERFACE;
        if (m_events) m_events->Advise(this, &m_cookie);
        m_persist->InitNew();
        return m_window->CreateControlWindow(parent, &m_widget);
    }

    template <class... A>
    static platform::HRESULT callEvent(const std::function<void(A...)>& f, const platform::Variant* args, int n)
    {
        if (!f) return platform::S_OK;
        return platform::callHandler<A...>(f, args, n);
    }

    // The event sink (not reference counted: the wrapper outlives its advise).
    platform::HRESULT QueryInterface(const platform::Guid& iid, void** out) override
    {
        if (!out) return platform::E_POINTER;
        *out = nullptr;
        if (iid != platform::IID_IUnknown && iid != platform::IID_IDispatch && iid != nesvik::DIID_DNesvikEvents)
            return platform::E_NOINTERFACE;
        *out = static_cast<platform::IDispatch*>(this);
        return platform::S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    platform::HRESULT GetIdOfName(const char*, platform::DispId*) override { return platform::E_NOTIMPL; }
    platform::HRESULT Invoke(platform::DispId id, platform::InvokeKind, const platform::Variant* args, int n,
                             platform::Variant*) override
    {
        switch (id) {
#define NESVIK_SINK_EVENT(eid, name, params, names) \
    case eid: return callEvent(On##name, args, n);
            NESVIK_EVENTS(NESVIK_SINK_EVENT)
#undef NESVIK_SINK_EVENT
        default: return platform::DISP_E_MEMBERNOTFOUND;
        }
    }

    platform::ComPtr<platform::IDispatch> m_disp;
    platform::ComPtr<platform::IEventSource> m_events;
    platform::ComPtr<platform::IPersistProps> m_persist;
    platform::ComPtr<platform::IControlWindow> m_window;
    QWidget* m_widget = nullptr;
    std::uint32_t m_cookie = 0;
    platform::HRESULT m_hr = platform::S_OK;
};

// The host's side of a control: creates it through the component layer, holds its window and
// property stream, and receives its events as a sink. A control's typed wrapper derives from it
// and adds the members and event handlers generated from the control's member table.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Dispatch.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ControlWrapper : private IDispatch {
public:
    ControlWrapper(const ControlWrapper&) = delete;
    ControlWrapper& operator=(const ControlWrapper&) = delete;

    QWidget* Window() const { return m_widget; }
    IDispatch* Dispatch() const { return m_disp.get(); }
    // Result code of the last member call.
    HRESULT LastResult() const { return m_hr; }

    // The persisted property stream.
    std::vector<std::uint8_t> SaveProperties()
    {
        std::vector<std::uint8_t> bytes;
        if (!m_persist)
            return bytes;
        std::uint32_t size = 0;
        m_persist->Save(nullptr, 0, &size);
        bytes.resize(size);
        m_hr = m_persist->Save(bytes.data(), size, &size);
        if (Failed(m_hr))
            bytes.clear();
        return bytes;
    }
    HRESULT LoadProperties(const std::vector<std::uint8_t>& bytes)
    {
        m_hr = m_persist ? m_persist->Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())) : E_POINTER;
        return m_hr;
    }

protected:
    ControlWrapper(IDispatch* disp, const Guid& eventsIid) : m_eventsIid(eventsIid)
    {
        disp->AddRef();
        *reinterpret_cast<IDispatch**>(m_disp.put()) = disp;
        m_events = m_disp.as<IEventSource>(IID_IEventSource);
        m_persist = m_disp.as<IPersistProps>(IID_IPersistProps);
        m_window = m_disp.as<IControlWindow>(IID_IControlWindow);
    }
    virtual ~ControlWrapper() { m_closed = true; Shutdown(); }

    // Creates the control W by class id (or by ProgID) with its window inside parent. Null on
    // failure; *status gets the component layer's result code.
    template <class W>
    static std::unique_ptr<W> CreateControl(const Guid& clsid, const char* progId, QWidget* parent, HRESULT* status,
                                            bool byProgId)
    {
        ComPtr<IDispatch> disp;
        HRESULT h = byProgId ? createInstanceByProgId(progId, IID_IDispatch, disp.put())
                             : createInstance(clsid, IID_IDispatch, disp.put());
        if (Succeeded(h) && !disp)
            h = E_UNEXPECTED;
        std::unique_ptr<W> ctrl;
        if (Succeeded(h)) {
            ctrl.reset(new W(disp.get()));
            h = ctrl->Attach(parent);
            if (Failed(h))
                ctrl.reset();
        }
        if (status)
            *status = h;
        return ctrl;
    }

    // Destroys the window (its Destroy event still reaches the handlers) and leaves the events.
    // The derived wrapper calls it first in its destructor.
    void Shutdown()
    {
        if (m_window && m_widget) {
            m_window->DestroyControlWindow();
            m_widget = nullptr;
        }
        if (m_events && m_cookie) {
            m_events->Unadvise(m_cookie);
            m_cookie = 0;
        }
    }

    // One event of the control, by id.
    virtual HRESULT OnEvent(DispId id, const Variant* args, int count) = 0;

    template <class... A>
    static HRESULT CallEvent(const std::function<void(A...)>& f, const Variant* args, int n)
    {
        if (!f)
            return S_OK;
        return callHandler<A...>(f, args, n);
    }

    HRESULT m_hr = S_OK;

private:
    HRESULT Attach(QWidget* parent)
    {
        if (!m_window || !m_persist)
            return E_NOINTERFACE;
        if (m_events)
            m_events->Advise(this, &m_cookie);
        m_persist->InitNew();
        return m_window->CreateControlWindow(parent, &m_widget);
    }

    // The event sink (not reference counted: the wrapper outlives its advise).
    HRESULT QueryInterface(const Guid& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != m_eventsIid)
            return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        return S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT GetIdOfName(const char*, DispId*) override { return E_NOTIMPL; }
    HRESULT Invoke(DispId id, InvokeKind, const Variant* args, int n, Variant*) override
    {
        return m_closed ? S_OK : OnEvent(id, args, n);
    }

    Guid m_eventsIid;
    ComPtr<IDispatch> m_disp;
    ComPtr<IEventSource> m_events;
    ComPtr<IPersistProps> m_persist;
    ComPtr<IControlWindow> m_window;
    QWidget* m_widget = nullptr;
    std::uint32_t m_cookie = 0;
    bool m_closed = false;
};

}  // namespace platform

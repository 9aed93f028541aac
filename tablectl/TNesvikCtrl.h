// The host's typed wrapper of the table control: creates the control through the component
// layer, calls its members by dispatch id and hands its events to std::function handlers.
// Generated from the member table; header-only, so a host does not link the control library.
#pragma once

#include "tablectl/NesvikIds.h"
#include "tablectl/NesvikMembers.h"
#include "platform/core/ControlWrapper.h"

#include <functional>
#include <memory>

class TNesvikCtrl final : public platform::ControlWrapper {
public:
    // Creates the control by its class id (or by its ProgID) with its window inside parent.
    // Null on failure; *status gets the component layer's result code.
    static std::unique_ptr<TNesvikCtrl> Create(QWidget* parent, platform::HRESULT* status = nullptr,
                                               bool byProgId = false)
    {
        return CreateControl<TNesvikCtrl>(nesvik::CLSID_Nesvik, nesvik::kProgIdCtrl, parent, status, byProgId);
    }
    ~TNesvikCtrl() override { Shutdown(); }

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

    // Event handlers: On + the event's name.
#define NESVIK_WRAP_EVENT(id, name, params, names) std::function<void params> On##name;
    NESVIK_EVENTS(NESVIK_WRAP_EVENT)
#undef NESVIK_WRAP_EVENT

private:
    friend class platform::ControlWrapper;
    explicit TNesvikCtrl(platform::IDispatch* disp) : ControlWrapper(disp, nesvik::DIID_DNesvikEvents) {}

    platform::HRESULT OnEvent(platform::DispId id, const platform::Variant* args, int n) override
    {
        switch (id) {
#define NESVIK_SINK_EVENT(eid, name, params, names) \
    case eid: return CallEvent(On##name, args, n);
            NESVIK_EVENTS(NESVIK_SINK_EVENT)
#undef NESVIK_SINK_EVENT
        default: return platform::DISP_E_MEMBERNOTFOUND;
        }
    }
};

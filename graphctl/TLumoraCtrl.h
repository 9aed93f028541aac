// The host's typed wrapper of the graph control: creates the control through the component
// layer, calls its members by dispatch id and hands its events to std::function handlers.
// Generated from the member table; header-only, so a host does not link the control library.
#pragma once

#include "graphctl/LumoraIds.h"
#include "graphctl/LumoraMembers.h"
#include "platform/core/ControlWrapper.h"

#include <functional>
#include <memory>

class TLumoraCtrl final : public platform::ControlWrapper {
public:
    // Creates the control by its class id (or by its ProgID) with its window inside parent.
    // Null on failure; *status gets the component layer's result code.
    static std::unique_ptr<TLumoraCtrl> Create(QWidget* parent, platform::HRESULT* status = nullptr,
                                               bool byProgId = false)
    {
        return CreateControl<TLumoraCtrl>(lumora::CLSID_Lumora, lumora::kProgIdCtrl, parent, status, byProgId);
    }
    ~TLumoraCtrl() override { Shutdown(); }

    // Properties: Name() and SetName(value).
#define LUMORA_WRAP_PROPERTY(id, name, type, flags)                                                     \
    type name() { return platform::dispatchCall<type>(Dispatch(), id, platform::InvokeKind::PropertyGet, &m_hr); } \
    void Set##name(const type& v)                                                                       \
    {                                                                                                   \
        platform::dispatchCall<void>(Dispatch(), id, platform::InvokeKind::PropertyPut, &m_hr, v);     \
    }
    LUMORA_PROPERTIES(LUMORA_WRAP_PROPERTY)
#undef LUMORA_WRAP_PROPERTY

    // Methods.
#define LUMORA_WRAP_METHOD(id, name, ret, params, names)                                                \
    ret name params                                                                                     \
    {                                                                                                   \
        return platform::dispatchCall<ret>(Dispatch(), id, platform::InvokeKind::Method,               \
                                           &m_hr LUMORA_ARGS names);                                    \
    }
    LUMORA_METHODS(LUMORA_WRAP_METHOD)
#undef LUMORA_WRAP_METHOD

    // Event handlers: On + the event's name.
#define LUMORA_WRAP_EVENT(id, name, params, names) std::function<void params> On##name;
    LUMORA_EVENTS(LUMORA_WRAP_EVENT)
#undef LUMORA_WRAP_EVENT

private:
    friend class platform::ControlWrapper;
    explicit TLumoraCtrl(platform::IDispatch* disp) : ControlWrapper(disp, lumora::DIID_DLumoraEvents) {}

    platform::HRESULT OnEvent(platform::DispId id, const platform::Variant* args, int n) override
    {
        switch (id) {
#define LUMORA_SINK_EVENT(eid, name, params, names) \
    case eid: return CallEvent(On##name, args, n);
            LUMORA_EVENTS(LUMORA_SINK_EVENT)
#undef LUMORA_SINK_EVENT
        default: return platform::DISP_E_MEMBERNOTFOUND;
        }
    }
};

// Module of the graph control library: its class factories and the four exports (register,
// unregister, class object, can unload).
#include "graphctl/CLumoraCtrl.h"
#include "graphctl/CLumoraPropPage.h"
#include "graphctl/LumoraIds.h"
#include "graphctl/LumoraModule.h"
#include "platform/core/ComponentRegistry.h"

#include <atomic>
#include <new>
#include <string>

#define LUMORA_EXPORT extern "C" __attribute__((visibility("default")))

using platform::HRESULT;

namespace {

// Creates objects of one class. The factories are static objects: their references do not
// keep the module loaded, LockServer does.
template <class T>
class CLumoraFactory final : public platform::IClassFactory {
public:
    HRESULT QueryInterface(const platform::Guid& iid, void** out) override
    {
        if (!out) return platform::E_POINTER;
        *out = nullptr;
        if (iid != platform::IID_IUnknown && iid != platform::IID_IClassFactory) return platform::E_NOINTERFACE;
        *out = static_cast<platform::IClassFactory*>(this);
        return platform::S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT CreateInstance(platform::IUnknown* outer, const platform::Guid& iid, void** out) override
    {
        if (!out) return platform::E_POINTER;
        *out = nullptr;
        if (outer) return platform::CLASS_E_NOAGGREGATION;
        T* obj = new (std::nothrow) T();
        if (!obj) return platform::E_OUTOFMEMORY;
        const HRESULT r = obj->QueryInterface(iid, out);
        obj->Release();  // the interface asked for holds the only reference
        return r;
    }
    HRESULT LockServer(bool lock) override
    {
        if (lock) lumora::LockModule();
        else lumora::UnlockModule();
        return platform::S_OK;
    }
};

CLumoraFactory<CLumoraCtrl> g_CtrlFactory;
CLumoraFactory<CLumoraPropPage> g_PropPageFactory;

std::string ModulePath() { return platform::modulePathOf(reinterpret_cast<const void*>(&ModulePath)); }

}  // namespace

// The module object: registration, class objects and unloading.
class CLumoraApp {
public:
    static HRESULT RegisterServer()
    {
        const std::string path = ModulePath();
        if (platform::Failed(platform::registerTypeLib(lumora::LIBID_LumoraLib, lumora::kTypeLibVersion,
                                                       lumora::kTypeLibHelp, path.c_str())))
            return platform::SELFREG_E_TYPELIB;
        platform::ClassRegistration ctrl;
        ctrl.clsid = lumora::CLSID_Lumora;
        ctrl.progId = lumora::kProgIdCtrl;
        ctrl.typeName = lumora::kCtrlTypeName;
        ctrl.modulePath = path.c_str();
        ctrl.isControl = true;
        ctrl.miscStatus = lumora::kMiscStatus;
        ctrl.typeLib = lumora::LIBID_LumoraLib;
        ctrl.typeLibVersion = lumora::kTypeLibVersion;
        platform::ClassRegistration page;
        page.clsid = lumora::CLSID_LumoraPropPage;
        page.progId = lumora::kProgIdPropPage;
        page.typeName = lumora::kPropPageTypeName;
        page.modulePath = path.c_str();
        if (platform::Failed(platform::registerClass(ctrl)) || platform::Failed(platform::registerClass(page)))
            return platform::SELFREG_E_CLASS;
        return platform::S_OK;
    }

    static HRESULT UnregisterServer()
    {
        if (platform::Failed(platform::unregisterTypeLib(lumora::LIBID_LumoraLib, lumora::kTypeLibVersion)))
            return platform::SELFREG_E_TYPELIB;
        if (platform::Failed(platform::unregisterClass(lumora::CLSID_Lumora, lumora::kProgIdCtrl)) ||
            platform::Failed(platform::unregisterClass(lumora::CLSID_LumoraPropPage, lumora::kProgIdPropPage)))
            return platform::SELFREG_E_CLASS;
        return platform::S_OK;
    }

    static HRESULT GetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** out)
    {
        if (!out) return platform::E_POINTER;
        *out = nullptr;
        if (clsid == lumora::CLSID_Lumora) return g_CtrlFactory.QueryInterface(iid, out);
        if (clsid == lumora::CLSID_LumoraPropPage) return g_PropPageFactory.QueryInterface(iid, out);
        return platform::CLASS_E_CLASSNOTAVAILABLE;
    }

    static HRESULT CanUnloadNow() { return lumora::ModuleLockCount() == 0 ? platform::S_OK : platform::S_FALSE; }
};

LUMORA_EXPORT HRESULT DllRegisterServer() { return CLumoraApp::RegisterServer(); }
LUMORA_EXPORT HRESULT DllUnregisterServer() { return CLumoraApp::UnregisterServer(); }
LUMORA_EXPORT HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** out)
{
    return CLumoraApp::GetClassObject(clsid, iid, out);
}
LUMORA_EXPORT HRESULT DllCanUnloadNow() { return CLumoraApp::CanUnloadNow(); }

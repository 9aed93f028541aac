// Module of the table control library: its class factories and the four exports (register,
// unregister, class object, can unload).
#include "tablectl/CNesvikCtrl.h"
#include "tablectl/CNesvikPropPage.h"
#include "tablectl/NesvikIds.h"
#include "tablectl/NesvikModule.h"
#include "platform/core/ComponentRegistry.h"

#include <atomic>
#include <new>
#include <string>

#define NESVIK_EXPORT extern "C" __attribute__((visibility("default")))

using platform::HRESULT;

namespace {

// Creates objects of one class. The factories are static objects: their references do not
// keep the module loaded, LockServer does.
template <class T>
class CNesvikFactory final : public platform::IClassFactory {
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
        if (lock) nesvik::LockModule();
        else nesvik::UnlockModule();
        return platform::S_OK;
    }
};

CNesvikFactory<CNesvikCtrl> g_CtrlFactory;
CNesvikFactory<CNesvikPropPage> g_PropPageFactory;

std::string ModulePath() { return platform::modulePathOf(reinterpret_cast<const void*>(&ModulePath)); }

}  // namespace

// The module object: registration, class objects and unloading.
class CNesvikApp {
public:
    static HRESULT RegisterServer()
    {
        const std::string path = ModulePath();
        if (platform::Failed(platform::registerTypeLib(nesvik::LIBID_NESVIKLib, nesvik::kTypeLibVersion,
                                                       nesvik::kTypeLibHelp, path.c_str())))
            return platform::SELFREG_E_TYPELIB;
        platform::ClassRegistration ctrl;
        ctrl.clsid = nesvik::CLSID_Nesvik;
        ctrl.progId = nesvik::kProgIdCtrl;
        ctrl.typeName = nesvik::kCtrlTypeName;
        ctrl.modulePath = path.c_str();
        ctrl.isControl = true;
        ctrl.miscStatus = nesvik::kMiscStatus;
        ctrl.typeLib = nesvik::LIBID_NESVIKLib;
        ctrl.typeLibVersion = nesvik::kTypeLibVersion;
        platform::ClassRegistration page;
        page.clsid = nesvik::CLSID_NesvikPropPage;
        page.progId = nesvik::kProgIdPropPage;
        page.typeName = nesvik::kPropPageTypeName;
        page.modulePath = path.c_str();
        if (platform::Failed(platform::registerClass(ctrl)) || platform::Failed(platform::registerClass(page)))
            return platform::SELFREG_E_CLASS;
        return platform::S_OK;
    }

    static HRESULT UnregisterServer()
    {
        if (platform::Failed(platform::unregisterTypeLib(nesvik::LIBID_NESVIKLib, nesvik::kTypeLibVersion)))
            return platform::SELFREG_E_TYPELIB;
        if (platform::Failed(platform::unregisterClass(nesvik::CLSID_Nesvik, nesvik::kProgIdCtrl)) ||
            platform::Failed(platform::unregisterClass(nesvik::CLSID_NesvikPropPage, nesvik::kProgIdPropPage)))
            return platform::SELFREG_E_CLASS;
        return platform::S_OK;
    }

    static HRESULT GetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** out)
    {
        if (!out) return platform::E_POINTER;
        *out = nullptr;
        if (clsid == nesvik::CLSID_Nesvik) return g_CtrlFactory.QueryInterface(iid, out);
        if (clsid == nesvik::CLSID_NesvikPropPage) return g_PropPageFactory.QueryInterface(iid, out);
        return platform::CLASS_E_CLASSNOTAVAILABLE;
    }

    static HRESULT CanUnloadNow() { return nesvik::ModuleLockCount() == 0 ? platform::S_OK : platform::S_FALSE; }
};

NESVIK_EXPORT HRESULT DllRegisterServer() { return CNesvikApp::RegisterServer(); }
NESVIK_EXPORT HRESULT DllUnregisterServer() { return CNesvikApp::UnregisterServer(); }
NESVIK_EXPORT HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** out)
{
    return CNesvikApp::GetClassObject(clsid, iid, out);
}
NESVIK_EXPORT HRESULT DllCanUnloadNow() { return CNesvikApp::CanUnloadNow(); }

// Module of the graph control library: its class factories and the four exports (register,
// unregister, class object, can unload).
#include "graphctl/CLumoraCtrl.h"
#include "graphctl/CLumoraPropPage.h"
#include "graphctl/LumoraIds.h"
#include "graphctl/LumoraModule.h"
#include "platform/core/ControlModule.h"

#include <string>

// Serves two classes, the graph control and its property page, to a host through four C functions.
// Registering and unregistering both build their description with Server(), so that what is
// removed matches what was entered. DllGetClassObject picks one of the two static factories by
// class id, and DllCanUnloadNow answers from the module lock count, so a host keeps the library
// loaded while locks are held.
#define LUMORA_EXPORT extern "C" __attribute__((visibility("default")))

using platform::HRESULT;

namespace {

platform::ClassFactory<CLumoraCtrl, lumora::LockModule, lumora::UnlockModule> g_CtrlFactory;
platform::ClassFactory<CLumoraPropPage, lumora::LockModule, lumora::UnlockModule> g_PropPageFactory;

// The function passes its own address, which lies inside this library, to have the library's file
// looked up.
std::string ModulePath() { return platform::modulePathOf(reinterpret_cast<const void*>(&ModulePath)); }

platform::ControlServer Server()
{
    platform::ControlServer s;
    s.typeLib = lumora::LIBID_LumoraLib;
    s.typeLibVersion = lumora::kTypeLibVersion;
    s.typeLibHelp = lumora::kTypeLibHelp;
    s.control = lumora::CLSID_Lumora;
    s.controlProgId = lumora::kProgIdCtrl;
    s.controlTypeName = lumora::kCtrlTypeName;
    s.miscStatus = lumora::kMiscStatus;
    s.page = lumora::CLSID_LumoraPropPage;
    s.pageProgId = lumora::kProgIdPropPage;
    s.pageTypeName = lumora::kPropPageTypeName;
    return s;
}

}  // namespace

LUMORA_EXPORT HRESULT DllRegisterServer() { return platform::registerControlServer(Server(), ModulePath().c_str()); }
LUMORA_EXPORT HRESULT DllUnregisterServer() { return platform::unregisterControlServer(Server()); }
LUMORA_EXPORT HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** out)
{
    if (!out)
        return platform::E_POINTER;
    *out = nullptr;
    if (clsid == lumora::CLSID_Lumora)
        return g_CtrlFactory.QueryInterface(iid, out);
    if (clsid == lumora::CLSID_LumoraPropPage)
        return g_PropPageFactory.QueryInterface(iid, out);
    // *out is already null here, so an unknown class id leaves the caller no stale pointer.
    return platform::CLASS_E_CLASSNOTAVAILABLE;
}
LUMORA_EXPORT HRESULT DllCanUnloadNow() { return lumora::ModuleLockCount() == 0 ? platform::S_OK : platform::S_FALSE; }

// Module of the table control library: its class factories and the four exports (register,
// unregister, class object, can unload).
#include "tablectl/CNesvikCtrl.h"
#include "tablectl/CNesvikPropPage.h"
#include "tablectl/NesvikIds.h"
#include "tablectl/NesvikModule.h"
#include "library/KvSystemLocale.h"
#include "platform/core/ControlModule.h"

#include <string>

// C linkage keeps the exported names unmangled so that they can be looked up by name, and default
// visibility keeps them exported even when the library is built with hidden symbols.
#define NESVIK_EXPORT extern "C" __attribute__((visibility("default")))

using platform::HRESULT;

namespace {

platform::ClassFactory<CNesvikCtrl, nesvik::LockModule, nesvik::UnlockModule> g_CtrlFactory;
platform::ClassFactory<CNesvikPropPage, nesvik::LockModule, nesvik::UnlockModule> g_PropPageFactory;

// The function passes its own address, which lies in this library, so the lookup yields the
// library's path and not the host program's.
std::string ModulePath() { return platform::modulePathOf(reinterpret_cast<const void*>(&ModulePath)); }

// Registering and unregistering both start from this one description, so the two cannot drift
// apart on ids or names.
platform::ControlServer Server()
{
    platform::ControlServer s;
    s.typeLib = nesvik::LIBID_NESVIKLib;
    s.typeLibVersion = nesvik::kTypeLibVersion;
    s.typeLibHelp = nesvik::kTypeLibHelp;
    s.control = nesvik::CLSID_Nesvik;
    s.controlProgId = nesvik::kProgIdCtrl;
    s.controlTypeName = nesvik::kCtrlTypeName;
    s.miscStatus = nesvik::kMiscStatus;
    s.page = nesvik::CLSID_NesvikPropPage;
    s.pageProgId = nesvik::kProgIdPropPage;
    s.pageTypeName = nesvik::kPropPageTypeName;
    return s;
}

}  // namespace

NESVIK_EXPORT HRESULT DllRegisterServer() { return platform::registerControlServer(Server(), ModulePath().c_str()); }
NESVIK_EXPORT HRESULT DllUnregisterServer() { return platform::unregisterControlServer(Server()); }
NESVIK_EXPORT HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** out)
{
    // The out pointer is cleared before the class is tested, so a request for an unknown class
    // leaves null behind, not an old value.
    if (!out)
        return platform::E_POINTER;
    *out = nullptr;
    if (clsid == nesvik::CLSID_Nesvik) {
        // The library's cells and editors show and read numbers with the user's separator.
        UseSystemDecimalSeparator();
        return g_CtrlFactory.QueryInterface(iid, out);
    }
    if (clsid == nesvik::CLSID_NesvikPropPage)
        return g_PropPageFactory.QueryInterface(iid, out);
    return platform::CLASS_E_CLASSNOTAVAILABLE;
}
// Each live control holds one lock from its constructor to its destructor, so the answer stays
// S_FALSE while a control exists.
NESVIK_EXPORT HRESULT DllCanUnloadNow() { return nesvik::ModuleLockCount() == 0 ? platform::S_OK : platform::S_FALSE; }

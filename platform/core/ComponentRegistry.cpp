// Component layer: class registration in the classes root and creation through dlopen.
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Registry.h"

#include <dlfcn.h>
#include <climits>
#include <cstdlib>

#include <map>
#include <mutex>

namespace platform {

namespace {

// The classes root of the registry stand-in; "" is a key's default value.
bool writeValue(const std::string& key, const char* name, const std::string& value)
{
    Registry r(RegRoot::ClassesRoot);
    return r.openKey(key, true) && r.writeString(name ? name : "", value);
}

// A missing key or value gives false and leaves *value untouched, so a caller can tell an absent
// value from one stored as empty text.
bool readValue(const std::string& key, const char* name, std::string* value)
{
    Registry r(RegRoot::ClassesRoot);
    if (!r.openKeyReadOnly(key) || !r.valueExists(name ? name : "")) return false;
    *value = r.readString(name ? name : "");
    return true;
}

// A key that is not there counts as removed.
bool removeKey(const std::string& key)
{
    Registry r(RegRoot::ClassesRoot);
    return !r.keyExists(key) || r.deleteKey(key);
}

std::string guidText(const Guid& g)
{
    char buf[40];
    g.toString(buf);
    return buf;
}

// canUnloadNow may be null; getClassObject is set in every entry that loadLibrary stores.
struct LoadedLibrary {
    void* handle = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;
};

// Guards the map below. Both are function-local statics, built on first use, so they also work
// while other files' static objects are being constructed.
std::mutex& librariesMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, LoadedLibrary>& libraries()
{
    static std::map<std::string, LoadedLibrary> libs;
    return libs;
}

// Entries are keyed by the exact path text. The caller gets a copy, so it can call into the
// library after the lock is released.
HRESULT loadLibrary(const std::string& path, LoadedLibrary* out)
{
    std::lock_guard<std::mutex> lock(librariesMutex());
    auto& libs = libraries();
    if (auto it = libs.find(path); it != libs.end()) {
        *out = it->second;
        return S_OK;
    }
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load and not
    // a later call. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
    // afterwards.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!h) return CO_E_DLLNOTFOUND;
    LoadedLibrary lib;
    lib.handle = h;
    lib.getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(h, "DllGetClassObject"));
    lib.canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(h, "DllCanUnloadNow"));
    // Only a library with this export enters the map; one without it is closed and tried afresh on
    // the next request.
    if (!lib.getClassObject) {
        dlclose(h);
        return CO_E_ERRORINDLL;
    }
    libs[path] = lib;
    *out = lib;
    return S_OK;
}

// Opens the library outside the map, so freeUnusedLibraries knows nothing of it; the dlclose below
// balances this function's own dlopen.
HRESULT runServerExport(const char* path, const char* exportName)
{
    // dlopen with a null path would give the handle of the running program, not an error.
    if (!path) return E_POINTER;
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!h) return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<DllRegisterServerFn>(dlsym(h, exportName));
    const HRESULT r = fn ? fn() : CO_E_ERRORINDLL;
    dlclose(h);  // loaded with RTLD_NODELETE: Qt code in a library must never be unmapped
    return r;
}

}  // namespace

// Each write runs only while ok is still true, so the first failure skips the rest. The ProgID
// "LUMORA.LumoraCtrl.1" is stored under CLSID\{id}\ProgID, and the id under
// LUMORA.LumoraCtrl.1\CLSID, which is the value classIdFromProgId reads.
HRESULT registerClass(const ClassRegistration& reg)
{
    const std::string key = "CLSID\\" + guidText(reg.clsid);
    bool ok = writeValue(key, "", reg.typeName ? reg.typeName : "");
    ok = ok && writeValue(key + "\\InprocServer32", "", reg.modulePath ? reg.modulePath : "");
    if (reg.progId) {
        ok = ok && writeValue(key + "\\ProgID", "", reg.progId);
        ok = ok && writeValue(reg.progId, "", reg.typeName ? reg.typeName : "");
        ok = ok && writeValue(std::string(reg.progId) + "\\CLSID", "", guidText(reg.clsid));
    }
    if (reg.isControl) {
        ok = ok && writeValue(key + "\\Control", "", "");
        ok = ok && writeValue(key + "\\MiscStatus", "", "0");
        ok = ok && writeValue(key + "\\MiscStatus\\1", "", std::to_string(reg.miscStatus));
        ok = ok && writeValue(key + "\\TypeLib", "", guidText(reg.typeLib));
        ok = ok && writeValue(key + "\\Version", "", reg.typeLibVersion ? reg.typeLibVersion : "");
    }
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT unregisterClass(const Guid& clsid, const char* progId)
{
    bool ok = removeKey("CLSID\\" + guidText(clsid));
    // removeKey stands to the left of && so that the ProgID key is tried even when the class key
    // could not be removed.
    if (progId) ok = removeKey(progId) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT registerTypeLib(const Guid& lib, const char* version, const char* helpString,
                        const char* modulePath)
{
    const std::string key = "TypeLib\\" + guidText(lib) + "\\" + (version ? version : "1.0");
    bool ok = writeValue(key, "", helpString ? helpString : "");
    ok = ok && writeValue(key + "\\0\\linux", "", modulePath ? modulePath : "");
    return ok ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT unregisterTypeLib(const Guid& lib, const char* version)
{
    // Has to build the same key as registerTypeLib, with "1.0" for a null version. The key names
    // one version, not the whole library id.
    const std::string key = "TypeLib\\" + guidText(lib) + "\\" + (version ? version : "1.0");
    return removeKey(key) ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT classIdFromProgId(const char* progId, Guid* clsid)
{
    if (!progId || !clsid) return E_POINTER;
    if (!*progId) return CO_E_CLASSSTRING;
    std::string text;
    if (!readValue(std::string(progId) + "\\CLSID", "", &text)) return CO_E_CLASSSTRING;
    return Guid::parse(text.c_str(), clsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT serverPathOfClass(const Guid& clsid, std::string* path)
{
    if (!path) return E_POINTER;
    // registerClass stores an empty path for a null modulePath, so an empty value counts as not
    // registered.
    if (!readValue("CLSID\\" + guidText(clsid) + "\\InprocServer32", "", path) || path->empty())
        return REGDB_E_CLASSNOTREG;
    return S_OK;
}

HRESULT getClassObject(const Guid& clsid, const Guid& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    std::string path;
    if (HRESULT r = serverPathOfClass(clsid, &path); Failed(r)) return r;
    LoadedLibrary lib;
    if (HRESULT r = loadLibrary(path, &lib); Failed(r)) return r;
    // Called without the lock, so the library may itself come back here to create other objects.
    return lib.getClassObject(clsid, iid, out);
}

HRESULT createInstance(const Guid& clsid, const Guid& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT r = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (Failed(r)) return r;
    if (!factory) return E_UNEXPECTED;
    r = factory->CreateInstance(nullptr, iid, out);
    factory->Release();
    return r;
}

HRESULT createInstanceByProgId(const char* progId, const Guid& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    Guid clsid;
    if (HRESULT r = classIdFromProgId(progId, &clsid); Failed(r)) return r;
    return createInstance(clsid, iid, out);
}

HRESULT registerServerLibrary(const char* path) { return runServerExport(path, "DllRegisterServer"); }

HRESULT unregisterServerLibrary(const char* path)
{
    return runServerExport(path, "DllUnregisterServer");
}

void freeUnusedLibraries()
{
    std::lock_guard<std::mutex> lock(librariesMutex());
    auto& libs = libraries();
    for (auto it = libs.begin(); it != libs.end();) {
        // A library without this export stays in the map. canUnloadNow runs with the lock held and
        // the mutex is not recursive, so it must not call getClassObject or createInstance.
        if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
            dlclose(it->second.handle);  // the mapping stays (RTLD_NODELETE); a new load reuses it
            it = libs.erase(it);
        } else {
            ++it;
        }
    }
}

std::string modulePathOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    // The loader may report a relative or symlinked name; realpath makes it absolute, independent
    // of the working directory. If that fails, the loader's name is returned as it is.
    if (realpath(info.dli_fname, resolved)) return resolved;
    return info.dli_fname;
}

}  // namespace platform

// Component layer: registration of control classes in the classes root, and creation of objects by
// class id or ProgID through the control library's class factory (loaded with dlopen).
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace platform {

// What a control library writes for one of its classes when it registers itself.
struct ClassRegistration {
    Guid clsid;
    const char* progId = nullptr;      // e.g. "LUMORA.LumoraCtrl.1"; may be null
    const char* typeName = nullptr;    // the class's user type name
    const char* modulePath = nullptr;  // the library file that serves it
    bool isControl = false;            // writes the control markers, misc status and type library
    std::uint32_t miscStatus = 0;
    Guid typeLib;
    const char* typeLibVersion = "1.0";
};

// Writes CLSID\{id} (type name, InprocServer32 = library path, ProgID, and for a control its
// misc status, type library and version) and ProgID\CLSID. S_OK or SELFREG_E_CLASS.
HRESULT registerClass(const ClassRegistration& reg);
// Removes CLSID\{id} and the ProgID key. S_OK or SELFREG_E_CLASS.
HRESULT unregisterClass(const Guid& clsid, const char* progId);
// Writes TypeLib\{id}\version with its help string and library path. S_OK or SELFREG_E_TYPELIB.
HRESULT registerTypeLib(const Guid& lib, const char* version, const char* helpString,
                        const char* modulePath);
HRESULT unregisterTypeLib(const Guid& lib, const char* version);

// The class id registered for a ProgID; CO_E_CLASSSTRING when the ProgID is not registered.
HRESULT classIdFromProgId(const char* progId, Guid* clsid);
// The library path registered for a class; REGDB_E_CLASSNOTREG when the class is not registered.
HRESULT serverPathOfClass(const Guid& clsid, std::string* path);

// Loads the class's library (once per process) and asks its DllGetClassObject.
// REGDB_E_CLASSNOTREG for an unknown class, CO_E_DLLNOTFOUND when the library cannot be loaded,
// CO_E_ERRORINDLL when it lacks the export, else the factory's own result.
HRESULT getClassObject(const Guid& clsid, const Guid& iid, void** out);
// Class factory, then CreateInstance for the interface iid.
HRESULT createInstance(const Guid& clsid, const Guid& iid, void** out);
HRESULT createInstanceByProgId(const char* progId, const Guid& iid, void** out);

// Loads a library and runs its DllRegisterServer / DllUnregisterServer (as a set-up tool would).
HRESULT registerServerLibrary(const char* path);
HRESULT unregisterServerLibrary(const char* path);

// Unloads the libraries whose DllCanUnloadNow answers S_OK.
void freeUnusedLibraries();

// The file of the loaded library (or program) that holds the address.
std::string modulePathOf(const void* address);

// Reference holder for the plain interfaces.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr& o) : p_(o.p_)
    {
        if (p_) p_->AddRef();
    }
    ComPtr& operator=(const ComPtr& o)
    {
        if (o.p_) o.p_->AddRef();
        reset();
        p_ = o.p_;
        return *this;
    }
    ~ComPtr() { reset(); }
    void reset()
    {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For functions that hand out a new reference: void** out.
    void** put()
    {
        reset();
        return reinterpret_cast<void**>(&p_);
    }
    // Another interface of the same object; empty when the object has none.
    template <class U>
    ComPtr<U> as(const Guid& iid) const
    {
        ComPtr<U> r;
        if (p_) p_->QueryInterface(iid, r.put());
        return r;
    }

private:
    T* p_ = nullptr;
};

}  // namespace platform

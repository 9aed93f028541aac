// Picture objects of the component layer.
#include "platform/gui/PictureObject.h"

namespace platform {

HRESULT PictureObject::QueryInterface(const Guid& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IPictureDisp) return E_NOINTERFACE;
    *out = static_cast<IPictureDisp*>(this);
    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    return S_OK;
}

std::uint32_t PictureObject::Release()
{
    // The count is kept in a local because refs_ is gone once the object has deleted itself.
    const std::uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
}

HRESULT PictureObject::GetImage(QImage* out)
{
    if (!out) return E_POINTER;
    *out = image_;
    return S_OK;
}

bool imageOf(IUnknown* object, QImage* out)
{
    if (!object || !out) return false;
    IPictureDisp* p = nullptr;
    if (Failed(object->QueryInterface(IID_IPictureDisp, reinterpret_cast<void**>(&p))) || !p) return false;
    const bool ok = Succeeded(p->GetImage(out));
    // Gives back the reference QueryInterface added; the QImage in out shares its pixel data by
    // count and outlives the picture object.
    p->Release();
    return ok;
}

}  // namespace platform

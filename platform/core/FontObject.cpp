// Font objects of the component layer.
#include "platform/core/FontObject.h"

namespace platform {

// The count starts at 1 and that reference belongs to the caller, who must Release() it.
FontObject* FontObject::create(const FontDesc& font, std::function<void()> onChanged)
{
    return new FontObject(font, std::move(onChanged));
}

HRESULT FontObject::QueryInterface(const Guid& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IFontDisp) return E_NOINTERFACE;
    *out = static_cast<IFontDisp*>(this);
    AddRef();
    return S_OK;
}

std::uint32_t FontObject::Release()
{
    // The result of the decrement is kept, because refs_ must not be read again once the object
    // may be gone.
    const std::uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
}

HRESULT FontObject::GetFont(FontDesc* out)
{
    if (!out) return E_POINTER;
    *out = font_;
    return S_OK;
}

HRESULT FontObject::SetFont(const FontDesc& font)
{
    font_ = font;
    // Called after the assignment, so the holder already reads the new font.
    if (onChanged_) onChanged_();
    return S_OK;
}

bool fontOf(IUnknown* object, FontDesc* out)
{
    if (!object || !out) return false;
    IFontDisp* f = nullptr;
    if (Failed(object->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&f))) || !f) return false;
    const bool ok = Succeeded(f->GetFont(out));
    // Gives back the reference QueryInterface() took; the caller keeps only the description.
    f->Release();
    return ok;
}

}  // namespace platform

// Font objects of the component layer (the automation font a control's font property hands
// out): a font description behind a reference-counted interface, with a change notice for the
// control that holds it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/PropExchange.h"

#include <atomic>
#include <functional>
#include <utility>

namespace platform {

inline constexpr Guid IID_IFontDisp = makeGuid("{BEF6E003-A874-101A-8BBA-00AA00300CAB}");

struct IFontDisp : IUnknown {
    virtual HRESULT GetFont(FontDesc* out) = 0;
    // Replaces the description; the holder of the object is told.
    virtual HRESULT SetFont(const FontDesc& font) = 0;

protected:
    ~IFontDisp() = default;
};

class FontObject final : public IFontDisp {
public:
    // A new object with one reference; onChanged runs after every SetFont.
    static FontObject* create(const FontDesc& font, std::function<void()> onChanged = {});

    HRESULT QueryInterface(const Guid& iid, void** out) override;
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override;
    HRESULT GetFont(FontDesc* out) override;
    HRESULT SetFont(const FontDesc& font) override;
    // Replaces the description without a change notice (the holder itself changed it).
    void setQuietly(const FontDesc& font) { font_ = font; }
    const FontDesc& font() const { return font_; }
    void clearNotice() { onChanged_ = nullptr; }

private:
    FontObject(const FontDesc& font, std::function<void()> onChanged) : font_(font), onChanged_(std::move(onChanged)) {}
    ~FontObject() = default;

    std::atomic<std::uint32_t> refs_{1};
    FontDesc font_;
    std::function<void()> onChanged_;
};

// The description of a font object given as IUnknown; false when it is none.
bool fontOf(IUnknown* object, FontDesc* out);

}  // namespace platform

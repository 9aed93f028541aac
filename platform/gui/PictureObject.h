// Picture objects of the component layer (the automation picture a control draws): an image
// behind a reference-counted interface.
#pragma once

#include "platform/core/Component.h"

#include <QImage>

#include <atomic>

namespace platform {

inline constexpr Guid IID_IPictureDisp = makeGuid("{7BF80981-BF32-101A-8BBB-00AA00300CAB}");

struct IPictureDisp : IUnknown {
    virtual HRESULT GetImage(QImage* out) = 0;

protected:
    ~IPictureDisp() = default;
};

class PictureObject final : public IPictureDisp {
public:
    // A new object with one reference.
    static PictureObject* create(const QImage& image) { return new PictureObject(image); }

    HRESULT QueryInterface(const Guid& iid, void** out) override;
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override;
    HRESULT GetImage(QImage* out) override;

private:
    explicit PictureObject(const QImage& image) : image_(image) {}
    ~PictureObject() = default;

    std::atomic<std::uint32_t> refs_{1};
    QImage image_;
};

// The image of a picture object given as IUnknown; false when it is none.
bool imageOf(IUnknown* object, QImage* out);

}  // namespace platform

// The render request that a container sends to a control window (message 0x0432 of the
// original platform): render yourself as a printer drawing into this device and rectangle.
// Delivered synchronously with QCoreApplication::sendEvent.
#pragma once

#include "platform/gui/DrawDevice.h"

#include <QEvent>

namespace platform {

class RenderEvent : public QEvent {
public:
    static constexpr int kMessage = 0x0432;
    // A fixed number (not registered at run time), so host and control libraries agree on it.
    static constexpr QEvent::Type eventType() { return static_cast<QEvent::Type>(QEvent::User + kMessage); }

    // The device stays the sender's; target is in the device's pixels.
    RenderEvent(DrawDevice* device, const DevRect& target)
        : QEvent(eventType()), device_(device), target_(target)
    {}

    DrawDevice* device() const { return device_; }
    const DevRect& target() const { return target_; }

private:
    DrawDevice* device_;
    DevRect target_;
};

}  // namespace platform

// A recording drawing device that only counts its line segments.
#pragma once

#include "platform/gui/RecordingDrawDevice.h"

// Counts line segments without keeping them: an unbounded picture must not fill the memory.
class CountingDevice : public platform::RecordingDrawDevice {
public:
    using RecordingDrawDevice::RecordingDrawDevice;
    long long lines = 0;
    void lineSegments(const QLine*, int count) override { lines += count; }

protected:
    void drawLine(int, int, int, int) override { ++lines; }
};

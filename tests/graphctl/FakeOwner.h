// A window stand-in for canvas and ruler tests: a recording device as the window's picture,
// a chosen resolution, and a log of scrolls and cursor changes.
#pragma once

#include "common/CountingDevice.h"
#include "graphctl/ICanvasOwner.h"
#include "platform/gui/RecordingDrawDevice.h"

#include <vector>

struct FakeOwner : ICanvasOwner {
    explicit FakeOwner(int dpi = 96) : dpi(dpi), window(800, 600, dpi, dpi) {}

    platform::DrawDevice* GetWindowDC() override { return &window; }
    void ReleaseWindowDC(platform::DrawDevice*) override {}
    void ScrollWindow(int dx, int dy, const platform::DevRect&) override { scrolls.push_back({dx, dy}); }
    void InvalidateWindow(bool) override { ++invalidations; }
    void ShowCursor(int c) override { cursor = c; }
    int WindowLogPixelsX() const override { return dpi; }
    int WindowLogPixelsY() const override { return dpi; }

    int dpi;
    platform::RecordingDrawDevice window;
    std::vector<QPoint> scrolls;
    int invalidations = 0;
    int cursor = 0;
};

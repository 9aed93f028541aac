// What the canvas and the rulers need of the control window that owns them.
#pragma once

#include "platform/gui/DrawDevice.h"

class ICanvasOwner {
public:
    // A drawing device on the window's picture, or null without a window. Release it with
    // ReleaseWindowDC, which shows what was drawn.
    virtual platform::DrawDevice* GetWindowDC() = 0;
    virtual void ReleaseWindowDC(platform::DrawDevice* dc) = 0;
    // Shifts the window's picture inside rect by (dx, dy) pixels, clipped to rect; the uncovered
    // strip is repainted later.
    virtual void ScrollWindow(int dx, int dy, const platform::DevRect& rect) = 0;
    virtual void InvalidateWindow(bool erase) = 0;
    // Shows one of the control's cursors (a cursor id; 0 is the arrow).
    virtual void ShowCursor(int cursor) = 0;
    // Pixels per inch of the window.
    virtual int WindowLogPixelsX() const = 0;
    virtual int WindowLogPixelsY() const = 0;

protected:
    ~ICanvasOwner() = default;
};

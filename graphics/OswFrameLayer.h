// The frame with its loads under a result diagram, kept as a picture between repaints of a pane.
// The picture is put back only when everything it was drawn from is equal: the project's input,
// the load number, the drawing settings, the control's view and drawing state, the device's
// state and clip, and the pixels under the layer. Anything else draws the frame again.
#pragma once

#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/DrawDevice.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <memory>
#include <vector>

class TLumoraCtrl;

// The device's drawing state.
struct TFrameLayerDevice {
    platform::Pen pen;
    platform::Brush brush;
    platform::LogFont font;
    int nRop = 0, nBkMode = 0;
    platform::ColorRef nBkColor = 0, nTextColor = 0;
    unsigned nTextAlign = 0;
    QPoint pos;
    bool bClip = false;
    QRegion clip;
    friend bool operator==(const TFrameLayerDevice&, const TFrameLayerDevice&) = default;
};

// The control's view and drawing state.
struct TFrameLayerControl {
    std::array<double, 10> view{};  // world view, world limits, scales
    std::array<int, 4> screen{};    // canvas in pixels
    std::array<int, 10> state{};    // line style and width, text align, font rotation, ROP, background
                                    // mode, fill and hatch style, y reversed, deformed
    std::array<std::uint32_t, 3> colors{};  // foreground, background, hatch
    bool bClipWorld = false;
    friend bool operator==(const TFrameLayerControl&, const TFrameLayerControl&) = default;
};

// The program's drawing settings the frame and its loads are drawn with.
struct TFrameLayerSettings {
    decltype(ganColor) colors{};
    decltype(ganElementLineWidth) elementWidths{};
    decltype(ganLineWidthPixels) widthPixels{};
    decltype(ganCanvasElementPixels) elementPixels{};
    decltype(gaFont) fonts{};
    std::array<int, 4> shapeSlots{};  // symbol colours 1 and 2, symbol pens 1 and 2
    friend bool operator==(const TFrameLayerSettings&, const TFrameLayerSettings&) = default;
};

struct TFrameLayerCache {
    void Clear() { *this = TFrameLayerCache{}; }

    bool bValid = false;
    int nLoadNr = 0;
    std::shared_ptr<const TConstruction::TInputCopy> input;
    TFrameLayerSettings settings;
    TFrameLayerControl control;
    TFrameLayerDevice device;
    int nDpiX = 0, nDpiY = 0;
    QRect rect;            // the device pixels the layer can change: its clip box
    QImage before, after;  // those pixels under and with the layer
    std::vector<bool> rowsChanged;  // rows of the box where the layer changed pixels
    // What drawing the layer leaves behind, set again when the picture is put back.
    TFrameLayerControl controlAfter;
    TFrameLayerDevice deviceAfter;
    std::array<int, 4> shapeSlotsAfter{};
};

// CDraw(c, ctrl, nLoadNr, false, bMMGrid) on screen, or its kept picture when nothing it is drawn
// from has changed. Printing, a DXF export and the millimetre raster always draw.
void CDrawFrameLayer(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, bool bMMGrid, TFrameLayerCache& cache);

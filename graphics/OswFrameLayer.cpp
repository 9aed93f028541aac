// The frame layer of the result drawings: drawn once, put back while nothing it depends on changes.
#include "graphics/OswFrameLayer.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswDrawLib.h"
#include "graphics/OswDrawShape.h"

#include <cstring>

namespace {

// Draws the frame layer through CDraw and keeps the resulting pixels, so that a later call under
// equal conditions can copy them back. A cache entry has two halves: what the drawing depended on
// (device, control, settings, model input and the pixels underneath) and what it left behind
// (pixels, changed rows and the state afterwards). A replay has to leave the same state as a real
// drawing, since whatever is drawn next starts from it. State that CDraw comes to use or change
// must therefore be added to the matching read and write helpers here.
TFrameLayerDevice ReadDevice(const platform::DrawDevice& dc)
{
    TFrameLayerDevice d;
    d.pen = dc.pen();
    d.brush = dc.brush();
    d.font = dc.font();
    d.nRop = dc.rop2();
    d.nBkMode = dc.bkMode();
    d.nBkColor = dc.bkColor();
    d.nTextColor = dc.textColor();
    d.nTextAlign = dc.textAlign();
    d.pos = dc.currentPosition();
    d.bClip = dc.hasClip();
    if (d.bClip) d.clip = dc.clipRegion();
    return d;
}

// The clip is not written back: an entry is stored only if drawing left the clip alone, and it is
// replayed only under an equal clip.
void WriteDevice(platform::DrawDevice& dc, const TFrameLayerDevice& d)
{
    dc.selectPen(d.pen);
    dc.selectBrush(d.brush);
    dc.selectFont(d.font);
    dc.setROP2(d.nRop);
    dc.setBkMode(d.nBkMode);
    dc.setBkColor(d.nBkColor);
    dc.setTextColor(d.nTextColor);
    dc.setTextAlign(d.nTextAlign);
    dc.moveTo(d.pos.x(), d.pos.y());
}

// Positions in the state array, shared by ReadControl and WriteControl. A new one needs a line in
// both and room in the array, where kDeform now takes index 9.
enum { kLineStyle, kLineWidth, kTextAlign, kFontRotation, kRop, kBkMode, kFillStyle, kHatchStyle, kYReversed, kDeform };
enum { kForeground, kBackground, kHatchColor };

// The view, limits, scales and clip pixels serve only for comparison; WriteControl sets the state
// values, the colours and the world clip.
TFrameLayerControl ReadControl(TLumoraCtrl& ctrl)
{
    TFrameLayerControl k;
    k.view = {ctrl.WViewLeft(),   ctrl.WViewTop(),     ctrl.WViewRight(), ctrl.WViewBottom(), ctrl.WLimitsLeft(),
              ctrl.WLimitsTop(),  ctrl.WLimitsRight(), ctrl.WLimitsBottom(), ctrl.ScaleX(),   ctrl.ScaleY()};
    k.screen = {ctrl.SViewLeft(), ctrl.SViewTop(), ctrl.SViewRight(), ctrl.SViewBottom()};
    k.state[kLineStyle] = ctrl.LineStyle();
    k.state[kLineWidth] = ctrl.LineWidth();
    k.state[kTextAlign] = ctrl.TextAlign();
    k.state[kFontRotation] = ctrl.FontDrawRotation();
    k.state[kRop] = ctrl.GetROP2();
    k.state[kBkMode] = ctrl.GetBkMode();
    k.state[kFillStyle] = ctrl.GetFillStyle();
    k.state[kHatchStyle] = ctrl.GetHatchStyle();
    k.state[kYReversed] = ctrl.IsYReversed();
    k.state[kDeform] = ctrl.IsDeformOn();
    k.colors[kForeground] = ctrl.ColorCanvasForeground().value;
    k.colors[kBackground] = ctrl.ColorCanvasBackground().value;
    k.colors[kHatchColor] = ctrl.GetHatchColor().value;
    k.bClipWorld = ctrl.GetClipWorld();
    return k;
}

// Sets again what drawing the layer changed, from the state before (the current one) to after.
void WriteControl(TLumoraCtrl& ctrl, const TFrameLayerControl& before, const TFrameLayerControl& after)
{
    // Only differences are set, because a setter can do more than store a value: switching the
    // deformation, for one, lays the control out again.
    auto changed = [&](int i) { return before.state[static_cast<std::size_t>(i)] != after.state[static_cast<std::size_t>(i)]; };
    auto value = [&](int i) { return after.state[static_cast<std::size_t>(i)]; };
    if (changed(kLineStyle)) ctrl.SetLineStyle(value(kLineStyle));
    if (changed(kLineWidth)) ctrl.SetLineWidth(value(kLineWidth));
    if (changed(kTextAlign)) ctrl.SetTextAlign(value(kTextAlign));
    if (changed(kFontRotation)) ctrl.SetFontDrawRotation(value(kFontRotation));
    if (changed(kRop)) ctrl.SetROP2(value(kRop));
    if (changed(kBkMode)) ctrl.SetBkMode(value(kBkMode));
    if (changed(kFillStyle)) ctrl.SetFillStyle(value(kFillStyle));
    // One call sets both hatch style and colour, so a change in either needs it.
    if (changed(kHatchStyle) || before.colors[kHatchColor] != after.colors[kHatchColor])
        ctrl.SetHatchStyle(value(kHatchStyle), platform::OleColor{after.colors[kHatchColor]});
    if (changed(kYReversed)) ctrl.SetIsYReversed(value(kYReversed) != 0);
    if (changed(kDeform)) ctrl.SetIsDeformOn(value(kDeform) != 0);
    if (before.colors[kForeground] != after.colors[kForeground])
        ctrl.SetColorCanvasForeground(platform::OleColor{after.colors[kForeground]});
    if (before.colors[kBackground] != after.colors[kBackground])
        ctrl.SetColorCanvasBackground(platform::OleColor{after.colors[kBackground]});
    if (before.bClipWorld != after.bClipWorld) ctrl.SetClipWorld(after.bClipWorld);
}

// The order is colour 1, colour 2, pen 1, pen 2; the replay in CDrawFrameLayer picks them out by
// these positions.
std::array<int, 4> ShapeSlots()
{
    return {static_cast<int>(ShapeGetColor(1)), static_cast<int>(ShapeGetColor(2)), ShapeGetPenWidth(1),
            ShapeGetPenWidth(2)};
}

// The values are filled in by position, so their order must follow the members of
// TFrameLayerSettings. The slots belong here because symbols drawn by the layer may start from
// them.
TFrameLayerSettings ReadSettings()
{
    return {ganColor, ganElementLineWidth, ganLineWidthPixels, ganCanvasElementPixels, gaFont, ShapeSlots()};
}

// image is the whole target and kept is a copy of just rect, so rows are offset in the first and
// start at 0 in the second. Size and format are checked first, as comparing bytes means nothing
// otherwise.
bool SamePixels(const QImage& image, const QRect& rect, const QImage& kept)
{
    if (kept.size() != rect.size() || kept.format() != image.format()) return false;
    // Counts pixel bytes only, 400 for 100 pixels of 32 bits, because padding at the end of a scan
    // line has no defined content. Whole bytes per pixel are assured by the depth test in
    // CDrawFrameLayer.
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * static_cast<std::size_t>(image.depth() / 8);
    for (int y = 0; y < rect.height(); ++y) {
        const uchar* a = image.constScanLine(rect.top() + y) + static_cast<std::size_t>(rect.left()) * (image.depth() / 8);
        if (std::memcmp(a, kept.constScanLine(y), bytes) != 0) return false;
    }
    return true;
}

// Expects two images of equal size and format, which holds for two copies of the same rectangle of
// one target.
std::vector<bool> ChangedRows(const QImage& before, const QImage& after)
{
    std::vector<bool> rows(static_cast<std::size_t>(after.height()));
    const std::size_t bytes = static_cast<std::size_t>(after.width()) * static_cast<std::size_t>(after.depth() / 8);
    for (int y = 0; y < after.height(); ++y)
        rows[static_cast<std::size_t>(y)] = std::memcmp(before.constScanLine(y), after.constScanLine(y), bytes) != 0;
    return rows;
}

// The layer back over the pixels it was drawn on: its changed rows copied (outside the clip the
// layer left the pixels as they were, so a plain copy is exact), or else drawn as one image.
void PutBack(platform::DrawDevice& dc, const TFrameLayerCache& cache)
{
    const QRect& r = cache.rect;
    int y = 0;
    while (y < r.height()) {
        if (!cache.rowsChanged[static_cast<std::size_t>(y)]) {
            ++y;
            continue;
        }
        // Neighbouring changed rows go in one copy: with rows 3, 4 and 5 changed, y is 3, end
        // becomes 6 and the strip is 3 rows high.
        int end = y + 1;
        while (end < r.height() && cache.rowsChanged[static_cast<std::size_t>(end)]) ++end;
        // This image borrows the cache's memory instead of copying it, so it needs the cache's own
        // line length and must not outlive cache.after.
        const QImage rows(cache.after.constScanLine(y), r.width(), end - y, cache.after.bytesPerLine(),
                          cache.after.format());
        if (!dc.copyToTarget(r.left(), r.top() + y, rows)) {
            // QRect::right() and bottom() name the last pixel inside, hence the + 1 for an
            // exclusive edge. Strips already copied are simply covered by the same pixels.
            dc.drawImage({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, cache.after);
            return;
        }
        y = end;
    }
}

}  // namespace

void CDrawFrameLayer(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, bool bMMGrid, TFrameLayerCache& cache)
{
    // Only a screen picture is kept: printing, the raster and a DXF export draw every time.
    const bool screen = !bMMGrid && !ctrl.IsPrinting() && !ctrl.IsDXFWriting();
    platform::DrawDevice* dc = screen ? platform::DrawDevice::fromHandle(ctrl.GetHDCCanvas()) : nullptr;
    const QImage* image = dc && !dc->isPrinting() ? dc->targetImage() : nullptr;
    // Without a memory image there is nothing to compare or keep, and pixels of less than a byte
    // cannot be compared bytewise. The old entry is dropped and the layer drawn directly.
    if (!image || image->depth() % 8 != 0) {
        cache.Clear();
        CDraw(c, ctrl, nLoadNr, false, bMMGrid);
        return;
    }

    const TFrameLayerDevice device = ReadDevice(*dc);
    // Drawing cannot reach outside the clip or the image, so this rectangle is all that needs
    // keeping.
    const QRect rect = (device.bClip ? device.clip.boundingRect() : image->rect()) & image->rect();
    const TFrameLayerControl control = ReadControl(ctrl);
    const TFrameLayerSettings settings = ReadSettings();
    // bValid must be tested first, since cache.input is dereferenced further on. The costly tests,
    // model and pixels, come last. The pixels underneath count because the kept image includes
    // them wherever the layer did not paint.
    if (cache.bValid && cache.nLoadNr == nLoadNr && cache.rect == rect && cache.nDpiX == dc->logPixelsX() &&
        cache.nDpiY == dc->logPixelsY() && cache.device == device && cache.control == control &&
        cache.settings == settings && c.InputEquals(*cache.input) && SamePixels(*image, rect, cache.before)) {
        PutBack(*dc, cache);
        // control was read in this call, so it is the current state that the differences are taken
        // from.
        WriteControl(ctrl, control, cache.controlAfter);
        OswChangeFontDraw(ctrl, gaFont[4]);  // the font the frame's texts select
        ShapeSetColor(1, static_cast<TColor>(cache.shapeSlotsAfter[0]));
        ShapeSetColor(2, static_cast<TColor>(cache.shapeSlotsAfter[1]));
        ShapeSetPenWidth(1, cache.shapeSlotsAfter[2]);
        ShapeSetPenWidth(2, cache.shapeSlotsAfter[3]);
        // The device state goes last, so that it overrides anything the control setters and the
        // font change selected on the device.
        WriteDevice(*dc, cache.deviceAfter);
        return;
    }

    // Emptied before drawing, so that the early return below, or an exception, leaves no entry
    // that looks usable.
    cache.Clear();
    // Must be taken before CDraw paints; QImage::copy makes a separate image that the drawing does
    // not touch.
    QImage before = image->copy(rect);
    CDraw(c, ctrl, nLoadNr, false, bMMGrid);
    TFrameLayerDevice after = ReadDevice(*dc);
    // If the target image was replaced or the clip changed, the two pictures cannot be matched.
    // The layer is on the canvas all the same; it is just not kept.
    if (dc->targetImage() != image || after.bClip != device.bClip || after.clip != device.clip) return;
    cache.nLoadNr = nLoadNr;
    // A copy of the input, so that later edits to the model show up as a difference.
    cache.input = c.CopyInput();
    cache.settings = settings;
    cache.control = control;
    cache.device = device;
    cache.nDpiX = dc->logPixelsX();
    cache.nDpiY = dc->logPixelsY();
    cache.rect = rect;
    cache.before = std::move(before);
    cache.after = image->copy(rect);
    cache.rowsChanged = ChangedRows(cache.before, cache.after);
    cache.controlAfter = ReadControl(ctrl);
    cache.deviceAfter = std::move(after);
    cache.shapeSlotsAfter = ShapeSlots();
    // Set only after all other members are filled, so a half-filled entry is not replayed.
    cache.bValid = true;
}

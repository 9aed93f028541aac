// Item rectangles, inverted drag marks and the colour, font and rectangle helpers.
#include "graphics/OswDrawLib.h"

#include "graphctl/TLumoraCtrl.h"
#include "library/gui/OswLib.h"
#include "model/ConstructionTypes.h"
#include "platform/core/FontObject.h"
#include "platform/gui/DrawDevice.h"
#include "platform/gui/SysColor.h"

#include <algorithm>

namespace {

constexpr int kHandle = 6;  // half side of a handle, pixels
constexpr int kRopInvert = 6;

// The index is not checked, and the sizes are those last computed for a device, so
// OswSizeForCanvas has to run before anything here measures a symbol. For symbols with two sizes
// the height is stored ten places after the width, as in 4 and 14.
int Element(int n) { return ganCanvasElementPixels[static_cast<std::size_t>(n)]; }

// A handle ignores w and h. The halves are integer divisions, so an odd size loses a pixel: w = 25
// gives a box 24 wide.
void BoxAbout(bool bHandle, int cx, int cy, int w, int h, TRect& r)
{
    if (bHandle)
        r = {cx - kHandle, cy - kHandle, cx + kHandle, cy + kHandle};
    else
        r = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

int YSign(TLumoraCtrl& ctrl) { return ctrl.IsYReversed() ? -1 : 1; }

// Runs draw with the inverting raster operation and a black pen, then restores the operation.
template <class F>
void Inverted(TLumoraCtrl& ctrl, F draw)
{
    // Only the raster operation is put back. The black foreground stays set afterwards, so a
    // caller that needs its own colour must save it, for instance with TCanvasPenGuard.
    const int old = ctrl.GetROP2();
    ctrl.SetColorCanvasForeground(platform::OleColor{0});
    ctrl.SetROP2(kRopInvert);
    draw();
    ctrl.SetROP2(old);
}

void DrawSRect(TLumoraCtrl& ctrl, const TRect& r) { ctrl.DrawRect(r.Left, r.Top, r.Right, r.Bottom); }

}  // namespace

platform::OleColor OswOleColor(TColor color)
{
    // A top byte of FF marks a system colour whose index is the low byte, so 0xFF000005 asks for
    // system colour 5. With other values the top byte is masked off.
    if ((color & 0xFF000000u) == 0xFF000000u) return platform::sysOleColor(static_cast<int>(color & 0xFFu));
    return platform::OleColor{color & 0x00FFFFFFu};
}

// The guard keeps a reference, so the control must outlive it. Raster operation, fonts and text
// settings are not covered.
TCanvasPenGuard::TCanvasPenGuard(TLumoraCtrl& ctrl)
    : ctrl_(ctrl),
      width_(ctrl.LineWidth()),
      style_(ctrl.LineStyle()),
      background_(ctrl.ColorCanvasBackground()),
      foreground_(ctrl.ColorCanvasForeground())
{
}

TCanvasPenGuard::~TCanvasPenGuard()
{
    ctrl_.SetLineWidth(width_);
    ctrl_.SetLineStyle(style_);
    ctrl_.SetColorCanvasBackground(background_);
    ctrl_.SetColorCanvasForeground(foreground_);
}

void OswSizeForCanvas(TLumoraCtrl& ctrl, int fallbackDpiX, int fallbackDpiY)
{
    // Without a drawing device behind the canvas handle both fallback resolutions apply. Line
    // widths follow the horizontal resolution alone, symbols use both.
    const platform::DrawDevice* dc = platform::DrawDevice::fromHandle(ctrl.GetHDCCanvas());
    const int dpiX = dc ? dc->logPixelsX() : fallbackDpiX, dpiY = dc ? dc->logPixelsY() : fallbackDpiY;
    OswLibCalcLineWidthPixel(dpiX, ganLineWidth, ganLineWidthPixels);
    OswLibCalcCanvasElements(dpiX, dpiY, gadCanvasElementSize, ganCanvasElementPixels);
}

void OswChangeFontDraw(TLumoraCtrl& ctrl, const TOswFont& font)
{
    platform::FontDesc d;
    if (!font.Name.empty()) d.name = QString::fromStdString(font.Name);
    // The size is passed in ten-thousandths, so 10 becomes 100000; the cast comes first so that
    // the product is formed in 64 bits.
    d.sizeCy = static_cast<std::int64_t>(font.Size) * 10000;
    d.weight = font.Bold ? 700 : 400;
    d.italic = font.Italic;
    d.underline = font.Underline;
    d.strikethrough = font.StrikeOut;
    platform::FontObject* obj = platform::FontObject::create(d);
    ctrl.SetFontDraw(obj);
    ctrl.SetFontDraw1(obj);
    // Gives up the reference obtained from create, which is why it comes after both setters; obj
    // may not be used beyond this point.
    obj->Release();
}

// Each edge is converted separately and nothing is sorted, so whether Top ends up above or below
// Bottom in world values depends on the direction of the Y axis.
void OswAssignSRectToWRect(TLumoraCtrl& ctrl, TWRect& w, const TRect& s)
{
    w.Left = ctrl.ScreenToWorldX(s.Left);
    w.Right = ctrl.ScreenToWorldX(s.Right);
    w.Top = ctrl.ScreenToWorldY(s.Top);
    w.Bottom = ctrl.ScreenToWorldY(s.Bottom);
}

void OswAssignWRectToSRect(TLumoraCtrl& ctrl, TRect& s, const TWRect& w)
{
    s.Left = ctrl.WorldToScreenX(w.Left);
    s.Right = ctrl.WorldToScreenX(w.Right);
    s.Top = ctrl.WorldToScreenY(w.Top);
    s.Bottom = ctrl.WorldToScreenY(w.Bottom);
}

bool PointInSRect(const TRect& r, int x, int y) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; }

bool IsInWorld(TLumoraCtrl& ctrl, double dX, double dY)
{
    return ctrl.WLimitsLeft() <= dX && dX <= ctrl.WLimitsRight() && ctrl.WLimitsTop() <= dY &&
           dY <= ctrl.WLimitsBottom();
}

void RectNodeDrag(TLumoraCtrl& ctrl, TRect& rect, double dX, double dY)
{
    BoxAbout(true, ctrl.WorldToScreenX(dX), ctrl.WorldToScreenY(dY), 0, 0, rect);
}

void RectSupportDrag(TLumoraCtrl& ctrl, bool bHandle, int nKind, double dX, double dY, TRect& rect)
{
    const int x = ctrl.WorldToScreenX(dX), y = ctrl.WorldToScreenY(dY);
    const int W = Element(4), H = Element(14);
    // Kind 1 has the middle of its right edge on the node, the others the middle of their top
    // edge. With x = 100 and W = 20 the kind 1 box runs from 80 to 100.
    if (nKind == 1)
        BoxAbout(bHandle, x - W / 2, y, W, H, rect);
    else
        BoxAbout(bHandle, x, y + H / 2, W, H, rect);
}

void RectPrescDispDrag(TLumoraCtrl& ctrl, bool bHandle, int nDirection, bool bNegative, double dX, double dY,
                       TRect& rect)
{
    const int x = ctrl.WorldToScreenX(dX), y = ctrl.WorldToScreenY(dY);
    const int W = Element(5), H = Element(15), g = YSign(ctrl);
    int cx = 0, cy = 0;
    switch (nDirection) {
    case 1:
        cx = bNegative ? x - W / 2 : x + W / 2;
        cy = y;
        break;
    case 2:
        cx = x;
        // g keeps the box on the same world side when the Y axis is reversed. With y = 100 and H =
        // 20 a positive displacement is centred on 110 normally and on 90 when reversed.
        cy = bNegative ? y - (g * H) / 2 : y + (g * H) / 2;
        break;
    case 3:
        // Direction 3 lies left of the node whatever its sign.
        cx = x - W / 2;
        cy = y;
        break;
    default: break;
    }
    BoxAbout(bHandle, cx, cy, W, H, rect);
}

void RectNodeLoadDrag(TLumoraCtrl& ctrl, bool bHandle, int nDirection, double dValue, double dX, double dY,
                      TRect& rect)
{
    const int x = ctrl.WorldToScreenX(dX), y = ctrl.WorldToScreenY(dY);
    // The box covers the shaft, which trails behind the arrow tip at the node, so a positive k
    // puts it on the lower pixel side. For direction 2 a reversed axis and a negative value cancel
    // out, leaving k at 1.
    int k = (ctrl.IsYReversed() && nDirection == 2) ? -1 : 1;
    if (dValue < 0) k = -k;
    switch (nDirection) {
    case 1: BoxAbout(bHandle, x - (k * Element(7)) / 2, y, Element(7), Element(17), rect); break;
    case 2: BoxAbout(bHandle, x, y - (k * Element(17)) / 2, Element(7), Element(17), rect); break;
    case 3: BoxAbout(bHandle, x - Element(6) / 2, y, Element(6), Element(16), rect); break;
    default: BoxAbout(bHandle, 0, 0, 0, 0, rect); break;
    }
}

void RectMemberLoadDrag(TLumoraCtrl&, bool bHandle, const TLoadPolygon& polygon, TRect& rect)
{
    // Starting from a real corner rather than from zero keeps the box right when all corners lie
    // at negative pixels.
    TRect b{polygon[0].x(), polygon[0].y(), polygon[0].x(), polygon[0].y()};
    for (const QPoint& p : polygon) {
        b.Left = std::min(b.Left, p.x());
        b.Right = std::max(b.Right, p.x());
        b.Top = std::min(b.Top, p.y());
        b.Bottom = std::max(b.Bottom, p.y());
    }
    if (bHandle) {
        BoxAbout(true, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, 0, 0, rect);
    } else {
        // The margin keeps a flat outline selectable: a polygon of zero height would contain no
        // point under the half-open test of PointInSRect, but here it becomes 6 pixels high.
        rect = {b.Left - 3, b.Top - 3, b.Right + 3, b.Bottom + 3};
    }
}

void DrawDragNode(TLumoraCtrl& ctrl, double dX, double dY)
{
    Inverted(ctrl, [&] {
        TRect r;
        RectNodeDrag(ctrl, r, dX, dY);
        DrawSRect(ctrl, r);
    });
}

// Erasing by a second call works only with the same end points and an unchanged scale, since the
// marks are recomputed from world coordinates each time.
void DrawDragMember(TLumoraCtrl& ctrl, double dX1, double dY1, double dX2, double dY2)
{
    Inverted(ctrl, [&] {
        TRect r;
        RectNodeDrag(ctrl, r, dX1, dY1);
        DrawSRect(ctrl, r);
        RectNodeDrag(ctrl, r, dX2, dY2);
        DrawSRect(ctrl, r);
        ctrl.WDrawSetPos(dX1, dY1);
        ctrl.WDrawLine(dX2, dY2);
    });
}

void DrawDragSupport(TLumoraCtrl& ctrl, int nKind, double dX, double dY)
{
    Inverted(ctrl, [&] {
        TRect r;
        RectSupportDrag(ctrl, true, nKind, dX, dY, r);
        DrawSRect(ctrl, r);
    });
}

void DrawDragPrescDisp(TLumoraCtrl& ctrl, int nDirection, bool bNegative, double dX, double dY)
{
    Inverted(ctrl, [&] {
        TRect r;
        RectPrescDispDrag(ctrl, true, nDirection, bNegative, dX, dY, r);
        DrawSRect(ctrl, r);
    });
}

void DrawDragNodeLoad(TLumoraCtrl& ctrl, int nDirection, double dValue, double dX, double dY)
{
    Inverted(ctrl, [&] {
        TRect r;
        RectNodeLoadDrag(ctrl, true, nDirection, dValue, dX, dY, r);
        DrawSRect(ctrl, r);
    });
}

void DrawDragMemberLoad(TLumoraCtrl& ctrl, const TLoadPolygon& polygon)
{
    Inverted(ctrl, [&] {
        TRect r;
        RectMemberLoadDrag(ctrl, true, polygon, r);
        DrawSRect(ctrl, r);
    });
}

// ---- World lines and deformed-member curves ----

void WDrawWorldLine(TLumoraCtrl& ctrl, TWorldLine& line)
{
    // The control takes at most 32767 points per call; longer lines go in overlapping pieces.
    constexpr int kMaxPoints = 32767;
    const int n = line.Size();
    // Pieces share one point so that the line has no gap: 40000 points go as 32767 from index 0
    // and 7234 from index 32766. The loop condition leaves at least two points per piece, and the
    // count fits in 16 bits.
    for (int first = 0; first + 1 < n; first += kMaxPoints - 1) {
        const int count = std::min(kMaxPoints, n - first);
        ctrl.WDrawPolyLine(line.x.data() + first, line.y.data() + first, static_cast<std::int16_t>(count));
    }
}

void LocalToWorldFromData(const TLocalMemberData& g, double& dX, double& dY)
{
    // dLength must not be zero, as it turns the member's differences into cosine and sine.
    const double c = g.dDX / g.dLength, s = g.dDY / g.dLength;
    // Copies are needed because dX is overwritten before dY is computed from both inputs.
    const double x = dX, y = dY;
    dX = g.dX1 + c * x - s * y;
    dY = g.dY1 + s * x + c * y;
}

void DrawPolynoom(TWorldLine& line, const TLocalMemberData& chord, const std::array<double, 6>& D, double dEnlarge,
                  int nSteps, double dSegLength, double, double dSegStart, double dW2, double dW1)
{
    // Evaluates D by Horner's rule from t^5 down, with t counted from the segment's start, while
    // place is the fraction along the whole member.
    auto point = [&](double t) {
        double v = 0;
        for (int k = 5; k >= 0; --k)
            v = v * t + D[static_cast<std::size_t>(k)];
        const double place = dSegStart + t;
        // The chord already carries the end displacements, so their straight line is subtracted
        // before enlarging. With dW1 = 1, dW2 = 3 and place 0.5 that line is 2, and a deflection
        // of 2.5 leaves 0.5 to enlarge.
        double x = place * chord.dLength, y = dEnlarge * (v - (dW1 + (dW2 - dW1) * place));
        LocalToWorldFromData(chord, x, y);
        line.Add(x, y);
    };
    const bool straight = D[2] == 0 && D[3] == 0 && D[4] == 0 && D[5] == 0;
    if (!straight) {
        // Steps are fractions of the whole member, and an nSteps below 1 counts as 1. The loop
        // stops short of the end, which is added once afterwards: 4 steps and length 0.6 give t =
        // 0, 0.25, 0.5 and 0.6.
        const double step = 1.0 / std::max(1, nSteps);
        for (int k = 0; k * step < dSegLength; ++k)
            point(k * step);
    } else {
        point(0);
    }
    point(dSegLength);
}

// Load arrows and distributed loads drawn from the arrow tables.
#include "graphics/OswDrawLoads.h"

#include "graphctl/TLumoraCtrl.h"
#include "platform/gui/DrawDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Draws load symbols scaled by a relative value and builds distributed loads from them. The
// straight arrow tables have their tip at the origin and a full shaft of 80 units; DrawArrow
// adjusts the shaft in a copy and passes that to the rotating shape drawer. DrawPLoad finds the
// member's direction on screen, draws the end arrows, joins their tails with the help of
// CalcPLoadArrowEnd and then adds the inner arrows near the visible world box. Pixel sizes come
// from ganCanvasElementPixels, which must be filled for the device beforehand.
const TShape ShapeLineLoadArrowX =
    TShapeBuilder(80, 80).Pen(2).Line(0, 0, -80, 0).Line(0, 0, -20, -10).Line(0, 0, -20, 10).Done();
const TShape ShapeLineLoadArrowY =
    TShapeBuilder(80, 80).Pen(2).Line(0, 0, 0, -80).Line(0, 0, 10, -20).Line(0, 0, -10, -20).Done();
const TShape ShapeLoadArrowX =
    TShapeBuilder(80, 80).Pen(1).Line(0, 0, -80, 0).Line(0, 0, -20, -10).Line(0, 0, -20, 10).Done();
const TShape ShapeLoadArrowY =
    TShapeBuilder(80, 80).Pen(1).Line(0, 0, 0, -80).Line(0, 0, 10, -20).Line(0, 0, -10, -20).Done();
const TShape ShapeMomentArrow = TShapeBuilder(120, 120)
                                    .ArcRect(-60, -60, 60, 60)
                                    .ArcDraw(-60, -60, -60, 60)
                                    .Line(-62, -42, -42, -42)
                                    .Line(-42, -22, -42, -42)
                                    .Pen(2)
                                    .Line(-15, 0, 15, 0)
                                    .Line(0, -15, 0, 15)
                                    .Done();

namespace {

int Element(int n) { return ganCanvasElementPixels[static_cast<std::size_t>(n)]; }

// One arrow from a copy of its table with the shaft set for the value.
void DrawArrow(TLumoraCtrl& ctrl, const TShape& table, bool bVertical, int nSizeX, int nSizeY, bool bMirrorY,
               bool bMinLength, double dValue, double dX, double dY, double dSin, double dCos)
{
    // The shaft length uses the absolute value, so the sign is shown by negating sine and cosine,
    // a half turn about the tip.
    if (dValue < 0) {
        dSin = -dSin;
        dCos = -dCos;
    }
    // The shared table must stay unchanged, hence the copy. The shaft is addressed by its position
    // in the table, so adding or reordering builder calls ahead of it would alter the wrong
    // element.
    TShape shape = table;
    (bVertical ? shape[3].nPar4 : shape[3].nPar3) = LoadArrowShaft(dValue, bMinLength);
    ShapeWDrawRotated(ctrl, shape, nSizeX, dX, dY, nSizeY, false, bMirrorY, dSin, dCos);
}

// The part [t0, t1] of the segment (x1, y1)-(x2, y2), t from 0 to 1, that lies in the
// rectangle; false when none does.
bool ClipSegment(double x1, double y1, double x2, double y2, const TWorldBox& r, double& t0, double& t1)
{
    t0 = 0.0;
    t1 = 1.0;
    const double d[2] = {x2 - x1, y2 - y1}, lo[2] = {r.x1 - x1, r.y1 - y1}, hi[2] = {r.x2 - x1, r.y2 - y1};
    for (int a = 0; a < 2; ++a) {
        // A segment parallel to this pair of edges is either outside them altogether or not
        // limited by them; skipping it also avoids a division by zero.
        if (d[a] == 0.0) {
            if (lo[a] > 0.0 || hi[a] < 0.0) return false;
            continue;
        }
        double ta = lo[a] / d[a], tb = hi[a] / d[a];
        // The entry comes first only when the segment runs upwards along this axis. For x from 0
        // to 10 and edges 4 and 6 the part kept is 0.4 to 0.6.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    return std::isfinite(t0) && std::isfinite(t1) && t0 <= t1;
}

}  // namespace

bool OswVisibleWorldBox(TLumoraCtrl& ctrl, int nMargin, TWorldBox& box)
{
    const platform::DrawDevice* dc = platform::DrawDevice::fromHandle(ctrl.GetHDCCanvas());
    // Without a device the extent is unknown; DrawPLoad then leaves out its inner arrows.
    if (!dc) return false;
    // Canvas pixels run from the canvas corner, which lies on the surface: the surface's size
    // from 0 holds every canvas pixel that can be seen.
    const platform::DevRect b = dc->bounds();
    const double xa = ctrl.ScreenToWorldX(-nMargin), xb = ctrl.ScreenToWorldX(b.width() + nMargin);
    const double ya = ctrl.ScreenToWorldY(-nMargin), yb = ctrl.ScreenToWorldY(b.height() + nMargin);
    // Sorted because a world axis may run against the pixels; ClipSegment relies on the first
    // corner being the smaller.
    box = {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
    if (ctrl.IsDXFWriting()) {
        // The file holds the whole world of the drawing, not only the window's part of it.
        const double mx = ctrl.ScreenToWorldDx(nMargin), my = ctrl.ScreenToWorldDy(nMargin);
        box.x1 = std::min(box.x1, ctrl.WLimitsLeft() - mx);
        box.x2 = std::max(box.x2, ctrl.WLimitsRight() + mx);
        box.y1 = std::min(box.y1, std::min(ctrl.WLimitsTop(), ctrl.WLimitsBottom()) - my);
        box.y2 = std::max(box.y2, std::max(ctrl.WLimitsTop(), ctrl.WLimitsBottom()) + my);
    }
    return true;
}

int LoadArrowShaft(double dValue, bool bMinLength)
{
    double v = std::fabs(dValue);
    // The minimum keeps small loads visible: 0.1 gives a shaft of -32 with it and -8 without. A
    // value of 1 gives -80, and larger values are not capped.
    if (bMinLength && v < 0.4) v = 0.4;
    return static_cast<int>(std::lrint(-80.0 * v));
}

void DrawLoadArrowHorizontal(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                             double dSin, double dCos)
{
    DrawArrow(ctrl, ShapeLoadArrowX, false, Element(7), Element(17), bMirrorY, bMinLength, dValue, dX, dY, dSin, dCos);
}

void DrawLoadArrowVertical(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                           double dSin, double dCos)
{
    DrawArrow(ctrl, ShapeLoadArrowY, true, Element(7), Element(17), bMirrorY, bMinLength, dValue, dX, dY, dSin, dCos);
}

void DrawPLoadArrowHorizontal(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                              double dSin, double dCos)
{
    DrawArrow(ctrl, ShapeLineLoadArrowX, false, Element(18), Element(18), bMirrorY, bMinLength, dValue, dX, dY, dSin,
              dCos);
}

void DrawPLoadArrowVertical(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                            double dSin, double dCos)
{
    DrawArrow(ctrl, ShapeLineLoadArrowY, true, Element(18), Element(18), bMirrorY, bMinLength, dValue, dX, dY, dSin,
              dCos);
}

void DrawLoadArrowCircle(TLumoraCtrl& ctrl, bool bMirrorY, double dValue, double dX, double dY)
{
    // The symbol has a fixed size; only the sense of turning shows the sign. Two reasons to mirror
    // cancel each other, and zero is drawn as positive.
    ShapeWDraw(ctrl, ShapeMomentArrow, Element(6), dX, dY, Element(16), false, bMirrorY != (dValue < 0));
}

void DrawPLoadArrow(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                    double dSin, double dCos, int nArrowType)
{
    // Types 1 and 2 ignore the member's direction and stay along the axes, 3 and 4 turn with it.
    // Odd types use the horizontal table, even ones the vertical.
    switch (nArrowType) {
    case 1: DrawPLoadArrowHorizontal(ctrl, bMirrorY, bMinLength, dValue, dX, dY, 0.0, 1.0); break;
    case 2: DrawPLoadArrowVertical(ctrl, bMirrorY, bMinLength, dValue, dX, dY, 0.0, 1.0); break;
    case 3: DrawPLoadArrowHorizontal(ctrl, bMirrorY, bMinLength, dValue, dX, dY, dSin, dCos); break;
    case 4: DrawPLoadArrowVertical(ctrl, bMirrorY, bMinLength, dValue, dX, dY, dSin, dCos); break;
    default: break;
    }
}

void CalcPLoadArrowEnd(TLumoraCtrl& ctrl, bool bMirrorY, double dValue, double dX, double dY, double dSin,
                       double dCos, int nArrowType, double& dEndX, double& dEndY)
{
    // Gives the tail of the arrow DrawPLoadArrow draws with the same arguments, so its direction
    // rules and Element(18) must stay in step with that drawing. For type 1, value 0.5 and a size
    // of 40 pixels the tail lies 20 pixels' worth of world distance before dX. A negative value
    // moves it to the other side.
    if (nArrowType == 1 || nArrowType == 2) {
        dCos = 1.0;
        dSin = 0.0;
    }
    if (bMirrorY) dSin = -dSin;
    const double Dx = ctrl.ScreenToWorldDx(Element(18));
    const double Dy = ctrl.ScreenToWorldDy(Element(18));
    if (nArrowType == 2 || nArrowType == 4) {
        dEndX = dX + dSin * Dx * dValue;
        dEndY = dY - dCos * Dy * dValue;
    } else {
        dEndX = dX - dCos * Dx * dValue;
        dEndY = dY - dSin * Dy * dValue;
    }
}

void DrawPLoad(TLumoraCtrl& ctrl, int nLoadKind, bool bMirrorY, double dX1, double dY1, double dX2, double dY2,
               double dQ1, double dQ2, double dQMax)
{
    const double dx = dX2 - dX1, dy = dY2 - dY1;
    // Members shorter than 0.0001 world units have no usable direction and get no load.
    if (dx * dx + dy * dy < 1e-8) return;
    const double L = std::sqrt(dx * dx + dy * dy);
    // The direction is taken from pixel lengths because the X and Y scales may differ, which would
    // make the world angle wrong on screen.
    double sy = ctrl.WorldToScreenDy(dy);
    if (ctrl.IsYReversed()) sy = -sy;
    const double sx = ctrl.WorldToScreenDx(dx);
    double n = std::sqrt(sx * sx + sy * sy);
    // Both pixel lengths can be zero when zoomed far out; this prevents a division by zero.
    if (n == 0) n = 1;
    const double sn = sy / n, cs = sx / n;
    // dQMax must not be zero; FindMaxForces replaces tiny maxima by 1.0.
    const double r1 = dQ1 / dQMax, r2 = dQ2 / dQMax;

    int type = 0;
    switch (nLoadKind) {
    case 6: type = 3; break;
    case 7: type = 4; break;
    case 8:
    case 10: type = 1; break;
    case 9:
    case 11: type = 2; break;
    default: return;
    }
    // The end arrows are drawn without a minimum length, since the line joining the tails is
    // computed from the true values.
    DrawPLoadArrow(ctrl, bMirrorY, false, r1, dX1, dY1, sn, cs, type);
    DrawPLoadArrow(ctrl, bMirrorY, false, r2, dX2, dY2, sn, cs, type);
    if (nLoadKind >= 8) {
        ctrl.WDrawSetPos(dX1, dY1);
        ctrl.WDrawLine(dX2, dY2);
    }
    double ex1, ey1, ex2, ey2;
    CalcPLoadArrowEnd(ctrl, bMirrorY, r1, dX1, dY1, sn, cs, type, ex1, ey1);
    CalcPLoadArrowEnd(ctrl, bMirrorY, r2, dX2, dY2, sn, cs, type, ex2, ey2);
    ctrl.WDrawSetPos(ex1, ey1);
    ctrl.WDrawLine(ex2, ey2);

    const int p = Element(8);
    if (p <= 0) return;
    // The length is converted with the scale of the axis the member mostly follows on screen. A
    // span of 205 pixels at a spacing of 20 gives k = 10 and thus inner arrows 1 to 9.
    const double span = std::fabs(sn) > std::fabs(cs) ? ctrl.WorldToScreenDy(L) : ctrl.WorldToScreenDx(L);
    const int k = static_cast<int>(std::lrint(span / p));
    if (k < 1) return;
    // Only the inner arrows whose symbol can reach the visible part of the output: a member far
    // longer than the window costs no more than the window holds.
    const double shaft = Element(18) * std::max({1.0, std::fabs(r1), std::fabs(r2)});
    // The cap keeps the conversion to int in range when a ratio is extremely large.
    const int reach = static_cast<int>(std::min(std::ceil(shaft), 1.0e6)) + ShapeGetPenWidth(2) + 2;
    TWorldBox seen;
    double t0 = 0, t1 = 1;
    if (!OswVisibleWorldBox(ctrl, reach, seen) || !ClipSegment(dX1, dY1, dX2, dY2, seen, t0, t1)) return;
    // One extra arrow on each side absorbs rounding, and the limits 1 and k - 1 leave out the end
    // arrows already drawn. With k = 1000 and a visible part of 0.25 to 0.5, arrows 249 to 501 are
    // drawn.
    const int first = static_cast<int>(std::max(1.0, std::floor(t0 * k) - 1));
    const int last = static_cast<int>(std::min(k - 1.0, std::ceil(t1 * k) + 1));
    // Value and position are interpolated from the begin by i / k, so clipping does not shift the
    // arrows: from 0.2 to 1 with k = 4, arrow 1 has value 0.4.
    for (int i = first; i <= last; ++i)
        DrawPLoadArrow(ctrl, bMirrorY, false, r1 + i * (r2 - r1) / k, dX1 + i * dx / k, dY1 + i * dy / k, sn, cs,
                       type);
}

// Load arrows and distributed loads drawn from the arrow tables.
#include "graphics/OswDrawLoads.h"

#include "graphctl/TLumoraCtrl.h"

#include <cmath>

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
    if (dValue < 0) {
        dSin = -dSin;
        dCos = -dCos;
    }
    TShape shape = table;
    (bVertical ? shape[3].nPar4 : shape[3].nPar3) = LoadArrowShaft(dValue, bMinLength);
    ShapeWDrawRotated(ctrl, shape, nSizeX, dX, dY, nSizeY, false, bMirrorY, dSin, dCos);
}

}  // namespace

int LoadArrowShaft(double dValue, bool bMinLength)
{
    double v = std::fabs(dValue);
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
    ShapeWDraw(ctrl, ShapeMomentArrow, Element(6), dX, dY, Element(16), false, bMirrorY != (dValue < 0));
}

void DrawPLoadArrow(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                    double dSin, double dCos, int nArrowType)
{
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
    if (dx * dx + dy * dy < 1e-8) return;
    const double L = std::sqrt(dx * dx + dy * dy);
    double sy = ctrl.WorldToScreenDy(dy);
    if (ctrl.IsYReversed()) sy = -sy;
    const double sx = ctrl.WorldToScreenDx(dx);
    double n = std::sqrt(sx * sx + sy * sy);
    if (n == 0) n = 1;
    const double sn = sy / n, cs = sx / n;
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
    const double span = std::fabs(sn) > std::fabs(cs) ? ctrl.WorldToScreenDy(L) : ctrl.WorldToScreenDx(L);
    const int k = static_cast<int>(std::lrint(span / p));
    if (k < 1) return;
    for (int i = 1; i <= k - 1; ++i)
        DrawPLoadArrow(ctrl, bMirrorY, false, r1 + i * (r2 - r1) / k, dX1 + i * dx / k, dY1 + i * dy / k, sn, cs,
                       type);
}

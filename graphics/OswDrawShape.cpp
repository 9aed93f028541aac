// The symbol interpreter, its colour and pen slots, and the symbol tables.
#include "graphics/OswDrawShape.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswDrawLib.h"

#include <cmath>
#include <stdexcept>

namespace {

// Draws small vector symbols on a graph control: a table of up to 20 commands in grid units is
// walked from front to back, and each point is scaled, mirrored, rotated and placed around the
// anchor pixel. Tables refer to colours and pen widths by slot only. The two slot arrays here are
// shared by all symbols, so a caller sets them before drawing and a value stays in force until it
// is set again. The tables further down are built once through TShapeBuilder and are constant from
// then on.
std::array<TColor, 2> gShapeColor = {0, 0};
std::array<int, 2> gShapePen = {1, 1};

// Slots count from 1 and the arrays from 0, so slot 2 gives index 1. Slot numbers inside a table
// pass through here too, so a wrong one throws in the middle of a drawing, after the earlier
// elements are already on the canvas.
std::size_t SlotIndex(int nIndex)
{
    if (nIndex != 1 && nIndex != 2)
        throw std::out_of_range("Range check error: symbol slot " + std::to_string(nIndex));
    return static_cast<std::size_t>(nIndex - 1);
}

// Nearest integer, halves to even.
int RoundEven(double v) { return static_cast<int>(std::lrint(v)); }

}  // namespace

void ShapeSetColor(int nIndex, TColor nColor) { gShapeColor[SlotIndex(nIndex)] = nColor; }
void ShapeSetPenWidth(int nIndex, int nWidth) { gShapePen[SlotIndex(nIndex)] = nWidth; }
TColor ShapeGetColor(int nIndex) { return gShapeColor[SlotIndex(nIndex)]; }
int ShapeGetPenWidth(int nIndex) { return gShapePen[SlotIndex(nIndex)]; }

void ShapeInit(TShape& shape) { shape.e.fill(TShapeElement{}); }

// Mind the argument order: dSin and dCos stand between nX and nY. With sine 1 and cosine 0 about
// (0, 0), the point (10, 0) becomes (0, 10), which is lower on the screen because y grows
// downwards.
void XYRotate(int nCentreX, int nCentreY, int& nX, double dSin, double dCos, int& nY)
{
    // Both offsets are taken before nX and nY are overwritten, so the new y is not computed from
    // an already rotated x.
    const double dx = nX - nCentreX, dy = nY - nCentreY;
    const int x = RoundEven(nCentreX + dx * dCos - dy * dSin);
    const int y = RoundEven(nCentreY + dx * dSin + dy * dCos);
    nX = x;
    nY = y;
}

// Only the anchor goes through the world scale; all else is pixels relative to it, which keeps a
// symbol the same size at every zoom.
void ShapeWDrawRotated(TLumoraCtrl& ctrl, const TShape& shape, int nSizeX, double dX, double dY, int nSizeY,
                       bool bMirrorX, bool bMirrorY, double dSin, double dCos)
{
    const int sx = ctrl.WorldToScreenX(dX);
    const int sy = ctrl.WorldToScreenY(dY);
    const double mx = bMirrorX ? -1.0 : 1.0, my = bMirrorY ? -1.0 : 1.0;
    // This grid holds until a dcInit element replaces it. With nSizeX 20 on a grid of 100, one
    // unit is 0.2 pixel, so grid x -40 lands 8 pixels left of the anchor.
    int gx = 40, gy = 40;
    double fx = nSizeX * mx / gx, fy = nSizeY * my / gy;
    // The factors are captured by reference, so a later dcInit also changes what this lambda and
    // the next one return.
    auto scaled = [&](int a, int b) { return QPoint(sx + RoundEven(a * fx), sy + RoundEven(b * fy)); };
    auto point = [&](int a, int b) {
        QPoint p = scaled(a, b);
        int x = p.x(), y = p.y();
        XYRotate(sx, sy, x, dSin, dCos, y);
        return QPoint(x, y);
    };

    // Slot 1 is the starting point for each symbol, so a table without Pen or Color does not
    // inherit what the previous drawing left on the control.
    ctrl.SetLineWidth(gShapePen[0]);
    ctrl.SetColorCanvasForeground(OswOleColor(gShapeColor[0]));
    // These corners carry over from dcArcRect to dcArcDraw, so a table must give the rectangle
    // before the arc.
    QPoint arc1, arc2;
    for (const TShapeElement& el : shape.e) {
        switch (el.nDrawCommand) {
        case TDrawCommand::dcInit:
            // A zero grid size falls back to 40, which keeps the divisions below from dividing by
            // zero.
            gx = el.nPar3 != 0 ? el.nPar3 : 40;
            gy = el.nPar4 != 0 ? el.nPar4 : 40;
            fx = nSizeX * mx / gx;
            fy = nSizeY * my / gy;
            break;
        case TDrawCommand::dcMoveTo: {
            const QPoint p = point(el.nPar1, el.nPar2);
            ctrl.DrawSetPos(p.x(), p.y());
            break;
        }
        case TDrawCommand::dcLineTo: {
            const QPoint p = point(el.nPar1, el.nPar2);
            ctrl.DrawLine(p.x(), p.y());
            break;
        }
        case TDrawCommand::dcLine: {
            const QPoint p = point(el.nPar1, el.nPar2), q = point(el.nPar3, el.nPar4);
            ctrl.DrawSetPos(p.x(), p.y());
            ctrl.DrawLine(q.x(), q.y());
            break;
        }
        case TDrawCommand::dcOval: {
            // The corners are scaled but not rotated, because rotating them would change the box:
            // at 45 degrees (-50, -50) and (50, 50) would both land on x = 0 and leave an ellipse
            // without width.
            const QPoint p = scaled(el.nPar1, el.nPar2), q = scaled(el.nPar3, el.nPar4);
            ctrl.DrawOval(p.x(), p.y(), q.x(), q.y());
            break;
        }
        case TDrawCommand::dcArcRect:
            arc1 = point(el.nPar1, el.nPar2);
            arc2 = point(el.nPar3, el.nPar4);
            break;
        case TDrawCommand::dcArcDraw: {
            QPoint s = point(el.nPar1, el.nPar2), e = point(el.nPar3, el.nPar4);
            // Mirroring in y reverses the sense of travel while DrawArc keeps its own. Swapping
            // the ends gives the mirrored arc instead of the rest of the ellipse.
            if (bMirrorY) std::swap(s, e);
            ctrl.DrawArc(arc1.x(), arc1.y(), arc2.x(), arc2.y(), s.x(), s.y(), e.x(), e.y());
            break;
        }
        case TDrawCommand::dcColor:
            ctrl.SetColorCanvasForeground(OswOleColor(gShapeColor[SlotIndex(el.nPar1)]));
            break;
        case TDrawCommand::dcPenWidth:
            ctrl.SetLineWidth(gShapePen[SlotIndex(el.nPar1)]);
            break;
        case TDrawCommand::dcHotSpot:
        case TDrawCommand::dcEnd:
            break;
        }
    }
}

void ShapeWDraw(TLumoraCtrl& ctrl, const TShape& shape, int nSizeX, double dX, double dY, int nSizeY,
                bool bMirrorX, bool bMirrorY)
{
    // Sine 0 and cosine 1 make the rotation return each point unchanged.
    ShapeWDrawRotated(ctrl, shape, nSizeX, dX, dY, nSizeY, bMirrorX, bMirrorY, 0.0, 1.0);
}

// ---- Tables ----

namespace {

// With sign 1 the curve sags below the axis, as y points down; -1 puts it above. Line comes first
// because LineTo continues from the current point. The table takes 10 of the 20 elements.
TShape LegendMoment(int sign)
{
    TShapeBuilder b(100, 100);
    b.Pen(2).Line(-40, 0, -30, sign * 10);
    for (auto [x, y] : {std::pair{-20, 16}, {-10, 19}, {0, 20}, {10, 19}, {20, 16}, {30, 10}, {40, 0}})
        b.LineTo(x, sign * y);
    return b.Done();
}

}  // namespace

// Two open arrowheads pointing along +x: the first has its tip on the anchor, the second lies 10
// units behind it and uses pen slot 2.
const TShape ShapeMemberDirection = TShapeBuilder(40, 40)
                                        .Pen(1)
                                        .Line(0, 0, -20, -15)
                                        .Line(0, 0, -20, 15)
                                        .Pen(2)
                                        .Line(-10, 0, -20, -15)
                                        .Line(-10, 0, -20, 15)
                                        .Done();
// The circle spans the full grid, so the size passed in is its diameter in pixels.
const TShape ShapeHinge = TShapeBuilder(100, 100).Oval(-50, -50, 50, 50).Done();
const TShape ShapeSupportClamped = TShapeBuilder(40, 40)
                                       .Line(-20, 2, 20, 2)
                                       .Color(2)
                                       .Pen(2)
                                       .Line(-20, 12, -10, 2)
                                       .Line(-10, 12, 0, 2)
                                       .Line(0, 12, 10, 2)
                                       .Line(10, 12, 20, 2)
                                       .Done();
const TShape ShapeSupportHinged =
    TShapeBuilder(40, 40).Line(-20, 20, 20, 20).Pen(2).Line(0, 0, -10, 20).Line(0, 0, 10, 20).Done();
const TShape ShapeSupportRollerY = TShapeBuilder(40, 40)
                                       .Line(-20, 25, 20, 25)
                                       .Pen(2)
                                       .Line(-20, 18, 20, 18)
                                       .Line(0, 0, -10, 18)
                                       .Line(0, 0, 10, 18)
                                       .Done();
// The y roller turned a quarter: each point (x, y) there is (-y, x) here, so the base line at y =
// 25 comes to x = -25.
const TShape ShapeSupportRollerX = TShapeBuilder(40, 40)
                                       .Line(-25, -20, -25, 20)
                                       .Pen(2)
                                       .Line(-18, -20, -18, 20)
                                       .Line(0, 0, -18, -10)
                                       .Line(0, 0, -18, 10)
                                       .Done();
const TShape ShapePrescDispX = TShapeBuilder(110, 110)
                                   .Line(20, 10, 80, 10)
                                   .LineTo(80, 30)
                                   .LineTo(110, 0)
                                   .LineTo(80, -30)
                                   .LineTo(80, -10)
                                   .LineTo(20, -10)
                                   .LineTo(20, 10)
                                   .Done();
// The x arrow with its coordinates exchanged. Unmirrored it points down the screen, and bMirrorY
// turns it up.
const TShape ShapePrescDispY = TShapeBuilder(110, 110)
                                   .Line(10, 20, 10, 80)
                                   .LineTo(30, 80)
                                   .LineTo(0, 110)
                                   .LineTo(-30, 80)
                                   .LineTo(-10, 80)
                                   .LineTo(-10, 20)
                                   .LineTo(10, 20)
                                   .Done();
// Two quarter arcs of radius 50 and 70 form a band on the left side, and each ArcDraw uses the
// ArcRect just before it. The short lines meet the arc ends on the diagonal, where radius 50 gives
// about 35 and radius 70 about 49.
const TShape ShapePrescDispRotation = TShapeBuilder(130, 130)
                                          .ArcRect(-50, -50, 50, 50)
                                          .ArcDraw(-50, -50, -50, 50)
                                          .ArcRect(-70, -70, 70, 70)
                                          .ArcDraw(-70, -70, -70, 70)
                                          .Line(-36, 36, -50, 50)
                                          .Line(-35, -35, -21, -21)
                                          .LineTo(-21, -64)
                                          .LineTo(-64, -64)
                                          .LineTo(-49, -49)
                                          .Done();
const TShape ShapeLegendMomentPos = LegendMoment(1);
const TShape ShapeLegendMomentNeg = LegendMoment(-1);
const TShape ShapeLegendShearPos =
    TShapeBuilder(100, 100).Pen(2).Line(-40, -25, 0, -25).LineTo(0, 25).LineTo(40, 25).Done();
const TShape ShapeLegendShearNeg =
    TShapeBuilder(100, 100).Pen(2).Line(-40, 25, 0, 25).LineTo(0, -25).LineTo(40, -25).Done();
const TShape ShapeLegendNormalPos = TShapeBuilder(100, 100).Pen(2).Line(-40, 0, 40, 0).Line(0, -40, 0, 40).Done();
const TShape ShapeLegendNormalNeg = TShapeBuilder(100, 100).Pen(2).Line(-40, 0, 40, 0).Done();

// Load arrows: point-force and distributed-load arrows whose shaft follows the load's value
// relative to the largest load, moment arrows, and whole distributed member loads.
// Values dValue are relative (normally -1..1); a negative value turns the arrow about its tip.
// (dSin, dCos) is the screen direction of the arrow: positive sine turns towards the screen bottom.
#pragma once

#include "graphics/OswDrawShape.h"

class TLumoraCtrl;

// Arrow tables; the tip is the anchor and element 3 the shaft (base length 80 grid units).
extern const TShape ShapeLineLoadArrowX;
extern const TShape ShapeLineLoadArrowY;
extern const TShape ShapeLoadArrowX;
extern const TShape ShapeLoadArrowY;
extern const TShape ShapeMomentArrow;

// A world rectangle, low corner first.
struct TWorldBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The world part of the control's current output that can be seen, grown by nMargin pixels: the
// output surface, and during a DXF export also the world limits. False outside an output pass.
bool OswVisibleWorldBox(TLumoraCtrl& ctrl, int nMargin, TWorldBox& box);

// Grid coordinate of the shaft end for a relative value: round(-80 |v|), |v| raised to 0.4 when
// bMinLength is set.
int LoadArrowShaft(double dValue, bool bMinLength);

// Point-force arrows (8 mm, pen slot 1) and distributed-load arrows (6 mm, pen slot 2).
void DrawLoadArrowHorizontal(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                             double dSin, double dCos);
void DrawLoadArrowVertical(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                           double dSin, double dCos);
void DrawPLoadArrowHorizontal(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                              double dSin, double dCos);
void DrawPLoadArrowVertical(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                            double dSin, double dCos);
// Moment arrow about (dX, dY); the sign of dValue chooses the sense, its size is fixed.
void DrawLoadArrowCircle(TLumoraCtrl& ctrl, bool bMirrorY, double dValue, double dX, double dY);
// Distributed-load arrow: type 1 horizontal, 2 vertical (both unrotated), 3 horizontal and
// 4 vertical rotated by (dSin, dCos); another type draws nothing.
void DrawPLoadArrow(TLumoraCtrl& ctrl, bool bMirrorY, bool bMinLength, double dValue, double dX, double dY,
                    double dSin, double dCos, int nArrowType);
// World position of the tail of such an arrow (the value is used with its sign).
void CalcPLoadArrowEnd(TLumoraCtrl& ctrl, bool bMirrorY, double dValue, double dX, double dY, double dSin,
                       double dCos, int nArrowType, double& dEndX, double& dEndY);
// A distributed member load of kind 6..11 between two world points, values scaled by dQMax:
// end arrows, base line (kinds 8..11), load line and inner arrows every 3 mm.
void DrawPLoad(TLumoraCtrl& ctrl, int nLoadKind, bool bMirrorY, double dX1, double dY1, double dX2, double dY2,
               double dQ1, double dQ2, double dQMax);

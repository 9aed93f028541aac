// Vector symbols: short command lists on a small integer grid, drawn on a graph control anchored
// at a world point, at a size fixed in device pixels, optionally mirrored and rotated.
#pragma once

#include "model/OswVar.h"

#include <array>
#include <cstdint>

class TLumoraCtrl;

enum class TDrawCommand : std::uint8_t {
    dcInit = 0,      // grid size (nPar3, nPar4)
    dcMoveTo = 1,    // current point (nPar1, nPar2)
    dcLineTo = 2,    // line to (nPar1, nPar2)
    dcLine = 3,      // line (nPar1, nPar2)-(nPar3, nPar4)
    dcOval = 4,      // ellipse in (nPar1, nPar2)-(nPar3, nPar4), never rotated
    dcArcRect = 5,   // bounding rectangle of the next arc
    dcArcDraw = 6,   // arc counter-clockwise from direction (nPar1, nPar2) to (nPar3, nPar4)
    dcHotSpot = 7,   // nothing
    dcColor = 8,     // foreground := colour slot nPar1
    dcPenWidth = 9,  // line width := pen slot nPar1
    dcEnd = 10,      // nothing (does not stop the walk)
};

struct TShapeElement {
    TDrawCommand nDrawCommand = TDrawCommand::dcEnd;
    std::int32_t nPar1 = 0, nPar2 = 0, nPar3 = 0, nPar4 = 0;
};

// 20 elements, numbered 1..20. Grid x to the right, y downwards on the screen, anchor (0, 0).
struct TShape {
    static constexpr int kSize = 20;
    std::array<TShapeElement, kSize> e{};
    TShapeElement& operator[](int i) { return e.at(static_cast<std::size_t>(i - 1)); }
    const TShapeElement& operator[](int i) const { return e.at(static_cast<std::size_t>(i - 1)); }
};

// Colour slot 1 or 2 (start value black) and pen slot 1 or 2 (width in pixels, start value 1).
// Another index throws std::out_of_range.
void ShapeSetColor(int nIndex, TColor nColor);
void ShapeSetPenWidth(int nIndex, int nWidth);
TColor ShapeGetColor(int nIndex);
int ShapeGetPenWidth(int nIndex);

// Clears the shape: all 20 commands dcEnd with zero parameters.
void ShapeInit(TShape& shape);

// Rotates the pixel point (nX, nY) about (nCentreX, nCentreY) in place; positive sine turns +x
// towards the bottom of the screen. Rounds halves to even.
void XYRotate(int nCentreX, int nCentreY, int& nX, double dSin, double dCos, int& nY);

// Draws the shape at world point (dX, dY) with nSizeX x nSizeY pixels for its grid, mirrored per
// axis and rotated on the screen by the angle of (dSin, dCos). Sets LineWidth and
// ColorCanvasForeground from the slots and leaves them as its last command set them.
void ShapeWDrawRotated(TLumoraCtrl& ctrl, const TShape& shape, int nSizeX, double dX, double dY, int nSizeY,
                       bool bMirrorX, bool bMirrorY, double dSin, double dCos);
void ShapeWDraw(TLumoraCtrl& ctrl, const TShape& shape, int nSizeX, double dX, double dY, int nSizeY,
                bool bMirrorX, bool bMirrorY);

// The symbol tables.
extern const TShape ShapeMemberDirection;
extern const TShape ShapeHinge;
extern const TShape ShapeSupportClamped;
extern const TShape ShapeSupportHinged;
extern const TShape ShapeSupportRollerY;
extern const TShape ShapeSupportRollerX;
extern const TShape ShapePrescDispX;
extern const TShape ShapePrescDispY;
extern const TShape ShapePrescDispRotation;
extern const TShape ShapeLegendMomentPos;
extern const TShape ShapeLegendMomentNeg;
extern const TShape ShapeLegendShearPos;
extern const TShape ShapeLegendShearNeg;
extern const TShape ShapeLegendNormalPos;
extern const TShape ShapeLegendNormalNeg;

// Builds a table element by element (used by the table definitions of the drawing units).
class TShapeBuilder {
public:
    explicit TShapeBuilder(int gridX, int gridY) { ShapeInit(s_); Add(TDrawCommand::dcInit, 0, 0, gridX, gridY); }
    TShapeBuilder& Pen(int slot) { return Add(TDrawCommand::dcPenWidth, slot); }
    TShapeBuilder& Color(int slot) { return Add(TDrawCommand::dcColor, slot); }
    TShapeBuilder& Line(int x1, int y1, int x2, int y2) { return Add(TDrawCommand::dcLine, x1, y1, x2, y2); }
    TShapeBuilder& LineTo(int x, int y) { return Add(TDrawCommand::dcLineTo, x, y); }
    TShapeBuilder& Oval(int x1, int y1, int x2, int y2) { return Add(TDrawCommand::dcOval, x1, y1, x2, y2); }
    TShapeBuilder& ArcRect(int x1, int y1, int x2, int y2) { return Add(TDrawCommand::dcArcRect, x1, y1, x2, y2); }
    TShapeBuilder& ArcDraw(int x1, int y1, int x2, int y2) { return Add(TDrawCommand::dcArcDraw, x1, y1, x2, y2); }
    TShape Done() const { return s_; }

private:
    TShapeBuilder& Add(TDrawCommand c, int a = 0, int b = 0, int d = 0, int e = 0)
    {
        s_[++n_] = {c, a, b, d, e};
        return *this;
    }
    TShape s_;
    int n_ = 0;
};

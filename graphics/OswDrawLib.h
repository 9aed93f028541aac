// Drawing helpers shared by the frame drawings: colours and fonts for the graph control, the
// screen rectangles of single items and their inverted drag marks, world/pixel rectangles.
// Pixel coordinates are those of the control's canvas; a point is inside a pixel rectangle when
// Left <= x < Right and Top <= y < Bottom.
#pragma once

#include "library/base/VekLib.h"
#include "model/OswVar.h"
#include "platform/core/Component.h"

#include <QPoint>

#include <array>
#include <vector>

class TLumoraCtrl;

// The four corners of a member load's screen outline.
using TLoadPolygon = std::array<QPoint, 4>;

// A settings colour (0x00BBGGRR, or a system colour) as the control takes it.
platform::OleColor OswOleColor(TColor color);
// Sizes the pixel line widths and symbols (ganLineWidthPixels, ganCanvasElementPixels) for the
// resolution of the device the control draws on, or for the fallback when it draws on none.
void OswSizeForCanvas(TLumoraCtrl& ctrl, int fallbackDpiX = 96, int fallbackDpiY = 96);
// Puts the control's line width and style and its canvas colours back when it goes: a paint
// handler's drawing leaves the control as it found it.
class TCanvasPenGuard {
public:
    explicit TCanvasPenGuard(TLumoraCtrl& ctrl);
    ~TCanvasPenGuard();
    TCanvasPenGuard(const TCanvasPenGuard&) = delete;
    TCanvasPenGuard& operator=(const TCanvasPenGuard&) = delete;

private:
    TLumoraCtrl& ctrl_;
    int width_, style_;
    platform::OleColor background_, foreground_;
};

// Makes the settings font the control's drawing font.
void OswChangeFontDraw(TLumoraCtrl& ctrl, const TOswFont& font);
// Pixel rectangle -> world rectangle and back, through the control's conversions.
void OswAssignSRectToWRect(TLumoraCtrl& ctrl, TWRect& w, const TRect& s);
void OswAssignWRectToSRect(TLumoraCtrl& ctrl, TRect& s, const TWRect& w);
// Left <= x < Right and Top <= y < Bottom.
bool PointInSRect(const TRect& r, int x, int y);

// The world point lies within the control's world limits (edges included).
bool IsInWorld(TLumoraCtrl& ctrl, double dX, double dY);

// Screen boxes of items at world point (dX, dY): with bHandle a 12 x 12 handle about the
// symbol's centre, else the symbol's box (sizes from ganCanvasElementPixels).
void RectNodeDrag(TLumoraCtrl& ctrl, TRect& rect, double dX, double dY);
// Kind 1 lies left of the node, the other kinds below it.
void RectSupportDrag(TLumoraCtrl& ctrl, bool bHandle, int nKind, double dX, double dY, TRect& rect);
void RectPrescDispDrag(TLumoraCtrl& ctrl, bool bHandle, int nDirection, bool bNegative, double dX, double dY,
                       TRect& rect);
void RectNodeLoadDrag(TLumoraCtrl& ctrl, bool bHandle, int nDirection, double dValue, double dX, double dY,
                      TRect& rect);
// Bounding box of the polygon, grown by 3 pixels; as handle 12 x 12 about its centre.
void RectMemberLoadDrag(TLumoraCtrl& ctrl, bool bHandle, const TLoadPolygon& polygon, TRect& rect);

// Inverted marks (raster operation 6): drawing one twice restores the picture. The caller
// brackets them with BeginDraw/EndDraw outside a paint pass.
void DrawDragNode(TLumoraCtrl& ctrl, double dX, double dY);
void DrawDragMember(TLumoraCtrl& ctrl, double dX1, double dY1, double dX2, double dY2);
void DrawDragSupport(TLumoraCtrl& ctrl, int nKind, double dX, double dY);
void DrawDragPrescDisp(TLumoraCtrl& ctrl, int nDirection, bool bNegative, double dX, double dY);
void DrawDragNodeLoad(TLumoraCtrl& ctrl, int nDirection, double dValue, double dX, double dY);
void DrawDragMemberLoad(TLumoraCtrl& ctrl, const TLoadPolygon& polygon);

// A line of world points, drawn as one polyline.
struct TWorldLine {
    std::vector<double> x, y;
    void Add(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
    void Clear()
    {
        x.clear();
        y.clear();
    }
    int Size() const { return static_cast<int>(x.size()); }
};

// Draws the line with the control's pen (nothing for fewer than 2 points).
void WDrawWorldLine(TLumoraCtrl& ctrl, TWorldLine& line);

struct TLocalMemberData;

// Local (x along, y across the member from its begin) -> world, by the geometry's direction.
void LocalToWorldFromData(const TLocalMemberData& geometry, double& dX, double& dY);

// Appends one segment of a deformed member: the polynomial D (deflection, coefficients of t^0
// to t^5, t from 0 to dSegLength) relative to the straight line from dW1 to dW2, enlarged
// dEnlarge times, along the displaced chord; t from dSegStart in steps of 1 / nSteps, or only
// the two ends when D is linear.
void DrawPolynoom(TWorldLine& line, const TLocalMemberData& chord, const std::array<double, 6>& D, double dEnlarge,
                  int nSteps, double dSegLength, double dSegEnd, double dSegStart, double dW2, double dW1);

// The graph control's dispatch members: property change handlers and methods. Members that need
// the canvas return their neutral result before the window exists.
#include "graphctl/CLumoraCtrl.h"

#include "graphctl/CLumoraAboutDlg.h"
#include "graphctl/CLumoraWnd.h"

#include <cmath>
#include <vector>

using platform::DevRect;

namespace {
// Zero, negative steps, NaN and infinities all fail this test, while 0.5 passes. SetGridX and
// SetGridY drop a refused value before touching anything, so the last good step stays in the
// property and the canvas.
bool IsValidGridStep(double v) { return std::isfinite(v) && v > 0.0; }
}  // namespace

// ---- Property change handlers ----

void CLumoraCtrl::SetHasHScrollBar(bool v)
{
    m_HasHScrollBar = v;
    ShowHScrollBar(v);
    // The property is stored in either case, but the control counts as modified only once it has a
    // window.
    if (HasWindow()) SetModified();
}

void CLumoraCtrl::SetHasVScrollBar(bool v)
{
    m_HasVScrollBar = v;
    ShowVScrollBar(v);
    if (HasWindow()) SetModified();
}

void CLumoraCtrl::SetIsGridOn(bool v)
{
    m_IsGridOn = v;
    if (m_pCanvas) m_pCanvas->SetGridOn(v);
    InvalidateWindow(true);
    SetModified();
}

// Without a window only the property is stored, and the control is not marked as modified. With
// one, the shown flag and the ruler itself change before LayoutControl, so the layout runs on the
// new state. The screen view properties and the repaint come last because they depend on that
// layout.
void CLumoraCtrl::SetHasHRuler(bool v)
{
    m_HasHRuler = v;
    if (!HasWindow() || !m_pCanvas) return;
    m_bHRulerShown = v;
    m_pHRuler->SetRulerVisible(v);
    LayoutControl(m_rcClient);
    UpdateScreenViewProperties();
    RepaintNow();
    SetModified();
}

void CLumoraCtrl::SetHasVRuler(bool v)
{
    m_HasVRuler = v;
    if (!HasWindow() || !m_pCanvas) return;
    m_bVRulerShown = v;
    m_pVRuler->SetRulerVisible(v);
    LayoutControl(m_rcClient);
    UpdateScreenViewProperties();
    RepaintNow();
    SetModified();
}

// Switching deformation off needs a new layout and a repaint; switching it on only sets the canvas
// flag. Both ways end in UpdateViewProperties, which has to come after the layout so that it sees
// the final canvas.
void CLumoraCtrl::SetIsDeformOn(bool v)
{
    m_IsDeformOn = v;
    SetModified();
    if (!m_pCanvas) return;
    m_pCanvas->SetDeformOn(v);
    if (!v) {
        LayoutControl(m_rcClient);
        InvalidateWindow(true);
    }
    UpdateViewProperties();
}

void CLumoraCtrl::SetIsSnapOn(bool v)
{
    m_IsSnapOn = v;
    if (m_pCanvas) m_pCanvas->SetSnapOn(v);
    SetModified();
}

// The vertical ruler and the canvas must turn together, or the ruler's scale would run against the
// picture. The horizontal ruler is not affected.
void CLumoraCtrl::SetIsYReversed(bool v)
{
    m_IsYReversed = v;
    SetModified();
    if (!m_pCanvas) return;
    m_pVRuler->SetRulerReversed(v);
    m_pCanvas->SetYReversed(v);
    InvalidateWindow(true);
    UpdateViewProperties();
}

void CLumoraCtrl::SetCursorType(std::int16_t v)
{
    m_CursorType = v;
    ApplyCursorType(v);
    SetModified();
}

void CLumoraCtrl::SetZoomFactor(double v)
{
    m_ZoomFactor = v;
    if (m_pCanvas) m_pCanvas->SetZoomFactor(v);
    SetModified();
}

void CLumoraCtrl::SetHRulerUnit(QString v)
{
    m_HRulerUnit = v;
    SetHRulerUnitText(v);
    SetModified();
}

void CLumoraCtrl::SetVRulerUnit(QString v)
{
    m_VRulerUnit = v;
    SetVRulerUnitText(v);
    SetModified();
}

// Makes the setter of one view edge. An unusable coordinate changes nothing, not even the modified
// flag. Without a canvas the edge is only stored; with one, ApplyView must run before
// UpdateViewProperties, so that the properties are refreshed after the new view has been applied.
#define LUMORA_VIEW_SETTER(name)                 \
    void CLumoraCtrl::Set##name(double v)        \
    {                                            \
        if (!IsUsableWorldCoordinate(v)) return; \
        m_##name = v;                            \
        SetModified();                           \
        if (!m_pCanvas) return;                  \
        ApplyView();                             \
        UpdateViewProperties();                  \
    }
// A host sets a whole view with four assignments, and with a canvas each of them calls ApplyView
// at once. The view therefore passes through mixed states of old and new edges until the last one
// is set.
LUMORA_VIEW_SETTER(WViewTop)
LUMORA_VIEW_SETTER(WViewLeft)
LUMORA_VIEW_SETTER(WViewBottom)
LUMORA_VIEW_SETTER(WViewRight)
#undef LUMORA_VIEW_SETTER

#define LUMORA_LIMITS_SETTER(name)               \
    void CLumoraCtrl::Set##name(double v)        \
    {                                            \
        if (!IsUsableWorldCoordinate(v)) return; \
        m_##name = v;                            \
        SetModified();                           \
        ApplyLimits();                           \
    }
LUMORA_LIMITS_SETTER(WLimitsTop)
LUMORA_LIMITS_SETTER(WLimitsLeft)
LUMORA_LIMITS_SETTER(WLimitsBottom)
LUMORA_LIMITS_SETTER(WLimitsRight)
#undef LUMORA_LIMITS_SETTER

void CLumoraCtrl::SetGridX(double v)
{
    if (!IsValidGridStep(v)) return;  // a step of zero or below, or not finite, is refused
    m_GridX = v;
    if (m_pCanvas) m_pCanvas->SetGridX(v);
    SetModified();
}

void CLumoraCtrl::SetGridY(double v)
{
    if (!IsValidGridStep(v)) return;
    m_GridY = v;
    if (m_pCanvas) m_pCanvas->SetGridY(v);
    SetModified();
}

// The colour is held in several places that must stay in step: the property keeps the host's
// OleColor, while slot 4 of the colour table, the ruler brush and both rulers get the converted
// device colour.
void CLumoraCtrl::SetColorRulerBackground(OleColor v)
{
    m_ColorRulerBackground = v;
    m_ColorTable[4] = Color(v);
    m_brushRuler = platform::Brush{platform::BS_SOLID, Color(v), 0};
    if (m_pHRuler) m_pHRuler->SetRulerColorBackground(Color(v));
    if (m_pVRuler) m_pVRuler->SetRulerColorBackground(Color(v));
    InvalidateWindow(true);
    SetModified();
}

void CLumoraCtrl::SetColorCanvasForeground(OleColor v)
{
    m_ColorCanvasForeground = v;
    m_ColorTable[7] = Color(v);
    // During a DXF export the host's Paint handler sets colours between figures. They go to the
    // writer for the entities that follow, and the canvas keeps the colour it had.
    if (m_bDxfWriting && m_pDxfWriter)
        m_pDxfWriter->SetColor(Color(v));
    else if (m_pCanvas)
        m_pCanvas->SetColorForeground(Color(v));
    SetModified();
}

void CLumoraCtrl::SetColorRulerForeground(OleColor v)
{
    m_ColorRulerForeground = v;
    m_ColorTable[5] = Color(v);
    if (m_pHRuler) m_pHRuler->SetRulerColorForeground(Color(v));
    if (m_pVRuler) m_pVRuler->SetRulerColorForeground(Color(v));
    SetModified();
}

void CLumoraCtrl::SetColorCanvasBackground(OleColor v)
{
    m_ColorCanvasBackground = v;
    m_ColorTable[6] = Color(v);
    if (m_pCanvas) m_pCanvas->SetColorBackground(Color(v));
    SetModified();
}

void CLumoraCtrl::SetColorGrid(OleColor v)
{
    m_ColorGrid = v;
    m_ColorTable[1] = Color(v);
    if (m_pCanvas) m_pCanvas->SetColorGrid(Color(v));
    SetModified();
}

void CLumoraCtrl::SetColorCanvasBorder(OleColor v)
{
    m_ColorCanvasBorder = v;
    m_ColorTable[3] = Color(v);
    if (m_pCanvas) m_pCanvas->SetColorBorder(Color(v));
    SetModified();
}

void CLumoraCtrl::SetLineWidth(std::int32_t v)
{
    m_LineWidth = v;
    if (m_pCanvas) m_pCanvas->SetLineWidth(v);
    SetModified();
}

void CLumoraCtrl::SetLineStyle(std::int32_t v)
{
    m_LineStyle = v;
    if (m_pCanvas) m_pCanvas->SetLineStyle(v);
    SetModified();
}

void CLumoraCtrl::SetTextAlign(std::int32_t v)
{
    // DxfText reads this member directly, so the alignment also takes effect during a DXF export.
    m_TextAlign = v;
    if (m_pCanvas) m_pCanvas->SetTextAlign(v);
    SetModified();
}

void CLumoraCtrl::SetFontDrawRotation(std::int32_t v)
{
    // The angle is in tenths of a degree: 900 turns the text by 90 degrees, and DxfText multiplies
    // by 0.1 to get degrees. During an export the stored member is all that is needed, so the
    // canvas font and the modified flag are left alone.
    m_FontDrawRotation = v;
    if (!m_pCanvas || m_bDxfWriting) return;
    // The font is copied and only its escapement replaced, which keeps face, size and the other
    // attributes. An unchanged angle does not set the font again.
    if (m_pCanvas->GetDrawFont().escapement != v) {
        platform::LogFont f = m_pCanvas->GetDrawFont();
        f.escapement = v;
        m_pCanvas->SetDrawFont(f);
    }
    SetModified();
}

// ---- Coordinate transforms ----

double CLumoraCtrl::ScreenToWorldX(std::int32_t x) { return m_pCanvas ? m_pCanvas->ScreenToWorldX(x) : 0.0; }
double CLumoraCtrl::ScreenToWorldY(std::int32_t y) { return m_pCanvas ? m_pCanvas->ScreenToWorldY(y) : 0.0; }
// The Dx and Dy forms convert distances, the X and Y forms positions. Without a canvas all of
// these transforms give 0, which a caller cannot tell from a real result of 0.
double CLumoraCtrl::ScreenToWorldDx(std::int32_t d) { return m_pCanvas ? m_pCanvas->ScreenToWorldDx(d) : 0.0; }
double CLumoraCtrl::ScreenToWorldDy(std::int32_t d) { return m_pCanvas ? m_pCanvas->ScreenToWorldDy(d) : 0.0; }
std::int32_t CLumoraCtrl::WorldToScreenX(double x) { return m_pCanvas ? m_pCanvas->WorldToScreenX(x) : 0; }
std::int32_t CLumoraCtrl::WorldToScreenY(double y) { return m_pCanvas ? m_pCanvas->WorldToScreenY(y) : 0; }
std::int32_t CLumoraCtrl::WorldToScreenDx(double d) { return m_pCanvas ? m_pCanvas->WorldToScreenDx(d) : 0; }
std::int32_t CLumoraCtrl::WorldToScreenDy(double d) { return m_pCanvas ? m_pCanvas->WorldToScreenDy(d) : 0; }

// ---- World drawing ----

void CLumoraCtrl::WDrawArc(double rx1, double ry1, double rx2, double ry2, double sx, double sy,
                           double ex, double ey)
{
    if (!m_pCanvas) return;
    // The same switch runs through the drawing methods: while m_bDxfWriting is set the figure goes
    // to the writer in world units, otherwise to the canvas. An arc does not move m_wpCurrent.
    if (m_bDxfWriting)
        DxfArc(CWorldRect(rx1, ry1, rx2, ry2), {sx, sy}, {ex, ey}, false);
    else
        m_pCanvas->WDrawArc(CWorldRect(rx1, ry1, rx2, ry2), {sx, sy}, {ex, ey});
}

void CLumoraCtrl::WDrawSetPos(double x, double y)
{
    if (!m_pCanvas) return;
    if (!m_bDxfWriting) m_pCanvas->WDrawSetPos(x, y);
    // Kept in both modes. During an export it is the only record of the pen position, because the
    // canvas is not told about the move.
    m_wpCurrent = CWorldPoint(x, y);
}

void CLumoraCtrl::WDrawLine(double x, double y)
{
    if (!m_pCanvas) return;
    // A DXF line needs both ends, so its start comes from m_wpCurrent; the canvas is given only
    // the end point.
    if (m_bDxfWriting)
        m_pDxfWriter->WriteLine(m_wpCurrent.x, m_wpCurrent.y, x, y);
    else
        m_pCanvas->WDrawLine(x, y);
    // Moving on to the end point lets successive lines join up: after WDrawSetPos(0, 0), the calls
    // WDrawLine(1, 0) and WDrawLine(1, 1) export (0, 0)-(1, 0) and (1, 0)-(1, 1).
    m_wpCurrent = CWorldPoint(x, y);
}

void CLumoraCtrl::WDrawPoint(double x, double y)
{
    if (!m_pCanvas) return;
    if (m_bDxfWriting)
        m_pDxfWriter->WritePoint(x, y);
    else
        m_pCanvas->WDrawPoint(x, y);
    // A point moves the current position too, so an exported line that follows WDrawPoint(3, 4)
    // starts at (3, 4).
    m_wpCurrent = CWorldPoint(x, y);
}

void CLumoraCtrl::WDrawOval(double x1, double y1, double x2, double y2)
{
    if (!m_pCanvas) return;
    if (m_bDxfWriting)
        DxfOval(CWorldRect(x1, y1, x2, y2));
    else
        m_pCanvas->WDrawOval(CWorldRect(x1, y1, x2, y2));
}

void CLumoraCtrl::WDrawPie(double rx1, double ry1, double rx2, double ry2, double sx, double sy,
                           double ex, double ey)
{
    if (!m_pCanvas) return;
    // The last argument makes DxfArc add the two straight edges from the ends of the arc to the
    // centre.
    if (m_bDxfWriting)
        DxfArc(CWorldRect(rx1, ry1, rx2, ry2), {sx, sy}, {ex, ey}, true);
    else
        m_pCanvas->WDrawPie(CWorldRect(rx1, ry1, rx2, ry2), {sx, sy}, {ex, ey});
}

void CLumoraCtrl::WDrawRect(double x1, double y1, double x2, double y2)
{
    if (!m_pCanvas) return;
    // The export writes four separate lines. For (0, 0, 2, 1) they run (0, 0), (0, 1), (2, 1), (2,
    // 0) and back to (0, 0), so the current position ends at the first corner.
    if (m_bDxfWriting) {
        WDrawSetPos(x1, y1);
        WDrawLine(x1, y2);
        WDrawLine(x2, y2);
        WDrawLine(x2, y1);
        WDrawLine(x1, y1);
    } else {
        m_pCanvas->WDrawRect(CWorldRect(x1, y1, x2, y2));
    }
}

void CLumoraCtrl::WDrawRoundedRect(double rx1, double ry1, double rx2, double ry2, std::int16_t ovalW,
                                   std::int16_t ovalH)
{
    // The corner oval comes in pixels.
    if (!m_pCanvas) return;
    // The oval is passed on in pixels; DxfRoundedRect converts it to world units and halves it to
    // get the corner radii.
    if (m_bDxfWriting) {
        DxfRoundedRect(CWorldRect(rx1, ry1, rx2, ry2), ovalW, ovalH);
        return;
    }
    // World corners may come in any order, and the direction of y can flip on the way to pixels,
    // so the rectangle is put in order before it is drawn.
    const DevRect r = m_pCanvas->WorldToScreenRect(rx1, ry1, rx2, ry2).normalized();
    m_pCanvas->DrawRoundedRect(r, ovalW, ovalH);
}

double CLumoraCtrl::WGetTextWidth(QString text) { return m_pCanvas ? m_pCanvas->WGetTextWidth(text) : 0.0; }
double CLumoraCtrl::WGetTextHeight(QString text) { return m_pCanvas ? m_pCanvas->WGetTextHeight(text) : 0.0; }

void CLumoraCtrl::WDrawText(double x, double y, QString text)
{
    if (!m_pCanvas) return;
    if (m_bDxfWriting)
        DxfText(x, y, text);
    else
        m_pCanvas->WDrawText(x, y, text);
}

void CLumoraCtrl::WDrawPolyLine(double* xs, double* ys, std::int16_t n)
{
    // Null arrays and counts of zero or below are ignored. The arrays must hold at least n values
    // each, since that cannot be checked here.
    if (!m_pCanvas || !xs || !ys || n <= 0) return;
    if (!m_bDxfWriting) {
        m_pCanvas->WDrawPolyLine(xs, ys, n);
        return;
    }
    // The canvas takes the two arrays as they are, but the writer wants points, so the pairs are
    // copied only for the export. The line stays open.
    std::vector<CWorldPoint> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pts[i] = CWorldPoint(xs[i], ys[i]);
    m_pDxfWriter->WritePolyline(pts.data(), n, false);
}

void CLumoraCtrl::WDrawPolygon(double* xs, double* ys, std::int16_t n)
{
    if (!m_pCanvas || !xs || !ys || n <= 0) return;
    // Unlike WDrawPolyLine, the points are built for both modes, because the canvas also takes
    // them as pairs here. In the export the closed flag joins the last point to the first.
    std::vector<CWorldPoint> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pts[i] = CWorldPoint(xs[i], ys[i]);
    if (m_bDxfWriting)
        m_pDxfWriter->WritePolyline(pts.data(), n, true);
    else
        m_pCanvas->WDrawPolygon(pts.data(), n);
}

void CLumoraCtrl::WDrawDragRect(std::int32_t thickness, double x1, double y1, double x2, double y2,
                                double x3, double y3, double x4, double y4)
{
    // Drag and focus rectangles leave no entity in a DXF file; during an export the call does
    // nothing.
    if (m_pCanvas && !m_bDxfWriting)
        m_pCanvas->WDrawDragRect(thickness, CWorldRect(x1, y1, x2, y2), CWorldRect(x3, y3, x4, y4));
}

void CLumoraCtrl::WDrawFocusRect(double x1, double y1, double x2, double y2)
{
    if (m_pCanvas && !m_bDxfWriting) m_pCanvas->WDrawFocusRect(CWorldRect(x1, y1, x2, y2));
}

void CLumoraCtrl::WDrawCircle(double cx, double cy, double r, std::int32_t style)
{
    if (!m_pCanvas) return;
    // The export returns before the fill style is set, so style has no effect there and the canvas
    // keeps its own.
    if (m_bDxfWriting) {
        m_pDxfWriter->WriteCircle(cx, cy, r);
        return;
    }
    m_pCanvas->SetFillStyle(style);  // stays in force for later figures
    // The circle is drawn as the oval in its bounding square: centre (5, 5) with radius 2 gives
    // (3, 3, 7, 7). The square is in world units, so it looks round only where the x and y scales
    // agree.
    m_pCanvas->WDrawOval(CWorldRect(cx - r, cy - r, cx + r, cy + r));
}

void CLumoraCtrl::WDrawRasterGrid(double x1, double y1, double x2, double y2, double orgX, double orgY,
                                  std::int16_t setting)
{
    if (!m_pCanvas || m_bDxfWriting) return;
    const DevRect r{m_pCanvas->WorldToScreenX(x1), m_pCanvas->WorldToScreenY(y1), m_pCanvas->WorldToScreenX(x2),
                    m_pCanvas->WorldToScreenY(y2)};
    // Hosts count raster grid settings from 1 and the canvas counts from 0, hence the minus one
    // here and in the other raster grid members.
    m_pCanvas->DrawRasterGrid(r, QPoint(m_pCanvas->WorldToScreenX(orgX), m_pCanvas->WorldToScreenY(orgY)),
                              setting - 1);
}

void CLumoraCtrl::RDrawText(double rx, double ry, QString text)
{
    // The position is a fraction of the world limits, from 0 at the left and top to 1 at the right
    // and bottom. With limits from 0 to 200 across, rx = 0.25 gives x = 50. Fractions below 0 or
    // above 1 draw nothing.
    if (!m_pCanvas || rx < 0.0 || rx > 1.0 || ry < 0.0 || ry > 1.0) return;
    WDrawText(m_WLimitsLeft + rx * (m_WLimitsRight - m_WLimitsLeft),
              m_WLimitsTop + ry * (m_WLimitsBottom - m_WLimitsTop), text);
}

void CLumoraCtrl::WDrawPointSized(double x, double y, std::int32_t d)
{
    if (!m_pCanvas) return;
    // In an export DrawPointSized turns the pixel back into world units and ends in WDrawPoint.
    // The entity is a plain point without the size d, and the current position moves to it.
    if (m_bDxfWriting)
        DrawPointSized(m_pCanvas->WorldToScreenX(x), m_pCanvas->WorldToScreenY(y), d);
    else
        m_pCanvas->DrawPointSized(m_pCanvas->WorldToScreenX(x), m_pCanvas->WorldToScreenY(y), d);
}

void CLumoraCtrl::WDrawPointSizedMM(double x, double y, double mm)
{
    if (!m_pCanvas || !std::isfinite(mm)) return;
    // Millimetres become pixels through the horizontal resolution. The clamp comes before the
    // rounding, so a huge value cannot overflow the int and a negative one counts as 0.
    int n = static_cast<int>(std::lround(std::clamp(m_pCanvas->GetResolutionX() * kInchPerMm * mm, 0.0, 10000.0)));
    // An odd size gives the point a middle pixel to centre on. A product of 7.56 rounds to 8 and
    // becomes 9, and 0 becomes 1, so the point never vanishes.
    if (n % 2 == 0) ++n;
    WDrawPointSized(x, y, n);
}

// ---- Pixel drawing ----

void CLumoraCtrl::DrawSetPos(std::int32_t x, std::int32_t y)
{
    // In an export the pixel methods convert to world units and go through the world methods, so
    // both kinds share m_wpCurrent and can be mixed. Outside an export this call leaves
    // m_wpCurrent unchanged.
    if (m_pCanvas && m_bDxfWriting)
        WDrawSetPos(m_pCanvas->ScreenToWorldX(x), m_pCanvas->ScreenToWorldY(y));
    else if (m_pCanvas)
        m_pCanvas->DrawSetPos(x, y);
}

void CLumoraCtrl::DrawLine(std::int32_t x, std::int32_t y)
{
    if (m_pCanvas && m_bDxfWriting)
        WDrawLine(m_pCanvas->ScreenToWorldX(x), m_pCanvas->ScreenToWorldY(y));
    else if (m_pCanvas)
        m_pCanvas->DrawLine(x, y);
}

void CLumoraCtrl::DrawPoint(std::int32_t x, std::int32_t y)
{
    if (m_pCanvas && m_bDxfWriting)
        WDrawPoint(m_pCanvas->ScreenToWorldX(x), m_pCanvas->ScreenToWorldY(y));
    else if (m_pCanvas)
        m_pCanvas->DrawPoint(x, y);
}

void CLumoraCtrl::DrawOval(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (m_pCanvas && m_bDxfWriting)
        DxfOval(m_pCanvas->ScreenToWorldRect(x1, y1, x2, y2));
    else if (m_pCanvas)
        m_pCanvas->DrawOval({x1, y1, x2, y2});
}

void CLumoraCtrl::DrawPie(std::int32_t rx1, std::int32_t ry1, std::int32_t rx2, std::int32_t ry2,
                          std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey)
{
    // DxfPixelArc swaps start and end when y is reversed, so the exported arc covers the same part
    // of the ellipse as on the screen.
    if (m_pCanvas && m_bDxfWriting)
        DxfPixelArc(rx1, ry1, rx2, ry2, sx, sy, ex, ey, true);
    else if (m_pCanvas)
        m_pCanvas->DrawPie({rx1, ry1, rx2, ry2}, QPoint(sx, sy), QPoint(ex, ey));
}

void CLumoraCtrl::DrawRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (m_pCanvas && m_bDxfWriting) {
        const CWorldRect w = m_pCanvas->ScreenToWorldRect(x1, y1, x2, y2);
        WDrawRect(w.x1, w.y1, w.x2, w.y2);
    } else if (m_pCanvas) {
        m_pCanvas->DrawRect({x1, y1, x2, y2});
    }
}

void CLumoraCtrl::DrawRoundedRect(std::int32_t rx1, std::int32_t ry1, std::int32_t rx2, std::int32_t ry2,
                                  std::int32_t ovalW, std::int32_t ovalH)
{
    if (m_pCanvas && m_bDxfWriting)
        DxfRoundedRect(m_pCanvas->ScreenToWorldRect(rx1, ry1, rx2, ry2), ovalW, ovalH);
    else if (m_pCanvas)
        m_pCanvas->DrawRoundedRect({rx1, ry1, rx2, ry2}, ovalW, ovalH);
}

void CLumoraCtrl::DrawText(std::int32_t x, std::int32_t y, QString text)
{
    if (m_pCanvas && m_bDxfWriting) {
        double wy = m_pCanvas->ScreenToWorldY(y);
        if (!m_pCanvas->GetYReversed()) wy -= WGetTextHeight(text);
        DxfText(m_pCanvas->ScreenToWorldX(x), wy, text);
    } else if (m_pCanvas) {
        m_pCanvas->DrawText(x, y, text);
    }
}

std::int32_t CLumoraCtrl::GetTextWidth(QString text)
{
    if (!m_pCanvas) return 0;
    // In an export the world width is converted back to pixels with the scale of the running
    // output, so a host that lays out text in pixels gets sizes that match the exported
    // coordinates.
    return m_bDxfWriting ? m_pCanvas->WorldToScreenDx(WGetTextWidth(text)) : m_pCanvas->GetTextWidth(text);
}

std::int32_t CLumoraCtrl::GetTextHeight(QString text)
{
    if (!m_pCanvas) return 0;
    return m_bDxfWriting ? m_pCanvas->WorldToScreenDy(WGetTextHeight(text)) : m_pCanvas->GetTextHeight(text);
}

void CLumoraCtrl::DrawPolygon(std::int32_t* xs, std::int32_t* ys, std::int16_t n)
{
    if (!m_pCanvas || !xs || !ys || n <= 0) return;
    std::vector<QPoint> pts(static_cast<std::size_t>(n));
    if (m_bDxfWriting) {
        DxfPixelPolyline(xs, ys, n, true);
        return;
    }
    for (int i = 0; i < n; ++i) pts[i] = QPoint(xs[i], ys[i]);
    m_pCanvas->DrawPolygon(pts.data(), n);
}

void CLumoraCtrl::DrawPolyLine(std::int32_t* xs, std::int32_t* ys, std::int16_t n)
{
    if (!m_pCanvas || !xs || !ys || n <= 0) return;
    std::vector<QPoint> pts(static_cast<std::size_t>(n));
    if (m_bDxfWriting) {
        DxfPixelPolyline(xs, ys, n, false);
        return;
    }
    for (int i = 0; i < n; ++i) pts[i] = QPoint(xs[i], ys[i]);
    m_pCanvas->DrawPolyLine(pts.data(), n);
}

void CLumoraCtrl::DrawArc(std::int32_t rx1, std::int32_t ry1, std::int32_t rx2, std::int32_t ry2,
                          std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey)
{
    if (m_pCanvas && m_bDxfWriting)
        DxfPixelArc(rx1, ry1, rx2, ry2, sx, sy, ex, ey, false);
    else if (m_pCanvas)
        m_pCanvas->DrawArc({rx1, ry1, rx2, ry2}, QPoint(sx, sy), QPoint(ex, ey));
}

void CLumoraCtrl::DrawFocusRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (m_pCanvas && !m_bDxfWriting) m_pCanvas->DrawFocusRect({x1, y1, x2, y2});
}

void CLumoraCtrl::DrawDragRect(std::int32_t thickness, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2, std::int32_t x3, std::int32_t y3, std::int32_t x4,
                               std::int32_t y4)
{
    if (m_pCanvas && !m_bDxfWriting) m_pCanvas->DrawDragRect(thickness, {x1, y1, x2, y2}, {x3, y3, x4, y4});
}

void CLumoraCtrl::DrawCircle(std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t style)
{
    if (!m_pCanvas) return;
    if (m_bDxfWriting) {
        // A DXF circle has a single radius, so the pixel radius is converted with the horizontal
        // scale alone.
        m_pDxfWriter->WriteCircle(m_pCanvas->ScreenToWorldX(cx), m_pCanvas->ScreenToWorldY(cy),
                                  m_pCanvas->ScreenToWorldDx(r));
        return;
    }
    m_pCanvas->SetFillStyle(style);
    m_pCanvas->DrawOval({cx - r, cy - r, cx + r, cy + r});
}

void CLumoraCtrl::DrawRasterGrid(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::int32_t orgX, std::int32_t orgY, std::int16_t setting)
{
    if (m_pCanvas && !m_bDxfWriting) m_pCanvas->DrawRasterGrid({x1, y1, x2, y2}, QPoint(orgX, orgY), setting - 1);
}

void CLumoraCtrl::DrawPointSized(std::int32_t x, std::int32_t y, std::int32_t d)
{
    if (m_pCanvas && m_bDxfWriting)
        WDrawPoint(m_pCanvas->ScreenToWorldX(x), m_pCanvas->ScreenToWorldY(y));
    else if (m_pCanvas)
        m_pCanvas->DrawPointSized(x, y, d);
}

void CLumoraCtrl::DrawPointSizedMM(std::int32_t x, std::int32_t y, double mm)
{
    if (!m_pCanvas || !std::isfinite(mm)) return;
    // Sized like WDrawPointSizedMM: clamped, rounded, then made odd, so the result lies between 1
    // and 10001 pixels.
    int n = static_cast<int>(std::lround(std::clamp(m_pCanvas->GetResolutionX() * kInchPerMm * mm, 0.0, 10000.0)));
    if (n % 2 == 0) ++n;
    DrawPointSized(x, y, n);
}

// ---- Drawing state ----

std::int16_t CLumoraCtrl::BeginDraw()
{
    // Only one output may hold m_pDrawDC. A second BeginDraw, or one made from the Paint event of
    // a DXF export, gets 0 and changes nothing.
    if (!m_pCanvas || m_pDrawDC) return 0;
    DrawDevice* dc = GetWindowDC();
    if (!dc) return 0;
    // The device is held from here until EndDraw gives it back, so each successful start needs its
    // EndDraw. Until then DXFWriteFile refuses to run.
    m_pDrawDC = dc;
    return static_cast<std::int16_t>(m_pCanvas->BeginDraw(dc));
}

std::int16_t CLumoraCtrl::EndDraw()
{
    if (!m_pCanvas) return 0;
    // The canvas must finish before its device is released. The member is cleared ahead of
    // ReleaseWindowDC, so the control no longer counts as drawing while the release runs.
    const int r = m_pCanvas->EndDraw();
    if (m_pDrawDC) {
        DrawDevice* dc = m_pDrawDC;
        m_pDrawDC = nullptr;
        ReleaseWindowDC(dc);
    }
    return static_cast<std::int16_t>(r);
}

std::int32_t CLumoraCtrl::GetROP2() { return m_pCanvas ? m_pCanvas->GetROP2() : 0; }
std::int32_t CLumoraCtrl::SetROP2(std::int32_t mode) { return m_pCanvas ? m_pCanvas->SetROP2(mode) : 0; }
std::int32_t CLumoraCtrl::SetBkMode(std::int32_t mode) { return m_pCanvas ? m_pCanvas->SetBkMode(mode) : 0; }
std::int32_t CLumoraCtrl::GetBkMode() { return m_pCanvas && !m_bDxfWriting ? m_pCanvas->GetBkMode() : 0; }

std::int16_t CLumoraCtrl::SetFillStyle(std::int32_t style)
{
    // The result is 0 in every case, so it does not tell whether the style was taken or was
    // ignored for want of a canvas or during an export.
    if (m_pCanvas && !m_bDxfWriting) m_pCanvas->SetFillStyle(style);
    return 0;
}

std::int16_t CLumoraCtrl::SetHatchStyle(std::int32_t style, OleColor color)
{
    if (m_pCanvas && !m_bDxfWriting) m_pCanvas->SetHatchStyle(style, Color(color));
    return 0;
}

void CLumoraCtrl::ChangeCursor(std::int16_t selection, std::int32_t cursor)
{
    if (m_pCanvas) m_pCanvas->ChangeCursor(selection, cursor);
}

// Without a canvas both clipping members answer true, whatever was asked for.
bool CLumoraCtrl::SetClipWorld(bool on) { return m_pCanvas ? m_pCanvas->SetClipWorld(on) : true; }
bool CLumoraCtrl::GetClipWorld() { return m_pCanvas ? m_pCanvas->GetClipWorld() : true; }
// Here -1 stands for a missing canvas, which keeps that case apart from style 0.
std::int32_t CLumoraCtrl::GetFillStyle() { return m_pCanvas ? m_pCanvas->GetFillStyle() : -1; }
std::int32_t CLumoraCtrl::GetHatchStyle() { return m_pCanvas ? m_pCanvas->GetHatchStyle() : -1; }

platform::OleColor CLumoraCtrl::GetHatchColor()
{
    return m_pCanvas ? OleColor{m_pCanvas->GetHatchColor()} : OleColor{0xFFFFFFFFu};
}

// ---- Printing settings, raster grid ----

std::int16_t CLumoraCtrl::GetPrintRuler() { return m_nPrintRuler; }

std::int16_t CLumoraCtrl::SetPrintRuler(std::int16_t v)
{
    // A value out of range is ignored, and the answer is the setting now in force: with 2 set, a
    // call with 9 returns 2.
    if (v >= 0 && v <= 5) m_nPrintRuler = v;
    return m_nPrintRuler;
}

std::int16_t CLumoraCtrl::GetPrintBehaviour() { return m_nPrintBehaviour; }

std::int16_t CLumoraCtrl::SetPrintBehaviour(std::int16_t v)
{
    if (v >= 0 && v <= 2) m_nPrintBehaviour = v;
    return m_nPrintBehaviour;
}

std::int16_t CLumoraCtrl::SetRasterGridLineWidth(std::int16_t setting, std::int16_t thin, std::int16_t thick)
{
    return m_pCanvas ? static_cast<std::int16_t>(m_pCanvas->SetRasterGridLineWidth(setting - 1, thin, thick)) : -1;
}

std::int16_t CLumoraCtrl::GetRasterGridLineWidth(std::int16_t setting, std::int16_t* thin, std::int16_t* thick)
{
    if (!m_pCanvas) return -1;
    // The canvas fills ints while the host passes 16-bit variables, so locals stand in between.
    // The host's variables are written only when the canvas reports 0, and either pointer may be
    // null.
    int a = 0, b = 0;
    const int r = m_pCanvas->GetRasterGridLineWidth(setting - 1, &a, &b);
    if (r == 0) {
        if (thin) *thin = static_cast<std::int16_t>(a);
        if (thick) *thick = static_cast<std::int16_t>(b);
    }
    return static_cast<std::int16_t>(r);
}

std::int16_t CLumoraCtrl::SetRasterGridX(std::int16_t setting, std::int16_t small, std::int16_t large)
{
    return m_pCanvas ? static_cast<std::int16_t>(m_pCanvas->SetRasterGridX(setting - 1, small, large)) : -1;
}

std::int16_t CLumoraCtrl::SetRasterGridY(std::int16_t setting, std::int16_t small, std::int16_t large)
{
    return m_pCanvas ? static_cast<std::int16_t>(m_pCanvas->SetRasterGridY(setting - 1, small, large)) : -1;
}

std::int16_t CLumoraCtrl::GetRasterGridX(std::int16_t setting, std::int16_t* small, std::int16_t* large)
{
    if (!m_pCanvas) return -1;
    int a = 0, b = 0;
    const int r = m_pCanvas->GetRasterGridX(setting - 1, &a, &b);
    if (r == 0) {
        if (small) *small = static_cast<std::int16_t>(a);
        if (large) *large = static_cast<std::int16_t>(b);
    }
    return static_cast<std::int16_t>(r);
}

std::int16_t CLumoraCtrl::GetRasterGridY(std::int16_t setting, std::int16_t* small, std::int16_t* large)
{
    if (!m_pCanvas) return -1;
    int a = 0, b = 0;
    const int r = m_pCanvas->GetRasterGridY(setting - 1, &a, &b);
    if (r == 0) {
        if (small) *small = static_cast<std::int16_t>(a);
        if (large) *large = static_cast<std::int16_t>(b);
    }
    return static_cast<std::int16_t>(r);
}

bool CLumoraCtrl::SetPrintRasterGridOn(bool on)
{
    if (!m_pCanvas) return false;
    m_pCanvas->SetPrintRasterGridOn(on);
    // The answer is read back from the canvas, so it is the state now in force, not the previous
    // one as with the exponent notation setters.
    return m_pCanvas->GetPrintRasterGridOn();
}

bool CLumoraCtrl::GetPrintRasterGridOn() { return m_pCanvas ? m_pCanvas->GetPrintRasterGridOn() : false; }
bool CLumoraCtrl::IsPrinting() { return m_pCanvas ? m_pCanvas->IsPrinting() : false; }

// ---- Scroll bars, rulers, origin, version ----

std::int16_t CLumoraCtrl::SetHScrollBarState(std::int16_t state)
{
    // The state is stored without a range check and the previous one handed back, so a caller can
    // restore it later. Nothing is shown or hidden here.
    const std::int16_t old = m_nHScrollState;
    m_nHScrollState = state;
    return old;
}

std::int16_t CLumoraCtrl::GetHScrollBarState() { return m_nHScrollState; }

std::int16_t CLumoraCtrl::SetVScrollBarState(std::int16_t state)
{
    const std::int16_t old = m_nVScrollState;
    m_nVScrollState = state;
    return old;
}

std::int16_t CLumoraCtrl::GetVScrollBarState() { return m_nVScrollState; }

bool CLumoraCtrl::SetHRulerExponentNotation(bool on)
{
    // False means either that there is no ruler yet or that the notation was off before.
    if (!m_pHRuler) return false;
    const bool old = m_pHRuler->m_bExponentNotation;
    m_pHRuler->m_bExponentNotation = on;
    RedrawHRuler();
    return old;
}

bool CLumoraCtrl::GetHRulerExponentNotation() { return m_pHRuler ? m_pHRuler->m_bExponentNotation : false; }
bool CLumoraCtrl::GetVRulerExponentNotation() { return m_pVRuler ? m_pVRuler->m_bExponentNotation : false; }

bool CLumoraCtrl::SetVRulerExponentNotation(bool on)
{
    if (!m_pVRuler) return false;
    const bool old = m_pVRuler->m_bExponentNotation;
    m_pVRuler->m_bExponentNotation = on;
    RedrawVRuler();
    return old;
}

double CLumoraCtrl::GetOriginX() { return m_pCanvas ? m_pCanvas->GetGridOrigin().x : 0.0; }
double CLumoraCtrl::GetOriginY() { return m_pCanvas ? m_pCanvas->GetGridOrigin().y : 0.0; }

double CLumoraCtrl::SetOriginX(double v)
{
    // The canvas takes the origin as a pair, so the other coordinate is read and passed back
    // unchanged. A value that is not finite is ignored, and the caller gets the origin in force.
    if (m_pCanvas && std::isfinite(v)) m_pCanvas->SetGridOrigin({v, m_pCanvas->GetGridOrigin().y});
    return GetOriginX();
}

double CLumoraCtrl::SetOriginY(double v)
{
    if (m_pCanvas && std::isfinite(v)) m_pCanvas->SetGridOrigin({m_pCanvas->GetGridOrigin().x, v});
    return GetOriginY();
}

QString CLumoraCtrl::GetVersion() { return m_sVersion; }

void CLumoraCtrl::Refresh() { RepaintNow(); }

void CLumoraCtrl::AboutBox()
{
    // The dialog's parent is the control window, or null before that exists. The call returns only
    // when the dialog is closed; exec runs its own event loop, so the window can still be painted
    // meanwhile.
    CLumoraAboutDlg dlg(m_pWnd);
    dlg.exec();
}

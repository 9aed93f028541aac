// Canvas engine of the graph control: transform, view, limits, scales, drawing state and
// primitives, grid and snap, cross-hair, mouse zoom modes, scrolling and the raster grid.
#include "graphctl/CGraphCanvas.h"

#include "platform/gui/SysColor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using platform::Brush;
using platform::DevRect;
using platform::Pen;

namespace {

// World-to-pixel: truncated toward zero, kept inside a range that integer pixels can hold.
inline int ToPixel(double v)
{
    // NaN and the infinities fail these comparisons and fall through to the finite check, where
    // they become 0. Ordinary values leave here without the slower clamp.
    if (v > -1.0e9 && v < 1.0e9) return static_cast<int>(v);  // truncated toward zero
    if (!std::isfinite(v)) return 0;
    constexpr double kMax = 1.0e9;
    // The bound of 1e9 lies well inside a 32-bit int, so the cast is defined and callers can still
    // add an origin offset without overflow.
    return static_cast<int>(std::trunc(std::clamp(v, -kMax, kMax)));
}

// NaN, infinity, zero and negative steps are refused, because grid steps are used as divisors in
// ClampView, Snap and DrawGrid.
bool IsValidStep(double step) { return std::isfinite(step) && step > 0.0; }

}  // namespace

// The view and the limits both start as the canvas rectangle, so one world unit is one pixel at
// first. m_Limits copies m_View in the initialiser list, which needs m_View to be declared before
// it in the class.
CGraphCanvas::CGraphCanvas(ICanvasOwner* owner, const DevRect& canvasRect, int cursorZoomRect,
                           int cursorZoomPoint)
    : m_pOwner(owner), m_rcCanvas(canvasRect), m_rcTransform(canvasRect),
      m_ptOrigin(canvasRect.left, canvasRect.top),
      m_View(canvasRect.left, canvasRect.top, canvasRect.right, canvasRect.bottom),
      m_Limits(m_View),
      m_clrBackground(platform::sysColor(platform::COLOR_WINDOW)),
      m_clrForeground(platform::sysColor(platform::COLOR_WINDOWTEXT)),
      m_clrGrid(platform::sysColor(platform::COLOR_WINDOWTEXT)),
      m_clrBorder(platform::sysColor(platform::COLOR_BTNSHADOW)),
      m_clrSpare(platform::sysColor(platform::COLOR_WINDOWTEXT))
{
    // Slots 1 and 2 match the cursor modes that ZoomRect and ZoomPoint set; slot 0 is the cursor
    // outside the zoom modes.
    m_hCursors[1] = cursorZoomRect;
    m_hCursors[2] = cursorZoomPoint;
    if (m_pOwner) {
        // A resolution that is not positive is ignored and the default stays, since every
        // transform divides or multiplies by it.
        if (const int x = m_pOwner->WindowLogPixelsX(); x > 0) m_nResX = x;
        if (const int y = m_pOwner->WindowLogPixelsY(); y > 0) m_nResY = y;
    }
    m_fontDraw.face = QStringLiteral("Arial");
    // Ten points converted to pixels; the negative sign asks for character height rather than cell
    // height. At 96 pixels per inch, 10 * 96 / 72 = 13.3, which gives -13.
    m_fontDraw.height = -static_cast<int>(std::lround(10.0 * m_nResY / 72.0));
    m_brushFill = Brush{platform::BS_SOLID, m_clrBackground, 0};
    m_brushBorder = Brush{platform::BS_SOLID, m_clrBorder, 0};
    m_penDraw = Pen{m_nLineStyle, m_nLineWidth, m_clrForeground};
    m_penGrid = Pen{platform::PS_SOLID, 1, m_clrGrid};
    m_penCrossHair = Pen{platform::PS_SOLID, 1, m_clrForeground};
    m_ptCrossHair = QPoint(canvasRect.left + canvasRect.width() / 2,
                           canvasRect.top + canvasRect.height() / 2);
    m_rcCrossHair = canvasRect;
    // RecomputeView must come first: it settles the scale and the view's size, and ClampView then
    // places a view of that size and works out the grid start.
    RecomputeView();
    ClampView();
    m_bClipWorld = true;
}

// ---- Drawing state ----

void CGraphCanvas::SetColorBackground(ColorRef c)
{
    m_clrBackground = c;
    // The whole brush is replaced, so a hatch or other style set before is dropped and the fill
    // becomes solid. DrawPointSized counts on this to fill its dots.
    m_brushFill = Brush{platform::BS_SOLID, c, 0};
    if (m_pDC) {
        m_pDC->selectBrush(m_brushFill);
        // With no output pass open just the members change, and BeginOutput hands them to the
        // device later.
        m_pDC->setBkColor(c);
    }
}

void CGraphCanvas::SetColorForeground(ColorRef c)
{
    m_clrForeground = c;
    ApplyDrawPen();
}

void CGraphCanvas::SetColorGrid(ColorRef c)
{
    m_clrGrid = c;
    // The grid pen is not selected here; EndOutput selects it around its DrawGrid call.
    m_penGrid = Pen{platform::PS_SOLID, 1, c};
}

void CGraphCanvas::SetColorBorder(ColorRef c)
{
    m_clrBorder = c;
    m_brushBorder = Brush{platform::BS_SOLID, c, 0};
}

void CGraphCanvas::SetLineStyle(int style)
{
    m_nLineStyle = style;
    ApplyDrawPen();
}

void CGraphCanvas::SetLineWidth(int width)
{
    m_nLineWidth = width;
    ApplyDrawPen();
}

// The pen is rebuilt from style, width and foreground colour together, so a change to one of them
// keeps the other two. The text colour follows the foreground in the same step.
void CGraphCanvas::ApplyDrawPen()
{
    m_penDraw = Pen{m_nLineStyle, m_nLineWidth, m_clrForeground};
    if (m_pDC) {
        m_pDC->selectPen(m_penDraw);
        m_pDC->setTextColor(m_clrForeground);
    }
}

// These four pass straight to the device and store nothing in the canvas. Outside an output pass
// they return 0 and a mode given to them is lost.
int CGraphCanvas::GetROP2() const { return m_pDC ? m_pDC->rop2() : 0; }
int CGraphCanvas::SetROP2(int mode) { return m_pDC ? m_pDC->setROP2(mode) : 0; }
int CGraphCanvas::GetBkMode() const { return m_pDC ? m_pDC->bkMode() : 0; }
int CGraphCanvas::SetBkMode(int mode) { return m_pDC ? m_pDC->setBkMode(mode) : 0; }

int CGraphCanvas::SetFillStyle(int style)
{
    // Outside an output pass the style is not remembered. The return value is 0 on both paths, so
    // it does not tell a caller whether the style was taken.
    if (!m_pDC) return 0;
    Brush b = m_brushFill;
    b.style = style;
    // The last hatch pattern is put back when the style returns to hatched, because
    // SetColorBackground may have reset it in between.
    if (style == platform::BS_HATCHED) b.hatch = m_nHatchStyle;
    m_brushFill = b;
    m_pDC->selectBrush(m_brushFill);
    return 0;
}

int CGraphCanvas::GetFillStyle() const { return m_pDC ? m_brushFill.style : -1; }

int CGraphCanvas::SetHatchStyle(int style, ColorRef color)
{
    if (!m_pDC) return 0;
    m_nHatchStyle = style;
    Brush b = m_brushFill;  // the style stays: on a solid brush only the colour changes
    b.hatch = style;
    b.color = color;
    m_brushFill = b;
    m_pDC->selectBrush(m_brushFill);
    return 0;
}

// -1 stands for "no output pass open", which a caller can tell apart from hatch style 0.
int CGraphCanvas::GetHatchStyle() const { return m_pDC ? m_brushFill.hatch : -1; }
CGraphCanvas::ColorRef CGraphCanvas::GetHatchColor() const { return m_pDC ? m_brushFill.color : 0; }

// ---- Cross-hair and cursors ----

void CGraphCanvas::SetCrossHair(bool on)
{
    if (on != m_bCrossHairOn) {
        // Drawn once by inversion while the old flag holds: removes a visible cross-hair.
        if (m_pDC) DrawCrossHair(m_pDC);
        else ToggleCrossHair();
    }
    // The flag changes last: DrawCrossHair returns at once when it is false, so clearing it
    // earlier would leave the old lines on the screen.
    m_bCrossHairOn = on;
}

void CGraphCanvas::ChangeCursor(int mode, int cursor)
{
    // Other modes are ignored, which keeps the write inside the three cursor slots.
    if (mode >= 0 && mode <= 2) m_hCursors[mode] = cursor;
}

void CGraphCanvas::UpdateCursor()
{
    const int mode = (m_nCursorMode >= 0 && m_nCursorMode <= 2) ? m_nCursorMode : 0;
    if (m_pOwner) m_pOwner->ShowCursor(m_hCursors[mode]);
}

// Draws straight to the window, outside a paint pass. Drawing inverts pixels, so a second call at
// the same position removes the cross-hair. The device is handed back to the owner on the path
// that obtained it.
void CGraphCanvas::ToggleCrossHair()
{
    if (!m_bCrossHairOn || !m_pOwner) return;
    if (DrawDevice* dc = m_pOwner->GetWindowDC()) {
        DrawCrossHair(dc);
        m_pOwner->ReleaseWindowDC(dc);
    }
}

void CGraphCanvas::DrawCrossHair(DrawDevice* dc)
{
    // Every caller may call this freely, since the flag, a null device and a canvas of four pixels
    // or less are all handled here.
    if (m_rcCanvas.width() <= 4 || m_rcCanvas.height() <= 4 || !dc || !m_bCrossHairOn) return;
    const DevRect saved = dc->clipBox();
    dc->combineClipRect(m_rcCanvas, platform::RGN_AND);
    const Pen oldPen = dc->selectPen(m_penCrossHair);
    // R2_NOT inverts what is already on the screen, whatever the pen colour, so the same two lines
    // drawn twice restore the picture. Position and rectangle must therefore not change between
    // drawing and removing.
    const int oldRop = dc->setROP2(platform::R2_NOT);
    const QPoint oldPos = dc->currentPosition();
    const QLine hair[] = {{m_rcCrossHair.left, m_ptCrossHair.y(), m_rcCrossHair.right, m_ptCrossHair.y()},
                          {m_ptCrossHair.x(), m_rcCrossHair.top, m_ptCrossHair.x(), m_rcCrossHair.bottom}};
    dc->lineSegments(hair, 2);
    dc->moveTo(oldPos.x(), oldPos.y());
    dc->setROP2(oldRop);
    // The narrowed region lies inside the saved box, so the union of the two is the saved box
    // again.
    dc->combineClipRect(saved, platform::RGN_OR);
    dc->selectPen(oldPen);
}

// ---- Geometry ----

CWorldRect CGraphCanvas::SetView(const CWorldRect& view)
{
    // An unusable view is ignored. The view returned is the one in force, which can differ from
    // the request because RecomputeView bounds the scale and ClampView moves the view towards the
    // limits.
    if (view.IsUsable()) {
        m_View = view;
        RecomputeView();
        ClampView();
    }
    return m_View;
}

CWorldRect CGraphCanvas::SetLimits(const CWorldRect& limits)
{
    if (limits.IsUsable()) {
        m_Limits = limits;
        // ClampView moves the view and refreshes the grid start; the scale is not touched here.
        ClampView();
        if (m_pOwner) m_pOwner->InvalidateWindow(false);
    }
    return m_Limits;
}

void CGraphCanvas::SetCanvasRect(const DevRect& r)
{
    m_rcCanvas = r;
    // A canvas under five pixels, such as a collapsed window, is stored but not used for the
    // transform, so the last workable scale and view survive until the window grows again.
    if (r.width() < 5 || r.height() < 5) return;
    m_rcTransform = r;
    // The view's size follows the new pixel size at the old scale, so a larger window shows more
    // of the world instead of stretching it. This has to run before RecomputeView, which derives
    // the scale from the view.
    m_View.SetWidth(ScreenToWorldDx(r.width()));
    m_View.SetHeight(ScreenToWorldDy(r.height()));
    RecomputeView();
    ClampView();
}

// Scales are world units per inch. One inch may show from a thousandth of the limits' size up to
// five times that size: limits 960 wide allow 0.96 to 4800.
void CGraphCanvas::ComputeScaleBounds()
{
    const double w = m_Limits.Width(), h = m_Limits.Height();
    m_dMinScaleX = 0.001 * w;
    m_dMaxScaleX = 5.0 * w;
    m_dMinScaleY = 0.001 * h;
    m_dMaxScaleY = 5.0 * h;
    // Limits of zero size would give an upper bound of 0 and so a zero scale, by which
    // WorldToScreenX and its relatives divide.
    if (m_dMaxScaleX == 0.0) m_dMaxScaleX = 1.0;
    if (m_dMaxScaleY == 0.0) m_dMaxScaleY = 1.0;
}

// Derives the scale from the view's size and the canvas size in inches, bounds it, then resizes
// the view about its centre so that view, scale and canvas agree again. The view's position is not
// held to the limits here; that is ClampView's work.
void CGraphCanvas::RecomputeView()
{
    // A view without height or width would give a scale of zero, so it gets a tiny size first.
    if (IsNearlyZero(m_View.Height())) m_View.SetHeight(0.00001);
    if (IsNearlyZero(m_View.Width())) m_View.SetWidth(0.00001);
    const double wIn = static_cast<double>(m_rcTransform.width()) / m_nResX;
    const double hIn = static_cast<double>(m_rcTransform.height()) / m_nResY;
    ComputeScaleBounds();
    // A canvas of zero size has no inches to divide by, so the scale falls back to 1.
    double sx = wIn == 0.0 ? 1.0 : m_View.Width() / wIn;
    double sy = hIn == 0.0 ? 1.0 : m_View.Height() / hIn;
    sx = std::fabs(std::min(std::max(sx, m_dMinScaleX), m_dMaxScaleX));
    sy = std::fabs(std::min(std::max(sy, m_dMinScaleY), m_dMaxScaleY));
    // With equal axes the larger scale wins, so the whole requested view stays visible. A 1000 by
    // 1000 view on a 10 by 5 inch canvas gives 100 and 200; both become 200 and the view grows to
    // 2000 by 1000.
    if (!m_bDeform) sx = sy = std::max(sx, sy);
    m_dScaleX = sx;
    m_dScaleY = sy;
    const double newW = wIn * sx;
    // Half the growth goes to each side, which keeps the centre. Growing from 0..1000 to a width
    // of 2000 gives -500..1500. The old width is read here, so x2 must be set afterwards.
    m_View.x1 -= (newW - m_View.Width()) / 2.0;
    m_View.x2 = m_View.x1 + newW;
    const double newH = hIn * sy;
    m_View.y1 -= (newH - m_View.Height()) / 2.0;
    m_View.y2 = m_View.y1 + newH;
    // Rounding can leave the view a hair larger than the limits, and ClampView would then take its
    // branch for oversized views. Taking over the limits' exact size avoids that.
    if (IsNearlyZero(m_Limits.Height() - m_View.Height())) m_View.SetHeight(m_Limits.Height());
    if (IsNearlyZero(m_Limits.Width() - m_View.Width())) m_View.SetWidth(m_Limits.Width());
}

void CGraphCanvas::ClampView()
{
    // The width is taken before x1 moves and is put back through x2 at the end, so clamping shifts
    // the view and never resizes it.
    const double w = m_View.Width(), W = m_Limits.Width();
    if (w > W) {
        // A view wider than the limits is centred on them: limits 0..100 and a width of 140 give
        // -20..120.
        m_View.x1 = m_Limits.x1 - (w - W) / 2.0;
    } else {
        // The tests use the edges from before the move. As the view is no wider than the limits,
        // at most one edge can stick out: limits 0..100 and view 80..120 give x1 = 100 - 40 = 60.
        const double oldX1 = m_View.x1, oldX2 = m_View.x2;
        if (m_Limits.x1 > oldX1) m_View.x1 = m_Limits.x1;
        if (m_Limits.x2 < oldX2) m_View.x1 = m_Limits.x2 - w;
    }
    m_View.x2 = m_View.x1 + w;

    const double h = m_View.Height(), H = m_Limits.Height();
    if (h > H) {
        m_View.y1 = m_Limits.y1 - (h - H) / 2.0;
    } else {
        const double oldY1 = m_View.y1, oldY2 = m_View.y2;
        if (m_Limits.y1 > oldY1) m_View.y1 = m_Limits.y1;
        if (m_Limits.y2 < oldY2) m_View.y1 = m_Limits.y2 - h;
    }
    m_View.y2 = m_View.y1 + h;

    // Grid start: the first grid point at or after the low corner of the limits and then of the
    // view, computed directly instead of stepping there.
    auto start = [](double origin, double step, double limitsLow, double viewLow) {
        if (!IsValidStep(step)) return origin;
        // With origin 0, step 10, limits from 5 and a view from 23, the first line gives 10 and
        // the next one 30.
        double s = origin + std::ceil((limitsLow - origin) / step) * step;
        if (viewLow > s) s = origin + std::ceil((viewLow - origin) / step) * step;
        // A huge distance divided by a tiny step can overflow, in which case the grid's origin
        // serves as the start.
        return std::isfinite(s) ? s : origin;
    };
    m_wpGridStart.x = start(m_wpGridOrigin.x, m_dGridX, m_Limits.x1, m_View.x1);
    m_wpGridStart.y = start(m_wpGridOrigin.y, m_dGridY, m_Limits.y1, m_View.y1);
}

double CGraphCanvas::SetScaleX(double s)
{
    // The scale is bounded first, and the view is then rebuilt around its centre. At a canvas
    // width of 10 inches, a scale of 50 makes the view 500 units wide.
    s = std::min(std::max(s, m_dMinScaleX), m_dMaxScaleX);
    const double wIn = static_cast<double>(m_rcTransform.width()) / m_nResX;
    const double hIn = static_cast<double>(m_rcTransform.height()) / m_nResY;
    const double cx = (m_View.x1 + m_View.x2) / 2.0;
    m_View.x1 = cx - wIn * s / 2.0;
    m_View.x2 = m_View.x1 + wIn * s;
    // With equal axes the height must follow the same scale; otherwise RecomputeView would take
    // the larger of the two and could undo a smaller X scale.
    if (!m_bDeform) {
        const double cy = (m_View.y1 + m_View.y2) / 2.0;
        m_View.y1 = cy - hIn * s / 2.0;
        m_View.y2 = m_View.y1 + hIn * s;
    }
    RecomputeView();
    // The scale returned is the one RecomputeView settled on, which may differ from the argument.
    return m_dScaleX;
}

double CGraphCanvas::SetScaleY(double s)
{
    s = std::min(std::max(s, m_dMinScaleY), m_dMaxScaleY);
    const double wIn = static_cast<double>(m_rcTransform.width()) / m_nResX;
    const double hIn = static_cast<double>(m_rcTransform.height()) / m_nResY;
    const double cy = (m_View.y1 + m_View.y2) / 2.0;
    m_View.y1 = cy - hIn * s / 2.0;
    m_View.y2 = m_View.y1 + hIn * s;
    // The width follows for the same reason as the height does in SetScaleX.
    if (!m_bDeform) {
        const double cx = (m_View.x1 + m_View.x2) / 2.0;
        m_View.x1 = cx - wIn * s / 2.0;
        m_View.x2 = m_View.x1 + wIn * s;
    }
    RecomputeView();
    return m_dScaleY;
}

double CGraphCanvas::SetScale(double s)
{
    s = std::min(std::max(s, m_dMinScaleX), m_dMaxScaleX);
    // The Y bounds are applied last, so they win where the two ranges do not overlap.
    // RecomputeView then applies each axis's own bounds again.
    s = std::min(std::max(s, m_dMinScaleY), m_dMaxScaleY);
    const double wIn = static_cast<double>(m_rcTransform.width()) / m_nResX;
    const double hIn = static_cast<double>(m_rcTransform.height()) / m_nResY;
    const double cx = (m_View.x1 + m_View.x2) / 2.0;
    const double cy = (m_View.y1 + m_View.y2) / 2.0;
    m_View.x1 = cx - wIn * s / 2.0;
    m_View.x2 = m_View.x1 + wIn * s;
    m_View.y1 = cy - hIn * s / 2.0;
    m_View.y2 = m_View.y1 + hIn * s;
    RecomputeView();
    return m_dScaleX;
}

// ---- Transforms ----

double CGraphCanvas::ScreenToWorldX(int px) const
{
    // The pixel is relative to the canvas corner. Once PaintBackground has set m_ptOrigin to that
    // corner, the two offsets cancel when the transform rectangle starts there too. At 96 pixels
    // per inch and a scale of 192, pixel 48 lies 96 units right of x1.
    return m_View.x1 + (px - m_rcTransform.left + m_ptOrigin.x()) * m_dScaleX / m_nResX;
}

double CGraphCanvas::ScreenToWorldY(int py) const
{
    const double a = py - m_rcTransform.top + m_ptOrigin.y();
    // With Y reversed, the top of the canvas shows y2 and values fall going down.
    return m_bYReversed ? m_View.y2 - a * m_dScaleY / m_nResY : m_View.y1 + a * m_dScaleY / m_nResY;
}

// Distances have no origin, and the sign is kept even when Y is reversed.
double CGraphCanvas::ScreenToWorldDx(int dx) const { return dx * m_dScaleX / m_nResX; }
double CGraphCanvas::ScreenToWorldDy(int dy) const { return dy * m_dScaleY / m_nResY; }

CWorldRect CGraphCanvas::ScreenToWorldRect(int left, int top, int right, int bottom) const
{
    // With Y reversed the first y is the larger one, so callers that need an ordered rectangle
    // must swap them, as ButtonUp does.
    return {ScreenToWorldX(left), ScreenToWorldY(top), ScreenToWorldX(right), ScreenToWorldY(bottom)};
}

CWorldPoint CGraphCanvas::ScreenToWorldPoint(int px, int py) const
{
    return {ScreenToWorldX(px), ScreenToWorldY(py)};
}

int CGraphCanvas::WorldToScreenX(double x) const
{
    // The result counts from the canvas corner. The drawing methods add m_ptOrigin to reach device
    // pixels, so it must not be added twice.
    return ToPixel((x - m_View.x1) / m_dScaleX * m_nResX);
}

int CGraphCanvas::WorldToScreenY(double y) const
{
    return m_bYReversed ? ToPixel((m_View.y2 - y) / m_dScaleY * m_nResY)
                        : ToPixel((y - m_View.y1) / m_dScaleY * m_nResY);
}

int CGraphCanvas::WorldToScreenDx(double d) const { return ToPixel(d / m_dScaleX * m_nResX); }
int CGraphCanvas::WorldToScreenDy(double d) const { return ToPixel(d / m_dScaleY * m_nResY); }

DevRect CGraphCanvas::WorldToScreenRect(double x1, double y1, double x2, double y2) const
{
    // With Y reversed, a rectangle given low to high comes out with top below bottom, which is why
    // the drawing methods call normalized() on it.
    return {WorldToScreenX(x1), WorldToScreenY(y1), WorldToScreenX(x2), WorldToScreenY(y2)};
}

QPoint CGraphCanvas::WorldToScreenPoint(double x, double y) const
{
    return QPoint(WorldToScreenX(x), WorldToScreenY(y));
}

CWorldRect CGraphCanvas::NormalizeWorldRect(CWorldRect r)
{
    if (r.x2 < r.x1) std::swap(r.x1, r.x2);
    if (r.y2 < r.y1) std::swap(r.y1, r.y2);
    return r;
}

// ---- Scrolling ----

void CGraphCanvas::ScrollByX(double dx)
{
    m_View.Offset(dx, 0.0);
    ScrollView();
}

void CGraphCanvas::ScrollByY(double dy)
{
    m_View.Offset(0.0, dy);
    ScrollView();
}

void CGraphCanvas::ScrollToX(double x)
{
    // The width is read before x1 moves, because scrolling must not alter the zoom.
    const double w = m_View.Width();
    m_View.x1 = x;
    m_View.x2 = x + w;
    ScrollView();
}

void CGraphCanvas::ScrollToY(double y)
{
    const double h = m_View.Height();
    m_View.y1 = y;
    m_View.y2 = y + h;
    ScrollView();
}

void CGraphCanvas::ScrollTo(const CWorldPoint& p)
{
    const double w = m_View.Width(), h = m_View.Height();
    m_View = CWorldRect(p.x, p.y, p.x + w, p.y + h);
    ScrollView();
}

// Turns a moved view into a scroll by whole pixels of what is already on the screen, measured from
// the origin last shown. Callers move m_View first and leave clamping and the window to this
// method.
void CGraphCanvas::ScrollView()
{
    // Clamping comes first, so the distance scrolled is the one the limits permit.
    ClampView();
    const QPoint q = WorldToScreenPoint(m_wpPrevViewOrigin.x, m_wpPrevViewOrigin.y);
    const int dx = q.x() - WorldToScreenX(m_View.x1);
    const int dy = q.y() - WorldToScreenY(m_View.y1);
    if (m_pOwner && (dx != 0 || dy != 0)) m_pOwner->ScrollWindow(dx, dy, m_rcCanvas.inflated(1));
    // The view lies exactly dx, dy whole pixels from the previous origin: no drift.
    const double w = m_View.Width(), h = m_View.Height();
    // With one unit per pixel and a previous origin of 0, a view moved to 10.4 scrolls by dx = -10
    // and x1 becomes 10. A move under one pixel gives dx = 0 and x1 returns to 0.
    m_View.x1 = m_wpPrevViewOrigin.x - ScreenToWorldDx(dx);
    m_View.y1 = m_bYReversed ? m_wpPrevViewOrigin.y + ScreenToWorldDy(dy)
                             : m_wpPrevViewOrigin.y - ScreenToWorldDy(dy);
    m_View.x2 = m_View.x1 + w;
    m_View.y2 = m_View.y1 + h;
    m_wpPrevViewOrigin = CWorldPoint(m_View.x1, m_View.y1);
}

// ---- Zoom modes and mouse ----

CWorldRect CGraphCanvas::ZoomRect()
{
    // This just arms the mode and returns the current view. The drag runs through ButtonDown and
    // MouseMove, and ButtonUp changes the view and clears m_bZoomPending.
    m_nZoomMode = m_nCursorMode = 1;
    m_bZoomCanceled = false;
    m_bMouseBusy = false;
    m_bZoomPending = true;
    UpdateCursor();
    return m_View;
}

CWorldRect CGraphCanvas::ZoomPoint()
{
    // Armed like ZoomRect, but here ButtonUp rescales the view by m_dZoomFactor around the release
    // point.
    m_nZoomMode = m_nCursorMode = 2;
    m_bZoomCanceled = false;
    m_bMouseBusy = false;
    m_bZoomPending = true;
    UpdateCursor();
    return m_View;
}

void CGraphCanvas::ZoomCancel()
{
    // Outside a zoom mode nothing changes, so m_bZoomCanceled does not report a cancellation that
    // never happened.
    if (m_nZoomMode == 0) return;
    m_nZoomMode = m_nCursorMode = 0;
    m_bMouseBusy = false;
    m_bZoomPending = false;
    m_bZoomCanceled = true;
    UpdateCursor();
}

void CGraphCanvas::CharTyped()
{
    // A key press ends the mode much as ZoomCancel does, but without setting m_bZoomCanceled.
    if (m_nZoomMode == 0) return;
    m_nZoomMode = m_nCursorMode = 0;
    m_bMouseBusy = false;
    m_bZoomPending = false;
    UpdateCursor();
}

DevRect CGraphCanvas::MakePixelRect(const QPoint& p1, const QPoint& p2)
{
    DevRect r{std::min(p1.x(), p2.x()), std::min(p1.y(), p2.y()), std::max(p1.x(), p2.x()),
              std::max(p1.y(), p2.y())};
    // At least one pixel each way is kept, so a band whose two corners coincide, as on the first
    // press, is not dropped by InvertFrame as empty.
    if (r.width() == 0) r.right = r.left + 1;
    if (r.height() == 0) r.bottom = r.top + 1;
    return r;
}

void CGraphCanvas::SetMouseWorld(const QPoint& clientPoint)
{
    // Mouse positions arrive in client pixels while the transforms count from the canvas corner,
    // hence the subtraction. The stored world point is already snapped if snapping is on.
    const QPoint p = clientPoint - m_ptOrigin;
    m_wpMouse = Snap(ScreenToWorldPoint(p.x(), p.y()));
}

void CGraphCanvas::ButtonDown(const QPoint& p, int button)
{
    SetMouseWorld(p);
    // Button 0 runs the zoom modes. A further press during a drag is ignored, so it cannot move
    // the anchor.
    if (button != 0 || m_bMouseBusy) return;
    if (m_nZoomMode == 1) {
        m_bMouseBusy = true;
        // The cross-hair is taken off before the band appears, as both work by inverting screen
        // pixels.
        ToggleCrossHair();
        // Anchor and corner are kept in canvas pixels and shifted back by the origin for drawing,
        // because the band is drawn on the window itself.
        m_ptZoomAnchor = m_ptZoomCorner = p - m_ptOrigin;
        DrawZoomBand(MakePixelRect(m_ptZoomAnchor, m_ptZoomCorner).moved(m_ptOrigin.x(), m_ptOrigin.y()));
    } else if (m_nZoomMode == 2) {
        m_bMouseBusy = true;
        m_ptZoomAnchor = p - m_ptOrigin;
    }
}

void CGraphCanvas::MouseMove(const QPoint& p)
{
    SetMouseWorld(p);
    if (m_nZoomMode == 1 && m_bMouseBusy) {
        // Drawing the band again at its old corner erases it, so this must happen before
        // m_ptZoomCorner changes.
        DrawZoomBand(MakePixelRect(m_ptZoomAnchor, m_ptZoomCorner).moved(m_ptOrigin.x(), m_ptOrigin.y()));
        m_ptZoomCorner = p - m_ptOrigin;
        DrawZoomBand(MakePixelRect(m_ptZoomAnchor, m_ptZoomCorner).moved(m_ptOrigin.x(), m_ptOrigin.y()));
    } else {
        // Same pattern as the band: the first call removes the cross-hair at the old point and the
        // second draws it at the new one.
        ToggleCrossHair();
        m_ptCrossHair = p;
        ToggleCrossHair();
    }
}

// Returns 1 when this release ended a zoom mode and 0 otherwise. Button 1 abandons the mode and
// leaves the view as it is; button 0 completes a zoom begun in ButtonDown.
int CGraphCanvas::ButtonUp(const QPoint& p, int button)
{
    SetMouseWorld(p);
    if (button == 1) {
        if (m_nZoomMode == 0) return 0;
        m_nCursorMode = 0;
        m_bMouseBusy = false;
        m_nZoomMode = 0;
        m_bZoomPending = false;
        m_bZoomCanceled = true;
        UpdateCursor();
        return 1;
    }
    if (button != 0 || !m_bMouseBusy) return 0;
    if (m_nZoomMode == 1) {
        // The last band is erased with the corner it was drawn at, before the release point
        // replaces it.
        DrawZoomBand(MakePixelRect(m_ptZoomAnchor, m_ptZoomCorner).moved(m_ptOrigin.x(), m_ptOrigin.y()));
        m_ptZoomCorner = p - m_ptOrigin;
        const DevRect r = MakePixelRect(m_ptZoomAnchor, m_ptZoomCorner);
        // A band smaller than the minimum, such as an accidental click, leaves the view alone, yet
        // the mode still ends and 1 is returned.
        if (r.width() >= m_nMinZoomW && r.height() >= m_nMinZoomH) {
            CWorldRect v = ScreenToWorldRect(r.left, r.top, r.right, r.bottom);
            // Top and bottom pixels map to high and low Y here, so the swap restores y1 below y2.
            if (m_bYReversed) std::swap(v.y1, v.y2);
            // Just the view is stored; the scales still belong to the old view until RecomputeView
            // runs.
            m_View = v;
        }
    } else if (m_nZoomMode == 2) {
        m_ptZoomCorner = p - m_ptOrigin;
        const CWorldPoint c = ScreenToWorldPoint(m_ptZoomCorner.x(), m_ptZoomCorner.y());
        // A factor of 0.5 turns a view 1000 units wide into one of 500, centred on the release
        // point.
        const double w = m_View.Width() * m_dZoomFactor, h = m_View.Height() * m_dZoomFactor;
        m_View.x1 = c.x - w / 2.0;
        m_View.y1 = c.y - h / 2.0;
        m_View.x2 = m_View.x1 + w;
        m_View.y2 = m_View.y1 + h;
    } else {
        return 0;
    }
    m_nCursorMode = 0;
    m_bMouseBusy = false;
    m_nZoomMode = 0;
    m_bZoomPending = false;
    UpdateCursor();
    return 1;
}

void CGraphCanvas::InvertFrame(DrawDevice* dc, const DevRect& rect, int thickness)
{
    const DevRect r = rect.normalized();
    if (r.isEmpty() || thickness <= 0) return;
    // Opposite strips would meet or overlap, and pixels inverted twice would look untouched, so
    // the whole rectangle is inverted once. A 10 by 4 rectangle with thickness 2 takes this path.
    if (r.width() <= 2 * thickness || r.height() <= 2 * thickness) {
        dc->invertRect(r);
        return;
    }
    dc->invertRect({r.left, r.top, r.right, r.top + thickness});
    dc->invertRect({r.left, r.bottom - thickness, r.right, r.bottom});
    // The side strips leave out the rows of the top and bottom strips, so the corners are inverted
    // just once.
    dc->invertRect({r.left, r.top + thickness, r.left + thickness, r.bottom - thickness});
    dc->invertRect({r.right - thickness, r.top + thickness, r.right, r.bottom - thickness});
}

// The band goes straight to the window and by inversion, so each call either shows or removes it.
// Callers keep the calls paired on the same rectangle.
void CGraphCanvas::DrawZoomBand(const DevRect& r)
{
    if (!m_pOwner) return;
    DrawDevice* dc = m_pOwner->GetWindowDC();
    if (!dc) return;
    const int old = dc->setROP2(platform::R2_NOT);
    InvertFrame(dc, r, 1);
    dc->setROP2(old);
    m_pOwner->ReleaseWindowDC(dc);
}

// ---- Output passes ----

int CGraphCanvas::BeginDraw(DrawDevice* dc)
{
    // Without a device no pass is opened. Otherwise each BeginDraw needs an EndDraw, which
    // restores the clip and the cross-hair and lets go of the device.
    if (!dc) return 0;
    m_pDC = dc;
    m_bOutputIsDraw = true;
    // This inverts the visible cross-hair away, so that new output does not cover parts of it;
    // EndDraw puts it back on top.
    DrawCrossHair(dc);
    m_rcSavedClip = dc->clipBox();
    dc->combineClipRect(m_rcTransform.inflated(1), platform::RGN_AND);
    return 1;
}

int CGraphCanvas::EndDraw()
{
    if (!m_pDC) return 0;
    m_pDC->combineClipRect(m_rcSavedClip, platform::RGN_OR);
    DrawCrossHair(m_pDC);
    // From here on the drawing methods find no device and do nothing. The device itself still
    // belongs to the caller.
    m_pDC = nullptr;
    m_bOutputIsDraw = false;
    return 1;
}

void CGraphCanvas::BeginOutput(DrawDevice* dc, const DevRect* rect)
{
    if (!dc) return;
    // The print state is set up before the limits are converted to pixels further down. It is
    // entered once, and EndOutput leaves it again.
    if (dc->isPrinting() && rect && !m_bPrintState) BeginPrintState(dc, *rect);
    m_pDC = dc;
    m_bOutputIsDraw = false;
    if (!dc->isPrinting()) {
        m_dFontRatio = 1.0;
        // PaintBackground has left a cross-hair on the fresh background, and this second inversion
        // removes it until EndOutput.
        DrawCrossHair(dc);
    }
    m_rcSavedClip = dc->clipBox();
    if (!dc->isPrinting()) dc->combineClipRect(m_rcTransform.inflated(1), platform::RGN_AND);
    else if (rect) dc->combineClipRect(*rect, platform::RGN_AND);
    // The limits are clipped in canvas pixels, normalised because a reversed Y axis swaps top and
    // bottom. Negative edges are cut to the canvas corner before the origin is added.
    DevRect lim = WorldToScreenRect(m_Limits.x1, m_Limits.y1, m_Limits.x2, m_Limits.y2).normalized();
    if (lim.left < 0) lim.left = 0;
    if (lim.top < 0) lim.top = 0;
    lim = lim.moved(m_ptOrigin.x(), m_ptOrigin.y());
    if (m_bClipWorld) dc->combineClipRect(lim, platform::RGN_AND);
    // The device may arrive with someone else's pen, brush and colours, so the canvas state is
    // selected afresh for this pass.
    ApplyDrawPen();
    dc->selectBrush(m_brushFill);
    dc->setBkColor(m_clrBackground);
    dc->selectPen(m_penDraw);
}

void CGraphCanvas::EndOutput()
{
    if (!m_pDC) return;
    // The clip is widened before the grid is drawn, so the grid is not confined to the limits'
    // clip. The cross-hair follows last, to invert the finished picture.
    m_pDC->combineClipRect(m_rcSavedClip, platform::RGN_OR);
    if (!m_pDC->isPrinting()) {
        const Pen old = m_pDC->selectPen(m_penGrid);
        DrawGrid();
        m_pDC->selectPen(old);
        DrawCrossHair(m_pDC);
    }
    if (m_bPrintState) EndPrintState();
    m_pDC = nullptr;
}

void CGraphCanvas::PaintBackground(DrawDevice* dc)
{
    if (!dc || m_rcCanvas.width() < 5 || m_rcCanvas.height() < 5 || dc->isPrinting()) return;
    dc->fillRect(m_rcCanvas, m_brushFill);
    dc->frameRect(m_rcCanvas, m_brushBorder);
    // The origin used by all drawing methods is set here, so it follows the canvas once the
    // background has been painted.
    m_ptOrigin = QPoint(m_rcCanvas.left, m_rcCanvas.top);
    m_rcCrossHair = m_rcCanvas;
    // Must follow the fill, which wipes the old cross-hair, and the new m_rcCrossHair. BeginOutput
    // counts on finding it drawn.
    DrawCrossHair(dc);
    // The window now shows this view, so the next ScrollView measures its distance from here.
    m_wpPrevViewOrigin = CWorldPoint(m_View.x1, m_View.y1);
}

void CGraphCanvas::ClipToRect(DrawDevice* dc, const DevRect& r, int mode)
{
    // Mode 2 widens the clip; any other value narrows it.
    if (dc) dc->combineClipRect(r, mode == 2 ? platform::RGN_OR : platform::RGN_AND);
}

// ---- Primitives ----

void CGraphCanvas::DrawSetPos(int x, int y)
{
    // The pixel methods take positions relative to the canvas corner and add the origin. Their
    // world counterparts convert first and then call them, so the shift happens once.
    if (m_pDC) m_pDC->moveTo(x + m_ptOrigin.x(), y + m_ptOrigin.y());
}

void CGraphCanvas::WDrawSetPos(double x, double y)
{
    DrawSetPos(WorldToScreenX(x), WorldToScreenY(y));
}

void CGraphCanvas::DrawLine(int x, int y)
{
    if (m_pDC) m_pDC->lineTo(x + m_ptOrigin.x(), y + m_ptOrigin.y());
}

void CGraphCanvas::WDrawLine(double x, double y) { DrawLine(WorldToScreenX(x), WorldToScreenY(y)); }

void CGraphCanvas::DrawPoint(int x, int y)
{
    if (!m_pDC) return;
    m_pDC->moveTo(x + m_ptOrigin.x(), y + m_ptOrigin.y());
    // A line to the next pixel on the right, so the selected pen decides how the dot looks.
    m_pDC->lineTo(x + m_ptOrigin.x() + 1, y + m_ptOrigin.y());
}

void CGraphCanvas::WDrawPoint(double x, double y) { DrawPoint(WorldToScreenX(x), WorldToScreenY(y)); }

void CGraphCanvas::DrawArc(const DevRect& r, const QPoint& s, const QPoint& e)
{
    if (!m_pDC) return;
    const int ox = m_ptOrigin.x(), oy = m_ptOrigin.y();
    m_pDC->arc(r.left + ox, r.top + oy, r.right + ox, r.bottom + oy, s.x() + ox, s.y() + oy,
               e.x() + ox, e.y() + oy);
}

void CGraphCanvas::WDrawArc(const CWorldRect& r, const CWorldPoint& start, const CWorldPoint& end)
{
    if (!m_pDC) return;
    const DevRect pr = WorldToScreenRect(r.x1, r.y1, r.x2, r.y2).normalized();
    QPoint s = WorldToScreenPoint(start.x, start.y), e = WorldToScreenPoint(end.x, end.y);
    if (m_bYReversed) std::swap(s, e);  // the world's counter-clockwise runs the other way
    DrawArc(pr, s, e);
}

void CGraphCanvas::DrawPie(const DevRect& r, const QPoint& s, const QPoint& e)
{
    if (!m_pDC) return;
    const int ox = m_ptOrigin.x(), oy = m_ptOrigin.y();
    m_pDC->pie(r.left + ox, r.top + oy, r.right + ox, r.bottom + oy, s.x() + ox, s.y() + oy,
               e.x() + ox, e.y() + oy);
}

void CGraphCanvas::WDrawPie(const CWorldRect& r, const CWorldPoint& start, const CWorldPoint& end)
{
    if (!m_pDC) return;
    const DevRect pr = WorldToScreenRect(r.x1, r.y1, r.x2, r.y2).normalized();
    QPoint s = WorldToScreenPoint(start.x, start.y), e = WorldToScreenPoint(end.x, end.y);
    // Swapped as in WDrawArc, so that a pie covers the same angle as the matching arc.
    if (m_bYReversed) std::swap(s, e);
    DrawPie(pr, s, e);
}

void CGraphCanvas::DrawOval(const DevRect& r)
{
    if (m_pDC) {
        const DevRect d = r.moved(m_ptOrigin.x(), m_ptOrigin.y());
        m_pDC->ellipse(d.left, d.top, d.right, d.bottom);
    }
}

void CGraphCanvas::WDrawOval(const CWorldRect& r)
{
    if (m_pDC) DrawOval(WorldToScreenRect(r.x1, r.y1, r.x2, r.y2).normalized());
}

void CGraphCanvas::DrawRect(const DevRect& r)
{
    if (m_pDC) {
        const DevRect d = r.moved(m_ptOrigin.x(), m_ptOrigin.y());
        m_pDC->rectangle(d.left, d.top, d.right, d.bottom);
    }
}

void CGraphCanvas::WDrawRect(const CWorldRect& r)
{
    if (m_pDC) DrawRect(WorldToScreenRect(r.x1, r.y1, r.x2, r.y2).normalized());
}

void CGraphCanvas::DrawRoundedRect(const DevRect& r, int cornerW, int cornerH)
{
    if (m_pDC) {
        const DevRect d = r.moved(m_ptOrigin.x(), m_ptOrigin.y());
        m_pDC->roundRect(d.left, d.top, d.right, d.bottom, cornerW, cornerH);
    }
}

void CGraphCanvas::WDrawRoundedRect(const CWorldRect& r, double cornerW, double cornerH)
{
    if (m_pDC)
        DrawRoundedRect(WorldToScreenRect(r.x1, r.y1, r.x2, r.y2).normalized(),
                        WorldToScreenDx(cornerW), WorldToScreenDy(cornerH));
}

void CGraphCanvas::DrawPolygon(QPoint* pts, int count)
{
    if (!m_pDC || !pts || count <= 0) return;
    // The caller's points are shifted in place and shifted back after the call, which avoids a
    // copy. The array must be writable, and integer arithmetic restores it exactly.
    for (int i = 0; i < count; ++i) pts[i] += m_ptOrigin;
    m_pDC->polygon(pts, count);
    for (int i = 0; i < count; ++i) pts[i] -= m_ptOrigin;
}

void CGraphCanvas::WDrawPolygon(const CWorldPoint* pts, int count)
{
    // The count is checked before it sizes the vector, as a negative one would convert to a huge
    // size.
    if (!m_pDC || !pts || count <= 0) return;
    std::vector<QPoint> p(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) p[i] = WorldToScreenPoint(pts[i].x, pts[i].y);
    DrawPolygon(p.data(), count);
}

void CGraphCanvas::DrawPolyLine(QPoint* pts, int count)
{
    if (!m_pDC || !pts || count <= 0) return;
    for (int i = 0; i < count; ++i) pts[i] += m_ptOrigin;
    m_pDC->polyline(pts, count);
    for (int i = 0; i < count; ++i) pts[i] -= m_ptOrigin;
}

void CGraphCanvas::WDrawPolyLine(const CWorldPoint* pts, int count)
{
    if (!m_pDC || !pts || count <= 0) return;
    std::vector<QPoint> p(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) p[i] = WorldToScreenPoint(pts[i].x, pts[i].y);
    DrawPolyLine(p.data(), count);
}

void CGraphCanvas::WDrawPolyLine(const double* xs, const double* ys, int count)
{
    if (!m_pDC || !xs || !ys || count <= 0) return;
    // Both buffers are members so that repeated calls with long curves reuse their memory.
    m_polyPoints.resize(static_cast<std::size_t>(count));
    m_polyPixels.resize(2 * static_cast<std::size_t>(count));
    // WorldToScreenPoint per point, the same arithmetic with the view read once: first the pixel
    // values (a loop the compiler vectorises), then their truncation.
    const double x1 = m_View.x1, sx = m_dScaleX, rx = m_nResX, sy = m_dScaleY, ry = m_nResY;
    const double y0 = m_bYReversed ? m_View.y2 : m_View.y1;
    double* vx = m_polyPixels.data();
    // One buffer holds the x values in its first half and the y values in its second: for three
    // points, 0 to 2 and 3 to 5.
    double* vy = vx + count;
    for (int i = 0; i < count; ++i)
        vx[i] = (xs[i] - x1) / sx * rx;
    if (m_bYReversed)
        for (int i = 0; i < count; ++i)
            vy[i] = (y0 - ys[i]) / sy * ry;
    else
        for (int i = 0; i < count; ++i)
            vy[i] = (ys[i] - y0) / sy * ry;
    const int ox = m_ptOrigin.x(), oy = m_ptOrigin.y();
    // Truncation comes before the origin is added, as in WorldToScreenX. With origin 10, a value
    // of -0.5 becomes 0 + 10 = 10, whereas adding first would give 9.
    for (int i = 0; i < count; ++i)
        m_polyPoints[static_cast<std::size_t>(i)] = QPoint(ToPixel(vx[i]) + ox, ToPixel(vy[i]) + oy);
    m_pDC->polyline(m_polyPoints.data(), count);
}

void CGraphCanvas::DrawImage(const DevRect& r, const QImage& image)
{
    if (m_pDC) m_pDC->drawImage(r.moved(m_ptOrigin.x(), m_ptOrigin.y()), image);
}

void CGraphCanvas::WDrawImage(const CWorldRect& r, const QImage& image)
{
    if (m_pDC) DrawImage(WorldToScreenRect(r.x1, r.y1, r.x2, r.y2).normalized(), image);
}

void CGraphCanvas::DrawFocusRect(const DevRect& r)
{
    if (m_pDC) m_pDC->drawFocusRect(r.moved(m_ptOrigin.x(), m_ptOrigin.y()));
}

void CGraphCanvas::WDrawFocusRect(const CWorldRect& r)
{
    if (m_pDC) DrawFocusRect(WorldToScreenRect(r.x1, r.y1, r.x2, r.y2).normalized());
}

void CGraphCanvas::DrawDragRect(int thickness, const DevRect& newRect, const DevRect& oldRect)
{
    if (!m_pDC) return;
    const int ox = m_ptOrigin.x(), oy = m_ptOrigin.y();
    // Inverting the old frame again erases it, so the caller must pass the rectangle and thickness
    // of the previous call. An old rectangle with no width and no height means there is nothing to
    // erase yet.
    if (oldRect.width() != 0 || oldRect.height() != 0) InvertFrame(m_pDC, oldRect.moved(ox, oy), thickness);
    InvertFrame(m_pDC, newRect.moved(ox, oy), thickness);
}

void CGraphCanvas::WDrawDragRect(int thickness, const CWorldRect& newRect, const CWorldRect& oldRect)
{
    if (!m_pDC) return;
    // The old frame is erased properly if it maps to the same pixels as before, so view and scale
    // must not change during a drag.
    DrawDragRect(thickness, WorldToScreenRect(newRect.x1, newRect.y1, newRect.x2, newRect.y2).normalized(),
                 WorldToScreenRect(oldRect.x1, oldRect.y1, oldRect.x2, oldRect.y2).normalized());
}

void CGraphCanvas::DrawTextImpl(int x, int y, const QString& text, int length)
{
    if (!m_pDC) return;
    // A negative length means the whole text.
    const QString t = length < 0 ? text : text.left(length);
    platform::LogFont f = m_fontDraw;
    // BeginOutput sets the ratio to 1 for the screen. The font in m_fontDraw keeps its own size,
    // as a copy is scaled.
    f.height = static_cast<int>(f.height * m_dFontRatio);
    f.width = static_cast<int>(f.width * m_dFontRatio);
    const platform::LogFont old = m_pDC->selectFont(f);
    m_pDC->setTextAlign(static_cast<unsigned>(m_nTextAlign));
    m_pDC->textOut(x + m_ptOrigin.x(), y + m_ptOrigin.y(), t);
    m_pDC->selectFont(old);
}

void CGraphCanvas::DrawText(int x, int y, const QString& text, int length)
{
    DrawTextImpl(x, y, text, length);
}

void CGraphCanvas::WDrawText(double x, double y, const QString& text, int length)
{
    DrawTextImpl(WorldToScreenX(x), WorldToScreenY(y), text, length);
}

int CGraphCanvas::GetTextWidth(const QString& text) const
{
    if (!m_pDC) return 0;
    // The font is scaled just as in DrawTextImpl, so the measured width matches the text drawn.
    platform::LogFont f = m_fontDraw;
    f.height = static_cast<int>(f.height * m_dFontRatio);
    f.width = static_cast<int>(f.width * m_dFontRatio);
    const platform::LogFont old = m_pDC->selectFont(f);
    const int w = m_pDC->textExtent(text).width();
    m_pDC->selectFont(old);
    return w;
}

int CGraphCanvas::GetTextHeight(const QString& text) const
{
    if (!m_pDC) return 0;
    platform::LogFont f = m_fontDraw;
    f.height = static_cast<int>(f.height * m_dFontRatio);
    f.width = static_cast<int>(f.width * m_dFontRatio);
    const platform::LogFont old = m_pDC->selectFont(f);
    const int h = m_pDC->textExtent(text).height();
    m_pDC->selectFont(old);
    return h;
}

double CGraphCanvas::WGetTextWidth(const QString& text) const
{
    return m_pDC ? ScreenToWorldDx(GetTextWidth(text)) : 0.0;
}

double CGraphCanvas::WGetTextHeight(const QString& text) const
{
    return m_pDC ? ScreenToWorldDy(GetTextHeight(text)) : 0.0;
}

// Draws a filled dot in the foreground colour. Diameters 1 to 4 are set pixel by pixel, and other
// values go through an ellipse.
void CGraphCanvas::DrawPointSized(int x, int y, int diameter)
{
    if (!m_pDC) return;
    const int ox = m_ptOrigin.x(), oy = m_ptOrigin.y();
    auto px = [&](int a, int b) { m_pDC->setPixel(a + ox, b + oy, m_clrForeground); };
    switch (diameter) {
    case 1: px(x, y); return;
    case 2:
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) px(x + i, y + j);
        return;
    case 3:
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) px(x + i, y + j);
        return;
    case 4:
        // A 4 by 4 square without its corners: two pixels above, two below and two full rows of
        // four, twelve in all.
        px(x, y - 1);
        px(x + 1, y - 1);
        px(x, y + 2);
        px(x + 1, y + 2);
        for (int j = 0; j < 2; ++j)
            for (int i = -1; i <= 2; ++i) px(x + i, y + j);
        return;
    default: {
        // The remainder shifts the box for odd diameters: 5 gives r = 2 and m = 1, a box from x -
        // 2 to x + 2.
        const int r = diameter / 2, m = diameter % 2;
        const ColorRef oldBack = m_clrBackground;
        // The oval is filled with the background brush, so the foreground colour is lent to it and
        // the old colour is put back afterwards.
        SetColorBackground(m_clrForeground);
        DrawOval({x - r - m + 1, y - r - m + 1, x + r, y + r});
        SetColorBackground(oldBack);
        return;
    }
    }
}

// ---- Grid and snap ----

bool CGraphCanvas::SetGridX(double step)
{
    if (!IsValidStep(step)) return false;
    m_dGridX = step;
    return true;
}

bool CGraphCanvas::SetGridY(double step)
{
    if (!IsValidStep(step)) return false;
    m_dGridY = step;
    return true;
}

bool CGraphCanvas::SetGrid(double x, double y)
{
    // Both steps are checked before either is stored, so a refused call leaves the grid as it was.
    if (!IsValidStep(x) || !IsValidStep(y)) return false;
    m_dGridX = x;
    m_dGridY = y;
    return true;
}

CWorldPoint CGraphCanvas::Snap(const CWorldPoint& p) const
{
    if (!m_bSnapOn) return p;
    auto snap1 = [](double r, double step) {
        // With step 10, a distance of 17 from the grid start gives s = 10; the next line is 3 away
        // against 7, so the result is 20. A tie such as 15 stays at 10.
        const double n = std::trunc(r / step);
        double s = n * step;
        if ((s + step - r) < (r - s)) s = (n + 1) * step;
        return s;
    };
    // Distances are measured from the grid start that ClampView keeps, so snapped points fall on
    // grid points.
    const CWorldPoint r = p - m_wpGridStart;
    return m_wpGridStart + CWorldPoint(snap1(r.x, m_dGridX), snap1(r.y, m_dGridY));
}

CWorldRect CGraphCanvas::SnapRect(const CWorldRect& r) const
{
    const CWorldPoint a = Snap({r.x1, r.y1}), b = Snap({r.x2, r.y2});
    CWorldRect s(a.x, a.y, b.x, b.y);
    // Corners that snap to the same line would leave no width, so the rectangle gets one grid
    // step.
    if (s.x2 <= s.x1) s.x2 = s.x1 + m_dGridX;
    if (s.y2 <= s.y1) s.y2 = s.y1 + m_dGridY;
    return s;
}

void CGraphCanvas::DrawGrid()
{
    if (!m_bGridOn || !m_pDC) return;
    // The drawn step: the smallest whole multiple of the grid step whose pixel distance reaches
    // the minimum spacing, computed at once instead of by stepping.
    auto drawnStep = [this](double step, bool horizontal) -> double {
        const int minSpacing = horizontal ? m_nGridMinX : m_nGridMinY;
        const double pixels = horizontal ? step / m_dScaleX * m_nResX : step / m_dScaleY * m_nResY;
        if (!std::isfinite(pixels) || pixels <= 0.0) return 0.0;
        // A step 3 pixels wide with a minimum spacing of 10 gives ceil(3.33) = 4, so dots stand 12
        // pixels apart on every fourth grid point.
        double k = std::max(1.0, std::ceil(minSpacing / pixels));
        for (int i = 0; i < 2; ++i) {  // truncation of the pixel distance may need one more
            const int d = horizontal ? WorldToScreenDx(k * step) : WorldToScreenDy(k * step);
            if (d >= minSpacing) break;
            k += 1.0;
        }
        return k * step;
    };
    const double sx = drawnStep(m_dGridX, true);
    const double sy = drawnStep(m_dGridY, false);
    if (sx <= 0.0 || sy <= 0.0) return;
    // The distance from the grid start to the view's far edge, but no more than the limits' size;
    // divided by the drawn step, it gives the last dot's index.
    const double tx = std::min(m_View.Width() - (m_wpGridStart.x - m_View.x1), m_Limits.Width());
    const double ty = std::min(m_View.Height() - (m_wpGridStart.y - m_View.y1), m_Limits.Height());
    // Written as negated comparisons so that NaN is turned away as well.
    if (!(tx >= 0.0) || !(ty >= 0.0)) return;
    // Only the dots that fall inside the device's clip box (a pixel to spare) are drawn: a view
    // far larger than the window draws no more than the window holds.
    const DevRect clip = m_pDC->clipBox().inflated(2);
    if (clip.isEmpty()) return;
    auto range = [](double lo, double hi, double start, double step, double last, long long& first,
                    long long& end) {
        // Rounding goes outwards and is then cut to the range from 0 to last. Start 30, step 10
        // and a visible stretch of 52 to 88 give indices 2 to 6.
        const double a = std::max(0.0, std::floor((lo - start) / step));
        const double b = std::min(last, std::ceil((hi - start) / step));
        // Tested before the casts, since converting a non-finite value to an integer is undefined.
        if (!std::isfinite(a) || !std::isfinite(b) || a > b) return false;
        first = static_cast<long long>(a);
        end = static_cast<long long>(b);
        // A range this long is refused, which bounds the loops and the memory for the dots.
        return end - first < 1000000;
    };
    // World values at the clip box's edges (canvas pixels), a pixel wider for the truncation.
    const double ux = m_dScaleX / m_nResX, uy = m_dScaleY / m_nResY;
    const double px1 = clip.left - m_ptOrigin.x() - 1.0, px2 = clip.right - m_ptOrigin.x() + 1.0;
    const double py1 = clip.top - m_ptOrigin.y() - 1.0, py2 = clip.bottom - m_ptOrigin.y() + 1.0;
    // With Y reversed the lower edge of the clip box has the smaller world value, so the two edges
    // trade places to keep wy1 below wy2.
    const double wy1 = m_bYReversed ? m_View.y2 - py2 * uy : m_View.y1 + py1 * uy;
    const double wy2 = m_bYReversed ? m_View.y2 - py1 * uy : m_View.y1 + py2 * uy;
    long long i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    if (!range(m_View.x1 + px1 * ux, m_View.x1 + px2 * ux, m_wpGridStart.x, sx, std::trunc(tx / sx), i0, i1) ||
        !range(wy1, wy2, m_wpGridStart.y, sy, std::trunc(ty / sy), j0, j1))
        return;
    // Each dot as DrawPoint draws it (a line one pixel long), a column of dots per call.
    std::vector<QLine> dots;
    dots.reserve(static_cast<std::size_t>(j1 - j0) + 1);
    for (long long i = i0; i <= i1; ++i) {
        // Each position comes from its index rather than from the previous dot, so rounding errors
        // do not add up across the grid.
        const int x = WorldToScreenX(m_wpGridStart.x + i * sx) + m_ptOrigin.x();
        dots.clear();
        for (long long j = j0; j <= j1; ++j) {
            const int y = WorldToScreenY(m_wpGridStart.y + j * sy) + m_ptOrigin.y();
            dots.emplace_back(x, y, x + 1, y);
        }
        m_pDC->lineSegments(dots.data(), static_cast<int>(dots.size()));
    }
}

// ---- Raster grid ----

int CGraphCanvas::SetRasterGridLineWidth(int index, int thin, int thick)
{
    // A bad index or a width that is not positive returns -2 and leaves the setting unchanged;
    // success returns 0.
    if (index < 0 || index >= kRasterSettings || thin <= 0 || thick <= 0) return -2;
    m_Raster[index].thin = thin;
    m_Raster[index].thick = thick;
    return 0;
}

int CGraphCanvas::GetRasterGridLineWidth(int index, int* thin, int* thick) const
{
    if (index < 0 || index >= kRasterSettings) return -2;
    // Either pointer may be null when the caller wants just one of the values.
    if (thin) *thin = m_Raster[index].thin;
    if (thick) *thick = m_Raster[index].thick;
    return 0;
}

int CGraphCanvas::SetRasterGridX(int index, int small, int large)
{
    // Steps must be positive because DrawRasterGrid uses them as divisors of a remainder.
    if (index < 0 || index >= kRasterSettings || small <= 0 || large <= 0) return -2;
    m_Raster[index].smallX = small;
    m_Raster[index].largeX = large;
    return 0;
}

int CGraphCanvas::SetRasterGridY(int index, int small, int large)
{
    if (index < 0 || index >= kRasterSettings || small <= 0 || large <= 0) return -2;
    m_Raster[index].smallY = small;
    m_Raster[index].largeY = large;
    return 0;
}

int CGraphCanvas::GetRasterGridX(int index, int* small, int* large) const
{
    if (index < 0 || index >= kRasterSettings) return -2;
    if (small) *small = m_Raster[index].smallX;
    if (large) *large = m_Raster[index].largeX;
    return 0;
}

int CGraphCanvas::GetRasterGridY(int index, int* small, int* large) const
{
    if (index < 0 || index >= kRasterSettings) return -2;
    if (small) *small = m_Raster[index].smallY;
    if (large) *large = m_Raster[index].largeY;
    return 0;
}

void CGraphCanvas::DrawRasterGrid(const DevRect& rect, const QPoint& origin, int index)
{
    // The raster is for paper: on a screen device, or when it is switched off, nothing is drawn.
    if (!m_pDC || index < 0 || index >= kRasterSettings || !m_bPrintRasterOn || !m_pDC->isPrinting())
        return;
    const RasterSetting& s = m_Raster[index];
    m_penRasterThin = Pen{platform::PS_SOLID, s.thin, m_clrForeground};
    m_penRasterMedium = Pen{platform::PS_SOLID, 1, m_clrForeground};
    m_penRasterThick = Pen{platform::PS_SOLID, s.thick, m_clrForeground};
    const QPoint org = origin + m_ptOrigin;
    const DevRect r = rect.moved(m_ptOrigin.x(), m_ptOrigin.y()).normalized();
    // Line positions outside the device's clip box (and a thick line's width) cannot be seen.
    const DevRect seen = m_pDC->clipBox().inflated(std::max(s.thin, s.thick) + 1);

    // Lines on whole millimetres from the origin: thick every large step, thin every small step
    // in between (counted from the last thick line), in both directions.
    auto pass = [&](bool vertical) {
        const int res = vertical ? m_nResX : m_nResY;
        const int small = vertical ? s.smallX : s.smallY;
        const int large = vertical ? s.largeX : s.largeY;
        const int o = vertical ? org.x() : org.y();
        // Just positions inside both the rectangle and the visible area are visited, though each
        // line still runs the full length of the rectangle.
        const int lo = std::max(vertical ? r.left : r.top, vertical ? seen.left : seen.top);
        const int hi = std::min(vertical ? r.right : r.bottom, vertical ? seen.right : seen.bottom);
        if (lo > hi) return;
        // Pixels per millimetre, kept as a double. Each line multiplies its own number by it, so
        // rounding does not accumulate over the page.
        const double mm = kInchPerMm * res;
        if (res <= 0 || mm <= 0.0) return;
        auto line = [&](long long n) {
            const long long a = n < 0 ? -n : n;
            const Pen* pen = nullptr;
            if (a % large == 0) pen = &m_penRasterThick;
            else if ((a % large) % small == 0) pen = &m_penRasterThin;
            if (!pen) return;
            const int p = o + static_cast<int>(std::trunc(static_cast<double>(n) * mm));
            m_pDC->selectPen(*pen);
            if (vertical) {
                m_pDC->moveTo(p, r.top);
                m_pDC->lineTo(p, r.bottom);
            } else {
                m_pDC->moveTo(r.left, p);
                m_pDC->lineTo(r.right, p);
            }
        };
        // Forward: positions from the origin up to the far edge, drawn when not before lo.
        const long long firstF = std::max<long long>(0, static_cast<long long>(std::floor((lo - o) / mm)) - 1);
        for (long long n = firstF;; ++n) {
            const int p = o + static_cast<int>(std::trunc(static_cast<double>(n) * mm));
            if (p > hi) break;
            if (p >= lo) line(n);
        }
        // Backward: positions before the origin down to the near edge, drawn when not past hi.
        const long long firstB = std::min<long long>(-1, static_cast<long long>(std::ceil((hi - o) / mm)) + 1);
        for (long long n = firstB;; --n) {
            const int p = o + static_cast<int>(std::trunc(static_cast<double>(n) * mm));
            if (p < lo) break;
            if (p <= hi) line(n);
        }
    };
    pass(true);
    pass(false);
    // The raster pens were selected on the device, so the normal draw pen is put back for the
    // output that follows.
    ApplyDrawPen();
}

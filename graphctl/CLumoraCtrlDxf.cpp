// DXF export of the graph control: the host's Paint picture written as DXF entities in world
// units while the drawing methods are routed to the writer.
#include "graphctl/CLumoraCtrl.h"

#include "graphctl/CDxfWriter.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kTwoPi = 6.283185308;

// Ellipse with half axes rx along x and ry along y, parameters in radians (math sense, y up).
// A missing width becomes a line along y, a missing size a point.
void WriteAxisEllipse(CDxfWriter& w, double cx, double cy, double rx, double ry, double start, double end)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx > 0.0)
        w.WriteEllipse(cx, cy, rx, 0.0, ry / rx, start, end);
    else if (ry > 0.0)
        w.WriteEllipse(cx, cy, 0.0, ry, 0.0, start - kHalfPi, end - kHalfPi);
    else
        w.WritePoint(cx, cy);
}

}  // namespace

std::int16_t CLumoraCtrl::DXFWriteFile(OleHandle device, QString fileName)
{
    if (!m_pCanvas || m_pDrawDC || m_bDxfWriting) return -1;
    std::int16_t result = -1;
    DrawDevice* windowDC = nullptr;
    DrawDevice* dc = device.value != 0 ? DrawDevice::fromHandle(device) : (windowDC = GetWindowDC());
    if (!dc) return -1;
    m_pDxfWriter = std::make_unique<CDxfWriter>(fileName);
    if (m_pDxfWriter->IsOpen()) {
        const CWorldRect l = m_pCanvas->GetLimits();
        m_pDxfWriter->SetExtMin(l.x1, l.y1, 0.0);
        m_pDxfWriter->SetExtMax(l.x2, l.y2, 0.0);
        m_pDxfWriter->BeginFile();
        const DevRect out{0, 0, dc->bounds().width(), dc->bounds().height()};
        m_pDrawDC = dc;
        m_pCanvas->BeginOutput(dc, &out);
        m_ScaleX = m_pCanvas->GetScaleX();
        m_ScaleY = m_pCanvas->GetScaleY();
        m_bDxfWriting = true;
        FirePaint();
        m_bDxfWriting = false;
        m_pCanvas->EndOutput();
        m_pDrawDC = nullptr;
        m_pDxfWriter->EndFile();
        // A file that could not be written completely is removed and counts as not written.
        result = m_pDxfWriter->Close() ? 0 : -1;
    }
    m_pDxfWriter.reset();
    if (windowDC) ReleaseWindowDC(windowDC);
    return result;
}

bool CLumoraCtrl::IsDXFWriting() { return m_bDxfWriting; }

void CLumoraCtrl::DxfOval(const CWorldRect& r)
{
    const double cx = (r.x1 + r.x2) / 2.0, cy = (r.y1 + r.y2) / 2.0;
    WriteAxisEllipse(*m_pDxfWriter, cx, cy, r.x2 - cx, r.y2 - cy, 0.0, kTwoPi);
}

// The device draws arcs counter-clockwise on the screen from start to end, which in the world
// (y down on the screen) runs from end to start; DXF runs counter-clockwise with y up.
void CLumoraCtrl::DxfArc(const CWorldRect& r, const CWorldPoint& start, const CWorldPoint& end, bool pie)
{
    const double cx = (r.x1 + r.x2) / 2.0, cy = (r.y1 + r.y2) / 2.0;
    const double rx = std::fabs(r.x2 - cx), ry = std::fabs(r.y2 - cy);
    const double as = std::atan2(start.y - cy, start.x - cx);
    const double ae = std::atan2(end.y - cy, end.x - cx);
    if (as == ae)
        WriteAxisEllipse(*m_pDxfWriter, cx, cy, rx, ry, 0.0, kTwoPi);  // equal radials: the whole ellipse
    else
        WriteAxisEllipse(*m_pDxfWriter, cx, cy, rx, ry, ae, as);
    if (!pie) return;
    for (const double a : {as, ae})
        m_pDxfWriter->WriteLine(cx + rx * std::cos(a), cy + ry * std::sin(a), cx, cy);
}

void CLumoraCtrl::DxfPixelArc(int rx1, int ry1, int rx2, int ry2, int sx, int sy, int ex, int ey, bool pie)
{
    const CWorldRect r = m_pCanvas->ScreenToWorldRect(rx1, ry1, rx2, ry2);
    CWorldPoint s = m_pCanvas->ScreenToWorldPoint(sx, sy), e = m_pCanvas->ScreenToWorldPoint(ex, ey);
    // With y up on the screen the pixel arc already runs counter-clockwise in the world.
    if (m_pCanvas->GetYReversed()) std::swap(s, e);
    DxfArc(r, s, e, pie);
}

void CLumoraCtrl::DxfRoundedRect(const CWorldRect& rect, int ovalW, int ovalH)
{
    const CWorldRect r = CGraphCanvas::NormalizeWorldRect(rect);
    // The corner oval's size is given (as on the screen): its half is the corner radius.
    const double rx = m_pCanvas->ScreenToWorldDx(ovalW) / 2.0, ry = m_pCanvas->ScreenToWorldDy(ovalH) / 2.0;
    CDxfWriter& w = *m_pDxfWriter;
    WriteAxisEllipse(w, r.x1 + rx, r.y1 + ry, rx, ry, kPi, 4.712388981);
    WriteAxisEllipse(w, r.x1 + rx, r.y2 - ry, rx, ry, kHalfPi, kPi);
    WriteAxisEllipse(w, r.x2 - rx, r.y1 + ry, rx, ry, 4.712388981, kTwoPi);
    WriteAxisEllipse(w, r.x2 - rx, r.y2 - ry, rx, ry, 0.0, kHalfPi);
    w.WriteLine(r.x1 + rx, r.y1, r.x2 - rx, r.y1);
    w.WriteLine(r.x2, r.y1 + ry, r.x2, r.y2 - ry);
    w.WriteLine(r.x2 - rx, r.y2, r.x1 + rx, r.y2);
    w.WriteLine(r.x1, r.y2 - ry, r.x1, r.y1 + ry);
}

void CLumoraCtrl::DxfText(double x, double y, const QString& text)
{
    const int ta = m_TextAlign;
    const int h = (ta & 6) == 6 ? 1 : (ta & 2);
    const int v = (ta & 24) == 24 ? 0 : (ta & 8) ? 1 : 3;
    m_pDxfWriter->WriteText(x, y, text, WGetTextHeight(text), m_FontDrawRotation * 0.1, h, v);
}

void CLumoraCtrl::DxfPixelPolyline(const std::int32_t* xs, const std::int32_t* ys, int n, bool closed)
{
    std::vector<CWorldPoint> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pts[i] = m_pCanvas->ScreenToWorldPoint(xs[i], ys[i]);
    m_pDxfWriter->WritePolyline(pts.data(), n, closed);
}

// The graph control's printer output: Print, render requests of a container, the printer
// branch of the drawing cycle, printer queries, print scales; and the members for fonts,
// pictures, arrows and the drawing handle.
#include "graphctl/CLumoraCtrl.h"

#include "graphctl/CLumoraWnd.h"
#include "graphctl/CPrintStatusDlg.h"
#include "platform/gui/PictureObject.h"
#include "platform/gui/Printers.h"
#include "platform/gui/QPainterDrawDevice.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

using platform::DevRect;

namespace {
// Printed ruler thickness: 7 mm in inches.
constexpr double kPrintRulerInch = 0.275590553;
// These constants are rounded up in the last digit, so an angle of exact pi still passes the test
// a <= kPi in WDrawArrow.
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kTwoPi = 6.283185308;
}  // namespace

// ---- Printing ----

bool CLumoraCtrl::Print(bool withDialog)
{
    // Refused while a drawing device is set, so printing cannot start from inside a running
    // drawing cycle.
    if (!m_pCanvas || m_pDrawDC) return false;
    QString replaced;  // an existing file the print to a file keeps clear of
    std::unique_ptr<QPrinter> printer = platform::createPrinter({}, &replaced);
    if (printer) {
        printer->setFromTo(1, 1);
        printer->setDocName(QStringLiteral("LUMORA Print"));
    }
    // Cancelling the dialog drops the printer, but the window is still repainted before the
    // return, which clears what the dialog covered.
    if (printer && withDialog && !platform::execPrintDialog(*printer, m_pWnd)) printer.reset();
    if (m_pWnd) m_pWnd->repaint();  // pending repaints first
    if (!printer) return false;
    if (!withDialog) platform::tellPrintFile(*printer, replaced, m_pWnd);
    CPrintStatusDlg status(m_pWnd);
    status.show();
    // The device starts the document and its page; a printer that cannot is a failure.
    platform::QPainterDrawDevice dc(printer.get(), true);
    // An inactive painter means that the document did not start; nothing is drawn then.
    if (!dc.painter().isActive()) return false;
    // m_rcTarget must be set before OnDraw, because DrawPrinterOutput lays out the canvas and
    // rulers from it.
    m_rcTarget = GetPrintRect(&dc);
    OnDraw(&dc, m_rcTarget, m_rcTarget);
    // Ending the painter closes the document, and its result decides whether the print counts as
    // successful.
    return dc.painter().end();
}

// Draws on a device lent by the caller. The printing flag is raised for the drawing and then put
// back to what it was, and the final layout returns the control to its window rectangle.
void CLumoraCtrl::RenderRequest(DrawDevice* dc, const DevRect& target)
{
    if (!dc) return;
    const bool wasPrinting = dc->setPrinting(true);
    m_rcTarget = target;
    OnDraw(dc, target, target);
    dc->setPrinting(wasPrinting);  // the device stays the sender's
    LayoutControl(m_rcClient);
}

DevRect CLumoraCtrl::GetPrintRect(const DrawDevice* dc) const
{
    // The printable size less the unprintable margin on both sides, starting at that margin.
    if (!dc) return DevRect{};
    const DevRect b = dc->bounds();
    const QPoint off = dc->physicalOffset();
    return DevRect{off.x(), off.y(), b.width() - 2 * off.x(), b.height() - 2 * off.y()};
}

// Divides m_rcTarget into canvas C and ruler bands H and V, lets the paint event draw the canvas,
// then prints the rulers with the view that was in force. Placement 1 is left and top, 2 left and
// bottom, 3 left, 4 top, 5 bottom; other values leave the whole target to the canvas.
void CLumoraCtrl::DrawPrinterOutput(DrawDevice* dc)
{
    // The fraction is cut off: 300 dots per inch give 82.68, hence 82 dots.
    const int rx = static_cast<int>(dc->logPixelsX() * kPrintRulerInch);
    const int ry = static_cast<int>(dc->logPixelsY() * kPrintRulerInch);
    DevRect C = m_rcTarget, H{}, V{};
    const int placement = m_nPrintRuler;
    if (placement >= 1 && placement <= 3) {
        V = m_rcTarget;
        V.right = V.left + rx;
        C.left += rx;
        m_pVRuler->m_bLabelsBeyondTicks = false;
    }
    if (placement == 1 || placement == 4) {
        H = m_rcTarget;
        H.bottom = H.top + ry;
        C.top += ry;
        m_pHRuler->m_bLabelsBeyondTicks = false;
        // With both rulers the shared corner stays free. For a target of 1000 by 800 at the origin
        // and 82-dot bands, H runs from x 82 to 1000, V from y 82 to 800, and C starts at (82,
        // 82).
        if (placement == 1) {
            H.left += rx;
            V.top += ry;
        }
    }
    if (placement == 2 || placement == 5) {
        H = m_rcTarget;
        H.top = H.bottom - ry;
        C.bottom -= ry;
        m_pHRuler->m_bLabelsBeyondTicks = true;
        if (placement == 2) {
            H.left += rx;
            V.bottom -= ry;
        }
    }
    const bool wasPrinting = m_pCanvas->IsPrinting();
    m_pCanvas->SetPrinting(true);
    m_pCanvas->BeginOutput(dc, &C);
    // The scales are read after BeginOutput, so during the paint event the properties hold the
    // values for the printer rectangle.
    m_ScaleX = m_pCanvas->GetScaleX();
    m_ScaleY = m_pCanvas->GetScaleY();
    m_pCanvas->SetColorBackground(Color(m_ColorCanvasBackground));
    m_pCanvas->SetColorForeground(Color(m_ColorCanvasForeground));
    FirePaint();
    // View and limits are taken after the paint event but before EndOutput, so the rulers match
    // the output just drawn.
    const CWorldRect view = m_pCanvas->GetView(), limits = m_pCanvas->GetLimits();
    m_pCanvas->EndOutput();
    m_pCanvas->SetPrinting(wasPrinting);

    auto printRuler = [&](CRuler* ruler, const DevRect& band, double v1, double v2, double l1, double l2) {
        if (band.isEmpty()) return;
        // The window's own ruler objects are reused for printing, so their rectangle and spacing
        // mode are put back afterwards.
        const DevRect saved = ruler->GetRulerRect();
        ruler->m_bPhysicalSpacing = true;
        ruler->SetRange(v1, v2);
        ruler->SetTickRange(l1, l2);
        ruler->SetRulerRect(band);
        ruler->DrawPrint(dc, band, m_rcTarget);
        ruler->m_bPhysicalSpacing = false;
        ruler->SetRulerRect(saved);
    };
    printRuler(m_pHRuler.get(), H, view.x1, view.x2, limits.x1, limits.x2);
    printRuler(m_pVRuler.get(), V, view.y1, view.y2, limits.y1, limits.y2);
    // Placements 2 and 5 set this flag for the bottom ruler; it is cleared so that the setting
    // does not carry over into later drawing.
    m_pHRuler->m_bLabelsBeyondTicks = false;
    m_pVRuler->m_bLabelsBeyondTicks = false;
}

// Handle 0 asks for a printer information device, which is placed in owned and lives as long as
// the caller keeps that pointer. For other handles owned stays empty and the device belongs to
// someone else. The result can be null in both cases.
platform::DrawDevice* CLumoraCtrl::QueryDevice(OleHandle handle, std::unique_ptr<DrawDevice>* owned) const
{
    // A handle of no living device (stale or made up) is no device: the query fails.
    if (handle.value != 0) return DrawDevice::fromHandle(handle);
    *owned = platform::createPrinterInfoDevice();
    return owned->get();
}

std::int16_t CLumoraCtrl::GetPrintArea(OleHandle device, std::int32_t* x1, std::int32_t* y1, std::int32_t* x2,
                                       std::int32_t* y2)
{
    std::unique_ptr<DrawDevice> owned;
    const DrawDevice* dc = QueryDevice(device, &owned);
    // On failure the four outputs are left untouched. On success a null pointer skips that value.
    if (!dc) return -1;
    const DevRect r = GetPrintRect(dc);
    if (x1) *x1 = r.left;
    if (y1) *y1 = r.top;
    if (x2) *x2 = r.right;
    if (y2) *y2 = r.bottom;
    return 0;
}

double CLumoraCtrl::GetPrintScaleMinXm(OleHandle device, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2, bool nice)
{
    // The canvas is tested first, so no printer device is created for a call that must fail
    // anyway. -1.0 stands for a missing canvas or device.
    if (!m_pCanvas) return -1.0;
    std::unique_ptr<DrawDevice> owned;
    const DrawDevice* dc = QueryDevice(device, &owned);
    return dc ? m_pCanvas->GetPrintScaleMinX(dc, x1, y1, x2, y2, nice) : -1.0;
}

double CLumoraCtrl::GetPrintScaleMinYm(OleHandle device, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2, bool nice)
{
    if (!m_pCanvas) return -1.0;
    std::unique_ptr<DrawDevice> owned;
    const DrawDevice* dc = QueryDevice(device, &owned);
    return dc ? m_pCanvas->GetPrintScaleMinY(dc, x1, y1, x2, y2, nice) : -1.0;
}

// These four forward to the canvas and report a missing canvas as -1.0, like the scale queries
// above.
double CLumoraCtrl::SetPrintScaleXm(double n) { return m_pCanvas ? m_pCanvas->SetPrintScaleX(n) : -1.0; }
double CLumoraCtrl::SetPrintScaleYm(double n) { return m_pCanvas ? m_pCanvas->SetPrintScaleY(n) : -1.0; }
double CLumoraCtrl::GetPrintScaleXm() { return m_pCanvas ? m_pCanvas->GetPrintScaleX() : -1.0; }
double CLumoraCtrl::GetPrintScaleYm() { return m_pCanvas ? m_pCanvas->GetPrintScaleY() : -1.0; }

std::int16_t CLumoraCtrl::SetPrintScaling(std::int16_t mode)
{
    return m_pCanvas ? static_cast<std::int16_t>(m_pCanvas->SetPrintScaling(mode)) : -1;
}

std::int16_t CLumoraCtrl::GetPrintScaling()
{
    return m_pCanvas ? static_cast<std::int16_t>(m_pCanvas->GetPrintScaling()) : -1;
}

std::int16_t CLumoraCtrl::SetNiceScales(double* values, std::int16_t count)
{
    return m_pCanvas ? static_cast<std::int16_t>(m_pCanvas->SetNiceScales(values, count)) : -1;
}

std::int16_t CLumoraCtrl::GetNiceScales(double* values, std::int16_t* count)
{
    if (!m_pCanvas) return -1;
    // n starts at 0, so the count is defined even if the canvas does not set it. Without a canvas
    // the early return leaves the caller's count unchanged.
    int n = 0;
    const int r = m_pCanvas->GetNiceScales(values, &n);
    if (count) *count = static_cast<std::int16_t>(n);
    return static_cast<std::int16_t>(r);
}

// ---- Drawing handle, pictures, arrows, stock members ----

platform::OleHandle CLumoraCtrl::GetHDCCanvas()
{
    // A handle exists while a drawing device is set; at other times the caller gets an empty one.
    return m_pDrawDC ? m_pDrawDC->handle() : OleHandle{};
}

void CLumoraCtrl::WDrawImage(double x1, double y1, double x2, double y2, platform::IUnknown* picture)
{
    QImage image;
    // Pictures are left out while a DXF file is written, and an object that yields no image is
    // ignored without an error.
    if (!m_pCanvas || m_bDxfWriting || !platform::imageOf(picture, &image)) return;
    m_pCanvas->WDrawImage(CWorldRect(x1, y1, x2, y2), image);
}

void CLumoraCtrl::DrawImage(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            platform::IUnknown* picture)
{
    QImage image;
    if (!m_pCanvas || m_bDxfWriting || !platform::imageOf(picture, &image)) return;
    m_pCanvas->DrawImage({x1, y1, x2, y2}, image);
}

// Arrow from (Dx, Dy) of length L at angle a (radians); bit 0 of the type: the head at the far
// end, bit 1 filled heads, bit 2 a second head.
void CLumoraCtrl::WDrawArrow(double dx, double dy, double length, double angle, double headLength,
                             double headAngle, std::int32_t type, QString text)
{
    if (!m_pCanvas) return;
    const double L = length;
    // The head is no longer than the arrow, and its half angle is at most a right angle, so the
    // barbs do not point past the tip.
    const double h = std::min(headLength, L);
    const double g = std::min(headAngle, kHalfPi);
    const CWorldPoint farPoint(dx + L * std::cos(angle), dy + L * std::sin(angle));
    CWorldPoint start(dx, dy), tip = farPoint;
    double t = angle;
    // Without bit 0 the arrow is turned round: it starts at the far end, its tip is at (dx, dy),
    // and t points the opposite way. The text below keeps using the far end and the original
    // angle.
    if ((type & 1) == 0) {
        start = farPoint;
        tip = CWorldPoint(dx, dy);
        t = angle + kPi;
    }
    // Head size is at least 0.2% of the length: for length 100, a head of 0 becomes 0.2, 5 stays
    // 5, and 150 was already cut to 100.
    const double w = std::max(0.002 * L, h);
    if (!text.isEmpty()) {
        const CWorldPoint textPoint(farPoint.x + w / 2.0 * std::cos(angle), farPoint.y + w / 2.0 * std::sin(angle));
        double a = angle;
        // Brings the angle into -pi to pi for the quadrant tests: 5.5 becomes about -0.78 and
        // takes alignment 8. An infinite or NaN angle skips this, fails the tests below and keeps
        // alignment 10.
        if (std::isfinite(a)) {
            a = std::fmod(a, kTwoPi);
            if (a > kPi) a -= kTwoPi;
            if (a < -kPi) a += kTwoPi;
        }
        int align = 10;
        if (a >= 0.0 && a < kHalfPi)
            align = 0;
        else if (a >= kHalfPi && a <= kPi)
            align = 2;
        else if (a > -kHalfPi && a < 0.0)
            align = 8;
        SetTextAlign(align);
        WDrawText(textPoint.x, textPoint.y, text);
    }
    WDrawSetPos(start.x, start.y);
    WDrawLine(tip.x, tip.y);
    const double ct = std::cos(t), st = std::sin(t);
    for (int i = 0; i < ((type & 4) ? 2 : 1); ++i) {
        // For length 10, w 2 and g of 30 degrees, the barbs of the first head lie 10 - 1.73 = 8.27
        // along the shaft and 1 to either side. The second head has its point at 8.27 and its
        // barbs at 6.54, so the heads follow without a gap.
        const double along = L - (i + 1) * w * std::cos(g);
        const CWorldPoint B(start.x + along * ct, start.y + along * st);
        const double k = w * std::sin(g);
        const CWorldPoint barb1(B.x - k * st, B.y + k * ct), barb2(B.x + k * st, B.y - k * ct);
        const CWorldPoint T(tip.x - i * w * std::cos(g) * ct, tip.y - i * w * std::cos(g) * st);
        // N is the notch in the back of a filled head, 60% of the way from its point to the barb
        // line.
        const CWorldPoint N(T.x - 0.6 * w * std::cos(g) * ct, T.y - 0.6 * w * std::cos(g) * st);
        if (type & 2) {
            // The corners run point, barb, notch, barb; another order would make the outline cross
            // itself.
            double xs[4] = {T.x, barb1.x, N.x, barb2.x};
            double ys[4] = {T.y, barb1.y, N.y, barb2.y};
            WDrawPolygon(xs, ys, 4);
        } else {
            WDrawSetPos(T.x, T.y);
            WDrawLine(barb1.x, barb1.y);
            WDrawSetPos(T.x, T.y);
            WDrawLine(barb2.x, barb2.y);
        }
    }
}

void CLumoraCtrl::DoClick() { FireClick(); }

// ---- Fonts ----

platform::LogFont CLumoraCtrl::DrawFontFromProperties() const
{
    platform::LogFont f;
    f.face = m_fontDraw.name;
    // Without a canvas the window's resolution stands in, so a font can be built before the canvas
    // exists.
    const int res = m_pCanvas ? m_pCanvas->GetScreenResolutionY() : WindowLogPixelsY();
    // Points become pixels at 72 points per inch: 12 points at 96 dots give 16. The negative sign
    // asks for character height rather than cell height, as in a Windows LOGFONT.
    f.height = -static_cast<int>(std::lround(m_fontDraw.pointSize() * res / 72.0));
    f.weight = m_fontDraw.weight;
    f.italic = m_fontDraw.italic;
    f.underline = m_fontDraw.underline;
    f.strikeOut = m_fontDraw.strikethrough;
    f.escapement = m_FontDrawRotation;
    return f;
}

void CLumoraCtrl::SetFontDraw(platform::IUnknown* font)
{
    platform::FontDesc d;
    // An object that is no font resets the drawing font to the default description.
    if (!platform::fontOf(font, &d)) d = platform::FontDesc{};
    m_fontDraw = d;
    // The font object must hold d before OnFontDrawChanged runs, since that method copies the font
    // back from the object and would otherwise restore the old one.
    if (m_pFontDrawObj) m_pFontDrawObj->setQuietly(d);
    OnFontDrawChanged();
}

void CLumoraCtrl::OnFontDrawChanged()
{
    if (m_pFontDrawObj) m_fontDraw = m_pFontDrawObj->font();
    // Outside user mode the member is updated, but neither the canvas font nor the modified state
    // changes.
    if (!m_bUserMode) return;
    if (m_pCanvas) m_pCanvas->SetDrawFont(DrawFontFromProperties());
    SetModified();
}

void CLumoraCtrl::SetFontDraw1(platform::IUnknown* font) { SetFontDraw(font); }

// Works like SetFontDraw but for the stock font, which is stored without being passed to the
// canvas.
void CLumoraCtrl::SetFont(platform::IUnknown* font)
{
    platform::FontDesc d;
    if (!platform::fontOf(font, &d)) d = platform::FontDesc{};
    m_fontStock = d;
    if (m_pFontObj) m_pFontObj->setQuietly(d);
    SetModified();
}

// Creates each font object on first use and shares it with its property member. A change made
// through the object comes back by callback; the last two lines send the members' values the other
// way, so the members win here.
void CLumoraCtrl::SyncFontObjects()
{
    if (!m_pFontDrawObj) {
        m_pFontDrawObj = platform::FontObject::create(m_fontDraw, [this] { OnFontDrawChanged(); });
        m_FontDraw = m_pFontDrawObj;
    }
    if (!m_pFontObj) {
        m_pFontObj = platform::FontObject::create(m_fontStock, [this] { m_fontStock = m_pFontObj->font(); });
        m_Font = m_pFontObj;
    }
    m_pFontDrawObj->setQuietly(m_fontDraw);
    m_pFontObj->setQuietly(m_fontStock);
}

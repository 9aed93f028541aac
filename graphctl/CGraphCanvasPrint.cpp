// Canvas print scales: nice scale rounding, minimum scales for a print rectangle, the print
// scaling modes and the switch between the screen state and the print state of an output pass.
#include "graphctl/CGraphCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Metres per inch: a print scale 1:N is a canvas scale of N × this (world units per inch).
constexpr double kMetrePerInch = 0.0254;
// Reciprocal of the constant above; the print scale getters use it to turn a canvas scale back
// into N.
constexpr double kInchPerMetre = 39.370079;
}  // namespace

// Rounds x up to the next mantissa × power of the nice base; x itself when it is not a positive
// finite number.
double CGraphCanvas::NiceScale(double x) const
{
    // Zero or a negative value would never leave the x < 1.0 loop below, and infinity would never
    // leave the x >= b loop.
    if (!std::isfinite(x) || !(x > 0.0)) return x;
    // A base of 1 (every mantissa 1) cannot bring x into range: powers of ten are used then.
    const double b = m_dNiceBase > 1.0 ? m_dNiceBase : 10.0;
    // c collects the factor applied to x, so m / c undoes it. With base 10000, 23000 becomes 2.3
    // with c = 0.0001, the table gives 5 and the result is 50000.
    double c = 1.0;
    if (x > b) {
        while (x >= b) {
            x /= b;
            c /= b;
        }
    } else {
        while (x < 1.0) {
            x *= b;
            c *= b;
        }
    }
    // Used when x lies above the last mantissa: the first mantissa of the next decade of the base.
    // With the default table, 7000 finds no entry and gives 10000 × 1.
    double m = b * m_adNiceScales[0];
    for (int i = 0; i < m_nNiceCount; ++i) {
        if (m_adNiceScales[i] >= x) {
            m = m_adNiceScales[i];
            break;
        }
    }
    return m / c;
}

// Divides the limits extent by the paper length in metres. Limits 25.4 wide on 1000 pixels at 100
// dpi cover 0.254 m, which gives N = 100. A rectangle without extent also gives 0.
void CGraphCanvas::MinPrintScale(const DrawDevice* dc, int x1, int y1, int x2, int y2, double* scaleX,
                                 double* scaleY) const
{
    const int resX = dc && dc->logPixelsX() > 0 ? dc->logPixelsX() : m_nResX;
    const int resY = dc && dc->logPixelsY() > 0 ? dc->logPixelsY() : m_nResY;
    const double w = std::abs(static_cast<double>(x2) - x1), h = std::abs(static_cast<double>(y2) - y1);
    const double lw = std::fabs(m_Limits.Width()), lh = std::fabs(m_Limits.Height());
    auto scale = [](double extent, double pixels, int res) {
        if (extent == 0.0) return 0.0;
        const double metres = pixels * kMetrePerInch / res;
        return metres > 0.0 ? extent / metres : 0.0;
    };
    if (scaleX) *scaleX = scale(lw, w, resX);
    if (scaleY) *scaleY = scale(lh, h, resY);
}

double CGraphCanvas::GetPrintScaleMinX(const DrawDevice* dc, int x1, int y1, int x2, int y2, bool nice) const
{
    double sx = 0.0, sy = 0.0;
    MinPrintScale(dc, x1, y1, x2, y2, &sx, &sy);
    return nice ? NiceScale(sx) : sx;
}

double CGraphCanvas::GetPrintScaleMinY(const DrawDevice* dc, int x1, int y1, int x2, int y2, bool nice) const
{
    double sx = 0.0, sy = 0.0;
    MinPrintScale(dc, x1, y1, x2, y2, &sx, &sy);
    return nice ? NiceScale(sy) : sy;
}

double CGraphCanvas::SetPrintScaleX(double n)
{
    m_dPrintScaleX = n;
    return n;
}

double CGraphCanvas::SetPrintScaleY(double n)
{
    m_dPrintScaleY = n;
    return n;
}

// Derived from the current canvas scale, not from the value stored by SetPrintScaleX: a scale of
// 2.54 reads as about 100.
double CGraphCanvas::GetPrintScaleX() const { return m_dScaleX * kInchPerMetre; }
double CGraphCanvas::GetPrintScaleY() const { return m_dScaleY * kInchPerMetre; }

// The mode takes effect at the next BeginPrintState; one outside 0 to 3 returns -1 and keeps the
// old one.
int CGraphCanvas::SetPrintScaling(int mode)
{
    if (mode < 0 || mode > 3) return -1;
    m_nPrintScaling = mode;
    return 0;
}

int CGraphCanvas::SetNiceScales(const double* values, int count)
{
    if (count <= 0 || count > kMaxNiceScales || !values) return -1;
    // All values are checked before anything is written. Equal neighbours pass.
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i]) || values[i] < 1.0 || (i > 0 && values[i] < values[i - 1])) return -2;
    }
    // The base becomes the smallest power of ten not below the largest value: 1, 2, 5 gives 10,
    // and so does 1, 2, 5, 10.
    double base = 1.0;
    for (int i = 0; i < count; ++i) {
        while (values[i] > base) base *= 10.0;
    }
    std::copy(values, values + count, m_adNiceScales);
    m_nNiceCount = count;
    m_dNiceBase = base;
    // The array has one slot more than kMaxNiceScales, so this index is valid even for 49 values.
    m_adNiceScales[count] = base;
    return 0;
}

// The caller's array needs room for up to 49 values; passing null for values asks for the count
// alone.
int CGraphCanvas::GetNiceScales(double* values, int* count) const
{
    if (values) std::copy(m_adNiceScales, m_adNiceScales + m_nNiceCount, values);
    if (count) *count = m_nNiceCount;
    return 0;
}

void CGraphCanvas::BeginPrintState(const DrawDevice* dc, const DevRect& rect)
{
    // Must come first, since the lines below overwrite the saved members.
    m_Saved = SavedScreenState{m_nResX, m_nResY, m_rcCanvas, m_rcTransform, m_ptOrigin, m_View, m_wpGridStart, m_bDeform};
    m_bPrintState = true;
    if (dc->logPixelsX() > 0) m_nResX = dc->logPixelsX();
    if (dc->logPixelsY() > 0) m_nResY = dc->logPixelsY();
    // A 600 dpi printer and a 96 dpi screen give 6.25.
    m_dFontRatio = static_cast<double>(m_nResX) / (m_Saved.resX > 0 ? m_Saved.resX : m_nResX);
    m_ptOrigin = QPoint(rect.left, rect.top);
    SetCanvasRect(rect);
    switch (m_nPrintScaling) {
    case 1: {
        double sx = 0.0, sy = 0.0;
        MinPrintScale(dc, rect.left, rect.top, rect.right, rect.bottom, &sx, &sy);
        // The larger N draws smaller, so both axes fit: minimums of 130 and 180 round to 150 and
        // 200, and 200 serves both.
        const double s = std::max(NiceScale(sx), NiceScale(sy));
        SetView(m_Limits);
        m_bDeform = false;
        SetScaleX(s * kMetrePerInch);
        SetScaleY(s * kMetrePerInch);
        break;
    }
    // Each axis keeps its own rounded scale, so the same minimums would give 150 and 200.
    case 2: {
        double sx = 0.0, sy = 0.0;
        MinPrintScale(dc, rect.left, rect.top, rect.right, rect.bottom, &sx, &sy);
        SetView(m_Limits);
        m_bDeform = true;
        SetScaleX(NiceScale(sx) * kMetrePerInch);
        SetScaleY(NiceScale(sy) * kMetrePerInch);
        break;
    }
    // Takes the stored denominators without rounding or a fit to the rectangle; the default 100
    // becomes 2.54 world units per inch.
    case 3:
        SetView(m_Limits);
        m_bDeform = true;
        SetScaleX(m_dPrintScaleX * kMetrePerInch);
        SetScaleY(m_dPrintScaleY * kMetrePerInch);
        break;
    default:
        SetView(m_Limits);
        break;
    }
}

// Needs a preceding BeginPrintState, because m_Saved is the source of everything restored except
// the font ratio, which returns to 1.
void CGraphCanvas::EndPrintState()
{
    m_bPrintState = false;
    m_bDeform = m_Saved.deform;
    m_nResX = m_Saved.resX;
    m_nResY = m_Saved.resY;
    m_dFontRatio = 1.0;
    m_ptOrigin = m_Saved.origin;
    m_rcCanvas = m_Saved.canvasRect;
    m_rcTransform = m_Saved.transformRect;
    SetView(m_Saved.view);
    m_wpGridStart = m_Saved.gridStart;
}

// Ruler band of the graph control: tick computation, screen and printer drawing, marker.
#include "graphctl/CRuler.h"

#include "graphctl/CGraphCanvas.h"
#include "platform/gui/SysColor.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::DevRect;

namespace {
// Works out and draws a band of major and minor ticks with value labels and a unit label. SetRange
// and SetRulerRect run ComputeTicks, which derives the pixel edges, the step and the first tick
// from range, band and resolution; ValueToPixel and the drawing methods rely on those results.
// DrawPrint switches to the printer's resolution, computes the ticks again, and returns to the
// screen values at the end.
constexpr double kPhysicalSpacingInch = 1.57480316;  // 40 mm
}

CRuler::CRuler(ICanvasOwner* owner, int kind, const DevRect& rect)
    : m_pOwner(owner), m_rcBand(rect),
      m_clrBackground(platform::sysColor(platform::COLOR_BTNFACE)),
      m_clrForeground(platform::sysColor(platform::COLOR_WINDOWTEXT)),
      m_clrFrame(platform::sysColor(platform::COLOR_BTNSHADOW)),
      m_clrShadow(platform::sysColor(platform::COLOR_BTNSHADOW))
{
    m_nKind = kind;
    // Takes the address of m_nKind because an invalid kind is corrected in place; the next line
    // must see the corrected value.
    m_rcKind = BandFromKind(&m_nKind, rect, 0);
    m_bHorizontal = m_nKind == Top || m_nKind == Bottom;
    if (m_pOwner) {
        // Only positive resolutions replace the defaults. This has to precede the font height and
        // the first ComputeTicks, which both depend on them.
        if (const int x = m_pOwner->WindowLogPixelsX(); x > 0) m_nResX = x;
        if (const int y = m_pOwner->WindowLogPixelsY(); y > 0) m_nResY = y;
    }
    m_font.face = QStringLiteral("Arial");
    // A negative height asks for character height rather than cell height. At 96 dpi, 8 points
    // give 10.67, so the height is -11.
    m_font.height = -static_cast<int>(std::lround(8.0 * m_nResY / 72.0));
    m_pen = platform::Pen{platform::PS_SOLID, 1, m_clrForeground};
    m_brushFill = platform::Brush{platform::BS_SOLID, m_clrBackground, 0};
    m_brushFrame = platform::Brush{platform::BS_SOLID, m_clrFrame, 0};
    SetRange(0.0, 10.0);
    SetTickRange(0.0, 10.0);
}

// Cuts a band off the edge of rect that the kind names; a kind outside Top to Right becomes Top in
// the caller's variable as well. Bottom with size 20 in a rect from 0 to 100 gives 80 to 100. A
// size of zero or less keeps the full thickness.
DevRect CRuler::BandFromKind(int* kind, const DevRect& rect, int size)
{
    if (*kind < Top || *kind > Right) *kind = Top;
    DevRect r = rect;
    if (*kind == Top || *kind == Bottom) {
        const int t = size > 0 ? size : rect.height();
        if (*kind == Top) r.bottom = r.top + t;
        else r.top = r.bottom - t;
    } else {
        const int t = size > 0 ? size : rect.width();
        if (*kind == Left) r.right = r.left + t;
        else r.left = r.right - t;
    }
    return r;
}

// Does not run ComputeTicks: the pixel edges stay those of the former kind until SetRange or
// SetRulerRect is called.
void CRuler::SetRulerKind(int kind, const DevRect& rect)
{
    m_nKind = kind;
    m_rcKind = BandFromKind(&m_nKind, rect, 0);
    m_bHorizontal = m_nKind == Top || m_nKind == Bottom;
}

void CRuler::SetRulerColorBackground(ColorRef c)
{
    m_clrBackground = c;
    // The band is filled with this stored brush, so it must be rebuilt whenever the colour
    // changes.
    m_brushFill = platform::Brush{platform::BS_SOLID, c, 0};
}

void CRuler::SetRulerColorForeground(ColorRef c)
{
    m_clrForeground = c;
    // Ticks are drawn with the stored pen, whereas labels take m_clrForeground directly; both must
    // change together.
    m_pen = platform::Pen{platform::PS_SOLID, 1, c};
}

void CRuler::SetRulerColorFrame(ColorRef c)
{
    m_clrFrame = c;
    m_brushFrame = platform::Brush{platform::BS_SOLID, c, 0};
}

void CRuler::SetRange(double start, double end)
{
    m_dStart = start;
    m_dEnd = end;
    ComputeTicks();
}

// ComputeTicks does not read these limits, so nothing needs to be computed again. They restrict
// which ticks are drawn, not how far apart they lie.
void CRuler::SetTickRange(double min, double max)
{
    m_dTickMin = min;
    m_dTickMax = max;
}

void CRuler::SetRulerRect(const DevRect& rect)
{
    m_rcBand = rect;
    // A band this thin is stored, but the ticks keep their former values. DrawRuler and DrawMarker
    // refuse the same sizes.
    if (rect.width() < 5 || rect.height() < 5) return;
    ComputeTicks();
}

void CRuler::ComputeTicks()
{
    // At 96 dpi the physical spacing comes to 151 pixels; otherwise it is 40 whatever the
    // resolution.
    m_nMinTickDistance = m_bPhysicalSpacing ? static_cast<int>(m_nResX * kPhysicalSpacingInch) : 40;
    // The distance is a divisor below, so it may not be zero.
    if (m_nMinTickDistance < 1) m_nMinTickDistance = 1;
    const double range = m_dEnd - m_dStart;
    const DevRect& b = m_rcBand;
    // Along the ruler: start and end; across it: the low (top, left) and high (bottom, right) edges.
    m_nPixStart = m_bHorizontal ? b.left : b.top;
    m_nPixEnd = m_bHorizontal ? b.right : b.bottom;
    const int low = m_bHorizontal ? b.top : b.left;
    const int high = m_bHorizontal ? b.bottom : b.right;
    // Minor ticks take 30 % of the thickness. For a horizontal band from 0 to 20 with labels not
    // beyond the ticks, cut is 6: minor ticks run from 20 to 14 and major ones from 20 to 3.
    const int cut = static_cast<int>((m_bHorizontal ? b.height() : b.width()) * 0.3);
    if (!m_bLabelsBeyondTicks) {
        m_nOuter = high;
        m_nMajorEnd = low + 3;
        m_nMinorEnd = high - cut;
    } else {
        m_nOuter = low;
        m_nMajorEnd = high - 3;
        m_nMinorEnd = low + cut;
    }
    m_nMinorStart = m_nOuter;
    m_nLength = m_nPixEnd - m_nPixStart;
    // An empty, negative or non-finite range, or a band without length, takes the fallback below,
    // whose scale of 1 keeps later divisions valid.
    if (std::isfinite(range) && range > 0.0 && m_nLength > 0) {
        m_dUnitsPerPixel = range / m_nLength;
        // A range of 100 over 500 pixels with distance 40 gives n = 12 and r = 8.33, so e is 0 and
        // step starts at 1. That is 5 pixels, too close; times 5 makes 25, still too close; times
        // 2 makes 50. The final step is 10.
        const int n = std::max(1, m_nLength / m_nMinTickDistance);
        double r = range / n;
        int e = 0;
        // Finds the power of ten below r: 250 becomes 2.5 with e = 2, and 0.04 becomes 4 with e =
        // -2.
        if (r > 10.0) {
            while (r >= 10.0) {
                r /= 10.0;
                ++e;
            }
        } else {
            while (r < 1.0) {
                r *= 10.0;
                --e;
            }
        }
        m_nExponent = e;
        // Scales a value for its label: with e = 3, 5000 is shown as 5 and the exponent moves to
        // the unit label.
        m_dFactor = std::pow(10.0, -e);
        double step = std::pow(10.0, e);
        if (std::trunc(step / m_dUnitsPerPixel) < m_nMinTickDistance) step *= 5.0;
        if (std::trunc(step / m_dUnitsPerPixel) < m_nMinTickDistance) step *= 2.0;
        m_dStep = step;
        // The cap keeps the cast within int. Two extra ticks cover the partial steps at either end
        // of the range.
        m_nTickCount = static_cast<int>(std::min(std::trunc(range / step), 1.0e6)) + 2;
        // Truncation goes towards zero, which for a negative start would land inside the range;
        // hence the extra step back. With step 10, a start of 25 gives 20, and -25 gives first
        // -20, then -30.
        m_dFirstTick = step * std::trunc(m_dStart / step);
        if (m_dStart < 0.0) m_dFirstTick -= step;
        m_dLastTick = m_dFirstTick + m_nTickCount * step;
        m_dMinorStep = step / m_nSubdivisions;
    } else {
        m_dUnitsPerPixel = 1.0;
        m_nTickCount = 1;
        m_dStep = 1.0;
        m_dMinorStep = 1.0;
        m_nExponent = 0;
        m_dFactor = 1.0;
        m_dFirstTick = m_dLastTick = 0.0;
    }
    // Comes last because both branches above set these two. The step itself is not affected;
    // labels then show full values.
    if (!m_bExponentNotation) {
        m_nExponent = 0;
        m_dFactor = 1.0;
    }
}

// Returns an offset along the ruler, to which callers add the band's start. For 0 to 100 over 200
// pixels, 30 gives 60, or 140 when reversed. The clamp keeps far-off values within int, and a
// non-finite result becomes 0.
int CRuler::ValueToPixel(double value) const
{
    const double d = m_bReversed ? (m_dEnd - value) / m_dUnitsPerPixel : (value - m_dStart) / m_dUnitsPerPixel;
    if (!std::isfinite(d)) return 0;
    return static_cast<int>(std::trunc(std::clamp(d, -1.0e9, 1.0e9)));
}

QString CRuler::FormatUnitLabel(int exponent, const QString& unit)
{
    // Exponent 3 with unit "m" gives "(3) m"; exponent 0 leaves the unit alone.
    if (exponent != 0) return u'(' + QString::number(exponent) + QStringLiteral(") ") + unit;
    return unit;
}

QString CRuler::FormatTickLabel(double value) const
{
    const double v = value * m_dFactor;
    // Rounded first, since multiplying by a power of ten can end just below the whole number.
    if (m_bExponentNotation) return QString::number(static_cast<long long>(std::round(v)));
    // Decimals follow the span of all ticks rather than the single value, so the labels of one
    // ruler match: a span of 120 shows none, 0.5 shows two.
    const double d = std::fabs(m_dLastTick - m_dFirstTick);
    int decimals = 4;
    if (d > 10) decimals = 0;
    else if (d > 1) decimals = 1;
    else if (d > 0.1) decimals = 2;
    else if (d > 0.01) decimals = 3;
    return QString::asprintf("%.*f", decimals, v);
}

void CRuler::Line(DrawDevice* dc, int x1, int y1, int x2, int y2)
{
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
}

void CRuler::RestoreClip(DrawDevice* dc, const DevRect& rect)
{
    // The clip was narrowed by an intersection, so it lies within rect and the union brings back
    // rect as a whole.
    if (dc) dc->combineClipRect(rect, platform::RGN_OR);
}

void CRuler::DrawRuler(DrawDevice* dc, const platform::Brush* bandFill)
{
    const DevRect& b = m_rcBand;
    if (!dc || b.width() <= 4 || b.height() <= 4 || !m_bVisible) return;
    const DevRect savedClip = dc->clipBox();
    dc->combineClipRect(b.inflated(1), platform::RGN_AND);
    const int oldBk = dc->setBkMode(platform::TRANSPARENT);
    m_ptCorner = QPoint(b.left, b.top);
    m_nCrossLo = m_bHorizontal ? b.top : b.left;
    m_nCrossHi = m_bHorizontal ? b.bottom : b.right;
    // The fill is skipped only if the caller passes a brush equal to the band's own solid one and
    // the device is in plain copy mode. A null bandFill always fills.
    if (!bandFill || !(*bandFill == m_brushFill) || m_brushFill.style != platform::BS_SOLID ||
        dc->rop2() != platform::R2_COPYPEN)
        dc->fillRect(b, m_brushFill);
    dc->frameRect(b, m_brushFrame);

    const unsigned oldAlign = dc->setTextAlign(platform::TA_BASELINE | platform::TA_LEFT);
    const platform::LogFont oldFont = dc->selectFont(m_font);
    const platform::Pen oldPen = dc->selectPen(m_pen);
    const platform::Brush oldBrush = dc->selectBrush(m_brushFill);
    const ColorRef oldText = dc->setTextColor(m_clrForeground);

    const QString unitLabel = FormatUnitLabel(m_nExponent, m_sUnit);
    // The lines of each major tick go to the device together, before its label.
    std::vector<QLine> ticks;
    ticks.reserve(static_cast<std::size_t>(std::max(m_nSubdivisions, 0)) + 1);
    if (m_bHorizontal) {
        const QSize ext = dc->textExtent(unitLabel);
        for (int i = 0; i < m_nTickCount; ++i) {
            const double v = m_dFirstTick + i * m_dStep;
            const int x = b.left + ValueToPixel(v);
            ticks.clear();
            if (InTickRange(v)) ticks.emplace_back(x, m_nOuter, x, m_nMajorEnd);
            for (int j = 0; j < m_nSubdivisions; ++j) {
                const double mv = v + j * m_dMinorStep;
                // Tested apart from the major tick: a major tick just before the limits can still
                // have minor ticks inside them.
                if (!InTickRange(mv)) continue;
                // Measured from the major tick: at 0.2 units per pixel, a minor step of 2 puts the
                // ticks 10 pixels apart. With j = 0 the line falls on the major tick itself.
                const int xm = x + static_cast<int>(j * m_dMinorStep / m_dUnitsPerPixel);
                ticks.emplace_back(xm, m_nMinorStart, xm, m_nMinorEnd);
            }
            dc->lineSegments(ticks.data(), static_cast<int>(ticks.size()));
            if (InTickRange(v)) dc->textOut(x + 2, m_nMinorEnd - 1, FormatTickLabel(v));
        }
        if (!unitLabel.isEmpty()) {
            const int lx = m_nPixEnd - ext.width() - 3;
            // Drawn after the ticks and filled with the band's brush, so that it covers ticks and
            // labels under the unit label.
            dc->rectangle(lx - 2, b.top, lx + ext.width() + 4, b.bottom);
            dc->setTextAlign(platform::TA_TOP | platform::TA_LEFT);
            dc->textOut(lx, m_nOuter - ext.height(), unitLabel);
        }
    } else {
        dc->setTextAlign(platform::TA_BASELINE | platform::TA_RIGHT);
        for (int k = 0; k <= m_nTickCount; ++k) {
            const double v = m_dFirstTick + k * m_dStep;
            const int y = b.top + ValueToPixel(v);
            ticks.clear();
            if (InTickRange(v)) ticks.emplace_back(m_nOuter, y, m_nMajorEnd, y);
            for (int j = 0; j < m_nSubdivisions; ++j) {
                // The pixel offset below always grows downwards; on a reversed ruler values fall
                // in that direction, so the value tested must fall too.
                const double mv = m_bReversed ? v - j * m_dMinorStep : v + j * m_dMinorStep;
                if (!InTickRange(mv)) continue;
                const int ym = y + static_cast<int>(j * m_dMinorStep / m_dUnitsPerPixel);
                ticks.emplace_back(m_nMinorStart, ym, m_nMinorEnd, ym);
            }
            dc->lineSegments(ticks.data(), static_cast<int>(ticks.size()));
            if (InTickRange(v)) dc->textOut(m_nMinorEnd, y - 1, FormatTickLabel(v));
        }
        platform::LogFont rotated = m_font;
        // Escapement counts tenths of a degree, so the text runs upwards. That is why it starts
        // near the bottom and its box extends up by the text's width.
        rotated.escapement = 900;
        dc->selectFont(rotated);
        if (!unitLabel.isEmpty()) {
            const QSize ext = dc->textExtent(unitLabel);
            const int base = b.bottom - 3;
            dc->rectangle(b.left, base - ext.width() - 4, b.left + ext.height() + 4, base + 4);
            dc->setTextAlign(platform::TA_TOP | platform::TA_LEFT);
            dc->textOut(b.left + 1, base, unitLabel);
        }
    }
    dc->setTextColor(oldText);
    dc->selectBrush(oldBrush);
    dc->selectPen(oldPen);
    // Also removes the rotated font, since oldFont was saved before either selection.
    dc->selectFont(oldFont);
    dc->setTextAlign(oldAlign);
    dc->setBkMode(oldBk);
    RestoreClip(dc, savedClip);
}

void CRuler::DrawMarker(DrawDevice* dc, const QPoint& p)
{
    const DevRect& b = m_rcBand;
    if (!dc || b.width() <= 4 || b.height() <= 4 || !m_bVisible || !m_bMarkerOn) return;
    const DevRect savedClip = dc->clipBox();
    dc->combineClipRect(b.inflated(1), platform::RGN_AND);
    const platform::Pen oldPen = dc->selectPen(m_pen);
    // R2_NOT inverts the pixels, so drawing the same mark a second time erases it. The caller has
    // to repeat the call with the old point before moving on.
    const int oldRop = dc->setROP2(platform::R2_NOT);
    const QPoint oldPos = dc->currentPosition();
    const QLine mark = m_bHorizontal ? QLine(p.x(), b.top, p.x(), b.bottom) : QLine(b.left, p.y(), b.right, p.y());
    dc->lineSegments(&mark, 1);
    // Puts the pen position back so that a line the caller has begun can go on from there.
    dc->moveTo(oldPos.x(), oldPos.y());
    dc->setROP2(oldRop);
    dc->selectPen(oldPen);
    RestoreClip(dc, savedClip);
}

void CRuler::DrawPrint(DrawDevice* dc, const DevRect& printRect, const DevRect& clipRect)
{
    if (!dc) return;
    dc->selectClipNone();
    dc->selectClipRect(clipRect);
    const int oldBk = dc->setBkMode(platform::TRANSPARENT);
    // White fills the box behind the unit label on paper, where the screen uses the band's colour.
    const platform::Brush oldBrush =
        dc->selectBrush(platform::Brush{platform::BS_SOLID, platform::rgb(255, 255, 255), 0});
    const ColorRef oldBkColor = dc->setBkColor(m_clrBackground);
    const ColorRef oldText = dc->setTextColor(m_clrForeground);
    const platform::Pen oldPen = dc->selectPen(m_pen);

    // ComputeTicks reads the resolution from the members, so they are replaced for the time of the
    // print. A device that reports none leaves the screen values in force.
    const int savedResX = m_nResX, savedResY = m_nResY;
    m_nResX = dc->logPixelsX() > 0 ? dc->logPixelsX() : savedResX;
    m_nResY = dc->logPixelsY() > 0 ? dc->logPixelsY() : savedResY;
    // A 600 dpi printer against a 96 dpi screen gives 6.25, which turns a font height of -11 into
    // -68.
    m_dFontRatio = static_cast<double>(m_nResX) / savedResX;
    ComputeTicks();  // minimum tick distance at the printer's resolution
    platform::LogFont f = m_font;
    f.height = static_cast<int>(f.height * m_dFontRatio);
    f.width = static_cast<int>(f.width * m_dFontRatio);
    const platform::LogFont oldFont = dc->selectFont(f);
    const int mmX = static_cast<int>(m_nResX * kInchPerMm);
    const int mmY = static_cast<int>(m_nResY * kInchPerMm);
    // Measured after the printer font is selected; the label positions below depend on it.
    const int textH = dc->textExtent(QStringLiteral("0")).height();
    // Positions along the ruler start at printRect, but their scale and the edges across it come
    // from m_rcBand. Both rectangles must therefore be in the device's coordinates.
    const int corner = m_bHorizontal ? printRect.left : printRect.top;
    const DevRect& b = m_rcBand;
    const QString unitLabel = FormatUnitLabel(m_nExponent, m_sUnit);

    if (m_bHorizontal) {
        // The base line spans just the tick limits; DrawRuler has no such line.
        Line(dc, corner + ValueToPixel(m_dTickMin), m_nOuter, corner + ValueToPixel(m_dTickMax), m_nOuter);
        for (int i = 0; i < m_nTickCount; ++i) {
            const double v = m_dFirstTick + i * m_dStep;
            const int x = corner + ValueToPixel(v);
            if (InTickRange(v)) Line(dc, x, m_nOuter, x, m_nMajorEnd);
            for (int j = 0; j < m_nSubdivisions; ++j) {
                const double mv = v + j * m_dMinorStep;
                if (!InTickRange(mv)) continue;
                const int xm = x + static_cast<int>(j * m_dMinorStep / m_dUnitsPerPixel);
                Line(dc, xm, m_nMinorStart, xm, m_nMinorEnd);
            }
            if (InTickRange(v)) {
                dc->setTextAlign(platform::TA_BASELINE | platform::TA_LEFT);
                // Text is placed by its baseline, so below the ticks a full text height is added,
                // while above them a small gap is enough.
                const int y = m_bLabelsBeyondTicks ? m_nMinorEnd + textH : m_nMinorEnd - mmY;
                dc->textOut(x + mmX, y, FormatTickLabel(v));
            }
        }
        if (!unitLabel.isEmpty()) {
            const int w = dc->textExtent(unitLabel).width();
            // Follows the end of the tick limits, but is held back so that the label ends mmX
            // before the end of the band.
            const int x = std::min(corner + mmX + ValueToPixel(m_dTickMax), m_nPixEnd - w - mmX);
            const int y = m_bLabelsBeyondTicks ? b.bottom - mmY - 1 : b.top + textH;
            dc->rectangle(x - mmX, y - textH, x + w + mmX, y + mmY);
            dc->setTextAlign(platform::TA_BASELINE | platform::TA_LEFT);
            dc->textOut(x, y, unitLabel);
        }
    } else {
        Line(dc, m_nOuter, corner + ValueToPixel(m_dTickMin), m_nOuter, corner + ValueToPixel(m_dTickMax));
        for (int k = 0; k <= m_nTickCount; ++k) {
            const double v = m_dFirstTick + k * m_dStep;
            const int y = corner + ValueToPixel(v);
            if (InTickRange(v)) Line(dc, m_nOuter, y, m_nMajorEnd, y);
            for (int j = 0; j < m_nSubdivisions; ++j) {
                const double mv = m_bReversed ? v - j * m_dMinorStep : v + j * m_dMinorStep;
                if (!InTickRange(mv)) continue;
                const int ym = y + static_cast<int>(j * m_dMinorStep / m_dUnitsPerPixel);
                Line(dc, m_nMinorStart, ym, m_nMinorEnd, ym);
            }
            if (InTickRange(v)) {
                if (m_bLabelsBeyondTicks) {
                    // Beyond the ticks the label starts after the tick's end; in the other case it
                    // is right-aligned and ends there.
                    dc->setTextAlign(platform::TA_BASELINE | platform::TA_LEFT);
                    dc->textOut(m_nMinorEnd + mmX, y - mmY, FormatTickLabel(v));
                } else {
                    dc->setTextAlign(platform::TA_BASELINE | platform::TA_RIGHT);
                    dc->textOut(m_nMinorEnd, y - mmY, FormatTickLabel(v));
                }
            }
        }
        if (!unitLabel.isEmpty()) {
            platform::LogFont rotated = f;
            rotated.escapement = 900;
            dc->selectFont(rotated);
            const int w = dc->textExtent(unitLabel).width();
            const int x = m_bLabelsBeyondTicks ? b.right - mmX - 1 : b.left + textH + 1;
            // The text runs upwards from y, so its top lies at y - w. The maximum keeps that top
            // at least mmY below the start of the band.
            const int y = std::max(m_nPixStart + w + mmY, corner + ValueToPixel(m_dTickMin) - mmY);
            dc->rectangle(x - textH, y - w - mmY, x + mmX, y + mmY);
            dc->setTextAlign(platform::TA_BASELINE | platform::TA_LEFT);
            dc->textOut(x, y, unitLabel);
        }
    }
    dc->selectFont(oldFont);
    // The resolutions must be back before ComputeTicks runs, or the screen ruler would keep the
    // printer's tick spacing.
    m_nResX = savedResX;
    m_nResY = savedResY;
    m_dFontRatio = 1.0;
    ComputeTicks();
    dc->selectPen(oldPen);
    dc->setTextColor(oldText);
    dc->setBkColor(oldBkColor);
    dc->selectBrush(oldBrush);
    dc->setBkMode(oldBk);
}

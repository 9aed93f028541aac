// Drawing device on QPainter, with GDI's pixel rules.
#include "platform/gui/QPainterDrawDevice.h"

#include "platform/gui/Printers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform {

namespace {

Qt::PenStyle qtPenStyle(int style)
{
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle qtHatch(int hatch)
{
    switch (hatch) {
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::HorPattern;
    }
}

QBrush qtBrush(const Brush& b)
{
    if (b.style == BS_NULL) return Qt::NoBrush;
    if (b.style == BS_HATCHED) return QBrush(toQColor(b.color), qtHatch(b.hatch));
    return QBrush(toQColor(b.color));
}

}  // namespace

QPainterDrawDevice::QPainterDrawDevice(QPaintDevice* target, bool printing, int logPixelsX,
                                       int logPixelsY)
    : DrawDevice(logPixelsX > 0 ? logPixelsX : target->logicalDpiX(),
                 logPixelsY > 0 ? logPixelsY : target->logicalDpiY(), printing),
      image_(dynamic_cast<QImage*>(target)), painter_(target), width_(target->width()),
      height_(target->height())
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    if (target->devType() == QInternal::Printer)
        setPhysicalOffset(printablePageOffset(*static_cast<QPrinter*>(target)));
}

QPainterDrawDevice::~QPainterDrawDevice() = default;

DevRect QPainterDrawDevice::bounds() const { return {0, 0, width_, height_}; }

bool QPainterDrawDevice::prepare(bool withPen, bool withBrush, bool forText)
{
    Applied& a = applied_;
    const bool keepPenAndBrush = forText && a.valid;
    if (!a.valid || a.hasClip != hasClip() || (hasClip() && a.clip != clipRegion())) {
        if (hasClip()) painter_.setClipRegion(clipRegion());
        else painter_.setClipping(false);
        a.hasClip = hasClip();
        a.clip = hasClip() ? clipRegion() : QRegion();
    }

    QColor forced;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop2()) {
    case R2_NOP: return false;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_BLACK: forced = Qt::black; break;
    case R2_WHITE: forced = Qt::white; break;
    default: break;
    }
    if (!a.valid || a.mode != mode) {
        painter_.setCompositionMode(mode);
        a.mode = mode;
    }
    if (!a.valid || a.bkMode != bkMode() || a.bkColor != bkColor()) {
        painter_.setBackgroundMode(bkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(QBrush(toQColor(bkColor())));
        a.bkMode = bkMode();
        a.bkColor = bkColor();
    }
    if (keepPenAndBrush) return true;
    // The forced colour of R2_BLACK and R2_WHITE goes into pen and brush.
    const int rop = forced.isValid() ? rop2() : R2_COPYPEN;
    const bool ropChanged = !a.valid || a.rop != rop;

    const bool penOn = withPen && pen().style != PS_NULL;
    if (ropChanged || a.penOn != penOn || (penOn && !(a.pen == pen()))) {
        if (penOn) {
            const int w = pen().width <= 1 ? 0 : pen().width;  // 0: cosmetic one-pixel pen
            QPen p(forced.isValid() ? forced : toQColor(pen().color), w, qtPenStyle(pen().style));
            p.setCapStyle(w == 0 ? Qt::FlatCap : Qt::RoundCap);
            p.setJoinStyle(w == 0 ? Qt::MiterJoin : Qt::RoundJoin);
            painter_.setPen(p);
        } else {
            painter_.setPen(Qt::NoPen);
        }
        a.penOn = penOn;
        a.pen = pen();
        a.textPen = false;
    }
    if (ropChanged || a.brushOn != withBrush || (withBrush && !(a.brush == brush()))) {
        if (withBrush) {
            QBrush b = qtBrush(brush());
            if (forced.isValid() && b.style() != Qt::NoBrush) b.setColor(forced);
            painter_.setBrush(b);
        } else {
            painter_.setBrush(Qt::NoBrush);
        }
        a.brushOn = withBrush;
        a.brush = brush();
    }
    a.rop = rop;
    a.valid = true;
    return true;
}

void QPainterDrawDevice::drawLine(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2) return;  // no pixel: the end pixel is excluded
    if (!prepare(true, false)) return;
    // A one-pixel pen has a flat cap, with which the raster engine leaves out the end pixel.
    painter_.drawLine(x1, y1, x2, y2);
}

QImage* QPainterDrawDevice::directTarget(bool inverting)
{
    // A 32-bit picture drawn on with the copy operation (or, inverting, an opaque one with R2_NOT),
    // without transformation or opacity.
    QImage* image = image_;
    if (!image || rop2() != (inverting ? R2_NOT : R2_COPYPEN) || image->devicePixelRatio() != 1.0 ||
        !painter_.isActive() || painter_.paintEngine()->type() != QPaintEngine::Raster ||
        painter_.deviceTransform().type() != QTransform::TxNone || painter_.opacity() != 1.0)
        return nullptr;
    switch (image->format()) {
    case QImage::Format_RGB32: return image;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return inverting ? nullptr : image;
    default: return nullptr;
    }
}

namespace {

constexpr int kFar = 1 << 15;  // coordinates beyond are left to the raster engine
// A solid figure of at most this many pixels is set straight into a picture; a larger one is left
// to the painter's wide fills.
constexpr qint64 kSmall = 4096;

bool Near(int a, int b, int c, int d)
{
    return std::abs(a) <= kFar && std::abs(b) <= kFar && std::abs(c) <= kFar && std::abs(d) <= kFar;
}

// The pixels of a picture that rectangles are set in, within the clip (the picture without one):
// to a colour, or inverted (as the raster engine inverts an opaque picture).
class PixelRuns {
public:
    PixelRuns(QImage& image, bool clipped, const QRegion& clip)
        // The picture the painter draws on, without detaching it from copies.
        : bits_(const_cast<uchar*>(std::as_const(image).constBits())), stride_(image.bytesPerLine()),
          width_(image.width()), height_(image.height()), bounds_(image.rect()),
          from_(clipped ? clip.begin() : &bounds_), to_(clipped ? clip.end() : &bounds_ + 1)
    {
    }

    void set(const QRect& r, QRgb color, bool invert = false) const
    {
        // Half-open bounds of r within the picture, then within each clip rectangle.
        const int l = std::max(r.left(), 0), t = std::max(r.top(), 0);
        const int rt = std::min(r.right(), width_ - 1) + 1, b = std::min(r.bottom(), height_ - 1) + 1;
        if (l >= rt || t >= b) return;
        for (const QRect* c = from_; c != to_; ++c) {
            const int pl = std::max(l, c->left()), pt = std::max(t, c->top());
            const int pr = std::min(rt, c->right() + 1), pb = std::min(b, c->bottom() + 1);
            if (pl >= pr || pt >= pb) continue;
            uchar* line = bits_ + qsizetype(pt) * stride_ + qsizetype(pl) * 4;
            const int n = pr - pl;
            for (int y = pt; y < pb; ++y, line += stride_) {
                auto* p = reinterpret_cast<QRgb*>(line);
                if (invert) {
                    for (QRgb* e = p + n; p != e; ++p) *p = ~*p | 0xff000000u;
                } else if (n == 1) {
                    *p = color;
                } else {
                    std::fill_n(p, n, color);
                }
            }
        }
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    QRect bounds_;
    const QRect* from_;
    const QRect* to_;
};

}  // namespace

void QPainterDrawDevice::lineSegments(const QLine* segments, int count)
{
    // The horizontal and vertical lines of a solid one-pixel pen copied onto a picture, or
    // inverting it, are plain runs of pixels, set straight into it; every other segment is drawn
    // alone. (One painter call with several lines is no shortcut: the raster engine carries dash
    // patterns and shared end pixels from one line to the next.)
    const bool inverting = rop2() == R2_NOT;
    QImage* image = count > 0 && pen().style == PS_SOLID && pen().width <= 1 ? directTarget(inverting) : nullptr;
    if (!image) {
        DrawDevice::lineSegments(segments, count);
        return;
    }
    moveTo(segments[count - 1].x2(), segments[count - 1].y2());
    const QRgb color = toQColor(pen().color).rgb();
    const PixelRuns runs(*image, hasClip(), clipRegion());
    for (int i = 0; i < count; ++i) {
        const QLine& s = segments[i];
        if (s.p1() == s.p2()) continue;  // no pixel (the end pixel is excluded)
        if ((s.x1() != s.x2() && s.y1() != s.y2()) || !Near(s.x1(), s.y1(), s.x2(), s.y2())) {
            drawLine(s.x1(), s.y1(), s.x2(), s.y2());
            continue;
        }
        // The raster engine sets the pixels from the smaller to before the larger coordinate
        // along the axis, in either direction.
        const QRect line = s.y1() == s.y2() ? QRect(std::min(s.x1(), s.x2()), s.y1(), std::abs(s.x2() - s.x1()), 1)
                                            : QRect(s.x1(), std::min(s.y1(), s.y2()), 1, std::abs(s.y2() - s.y1()));
        runs.set(line, color, inverting);
    }
}

void QPainterDrawDevice::setPixel(int x, int y, ColorRef c)
{
    if (hasClip() && !clipRegion().contains(QPoint(x, y))) return;
    if (QImage* img = image_) {
        if (x >= 0 && y >= 0 && x < img->width() && y < img->height())
            img->setPixel(x, y, toQColor(c).rgb());
        return;
    }
    applied_.valid = false;
    applied_.fontSet = false;
    painter_.setClipping(false);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QPen(toQColor(c), 0));
    painter_.drawPoint(x, y);
}

void QPainterDrawDevice::rectangle(int l, int t, int r, int b)
{
    const DevRect d = DevRect{l, t, r, b}.normalized();
    if (d.width() < 1 || d.height() < 1) return;
    // A small one with a solid one-pixel outline and a solid fill, copied onto a picture: the
    // painter's pixels (the outline on the rectangle's edge pixels, the fill inside) set straight.
    if (d.width() >= 3 && d.height() >= 3 && pen().style == PS_SOLID && pen().width <= 1 && brush().style == BS_SOLID &&
        Near(d.left, d.top, d.right, d.bottom) && qint64(d.width()) * d.height() <= kSmall) {
        if (QImage* image = directTarget()) {
            const PixelRuns runs(*image, hasClip(), clipRegion());
            const QRgb edge = toQColor(pen().color).rgb();
            runs.set(QRect(d.left + 1, d.top + 1, d.width() - 2, d.height() - 2), toQColor(brush().color).rgb());
            runs.set(QRect(d.left, d.top, d.width(), 1), edge);
            runs.set(QRect(d.left, d.bottom - 1, d.width(), 1), edge);
            runs.set(QRect(d.left, d.top + 1, 1, d.height() - 2), edge);
            runs.set(QRect(d.right - 1, d.top + 1, 1, d.height() - 2), edge);
            return;
        }
    }
    if (!prepare(true, true)) return;
    painter_.drawRect(QRect(d.left, d.top, d.width() - 1, d.height() - 1));
}

void QPainterDrawDevice::ellipse(int l, int t, int r, int b)
{
    const DevRect d = DevRect{l, t, r, b}.normalized();
    if (d.width() < 1 || d.height() < 1 || !prepare(true, true)) return;
    painter_.drawEllipse(QRect(d.left, d.top, d.width() - 1, d.height() - 1));
}

void QPainterDrawDevice::roundRect(int l, int t, int r, int b, int cornerW, int cornerH)
{
    const DevRect d = DevRect{l, t, r, b}.normalized();
    if (d.width() < 1 || d.height() < 1 || !prepare(true, true)) return;
    painter_.drawRoundedRect(QRectF(d.left, d.top, d.width() - 1, d.height() - 1),
                             std::abs(cornerW) / 2.0, std::abs(cornerH) / 2.0);
}

void QPainterDrawDevice::arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    QPolygonF pts;
    arcPoints(l, t, r, b, xs, ys, xe, ye, &pts);
    if (pts.size() < 2 || !prepare(true, false)) return;
    painter_.drawPolyline(pts);
}

void QPainterDrawDevice::pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    QPolygonF pts;
    arcPoints(l, t, r, b, xs, ys, xe, ye, &pts);
    if (pts.size() < 2 || !prepare(true, true)) return;
    const DevRect d = DevRect{l, t, r, b}.normalized();
    pts.prepend(QPointF(d.left + (d.width() - 1) / 2.0, d.top + (d.height() - 1) / 2.0));
    painter_.drawPolygon(pts, Qt::OddEvenFill);
}

void QPainterDrawDevice::polygon(const QPoint* pts, int count)
{
    if (!pts || count < 2 || !prepare(true, true)) return;
    painter_.drawPolygon(pts, count, Qt::OddEvenFill);
}

void QPainterDrawDevice::polyline(const QPoint* pts, int count)
{
    // One painter call with the pen set up once; the one-pixel pen's flat cap leaves out the
    // last pixel as GDI does. The current position does not move.
    if (!pts || count < 2 || !prepare(true, false)) return;
    painter_.drawPolyline(pts, count);
}

void QPainterDrawDevice::fillRect(const DevRect& r, const Brush& b)
{
    const DevRect d = r.normalized();
    if (d.isEmpty()) return;
    // A solid brush copied onto a picture sets exactly the rectangle's pixels: a small one (a
    // frame's side, a band) is set straight, a large one is left to the painter's wide fills.
    if (b.style == BS_SOLID && Near(d.left, d.top, d.right, d.bottom) && qint64(d.width()) * d.height() <= kSmall) {
        if (QImage* image = directTarget()) {
            PixelRuns(*image, hasClip(), clipRegion())
                .set(QRect(d.left, d.top, d.width(), d.height()), toQColor(b.color).rgb());
            return;
        }
    }
    const Brush saved = selectBrush(b);
    if (prepare(false, true)) painter_.drawRect(QRect(d.left, d.top, d.width(), d.height()));
    selectBrush(saved);
}

void QPainterDrawDevice::frameRect(const DevRect& r, const Brush& b)
{
    const DevRect d = r.normalized();
    if (d.isEmpty()) return;
    fillRect({d.left, d.top, d.right, d.top + 1}, b);
    if (d.height() > 1) fillRect({d.left, d.bottom - 1, d.right, d.bottom}, b);
    if (d.height() > 2) {
        fillRect({d.left, d.top + 1, d.left + 1, d.bottom - 1}, b);
        if (d.width() > 1) fillRect({d.right - 1, d.top + 1, d.right, d.bottom - 1}, b);
    }
}

void QPainterDrawDevice::invertRect(const DevRect& r)
{
    const DevRect d = r.normalized();
    if (d.isEmpty()) return;
    const int saved = setROP2(R2_NOT);
    const Brush savedBrush = selectBrush(Brush{BS_SOLID, 0, 0});
    if (prepare(false, true)) painter_.drawRect(QRect(d.left, d.top, d.width(), d.height()));
    selectBrush(savedBrush);
    setROP2(saved);
}

void QPainterDrawDevice::drawFocusRect(const DevRect& r)
{
    const DevRect d = r.normalized();
    if (d.isEmpty()) return;
    std::vector<QPoint> pts;
    auto add = [&](int x, int y) {
        if (((x + y) & 1) == 0) pts.emplace_back(x, y);
    };
    // The dotted frame's points inside the clip box only: a frame far larger than the surface
    // costs no more than the surface.
    const DevRect c = clipBox().inflated(1);
    for (int x = std::max(d.left, c.left), xe = std::min(d.right, c.right); x < xe; ++x) {
        add(x, d.top);
        if (d.bottom - 1 > d.top) add(x, d.bottom - 1);
    }
    for (int y = std::max(d.top + 1, c.top), ye = std::min(d.bottom - 1, c.bottom); y < ye; ++y) {
        add(d.left, y);
        if (d.right - 1 > d.left) add(d.right - 1, y);
    }
    const int saved = setROP2(R2_NOT);
    const Pen savedPen = selectPen(Pen{PS_SOLID, 1, 0});
    if (prepare(true, false)) painter_.drawPoints(pts.data(), static_cast<int>(pts.size()));
    selectPen(savedPen);
    setROP2(saved);
}

QPainterDrawDevice::FontEntry& QPainterDrawDevice::fontEntry() const
{
    // Kept to the end of the process: the post routine that empties it may run after the
    // thread-local destructors (an application object destroyed at exit).
    thread_local std::vector<FontEntry>* cache = nullptr;
    thread_local std::size_t last = 0;
    if (!cache) cache = new std::vector<FontEntry>;
    std::vector<FontEntry>& fonts = *cache;
    // The fonts go before the application that made them.
    static const bool cleared = [] {
        qAddPostRoutine([] {
            if (cache) cache->clear();
        });
        return true;
    }();
    (void)cleared;
    if (last < fonts.size() && fonts[last].font == font()) return fonts[last];
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].font == font()) {
            last = i;
            return fonts[i];
        }
    constexpr std::size_t kFonts = 16;
    if (fonts.size() >= kFonts) fonts.clear();
    const QFont q = toQFont(font());
    const QFontMetrics m(q);
    fonts.push_back(FontEntry{font(), q, m, m.ascent(), m.descent(), m.height(), {}, {}});
    last = fonts.size() - 1;
    return fonts.back();
}

int QPainterDrawDevice::textWidth(FontEntry& f, const QString& text)
{
    constexpr qsizetype kWidths = 4096;
    if (auto it = f.widths.constFind(text); it != f.widths.constEnd()) return it.value();
    if (f.widths.size() >= kWidths) f.widths.clear();
    const int w = f.metrics.horizontalAdvance(text);
    f.widths.insert(text, w);
    return w;
}

const QList<QGlyphRun>& QPainterDrawDevice::shaped(FontEntry& f, const QString& text)
{
    constexpr qsizetype kTexts = 4096;
    if (auto it = f.glyphs.constFind(text); it != f.glyphs.constEnd()) return it.value();
    if (f.glyphs.size() >= kTexts) f.glyphs.clear();
    QTextLayout layout(text, f.qfont);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return f.glyphs.insert(text, layout.glyphRuns()).value();
}

void QPainterDrawDevice::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty() || !prepare(false, false, true)) return;
    FontEntry& f = fontEntry();
    const int w = textWidth(f, text);
    int dx = 0;
    switch (textAlign() & 6u) {
    case TA_RIGHT: dx = -w; break;
    case TA_CENTER: dx = -w / 2; break;
    default: break;
    }
    int baseline = f.ascent;  // top alignment
    if ((textAlign() & TA_BASELINE) == TA_BASELINE) baseline = 0;
    else if (textAlign() & TA_BOTTOM) baseline = -f.descent;
    if (font().escapement != 0) {
        painter_.save();
        painter_.translate(x, y);
        painter_.rotate(-font().escapement / 10.0);
        if (bkMode() == OPAQUE)
            painter_.fillRect(QRect(dx, baseline - f.ascent, w, f.height), toQColor(bkColor()));
        painter_.setFont(f.qfont);
        painter_.setPen(toQColor(textColor()));
        painter_.setBackgroundMode(Qt::TransparentMode);
        painter_.drawText(dx, baseline, text);
        painter_.restore();
        return;
    }
    // Upright text straight in device pixels; the pen and background mode are set again by the
    // next figure.
    Applied& a = applied_;
    if (bkMode() == OPAQUE)
        painter_.fillRect(QRect(x + dx, y + baseline - f.ascent, w, f.height), toQColor(bkColor()));
    if (!a.fontSet || !(a.font == font())) {
        painter_.setFont(f.qfont);
        a.fontSet = true;
        a.font = font();
    }
    if (!a.textPen || a.textColor != textColor()) {
        painter_.setPen(toQColor(textColor()));
        a.textPen = true;
        a.textColor = textColor();
    }
    a.penOn = true;
    a.pen.style = -1;
    if (a.bkMode != TRANSPARENT) {
        painter_.setBackgroundMode(Qt::TransparentMode);
        a.bkMode = -1;
    }
    // The glyphs of the text shaped once, placed on the baseline as drawText places them.
    for (const QGlyphRun& run : shaped(f, text)) {
        const QList<QPointF> positions = run.positions();
        if (positions.isEmpty()) continue;
        painter_.drawGlyphRun(QPointF(x + dx, y + baseline - positions.constFirst().y()), run);
    }
}

QSize QPainterDrawDevice::textExtent(const QString& text) const
{
    FontEntry& f = fontEntry();
    return QSize(textWidth(f, text), f.height);
}

bool QPainterDrawDevice::copyToTarget(int x, int y, const QImage& image)
{
    const QImage* target = targetImage();
    if (!target || image.format() != target->format()) return false;
    // Through the painter (the image's pixels are its own while it is active), without clip and
    // with the source replacing what is there.
    painter_.setClipping(false);
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(QPoint(x, y), image);
    applied_.valid = false;
    return true;
}

void QPainterDrawDevice::drawImage(const DevRect& r, const QImage& image)
{
    const DevRect d = r.normalized();
    if (d.isEmpty() || image.isNull() || !prepare(false, false)) return;
    if (applied_.mode != QPainter::CompositionMode_SourceOver) {
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        applied_.mode = QPainter::CompositionMode_SourceOver;
    }
    painter_.drawImage(QPoint(d.left, d.top), image,
                       QRect(0, 0, std::min(d.width(), image.width()), std::min(d.height(), image.height())));
}

}  // namespace platform

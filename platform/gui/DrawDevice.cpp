// Drawing device: shared state, clipping and arc geometry.
#include "platform/gui/DrawDevice.h"

#include "platform/core/ProcessShared.h"

#include <QColor>
#include <QFont>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace platform {

QColor toQColor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

QFont toQFont(const LogFont& f)
{
    QFont q(f.face);
    // A positive height is scaled by 0.85 and rounded, so 20 becomes 17 pixels, while -13 is used
    // as 13.
    int px = f.height < 0 ? -f.height : static_cast<int>(std::lround(f.height * 0.85));
    if (px <= 0) px = 13;
    q.setPixelSize(px);
    q.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight <= 0 ? 400 : f.weight, 100, 900)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

namespace {
// Devices alive in the process: a handle is only ever turned back into a device through this set.
using LiveDevices = std::unordered_set<const DrawDevice*>;
LiveDevices& liveDevices() { return processShared<LiveDevices>("platform.liveDrawDevices.v1"); }
}  // namespace

DrawDevice::DrawDevice(int logPixelsX, int logPixelsY, bool printing)
    : dpiX_(logPixelsX), dpiY_(logPixelsY), printing_(printing)
{
    liveDevices().insert(this);
}

DrawDevice::~DrawDevice() { liveDevices().erase(this); }

DrawDevice* DrawDevice::fromHandle(OleHandle handle)
{
    auto* device = reinterpret_cast<DrawDevice*>(handle.value);
    // The pointer is compared by address and not dereferenced, so a handle whose device is gone
    // can be tested without touching freed memory.
    return (device && liveDevices().count(device)) ? device : nullptr;
}

DevRect DevRect::normalized() const
{
    DevRect r = *this;
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    return r;
}

namespace {
QRect toQRect(const DevRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
}  // namespace

DevRect DrawDevice::clipBox() const
{
    if (!hasClip_) return bounds();
    const QRect b = clip_.boundingRect();
    if (b.isEmpty()) return {};
    // QRect::right() is the last pixel inside, so the excluded edge is rebuilt from the width:
    // pixels 10 to 19 give left 10, width 10, right 20.
    return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

void DrawDevice::selectClipNone()
{
    hasClip_ = false;
    clip_ = QRegion();
}

void DrawDevice::selectClipRect(const DevRect& r)
{
    hasClip_ = true;
    clip_ = QRegion(toQRect(r.normalized()));
}

void DrawDevice::combineClipRect(const DevRect& r, int mode)
{
    const QRegion add(toQRect(r.normalized()));
    // With no clip set the whole surface is the start, so RGN_AND leaves the part of r inside the
    // bounds.
    const QRegion current = hasClip_ ? clip_ : QRegion(toQRect(bounds()));
    switch (mode) {
    case RGN_AND: clip_ = current.intersected(add); break;
    case RGN_OR: clip_ = current.united(add); break;
    default: clip_ = add; break;
    }
    hasClip_ = true;
}

void DrawDevice::lineTo(int x, int y)
{
    const QPoint from = pos_;
    pos_ = QPoint(x, y);
    drawLine(from.x(), from.y(), x, y);
}

void DrawDevice::lineSegments(const QLine* segments, int count)
{
    for (int i = 0; i < count; ++i) {
        moveTo(segments[i].x1(), segments[i].y1());
        lineTo(segments[i].x2(), segments[i].y2());
    }
}

void arcPoints(int l, int t, int r, int b, int xs, int ys, int xe, int ye, QPolygonF* out)
{
    out->clear();
    const DevRect box = DevRect{l, t, r, b}.normalized();
    // Right and bottom are excluded, so the last pixel is one less: a box from 0 to 11 gives a =
    // 5, cx = 5 and points from 0 to 10.
    const double a = (box.width() - 1) / 2.0;
    const double bb = (box.height() - 1) / 2.0;
    const double cx = box.left + a;
    const double cy = box.top + bb;
    if (a < 0 || bb < 0) return;
    // Radial angles with y upwards, so that increasing angles run counter-clockwise on screen.
    const double ts = std::atan2(cy - ys, xs - cx);
    const double te = std::atan2(cy - ye, xe - cx);
    // The difference of two atan2 angles can be negative or 0; the loops bring it above 0 and to
    // at most 2 pi, so equal radials become a full turn.
    double sweep = te - ts;
    while (sweep <= 0) sweep += 2 * M_PI;
    while (sweep > 2 * M_PI) sweep -= 2 * M_PI;
    // Sweep times the larger radius approximates the arc length, so a step covers about two
    // pixels: a full circle of radius 100 gets 315 steps.
    const int n = std::clamp(static_cast<int>(std::ceil(sweep * std::max(a, bb) / 2.0)), 8, 2000);
    out->reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double th = ts + sweep * i / n;
        // The point of the ellipse on the ray at angle th.
        const double p = std::atan2(a * std::sin(th), bb * std::cos(th));
        // With a = 10, bb = 5 and th = 45 degrees, p is about 63.4 degrees and both offsets about
        // 4.47, which lies on the ray.
        out->append(QPointF(cx + a * std::cos(p), cy - bb * std::sin(p)));
    }
}

}  // namespace platform

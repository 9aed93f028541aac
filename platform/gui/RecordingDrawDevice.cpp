// Recording drawing device: keeps the primitives as a list for tests.
#include "platform/gui/RecordingDrawDevice.h"

#include <cstdlib>

namespace platform {

// Turns drawing calls into DrawOp records, appended in call order, and prints those records as
// strings. The add method copies the selected drawing state into the record; callers then
// overwrite what came as an argument instead, such as a brush, a pixel colour or the text.
QString DrawOp::toString() const
{
    QStringList parts;
    for (int a : args) parts << QString::number(a);
    if (name == QLatin1String("TextOut")) parts << QStringLiteral("\"%1\"").arg(text);
    return name + '(' + parts.join(',') + ')';
}

QStringList RecordingDrawDevice::list(const QString& name) const
{
    QStringList out;
    for (const DrawOp& op : ops_)
        if (name.isEmpty() || op.name == name) out << op.toString();
    return out;
}

// The reference points into ops_, so use it at once: the next add may move the vector's storage.
DrawOp& RecordingDrawDevice::add(const char* name, std::vector<int> args)
{
    DrawOp op;
    op.name = QString::fromLatin1(name);
    op.args = std::move(args);
    op.pen = pen();
    op.brush = brush();
    op.rop2 = rop2();
    op.textAlign = textAlign();
    op.textColor = textColor();
    op.font = font();
    op.clip = clipBox();
    ops_.push_back(std::move(op));
    return ops_.back();
}

void RecordingDrawDevice::addPoints(const char* name, const QPoint* pts, int count)
{
    std::vector<int> v;
    // A null point array still leaves a record, with no coordinates.
    for (int i = 0; pts && i < count; ++i) {
        v.push_back(pts[i].x());
        v.push_back(pts[i].y());
    }
    add(name, std::move(v));
}

void RecordingDrawDevice::setPixel(int x, int y, ColorRef c)
{
    // The colour goes into the record's pen; the device's selected pen stays as it is.
    add("SetPixel", {x, y}).pen.color = c;
}

void RecordingDrawDevice::fillRect(const DevRect& r, const Brush& b)
{
    add("FillRect", {r.left, r.top, r.right, r.bottom}).brush = b;
}

void RecordingDrawDevice::frameRect(const DevRect& r, const Brush& b)
{
    add("FrameRect", {r.left, r.top, r.right, r.bottom}).brush = b;
}

void RecordingDrawDevice::textOut(int x, int y, const QString& text)
{
    add("TextOut", {x, y}).text = text;
}

QSize RecordingDrawDevice::textExtent(const QString& text) const
{
    // Height may be negative, as in font requests: -13 gives 6 pixels per character, so "abc"
    // measures 18 by 13.
    const int h = std::abs(font().height);
    return QSize(static_cast<int>(text.size()) * std::max(1, h / 2), h);
}

void RecordingDrawDevice::drawImage(const DevRect& r, const QImage& image)
{
    add("DrawImage", {r.left, r.top, r.right, r.bottom, image.width(), image.height()});
}

}  // namespace platform

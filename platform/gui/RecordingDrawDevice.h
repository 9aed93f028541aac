// Drawing device that records its primitives instead of drawing (for tests): each call becomes
// one operation with its arguments and the pen, brush and raster operation in force.
#pragma once

#include "platform/gui/DrawDevice.h"

#include <QStringList>

#include <vector>

namespace platform {

struct DrawOp {
    QString name;           // "LineTo", "Rectangle", "Ellipse", "Arc", "Pie", "TextOut", ...
    std::vector<int> args;  // the primitive's coordinates in call order
    QString text;           // TextOut only
    Pen pen;
    Brush brush;
    int rop2 = R2_COPYPEN;
    unsigned textAlign = 0;
    ColorRef textColor = 0;
    LogFont font;
    DevRect clip;           // clip box when drawn

    // "Name(a,b,c)" or "TextOut(x,y,"text")".
    QString toString() const;
};

class RecordingDrawDevice : public DrawDevice {
public:
    explicit RecordingDrawDevice(int width = 640, int height = 480, int logPixelsX = 96,
                                 int logPixelsY = 96, bool printing = false)
        : DrawDevice(logPixelsX, logPixelsY, printing), width_(width), height_(height)
    {}

    DevRect bounds() const override { return {0, 0, width_, height_}; }

    const std::vector<DrawOp>& ops() const { return ops_; }
    // The operations as strings, optionally only those with a given name.
    QStringList list(const QString& name = {}) const;
    void clear() { ops_.clear(); }

    void setPixel(int x, int y, ColorRef c) override;
    void rectangle(int l, int t, int r, int b) override { add("Rectangle", {l, t, r, b}); }
    void ellipse(int l, int t, int r, int b) override { add("Ellipse", {l, t, r, b}); }
    void roundRect(int l, int t, int r, int b, int w, int h) override
    {
        add("RoundRect", {l, t, r, b, w, h});
    }
    void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override
    {
        add("Arc", {l, t, r, b, xs, ys, xe, ye});
    }
    void pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override
    {
        add("Pie", {l, t, r, b, xs, ys, xe, ye});
    }
    void polygon(const QPoint* pts, int count) override { addPoints("Polygon", pts, count); }
    void polyline(const QPoint* pts, int count) override { addPoints("Polyline", pts, count); }
    void fillRect(const DevRect& r, const Brush& b) override;
    void frameRect(const DevRect& r, const Brush& b) override;
    void invertRect(const DevRect& r) override { add("InvertRect", {r.left, r.top, r.right, r.bottom}); }
    void drawFocusRect(const DevRect& r) override
    {
        add("FocusRect", {r.left, r.top, r.right, r.bottom});
    }
    void textOut(int x, int y, const QString& text) override;
    // A fixed metric: each character |height| / 2 pixels wide (at least 1), |height| high.
    QSize textExtent(const QString& text) const override;
    void drawImage(const DevRect& r, const QImage& image) override;

protected:
    void drawLine(int x1, int y1, int x2, int y2) override { add("LineTo", {x1, y1, x2, y2}); }

private:
    DrawOp& add(const char* name, std::vector<int> args);
    void addPoints(const char* name, const QPoint* pts, int count);

    int width_, height_;
    std::vector<DrawOp> ops_;
};

}  // namespace platform

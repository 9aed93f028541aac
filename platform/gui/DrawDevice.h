// Drawing device: a small GDI-like drawing interface (pens, brushes, fonts, raster operation,
// text alignment, clipping, lines, figures, text) used by the controls, printing and previews.
#pragma once

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>

#include "platform/core/Component.h"

#include <cstdint>

class QColor;
class QFont;

namespace platform {

// Colours as GDI keeps them: 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef rgb(int r, int g, int b)
{
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
constexpr int redOf(ColorRef c) { return int(c & 0xFF); }
constexpr int greenOf(ColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(ColorRef c) { return int((c >> 16) & 0xFF); }
QColor toQColor(ColorRef c);

// Pen styles.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
             PS_INSIDEFRAME = 6 };
// Brush styles and hatches.
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
             HS_DIAGCROSS = 5 };
// Raster operations (mix of pen or brush with the picture).
enum : int { R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOP = 11, R2_COPYPEN = 13, R2_WHITE = 16 };
// Text background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Text alignment: horizontal (left 0, right 2, centre 6) plus vertical (top 0, bottom 8, baseline 24).
enum : unsigned { TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8,
                  TA_BASELINE = 24 };
// Clip combination.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_COPY = 5 };

// A device rectangle: right and bottom are excluded (width = right - left).
struct DevRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    DevRect normalized() const;
    DevRect inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    DevRect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const DevRect&, const DevRect&) = default;
};

struct Pen {
    int style = PS_SOLID;
    int width = 1;  // pixels; 0 counts as 1
    ColorRef color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    int style = BS_SOLID;
    ColorRef color = rgb(255, 255, 255);
    int hatch = HS_HORIZONTAL;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A logical font: height < 0 is the character height in pixels, > 0 the cell height;
// escapement in tenths of a degree, counter-clockwise.
struct LogFont {
    QString face = QStringLiteral("Arial");
    int height = -13;
    int width = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const LogFont&, const LogFont&) = default;
};
// The Qt font of a logical font, sized in device pixels.
QFont toQFont(const LogFont& f);

// The device keeps the drawing state; the implementations draw the primitives.
// Geometry follows GDI: figures exclude their right and bottom edges, a line excludes its end
// pixel, arcs and pies run counter-clockwise on the device from the start to the end radial,
// and the raster operation R2_NOT inverts what is under the pen and brush (so drawing the same
// figure twice restores the picture).
class DrawDevice {
public:
    DrawDevice(int logPixelsX, int logPixelsY, bool printing);
    virtual ~DrawDevice();
    DrawDevice(const DrawDevice&) = delete;
    DrawDevice& operator=(const DrawDevice&) = delete;

    // The handle by which a host passes this device to a control, and back: fromHandle answers
    // null for a handle that names no living device (stale or made up), in every library of
    // the process.
    OleHandle handle() const { return OleHandle{reinterpret_cast<std::intptr_t>(this)}; }
    static DrawDevice* fromHandle(OleHandle handle);

    // Offset of the drawing surface from the physical page (a printer's unprintable margin).
    QPoint physicalOffset() const { return physicalOffset_; }
    void setPhysicalOffset(QPoint offset) { physicalOffset_ = offset; }

    int logPixelsX() const { return dpiX_; }
    int logPixelsY() const { return dpiY_; }
    bool isPrinting() const { return printing_; }
    // Marks the device as a printer's (a container's page rendered as printer output).
    bool setPrinting(bool on)
    {
        const bool old = printing_;
        printing_ = on;
        return old;
    }
    // The whole drawing surface.
    virtual DevRect bounds() const = 0;
    // The image the device draws into, when it draws into one (its pixels so far); else null.
    virtual const QImage* targetImage() const { return nullptr; }
    // Copies image into that image with its top-left at (x, y), cut to the image's bounds, past
    // clip and raster operation: a plain block copy. False (nothing copied) when the device draws
    // into no image of image's format.
    virtual bool copyToTarget(int, int, const QImage&) { return false; }

    // State; each setter returns the previous value.
    Pen selectPen(const Pen& p) { Pen o = pen_; pen_ = p; return o; }
    const Pen& pen() const { return pen_; }
    Brush selectBrush(const Brush& b) { Brush o = brush_; brush_ = b; return o; }
    const Brush& brush() const { return brush_; }
    LogFont selectFont(const LogFont& f) { LogFont o = font_; font_ = f; return o; }
    const LogFont& font() const { return font_; }
    int setROP2(int mode) { int o = rop2_; rop2_ = mode; return o; }
    int rop2() const { return rop2_; }
    int setBkMode(int mode) { int o = bkMode_; bkMode_ = mode; return o; }
    int bkMode() const { return bkMode_; }
    ColorRef setBkColor(ColorRef c) { ColorRef o = bkColor_; bkColor_ = c; return o; }
    ColorRef bkColor() const { return bkColor_; }
    ColorRef setTextColor(ColorRef c) { ColorRef o = textColor_; textColor_ = c; return o; }
    ColorRef textColor() const { return textColor_; }
    unsigned setTextAlign(unsigned a) { unsigned o = textAlign_; textAlign_ = a; return o; }
    unsigned textAlign() const { return textAlign_; }

    // Clipping: a region of rectangles in device pixels; none means the whole surface.
    // clipBox is the bounding box of the region (the surface without one).
    DevRect clipBox() const;
    void selectClipNone();
    void selectClipRect(const DevRect& r);
    // RGN_AND intersects the region with r, RGN_OR joins r to it, RGN_COPY replaces it.
    void combineClipRect(const DevRect& r, int mode);
    bool hasClip() const { return hasClip_; }
    const QRegion& clipRegion() const { return clip_; }

    // Current position of lineTo.
    QPoint moveTo(int x, int y) { QPoint o = pos_; pos_ = QPoint(x, y); return o; }
    QPoint currentPosition() const { return pos_; }
    // Line from the current position to (x, y) without its end pixel; (x, y) becomes current.
    void lineTo(int x, int y);
    // Each segment as moveTo(p1) and lineTo(p2) draw it, in order; the last p2 becomes current.
    // Devices that can draw the segments in one pass, with the same result, do so.
    virtual void lineSegments(const QLine* segments, int count);

    virtual void setPixel(int x, int y, ColorRef c) = 0;
    // Closed figures: outline in the pen, inside in the brush, within left..right-1, top..bottom-1.
    virtual void rectangle(int l, int t, int r, int b) = 0;
    virtual void ellipse(int l, int t, int r, int b) = 0;
    virtual void roundRect(int l, int t, int r, int b, int cornerW, int cornerH) = 0;
    // Elliptic arc (pen) and pie (pen and brush) of the ellipse in the box, counter-clockwise
    // from the radial through (xs, ys) to the radial through (xe, ye).
    virtual void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;
    virtual void pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;
    virtual void polygon(const QPoint* pts, int count) = 0;
    virtual void polyline(const QPoint* pts, int count) = 0;
    // Fill with a brush (no pen); frame with a brush, 1 pixel wide.
    virtual void fillRect(const DevRect& r, const Brush& b) = 0;
    virtual void frameRect(const DevRect& r, const Brush& b) = 0;
    // Inverts every pixel of r; a focus rectangle inverts every other pixel of its frame.
    virtual void invertRect(const DevRect& r) = 0;
    virtual void drawFocusRect(const DevRect& r) = 0;
    // Text at (x, y) with the font, text alignment, text colour and background mode.
    virtual void textOut(int x, int y, const QString& text) = 0;
    // Width and height of a text in the current font.
    virtual QSize textExtent(const QString& text) const = 0;
    // The image with its top-left at r's top-left, cut to r's size (not stretched).
    virtual void drawImage(const DevRect& r, const QImage& image) = 0;

protected:
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;

private:
    int dpiX_, dpiY_;
    bool printing_;
    Pen pen_;
    Brush brush_;
    LogFont font_;
    int rop2_ = R2_COPYPEN;
    int bkMode_ = OPAQUE;
    ColorRef bkColor_ = rgb(255, 255, 255);
    ColorRef textColor_ = 0;
    unsigned textAlign_ = TA_LEFT | TA_TOP;
    bool hasClip_ = false;
    QRegion clip_;
    QPoint pos_;
    QPoint physicalOffset_;
};

// Points of the arc of the ellipse in the box (right and bottom excluded), counter-clockwise
// from the start radial to the end radial; equal radials give the whole ellipse.
void arcPoints(int l, int t, int r, int b, int xs, int ys, int xe, int ye, QPolygonF* out);

}  // namespace platform

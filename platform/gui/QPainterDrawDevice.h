// Drawing device on QPainter: draws into an image (screen pictures, retained window images) or
// any paint device (printers, PDF). Raster operations need an image target.
#pragma once

#include "platform/gui/DrawDevice.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>

#include <vector>

class QPaintDevice;

namespace platform {

class QPainterDrawDevice : public DrawDevice {
public:
    // Draws on target for the life of this object. The resolution is the device's unless given.
    explicit QPainterDrawDevice(QPaintDevice* target, bool printing = false, int logPixelsX = 0,
                                int logPixelsY = 0);
    ~QPainterDrawDevice() override;

    DevRect bounds() const override;
    const QImage* targetImage() const override { return image_; }
    bool copyToTarget(int x, int y, const QImage& image) override;
    // Direct use of the painter: the state the device last set is set again on the next figure.
    QPainter& painter()
    {
        applied_.valid = false;
        applied_.fontSet = false;
        return painter_;
    }

    void setPixel(int x, int y, ColorRef c) override;
    void rectangle(int l, int t, int r, int b) override;
    void ellipse(int l, int t, int r, int b) override;
    void roundRect(int l, int t, int r, int b, int cornerW, int cornerH) override;
    void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void polygon(const QPoint* pts, int count) override;
    void polyline(const QPoint* pts, int count) override;
    void lineSegments(const QLine* segments, int count) override;
    void fillRect(const DevRect& r, const Brush& b) override;
    void frameRect(const DevRect& r, const Brush& b) override;
    void invertRect(const DevRect& r) override;
    void drawFocusRect(const DevRect& r) override;
    void textOut(int x, int y, const QString& text) override;
    QSize textExtent(const QString& text) const override;
    void drawImage(const DevRect& r, const QImage& image) override;

protected:
    void drawLine(int x1, int y1, int x2, int y2) override;

private:
    // Sets clip, raster operation, pen and brush on the painter; false when nothing is drawn. For
    // text, pen and brush are left as they are (text sets its own pen) once the state is known.
    bool prepare(bool withPen, bool withBrush, bool forText = false);
    // The image whose pixels lines and fills of the copy operation (inverting: of R2_NOT) may be
    // set directly; else null.
    QImage* directTarget(bool inverting = false);
    // The Qt font of the selected font with its metrics and measured text widths; kept for the
    // thread's last fonts, as devices come and go with every paint.
    struct FontEntry {
        LogFont font;
        QFont qfont;
        QFontMetrics metrics;
        int ascent, descent, height;
        QHash<QString, int> widths;
        QHash<QString, QList<QGlyphRun>> glyphs;  // shaped upright texts
    };
    FontEntry& fontEntry() const;
    static int textWidth(FontEntry& f, const QString& text);
    static const QList<QGlyphRun>& shaped(FontEntry& f, const QString& text);

    // What prepare last gave the painter; only changes are passed on.
    struct Applied {
        bool valid = false;
        bool hasClip = false;
        QRegion clip;
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        int rop = R2_COPYPEN;
        bool penOn = false;
        Pen pen;
        bool brushOn = false;
        Brush brush;
        int bkMode = TRANSPARENT;
        ColorRef bkColor = 0;
        bool fontSet = false;  // the painter has font
        LogFont font;
        bool textPen = false;  // the painter's pen is the text colour textColor
        ColorRef textColor = 0;
    };

    QImage* image_;  // the target when it is a picture
    QPainter painter_;
    int width_, height_;
    Applied applied_;
};

}  // namespace platform

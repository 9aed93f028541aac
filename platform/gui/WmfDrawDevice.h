// Drawing device that writes a placeable Windows metafile: every primitive becomes a metafile
// record in logical units equal to the device's pixels.
#pragma once

#include "platform/gui/DrawDevice.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class QString;

namespace platform {

// Result codes of writing a metafile file.
enum : int { kWmfOk = 0, kWmfNoFileName = -1, kWmfCannotCreate = -2, kWmfWriteFailed = -3 };

class WmfDrawDevice : public DrawDevice {
public:
    // A picture of width x height logical units at the given resolution (units per inch).
    // Coordinates beyond the 16-bit range of the format are clamped.
    WmfDrawDevice(int width, int height, int logPixelsX, int logPixelsY);

    DevRect bounds() const override { return {0, 0, width_, height_}; }

    // The whole placeable metafile: 22-byte placeable header, metafile header, records, end record.
    QByteArray bytes() const;
    // Writes bytes() to a new file that replaces path only when complete; a kWmf* code.
    int save(const QString& path) const;

    void setPixel(int x, int y, ColorRef c) override;
    void rectangle(int l, int t, int r, int b) override;
    void ellipse(int l, int t, int r, int b) override;
    void roundRect(int l, int t, int r, int b, int cornerW, int cornerH) override;
    void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void polygon(const QPoint* pts, int count) override;
    void polyline(const QPoint* pts, int count) override;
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
    // The GDI state as the records so far leave it; synced lazily before each primitive.
    struct Emitted {
        Pen pen;
        Brush brush;
        LogFont font;
        int penSlot = -1, brushSlot = -1, fontSlot = -1;  // -1: the base object is selected
        int rop2 = R2_COPYPEN;
        int bkMode = OPAQUE;
        ColorRef bkColor = rgb(255, 255, 255);
        ColorRef textColor = 0;
        unsigned textAlign = TA_LEFT | TA_TOP;
        bool posKnown = false;
        QPoint pos;
    };

    void begin(std::uint16_t function);
    void word(int v);
    void dword(std::uint32_t v);
    void byteWords(const char* bytes, std::size_t count);
    void end();
    void record(std::uint16_t function, std::initializer_list<int> params);

    int newSlot();
    void deleteSlot(int slot);
    int createPen(const Pen& p);
    int createBrush(const Brush& b);
    int createFont(const LogFont& f);
    void replaceSlot(int* slot, int created);
    void selectBase();
    void syncClip();
    void syncPen();
    void syncBrush();
    void syncFont();
    void syncRop();
    void syncText();
    void patBlt(const DevRect& r, std::uint32_t rop);
    void frameEdges(const DevRect& r, std::uint32_t rop);
    void points(std::uint16_t function, const QPoint* pts, int count);

    int width_, height_;
    std::vector<std::uint16_t> words_;  // records after the metafile header
    std::size_t recordStart_ = 0;
    std::uint32_t maxRecord_ = 0;
    std::vector<bool> slots_;
    Emitted em_;
    Emitted saved_;  // the state at the last SaveDC
    bool clipped_ = false;
    QRegion emittedClip_;
};

}  // namespace platform

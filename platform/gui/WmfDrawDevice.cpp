// Placeable Windows metafile writer as a drawing device.
#include "platform/gui/WmfDrawDevice.h"

#include "library/base/KvFileUtils.h"
#include "library/base/KvWin1252.h"
#include "platform/core/WholeFile.h"

#include <QFontMetrics>
#include <QFile>
#include <QImage>

#include <algorithm>

namespace platform {

namespace {

// Record functions.
enum : std::uint16_t {
    // Turns drawing calls into metafile records, collected as 16-bit words, and wraps them in the
    // file headers on request. A primitive first runs the sync methods it needs, which compare the
    // wanted pen, brush, font, clip and modes with the state the earlier records leave and emit
    // only the differences; then it writes its own record between begin() and end(). Objects are
    // known by slot numbers that playback assigns by itself, so the slot bookkeeping must follow
    // the same lowest-free-slot rule. A clip is set after a SaveDC and lifted by a RestoreDC.
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

constexpr int MM_ANISOTROPIC = 8;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
// The constructor creates these three before any other object, so they keep slots 0 to 2 for the
// whole picture. selectBase() falls back on them, and they are never deleted.
constexpr int kFontSlot = 2;  // base objects: 0 null pen, 1 null brush, 2 default font

// Out-of-range values stick to the nearest limit instead of wrapping: 40000 becomes 32767, where a
// plain cast would give -25536 and throw the point to the other side.
std::int16_t clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

void put16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

WmfDrawDevice::WmfDrawDevice(int width, int height, int logPixelsX, int logPixelsY)
    : DrawDevice(logPixelsX, logPixelsY, true), width_(std::clamp(width, 1, 32767)),
      height_(std::clamp(height, 1, 32767))
{
    record(META_SETMAPMODE, {MM_ANISOTROPIC});
    record(META_SETWINDOWORG, {0, 0});
    // Parameters stand in the reverse order of the GDI call, hence height before width here, and y
    // before x or bottom, right, top, left in the records below.
    record(META_SETWINDOWEXT, {height_, width_});
    createPen(Pen{PS_NULL, 0, 0});
    createBrush(Brush{BS_NULL, 0, 0});
    createFont(LogFont{});
    // The slots in em_ are still -1 here, so this records three selections and deletes nothing.
    selectBase();
}

// ---- Records ----

void WmfDrawDevice::begin(std::uint16_t function)
{
    // The two zero words hold the place of the record's size, which end() fills in. There is only
    // one recordStart_, so records cannot nest: a sync method, which writes records of its own,
    // must run before begin().
    recordStart_ = words_.size();
    words_.push_back(0);
    words_.push_back(0);
    words_.push_back(function);
}

// Negative values go out as two's complement, so the -1 of RestoreDC is stored as 0xFFFF.
void WmfDrawDevice::word(int v) { words_.push_back(static_cast<std::uint16_t>(clamp16(v))); }

void WmfDrawDevice::dword(std::uint32_t v)
{
    words_.push_back(static_cast<std::uint16_t>(v & 0xFFFF));
    words_.push_back(static_cast<std::uint16_t>(v >> 16));
}

// Bytes two to a word, low byte first; an odd count is padded with a zero.
void WmfDrawDevice::byteWords(const char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; i += 2) {
        const unsigned lo = static_cast<unsigned char>(bytes[i]);
        const unsigned hi = i + 1 < count ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        words_.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
}

void WmfDrawDevice::end()
{
    // The size counts words and includes the three words written by begin(); a record with one
    // parameter has size 4. The largest size is kept for the metafile header.
    const auto size = static_cast<std::uint32_t>(words_.size() - recordStart_);
    words_[recordStart_] = static_cast<std::uint16_t>(size & 0xFFFF);
    words_[recordStart_ + 1] = static_cast<std::uint16_t>(size >> 16);
    maxRecord_ = std::max(maxRecord_, size);
}

void WmfDrawDevice::record(std::uint16_t function, std::initializer_list<int> params)
{
    begin(function);
    for (int p : params) word(p);
    end();
}

QByteArray WmfDrawDevice::bytes() const
{
    // The total is in words and leaves out the 22-byte placeable header, which is why reserve()
    // adds those bytes separately. With 100 words of records it is 112. The end record is added to
    // the output only, never to words_, so drawing can go on after a call.
    const std::uint32_t total = 9 + static_cast<std::uint32_t>(words_.size()) + 3;  // header, records, end
    QByteArray out;
    out.reserve(22 + static_cast<int>(total) * 2);
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    const std::uint16_t head[10] = {0xCDD7, 0x9AC6, 0, 0, 0, static_cast<std::uint16_t>(width_),
                                    static_cast<std::uint16_t>(height_),
                                    static_cast<std::uint16_t>(std::clamp(logPixelsX(), 1, 65535)), 0, 0};
    // The checksum is the XOR of the ten words before it, so it has to follow any change to them.
    std::uint16_t checksum = 0;
    for (std::uint16_t w : head) {
        put16(out, w);
        checksum ^= w;
    }
    put16(out, checksum);
    // Metafile header: memory metafile, 9 words, version 3.0.
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, total);
    // slots_ never shrinks and freed slots are used again, so its size is the highest number of
    // objects alive at one time, which is what the header needs.
    put16(out, static_cast<std::uint16_t>(slots_.size()));
    // The end record, 3 words long, is not counted in maxRecord_, hence the lower limit.
    put32(out, std::max<std::uint32_t>(maxRecord_, 3));
    put16(out, 0);
    for (std::uint16_t w : words_) put16(out, w);
    put32(out, 3);  // end record
    put16(out, META_EOF);
    return out;
}

int WmfDrawDevice::save(const QString& path) const
{
    // The path is tested before the picture is assembled, so an empty name or an irreplaceable
    // file returns its own code without writing anything.
    if (path.isEmpty()) return kWmfNoFileName;
    // Replaced as a project save replaces a file: never a write-protected one, durable once renamed.
    if (!KvFileReplaceable(QFile::encodeName(path).toStdString())) return kWmfCannotCreate;
    return saveWholeFile(path, bytes()) ? kWmfOk : kWmfWriteFailed;
}

// ---- Objects ----

int WmfDrawDevice::newSlot()
{
    // Playback puts a created object in the lowest free slot and the file does not state the
    // number. This search must give the same answer, or later selections would pick the wrong
    // object. With slots 0 to 4 used and 3 freed, the next object gets 3, not 5.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i]) {
            slots_[i] = true;
            return static_cast<int>(i);
        }
    slots_.push_back(true);
    return static_cast<int>(slots_.size() - 1);
}

void WmfDrawDevice::deleteSlot(int slot)
{
    // A slot of -1 means that the base object is selected, which must stay.
    if (slot < 0) return;
    record(META_DELETEOBJECT, {slot});
    slots_[static_cast<std::size_t>(slot)] = false;
}

// Selects the new object in place of the one in *slot, which is deleted.
void WmfDrawDevice::replaceSlot(int* slot, int created)
{
    // The new object is created and selected before the old one is deleted, so the deleted object
    // is never the selected one. A pen change from slot 3 therefore creates slot 4, and the
    // following change goes back to 3.
    record(META_SELECTOBJECT, {created});
    deleteSlot(*slot);
    *slot = created;
}

int WmfDrawDevice::createPen(const Pen& p)
{
    // The slot is taken in the same order as the create records are written; the create methods
    // for brush and font do the same.
    const int slot = newSlot();
    begin(META_CREATEPENINDIRECT);
    // An inside-frame pen is written as a plain solid one, and a negative width becomes 0.
    word(p.style == PS_INSIDEFRAME ? PS_SOLID : p.style);
    word(std::max(p.width, 0));
    // The pen width is stored as a point, of which only x counts; this is the y.
    word(0);
    dword(p.color);
    end();
    return slot;
}

int WmfDrawDevice::createBrush(const Brush& b)
{
    const int slot = newSlot();
    begin(META_CREATEBRUSHINDIRECT);
    word(b.style);
    dword(b.color);
    word(b.hatch);
    end();
    return slot;
}

int WmfDrawDevice::createFont(const LogFont& f)
{
    const int slot = newSlot();
    begin(META_CREATEFONTINDIRECT);
    word(f.height);
    word(f.width);
    word(f.escapement);
    word(f.escapement);  // orientation follows the escapement
    word(f.weight);
    // Two flag bytes share one word, the first in the low byte: italic and underlined gives
    // 0x0101.
    words_.push_back(static_cast<std::uint16_t>((f.italic ? 1 : 0) | ((f.underline ? 1 : 0) << 8)));
    words_.push_back(static_cast<std::uint16_t>((f.strikeOut ? 1 : 0) | (0 << 8)));  // ANSI character set
    words_.push_back(0);                                                            // precisions
    words_.push_back(0);                                                            // quality, pitch
    // Cutting the name to 31 bytes leaves at least one zero in the 32-byte field to end it. The
    // cut comes after the conversion to Windows-1252, so it counts bytes of the stored form.
    std::string face = Utf8ToWin1252(f.face.toStdString()).substr(0, 31);
    face.resize(32, '\0');
    byteWords(face.data(), face.size());
    end();
    return slot;
}

// Selects the base objects and deletes the current ones, so a saved state refers to no object
// that is deleted later.
void WmfDrawDevice::selectBase()
{
    // The base objects are selected first, because the current ones may be deleted only when they
    // are no longer in use. Afterwards em_ describes the null pen, null brush and default font, so
    // the next sync creates what it needs.
    for (int slot = 0; slot <= kFontSlot; ++slot) record(META_SELECTOBJECT, {slot});
    deleteSlot(em_.penSlot);
    deleteSlot(em_.brushSlot);
    deleteSlot(em_.fontSlot);
    em_.penSlot = em_.brushSlot = em_.fontSlot = -1;
    em_.pen = Pen{PS_NULL, 0, 0};
    em_.brush = Brush{BS_NULL, 0, 0};
    em_.font = LogFont{};
}

// ---- State ----

void WmfDrawDevice::syncClip()
{
    // The whole region is compared, so a clip that changes shape inside the same box is still
    // noticed. Two unclipped states count as equal whatever region was emitted last.
    if (hasClip() == clipped_ && (!clipped_ || clipRegion() == emittedClip_)) return;
    selectBase();
    if (clipped_) {
        // Restoring lifts the old clip and also brings back the modes and the position from the
        // time of the save, so em_ must go back to saved_ with it. Otherwise later syncs would
        // skip records that are needed.
        record(META_RESTOREDC, {-1});
        em_ = saved_;
    }
    clipped_ = hasClip();
    emittedClip_ = clipRegion();
    if (!clipped_) return;
    // The copy is taken after selectBase(), so its slots are -1 and stay valid however many
    // objects are created and deleted under the clip.
    saved_ = em_;
    record(META_SAVEDC, {});
    const DevRect b = clipBox();
    // The record holds one rectangle, so what reaches the file is clipBox() and not the region
    // itself.
    record(META_INTERSECTCLIPRECT, {b.bottom, b.right, b.top, b.left});
}

void WmfDrawDevice::syncPen()
{
    // The clip comes first in each sync, since a clip change resets em_ and with it the answer of
    // the comparison below.
    syncClip();
    // Slot -1 forces a new object even when the wanted pen equals the base one, so the base
    // objects are never handed out as current slots.
    if (em_.penSlot >= 0 && em_.pen == pen()) return;
    replaceSlot(&em_.penSlot, createPen(pen()));
    em_.pen = pen();
}

void WmfDrawDevice::syncBrush()
{
    syncClip();
    if (em_.brushSlot >= 0 && em_.brush == brush()) return;
    replaceSlot(&em_.brushSlot, createBrush(brush()));
    em_.brush = brush();
}

void WmfDrawDevice::syncFont()
{
    syncClip();
    if (em_.fontSlot >= 0 && em_.font == font()) return;
    replaceSlot(&em_.fontSlot, createFont(font()));
    em_.font = font();
}

void WmfDrawDevice::syncRop()
{
    syncClip();
    if (em_.rop2 == rop2()) return;
    record(META_SETROP2, {rop2()});
    em_.rop2 = rop2();
}

void WmfDrawDevice::syncText()
{
    // Both calls go through syncClip(), so the modes below are compared with em_ after a possible
    // restore.
    syncFont();
    syncRop();
    if (em_.bkMode != bkMode()) {
        record(META_SETBKMODE, {bkMode()});
        em_.bkMode = bkMode();
    }
    if (em_.bkColor != bkColor()) {
        begin(META_SETBKCOLOR);
        dword(bkColor());
        end();
        em_.bkColor = bkColor();
    }
    if (em_.textColor != textColor()) {
        begin(META_SETTEXTCOLOR);
        dword(textColor());
        end();
        em_.textColor = textColor();
    }
    if (em_.textAlign != textAlign()) {
        record(META_SETTEXTALIGN, {static_cast<int>(textAlign())});
        em_.textAlign = textAlign();
    }
}

// ---- Primitives ----

void WmfDrawDevice::drawLine(int x1, int y1, int x2, int y2)
{
    syncPen();
    syncRop();
    // LINETO leaves the current position at its end point, so connected lines need one MOVETO
    // only: (0,0)-(5,5) followed by (5,5)-(9,5) gives one move and two lines.
    if (!em_.posKnown || em_.pos != QPoint(x1, y1)) record(META_MOVETO, {y1, x1});
    record(META_LINETO, {y2, x2});
    em_.posKnown = true;
    em_.pos = QPoint(x2, y2);
}

void WmfDrawDevice::setPixel(int x, int y, ColorRef c)
{
    // A pixel carries its own colour, so only the clip has to be up to date.
    syncClip();
    begin(META_SETPIXEL);
    dword(c);
    word(y);
    word(x);
    end();
}

void WmfDrawDevice::rectangle(int l, int t, int r, int b)
{
    syncPen();
    syncBrush();
    syncRop();
    record(META_RECTANGLE, {b, r, t, l});
}

void WmfDrawDevice::ellipse(int l, int t, int r, int b)
{
    syncPen();
    syncBrush();
    syncRop();
    record(META_ELLIPSE, {b, r, t, l});
}

void WmfDrawDevice::roundRect(int l, int t, int r, int b, int cornerW, int cornerH)
{
    syncPen();
    syncBrush();
    syncRop();
    record(META_ROUNDRECT, {cornerH, cornerW, b, r, t, l});
}

void WmfDrawDevice::arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    // No brush is synced, for an arc has no interior; pie() below does need one.
    syncPen();
    syncRop();
    record(META_ARC, {ye, xe, ys, xs, b, r, t, l});
}

void WmfDrawDevice::pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    syncPen();
    syncBrush();
    syncRop();
    record(META_PIE, {ye, xe, ys, xs, b, r, t, l});
}

void WmfDrawDevice::points(std::uint16_t function, const QPoint* pts, int count)
{
    // The count is stored in a word limited to 32767. Cutting it here keeps the stored count equal
    // to the number of points that follow.
    count = std::min(count, 32767);
    begin(function);
    word(count);
    for (int i = 0; i < count; ++i) {
        word(pts[i].x());
        word(pts[i].y());
    }
    end();
}

void WmfDrawDevice::polygon(const QPoint* pts, int count)
{
    if (!pts || count < 2) return;
    syncPen();
    syncBrush();
    syncRop();
    points(META_POLYGON, pts, count);
}

void WmfDrawDevice::polyline(const QPoint* pts, int count)
{
    if (!pts || count < 2) return;
    syncPen();
    syncRop();
    points(META_POLYLINE, pts, count);
}

void WmfDrawDevice::patBlt(const DevRect& r, std::uint32_t rop)
{
    // Does no sync itself: the caller must have synced the clip, and the brush too when the
    // operation paints with it. An empty rectangle writes nothing.
    if (r.isEmpty()) return;
    begin(META_PATBLT);
    dword(rop);
    word(r.height());
    word(r.width());
    word(r.top);
    word(r.left);
    end();
}

// The four one-pixel edges of r.
void WmfDrawDevice::frameEdges(const DevRect& r, std::uint32_t rop)
{
    // The side edges leave out the first and last row, so that a corner is not covered twice,
    // which would undo an inversion. For a 10 x 5 rectangle at the origin the top is row 0, the
    // bottom row 4 and the sides rows 1 to 3.
    patBlt({r.left, r.top, r.right, r.top + 1}, rop);
    patBlt({r.left, r.bottom - 1, r.right, r.bottom}, rop);
    patBlt({r.left, r.top + 1, r.left + 1, r.bottom - 1}, rop);
    patBlt({r.right - 1, r.top + 1, r.right, r.bottom - 1}, rop);
}

void WmfDrawDevice::fillRect(const DevRect& r, const Brush& b)
{
    // The brush is borrowed for this call. Putting the old one back writes no record; em_ still
    // names b, and the next shape syncs if it wants another brush.
    const Brush old = selectBrush(b);
    syncBrush();
    patBlt(r.normalized(), PATCOPY);
    selectBrush(old);
}

void WmfDrawDevice::frameRect(const DevRect& rect, const Brush& b)
{
    const DevRect r = rect.normalized();
    if (r.isEmpty()) return;
    const Brush old = selectBrush(b);
    syncBrush();
    frameEdges(r, PATCOPY);
    selectBrush(old);
}

void WmfDrawDevice::invertRect(const DevRect& r)
{
    syncClip();
    patBlt(r.normalized(), DSTINVERT);
}

// Drawn as a solid inverted frame, so drawing the same rectangle a second time removes it.
void WmfDrawDevice::drawFocusRect(const DevRect& rect)
{
    syncClip();
    const DevRect r = rect.normalized();
    if (r.isEmpty()) return;
    frameEdges(r, DSTINVERT);
}

void WmfDrawDevice::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty()) return;
    syncText();
    // The limit applies to bytes after conversion, so that the count below fits its signed word.
    const std::string bytes = Utf8ToWin1252(text.toStdString()).substr(0, 32767);
    begin(META_EXTTEXTOUT);
    word(y);
    word(x);
    // The count leaves out the padding zero that byteWords() adds to an odd length.
    word(static_cast<int>(bytes.size()));
    word(0);  // no options, no rectangle
    byteWords(bytes.data(), bytes.size());
    end();
}

QSize WmfDrawDevice::textExtent(const QString& text) const
{
    const QFontMetrics fm(toQFont(font()));
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void WmfDrawDevice::drawImage(const DevRect& r, const QImage& image)
{
    // The image is cropped to the rectangle and never scaled: a 100 x 50 image in an 80 x 60
    // rectangle gives 80 x 50. A null image or an empty rectangle ends here.
    const int w = std::min(r.width(), image.width());
    const int h = std::min(r.height(), image.height());
    if (w <= 0 || h <= 0) return;
    syncClip();
    const QImage src = image.copy(0, 0, w, h).convertToFormat(QImage::Format_RGB888);
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of
    // 16.
    const int stride = (w * 3 + 3) & ~3;
    QByteArray dib;
    put32(dib, 40);  // bitmap info header
    put32(dib, static_cast<std::uint32_t>(w));
    put32(dib, static_cast<std::uint32_t>(h));  // bottom-up rows
    put16(dib, 1);
    put16(dib, 24);
    put32(dib, 0);
    put32(dib, static_cast<std::uint32_t>(stride * h));
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    // A positive height in the header means that the last row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* line = src.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Format_RGB888 holds red, green, blue; the bitmap wants blue, green, red.
            dib.append(static_cast<char>(line[3 * x + 2]));
            dib.append(static_cast<char>(line[3 * x + 1]));
            dib.append(static_cast<char>(line[3 * x]));
        }
        dib.append(QByteArray(stride - 3 * w, '\0'));
    }
    begin(META_STRETCHDIB);
    dword(SRCCOPY);
    word(0);  // colours in the bitmap itself
    // Source and destination sizes are the same, so the stretch record copies pixel for pixel.
    word(h);
    word(w);
    word(0);
    word(0);
    word(h);
    word(w);
    word(r.top);
    word(r.left);
    byteWords(dib.constData(), static_cast<std::size_t>(dib.size()));
    end();
}

}  // namespace platform

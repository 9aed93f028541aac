// ASCII DXF writer of the graph control: HEADER with the extents, an empty BLOCKS section and
// the ENTITIES (points, lines, texts, polylines, circles, ellipses) on one layer.
#pragma once

#include "graphctl/CWorldPoint.h"
#include "platform/gui/DrawDevice.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdint>

class CDxfWriter {
public:
    using ColorRef = platform::ColorRef;

    // Starts the file; IsOpen tells whether that worked. A file is written under a temporary name
    // and renamed over the old one when complete; a write-protected file is refused; a device is
    // written to as is.
    explicit CDxfWriter(const QString& fileName);
    // Closes the file; a file that could not be written completely leaves the old one as it was.
    virtual ~CDxfWriter();
    CDxfWriter(const CDxfWriter&) = delete;
    CDxfWriter& operator=(const CDxfWriter&) = delete;

    // Handle counter and colour reset, HEADER, BLOCKS and the start of ENTITIES.
    virtual void BeginFile();
    // End of ENTITIES and the end marker.
    virtual void EndFile();
    virtual bool IsOpen() const { return m_bOpen; }
    virtual void SetExtMin(double x, double y, double z);
    virtual void SetExtMax(double x, double y, double z);
    // Colour of the following entities; returns the previous one.
    virtual ColorRef SetColor(ColorRef color);

    // Entities in world units (z is always 0).
    virtual void WritePoint(double x, double y);
    virtual void WriteLine(double x1, double y1, double x2, double y2);
    // rotation in degrees; hAlign and vAlign are the DXF justification codes (groups 72, 73).
    virtual void WriteText(double x, double y, const QString& text, double height, double rotation,
                           int hAlign, int vAlign);
    virtual void WritePolyline(const CWorldPoint* points, int count, bool closed);
    virtual void WriteCircle(double cx, double cy, double radius);
    // Major axis (mx, my) relative to the centre; ratio minor/major; parameters in radians.
    // A ratio above 1 is written with the major axis turned a quarter (the same curve); a flat
    // ellipse becomes a LINE over the part the parameters cover, a vanishing one a POINT.
    virtual void WriteEllipse(double cx, double cy, double mx, double my, double ratio, double start,
                              double end);

    virtual void WriteHeader();
    virtual void WriteBlocks();
    virtual void BeginEntities();
    virtual void WriteEndSection();
    virtual void WriteEntityHead();

    // Line writers: every line ends with CR LF.
    virtual void WriteTextLine(const QByteArray& text);
    virtual void WriteInt(int value);
    virtual void WriteIntWidth(int value, int width);
    // Fixed point, '.' as the decimal separator whatever the locale.
    virtual void WriteReal(double value, int decimals = 6);
    virtual void WriteHex(std::uint32_t value);
    virtual void WriteGroupCode(int code) { WriteIntWidth(code, 3); }

    // Flushes and closes the file. False when anything could not be written; the partial
    // file is then removed.
    bool Close();
    bool HasWriteError() const { return m_bError; }
    // Nearest entry of the AutoCAD Color Index palette (sum of channel differences, lower
    // index on a tie).
    static int ColorIndex(ColorRef color);
    // Entry of the palette as 0x00BBGGRR.
    static ColorRef PaletteColor(int index);

protected:
    // Sets the write-error state (the file is removed at Close).
    void MarkWriteError() { m_bError = true; }

private:
    void WriteCommon(const char* type, const char* subclass);
    void Flush(bool force);

    QString m_sFileName;
    QFile m_file;          // a device
    QSaveFile m_saveFile;  // a regular file
    QFileDevice* m_pOut = nullptr;
    QByteArray m_buffer;
    bool m_bOpen = false;
    bool m_bError = false;
    bool m_bRegularFile = false;
    double m_ExtMin[3] = {0, 0, 0};
    double m_ExtMax[3] = {0, 0, 0};
    ColorRef m_color = 0;
    std::uint32_t m_nHandle = 200;
    int m_nPrecision = 6;
};

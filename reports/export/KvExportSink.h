// The page primitives that every report file writer takes (PDF, HTML, RTF, plain text), and the
// helpers they share: font faces and their widths, Windows-1252 bytes and the file that is
// written under a temporary name and renamed when complete.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSaveFile>
#include <QString>

#include <string>
#include <string_view>

// Arial, Times New Roman and Courier New; in PDF their standard twins Helvetica, Times, Courier.
enum class TKvExportFontFace { Sans = 0, Serif = 1, Mono = 2 };

struct TKvExportFont {
    TKvExportFontFace face = TKvExportFontFace::Sans;
    double sizePt = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor colour = Qt::black;
};

// Which point of the text the x of a text run names.
enum class TKvTextAnchor { Left, Centre, Right };

// A file writer of report pages. Coordinates are inches from the top-left corner of the page,
// y downward; a text run's y is the top of its text cell (the baseline lies TextAscentInch lower).
// A writer opens its file at construction and throws EKvInOutError when it cannot; Finish
// completes the file and throws EKvInOutError on any write or close failure. A writer destroyed
// without a successful Finish leaves no file behind (an older file of the name stays as it was).
class IKvExportSink {
public:
    virtual ~IKvExportSink() = default;
    virtual void BeginPage(double widthInch, double heightInch) = 0;
    virtual void Text(double x, double top, const QString& text, const TKvExportFont& font,
                      TKvTextAnchor anchor = TKvTextAnchor::Left) = 0;
    // A straight line of the given width (inch); a width of 0 draws the thinnest line.
    virtual void Line(double x1, double y1, double x2, double y2, double widthInch,
                      const QColor& colour = Qt::black) = 0;
    // A filled rectangle without outline (shading).
    virtual void FillRect(const QRectF& rect, const QColor& colour) = 0;
    // A picture stretched into the rectangle.
    virtual void Picture(const QRectF& rect, const QImage& image) = 0;
    virtual void EndPage() = 0;
    virtual void Finish() = 0;
};

// The face for a font family name: Times and serif families give Serif, Courier and monospaced
// families Mono, everything else (Arial, Helvetica...) Sans.
TKvExportFontFace ExportFontFaceForFamily(const QString& family);

// The export font of a Qt font (family to face, point size, styles) in the colour.
TKvExportFont ExportFontFor(const QFont& font, const QColor& colour = Qt::black);

// Index 0..11 of the font in the standard PDF font table (4 x face + bold + 2 x italic).
int ExportFontIndex(const TKvExportFont& font);

// Width of the text in the font (inch), from the metrics of the face.
double ExportTextWidthInch(const QString& text, const TKvExportFont& font);
// Distance from the top of the text cell to the baseline (inch).
double ExportTextAscentInch(const TKvExportFont& font);
// Height of the text cell (ascent + descent, inch).
double ExportTextHeightInch(const TKvExportFont& font);

// The Windows-1252 byte of a character; characters without one give '?'.
unsigned char ExportWinAnsiByte(QChar c);

// Left edge of a text run whose anchor point is x and whose width is width.
inline double ExportTextLeft(double x, double width, TKvTextAnchor anchor)
{
    return anchor == TKvTextAnchor::Left ? x : anchor == TKvTextAnchor::Right ? x - width : x - width / 2;
}

// Appends a number with at most `decimals` decimals and '.' as separator, whatever the
// program's decimal separator ("12.5", "-3", "0.004"); NaN and infinities append "0".
void AppendExportNumber(std::string& out, double value, int decimals = 3);

// The output file: written under a temporary name in the target folder, renamed over the
// target by Commit. Any failure throws EKvInOutError; without Commit nothing remains.
// The file is opened unbuffered and buffered here, so that every failed write is seen: a
// failure while QSaveFile flushes its own buffer at commit would go unnoticed.
class TKvExportFile {
public:
    explicit TKvExportFile(const QString& fileName);
    void Write(std::string_view bytes);
    qint64 Size() const { return FSize; }
    void Commit();
    const QString& FileName() const { return FFileName; }

private:
    void Flush();
    [[noreturn]] void Fail(int error);
    QString FFileName;
    QSaveFile FFile;
    std::string FBuffer;
    qint64 FSize = 0;
};

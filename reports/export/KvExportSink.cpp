// Shared helpers of the report file writers.
#include "reports/export/KvExportSink.h"

#include "library/KvError.h"
#include "library/base/KvFileUtils.h"
#include "reports/export/KvPdfFontMetrics.h"

#include <QFile>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>

namespace {

// Unicode of the Windows-1252 bytes 0x80..0x9F (0 where the code page has no character).
constexpr char16_t kWin1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

}  // namespace

// The order of the tests matters. "mono" comes first, so "Liberation Sans Mono" is Mono;
// "sans-serif" contains "serif" but is kept out of Serif by its "sans". Any other name, also an
// empty one, becomes Sans.
TKvExportFontFace ExportFontFaceForFamily(const QString& family)
{
    const QString f = family.toLower();
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")))
        return TKvExportFontFace::Mono;
    if (f.contains(QLatin1String("times")) || (f.contains(QLatin1String("serif")) && !f.contains(QLatin1String("sans"))))
        return TKvExportFontFace::Serif;
    return TKvExportFontFace::Sans;
}

TKvExportFont ExportFontFor(const QFont& font, const QColor& colour)
{
    TKvExportFont out;
    out.face = ExportFontFaceForFamily(font.family());
    // A QFont whose size was set in pixels reports a point size of -1. Its pixels are then taken
    // as 96 to the inch: 16 pixels become 12 points.
    out.sizePt = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    out.bold = font.bold();
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    out.colour = colour;
    return out;
}

// Four places per face: regular, bold, italic, bold italic. The result selects the table in
// PdfFontMetrics, so both must keep this order.
int ExportFontIndex(const TKvExportFont& font)
{
    return 4 * static_cast<int>(font.face) + (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
}

// ASCII and 0xA0 to 0xFF have the same number in Windows-1252. The rest is looked up by position:
// the euro sign stands at 0 and gives 0x80. What is not found becomes "?", and a character outside
// the basic plane becomes two, one for each surrogate.
unsigned char ExportWinAnsiByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kWin1252High[i] == u && u != 0)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// Measures the bytes that ExportWinAnsiByte yields, so a replaced character counts with the width
// of "?". Widths are in thousandths of the font size: 500 units at 12 points are 6 points, or 6 /
// 72 = 0.083 inch.
double ExportTextWidthInch(const QString& text, const TKvExportFont& font)
{
    const TKvPdfFontMetrics& m = PdfFontMetrics(ExportFontIndex(font));
    long units = 0;
    for (QChar c : text) {
        const unsigned char b = ExportWinAnsiByte(c);
        // The width table starts at byte 32; control characters, tabs included, add nothing.
        units += b >= 32 ? m.widths[b - 32] : 0;
    }
    return units / 1000.0 * font.sizePt / 72.0;
}

// The distance from the top of a line to its baseline, which ExportDisplayDocument subtracts to
// place text.
double ExportTextAscentInch(const TKvExportFont& font)
{
    return PdfFontMetrics(ExportFontIndex(font)).ascent / 1000.0 * font.sizePt / 72.0;
}

double ExportTextHeightInch(const TKvExportFont& font)
{
    const TKvPdfFontMetrics& m = PdfFontMetrics(ExportFontIndex(font));
    // The descent is added, so it has to be a positive distance below the baseline.
    return (m.ascent + m.descent) / 1000.0 * font.sizePt / 72.0;
}

// Appends the shortest form at the given number of decimals: no trailing zeros, no bare point, no
// "-0", and "0" for NaN and infinity. The point is always ".", whatever the locale.
void AppendExportNumber(std::string& out, double value, int decimals)
{
    if (!std::isfinite(value)) {
        out += '0';
        return;
    }
    // The common case in integers: value x 10^decimals rounded to a whole number. The product is
    // off the exact one by less than 2^-22 below 2^31, so away from a half its rounding is that
    // of the exact value, which std::to_chars gives below.
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    if (decimals >= 0 && decimals <= 4) {
        const double scaled = value * kScale[decimals];
        const double whole = std::round(scaled);
        // Values near a half go to std::to_chars: 0.125 with two decimals scales to 12.5, which
        // std::round would take up to 13. The upper limit also keeps the cast to an integer in
        // range.
        if (std::fabs(scaled) < 2147483648.0 && std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-6) {
            long long n = static_cast<long long>(whole);
            // Caught before the sign is written, so -0.001 with two decimals gives "0".
            if (n == 0) {
                out += '0';
                return;
            }
            if (n < 0) {
                out += '-';
                n = -n;
            }
            const long long unit = static_cast<long long>(kScale[decimals]);
            out += std::to_string(n / unit);
            long long fraction = n % unit;
            int digits = decimals;
            // With three decimals 12.34 is 12340: whole part 12, fraction 340, shortened here to
            // 34 with two digits left.
            while (digits > 0 && fraction % 10 == 0) {
                fraction /= 10;
                --digits;
            }
            if (digits > 0) {
                char buf[8];
                // Filled from the right, which keeps leading zeros: 0.05 has fraction 5 and two
                // digits, giving "05".
                for (int i = digits - 1; i >= 0; --i, fraction /= 10)
                    buf[i] = static_cast<char>('0' + fraction % 10);
                out += '.';
                out.append(buf, static_cast<size_t>(digits));
            }
            return;
        }
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) {
        out += '0';
        return;
    }
    char* end = res.ptr;
    // Only digits after a point may be stripped; without decimals this would turn 100 into 1. The
    // loop stops at the point at the latest.
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    // A small negative value may have been rounded to "-0"; the sign is dropped.
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0')
        out += '0';
    else
        out.append(buf, end);
}

TKvExportFile::TKvExportFile(const QString& fileName) : FFileName(fileName), FFile(fileName)
{
    // A write-protected file is refused as a project save refuses it.
    if (!KvFileReplaceable(QFile::encodeName(fileName).toStdString()))
        Fail(EACCES);
    // Unbuffered because Write collects large blocks itself.
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(errno);
}

// FSize counts all bytes handed in, including those still waiting in the buffer. A write error may
// therefore surface only in a later Write or in Commit.
void TKvExportFile::Write(std::string_view bytes)
{
    constexpr size_t kBufferSize = 256 * 1024;
    FBuffer.append(bytes);
    FSize += static_cast<qint64>(bytes.size());
    if (FBuffer.size() >= kBufferSize)
        Flush();
}

void TKvExportFile::Flush()
{
    if (FBuffer.empty())
        return;
    // Cleared first so that an old error is not reported as the cause; if it stays 0, Fail uses
    // its general text.
    errno = 0;
    // A short write counts as a failure too.
    if (FFile.write(FBuffer.data(), static_cast<qint64>(FBuffer.size())) != static_cast<qint64>(FBuffer.size()))
        Fail(errno);
    FBuffer.clear();
}

// The last step of a successful export. The flush has to come first, or the end of the data would
// be missing from the file.
void TKvExportFile::Commit()
{
    Flush();
    errno = 0;
    if (!FFile.commit())
        Fail(errno);
    // Commit has ended the writing by now, so this error is thrown directly and not through Fail,
    // which would cancel it first.
    if (!KvSyncFolderOf(QFile::encodeName(FFileName).toStdString()))
        throw EKvInOutError(QStringLiteral("Exporteren naar bestand \"%1\" is mislukt: %2")
                                .arg(FFileName, QString::fromStdString(KvFileErrorText(errno))));
}

// Gives up the pending output and always throws, so callers need no return after it. An error of 0
// means that the cause is unknown.
void TKvExportFile::Fail(int error)
{
    const QString reason = error ? QString::fromStdString(KvFileErrorText(error))
                                 : QStringLiteral("het bestand kan niet worden geschreven");
    FFile.cancelWriting();
    throw EKvInOutError(QStringLiteral("Exporteren naar bestand \"%1\" is mislukt: %2").arg(FFileName, reason));
}

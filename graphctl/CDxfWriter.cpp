// ASCII DXF writer of the graph control.
#include "graphctl/CDxfWriter.h"

#include "library/base/KvFileUtils.h"

#include <QFileInfo>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns drawing calls into the text lines of an ASCII DXF file, as pairs of a group code and a
// value. The entity writers build on the line writers, which collect everything in one buffer;
// Flush passes it on to a device or to a temporary file. The extents must be set before BeginFile,
// because the header is written there; entities follow, then EndFile, then Close. A failed write
// is remembered and decides in Close whether the new file replaces the old one. Colours are
// reduced to an index in a palette computed on first use.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
// An ellipse flatter than this is written as a line.
constexpr double kMinEllipseRatio = 1e-6;
constexpr const char* kLayer = "LAYER_1";
// Buffered text is handed over once it reaches 65536 bytes, so short lines don't each cost a
// write.
constexpr qsizetype kFlushSize = 1 << 16;

// The AutoCAD Color Index palette: 0 black, 1 to 7 the named colours, 8 and 9 greys, 10 to 249
// 24 hue groups of ten shades (five strengths, each plain and pale), 250 to 255 greys.
std::array<platform::ColorRef, 256> MakePalette()
{
    using platform::rgb;
    std::array<platform::ColorRef, 256> p{};
    const platform::ColorRef named[10] = {rgb(0, 0, 0),     rgb(255, 0, 0),     rgb(255, 255, 0), rgb(0, 255, 0),
                                          rgb(0, 255, 255), rgb(0, 0, 255),     rgb(255, 0, 255), rgb(255, 255, 255),
                                          rgb(65, 65, 65),  rgb(128, 128, 128)};
    for (int i = 0; i < 10; ++i) p[i] = named[i];
    const int strong[5] = {255, 189, 129, 104, 79};
    const int pale[5] = {170, 126, 86, 69, 53};
    // Each group fills ten entries from 10 + 10g, strong shades at even and pale ones at odd
    // places. For g = 1 the sector is 0 and t = 0.25, so f = (1, 0.25, 0): entry 20 becomes (255,
    // 63, 0) and entry 21 (255, 191, 170), fractions cut off. The last group, g = 23, ends at
    // entry 249, just before the greys.
    for (int g = 0; g < 24; ++g) {
        // Hue 15° × g: fractions of the red, green and blue channels.
        const int sector = g / 4;
        const double t = (g % 4) / 4.0;
        double f[3] = {0, 0, 0};
        switch (sector) {
        case 0: f[0] = 1; f[1] = t; break;
        case 1: f[0] = 1 - t; f[1] = 1; break;
        case 2: f[1] = 1; f[2] = t; break;
        case 3: f[1] = 1 - t; f[2] = 1; break;
        case 4: f[0] = t; f[2] = 1; break;
        default: f[0] = 1; f[2] = 1 - t; break;
        }
        for (int s = 0; s < 5; ++s) {
            int c[3], q[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = static_cast<int>(strong[s] * f[k]);
                // The pale shade runs from its own floor up to the strong value, so a channel with
                // fraction 0 still gets pale[s] and the colour looks washed out.
                q[k] = static_cast<int>(pale[s] + (strong[s] - pale[s]) * f[k]);
            }
            p[10 + g * 10 + 2 * s] = rgb(c[0], c[1], c[2]);
            p[10 + g * 10 + 2 * s + 1] = rgb(q[0], q[1], q[2]);
        }
    }
    const int greys[6] = {51, 80, 105, 130, 190, 255};
    for (int i = 0; i < 6; ++i) p[250 + i] = rgb(greys[i], greys[i], greys[i]);
    return p;
}

const std::array<platform::ColorRef, 256>& Palette()
{
    // Built at the first call and then shared by ColorIndex and PaletteColor; initialising a local
    // static is thread-safe in C++.
    static const std::array<platform::ColorRef, 256> palette = MakePalette();
    return palette;
}

// Windows-1252 bytes of a text; characters without one become '?', control characters a blank
// (a line break would end the group's value).
QByteArray ToWin1252(const QString& text)
{
    // The characters of bytes 0x80 to 0x9F in byte order, 0 where the code page has none. The euro
    // sign, 0x20AC, stands at place 0 and so becomes byte 0x80.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    // Works per UTF-16 unit, so a character stored as a surrogate pair yields two question marks.
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x7F) {
            out.append(' ');
        } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
        } else {
            char b = '?';
            for (int i = 0; i < 32; ++i) {
                if (high[i] != 0 && high[i] == u) b = static_cast<char>(0x80 + i);
            }
            out.append(b);
        }
    }
    return out;
}

// Angle brought into (-π, π].
double NormalAngle(double a)
{
    const double twoPi = 2.0 * M_PI;
    // fmod keeps the sign and leaves a value between -2π and 2π, so one correction is enough: 3π/2
    // becomes -π/2, and -π becomes π.
    a = std::fmod(a, twoPi);
    if (a <= -M_PI) a += twoPi;
    if (a > M_PI) a -= twoPi;
    return a;
}

}  // namespace

// Chooses the output and opens it; when the name is empty or the file is refused, m_bOpen stays
// false and later lines are dropped. A name that doesn't exist yet counts as a regular file.
// m_pOut points at one of the two file members, so Flush needn't know which is in use.
CDxfWriter::CDxfWriter(const QString& fileName) : m_sFileName(fileName)
{
    if (fileName.isEmpty()) return;
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        // A device or folder: written to as is, never removed.
        m_bRegularFile = false;
        m_file.setFileName(fileName);
        m_pOut = &m_file;
        m_bOpen = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    } else {
        m_bRegularFile = true;
        if (!KvFileReplaceable(QFile::encodeName(fileName).toStdString())) return;
        m_saveFile.setFileName(fileName);
        m_pOut = &m_saveFile;
        m_bOpen = m_saveFile.open(QIODevice::WriteOnly);
    }
}

// The result of Close is lost here, so a caller that must know whether the file was written calls
// Close itself first.
CDxfWriter::~CDxfWriter() { Close(); }

// A second call, such as the one from the destructor, only repeats the result, as m_bOpen is then
// false.
bool CDxfWriter::Close()
{
    if (!m_bOpen) return !m_bError;
    // Must come before m_bOpen is cleared, since Flush does nothing on a closed writer.
    Flush(true);
    m_bOpen = false;
    if (m_bRegularFile) {
        // After an error the temporary file is dropped and the old one stays. The folder is synced
        // only once commit has renamed the file, so that the rename itself reaches the disk.
        if (m_bError)
            m_saveFile.cancelWriting();
        else if (!m_saveFile.commit() || !KvSyncFolderOf(QFile::encodeName(m_sFileName).toStdString()))
            m_bError = true;
        return !m_bError;
    }
    if (!m_file.flush()) m_bError = true;
    m_file.close();
    // close can still report an error of its own, so the state is checked once more after it.
    if (m_file.error() != QFileDevice::NoError) m_bError = true;
    return !m_bError;
}

void CDxfWriter::Flush(bool force)
{
    if (!m_bOpen || m_buffer.isEmpty() || (!force && m_buffer.size() < kFlushSize)) return;
    if (!m_bError) {
        const qint64 n = m_pOut->write(m_buffer);
        if (n != m_buffer.size()) m_bError = true;
    }
    // Emptied after an error too; otherwise the buffer would keep growing for the rest of the
    // drawing.
    m_buffer.clear();
}

// ---- Line writers ----

void CDxfWriter::WriteTextLine(const QByteArray& text)
{
    if (!m_bOpen) return;
    m_buffer.append(text);
    m_buffer.append("\r\n", 2);
    Flush(false);
}

void CDxfWriter::WriteInt(int value) { WriteTextLine(QByteArray::number(value)); }

// Pads with blanks on the left and never cuts: with width 3, 5 becomes two blanks and a 5, while
// 1000 keeps its four digits.
void CDxfWriter::WriteIntWidth(int value, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    WriteTextLine(QByteArray(buf));
}

void CDxfWriter::WriteReal(double value, int decimals)
{
    // Not-a-number and infinities have no DXF form: written as 0.
    if (!std::isfinite(value)) value = 0.0;
    // Room for the largest double in fixed notation: 309 digits, sign, point and the decimals.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // With 6 decimals, -0.0000001 gives "-0.000000": nine characters of which seven are zeros, so
    // only sign and point remain and the sign is removed.
    QByteArray text(buf, r.ec == std::errc() ? static_cast<qsizetype>(r.ptr - buf) : 0);
    // A tiny negative value that rounds to zero is written as zero.
    if (text.startsWith('-') && text.count('0') == text.size() - 2) text.remove(0, 1);
    WriteTextLine(text);
}

void CDxfWriter::WriteHex(std::uint32_t value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", value);
    WriteTextLine(QByteArray(buf));
}

// ---- Sections ----

void CDxfWriter::SetExtMin(double x, double y, double z)
{
    m_ExtMin[0] = x;
    m_ExtMin[1] = y;
    m_ExtMin[2] = z;
}

void CDxfWriter::SetExtMax(double x, double y, double z)
{
    m_ExtMax[0] = x;
    m_ExtMax[1] = y;
    m_ExtMax[2] = z;
}

CDxfWriter::ColorRef CDxfWriter::SetColor(ColorRef color)
{
    // Nothing is written yet; the colour goes out with the next entity. BeginFile resets it to 0,
    // so a colour set before that is lost.
    const ColorRef old = m_color;
    m_color = color;
    return old;
}

void CDxfWriter::BeginFile()
{
    // Handles restart with every file; the first entity gets 200, written in hexadecimal as C8.
    m_nHandle = 200;
    m_color = 0;
    WriteHeader();
    WriteBlocks();
    BeginEntities();
}

void CDxfWriter::EndFile()
{
    // Ends the section that BeginEntities opened. The output stays open until Close.
    WriteEndSection();
    WriteGroupCode(0);
    WriteTextLine("EOF");
}

void CDxfWriter::WriteHeader()
{
    WriteGroupCode(0);
    WriteTextLine("SECTION");
    WriteGroupCode(2);
    WriteTextLine("HEADER");
    const struct {
        const char* name;
        const double* v;
        // The limits are two-dimensional and take only x and y of the same extents. The codes
        // follow from the index: 10, 20 and 30.
        int n;
    } vars[] = {{"$EXTMIN", m_ExtMin, 3}, {"$EXTMAX", m_ExtMax, 3}, {"$LIMMIN", m_ExtMin, 2}, {"$LIMMAX", m_ExtMax, 2}};
    for (const auto& var : vars) {
        WriteGroupCode(9);
        WriteTextLine(var.name);
        for (int i = 0; i < var.n; ++i) {
            WriteGroupCode(10 * (i + 1));
            WriteReal(var.v[i], m_nPrecision);
        }
    }
    WriteEndSection();
}

void CDxfWriter::WriteBlocks()
{
    WriteGroupCode(0);
    WriteTextLine("SECTION");
    WriteGroupCode(2);
    WriteTextLine("BLOCKS");
    WriteEndSection();
}

void CDxfWriter::BeginEntities()
{
    WriteGroupCode(0);
    WriteTextLine("SECTION");
    WriteGroupCode(2);
    WriteTextLine("ENTITIES");
}

void CDxfWriter::WriteEndSection()
{
    WriteGroupCode(0);
    WriteTextLine("ENDSEC");
}

void CDxfWriter::WriteEntityHead()
{
    WriteGroupCode(5);
    // Handles must be unique within the file, so each entity, and each polyline vertex too, takes
    // the next number.
    WriteHex(m_nHandle++);
    WriteGroupCode(100);
    WriteTextLine("AcDbEntity");
}

// ---- Entities ----

void CDxfWriter::WriteCommon(const char* type, const char* subclass)
{
    // The order matters: code 0 starts a new entity, and the subclass marker has to precede the
    // data that the caller writes next.
    WriteGroupCode(0);
    WriteTextLine(type);
    WriteEntityHead();
    WriteGroupCode(8);
    WriteTextLine(kLayer);
    WriteGroupCode(62);
    WriteInt(ColorIndex(m_color));
    WriteGroupCode(100);
    WriteTextLine(subclass);
}

void CDxfWriter::WritePoint(double x, double y)
{
    WriteCommon("POINT", "AcDbPoint");
    WriteGroupCode(10);
    WriteReal(x, m_nPrecision);
    WriteGroupCode(20);
    WriteReal(y, m_nPrecision);
    WriteGroupCode(30);
    WriteReal(0.0, m_nPrecision);
}

void CDxfWriter::WriteLine(double x1, double y1, double x2, double y2)
{
    WriteCommon("LINE", "AcDbLine");
    const double v[6] = {x1, y1, 0.0, x2, y2, 0.0};
    const int codes[6] = {10, 20, 30, 11, 21, 31};
    for (int i = 0; i < 6; ++i) {
        WriteGroupCode(codes[i]);
        WriteReal(v[i], m_nPrecision);
    }
}

void CDxfWriter::WriteText(double x, double y, const QString& text, double height, double rotation, int hAlign,
                           int vAlign)
{
    WriteCommon("TEXT", "AcDbText");
    // The insertion point and the alignment point are the same, so the text is anchored at (x, y)
    // whichever of the two the justification codes make a reader use.
    const double v[6] = {x, y, 0.0, x, y, 0.0};
    const int codes[6] = {10, 20, 30, 11, 21, 31};
    for (int i = 0; i < 6; ++i) {
        WriteGroupCode(codes[i]);
        WriteReal(v[i], m_nPrecision);
    }
    WriteInt(1);
    WriteTextLine(ToWin1252(text));
    WriteInt(40);
    WriteReal(height, m_nPrecision);
    WriteInt(41);
    WriteReal(0.5, m_nPrecision);
    WriteInt(50);
    WriteReal(rotation, m_nPrecision);
    WriteInt(72);
    WriteInt(hAlign);
    WriteInt(73);
    WriteInt(vAlign);
}

void CDxfWriter::WritePolyline(const CWorldPoint* points, int count, bool closed)
{
    if (!points || count <= 0) return;
    WriteCommon("POLYLINE", "AcDb2dPolyline");
    // Code 66 announces that vertices follow; the reader then takes VERTEX entities until SEQEND.
    WriteGroupCode(66);
    WriteInt(1);
    WriteInt(70);
    // Closing adds bit 1 to the flags, 8 becoming 9, so the caller needn't repeat the first point.
    WriteInt(closed ? 9 : 8);
    for (int i = 0; i < count; ++i) {
        WriteGroupCode(0);
        WriteTextLine("VERTEX");
        WriteEntityHead();
        WriteGroupCode(8);
        WriteTextLine(kLayer);
        WriteGroupCode(100);
        WriteTextLine("AcDbVertex");
        WriteGroupCode(100);
        WriteTextLine("AcDb3dPolylineVertex");
        WriteGroupCode(10);
        WriteReal(points[i].x, m_nPrecision);
        WriteGroupCode(20);
        WriteReal(points[i].y, m_nPrecision);
        WriteGroupCode(30);
        WriteReal(0.0, m_nPrecision);
        WriteInt(70);
        WriteInt(32);
    }
    WriteGroupCode(0);
    WriteTextLine("SEQEND");
}

void CDxfWriter::WriteCircle(double cx, double cy, double radius)
{
    radius = std::fabs(radius);
    // Written as a negated comparison so that not-a-number fails it too and ends as a point, like
    // radius 0.
    if (!(radius > 0.0) || !std::isfinite(radius)) {
        WritePoint(cx, cy);
        return;
    }
    WriteCommon("CIRCLE", "AcDbCircle");
    WriteGroupCode(10);
    WriteReal(cx, m_nPrecision);
    WriteGroupCode(20);
    WriteReal(cy, m_nPrecision);
    WriteGroupCode(30);
    WriteReal(0.0, m_nPrecision);
    WriteInt(40);
    WriteReal(radius, m_nPrecision);
}

void CDxfWriter::WriteEllipse(double cx, double cy, double mx, double my, double ratio, double start, double end)
{
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    // A zero axis leads to the point at the centre further down.
    if (!std::isfinite(mx) || !std::isfinite(my)) mx = my = 0.0;
    ratio = std::fabs(ratio);
    // The tolerance accepts a turn given as 2 * M_PI as well as kTwoPi, which differ by about
    // 8.2e-10.
    const bool full = std::fabs(end - start - kTwoPi) < 1e-9;
    if (!std::isfinite(ratio)) {
        // No width along the major axis: the curve is a line along the minor axis; its length
        // is unknown, so only the centre is certain.
        WritePoint(cx, cy);
        return;
    }
    if (ratio > 1.0) {
        // Major axis along the old minor axis: point(t) = c + M cos t + m sin t becomes
        // c + m cos(t - π/2) - M sin(t - π/2).
        const double nx = -my * ratio, ny = mx * ratio;
        mx = nx;
        my = ny;
        ratio = 1.0 / ratio;
        if (!full) {
            start = NormalAngle(start - kPi / 2.0);
            end = NormalAngle(end - kPi / 2.0);
        }
    }
    const double major = std::hypot(mx, my);
    if (!(major > 0.0)) {
        WritePoint(cx, cy);
        return;
    }
    if (ratio < kMinEllipseRatio) {
        // Flat: the part of the major axis that the parameters sweep (counter-clockwise).
        double lo = -1.0, hi = 1.0;
        if (!full) {
            // The end is raised by whole turns until it lies past the start, so equal angles count
            // as a full sweep.
            double e = end;
            while (e <= start) e += 2.0 * M_PI;
            // The end points alone aren't enough: from π/2 to 3π/2 both cosines are about 0, yet
            // the curve passes π. There k = 1 sets lo to -1, and the line runs from the far end of
            // the axis to the centre.
            lo = std::min(std::cos(start), std::cos(e));
            hi = std::max(std::cos(start), std::cos(e));
            // Passing angle kπ reaches the end of the axis: +1 for even k, -1 for odd k.
            for (double k = std::ceil(start / M_PI); k * M_PI <= e; k += 1.0) {
                if (std::fmod(k, 2.0) == 0.0)
                    hi = 1.0;
                else
                    lo = -1.0;
            }
        }
        if (lo == hi)
            WritePoint(cx + mx * lo, cy + my * lo);
        else
            WriteLine(cx + mx * lo, cy + my * lo, cx + mx * hi, cy + my * hi);
        return;
    }
    WriteCommon("ELLIPSE", "AcDbEllipse");
    const double v[6] = {cx, cy, 0.0, mx, my, 0.0};
    const int codes[6] = {10, 20, 30, 11, 21, 31};
    for (int i = 0; i < 6; ++i) {
        WriteGroupCode(codes[i]);
        WriteReal(v[i], m_nPrecision);
    }
    WriteInt(40);
    // Eight decimals, because a ratio close to the 1e-6 limit would keep a single digit with six.
    WriteReal(ratio, 8);
    WriteInt(41);
    WriteReal(full ? 0.0 : start, 8);
    WriteInt(42);
    WriteReal(full ? kTwoPi : end, 8);
}

// ---- Colours ----

CDxfWriter::ColorRef CDxfWriter::PaletteColor(int index)
{
    // An index outside 0 to 255 gives black rather than reading past the table.
    return index >= 0 && index < 256 ? Palette()[static_cast<std::size_t>(index)] : 0;
}

int CDxfWriter::ColorIndex(ColorRef color)
{
    const auto& p = Palette();
    int best = 0, bestSum = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const ColorRef e = p[static_cast<std::size_t>(i)];
        const int sum = std::abs(platform::redOf(e) - platform::redOf(color)) +
                        std::abs(platform::greenOf(e) - platform::greenOf(color)) +
                        std::abs(platform::blueOf(e) - platform::blueOf(color));
        // Strictly smaller, so the first of equal entries wins: pure red gives 1, not 10, and
        // white gives 7, not 255.
        if (sum < bestSum) {
            bestSum = sum;
            best = i;
        }
    }
    return best;
}

// The program's own helper routines: start-up texts, title block, status, version, pixel sizes.
#include "library/gui/OswLib.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "model/OswDate.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <cmath>
#include <stdexcept>
#include <utility>

TOswUserCompany gUserCompany;

namespace {

std::function<void(const std::string&)>& StatusSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

// Qt's pattern letters to the program's: M month becomes m, m minute becomes n.
std::string QtToProgramFormat(const QString& qtFormat)
{
    std::string out;
    for (const QChar c : qtFormat) {
        if (c == u'M')
            out += 'm';
        else if (c == u'm')
            out += 'n';
        else if (c == u'H')
            out += 'h';
        else if (c == u'A' || c == u'a' || c == u't')
            continue;  // no AM/PM or time zone in the program's formats
        else
            out += c.toLatin1() ? c.toLatin1() : '?';
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

QString ProgramToQtTimeFormat(const std::string& format)
{
    QString out;
    for (const char c : format) {
        if (c == 'n' || c == 'N')
            out += u'm';
        else if (c == 'h' || c == 'H')
            out += u'H';
        else
            out += QChar::fromLatin1(c);
    }
    return out;
}

std::string Cut(const std::string& text, size_t n)
{
    return text.size() > n ? text.substr(0, n) : text;
}

}  // namespace

void OswLibInit()
{
    VekLibStringInit(1, "Onbekend");
    VekLibStringInit(2, "Waarschuwing");
    VekLibStringInit(3, "FOUT");
    VekLibStringInit(4, "Informatie");
    VekLibStringInit(5, "Bevestig");
    VekLibStringInit(6, "Quendal");
    VekLibStringInit(7, "ASSERTION ERROR: ");
    const QLocale locale = QLocale::system();
    gsDateFormat = QtToProgramFormat(locale.dateFormat(QLocale::ShortFormat));
    if (gsDateFormat.empty())
        gsDateFormat = "dd-mm-yyyy";
    gsTimeFormat = QtToProgramFormat(locale.timeFormat(QLocale::ShortFormat));
    if (gsTimeFormat.empty())
        gsTimeFormat = "hh:nn";
    gsLongTimeFormat = QtToProgramFormat(locale.timeFormat(QLocale::LongFormat));
    if (gsLongTimeFormat.empty())
        gsLongTimeFormat = "hh:nn:ss";
    gsDateTimeFormat = gsDateFormat;
    gsDateTimeFormat.append(" ").append(gsTimeFormat);
}

void OswUpdateDateTime()
{
    const QTime now = QTime::currentTime();
    gsCurrentDate = oswdate::FormatDate(gsDateFormat, oswdate::Today());
    gsCurrentTime = now.toString(ProgramToQtTimeFormat(gsTimeFormat)).toStdString();
    gsCurrentDateTime = gsCurrentDate;
    gsCurrentDateTime.append(" ").append(gsCurrentTime);
}

void OswFrameLegendInit()
{
    for (int i = 1; i <= 21; ++i)
        gasFrameLegendText[i].assign(1, ' ');
    gasFrameLegendText[1] = "Quendal";
    gasFrameLegendText[2] = gUserCompany.sNumber;
    gasFrameLegendText[3] = Cut(gUserCompany.sAddress, 80);
    std::string place = gUserCompany.sZip;
    place.append(" ").append(gUserCompany.sCity);
    gasFrameLegendText[4] = Cut(place, 80);
    gasFrameLegendText[5] = "Telefoon";
    gasFrameLegendText[6] = Cut(gUserCompany.sPhone, 80);
    gasFrameLegendText[9] = "Datum";
    gasFrameLegendText[10] = gsCurrentDate;
    gasFrameLegendText[11] = "tek.";
    gasFrameLegendText[13] = Cut(gUserCompany.sName, 65);
    gasFrameLegendText[17] = "ctr.";
    gasFrameLegendText[20] = "form.";
}

void OswSetStatusSink(std::function<void(const std::string&)> sink)
{
    StatusSink() = std::move(sink);
}

void OswShowStatus(const std::string& text)
{
    if (StatusSink())
        StatusSink()(text);
}

std::string OswLibGetVersionString(int major, int minor, int kind)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "Versie %d.%02d", major, minor);
    std::string text = buf;
    if (kind != 0)
        text += " Nederlands";
    return text;
}

bool OswHeaderFooterElementPrinted(int element)
{
    for (int h = 1; h <= 2; ++h) {
        if (ganHeaderFooterVisible[h] != 1)
            continue;
        for (int e = 1; e <= 7; ++e)
            if (ganHeaderFooterElement[h][e] == element)
                return true;
    }
    return false;
}

namespace {
constexpr double kInchPerMM = 0.039370079;

int RoundToInt(double v)
{
    const std::int64_t r = RoundHalfEven(v);
    if (r < INT32_MIN || r > INT32_MAX)
        throw std::range_error("Range check error");
    return int(r);
}
}  // namespace

void OswLibCalcCanvasElements(int ppiX, int ppiY, const std::array<double, 25>& sizes, std::array<int, 25>& pixels)
{
    for (int i = 1; i <= 24; ++i)
        pixels[i] = RoundToInt(kInchPerMM * sizes[i] * (i <= 11 ? ppiX : ppiY));
}

void OswLibCalcLineWidthPixel(int ppi, const std::array<int, 12>& widths, std::array<int, 12>& pixels)
{
    for (int i = 1; i <= 11; ++i) {
        int w = RoundToInt(widths[i] * kInchPerMM * ppi * 0.01);
        if (w % 2 == 0)
            ++w;
        pixels[i] = w;
    }
}

TColor OswLibGetColor(int item)
{
    if (item < 1 || item > 13)
        throw std::out_of_range("Range check error");
    return ganColor[item];
}

int OswLibGetLineWidth(int element)
{
    if (element < 1 || element > 21)
        throw std::out_of_range("Range check error");
    const int index = ganElementLineWidth[element];
    if (index < 1 || index > 11)
        throw std::out_of_range("Range check error");
    return ganLineWidthPixels[index];
}

int OswLibSetLineWidthIndex(int element, int widthIndex)
{
    if (element < 1 || element > 21)
        throw std::out_of_range("Range check error");
    return std::exchange(ganElementLineWidth[element], widthIndex);
}

bool OswValidateWorldSettings(double& x1, double& x2, double& y1, double& y2, double& gridX, double& gridY)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (std::fabs(x2 - x1) < 0.1)
        x2 = x1 + 0.1;
    if (std::fabs(y2 - y1) < 0.1)
        y2 = y1 + 0.1;
    if (gridX < 0.0001)
        gridX = 0.0001;
    if (gridY < 0.0001)
        gridY = 0.0001;
    return true;
}

std::string OswWindowsVersion(const TOswOSVersionInfo& info)
{
    std::string name;
    switch (info.nMajor * 1000 + info.nMinor) {
    case 3051: name = "Windows NT 3.51"; break;
    case 4000:
        name = info.nPlatformId == 1 ? "Windows 95" : info.nPlatformId == 2 ? "Windows NT 4.0" : "Windows NT";
        break;
    case 4010: name = "Windows 98"; break;
    case 4090: name = "Windows ME"; break;
    case 5000: name = "Windows 2000"; break;
    case 5001: name = "Windows XP"; break;
    case 5002: name = "Windows Server 2003"; break;
    case 6000: name = "Windows Vista or Windows Server 2008"; break;
    case 6001: name = "Windows 7 or Windows Server 2008 R2"; break;
    default: name = "Unknown Windows version"; break;
    }
    return name + (IsWindows64() ? " 64-bits" : " 32-bits");
}

bool IsWindows64()
{
    return sizeof(void*) == 8;
}

void DockFormOnWinControl(QWidget* form, QWidget* panel)
{
    if (!form || !panel)
        return;
    form->setParent(panel);
    form->setWindowFlags(Qt::Widget);
    form->setGeometry(0, 0, panel->width(), panel->height());
    form->show();
}

// The program's own helper routines: start-up texts, title block, status, version, pixel sizes.
#include "library/gui/OswLib.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "model/OswDate.h"
#include "model/OswText.h"

#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

// Prepares the shared texts, formats and pixel sizes used for the windows and the print frame. The
// order of calls matters: OswLibInit takes the date and time formats from the system locale,
// OswUpdateDateTime turns them into today's texts, and OswFrameLegendInit then copies the date and
// the company data from gUserCompany into the title block. The sizing routines turn millimetres
// into device pixels, and the lookups of colours and line widths throw on an index outside their
// table instead of reading past it.
TOswUserCompany gUserCompany;

namespace {

std::function<void(const std::string&)>& StatusSink()
{
    // Created on first use, so a status text sent early in start-up finds a valid, empty function.
    // Returning a reference lets OswSetStatusSink replace it.
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

// A Qt date or time pattern in the program's codes: M month becomes m, m minute n, H hour h,
// a lone y the full year, AP the am/pm marker; time zones are left out, quoted text is kept.
std::string OswProgramDateFormat(const QString& qtFormat)
{
    QString out;
    qsizetype i = 0;
    const qsizetype size = qtFormat.size();
    while (i < size) {
        const QChar c = qtFormat[i];
        // n is the length of a run of the same letter, because the count chooses the form. "H:mm
        // AP" becomes "h:nn AM/PM".
        qsizetype n = 1;
        while (i + n < size && qtFormat[i + n] == c)
            ++n;
        if (c == u'\'') {
            const qsizetype close = qtFormat.indexOf(u'\'', i + 1);
            // An unclosed quote runs to the end of the pattern. The quotes are copied too, so the
            // letters between them are not taken for codes later.
            const qsizetype end = close < 0 ? size : close;
            out += qtFormat.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        // The test is case-sensitive because Qt tells months and minutes apart by case alone:
        // "dd-MM-yyyy HH:mm" gives "dd-mm-yyyy hh:nn".
        if (c == u'M')
            out += QString(n, u'm');
        else if (c == u'm')
            out += QString(std::min<qsizetype>(n, 2), u'n');
        else if (c == u'H' || c == u'h')
            out += QString(std::min<qsizetype>(n, 2), u'h');
        else if (c == u'y')
            out += n == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == u'A')
            out += QStringLiteral("AM/PM");
        else if (c == u'a')
            out += QStringLiteral("am/pm");
        else if (c == u'P' || c == u'p' || c == u't')
            ;  // the rest of an AP marker; no time zones in the program's formats
        else
            out += QString(n, c);
        i += n;
    }
    // A dropped time zone leaves its blank behind: "HH:mm:ss t" has become "hh:nn:ss " here, and
    // the trim removes the blank.
    return out.trimmed().toStdString();
}

namespace {

// The first n characters (never half a UTF-8 character).
std::string Cut(const std::string& text, int n)
{
    return oswtext::Cut(text, n);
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
    gsDateFormat = OswProgramDateFormat(locale.dateFormat(QLocale::ShortFormat));
    // A pattern that converts to nothing gets a fixed default, as do the two time formats below.
    if (gsDateFormat.empty())
        gsDateFormat = "dd-mm-yyyy";
    gsTimeFormat = OswProgramDateFormat(locale.timeFormat(QLocale::ShortFormat));
    if (gsTimeFormat.empty())
        gsTimeFormat = "hh:nn";
    gsLongTimeFormat = OswProgramDateFormat(locale.timeFormat(QLocale::LongFormat));
    if (gsLongTimeFormat.empty())
        gsLongTimeFormat = "hh:nn:ss";
    // Joined after both fallbacks, so neither half can be empty.
    gsDateTimeFormat = gsDateFormat;
    gsDateTimeFormat.append(" ").append(gsTimeFormat);
    // The names come from the same locale as the formats, so a format with ddd or mmm gives names
    // in the matching language.
    oswdate::SetDateNames(OswDateNames(locale));
}

oswdate::TDateNames OswDateNames(const QLocale& locale)
{
    oswdate::TDateNames names;
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday as 1 and Sunday as 7
        names.shortDays[size_t(d)] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        names.longDays[size_t(d)] = locale.dayName(qtDay, QLocale::LongFormat).toStdString();
    }
    for (int m = 0; m < 12; ++m) {
        // The slots count from 0 and Qt's months from 1, so slot 0 holds January.
        names.shortMonths[size_t(m)] = locale.monthName(m + 1, QLocale::ShortFormat).toStdString();
        names.longMonths[size_t(m)] = locale.monthName(m + 1, QLocale::LongFormat).toStdString();
    }
    return names;
}

void OswUpdateDateTime()
{
    // The clock is read once, so the three texts agree even when midnight passes between the
    // calls.
    const double now = oswdate::Now();
    gsCurrentDate = oswdate::FormatDateTime(gsDateFormat, now);
    gsCurrentTime = oswdate::FormatDateTime(gsTimeFormat, now);
    gsCurrentDateTime = oswdate::FormatDateTime(gsDateTimeFormat, now);
}

void OswFrameLegendInit()
{
    // Entries that are not set below keep a single blank. Entry 0 is not used.
    for (int i = 1; i <= 21; ++i)
        gasFrameLegendText[i].assign(1, ' ');
    gasFrameLegendText[1] = "Quendal";
    OswFrameLegendCompany();
    gasFrameLegendText[5] = "Telefoon";
    gasFrameLegendText[9] = "Datum";
    // OswUpdateDateTime must have run before this, or the title block gets an outdated or empty
    // date.
    gasFrameLegendText[10] = gsCurrentDate;
    gasFrameLegendText[11] = "tek.";
    gasFrameLegendText[17] = "ctr.";
    gasFrameLegendText[20] = "form.";
}

// Writes the company entries alone, so it can run again after gUserCompany changes without
// touching the date or the fixed labels.
void OswFrameLegendCompany()
{
    gasFrameLegendText[2] = gUserCompany.sNumber;
    gasFrameLegendText[3] = Cut(gUserCompany.sAddress, 80);
    std::string place = gUserCompany.sZip;
    place.append(" ").append(gUserCompany.sCity);
    gasFrameLegendText[4] = Cut(place, 80);
    gasFrameLegendText[6] = Cut(gUserCompany.sPhone, 80);
    gasFrameLegendText[13] = Cut(gUserCompany.sName, 65);
}

TOswUserCompany OswUserCompanyCut(const TOswUserCompany& c)
{
    // Filled by position in the field order of TOswUserCompany. As all fields are strings, a
    // reordered struct would still compile but mix up the texts.
    return {Cut(c.sNumber, kUserCompanyNumberLength), Cut(c.sName, kUserCompanyNameLength),
            Cut(c.sContact, kUserCompanyTextLength),  Cut(c.sAddress, kUserCompanyTextLength),
            Cut(c.sZip, kUserCompanyTextLength),      Cut(c.sCity, kUserCompanyTextLength),
            Cut(c.sCountry, kUserCompanyTextLength),  Cut(c.sPhone, kUserCompanyTextLength)};
}

void OswSetStatusSink(std::function<void(const std::string&)> sink)
{
    StatusSink() = std::move(sink);
}

void OswShowStatus(const std::string& text)
{
    // Without an installed sink the text is dropped.
    if (StatusSink())
        StatusSink()(text);
}

std::string OswLibGetVersionString(int major, int minor, int kind)
{
    char buf[64];
    // The minor number is padded to two digits: 8 and 5 give "Versie 8.05".
    std::snprintf(buf, sizeof buf, "Versie %d.%02d", major, minor);
    std::string text = buf;
    if (kind != 0)
        text += " Nederlands";
    return text;
}

bool OswHeaderFooterElementPrinted(int element)
{
    // Looks through two bands of seven places. A band counts when its visible flag is exactly 1,
    // so an element placed only in a hidden band gives false.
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
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The result is held in 64
    // bits so that the range is checked before it is narrowed to int.
    const std::int64_t r = RoundHalfEven(v);
    if (r < INT32_MIN || r > INT32_MAX)
        throw std::range_error("Range check error");
    return int(r);
}
}  // namespace

void OswLibCalcCanvasElements(int ppiX, int ppiY, const std::array<double, 25>& sizes, std::array<int, 25>& pixels)
{
    // Entry 0 is left alone. For example, 210 mm at 96 pixels per inch is 793.7, so 794 pixels.
    for (int i = 1; i <= 24; ++i)
        pixels[i] = RoundToInt(kInchPerMM * sizes[i] * (i <= 11 ? ppiX : ppiY));
}

void OswLibCalcLineWidthPixel(int ppi, const std::array<int, 12>& widths, std::array<int, 12>& pixels)
{
    for (int i = 1; i <= 11; ++i) {
        // The factor 0.01 is there because widths are in hundredths of a millimetre. Width 25 at
        // 600 pixels per inch is 5.9, rounds to 6 and becomes 7; width 0 becomes 1. An odd width
        // has a single centre pixel.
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
    // Two steps: the element gives a width index, and that index gives the pixels. The index is
    // checked as well, since OswLibSetLineWidthIndex stores it unchecked.
    const int index = ganElementLineWidth[element];
    if (index < 1 || index > 11)
        throw std::out_of_range("Range check error");
    return ganLineWidthPixels[index];
}

int OswLibSetLineWidthIndex(int element, int widthIndex)
{
    if (element < 1 || element > 21)
        throw std::out_of_range("Range check error");
    // Returns the previous index, so a caller can change the width for a while and put it back.
    return std::exchange(ganElementLineWidth[element], widthIndex);
}

bool OswValidateWorldSettings(double& x1, double& x2, double& y1, double& y2, double& gridX, double& gridY)
{
    if (x1 > x2)
        std::swap(x1, x2);
    // The upper limit is the one that moves: 5 and 5.04 become 5 and 5.1. This keeps the x span
    // from being zero.
    if (std::fabs(x2 - x1) < 0.1)
        x2 = x1 + 0.1;
    if (std::fabs(y2 - y1) < 0.1)
        y2 = y1 + 0.1;
    // Zero and negative steps are raised as well, so a later division by the step does not meet
    // zero.
    if (gridX < 0.0001)
        gridX = 0.0001;
    if (gridY < 0.0001)
        gridY = 0.0001;
    return true;
}

std::string OswWindowsVersion(const TOswOSVersionInfo& info)
{
    std::string name;
    // Major and minor are packed into one number: 6.1 gives 6001 and 4.10 gives 4010. Version 4.0
    // was shared by two Windows families, so there the platform id decides.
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
    // The number of bits comes from the running program, not from the record in info.
    return name + (IsWindows64() ? " 64-bits" : " 32-bits");
}

bool IsWindows64()
{
    // Tests the pointer size of this build, so a 32-bit program gets false on a 64-bit Windows
    // too.
    return sizeof(void*) == 8;
}

void DockFormOnWinControl(QWidget* form, QWidget* panel)
{
    if (!form || !panel)
        return;
    // The panel becomes the parent and so deletes the form along with itself. Qt hides a widget
    // when its parent or window flags change, so show() has to come last.
    form->setParent(panel);
    form->setWindowFlags(Qt::Widget);
    // The size is taken once; the form does not follow a later resize of the panel.
    form->setGeometry(0, 0, panel->width(), panel->height());
    form->show();
}

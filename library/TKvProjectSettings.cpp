// Project settings of the library: defaults, report date and the settings-file sections.
#include "library/TKvProjectSettings.h"

#include "library/base/KvErrors.h"
#include "library/base/KvNumFormat.h"

#include <QDate>
#include <QLocale>
#include <QSettings>

// Keeps the project texts and two page layouts in one shared instance and writes all but the
// titles to a settings file. Callers and the file's keys number the layouts 1 and 2, while the
// arrays use 0 and 1; the conversion here throws before an array is touched. Construction sets the
// defaults, and a later call of the initializer discards whatever was set since.
int TKvProjectSettings::Slot(int i)
{
    if (i != 1 && i != 2)
        throw ERangeError("Page layout index out of range (" + std::to_string(i) + ")");
    return i - 1;
}

void TKvProjectSettings::Initialize()
{
    ProjectTitle1.clear();
    ProjectTitle2.clear();
    ProjectTitle3.clear();
    ProjectID.clear();
    AnnexNum.clear();
    DrawnBy.clear();
    DateStamp.clear();
    DateUseCurrent = true;
    // Layout 1 landscape, layout 2 portrait; the wide margin follows the binding edge.
    const struct {
        // The rows are filled by position, so these members must keep their order: 30 is the top
        // margin in the first row and the left margin in the second.
        int orientation;
        double left, top, right, bottom, width, height;
    } layouts[2] = {{1, 10, 30, 10, 10, 297, 210}, {0, 30, 10, 10, 10, 210, 297}};
    for (int k = 0; k < 2; ++k) {
        FPagePrintAxes[k] = 0;
        FPageOrientation[k] = layouts[k].orientation;
        FPageMarginLeft[k] = layouts[k].left;
        FPageMarginTop[k] = layouts[k].top;
        FPageMarginRight[k] = layouts[k].right;
        FPageMarginBottom[k] = layouts[k].bottom;
        FPageWidth[k] = layouts[k].width;
        FPageHeight[k] = layouts[k].height;
    }
}

QString TKvProjectSettings::GetReportDate() const
{
    if (!DateUseCurrent && !DateStamp.isEmpty())
        return DateStamp;
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void TKvProjectSettings::WriteToIniFile(QSettings& ini)
{
    TDecimalSeparatorGuard guard('.');
    const auto real = [](double v) { return QString::fromStdString(FloatToStr(v, '.')); };
    ini.beginGroup(QStringLiteral("Frame"));
    ini.setValue(QStringLiteral("ProjectId"), ProjectID);
    ini.setValue(QStringLiteral("AnnexNum"), AnnexNum);
    ini.setValue(QStringLiteral("DrawnBy"), DrawnBy);
    ini.setValue(QStringLiteral("DateStamp"), DateStamp);
    // Written as 1 or 0 because QSettings would store a bool as "true" or "false".
    ini.setValue(QStringLiteral("UseCurrentDate"), DateUseCurrent ? QStringLiteral("1") : QStringLiteral("0"));
    ini.endGroup();
    ini.beginGroup(QStringLiteral("Page"));
    for (int k = 0; k < 2; ++k) {
        // Keys carry the 1-based layout number padded to two digits, so k = 0 gives "PageWidth01".
        const auto key = [k](const char* name) { return QStringLiteral("%1%2").arg(QLatin1String(name)).arg(k + 1, 2, 10, QLatin1Char('0')); };
        ini.setValue(key("PagePrintAxes"), QString::number(FPagePrintAxes[k]));
        ini.setValue(key("PageOrientation"), QString::number(FPageOrientation[k]));
        ini.setValue(key("PageMarginLeft"), real(FPageMarginLeft[k]));
        ini.setValue(key("PageMarginRight"), real(FPageMarginRight[k]));
        ini.setValue(key("PageMarginTop"), real(FPageMarginTop[k]));
        ini.setValue(key("PageMarginBottom"), real(FPageMarginBottom[k]));
        ini.setValue(key("PageWidth"), real(FPageWidth[k]));
        ini.setValue(key("PageHeight"), real(FPageHeight[k]));
    }
    ini.endGroup();
}

TKvProjectSettings& KvProjectSettings()
{
    // Built on the first call, so the defaults are in place before any caller sees the object.
    static TKvProjectSettings settings;
    return settings;
}

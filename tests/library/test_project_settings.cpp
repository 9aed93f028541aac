// Project settings of the library: layout defaults, the report date and the settings file.
#include "library/TKvProjectSettings.h"
#include "library/base/KvErrors.h"
#include "library/base/KvNumFormat.h"

#include <QDate>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Settings are addressed by an index that starts at 1, passed as the first argument. Index 3 on a
// getter and index 0 on a setter both throw ERangeError; neither is clamped.
TEST(ProjectSettings, DefaultsAndRange)
{
    TKvProjectSettings s;
    EXPECT_EQ(s.GetPageMarginLeft(2), 30);
    EXPECT_EQ(s.GetPageMarginTop(2), 10);
    EXPECT_EQ(s.GetPageMarginRight(2), 10);
    EXPECT_EQ(s.GetPageMarginBottom(2), 10);
    EXPECT_EQ(s.GetPageOrientation(1), 1);
    EXPECT_EQ(s.GetPageWidth(1), 297);
    EXPECT_THROW(s.GetPageOrientation(3), ERangeError);
    EXPECT_THROW(s.SetPageWidth(0, 1), ERangeError);
}

TEST(ProjectSettings, ReportDate)
{
    TKvProjectSettings s;
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    // DateUseCurrent is on by default, so this stamp is ignored until the flag is switched off
    // below.
    s.DateStamp = "1 april";
    EXPECT_EQ(s.GetReportDate(), today);
    s.DateUseCurrent = false;
    EXPECT_EQ(s.GetReportDate(), "1 april");
    // An empty stamp falls back to today's date even with DateUseCurrent off.
    s.DateStamp.clear();
    EXPECT_EQ(s.GetReportDate(), today);
}

TEST(ProjectSettings, IniFileUsesPointWhateverTheSeparator)
{
    QTemporaryDir dir;
    TKvProjectSettings s;
    s.SetPageMarginLeft(2, 12.5);
    {
        // The comma is in force only while writing. The scope also destroys the writing QSettings,
        // which flushes the values before the file is opened again.
        TDecimalSeparatorGuard comma(',');
        QSettings ini(dir.filePath("p.ini"), QSettings::IniFormat);
        s.WriteToIniFile(ini);
        // Writing must leave the caller's separator as it was.
        EXPECT_EQ(DecimalSeparator(), ',');
    }
    QSettings ini(dir.filePath("p.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Page/PageMarginRight01").toString(), "10");
    EXPECT_EQ(ini.value("Page/PageMarginTop01").toString(), "30");
    EXPECT_EQ(ini.value("Page/PageMarginTop02").toString(), "10");
    EXPECT_EQ(ini.value("Page/PageMarginLeft02").toString(), "12.5");
    EXPECT_EQ(ini.value("Frame/UseCurrentDate").toString(), "1");
    // A title that was not set leaves no key at all, not an empty one.
    EXPECT_FALSE(ini.contains("Frame/ProjectTitle1"));
}

// What a Dutch desktop brings: the decimal comma in the number edits (both separators typed read
// as one), and date-time texts with every code of the desktop's date and time formats.
#include "library/KvSystemLocale.h"
#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "library/gui/TNumEdit.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswDate.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QLocale kDutch(QLocale::Dutch, QLocale::Netherlands);
const QLocale kAmerican(QLocale::English, QLocale::UnitedStates);

// 17 December 2026, 14:05:09 as a day number.
constexpr double kMoment = 46373 + (14 * 3600 + 5 * 60 + 9) / 86400.0;

template <class Edit>
void ExpectTyped(char separator, const char* keys, double value, const QString& text, int refused)
{
    TDecimalSeparatorGuard guard(separator);
    QWidget window;
    auto* edit = new Edit(&window);
    edit->SetValueType(AsFixed);
    edit->SetMaxDigit(2);
    edit->SetMinValue(-1e6);
    edit->SetMaxValue(1e6);
    (new QVBoxLayout(&window))->addWidget(edit);
    window.show();
    edit->setFocus();
    edit->clear();
    const int beeps = edit->BeepCount();
    QTest::keyClicks(edit, QString::fromLatin1(keys));
    EXPECT_EQ(edit->text(), text) << keys << " with '" << separator << "'";
    EXPECT_DOUBLE_EQ(edit->Value(), value) << keys;
    EXPECT_EQ(edit->BeepCount() - beeps, refused) << keys;
}

}  // namespace

TEST(DesktopLanguage, DecimalSeparatorComesFromTheLocale)
{
    EXPECT_EQ(DecimalSeparatorOf(kDutch), ',');
    EXPECT_EQ(DecimalSeparatorOf(kAmerican), '.');
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ',');
}

TEST(DesktopLanguage, BothSeparatorsTypedReadAsOne)
{
    struct Row {
        char separator;
        const char* keys;
        double value;
        const char* text;
        int refused;
    };
    const Row rows[] = {
        {',', "250,5", 250.5, "250,5", 0},
        {',', "250.5", 250.5, "250,5", 0},   // the other separator becomes the comma
        {',', "250,5.1", 250.51, "250,51", 1},  // a second separator is refused with a beep
        {',', "25x0,5", 250.5, "250,5", 1},  // so is any other character
        {'.', "250,5", 250.5, "250.5", 0},
        {'.', "250.5", 250.5, "250.5", 0},
    };
    for (const Row& r : rows) {
        ExpectTyped<TVekNumEdit>(r.separator, r.keys, r.value, QString::fromLatin1(r.text), r.refused);
        ExpectTyped<TNumEdit>(r.separator, r.keys, r.value, QString::fromLatin1(r.text), r.refused);
    }
    // Whole numbers take no separator at all.
    TDecimalSeparatorGuard guard(',');
    TVekNumEdit whole;
    whole.SetValueType(AsInt);
    whole.clear();
    QTest::keyClicks(&whole, QStringLiteral("25.5"));
    EXPECT_EQ(whole.text(), QStringLiteral("255"));
}

TEST(DesktopLanguage, NumberEditsAreWideEnoughForTheirValues)
{
    TVekNumEdit modulus;
    modulus.SetValueType(AsExpo);
    modulus.setText(QStringLiteral("2.10000000000E+08"));
    const int needed = modulus.fontMetrics().horizontalAdvance(modulus.text());
    EXPECT_GT(modulus.minimumSizeHint().width(), needed);
    EXPECT_GE(modulus.sizeHint().width(), modulus.minimumSizeHint().width());
}

TEST(DesktopLanguage, DateTimeCodes)
{
    oswdate::SetDateNames(OswDateNames(kDutch));
    struct Row {
        const char* pattern;
        double moment;
        const char* text;
    };
    const Row rows[] = {
        {"dd-mm-yyyy hh:nn:ss", kMoment, "17-12-2026 14:05:09"},
        {"d-m-yy h:n:s", kMoment, "17-12-26 14:5:9"},
        {"hh:mm", kMoment, "14:05"},  // m right after an hour code is the minute
        {"dddd d mmmm yyyy", kMoment, "donderdag 17 december 2026"},
        {"h:nn am/pm", kMoment, "2:05 pm"},
        {"h:nn AM/PM", 46373 + 0.5 / 24, "12:30 AM"},
        {"\"om\" hh 'uur'", kMoment, "om 14 uur"},
        {"hh:nn:ss.zzz", 46373.75, "18:00:00.000"},
        {"dd-mm-yyyy", 0.0, "30-12-1899"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(oswdate::FormatDateTime(r.pattern, r.moment), r.text) << r.pattern;
}

TEST(DesktopLanguage, DesktopFormatsInTheProgramsCodes)
{
    // The short date and time of a Dutch and an American desktop, as the program writes them.
    const auto dateTime = [](const QLocale& l) {
        return OswProgramDateFormat(l.dateFormat(QLocale::ShortFormat)) + " " +
               OswProgramDateFormat(l.timeFormat(QLocale::ShortFormat));
    };
    EXPECT_EQ(oswdate::FormatDateTime(dateTime(kDutch), kMoment), "17-12-2026 14:05");
    EXPECT_EQ(oswdate::FormatDateTime(dateTime(kAmerican), kMoment), "12/17/26 2:05 PM");
    EXPECT_EQ(oswdate::FormatDateTime(OswProgramDateFormat(kDutch.timeFormat(QLocale::LongFormat)), kMoment),
              "14:05:09");
}

// Dotted paragraph numbers of report sections.
#include "reports/framework/TKvReportSectionNumbering.h"

#include "library/base/KvStrings.h"
#include "reports/framework/ReportErrors.h"

#include <QStringList>

#include <algorithm>
#include <cassert>
#include <limits>

// Keeps a dotted section number as text and does its arithmetic and ordering on an array of five
// integers. TextToNumbers splits the text, the caller changes or compares levels, and
// NumbersToText joins them again. A 0 in the array stands for a missing level, which is why text
// from outside passes through SetText and may not contain a zero level after a dot.
// TextStartNumbering and TextNextNumbering build their text themselves and store it directly.
void TKvReportSectionNumbering::SetText(const QString& text)
{
    // This looks for a zero right after a dot: 1.0 and 1.05 are refused, while 1.10 and a leading
    // 0 pass.
    if (text.contains(QLatin1String(".0")))
        throw EReportSectionNumberingError(QString::fromStdString(SLInterface(tslParagraphNumberZero)));
    for (const QChar c : text)
        if (c != QLatin1Char('.') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            throw EReportSectionNumberingError(QString::fromStdString(SLInterface(tslParagraphNumberBadChar)));
    FText = text;
}

int TKvReportSectionNumbering::GetLevel() const
{
    const QString t = FText.trimmed();
    if (t.isEmpty())
        return 0;
    return 1 + int(t.count(QLatin1Char('.')));
}

int TKvReportSectionNumbering::GetNumberFromText(int level, const QString& text)
{
    if (text.isEmpty() || level < 1)
        return 0;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (level > parts.size())
        return 0;
    bool ok = false;
    const int value = parts[level - 1].toInt(&ok);
    return ok ? value : 0;
}

void TKvReportSectionNumbering::TextToNumbers(const QString& text, Numbers& numbers)
{
    numbers.fill(0);
    // Digits and dots only (as SetText keeps them): one pass. Anything else goes part by part.
    int level = 1;
    long long value = 0;
    bool empty = true;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            // Parts beyond the fifth level are still read but not stored.
            if (level <= kMaxLevel)
                numbers[level] = empty || value > std::numeric_limits<int>::max() ? 0 : int(value);
            ++level;
            value = 0;
            empty = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // The cap keeps a long run of digits from overflowing, yet lies far above the largest
            // int, so such a part is still recognised as too long and stored as 0.
            value = std::min(value * 10 + (c.unicode() - '0'), 1LL << 40);
            empty = false;
        } else {
            // Starts over for all levels, replacing those already filled: 1.x.3 gives 1, 0, 3.
            for (int l = 1; l <= kMaxLevel; ++l)
                numbers[l] = GetNumberFromText(l, text);
            return;
        }
    }
    // The last part has no dot after it, so it is stored here; an empty text leaves level 1 at 0.
    if (level <= kMaxLevel)
        numbers[level] = empty || value > std::numeric_limits<int>::max() ? 0 : int(value);
}

QString TKvReportSectionNumbering::NumbersToText(const Numbers& numbers)
{
    QString text = QString::number(numbers[1]);
    for (int level = 2; level <= kMaxLevel && numbers[level] != 0; ++level)
        text += QLatin1Char('.') + QString::number(numbers[level]);
    return text;
}

QString TKvReportSectionNumbering::NextNumberingText(const QString& text, int level)
{
    assert(level >= 1 && level <= kMaxLevel);
    // Where assert is compiled out, a level out of range is brought to the nearest valid one, so
    // the array index stays valid.
    level = std::clamp(level, 1, kMaxLevel);
    Numbers numbers{};
    TextToNumbers(text, numbers);
    // For 2.3.1 at level 2 the numbers become 2, 4, 0 and the text 2.4.
    ++numbers[level];
    for (int deeper = level + 1; deeper <= kMaxLevel; ++deeper)
        numbers[deeper] = 0;
    return NumbersToText(numbers);
}

void TKvReportSectionNumbering::TextStartNumbering(int level)
{
    // Level 3 gives 1.1.1; a level below 2 gives just 1.
    FText = QStringLiteral("1");
    for (int i = 2; i <= level; ++i)
        FText += QLatin1String(".1");
}

void TKvReportSectionNumbering::TextNextNumbering(int level)
{
    FText = NextNumberingText(FText, level);
}

void TKvReportSectionNumbering::Copy(const TKvReportSectionNumbering* source)
{
    if (source)
        SetText(source->FText);
}

int TKvReportSectionNumbering::Compare(const TKvReportSectionNumbering& other) const
{
    // Comparing numbers instead of text puts 1.10 after 1.9, and a missing level counts as 0, so 1
    // comes before 1.1. The first level that differs decides; differences beyond the fifth are not
    // seen.
    Numbers mine{}, theirs{};
    TextToNumbers(FText, mine);
    TextToNumbers(other.FText, theirs);
    for (int level = 1; level <= kMaxLevel; ++level) {
        if (theirs[level] > mine[level])
            return 1;
        if (theirs[level] < mine[level])
            return -1;
    }
    return 0;
}

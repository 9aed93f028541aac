// Shared rules of the number edit controls.
#include "library/gui/TNumEditCore.h"

#include "library/base/KvNumFormat.h"
#include "library/gui/VekLibGui.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Checks, reads, formats and clamps the text of a number edit according to ValueType. While the
// user types, a control passes its text to CheckedByType, whose checks fill Legal and let
// LegalChars compare the characters with it. When the value has to be final, TestLimits narrows
// the settings once through Inputconditions, reads the text into Value and moves it inside
// MinValue and MaxValue. The NumEdit functions apply this to a QLineEdit; a setText that alters
// the text emits textChanged, so the control's change handler runs inside them.
const QString kDigits = QStringLiteral("0123456789");

double pow10(int e)
{
    return double(std::pow(10.0L, (long double)e));
}

}  // namespace

bool TNumEditCore::LegalChars(const QString& text) const
{
    // An empty field passes, so a control that removes refused characters one by one stops here at
    // the latest.
    if (text.isEmpty())
        return true;
    const QChar first = text[0];
    if (!Legal.contains(first) && first != QLatin1Char('+') && first != QLatin1Char('-'))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!Legal.contains(text[i]))
            return false;
    return true;
}

bool TNumEditCore::CheckedAsInt(const QString& text)
{
    Legal = kDigits;
    if (!LegalChars(text))
        return false;
    // A lone sign is a number still being typed; it would fail the conversion below, so it passes
    // first.
    if (!IntUpperBound || text.isEmpty() || text == QLatin1String("+") || text == QLatin1String("-"))
        return true;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    return ok && v <= 2147483647LL;
}

bool TNumEditCore::CheckedAsFixed(const QString& text)
{
    const QChar separator = QLatin1Char(DecimalSeparator());
    // LegalChars looks at one character at a time and would accept 1,2,3, so the separators are
    // counted here.
    if (text.count(separator) >= 2)
        return false;
    Legal = kDigits + separator;
    return LegalChars(text);
}

bool TNumEditCore::CheckedAsExpo(const QString& text)
{
    const qsizetype p = text.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    if (p < 0)
        return CheckedAsFixed(text);
    // 12,5E-3 is checked as 12,5 and -3. Either half may be empty or a lone sign, so 1E and 1E-
    // pass while the exponent is being typed.
    return CheckedAsFixed(text.left(p)) && CheckedAsInt(text.mid(p + 1, 4));
}

QString TNumEditCore::WithDecimalSeparator(const QString& text) const
{
    if (ValueType == AsInt)
        return text;
    const QChar separator = QLatin1Char(DecimalSeparator());
    const QChar other = separator == u'.' ? QLatin1Char(',') : QLatin1Char('.');
    const qsizetype at = text.indexOf(other);
    // With ',' in force 1.5 becomes 1,5, while 1.234,5 stays as it is because it already has its
    // separator.
    if (at < 0 || text.contains(separator))
        return text;
    QString out = text;
    out[at] = separator;
    return out;
}

bool TNumEditCore::CheckedByType(const QString& text)
{
    switch (ValueType) {
    case AsInt: return CheckedAsInt(text);
    case AsFixed: return CheckedAsFixed(text);
    case AsExpo:
    case AsGeneral: return CheckedAsExpo(text);
    }
    return false;
}

TNumEditCore::TRead TNumEditCore::Read(const QString& text, double& value) const
{
    value = 0;
    if (text.isEmpty() || text == QLatin1String("+") || text == QLatin1String("-"))
        return TRead::NoNumber;
    std::string s = text.toStdString();
    if (ValueType == AsInt) {
        std::int32_t v = 0;
        if (TextToInt(s, v)) {
            value = v;
            return TRead::Number;
        }
    } else if (TextToFloat(s, value, DecimalSeparator())) {
        return TRead::Number;
    }
    // Well-formed digits that the type cannot hold: too many for a whole number, or beyond a double.
    std::replace(s.begin(), s.end(), DecimalSeparator(), '.');
    // In a whole-number field 3000000000 does not fit 32 bits but is read to its end here, so it
    // is TooLarge with that value. For the other types only an overflow to infinity counts, as
    // with 1E999.
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // NoNumber has to leave 0, whatever a failed conversion above stored.
    value = 0;
    if (end != s.c_str() + s.size() || std::isnan(d) || (ValueType != AsInt && !std::isinf(d)))
        return TRead::NoNumber;
    value = std::isinf(d) ? std::copysign(std::numeric_limits<double>::max(), d) : d;
    return TRead::TooLarge;
}

bool TNumEditCore::TextIsNumber(const QString& text) const
{
    double v = 0;
    return Read(text, v) != TRead::NoNumber;
}

double TNumEditCore::TextToValue(const QString& text) const
{
    double v = 0;
    // The result can be ignored because Read leaves 0 for NoNumber.
    Read(text, v);
    return v;
}

QString TNumEditCore::ValueToText(double value) const
{
    switch (ValueType) {
    case AsInt:
        return QString::number(RoundHalfEven(value));
    case AsFixed:
        return QString::fromStdString(FloatToStrF(value, TFloatFormat::Fixed, MaxLength, MaxDigit));
    case AsExpo:
        return QString::fromStdString(FloatToStrF(value, TFloatFormat::Exponent, MaxLength, MaxDigit));
    case AsGeneral:
        return QString::fromStdString(FloatToStrF(value, TFloatFormat::General, MaxLength, MaxDigit));
    }
    return QString();
}

void TNumEditCore::Inputconditions()
{
    if (ValueType == AsFixed) {
        // A second run would lengthen the format again; InitCond keeps TestLimits from causing
        // one.
        MaxLength += 1;
        MaxDigit = std::min(MaxDigit, 10);
        MaxDigit = std::max(0, std::min(MaxDigit, MaxLength - 2));
        const int L = MaxLength, D = MaxDigit;
        // MaxLength 6 and MaxDigit 2 give L 7 and D 2, so the limits are at most 10^4 - 0.01 =
        // 9999.99 and at least -(10^3 - 0.01) = -999.99. Both texts take 7 characters, as the sign
        // costs a digit.
        MaxValue = std::min(MaxValue, pow10(L - D - 1) - pow10(-D));
        MinValue = std::max(MinValue, -(pow10(L - D - 2) - pow10(-D)));
    }
    if (ValueType == AsExpo || ValueType == AsGeneral) {
        MaxDigit = std::max(0, std::min(MaxDigit, 4));
        // MaxDigit 2 gives E 99 and limits of 1E99 and -1E99. MaxDigit 4 would give 9999; the cap
        // of 4000 keeps the power within an 80-bit long double.
        const int E = std::min(int(std::lround(pow10(MaxDigit))) - 1, 4000);
        // 10^E beyond the double range leaves the limit as it is.
        const long double limit = std::pow(10.0L, (long double)E);
        if (limit < (long double)MaxValue)
            MaxValue = double(limit);
        if (-limit > (long double)MinValue)
            MinValue = double(-limit);
    }
    if (ValueType != AsInt) {
        MaxLength = std::max(MaxLength, MinValue < 0 ? 4 : 3);
        MaxLength = std::min(MaxLength, 20);
    } else {
        // The length is bounded before the limits are derived from it: MaxLength 4 gives 9999 and
        // -999, and 9 keeps them inside 32 bits.
        MaxLength = std::max(MaxLength, MinValue < 0 ? 2 : 1);
        MaxLength = std::min(MaxLength, 9);
        MaxValue = std::min(MaxValue, pow10(MaxLength) - 1);
        MinValue = std::max(MinValue, 1 - pow10(MaxLength - 1));
    }
    InitCond = true;
}

bool TNumEditCore::TestLimits(const QString& text, bool compareFormatted)
{
    if (!InitCond)
        Inputconditions();
    Value = TextToValue(text);
    const QString compareText = compareFormatted ? ValueToText(Value) : text;
    const QString minText = ValueToText(MinValue);
    const QString maxText = ValueToText(MaxValue);
    // A value past a limit still passes when its text equals the limit's text. If a maximum of
    // 0.666 is written as 0.67, that text read back is above the maximum, and without this test
    // the field would refuse its own limit.
    if (Value < MinValue && compareText != minText) {
        Value = MinValue;
        return false;
    }
    if (Value <= MaxValue)
        return true;
    if (compareText != maxText) {
        Value = MaxValue;
        return false;
    }
    return true;
}

bool NumEditTestLimits(QLineEdit& edit, TNumEditCore& core, bool compareFormatted)
{
    const QString typed = edit.text();
    double read = 0;
    // Asked before the clamp, which replaces the value and reports only that it changed.
    const bool tooLarge = core.Read(typed, read) == TNumEditCore::TRead::TooLarge;
    const bool ok = core.TestLimits(typed, compareFormatted);
    edit.setText(core.ValueToText(core.Value));
    if (tooLarge)
        VekDispWarning(QStringLiteral("Het getal %1 is te groot voor dit veld; de grenswaarde %2 is ingevuld.")
                           .arg(typed, edit.text())
                           .toStdString());
    return ok;
}

void NumEditDeleteCharBeforeCursor(QLineEdit& edit)
{
    QString t = edit.text();
    if (t.isEmpty())
        return;
    // Cursor 3 removes index 2; cursor 0 removes index 0. setText moves the cursor to the end, so
    // it is put back afterwards.
    const int at = std::max(1, edit.cursorPosition()) - 1;
    t.remove(at, 1);
    edit.setText(t);
    edit.setCursorPosition(at);
}

QSize NumEditMinimumSize(const QLineEdit& edit, const TNumEditCore& core, QSize base)
{
    // Sign, digits, separator and exponent of the longest text the type writes.
    qsizetype chars = 0;
    switch (core.ValueType) {
    // A layout may ask for the size before Inputconditions has run, so the bound of 9 is repeated
    // here.
    case AsInt: chars = std::min(core.MaxLength, 9) + 1; break;
    case AsFixed: chars = core.MaxLength + 2; break;
    case AsExpo:
    case AsGeneral: chars = core.MaxLength + 6; break;
    }
    chars = std::max(chars, edit.text().size());
    const QFontMetrics fm = edit.fontMetrics();
    // QLineEdit's own hint is based on 17 times the width of 'x'; what remains is frame and
    // margins. The qualified call matters: an override of sizeHint that uses this function would
    // recurse without end.
    const int frame = edit.QLineEdit::sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    base.setWidth(std::max(base.width(), fm.horizontalAdvance(QString(chars, QLatin1Char('8'))) + std::max(frame, 8)));
    return base;
}

bool NumEditUseDecimalSeparator(QLineEdit& edit, const TNumEditCore& core, const QString& text)
{
    const QString normal = core.WithDecimalSeparator(text);
    if (normal == text)
        return false;
    // One character replaces another, so the old cursor position still fits the new text.
    const int at = edit.cursorPosition();
    edit.setText(normal);
    edit.setCursorPosition(at);
    return true;
}

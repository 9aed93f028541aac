// Parameter definitions: storage, lookups, format strings, value formatting and definition checks.
#include "library/TKvParameters.h"

#include "library/TKvLanguageRepository.h"
#include "library/base/KvErrors.h"
#include "library/base/KvNumFormat.h"

#include <QTextStream>

#include <cmath>

namespace {

QString fromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

TKvParameters::TKvParameters()
{
    Initialize();
}

void TKvParameters::Initialize()
{
    FCount = 0;
    FParameterDataArray.clear();
    FMaxCount = 0;
    // Starts with room for 10 entries, since ResizeStorage grows in steps of ten.
    ResizeStorage(1);
    FAllowAmpersandInName = true;
}

int TKvParameters::ResizeStorage(int needed)
{
    // Rounds up to the next ten: 11 needed with 10 reserved gives 20. Only capacity is reserved;
    // the number of entries stays FCount.
    while (FMaxCount < needed)
        FMaxCount += 10;
    FParameterDataArray.reserve(size_t(FMaxCount));
    return FMaxCount;
}

int TKvParameters::FindParameter(const QString& name) const
{
    // Names are compared with exact letter case, and -1 means not found. StoreParameter relies on
    // this quiet result to detect duplicates, where IndexOf would throw.
    for (int i = 0; i < FCount; ++i)
        if (FParameterDataArray[size_t(i)].ID == name)
            return i;
    return -1;
}

int TKvParameters::IndexOf(const QString& name) const
{
    // Throws instead of returning -1, so the getters can use the result as an array index without
    // a check.
    if (name.isEmpty())
        throw EParameterError(QStringLiteral("Empty search string"));
    const int index = FindParameter(name);
    if (index < 0)
        throw EParameterError(QStringLiteral("Parameter name '%1' not found").arg(name));
    return index;
}

void TKvParameters::ParseFormatString(const QString& format, TParameterType& type, int& width, int& precision)
{
    QString text = format;
    // Spaces are removed everywhere, so "8 . 3 f" reads like "8.3f". An empty format leaves the
    // defaults: an integer with width and precision 0.
    text.remove(QLatin1Char(' '));
    text = text.trimmed();
    type = ptInt;
    width = 0;
    precision = 0;
    enum { ReadWidth, ReadPrecision, Done } state = ReadWidth;
    const auto illegal = [] { return EParameterError(QStringLiteral("Illegal character in FormatString")); };
    for (QChar c : text) {
        // The type letter ends the format, so a further character such as the last one in "8.3fd"
        // is an error.
        if (state == Done)
            throw illegal();
        if (c == QLatin1Char('.')) {
            state = ReadPrecision;
            continue;
        }
        // continue here belongs to the surrounding loop, so a type letter skips the digit test
        // below. Only lower-case letters are known; others end up as illegal characters.
        switch (c.unicode()) {
        case 'b': type = ptBoolean; state = Done; continue;
        case 'd': type = ptInt; state = Done; continue;
        case 'e': type = ptExpo; state = Done; continue;
        case 'f': type = ptFixed; state = Done; continue;
        case 'g': type = ptGeneral; state = Done; continue;
        case 's': type = ptString; state = Done; continue;
        case 't': type = ptSet; state = Done; continue;
        default: break;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw illegal();
        // Width and precision are bytes: larger digit texts stop at 255.
        int& target = state == ReadWidth ? width : precision;
        // Digits are gathered from left to right: "8.3f" gives width 8 and precision 3, while
        // "300d" reaches 30 * 10 + 0 = 300 and is held at 255.
        target = std::min(255, target * 10 + c.digitValue());
    }
}

void TKvParameters::StoreParameter(const QString& name, const QString& min, void* infoPointer,
                                   TParameterUsageType usageType, const QString& format, const QString& defaultValue,
                                   const QString& max)
{
    if (name.trimmed().isEmpty())
        throw EParameterError(QStringLiteral("Empty search string"));
    // Names must be unique because lookups return the first match, which would hide a later entry
    // of the same name.
    if (FindParameter(name) >= 0)
        throw EParameterError(QStringLiteral("Parameter already exists"));
    if (FCount >= FMaxCount)
        ResizeStorage(FCount + 1);
    TParameterData data;
    data.ID = name;
    data.Min = min;
    data.Max = max;
    data.Default = defaultValue;
    data.Format = format;
    data.DescriptionDefined = false;
    data.UsageType = usageType;
    data.InfoPointer = infoPointer;
    FParameterDataArray.push_back(data);
    ++FCount;
    // The entry must already be stored and counted, because the check reads its values back by
    // name through IndexOf, which searches only the first FCount entries.
    CheckParameterDefinition(FCount - 1);
}

void TKvParameters::AddParameter(const QString& name, const QString& min, const QString& max,
                                 const QString& defaultValue, const QString& format)
{
    // StoreParameter takes format and default before the maximum, in another order than this
    // method. All of them are QString, so the compiler does not notice a mix-up.
    StoreParameter(name, min, nullptr, puNormal, format, defaultValue, max);
}

void TKvParameters::CheckParameterDefinition(int index) const
{
    TParameterType type;
    int width, precision;
    // Parsing is itself a check: an illegal character in the format throws EParameterError for a
    // parameter of any type.
    ParseFormatString(FParameterDataArray[size_t(index)].Format, type, width, precision);
    if (type == ptFixed)
        CheckParameterDefinitionFixed(index);
    else if (type == ptSet)
        CheckParameterDefinitionSet(index);
}

void TKvParameters::CheckParameterDefinitionFixed(int index) const
{
    const TParameterData& d = FParameterDataArray[size_t(index)];
    // For a fixed-point parameter all three texts must be numbers with '.' as decimal separator;
    // an empty or unreadable one throws EParameterError here.
    const double min = GetMinFloat(d.ID);
    const double max = GetMaxFloat(d.ID);
    const double def = GetDefaultFloat(d.ID);
    // The limits belong to the range, so a default equal to the minimum or maximum is accepted.
    if (def < min || def > max)
        throw EParameters(QStringLiteral("Default value of parameter %1 is out of range").arg(d.ID));
    // One unit in the last place of the format: precision 2 gives 0.01.
    const double e = std::pow(10.0, -GetPrecision(d.ID));
    const auto tooPrecise = [e](double v) {
        double whole;
        const double frac = std::modf(v, &whole);
        // Whole numbers pass. Otherwise the size of the fraction is compared with e: at precision
        // 2, 5.004 has a fraction of about 0.004, below 0.01, and is refused. fabs treats negative
        // values alike.
        return frac != 0.0 && std::fabs(frac) < e;
    };
    if (tooPrecise(min))
        throw EParameters(QStringLiteral("Precision of minimum value of parameter %1 is too high").arg(d.ID));
    if (tooPrecise(max))
        throw EParameters(QStringLiteral("Precision of maximum value of parameter %1 is too high").arg(d.ID));
    if (tooPrecise(def))
        throw EParameters(QStringLiteral("Precision of default value of parameter %1 is too high").arg(d.ID));
}

void TKvParameters::CheckParameterDefinitionSet(int) const {}

QString TKvParameters::GetMinString(const QString& name) const
{
    // An unknown or empty name throws in IndexOf, here and in the other getters that look up by
    // name.
    return FParameterDataArray[size_t(IndexOf(name))].Min;
}

QString TKvParameters::GetMaxString(const QString& name) const
{
    return FParameterDataArray[size_t(IndexOf(name))].Max;
}

QString TKvParameters::GetDefaultString(const QString& name) const
{
    return FParameterDataArray[size_t(IndexOf(name))].Default;
}

QString TKvParameters::GetFormatString(const QString& name) const
{
    return FParameterDataArray[size_t(IndexOf(name))].Format;
}

namespace {

int toInt(const QString& text)
{
    std::int32_t v = 0;
    // A bad integer text raises EConvertError while toFloat raises EParameterError, so callers
    // that handle bad limits have to expect both.
    if (!TextToInt(text.toStdString(), v))
        throw EConvertError("'" + text.toStdString() + "' is not a valid integer value");
    return v;
}

double toFloat(const QString& text)
{
    double v = 0;
    // The separator is fixed to '.', so definitions read the same whatever decimal separator the
    // program uses at the moment.
    if (!TextToFloat(text.toStdString(), v, '.'))
        throw EParameterError(QStringLiteral("Invalid floating point value"));
    return v;
}

}  // namespace

// The limits are kept as text and converted on each call, whatever type the format names; a text
// that does not convert throws.
int TKvParameters::GetMinInt(const QString& name) const { return toInt(GetMinString(name)); }
int TKvParameters::GetMaxInt(const QString& name) const { return toInt(GetMaxString(name)); }
int TKvParameters::GetDefaultInt(const QString& name) const { return toInt(GetDefaultString(name)); }
double TKvParameters::GetMinFloat(const QString& name) const { return toFloat(GetMinString(name)); }
double TKvParameters::GetMaxFloat(const QString& name) const { return toFloat(GetMaxString(name)); }
double TKvParameters::GetDefaultFloat(const QString& name) const { return toFloat(GetDefaultString(name)); }

bool TKvParameters::GetDefaultBool(const QString& name) const
{
    // The default of a boolean is stored as integer text, where 0 is false and other numbers are
    // true.
    return GetDefaultInt(name) != 0;
}

TParameterType TKvParameters::GetParameterType(const QString& name) const
{
    TParameterType type;
    int width, precision;
    // The format text is parsed anew on each call, as no parsed form is kept with the parameter.
    ParseFormatString(GetFormatString(name), type, width, precision);
    return type;
}

int TKvParameters::GetWidth(const QString& name) const
{
    TParameterType type;
    int width, precision;
    ParseFormatString(GetFormatString(name), type, width, precision);
    return width;
}

int TKvParameters::GetPrecision(const QString& name) const
{
    TParameterType type;
    int width, precision;
    ParseFormatString(GetFormatString(name), type, width, precision);
    return precision;
}

int TKvParameters::GetTotalWidth(const QString& name) const
{
    TParameterType type;
    int width, precision;
    ParseFormatString(GetFormatString(name), type, width, precision);
    switch (type) {
    // The width in the format does not include the decimals: "8.3f" gives 8 + 3 + 1 = 12, and
    // "8.3e" gives 8 + 3 + 3 = 14.
    case ptFixed: return width + precision + 1;
    case ptExpo: return width + precision + 3;
    default: return width;
    }
}

QString TKvParameters::Format(const QString& name, double value, char decimalSeparator) const
{
    TParameterType type;
    int width, precision;
    ParseFormatString(GetFormatString(name), type, width, precision);
    switch (type) {
    case ptInt:
        // Integers ignore width and precision, so the text is not padded.
        return QString::number(RoundHalfEven(value));
    case ptFixed:
        return fromStd(FloatToStrF(value, TFloatFormat::Fixed, width, precision, decimalSeparator));
    case ptExpo:
        return fromStd(FloatToStrF(value, TFloatFormat::Exponent, width, precision, decimalSeparator));
    case ptGeneral:
        return fromStd(FloatToStrF(value, TFloatFormat::General, width, precision, decimalSeparator));
    default:
        // Boolean, string and set parameters have no numeric format and end here. ParameterLine
        // writes those types itself for that reason.
        return QStringLiteral("NAN");
    }
}

QString TKvParameters::FormattedString(const QString& name, double value) const
{
    // Uses the decimal separator in force at the moment of the call, so the text can differ
    // between settings.
    return Format(name, value, DecimalSeparator());
}

QString TKvParameters::FormattedStringDS(const QString& name, double value) const
{
    // Uses '.' whatever the current separator is. ParameterLine needs this so that its lines do
    // not depend on the setting.
    return Format(name, value, '.');
}

QString TKvParameters::GetFullName(const QString& name, int language) const
{
    const TParameterData& d = FParameterDataArray[size_t(IndexOf(name))];
    if (!d.DescriptionDefined)
        return QStringLiteral("N??") + name + QStringLiteral("??");
    // A repository identifier takes precedence over ParName. Without a repository the result is
    // "---", the same text the repository gives for an unknown identifier.
    if (!d.IDName.isEmpty())
        return KvLanguageRepository() ? KvLanguageRepository()->GetTxt(d.IDName, language) : QStringLiteral("---");
    return fromStd(SLText(d.ParName, language));
}

QString TKvParameters::GetName(const QString& name, int language) const
{
    QString text = GetFullName(name, language);
    text.remove(QLatin1Char('@'));
    // An ampersand marks the shortcut letter in Qt captions, so it is kept or removed according to
    // the setting; '@' is removed in either case.
    if (!FAllowAmpersandInName)
        text.remove(QLatin1Char('&'));
    return text;
}

QString TKvParameters::GetNameWithoutAmpersand(const QString& name, int language) const
{
    // Removes the ampersand even when FAllowAmpersandInName lets GetName keep it, for places that
    // would show it as a plain character.
    return GetName(name, language).remove(QLatin1Char('&'));
}

QString TKvParameters::GetHint(const QString& name, int language) const
{
    const TParameterData& d = FParameterDataArray[size_t(IndexOf(name))];
    QString text;
    // Chooses the source as GetFullName does: the repository when an identifier is set, with "---"
    // if there is no repository, else the built-in text.
    if (!d.IDHint.isEmpty())
        text = KvLanguageRepository() ? KvLanguageRepository()->GetTxt(d.IDHint, language) : QStringLiteral("---");
    else
        text = fromStd(SLText(d.ParHint, language));
    return text.remove(QLatin1Char('@'));
}

void* TKvParameters::GetInfoPointer(const QString& name) const
{
    // Gives back the pointer handed to StoreParameter; it is nullptr for parameters made with
    // AddParameter.
    return FParameterDataArray[size_t(IndexOf(name))].InfoPointer;
}

TParameterUsageType TKvParameters::GetUsageType(const QString& name) const
{
    return FParameterDataArray[size_t(IndexOf(name))].UsageType;
}

void TKvParameters::SetUsageType(const QString& name, TParameterUsageType usageType)
{
    // Changes the stored entry in place; an unknown name throws and adds nothing.
    FParameterDataArray[size_t(IndexOf(name))].UsageType = usageType;
}

QString TKvParameters::ParameterLine(const QString& name, const QVariant& value) const
{
    QString text;
    switch (GetParameterType(name)) {
    case ptInt:
    case ptFixed:
    case ptExpo:
    // Numeric types share the '.' formatting. A value that QVariant cannot convert to a number
    // counts as 0.
    case ptGeneral: text = FormattedStringDS(name, value.toDouble()); break;
    case ptBoolean: text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0"); break;
    case ptString: text = value.toString(); break;
    // A set is written as one integer, and like the boolean it bypasses Format, which would give
    // "NAN" for it.
    case ptSet: text = QString::number(value.toLongLong()); break;
    }
    return name + QLatin1Char('=') + text;
}

void TKvParameters::WriteParameter(QTextStream& file, const QString& name, const QVariant& value) const
{
    // The line end is written out in full, so the device should not be opened with
    // QIODevice::Text, which on Windows would turn it into "\r\r\n".
    file << ParameterLine(name, value) << "\r\n";
}

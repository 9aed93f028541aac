// Real numbers with either decimal separator.
#include "library/base/KvNumUtils.h"

#include "library/base/KvErrors.h"

double StrToFloatDS(const std::string& text)
{
    const char sep = DecimalSeparator();
    const char other = sep == '.' ? ',' : '.';
    std::string s = text;
    // Only the first one is replaced: with '.' in force "1,5" reads as 1.5, but "1,234.5" turns
    // into "1.234.5" and is refused.
    if (const size_t pos = s.find(other); pos != std::string::npos)
        s[pos] = sep;
    double v = 0;
    if (!TextToFloat(s, v, sep))
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return v;
}

std::string FloatToStrDS(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, '.');
}

std::string StrToStrFixed(const std::string& text, int digits)
{
    double v = 0;
    try {
        v = StrToFloatDS(text);
    } catch (const EConvertError&) {
        v = 0;
    }
    // Unlike FloatToStrDS, this writes the separator in force, so with ',' set "2.5" and two
    // decimals give "2,50".
    return FloatToStrF(v, TFloatFormat::Fixed, 18, digits, DecimalSeparator());
}

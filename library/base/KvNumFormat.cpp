// Number formatter and reader: decimal digits from an exact 18-digit conversion, rounded with
// halves away from zero, laid out as fixed, exponent or general text.
#include "library/base/KvNumFormat.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Shared by the whole program. A single load or store is atomic, yet a change by one thread, even
// through TDecimalSeparatorGuard, shows at once in calls on other threads that use the default
// separator argument.
std::atomic<char> g_decimalSeparator{'.'};

// Sets the size of both digit arrays and the fixed text positions read in ExactDigits, so a change
// here reaches all of them.
constexpr int kMaxDigits = 18;

// A value as decimal digits: value = 0.d1d2d3... * 10^exponent. No trailing zeros; no digits
// mean zero.
struct TFloatRec {
    bool negative = false;
    // 12.5 is digits "125" with exponent 2; 0.00125 is "125" with exponent -2. Zero is the default
    // record, with exponent 0 and no sign.
    int exponent = 0;
    int count = 0;
    char digits[kMaxDigits] = {};
};

// The first 18 significant digits of a finite non-zero value, exactly rounded (halves to even):
// value = 0.d1..d18 * 10^exponent.
struct TExactDigits {
    bool negative = false;
    int exponent = 0;
    char digits[kMaxDigits] = {};
};

// The caller must rule out zero, NaN and infinities first. 12.5 is written as
// "1.25000000000000000e+01", which gives digits "125000000000000000" and exponent 2.
TExactDigits ExactDigits(double value)
{
    TExactDigits exact;
    exact.negative = value < 0;
    char buf[40];
    const char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                    std::chars_format::scientific, kMaxDigits - 1).ptr;
    // buf: "d.ddddddddddddddddde[+-]xx" (not terminated)
    exact.digits[0] = buf[0];
    // Skips the point in buf[1], so the digits become one unbroken run.
    std::memcpy(exact.digits + 1, buf + 2, kMaxDigits - 1);
    const char* p = buf + kMaxDigits + 2;  // the exponent's sign
    int e = 0;
    for (const char* d = p + 1; d < end; ++d)
        e = e * 10 + (*d - '0');
    // Moves the point from behind the first digit to in front of it, which raises the power of ten
    // by one.
    exact.exponent = (*p == '-' ? -e : e) + 1;
    return exact;
}

// Rounds to at most `precision` significant digits and, when decimals >= 0, at most `decimals`
// digits after the decimal point, halves away from zero.
TFloatRec RoundDigits(const TExactDigits& exact, int precision, int decimals)
{
    TFloatRec rec;
    rec.negative = exact.negative;
    rec.exponent = exact.exponent;
    // At least one digit is kept here; only the limit on decimals below can bring n to 0 or less.
    int n = std::clamp(precision, 1, kMaxDigits);
    if (decimals >= 0)
        n = std::min(n, rec.exponent + decimals);
    // The value lies more than one place below the last decimal wanted and cannot round up to it:
    // 0.004 to one decimal has exponent -2, so n = -1. With n = 0 the first digit still decides:
    // 0.07 to one decimal becomes 0.1.
    if (n < 0)
        return {};
    std::memcpy(rec.digits, exact.digits, static_cast<size_t>(n));
    // One digit is enough to decide, as halves go up whatever follows. The decision rests on the
    // stored binary value: 1.005 is held as 1.00499999999999989, so two decimals give 1.00.
    if (n < kMaxDigits && exact.digits[n] >= '5') {
        int i = n - 1;
        // The carry runs left through the nines. 99.75 without decimals keeps "99", the 7 rounds
        // up, both nines turn to zero and the result is digit "1" with exponent 3, which is 100.
        while (i >= 0 && rec.digits[i] == '9')
            rec.digits[i--] = '0';
        if (i >= 0) {
            ++rec.digits[i];
        } else {
            // All nines (or no digit kept): one digit more to the left.
            rec.digits[0] = '1';
            n = 1;
            ++rec.exponent;
        }
    }
    while (n > 0 && rec.digits[n - 1] == '0')
        --n;
    // Happens when no digit was kept and none was carried in. The default record also drops the
    // sign, so -0.04 to one decimal prints as "0.0".
    if (n == 0)
        return {};
    rec.count = n;
    return rec;
}

// Converts with at most `precision` significant digits and, when decimals >= 0, at most
// `decimals` digits after the decimal point.
TFloatRec FloatToDecimal(double value, int precision, int decimals)
{
    // True for -0.0 as well, so negative zero loses its sign here.
    if (value == 0.0)
        return {};
    return RoundDigits(ExactDigits(value), precision, decimals);
}

// Positions outside the stored digits read as '0'. The layouts lean on this for zeros right after
// the point (negative i) and for padding behind the last digit.
char DigitAt(const TFloatRec& rec, int i)
{
    return i >= 0 && i < rec.count ? rec.digits[i] : '0';
}

std::string ExponentText(int e, int minDigits, bool plusSign)
{
    // The sign is taken off first so that only digits count towards minDigits. A longer exponent
    // is never cut: 5 with three digits gives "005", 308 with two stays "308".
    std::string s = std::to_string(std::abs(e));
    if (static_cast<int>(s.size()) < minDigits)
        s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
    if (e < 0)
        return "E-" + s;
    return plusSign ? "E+" + s : "E" + s;
}

std::string SpecialText(double value)
{
    // Must come before the sign test: a NaN compares false with 0 and would be written as "INF".
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Fixed layout of rec with exactly `decimals` decimals (decimals < 0: as many as the digits need).
std::string FixedLayout(const TFloatRec& rec, int decimals, char sep)
{
    std::string s;
    if (rec.negative && rec.count != 0)
        s += '-';
    if (rec.exponent <= 0 || rec.count == 0) {
        s += '0';
    } else {
        for (int i = 0; i < rec.exponent; ++i)
            s += DigitAt(rec, i);
    }
    // Digits left after the integer part. 0.05 has count 1 and exponent -1, so have = 2, and
    // positions -1 and 0 give "05". 1200 has count 2 and exponent 4, so have is negative and no
    // decimals follow.
    const int have = rec.count - rec.exponent;
    const int nDec = decimals >= 0 ? decimals : std::max(0, have);
    if (nDec > 0) {
        s += sep;
        for (int i = 0; i < nDec; ++i)
            s += rec.count == 0 ? '0' : DigitAt(rec, rec.exponent + i);
    }
    return s;
}

// Scientific layout of general style: trailing zeros removed, "E" then exponent.
std::string GeneralScientific(const TFloatRec& rec, int expDigits, char sep)
{
    std::string s;
    // No test for zero is needed, unlike in FixedLayout: both callers pass a record with at least
    // one digit.
    if (rec.negative)
        s += '-';
    s += DigitAt(rec, 0);
    if (rec.count > 1) {
        s += sep;
        s.append(rec.digits + 1, static_cast<size_t>(rec.count - 1));
    }
    return s + ExponentText(rec.exponent - 1, expDigits, false);
}

std::string FormatGeneral(double value, int precision, int digits, char sep)
{
    const int prec = std::clamp(precision, 1, kMaxDigits);
    const TFloatRec rec = FloatToDecimal(value, prec, -1);
    if (rec.count == 0)
        return "0";
    // The test uses the rounded value: 999.75 with precision 3 becomes 1000, whose exponent 4
    // exceeds 3, so the text is "1E3". At the lower end 0.0001 has exponent -3 and stays fixed,
    // while 0.00001 gives "1E-5".
    if (rec.exponent > prec || rec.exponent < -3)
        return GeneralScientific(rec, std::clamp(digits, 0, 4), sep);
    return FixedLayout(rec, -1, sep);
}

std::string FormatExponent(double value, int precision, int digits, char sep)
{
    const int prec = std::clamp(precision, 1, kMaxDigits);
    const TFloatRec rec = FloatToDecimal(value, prec, -1);
    std::string s;
    if (rec.negative && rec.count != 0)
        s += '-';
    s += rec.count == 0 ? '0' : DigitAt(rec, 0);
    if (prec > 1) {
        s += sep;
        for (int i = 1; i < prec; ++i)
            s += DigitAt(rec, i);
    }
    // Zero has record exponent 0, and subtracting one would print it as E-01 instead of E+00.
    const int e = rec.count == 0 ? 0 : rec.exponent - 1;
    return s + ExponentText(e, std::clamp(digits, 0, 4), true);
}

std::string FormatFixedImpl(double value, int precision, int digits, char sep)
{
    const int prec = std::clamp(precision, 1, kMaxDigits);
    const int dec = std::clamp(digits, 0, kMaxDigits);
    if (value == 0.0)
        return FixedLayout({}, dec, sep);
    const TExactDigits exact = ExactDigits(value);
    // Rounded by precision alone to see whether the integer part fits. 12345 with precision 3 has
    // exponent 5 and comes out as "1.23E4".
    const TFloatRec whole = RoundDigits(exact, prec, -1);
    if (whole.exponent > prec)
        return GeneralScientific(whole, 0, sep);
    // Rounds again from the exact digits, not from `whole`, so no digit is rounded twice. 12.345
    // with precision 3 and three decimals keeps "123" and is filled up to "12.300".
    return FixedLayout(RoundDigits(exact, prec, dec), dec, sep);
}

std::string Pad(std::string s, int width, bool left)
{
    if (width > static_cast<int>(s.size())) {
        const size_t n = static_cast<size_t>(width) - s.size();
        if (left)
            s.append(n, ' ');
        else
            s.insert(0, n, ' ');
    }
    return s;
}

// Reals go through RoundHalfEven, so 2.5 under %d gives "2", whereas %.0f gives "3".
std::int64_t AsInteger(const TFmtArg& arg)
{
    if (const auto* i = std::get_if<std::int64_t>(&arg.value()))
        return *i;
    if (const auto* d = std::get_if<double>(&arg.value()))
        return RoundHalfEven(*d);
    throw std::invalid_argument("format: text given for a number");
}

double AsReal(const TFmtArg& arg)
{
    if (const auto* d = std::get_if<double>(&arg.value()))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&arg.value()))
        return static_cast<double>(*i);
    throw std::invalid_argument("format: text given for a number");
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

char DecimalSeparator() { return g_decimalSeparator.load(); }

void SetDecimalSeparator(char separator) { g_decimalSeparator.store(separator); }

// previous_ is read in the initialiser, before the body overwrites the shared value. Nested guards
// must end in reverse order, as block scopes do, or an inner value would be restored last.
TDecimalSeparatorGuard::TDecimalSeparatorGuard(char separator) : previous_(DecimalSeparator())
{
    SetDecimalSeparator(separator);
}

TDecimalSeparatorGuard::~TDecimalSeparatorGuard() { SetDecimalSeparator(previous_); }

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        char decimalSeparator)
{
    // Comes before the switch because ExactDigits can only split finite values.
    if (!std::isfinite(value))
        return SpecialText(value);
    switch (format) {
    case TFloatFormat::General: return FormatGeneral(value, precision, digits, decimalSeparator);
    case TFloatFormat::Exponent: return FormatExponent(value, precision, digits, decimalSeparator);
    case TFloatFormat::Fixed: return FormatFixedImpl(value, precision, digits, decimalSeparator);
    }
    return {};
}

std::string FloatToStr(double value, char decimalSeparator)
{
    return FloatToStrF(value, TFloatFormat::General, 15, 0, decimalSeparator);
}

std::string FormatFixed(double value, int decimals, char decimalSeparator)
{
    return FloatToStrF(value, TFloatFormat::Fixed, kMaxDigits, decimals, decimalSeparator);
}

std::string FormatExpo(double value, int significant, int expDigits, char decimalSeparator)
{
    return FloatToStrF(value, TFloatFormat::Exponent, significant, expDigits, decimalSeparator);
}

std::int64_t RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal is 2^63 as a double, one above the largest 64-bit integer, hence >=. This and
    // the NaN test keep the cast below defined.
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    const double fl = std::floor(value);
    const double diff = value - fl;
    std::int64_t r = static_cast<std::int64_t>(fl);
    // floor leaves diff in 0 up to 1 for negative values too: -2.5 gives -3 and 0.5, and the odd
    // -3 moves up to -2. The remainder of a negative odd number is -1, so the test is against 0.
    if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0)))
        ++r;
    return r;
}

std::string KvFormat(std::string_view format, std::initializer_list<TFmtArg> args, char sep)
{
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i >= format.size())
            throw std::invalid_argument("format: lone % at the end");
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        bool left = false;
        if (format[i] == '-') {
            left = true;
            ++i;
        }
        // A leading zero is just part of the width: "%08d" pads with blanks, and zeros are asked
        // for with "%.8d".
        int width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            width = width * 10 + (format[i++] - '0');
        // -1 means that no precision was given and picks the default of the letter; a bare "."
        // means 0.
        int prec = -1;
        if (i < format.size() && format[i] == '.') {
            prec = 0;
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                prec = prec * 10 + (format[i++] - '0');
        }
        if (i < format.size() && format[i] == 'l')  // "%lf" reads as "%f"
            ++i;
        if (i >= format.size())
            throw std::invalid_argument("format: placeholder without a letter");
        // Only a shortage is reported; arguments left over at the end are ignored.
        if (next == args.end())
            throw std::invalid_argument("format: too few arguments");
        const TFmtArg& arg = *next++;
        std::string piece;
        switch (format[i]) {
        case 'd':
        case 'u': {
            const std::int64_t v = AsInteger(arg);
            // Negating as unsigned gives the right magnitude even for the smallest 64-bit integer.
            // The sign is added after the zeros, so -5 under "%.3d" is "-005".
            std::string digits = std::to_string(v < 0 ? -static_cast<unsigned long long>(v)
                                                      : static_cast<unsigned long long>(v));
            if (prec > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(prec) - digits.size(), '0');
            piece = (v < 0 ? "-" : "") + digits;
            break;
        }
        case 'x':
        case 'X': {
            char buf[32];
            // Negative numbers show their 64-bit pattern: -1 gives sixteen F.
            std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(AsInteger(arg)));
            piece = buf;
            if (prec > static_cast<int>(piece.size()))
                piece.insert(0, static_cast<size_t>(prec) - piece.size(), '0');
            break;
        }
        case 'f': piece = FormatFixed(AsReal(arg), prec < 0 ? 2 : prec, sep); break;
        case 'e': piece = FormatExpo(AsReal(arg), prec < 0 ? 15 : prec, 3, sep); break;
        case 'g':
            piece = FloatToStrF(AsReal(arg), TFloatFormat::General, prec < 0 ? 15 : prec, 3, sep);
            break;
        case 's':
            if (const auto* s = std::get_if<std::string>(&arg.value()))
                piece = *s;
            else if (const auto* n = std::get_if<std::int64_t>(&arg.value()))
                piece = std::to_string(*n);
            else
                piece = FloatToStr(std::get<double>(arg.value()), sep);
            // Cuts before padding, so "%5.2s" of "abc" gives three blanks and "ab". Both lengths
            // count chars, not letters.
            if (prec >= 0 && static_cast<int>(piece.size()) > prec)
                piece.resize(static_cast<size_t>(prec));
            break;
        default: throw std::invalid_argument("format: unknown placeholder letter");
        }
        out += Pad(std::move(piece), width, left);
    }
    return out;
}

bool TextToFloat(std::string_view text, double& value, char decimalSeparator)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    size_t end = n;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    // The number is rebuilt with '.' as its point, the form std::from_chars reads whatever
    // separator the user has.
    std::string norm;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        norm += text[i++];
    int mantDigits = 0;
    int intDigits = 0;        // significant digits before the point
    int leadingFracZeros = 0; // zeros after the point before the first non-zero digit
    bool seenNonZero = false;
    bool seenPoint = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++mantDigits;
            if (c != '0')
                seenNonZero = true;
            if (!seenPoint && seenNonZero)
                ++intDigits;
            if (seenPoint && !seenNonZero)
                ++leadingFracZeros;
            norm += c;
        } else if (c == decimalSeparator && !seenPoint) {
            seenPoint = true;
            norm += '.';
        } else {
            break;
        }
    }
    if (mantDigits == 0)
        return false;
    long expValue = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        norm += 'e';
        ++i;
        bool negExp = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negExp = text[i] == '-';
            norm += text[i++];
        }
        int expDigits = 0;
        for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits) {
            norm += text[i];
            // Stops growing at six digits at most, so a very long exponent cannot overflow; its
            // size is then already far beyond the double range.
            if (expValue < 100000)
                expValue = expValue * 10 + (text[i] - '0');
        }
        if (expDigits == 0)
            return false;
        if (negExp)
            expValue = -expValue;
    }
    if (i != end)
        return false;
    const char* first = norm.data();
    if (*first == '+')
        ++first;
    double v = 0;
    const auto res = std::from_chars(first, norm.data() + norm.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides overflow or underflow.
        const long magnitude = (intDigits > 0 ? intDigits : -leadingFracZeros) + expValue;
        if (!seenNonZero || magnitude <= 0) {
            value = (norm[0] == '-') ? -0.0 : 0.0;
            return true;
        }
        return false;
    }
    if (res.ec != std::errc() || res.ptr != norm.data() + norm.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TextToInt(std::string_view text, std::int32_t& value)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        neg = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        // Checked after each digit, so v stays far from the 64-bit limit however long the text is.
        if (v > 0x100000000LL)
            return false;
    }
    if (base == 16 && v <= 0xFFFFFFFFLL && !neg) {
        // "$FFFFFFFF" is -1, as a 32-bit pattern.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    if (neg)
        v = -v;
    // Tested after the sign is applied, so "-2147483648" is accepted and "2147483648" is not.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

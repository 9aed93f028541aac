// Tests of the number formatter and reader: rounding of halves, the three formats, printf-like
// texts, the decimal separator and its guard.
#include "library/base/KvNumFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// One call of FloatToStrF with the text it must give. The precision is the number of significant
// digits. The digits field means decimals in the Fixed format, but the least number of exponent
// digits in the other two: the value 0.00001 with 0 gives 1E-5, and 1e-7 with 2 gives 1E-07.
struct FormatRow {
    const char* name;
    double value;
    TFloatFormat format;
    int precision;
    int digits;
    const char* expected;
};

// The 18 significant digits as the C library's printf writes them (exactly rounded, halves to
// even), in the layout of FloatToStrF's exponent format with three exponent digits.
std::string PrintfEighteenDigits(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", value);
    // The value must be finite: the texts inf and nan hold no e to find. The exponent is read back
    // as a number and then written over its old place, so that e+05 becomes E+005.
    char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    // The sign is written apart from the absolute value because %03d counts a minus among its
    // three places: -5 would come out as -05 and not as -005.
    std::snprintf(e, sizeof buf - static_cast<size_t>(e - buf), "E%c%03d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return buf;
}

}  // namespace

TEST(KvNumFormat, FloatToStrF)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Halves go away from zero, 0.125 to 0.13 and -2.5 to -3, and a result of zero loses its
    // minus. The precision is applied before the decimals: 1234.5678 at 5 digits is 1234.6, then
    // padded to 1234.60. A Fixed number with more whole digits than the precision turns to
    // scientific, as 123456789 does at 8. General does the same for 123456 at 3, and on the small
    // side between 0.0001 and 0.00001.
    const FormatRow rows[] = {
        {"fixed half up", 0.125, TFloatFormat::Fixed, 15, 2, "0.13"},
        {"fixed half up whole", 2.5, TFloatFormat::Fixed, 15, 0, "3"},
        {"fixed negative half", -2.5, TFloatFormat::Fixed, 15, 0, "-3"},
        {"fixed below half", 1.005, TFloatFormat::Fixed, 15, 2, "1.00"},  // 1.00499999...
        {"fixed pads zeros", 1.5, TFloatFormat::Fixed, 15, 3, "1.500"},
        {"fixed small", 0.004, TFloatFormat::Fixed, 15, 2, "0.00"},
        {"fixed negative to zero", -0.001, TFloatFormat::Fixed, 15, 2, "0.00"},
        {"fixed rounds up to one", 0.996, TFloatFormat::Fixed, 15, 2, "1.00"},
        {"fixed carry", 9.9996, TFloatFormat::Fixed, 15, 3, "10.000"},
        {"fixed limited digits", 1234.5678, TFloatFormat::Fixed, 5, 2, "1234.60"},
        {"fixed too wide", 123456789.0, TFloatFormat::Fixed, 8, 2, "1.2345679E8"},
        {"fixed zero", 0.0, TFloatFormat::Fixed, 15, 2, "0.00"},
        {"fixed minus zero", -0.0, TFloatFormat::Fixed, 15, 2, "0.00"},
        {"fixed first digit rounds up", 0.6, TFloatFormat::Fixed, 15, 0, "1"},
        {"fixed first digit rounds down", 0.4, TFloatFormat::Fixed, 15, 0, "0"},
        {"fixed below the decimals", 0.0004, TFloatFormat::Fixed, 15, 2, "0.00"},
        {"fixed carry to a new digit", 99.96, TFloatFormat::Fixed, 15, 1, "100.0"},
        {"fixed largest", DBL_MAX, TFloatFormat::Fixed, 15, 2, "1.79769313486232E308"},
        {"expo", 123456.0, TFloatFormat::Exponent, 5, 2, "1.2346E+05"},
        {"expo zero", 0.0, TFloatFormat::Exponent, 4, 2, "0.000E+00"},
        {"expo negative small", -0.00012345, TFloatFormat::Exponent, 3, 3, "-1.23E-004"},
        {"expo carry", 9.9996, TFloatFormat::Exponent, 4, 2, "1.000E+01"},
        {"expo half up", 1.25, TFloatFormat::Exponent, 2, 0, "1.3E+0"},
        {"expo twelve digits", 2.1e8, TFloatFormat::Exponent, 12, 2, "2.10000000000E+08"},
        {"general", 0.1, TFloatFormat::General, 15, 0, "0.1"},
        {"general third", 1.0 / 3.0, TFloatFormat::General, 15, 0, "0.333333333333333"},
        {"general whole", 100.0, TFloatFormat::General, 15, 0, "100"},
        {"general large", 1e20, TFloatFormat::General, 15, 0, "1E20"},
        {"general small fixed", 0.0001, TFloatFormat::General, 15, 0, "0.0001"},
        {"general small scientific", 0.00001, TFloatFormat::General, 15, 0, "1E-5"},
        {"general too many digits", 123456.0, TFloatFormat::General, 3, 0, "1.23E5"},
        {"general exponent digits", 1e-7, TFloatFormat::General, 15, 2, "1E-07"},
        {"general negative", -2.75, TFloatFormat::General, 2, 0, "-2.8"},
        {"nan", std::nan(""), TFloatFormat::Fixed, 15, 2, "NAN"},
        {"infinity", inf, TFloatFormat::General, 15, 0, "INF"},
        {"minus infinity", -inf, TFloatFormat::Exponent, 15, 2, "-INF"},
    };
    for (const FormatRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The separator is passed along, so these rows do not depend on the current one.
        EXPECT_EQ(FloatToStrF(row.value, row.format, row.precision, row.digits, '.'), row.expected);
    }
}

// The first 18 digits of every value are exactly those of the C library's printf.
TEST(KvNumFormat, EighteenDigitsAsPrintfWritesThem)
{
    // The list has the ends of the subnormal and normal ranges, the neighbours of 1 and some exact
    // ties. One tie is 4503599627370497 / 16 = 281474976710656.0625: its nineteenth digit is the
    // last 5, so 18 digits must end in 062, where rounding halves up would give 063.
    std::vector<double> values = {
        5e-324, -5e-324, 2.2250738585072009e-308, DBL_MIN, 1e-308, 1e-300, DBL_MAX, -DBL_MAX,
        1e308, 9.9999999999999995e-1, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0), 0.1,
        1.0 / 3.0, 2.0 / 3.0, 0.5, 1.5, 2.5, 1e23, 9007199254740993.0, 9007199254740991.0,
        123456789012345678.0, 0.30000000000000004, 1e-5, 4.35, 0.015625, 1.0000000000000002,
        999999999999999999.0, 9.99999999999999999e22, 6.02214076e23,
        // The 19th digit is a 5 followed by nothing: a tie at 18 digits, rounded to even.
        std::ldexp(8640368759831519.0, -4), std::ldexp(4503599627370497.0, -4),
        std::ldexp(4503599627370499.0, -5),
    };
    // Powers of two from the smallest subnormal, 2^-1074, in steps of 7 up to 2^1019.
    for (int e = -1074; e <= 1023; e += 7)
        values.push_back(std::ldexp(1.0, e));
    // It does not matter whether pow is exact here, since both texts are made from the same
    // double.
    for (int e = -300; e <= 300; e += 3)
        values.push_back(std::pow(10.0, e));
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(38);
    for (int i = 0; i < 100000; ++i) {
        // Any finite value, and a 53-bit odd mantissa over a small power of two: its exact
        // decimal ends in 5 and often has 19 digits, a tie at 18.
        std::uint64_t bits = random();
        // The 64 random bits are copied into a double as they are, which reaches the whole range
        // of exponents. Infinities and NaN are dropped, because PrintfEighteenDigits cannot handle
        // them.
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
        // The shift leaves 53 bits. Setting bit 52 and bit 0 makes an odd whole number from 2^52
        // up to 2^53 - 1, which a double holds exactly. Dividing it by 2^k, with k from 0 to 7,
        // gives exactly k decimals.
        const double odd = static_cast<double>((random() >> 11) | (1ULL << 52) | 1ULL);
        values.push_back(std::ldexp(odd, -static_cast<int>(random() % 8)));
    }
    int differences = 0;
    for (const double value : values) {
        // Zeros are skipped because printf keeps the minus of -0.0 and FloatToStrF drops it. The
        // check after the loop covers that case.
        if (value == 0.0)
            continue;
        const std::string expected = PrintfEighteenDigits(value);
        const std::string got = FloatToStrF(value, TFloatFormat::Exponent, 18, 3, '.');
        // The counter goes up for each difference, but only the first ten are printed, so a broad
        // failure stays readable.
        if (got != expected && ++differences <= 10)
            ADD_FAILURE() << "value " << expected << ": " << got;
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(FloatToStrF(-0.0, TFloatFormat::Exponent, 18, 3, '.'), "0.00000000000000000E+000");
}

TEST(KvNumFormat, DecimalSeparatorAndGuard)
{
    // The first check below counts on a point, so the test stops here if another separator is in
    // force.
    ASSERT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    {
        // FormatFixed and FormatExpo get no separator here and follow the current one. A guard
        // sets it for its block and puts the former one back at the end, so nested guards unwind
        // in order: from point to comma after the inner block, then to the first point.
        TDecimalSeparatorGuard dutch(',');
        EXPECT_EQ(FormatFixed(1.5, 2), "1,50");
        EXPECT_EQ(FormatExpo(123456.0, 5, 2), "1,2346E+05");
        {
            TDecimalSeparatorGuard file('.');
            EXPECT_EQ(FloatToStr(0.25), "0.25");
        }
        EXPECT_EQ(DecimalSeparator(), ',');
        double v = 0;
        // Without a separator argument TextToFloat takes the current one and refuses the other, so
        // 2.5 fails while the comma is in force.
        EXPECT_TRUE(TextToFloat("2,5", v));
        EXPECT_EQ(v, 2.5);
        EXPECT_FALSE(TextToFloat("2.5", v));
    }
    EXPECT_EQ(DecimalSeparator(), '.');
}

TEST(KvNumFormat, RoundHalfEven)
{
    // Halves go to the even neighbour here, unlike in FloatToStrF: 2.5 gives 2 and 3.5 gives 4.
    // NaN gives 0, and 1e300 is held at the largest 64-bit value, since a plain cast of it would
    // be undefined.
    const struct { double value; std::int64_t expected; } rows[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.0, 0}, {-0.5, 0},
        {std::nan(""), 0}, {1e300, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(RoundHalfEven(row.value), row.expected) << row.value;
}

TEST(KvNumFormat, KvFormat)
{
    // Several rows differ from printf. The precision of %e counts significant digits, so %.6e of
    // 1234.5 gives 1.23450E+003, with three exponent digits. A bare %f gives two decimals, and %d
    // takes a real number and rounds its half to even. The texts are made while the table is
    // filled, so an exception there comes before the loop and carries no row name.
    const struct { const char* name; std::string got; const char* expected; } rows[] = {
        {"int and fixed", KvFormat("%5d %18.4f", {3, 1.23456}, '.'), "    3             1.2346"},
        {"dump exponent", KvFormat("%.6e", {1234.5}, '.'), "1.23450E+003"},
        {"dump exponent width", KvFormat("%13.5e", {-0.5}, '.'), " -5.0000E-001"},
        {"wider than width", KvFormat("%3d", {123456}, '.'), "123456"},
        {"left aligned text", KvFormat("%-6s|", {"ab"}, '.'), "ab    |"},
        {"text right aligned", KvFormat("%16s", {"HE 200 A"}, '.'), "        HE 200 A"},
        {"percent", KvFormat("100%% %s", {"klaar"}, '.'), "100% klaar"},
        {"double pair of percent", KvFormat("%%%%PAGE%%%%", {}, '.'), "%%PAGE%%"},
        {"lf as f", KvFormat("%.3lf", {2.0005}, ','), "2,001"},
        {"default two decimals", KvFormat("%f", {2.0}, '.'), "2.00"},
        {"real for d halves to even", KvFormat("%d", {2.5}, '.'), "2"},
        {"hex", KvFormat("%4.4x", {255}, '.'), "00FF"},
        {"separator", KvFormat("%.2f", {-1.005}, ','), "-1,00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got, row.expected);
    }
    // Too few arguments, an unknown letter and a text for a number throw, where printf would have
    // undefined behaviour.
    EXPECT_THROW(KvFormat("%d %d", {1}), std::invalid_argument);
    EXPECT_THROW(KvFormat("%q", {1}), std::invalid_argument);
    EXPECT_THROW(KvFormat("%f", {"text"}), std::invalid_argument);
}

TEST(KvNumFormat, TextToFloat)
{
    // Blanks around the number are allowed, inside it they are not. A digit is needed in the
    // number and after the e. Too large a value is refused, but one too small, 1e-400, is accepted
    // as 0. Unlike strtod, the reader refuses inf, nan and hexadecimal.
    const struct { const char* text; char sep; bool ok; double value; } rows[] = {
        {"1.5", '.', true, 1.5},
        {"  -2e3  ", '.', true, -2000},
        {".5", '.', true, 0.5},
        {"5.", '.', true, 5},
        {"+3", '.', true, 3},
        {"1E-2", '.', true, 0.01},
        {"1,5", ',', true, 1.5},
        {"1e-400", '.', true, 0},
        {"1,5", '.', false, 0},
        {"", '.', false, 0},
        {"   ", '.', false, 0},
        {".", '.', false, 0},
        {"-", '.', false, 0},
        {"1e", '.', false, 0},
        {"1e+", '.', false, 0},
        {"1e400", '.', false, 0},
        {"-1e400", '.', false, 0},
        {"inf", '.', false, 0},
        {"nan", '.', false, 0},
        {"1.2.3", '.', false, 0},
        {"1 000", '.', false, 0},
        {"12abc", '.', false, 0},
        {"0x10", '.', false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // A refused text must leave the variable as it was, so it starts at a value that no
        // accepted row gives.
        double v = -99;
        EXPECT_EQ(TextToFloat(row.text, v, row.sep), row.ok);
        EXPECT_EQ(v, row.ok ? row.value : -99);
    }
}

TEST(KvNumFormat, TextToInt)
{
    // Hexadecimal, after $ or 0x, may fill the 32 bits, so $FFFFFFFF gives -1, while decimal
    // 2147483648 is refused. Blanks may come before the number but not after it, unlike in
    // TextToFloat.
    const struct { const char* text; bool ok; std::int32_t value; } rows[] = {
        {"42", true, 42},
        {"  -7", true, -7},
        {"$FF", true, 255},
        {"0x10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"12a", false, 0},
        {"3 ", false, 0},
        {"1.5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::int32_t v = 123;
        EXPECT_EQ(TextToInt(row.text, v), row.ok);
        EXPECT_EQ(v, row.ok ? row.value : 123);
    }
}

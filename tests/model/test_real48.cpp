// Tests of the 6-byte real: golden bytes, rounding, range limits and the checked 16-bit store.
#include "model/OswModelError.h"
#include "model/Real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct GoldenRow {
    const char* name;
    double value;
    Real48::Bytes bytes;
};

TEST(Real48, GoldenBytes)
{
    const GoldenRow rows[] = {
        {"one", 1.0, {0x81, 0, 0, 0, 0, 0x00}},
        {"minus_one", -1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {"half", 0.5, {0x80, 0, 0, 0, 0, 0x00}},
        {"zero", 0.0, {0, 0, 0, 0, 0, 0}},
        {"negative_zero", -0.0, {0, 0, 0, 0, 0, 0}},
        {"three", 3.0, {0x82, 0, 0, 0, 0, 0x40}},
        {"ten", 10.0, {0x84, 0, 0, 0, 0, 0x20}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Real48::FromDouble(r.value).GetBytes(), r.bytes);
        EXPECT_EQ(Real48::FromBytes(r.bytes).ToDouble(), r.value == 0.0 ? 0.0 : r.value);
    }
}

TEST(Real48, RoundTripsAndRoundsToNearest)
{
    // Values with at most 40 significant bits come back exactly.
    for (double v : {1.5, -2.25, 1234567.0, 235000.0, 210000000.0, 7.62939453125e-6, std::ldexp(1.0, -100), -std::ldexp(3.0, 100)})
        EXPECT_EQ(Real48::FromDouble(v).ToDouble(), v) << v;

    // 0.1 becomes the nearest 6-byte real: within half a unit of the 39-bit fraction.
    const double back = Real48::FromDouble(0.1).ToDouble();
    EXPECT_NE(back, 0.1);
    EXPECT_LE(std::fabs(back - 0.1), std::ldexp(1.0, -4 - 40));

    // Bytes survive a widening and a narrowing unchanged.
    const Real48::Bytes odd = {0x7F, 0x12, 0x34, 0x56, 0x78, 0x9A};
    EXPECT_EQ(Real48::FromDouble(Real48::FromBytes(odd).ToDouble()).GetBytes(), odd);
}

TEST(Real48, TiesRoundToEvenAndCarryIntoExponent)
{
    const double ulp = std::ldexp(1.0, -39);
    EXPECT_EQ(Real48::FromDouble(1.0 + ulp / 2).ToDouble(), 1.0);              // tie, even stays
    EXPECT_EQ(Real48::FromDouble(1.0 + 1.5 * ulp).ToDouble(), 1.0 + 2 * ulp);  // tie, odd rounds up
    EXPECT_EQ(Real48::FromDouble(2.0 - ulp / 4).ToDouble(), 2.0);              // carry into exponent
}

TEST(Real48, RangeLimits)
{
    EXPECT_EQ(Real48::FromDouble(Real48::MaxValue()).ToDouble(), Real48::MaxValue());
    EXPECT_EQ(Real48::FromDouble(Real48::MinPositive()).ToDouble(), Real48::MinPositive());
    EXPECT_EQ(Real48::FromDouble(Real48::MinPositive() / 4).ToDouble(), 0.0);
    EXPECT_EQ(Real48::FromDouble(std::numeric_limits<double>::denorm_min()).ToDouble(), 0.0);

    const struct {
        const char* name;
        double value;
    } bad[] = {
        {"above_max", Real48::MaxValue() * 2},
        {"large_negative", -1e300},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minus_infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        Real48 field = Real48::FromDouble(4.0);
        EXPECT_THROW(StoreReal48(field, b.value), EModelRangeError);
        EXPECT_EQ(field.ToDouble(), 4.0);
    }
}

TEST(Real48, Int16StoreRefusesOutOfRange)
{
    std::int16_t f = 7;
    StoreInt16(f, -32768);
    EXPECT_EQ(f, -32768);
    StoreInt16(f, 32767);
    EXPECT_EQ(f, 32767);
    EXPECT_THROW(StoreInt16(f, 32768), EModelRangeError);
    EXPECT_THROW(StoreInt16(f, -32769), EModelRangeError);
    EXPECT_EQ(f, 32767);
}

}  // namespace

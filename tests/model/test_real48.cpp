// Tests of the 6-byte real: golden bytes, rounding, range limits and the checked 16-bit store.
#include "model/OswModelError.h"
#include "model/Real48.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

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

// The format by its arithmetic definition: |v| = 1.f * 2^(e - 129) with f rounded to 39 bits,
// to nearest with ties to even; the sign in the top bit of byte 5.
Real48::Bytes BytesByDefinition(double v)
{
    Real48::Bytes b{};
    if (v == 0.0)
        return b;
    int exp2 = 0;
    const double m = std::frexp(std::fabs(v), &exp2);
    int e = exp2 - 1 + 129;
    std::uint64_t mant = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(m, 40)));
    if (mant >> 40) {
        mant >>= 1;
        ++e;
    }
    if (e <= 0)
        return b;
    const std::uint64_t frac = mant & ((std::uint64_t{1} << 39) - 1);
    b[0] = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 5; ++i)
        b[1 + i] = static_cast<std::uint8_t>(frac >> (8 * i));
    if (v < 0)
        b[5] |= 0x80;
    return b;
}

double ValueByDefinition(const Real48::Bytes& b)
{
    if (b[0] == 0)
        return 0.0;
    std::uint64_t frac = 0;
    for (int i = 4; i >= 0; --i)
        frac = (frac << 8) | b[1 + i];
    frac &= (std::uint64_t{1} << 39) - 1;
    const double v = std::ldexp(static_cast<double>(frac | (std::uint64_t{1} << 39)), b[0] - 129 - 39);
    return (b[5] & 0x80) ? -v : v;
}

TEST(Real48, ConversionsAgreeWithTheDefinitionBitForBit)
{
    // Random bit patterns over the whole range the format holds (and beyond it at the bottom),
    // ties and carries among them: the low 13 bits of the double's fraction are forced to
    // halfway or to all ones in part of them.
    std::mt19937_64 random(48);
    for (int i = 0; i < 2000000; ++i) {
        std::uint64_t bits = random();
        const std::uint64_t exp = 1023 - 140 + bits % 266;  // 2^-140 .. 2^125
        bits = (bits & 0x800FFFFFFFFFFFFFull) | exp << 52;
        if (i % 4 == 1)
            bits = (bits & ~std::uint64_t{0x1FFF}) | 0x1000;
        else if (i % 4 == 2)
            bits |= 0x1FFF;
        const double v = std::bit_cast<double>(bits);
        const Real48::Bytes expected = BytesByDefinition(v);
        ASSERT_EQ(Real48::FromDouble(v).GetBytes(), expected) << std::hexfloat << v;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Real48::FromBytes(expected).ToDouble()),
                  std::bit_cast<std::uint64_t>(ValueByDefinition(expected)))
            << std::hexfloat << v;
    }
    // Every exponent byte with random fractions, both signs, read back exactly.
    for (int e = 0; e < 256; ++e)
        for (int k = 0; k < 64; ++k) {
            const std::uint64_t r = random();
            const Real48::Bytes b = {static_cast<std::uint8_t>(e), std::uint8_t(r), std::uint8_t(r >> 8),
                                     std::uint8_t(r >> 16), std::uint8_t(r >> 24), std::uint8_t(r >> 32)};
            ASSERT_EQ(std::bit_cast<std::uint64_t>(Real48::FromBytes(b).ToDouble()),
                      std::bit_cast<std::uint64_t>(ValueByDefinition(b)));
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

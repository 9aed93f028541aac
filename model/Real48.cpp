// Conversion between doubles and the 6-byte real, and the checked 16-bit store.
#include "model/Real48.h"

#include "model/OswModelError.h"

#include <cmath>
#include <cstring>

namespace {
constexpr int kBias = 129;
constexpr int kFracBits = 39;
constexpr std::uint64_t kFracMask = (std::uint64_t{1} << kFracBits) - 1;
}  // namespace

Real48 Real48::FromDouble(double value)
{
    if (std::isnan(value) || std::isinf(value))
        throw EModelRangeError("Floating point overflow: not a finite number");
    Real48 r;
    if (value == 0.0)
        return r;
    const bool negative = std::signbit(value);
    int exp2 = 0;
    // |value| = m * 2^exp2 with m in [0.5, 1); as 1.f * 2^(exp2-1).
    const double m = std::frexp(std::fabs(value), &exp2);
    int e = exp2 - 1 + kBias;
    // 40 significant bits (implied 1 + 39) rounded to nearest, ties to even.
    const double scaled = std::ldexp(m, kFracBits + 1);  // in [2^39, 2^40)
    double rounded = std::nearbyint(scaled);             // default rounding mode: ties to even
    std::uint64_t mant = static_cast<std::uint64_t>(rounded);
    if (mant >> (kFracBits + 1)) {  // rounding carried into a new bit
        mant >>= 1;
        ++e;
    }
    if (e <= 0)
        return r;  // below the smallest 6-byte real
    if (e > 255)
        throw EModelRangeError("Floating point overflow: value exceeds the 6-byte real range");
    const std::uint64_t frac = mant & kFracMask;
    r.b_[0] = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 5; ++i)
        r.b_[1 + i] = static_cast<std::uint8_t>((frac >> (8 * i)) & 0xFF);
    if (negative)
        r.b_[5] |= 0x80;
    return r;
}

Real48 Real48::FromBytes(const std::uint8_t* bytes)
{
    Real48 r;
    std::memcpy(r.b_.data(), bytes, 6);
    return r;
}

double Real48::ToDouble() const
{
    if (b_[0] == 0)
        return 0.0;
    std::uint64_t frac = 0;
    for (int i = 4; i >= 0; --i)
        frac = (frac << 8) | b_[1 + i];
    frac &= kFracMask;
    const std::uint64_t mant = frac | (std::uint64_t{1} << kFracBits);
    const double v = std::ldexp(static_cast<double>(mant), int(b_[0]) - kBias - kFracBits);
    return (b_[5] & 0x80) ? -v : v;
}

void Real48::ToBytes(std::uint8_t* out) const { std::memcpy(out, b_.data(), 6); }

double Real48::MaxValue()
{
    return std::ldexp(static_cast<double>((std::uint64_t{1} << (kFracBits + 1)) - 1), 255 - kBias - kFracBits);
}

double Real48::MinPositive() { return std::ldexp(1.0, 1 - kBias); }

void StoreInt16(std::int16_t& field, long long value)
{
    if (value < -32768 || value > 32767)
        throw EModelRangeError("Range check error: " + std::to_string(value) + " does not fit a 16-bit field");
    field = static_cast<std::int16_t>(value);
}

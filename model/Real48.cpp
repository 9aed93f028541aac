// Conversion between doubles and the 6-byte real, and the checked 16-bit store.
#include "model/Real48.h"

#include "model/OswModelError.h"

#include <cmath>
#include <cstring>

void Real48::Overflow(bool finite)
{
    if (!finite)
        throw EModelRangeError("Floating point overflow: not a finite number");
    throw EModelRangeError("Floating point overflow: value exceeds the 6-byte real range");
}

Real48 Real48::FromBytes(const std::uint8_t* bytes)
{
    Real48 r;
    std::memcpy(r.b_.data(), bytes, 6);
    return r;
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

// Conversion between doubles and the 6-byte real, and the checked 16-bit store.
#include "model/Real48.h"

#include "model/OswModelError.h"

#include <cmath>
#include <cstring>

void Real48::Overflow(bool finite)
{
    if (!finite)
        throw EModelRangeError("Ongeldig getal: geen eindige waarde");
    throw EModelRangeError("Getal te groot om op te slaan");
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
    // The largest significand has all 40 bits set (the implied 1 and 39 fraction bits), so it is
    // 2^40 - 1; scaled by 2^(255 - 129 - 39) = 2^87 it gives just under 2^127.
    return std::ldexp(static_cast<double>((std::uint64_t{1} << (kFracBits + 1)) - 1), 255 - kBias - kFracBits);
}

// Exponent byte 0 means zero, so the smallest magnitude has exponent byte 1 and an empty fraction:
// 2^(1 - 129) = 2^-128.
double Real48::MinPositive() { return std::ldexp(1.0, 1 - kBias); }

void StoreInt16(std::int16_t& field, long long value)
{
    if (value < -32768 || value > 32767)
        throw EModelRangeError("Getal buiten bereik: " + std::to_string(value) + " ligt niet tussen -32768 en 32767");
    field = static_cast<std::int16_t>(value);
}

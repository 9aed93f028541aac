// The 6-byte real of the model's tables: byte 0 exponent (bias 129, 0 = zero), bytes 1..5 a
// 39-bit fraction with an implied leading 1, the sign in the top bit of byte 5 (little-endian).
#pragma once

#include <array>
#include <cstdint>

class Real48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default;

    // Nearest 6-byte real (ties to even); magnitudes below 2^-128 become 0.
    // Throws EModelRangeError for NaN, infinity and magnitudes above the largest 6-byte real.
    static Real48 FromDouble(double value);
    static Real48 FromBytes(const Bytes& bytes) { Real48 r; r.b_ = bytes; return r; }
    static Real48 FromBytes(const std::uint8_t* bytes);

    // Exact widening.
    double ToDouble() const;
    const Bytes& GetBytes() const { return b_; }
    void ToBytes(std::uint8_t* out) const;

    // Largest and smallest positive magnitudes the format holds.
    static double MaxValue();
    static double MinPositive();

    friend bool operator==(const Real48& a, const Real48& b) { return a.b_ == b.b_; }

private:
    Bytes b_{};
};

// Stores a double into a 6-byte real field; the field is unchanged when the conversion throws.
inline void StoreReal48(Real48& field, double value) { field = Real48::FromDouble(value); }

// Stores an integer into a 16-bit field; throws EModelRangeError outside -32768..32767,
// leaving the field unchanged.
void StoreInt16(std::int16_t& field, long long value);

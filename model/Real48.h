// The 6-byte real of the model's tables: byte 0 exponent (bias 129, 0 = zero), bytes 1..5 a
// 39-bit fraction with an implied leading 1, the sign in the top bit of byte 5 (little-endian).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

class Real48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default;

    // The double a 6-byte real holds for value: nearest (ties to even), magnitudes below 2^-128
    // become 0. Throws EModelRangeError for NaN, infinity and magnitudes above the largest
    // 6-byte real.
    static double Round(double value)
    {
        // The double's 52-bit fraction rounded to 39 bits, to nearest with ties to even; a carry
        // runs on into the exponent.
        std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        const int rawExp = static_cast<int>((bits >> 52) & 0x7FF);
        if (rawExp == 0x7FF)
            Overflow(false);
        bits += (std::uint64_t{1} << (kDrop - 1)) - 1 + ((bits >> kDrop) & 1);
        bits &= ~((std::uint64_t{1} << kDrop) - 1);
        const int e = static_cast<int>((bits >> 52) & 0x7FF) - kDoubleBias + kBias;
        if (rawExp == 0 || e <= 0)
            return 0.0;  // zero, or far below the smallest 6-byte real
        if (e > 255)
            Overflow(true);
        return std::bit_cast<double>(bits);
    }

    // Nearest 6-byte real (as Round); throws where Round does.
    static Real48 FromDouble(double value)
    {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(Round(value));
        Real48 r;
        if (bits == 0)
            return r;
        const std::uint64_t frac = bits >> kDrop;  // the 39 fraction bits below the exponent
        r.b_[0] = static_cast<std::uint8_t>(((bits >> 52) & 0x7FF) - kDoubleBias + kBias);
        for (int i = 0; i < 5; ++i)
            r.b_[1 + i] = static_cast<std::uint8_t>(frac >> (8 * i));
        r.b_[5] &= 0x7F;
        if (bits >> 63)
            r.b_[5] |= 0x80;
        return r;
    }
    static Real48 FromBytes(const Bytes& bytes) { Real48 r; r.b_ = bytes; return r; }
    static Real48 FromBytes(const std::uint8_t* bytes);

    // Exact widening.
    double ToDouble() const
    {
        if (b_[0] == 0)
            return 0.0;
        // 1.f * 2^(e - 129) is the double with biased exponent e - 129 + 1023 and f on top of
        // its 52-bit fraction.
        const std::uint64_t frac = std::uint64_t{b_[1]} | std::uint64_t{b_[2]} << 8 | std::uint64_t{b_[3]} << 16 |
                                   std::uint64_t{b_[4]} << 24 | std::uint64_t{b_[5] & 0x7Fu} << 32;
        const std::uint64_t sign = std::uint64_t{b_[5] & 0x80u} << 56;
        return std::bit_cast<double>(sign | (std::uint64_t{b_[0]} + kDoubleBias - kBias) << 52 |
                                     frac << (52 - kFracBits));
    }
    const Bytes& GetBytes() const { return b_; }
    void ToBytes(std::uint8_t* out) const;

    // Largest and smallest positive magnitudes the format holds.
    static double MaxValue();
    static double MinPositive();

    friend bool operator==(const Real48& a, const Real48& b) { return a.b_ == b.b_; }

    // Throws the EModelRangeError of a value that is not finite or too large.
    [[noreturn]] static void Overflow(bool finite);

private:
    static constexpr int kBias = 129;
    static constexpr int kDoubleBias = 1023;
    static constexpr int kFracBits = 39;
    static constexpr int kDrop = 52 - kFracBits;  // fraction bits of a double a 6-byte real lacks

    Bytes b_{};
};

// Stores a double into a 6-byte real field; the field is unchanged when the conversion throws.
inline void StoreReal48(Real48& field, double value) { field = Real48::FromDouble(value); }

// Stores an integer into a 16-bit field; throws EModelRangeError outside -32768..32767,
// leaving the field unchanged.
void StoreInt16(std::int16_t& field, long long value);

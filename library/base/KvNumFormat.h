// The one number formatter and reader of the program: decimal separator, fixed, exponent and
// general formats, printf-like texts and strict number reading. No locale of the C library is used.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// ---- Program-wide decimal separator ---------------------------------------------------------

// The decimal separator in force for numbers shown to and typed by the user ('.' at start;
// the program sets the user's one at start-up). File formats pass '.' explicitly.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Switches the decimal separator for a scope and restores the previous one on leaving it.
class TDecimalSeparatorGuard {
public:
    explicit TDecimalSeparatorGuard(char separator);
    ~TDecimalSeparatorGuard();
    TDecimalSeparatorGuard(const TDecimalSeparatorGuard&) = delete;
    TDecimalSeparatorGuard& operator=(const TDecimalSeparatorGuard&) = delete;

private:
    char previous_;
};

// ---- Formatting ------------------------------------------------------------------------------
//
// Digits: a value is first written with 18 significant decimal digits (exactly rounded), then
// rounded to the digits asked for with halves away from zero ("0.125" to two decimals is
// "0.13", "2.5" without decimals is "3"). A result that rounds to zero has no minus sign.
// NaN and infinities give "NAN", "INF" and "-INF".

enum class TFloatFormat {
    General,   // shortest of fixed and scientific, at most `precision` significant digits;
               // scientific when the integer digits exceed `precision` or the value is below
               // 0.0001; trailing zeros removed; exponent "E5" / "E-5", at least `digits` digits
    Exponent,  // "d.dddE+dd": `precision` significant digits in all, exponent with sign and at
               // least `digits` digits (0..4)
    Fixed,     // "ddd.dd": `digits` decimals (0..18), at most `precision` significant digits
               // (further decimals are zeros); more integer digits than `precision` give the
               // General scientific form
};

// Formats value; precision is clamped to 1..18, digits to the range of the format.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        char decimalSeparator = DecimalSeparator());

// General format with 15 significant digits.
std::string FloatToStr(double value, char decimalSeparator = DecimalSeparator());

// "%.Nf": fixed with `decimals` decimals and at most 18 significant digits.
std::string FormatFixed(double value, int decimals, char decimalSeparator = DecimalSeparator());

// "%.Ne" style: `significant` digits in all and at least `expDigits` exponent digits.
std::string FormatExpo(double value, int significant, int expDigits,
                       char decimalSeparator = DecimalSeparator());

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Values
// beyond the 64-bit range are clamped to it; NaN gives 0.
std::int64_t RoundHalfEven(double value);

// One argument of KvFormat.
class TFmtArg {
public:
    TFmtArg(int v) : v_(static_cast<std::int64_t>(v)) {}
    TFmtArg(long v) : v_(static_cast<std::int64_t>(v)) {}
    TFmtArg(long long v) : v_(static_cast<std::int64_t>(v)) {}
    TFmtArg(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    TFmtArg(double v) : v_(v) {}
    TFmtArg(const char* v) : v_(std::string(v ? v : "")) {}
    TFmtArg(std::string v) : v_(std::move(v)) {}
    TFmtArg(std::string_view v) : v_(std::string(v)) {}
    const std::variant<std::int64_t, double, std::string>& value() const { return v_; }

private:
    std::variant<std::int64_t, double, std::string> v_;
};

// printf-like formatting with this formatter's rounding and the given decimal separator.
// Placeholders: "%[-][width][.prec]X" with X one of
//   d  integer (a real is rounded halves to even); prec = minimum digits
//   u  as d
//   x  upper-case hexadecimal of an integer
//   f  fixed, prec decimals (default 2), at most 18 significant digits
//   e  scientific, prec significant digits in all (default 15), exponent sign and >= 3 digits
//   g  general, prec significant digits (default 15)
//   s  text; prec cuts it
// and "%%" for a percent sign. Right-aligned in width (left with '-'); a wider value is
// written whole. A placeholder without an argument, or an unknown letter, throws
// std::invalid_argument (a programming error).
std::string KvFormat(std::string_view format, std::initializer_list<TFmtArg> args,
                     char decimalSeparator = DecimalSeparator());

// ---- Reading ---------------------------------------------------------------------------------

// Reads a real number: blanks around it, an optional sign, digits with at most one decimal
// separator (at least one digit), an optional exponent ("E" or "e", optional sign, digits).
// Nothing else (no thousands separator, no "INF"/"NAN"). Values beyond the double range fail;
// values too small for it read as zero. On failure `value` is unchanged.
bool TextToFloat(std::string_view text, double& value, char decimalSeparator = DecimalSeparator());

// Reads a 32-bit integer: leading blanks, optional sign, decimal digits or "$" / "0x" followed
// by hexadecimal digits. Out of range fails. On failure `value` is unchanged.
bool TextToInt(std::string_view text, std::int32_t& value);

// Text helpers of the table engine.
#include "tablectl/engine/NesvikText.h"

#include "library/base/KvNumFormat.h"
#include "tablectl/engine/NesvikDefs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace nesvik {

namespace {

// UTF-8 continuation bytes have the bit pattern 10xxxxxx, so the mask leaves 0x80 for exactly
// these; a lead byte such as 0xC3 leaves 0xC0.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

// Place lines name rows and columns of at most eight digits, far beyond any table, so that
// counting on from them stays within 32 bits.
constexpr std::int64_t kMaxPlaceNumber = 99'999'999;

// A field of a place line: blanks, digits, blanks; nothing else.
bool ReadField(std::string_view field, std::int32_t& value)
{
    std::size_t i = SkipBlanks(field, 0);
    const std::size_t start = i;
    while (i < field.size() && IsDigit(field[i]))
        ++i;
    // A blank field fails because it has no digit, and "1 2" fails because the blanks after the
    // first digit run do not reach the end of the field.
    if (i == start || SkipBlanks(field, i) != field.size())
        return false;
    std::int64_t v = 0;
    for (std::size_t k = start; k < i; ++k) {
        // The limit is tested after each digit, so v stays below 1,000,000,000 and a long run of
        // digits cannot overflow; leading zeros do not count towards the limit.
        v = v * 10 + (field[k] - '0');
        if (v > kMaxPlaceNumber)
            return false;
    }
    value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

std::string_view CutText(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // text[n] is the first byte cut off, which exists because the text is longer than maxBytes.
    // "aé" (61 C3 A9) cut to 2 bytes has the continuation byte A9 there, so n steps back to 1 and
    // only "a" remains.
    std::size_t n = maxBytes;
    // Step back over at most three continuation bytes to the start of the cut character.
    for (int k = 0; k < 3 && n > 0 && IsContinuation(static_cast<unsigned char>(text[n])); ++k)
        --n;
    return text.substr(0, n);
}

std::string ShortenCellText(std::string text)
{
    if (text.size() < static_cast<std::size_t>(kCellTextLimit))
        return text;
    std::string out(CutText(text, kCellTextKeep));
    out += "****";
    return out;
}

std::string FormatReal(double value, std::int32_t decimals, bool exponent, char decimalSeparator)
{
    const std::int32_t n = std::clamp(decimals, 0, 17);
    if (!exponent)
        return FormatFixed(value, n, decimalSeparator);
    // The count includes the digit before the separator: two decimals ask for three digits, as in
    // 1.25e+03.
    std::string s = FormatExpo(value, n + 1, 2, decimalSeparator);
    std::replace(s.begin(), s.end(), 'E', 'e');
    return s;
}

bool ReadIntPrefix(std::string_view text, std::int32_t& value)
{
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t v = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        // One more than the 32-bit maximum is let through here because -2147483648 needs that
        // magnitude; the range test after the sign is applied refuses it when positive. Stopping
        // early also keeps v from overflowing on long input.
        if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

bool ReadRealPrefix(std::string_view text, double& value, char decimalSeparator)
{
    std::size_t i = SkipBlanks(text, 0);
    // std::from_chars takes only '.' as separator and no leading '+', so the accepted characters
    // are copied into a form it reads.
    std::string number;  // the prefix rewritten with '.'
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
        number += text[i];
    if (i < text.size() && text[i] == decimalSeparator) {
        // A separate index looks ahead, so a separator with no digit on either side is not
        // consumed; "5." and ".5" both count as numbers.
        std::size_t j = i + 1;
        std::string fraction;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            fraction += text[j];
        if (digits > 0 || !fraction.empty()) {
            number += '.';
            number += fraction;
            digits += fraction.size();
            i = j;
        }
    }
    if (digits == 0) {
        value = 0.0;
        return true;
    }
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // An exponent counts only with at least one digit. For "3em" the number ends before the
        // 'e' and reads as 3.
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            exponent += text[j++];
        }
        const std::size_t firstDigit = j;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            exponent += text[j];
        if (j > firstDigit)
            number += exponent;
        else
            negativeExponent = false;
    }
    double v = 0.0;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, v);
    // from_chars reports both directions of overflow with the same code, so the exponent's sign
    // tells them apart: "1e-400" becomes 0.0, "1e400" fails and leaves value untouched.
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large does not fit.
        if (!negativeExponent)
            return false;
        v = 0.0;
    } else if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

std::string PlaceLine(char letter, std::int32_t first, std::int32_t second)
{
    // -999 and 9999 are the widest numbers that fill four characters. ('S', 3, 12) gives "S   3
    // 12" with 9 characters; ('S', 10000, 5) gives "S10000     5" with 12, the shortest wide line.
    const bool fits = first >= -999 && first <= 9999 && second >= -999 && second <= 9999;
    return KvFormat(fits ? "%s%4d%4d" : "%s%5d %5d", {std::string(1, letter), first, second});
}

bool ReadPlaceLine(std::string_view line, std::int32_t& first, std::int32_t& second)
{
    if (line.size() == 9)
        return ReadField(line.substr(1, 4), first) && ReadField(line.substr(5, 4), second);
    if (line.size() < 12)
        return false;
    // In the wide form the first number may exceed five characters, so the blank after its digits
    // marks the split: "S123456     7" divides into "123456" and "     7". When the second field
    // fails, first has already been written.
    const std::size_t i = SkipBlanks(line, 1);
    std::size_t j = i;
    while (j < line.size() && IsDigit(line[j]))
        ++j;
    if (j == i || j >= line.size() || line[j] != ' ')
        return false;
    return ReadField(line.substr(1, j - 1), first) && ReadField(line.substr(j), second);
}

}  // namespace nesvik

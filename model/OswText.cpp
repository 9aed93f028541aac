// Small text helpers of the model.
#include "model/OswText.h"

namespace oswtext {

// Cuts, trims and compares UTF-8 text without decoding it: Cut steps over whole code points, while
// the other two work byte by byte and leave non-ASCII bytes as they are.
std::string Cut(std::string_view s, int maxChars)
{
    if (maxChars <= 0)
        return {};
    int chars = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        if (chars == maxChars)
            return std::string(s.substr(0, i));
        // Skip one code point: a lead byte and its continuation bytes.
        ++i;
        // Continuation bytes have the form 10xxxxxx. Cutting "coördinaten" to 3 characters gives
        // "coö", which is 4 bytes.
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++chars;
    }
    return std::string(s);
}

std::string Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // would be trimmed as blanks.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

bool SameTextAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace oswtext

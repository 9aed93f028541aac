// Windows-1252 <-> UTF-8 conversion.
#include "library/base/KvWin1252.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, which is enough here because the highest code point passed in is
// 0x2122. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char ToByte(char32_t cp)
{
    // In these ranges the byte equals the code point. 0x80 to 0x9F must go through the table
    // instead: 0x20AC is found at index 0 and gives 0x80, while code point 0x80 is not in the
    // table and gives "?".
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string Win1252ToUtf8(std::string_view text)
{
    std::string out;
    // Each byte gives at least one byte of output, so this is a lower bound and the string may
    // still grow.
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            AppendUtf8(out, kHigh[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

// Reads the sequence length from the lead byte, gathers the continuation bytes and converts the
// code point with ToByte. A character that is well formed but has no byte gives a single "?",
// whatever its length.
std::string Utf8ToWin1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A separate index keeps i on the lead byte until the whole sequence has been accepted.
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        // Overlong forms and surrogates are malformed.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin holds the smallest code point that needs each length. C0 80 decodes to 0, which is
        // below 0x80, and is therefore refused.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += ToByte(cp);
        i = j;
    }
    return out;
}

// Tabs and line ends count as control characters and are refused; empty text is accepted.
bool IsWin1252Storable(std::string_view utf8)
{
    const std::string bytes = Utf8ToWin1252(utf8);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Below 0x20, DEL and the five undefined bytes (which read back as control characters).
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return false;
    }
    // Tells a "?" the user typed from one put in as a replacement: only the typed one matches the
    // original after the round trip.
    return Win1252ToUtf8(bytes) == utf8;
}

std::string Win1252RefusalMessage(std::string_view field)
{
    std::string message = "\"";
    message.append(field);
    return message + "\" bevat tekens die het bestand niet kan bewaren (zoals Chinese tekens, emoji of stuurtekens)."
           " Gebruik alleen letters, cijfers en leestekens van het westerse alfabet.";
}

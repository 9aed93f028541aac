// Windows-1252 texts at the project-file boundary: conversion to and from the program's UTF-8.
#include "model/OswAnsiText.h"

#include <cstdint>

namespace osw_files {
namespace {

// Code points of bytes 0x80..0x9F; the unassigned bytes keep their own value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCode(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char32_t(b);
}

// U+0080..U+009F fall outside the direct ranges and are searched in kHigh, so the euro sign
// U+20AC, entry 0, gives 0x80. A code found nowhere gives -1, which Utf8ToAnsi turns into '?'.
int CodeToByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough because the highest code in kHigh is 0x2122. U+20AC becomes E2 82
        // AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (unsigned char b : ansi)
        AppendUtf8(out, ByteToCode(b));
    return out;
}

std::string Utf8ToAnsi(std::string_view s, bool* ok)
{
    std::string out;
    out.reserve(s.size());
    bool clean = true;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0;
        size_t len = 0;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        }
        // A length of 0 means that b cannot start a character. The bound on i + len keeps the loop
        // below from reading past the end when a sequence is cut off.
        bool valid = len > 0 && i + len <= s.size();
        for (size_t k = 1; valid && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        if (!valid) {
            out += '?';
            clean = false;
            ++i;
            continue;
        }
        const int byte = CodeToByte(c);
        if (byte < 0) {
            out += '?';
            clean = false;
        } else {
            out += char(byte);
        }
        // A valid character without a byte is skipped whole and leaves one '?', however many bytes
        // it had.
        i += len;
    }
    if (ok)
        *ok = clean;
    return out;
}

} // namespace osw_files

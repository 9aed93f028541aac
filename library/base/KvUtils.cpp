// Text helpers of the library.
#include "library/base/KvUtils.h"

#include "library/base/KvErrors.h"

#include <zlib.h>

#include <array>
#include <cctype>

namespace {

// Compares with the ASCII range directly, so the result does not depend on the locale and a char
// with a negative value needs no cast.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strict decimal integer (optional sign) or EConvertError.
int DecimalOrThrow(const std::string& text)
{
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Catches the empty text as well as a lone sign, which is why text[0] can be read without a
    // check further down.
    if (i >= text.size())
        throw EConvertError("'" + text + "' is not a valid integer value");
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            throw EConvertError("'" + text + "' is not a valid integer value");
        v = v * 10 + (text[i] - '0');
        // Stops inside the loop, so v never comes near the limit of long long however many digits
        // follow. The bound is one above the largest int because "-2147483648" must still pass
        // here.
        if (v > 2147483648LL)
            throw EConvertError("'" + text + "' is not a valid integer value");
    }
    if (text[0] == '-')
        v = -v;
    // Refuses 2147483648 without a minus sign, the one value that passes the loop but does not fit
    // an int.
    if (v > 2147483647LL)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return static_cast<int>(v);
}

// Scrambler constants: bytes with the top bit set, so plain text never turns into line ends.
constexpr int kCryptOffset = 11;
constexpr std::array<unsigned char, 32> kCryptTable = [] {
    std::array<unsigned char, 32> t{};
    // 13 has no factor in common with 32, so the low five bits take each value from 0 to 31 once.
    // For i = 0 the entry is 0x80 | 7 = 0x87, for i = 1 it is 0x80 | 20 = 0x94.
    for (int i = 0; i < 32; ++i)
        t[static_cast<size_t>(i)] = static_cast<unsigned char>(0x80 | ((i * 13 + 7) % 32));
    return t;
}();

// Swaps bits 5 and 7: its own inverse, and never makes a line end of another byte.
unsigned char SwapBits(unsigned char b)
{
    const unsigned char b5 = (b >> 5) & 1;
    const unsigned char b7 = (b >> 7) & 1;
    // 0xA0 is the mask of bits 7 and 5; both are cleared before they return in each other's place.
    // "a" (0x61) becomes 0xC1, while "A" (0x41) has neither bit and stays the same.
    b = static_cast<unsigned char>(b & ~0xA0);
    return static_cast<unsigned char>(b | (b5 << 7) | (b7 << 5));
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Collects six bits per character and gives out a byte as soon as eight are there. "TWFu" has the
// values 19, 22, 5 and 46: after two characters the buffer is 1238 with 12 bits, and 1238 >> 4 =
// 77 is "M". Empty text gives an empty result.
std::string Base64Decode(const std::string& text)
{
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    int pad = 0;
    int count = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (c == '=') {
            ++pad;
            ++count;
            continue;
        }
        const int v = Base64Value(c);
        // A data character after the first "=" is refused too, so padding can only stand at the
        // end.
        if (v < 0 || pad > 0)
            throw EConvertError("Invalid base64 text");
        // Bits already written are left in the buffer and shift out at the top; the unsigned type
        // makes that harmless, and the mask 0xFF below picks only the wanted eight.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        ++count;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Padding counts as characters here, so the unpadded "TWE" fails with a count of 3. "TQ=="
    // passes: its 12 bits give one byte and the four left over are dropped.
    if (count % 4 != 0 || pad > 2)
        throw EConvertError("Invalid base64 text");
    return out;
}

// The limit is tested after each block is appended, so the text can pass it by at most one block
// before the exception.
constexpr size_t kMaxInflated = 256u * 1024u * 1024u;

}  // namespace

std::string StringRemoveCharacter(const std::string& text, char character)
{
    std::string out;
    for (char c : text)
        if (c != character)
            out += c;
    return out;
}

std::string DeleteSpaces(const std::string& text) { return StringRemoveCharacter(text, ' '); }

std::string GetHelpPageName(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        if (c == '-' || c == '/')
            c = '.';
    return DeleteSpaces(s);
}

// A leading "." also gives -1. The number is parsed before the text is changed, so a part that
// throws leaves the text as it was.
int StripUntilPoint(std::string& text)
{
    const size_t pos = text.find('.');
    if (pos == std::string::npos || pos == 0)
        return -1;
    const int value = DecimalOrThrow(text.substr(0, pos));
    text.erase(0, pos + 1);
    return value;
}

void DecodeVersionNumber(const std::string& text, int& major, int& minor, int& release, int& build)
{
    // The added "." closes the last part, which StripUntilPoint would otherwise not find. "6.1"
    // becomes "6.1.": the calls return 6 and 1, then the text is empty and the last two return -1.
    std::string s = text + ".";
    major = StripUntilPoint(s);
    minor = StripUntilPoint(s);
    release = StripUntilPoint(s);
    build = StripUntilPoint(s);
}

// Compares from major to build and lets the first difference decide. With old "6.1" and new
// "6.1.3" the releases are -1 and 3, so the new version is newer.
bool IsVersionNewerOrEqual(const std::string& oldVersion, const std::string& newVersion, bool orEqual)
{
    int oMaj, oMin, oRel, oBld, nMaj, nMin, nRel, nBld;
    DecodeVersionNumber(oldVersion, oMaj, oMin, oRel, oBld);
    DecodeVersionNumber(newVersion, nMaj, nMin, nRel, nBld);
    if (oMaj < 0 || nMaj < 0)
        return false;
    if (oMaj != nMaj)
        return oMaj < nMaj;
    if (nMin < 0)
        return false;
    if (oMin != nMin)
        return oMin < nMin;
    if (nRel < 0)
        return orEqual;
    if (oRel != nRel)
        return oRel < nRel;
    if (nBld < 0)
        return orEqual;
    return orEqual ? oBld <= nBld : oBld < nBld;
}

bool IsCompleteVersionNewer(const std::string& oldVersion, const std::string& newVersion)
{
    return IsVersionNewerOrEqual(oldVersion, newVersion, false);
}

std::string MajorMinorVersion(const std::string& text)
{
    int major, minor, release, build;
    DecodeVersionNumber(text, major, minor, release, build);
    if (minor < 0)
        return std::to_string(major);
    return std::to_string(major) + "." + std::to_string(minor);
}

void FindParentheses(const std::string& text, int& openPosition, int& length)
{
    length = static_cast<int>(text.size());
    openPosition = -1;
    if (text.empty() || text.back() != ')')
        return;
    // Starts just before the ")" and walks back over the digits. In "Name (12)" the length is 9, i
    // goes from 7 to 5, and the space at 4 makes 5 the open position.
    int i = length - 2;
    while (i >= 0 && IsDigit(text[static_cast<size_t>(i)]))
        --i;
    if (i >= 1 && text[static_cast<size_t>(i)] == '(' && text[static_cast<size_t>(i - 1)] == ' ')
        openPosition = i;
}

int ExtractNumber(const std::string& text)
{
    int open, length;
    FindParentheses(text, open, length);
    if (open < 0)
        return 0;
    // The 2 stands for the two parentheses: for "Name (12)" this takes 9 - 5 - 2 = 2 characters
    // from position 6.
    return DecimalOrThrow(text.substr(static_cast<size_t>(open + 1),
                                      static_cast<size_t>(length - open - 2)));
}

std::string ExtractName(const std::string& text)
{
    int open, length;
    FindParentheses(text, open, length);
    if (open < 0)
        return text;
    // Leaves out the space that FindParentheses requires before the "(", so the name does not end
    // in it.
    return text.substr(0, static_cast<size_t>(open - 1));
}

// The key depends only on the position and the length, and the length does not change, so a second
// call applies the same XOR and restores the line. The first and last bytes get SwapBits instead.
// In a line of one byte both swaps hit the same byte and cancel out.
std::string CryptString(const std::string& text)
{
    if (text.empty())
        throw ERangeError("CryptString of an empty line");
    std::string s = text;
    const size_t n = s.size();
    for (size_t pos = 2; pos + 1 <= n; ++pos) {  // positions 2..n-1, counted from 1
        const unsigned char key = kCryptTable[(pos + n + kCryptOffset) % 32];
        s[pos - 1] = static_cast<char>(static_cast<unsigned char>(s[pos - 1]) ^ key);
    }
    s[0] = static_cast<char>(SwapBits(static_cast<unsigned char>(s[0])));
    s[n - 1] = static_cast<char>(SwapBits(static_cast<unsigned char>(s[n - 1])));
    return s;
}

// Replaces the lines in place. An empty line makes CryptString throw, and the lines before it have
// then already been replaced.
void CryptStringList(std::vector<std::string>& lines)
{
    for (std::string& line : lines)
        line = CryptString(line);
}

std::string DecodeAndUnCompress(const std::string& text)
{
    const std::string packed = Base64Decode(text);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw EConvertError("zlib: cannot start inflation");
    // The cast is there because zlib declares next_in without const by default; inflate only reads
    // from it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    std::array<char, 16384> block;
    int rc = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(block.data());
        zs.avail_out = static_cast<uInt>(block.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        // The z_stream has no destructor, so each throw after inflateInit must call inflateEnd
        // first or its memory leaks.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw EConvertError("zlib: not a valid compressed stream");
        }
        out.append(block.data(), block.size() - zs.avail_out);
        if (out.size() > kMaxInflated) {
            inflateEnd(&zs);
            throw EConvertError("zlib: inflated data too large");
        }
        // A full block may mean that more output is waiting, so used-up input counts as cut short
        // only when inflate left room in the block.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw EConvertError("zlib: compressed stream is cut short");
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

// Record buffers of the project member files and the field walker shared by reading and writing.
#include "model/OswRecordIO.h"

#include "library/base/KvWin1252.h"
#include "library/base/VekLib.h"
#include "model/OswModelError.h"
#include "model/Real48.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace osw_files {

// Shifting puts the low byte first whatever the host's byte order, so -2 is stored as FE FF FF FF.
// The offset is not checked here: off + 4 must not pass Size().
void TRecordBuffer::PutI32(int off, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        mBytes[size_t(off + i)] = uint8_t(u >> (8 * i));
}

int32_t TRecordBuffer::GetI32(int off) const
{
    // The bytes are combined unsigned, so a set top bit stays plain data until the final cast
    // makes it the sign.
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(mBytes[size_t(off + i)]) << (8 * i);
    return static_cast<int32_t>(u);
}

void TRecordBuffer::PutF64(int off, double v)
{
    // The bit pattern travels through an integer of the same size, so a double comes back bit for
    // bit and the shifts alone fix the byte order.
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        mBytes[size_t(off + i)] = uint8_t(u >> (8 * i));
}

double TRecordBuffer::GetF64(int off) const
{
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= uint64_t(mBytes[size_t(off + i)]) << (8 * i);
    double v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// The field takes capacity + 1 bytes in the record, and as the length is kept in one byte,
// capacity can be at most 255.
void TRecordBuffer::PutText(int off, int capacity, const std::string& utf8)
{
    // Converting before cutting makes the capacity count Windows-1252 bytes; an accented letter of
    // two UTF-8 bytes takes one here.
    std::string ansi = Utf8ToWin1252(utf8);
    if (ansi.size() > size_t(capacity))
        ansi.resize(size_t(capacity));
    std::memset(&mBytes[size_t(off)], 0, size_t(capacity) + 1);
    mBytes[size_t(off)] = uint8_t(ansi.size());
    std::memcpy(&mBytes[size_t(off) + 1], ansi.data(), ansi.size());
}

bool TRecordBuffer::GetText(int off, int capacity, std::string& utf8) const
{
    const int len = mBytes[size_t(off)];
    // Tested before the text is read, so a bad length cannot pull in bytes of the next field; utf8
    // then keeps its old value.
    if (len > capacity)
        return false;
    utf8 = Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&mBytes[size_t(off) + 1]), size_t(len)));
    return true;
}

void TRecordBuffer::PutChars(int off, int size, const std::string& utf8)
{
    std::string ansi = Utf8ToWin1252(utf8);
    if (ansi.size() > size_t(size))
        ansi.resize(size_t(size));
    std::memset(&mBytes[size_t(off)], 0, size_t(size));
    std::memcpy(&mBytes[size_t(off)], ansi.data(), ansi.size());
}

std::string TRecordBuffer::GetChars(int off, int size) const
{
    const char* p = reinterpret_cast<const char*>(&mBytes[size_t(off)]);
    // A text that fills the field has no closing zero, so the search is limited to size and the
    // whole field is taken.
    const void* nul = std::memchr(p, 0, size_t(size));
    const size_t len = nul ? size_t(static_cast<const char*>(nul) - p) : size_t(size);
    return Win1252ToUtf8(std::string_view(p, len));
}

void TFieldIO::Int32(int off, int32_t& v)
{
    if (mWriting)
        mRec.PutI32(off, v);
    else
        v = mRec.GetI32(off);
}

void TFieldIO::Int16(int off, int32_t& v)
{
    if (mWriting) {
        mRec.PutI32(off, v);
        return;
    }
    const int32_t r = mRec.GetI32(off);
    // Only reading checks the range: a stored 40000 fails the record and v keeps its value. No
    // later field sets mOk back to true, so one look at Ok() after the last field is enough.
    if (r < -32768 || r > 32767)
        mOk = false;
    else
        v = r;
}

void TFieldIO::Real(int off, double& v)
{
    if (mWriting) {
        mRec.PutF64(off, v);
        return;
    }
    const double r = mRec.GetF64(off);
    // The conversion serves only as a range test: its result is dropped and v gets the full
    // double, not one rounded to 6-byte precision.
    try {
        (void)Real48::FromDouble(r);
        v = r;
    } catch (const EModelRangeError&) {
        mOk = false;
    }
}

void TFieldIO::Double(int off, double& v)
{
    if (mWriting) {
        mRec.PutF64(off, v);
        return;
    }
    const double r = mRec.GetF64(off);
    if (!std::isfinite(r))
        mOk = false;
    else
        v = r;
}

void TFieldIO::Bool(int off, bool& v)
{
    if (mWriting)
        mRec.PutByte(off, v ? 1 : 0);
    else
        v = mRec.GetByte(off) != 0;
}

void TFieldIO::Byte(int off, uint8_t& v)
{
    if (mWriting)
        mRec.PutByte(off, v);
    else
        v = mRec.GetByte(off);
}

void TFieldIO::Text(int off, int capacity, std::string& v)
{
    if (mWriting)
        mRec.PutText(off, capacity, v);
    else if (!mRec.GetText(off, capacity, v))
        mOk = false;
}

void TFieldIO::Chars(int off, int size, std::string& v)
{
    if (mWriting)
        mRec.PutChars(off, size, v);
    else
        v = mRec.GetChars(off, size);
}

double NowAsDays()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Days from 1899-12-30 to the local calendar date (proleptic Gregorian, civil-from-days).
    auto daysFromCivil = [](long long y, unsigned m, unsigned d) {
        // Years are counted from March, which puts the leap day last and lets one formula give the
        // day of the year: 1 March is 0, 1 January is 306.
        y -= m <= 2;
        const long long era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<long long>(doe);
    };
    // Both dates go through the same count, so its own starting point cancels out; 1 January 1900
    // gives 2.
    const long long days = daysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday)) -
                           daysFromCivil(1899, 12, 30);
    // The time of day becomes the fraction: 18:00 is 64800 s, or 0.75.
    const double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return double(days) + secs / 86400.0;
}

std::string CurrentUserName()
{
    return VekGetWinUser();
}

} // namespace osw_files

// Record buffers of the project member files: little-endian fields at fixed offsets, and one
// field walker that both writes a record and reads (and checks) it, so the layouts cannot drift.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace osw_files {

class TRecordBuffer
{
public:
    explicit TRecordBuffer(int size) : mBytes(static_cast<size_t>(size), 0) {}
    void Clear() { std::fill(mBytes.begin(), mBytes.end(), uint8_t(0)); }
    uint8_t* Data() { return mBytes.data(); }
    const uint8_t* Data() const { return mBytes.data(); }
    int Size() const { return static_cast<int>(mBytes.size()); }

    void PutByte(int off, uint8_t v) { mBytes[size_t(off)] = v; }
    uint8_t GetByte(int off) const { return mBytes[size_t(off)]; }
    void PutI32(int off, int32_t v);
    int32_t GetI32(int off) const;
    void PutF64(int off, double v);
    double GetF64(int off) const;
    // Text field of `capacity` characters: a length byte, then Windows-1252 bytes, zeros behind.
    void PutText(int off, int capacity, const std::string& utf8);
    // False when the length byte exceeds the capacity.
    bool GetText(int off, int capacity, std::string& utf8) const;
    // Raw character field of `size` bytes, ended by the first zero byte when there is one.
    void PutChars(int off, int size, const std::string& utf8);
    std::string GetChars(int off, int size) const;

private:
    std::vector<uint8_t> mBytes;
};

// Walks the fields of one record in either direction. Writing copies the values into the buffer;
// reading copies them out and checks them: a failed check clears Ok() and leaves the value as is.
class TFieldIO
{
public:
    TFieldIO(TRecordBuffer& rec, bool writing) : mRec(rec), mWriting(writing) {}
    bool Writing() const { return mWriting; }
    bool Ok() const { return mOk; }
    void Fail() { mOk = false; }

    void Int32(int off, int32_t& v);
    // A 32-bit field holding a 16-bit model value: reading refuses values outside -32768..32767.
    void Int16(int off, int32_t& v);
    // A double holding a model value of 6-byte real precision: reading refuses NaN, infinity and
    // magnitudes the 6-byte real cannot hold.
    void Real(int off, double& v);
    // A double kept as a double: reading refuses NaN and infinity.
    void Double(int off, double& v);
    void Bool(int off, bool& v);
    void Byte(int off, uint8_t& v);
    void Text(int off, int capacity, std::string& v);
    void Chars(int off, int size, std::string& v);

private:
    TRecordBuffer& mRec;
    bool mWriting;
    bool mOk = true;
};

// Date and time now as days since 30 December 1899 (local time, fraction = time of day).
double NowAsDays();
// Name of the user logged on; empty when unknown.
std::string CurrentUserName();

} // namespace osw_files

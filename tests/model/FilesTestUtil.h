// Helpers of the project-file tests: a private scratch folder and whole-file byte access.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace files_test {

using Bytes = std::vector<uint8_t>;

class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::random_device rd;
        // create_directory returns false when the folder already exists, and then another random
        // number is tried, so two test runs do not share a folder. Other failures throw and end
        // the loop.
        for (;;) {
            mPath = std::filesystem::temp_directory_path() / ("ostra_files_test_" + std::to_string(rd()));
            if (std::filesystem::create_directory(mPath))
                break;
        }
    }
    ~ScratchFolder()
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do. A folder that cannot be removed stays behind silently.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    std::string str() const { return mPath.string(); }
    // This only builds a path and creates nothing, whereas sub also makes the folder and accepts
    // one that exists.
    std::string file(const std::string& name) const { return (mPath / name).string(); }
    std::string sub(const std::string& name) const
    {
        std::filesystem::create_directories(mPath / name);
        return (mPath / name).string();
    }

private:
    std::filesystem::path mPath;
};

// A file that cannot be opened gives an empty result, just like an empty file. Check for existence
// separately where the difference matters.
inline Bytes ReadAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& name, const Bytes& bytes)
{
    // An existing file is replaced completely. Binary mode keeps line ends as given, which
    // WriteText relies on too.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& name, const std::string& text)
{
    WriteAll(name, Bytes(text.begin(), text.end()));
}

// Little-endian builders for golden byte fixtures.
inline void Put16(Bytes& b, unsigned v)
{
    // Low byte first: 0x1234 is stored as 34 12. Bits above the sixteenth are dropped.
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, int32_t v)
{
    // The value is made unsigned before shifting, so negative numbers give their two's complement
    // bytes: -2 becomes FE FF FF FF.
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(static_cast<uint32_t>(v) >> (8 * i)));
}
inline void PutText(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}
inline void PutF64(Bytes& b, double v)
{
    uint64_t u = 0;
    // Copying the bytes gives the bit pattern without breaking the aliasing rules. The value 1.0
    // becomes six zero bytes, then F0 3F.
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        b.push_back(uint8_t(u >> (8 * i)));
}
// Text field of `capacity` characters: length byte, the bytes, zeros up to the capacity.
inline void PutField(Bytes& b, const std::string& s, int capacity)
{
    // The text "abc" with capacity 5 gives 03, the three letters and two zeros, six bytes in all.
    // The text must not be longer than the capacity, since the resize would then cut bytes off,
    // nor longer than 255, which the length byte cannot hold.
    b.push_back(uint8_t(s.size()));
    PutText(b, s);
    b.resize(b.size() + size_t(capacity) - s.size(), 0);
}
inline void Pad(Bytes& b, size_t n)
{
    b.resize(b.size() + n, 0);
}

inline std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // The directory iterator gives no fixed order, so the names are sorted to compare with a
    // literal list. Subfolders are included.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace files_test

// Archive container of the project file: named files stored whole behind a 12-byte header each,
// closed by an end marker.
#include "model/VekArchive.h"

#include "library/base/KvWin1252.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNameLength = 65535 - kArcHeaderSize - 1;

bool FileExists(const std::string& name)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(name), ec);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder + "/" + name;
}

// Windows wildcard test ('*', '?'), letters compared without case; "*.*" matches every name.
bool MatchesPattern(const std::string& pattern, const std::string& name)
{
    if (pattern.empty() || pattern == "*" || pattern == "*.*")
        return true;
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

TArchive::~TArchive()
{
    CloseCurrentFile();
    CloseArchive();
}

std::array<uint8_t, kArcHeaderSize> TArchive::EncodeHeader(const TArcHeader& h)
{
    std::array<uint8_t, kArcHeaderSize> b{};
    auto put16 = [&](int off, uint16_t v) {
        b[off] = uint8_t(v & 0xFF);
        b[off + 1] = uint8_t(v >> 8);
    };
    put16(0, h.Signature);
    put16(2, h.OffsetName);
    put16(4, h.OffsetData);
    put16(6, h.Reserved);
    const auto next = static_cast<uint32_t>(h.OffsetNext);
    for (int i = 0; i < 4; ++i)
        b[8 + i] = uint8_t(next >> (8 * i));
    return b;
}

TArcHeader TArchive::DecodeHeader(const uint8_t* b)
{
    auto get16 = [&](int off) { return uint16_t(b[off] | (b[off + 1] << 8)); };
    TArcHeader h;
    h.Signature = get16(0);
    h.OffsetName = get16(2);
    h.OffsetData = get16(4);
    h.Reserved = get16(6);
    uint32_t next = 0;
    for (int i = 0; i < 4; ++i)
        next |= uint32_t(b[8 + i]) << (8 * i);
    h.OffsetNext = static_cast<int32_t>(next);
    return h;
}

bool TArchive::IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

std::string TArchive::ArchiveFullName() const
{
    return JoinPath(FPathArc, FFileNameArc);
}

int TArchive::OpenArchive(const std::string& fullName, int mode, bool append)
{
    CloseArchive();
    bNewArchive = false;
    const bool exists = FileExists(fullName);
    if (mode == 1 && !exists)
        return -4;
    const fs::path path(fullName);
    if (mode == 2 || (mode == 3 && !exists)) {
        fArchive = std::fopen(path.c_str(), "w+b");
        bNewArchive = true;
    } else {
        fArchive = std::fopen(path.c_str(), (mode == 1 && !append) ? "rb" : "r+b");
    }
    if (!fArchive)
        return -1;
    bArchiveOpen = true;
    if (bNewArchive)
        return 0;

    TArcHeader first;
    if (ReadFileHeader(first) != 0) {
        CloseArchive();
        return -5;
    }
    if (std::fseek(fArchive, 0, SEEK_SET) != 0) {
        CloseArchive();
        return -1;
    }
    if (append) {
        // The next entry overwrites the end marker; anything else there means a damaged archive.
        TArcHeader last;
        if (std::fseek(fArchive, -kArcHeaderSize, SEEK_END) != 0 || ReadFileHeader(last) != 0 ||
            last.Signature != kArcSignatureEnd) {
            CloseArchive();
            return -5;
        }
        if (std::fseek(fArchive, -kArcHeaderSize, SEEK_END) != 0) {
            CloseArchive();
            return -1;
        }
    }
    return 0;
}

int TArchive::ReadFileHeader(TArcHeader& header)
{
    header = TArcHeader{};
    uint8_t bytes[kArcHeaderSize] = {};
    if (!fArchive || std::fread(bytes, 1, kArcHeaderSize, fArchive) != size_t(kArcHeaderSize))
        return -1;
    header = DecodeHeader(bytes);
    if (header.Signature != kArcSignatureFile && header.Signature != kArcSignatureEnd)
        return -7;
    return 0;
}

int TArchive::CloseArchive()
{
    if (fArchive)
        std::fclose(fArchive);
    fArchive = nullptr;
    bArchiveOpen = false;
    return 0;
}

int TArchive::OpenCurrentFile(const std::string& fullName, int mode)
{
    CloseCurrentFile();
    if (mode == 1 && !FileExists(fullName))
        return -4;
    fFile = std::fopen(fs::path(fullName).c_str(), mode == 1 ? "rb" : "wb");
    if (!fFile)
        return -1;
    bCurrentFileOpen = true;
    return 0;
}

int TArchive::CloseCurrentFile()
{
    if (fFile)
        std::fclose(fFile);
    fFile = nullptr;
    bCurrentFileOpen = false;
    return 0;
}

int TArchive::ArchivePutFile(const std::string& archiveName, const std::string& folder, const std::string& fileName)
{
    int rc = OpenArchive(archiveName, 3, true);
    if (rc != 0)
        return rc;
    rc = OpenCurrentFile(JoinPath(folder, fileName), 1);
    if (rc != 0) {
        CloseArchive();
        return rc;
    }

    auto finish = [&](int result) {
        CloseCurrentFile();
        // A failing flush means the archive is not complete.
        const bool closed = std::fclose(fArchive) == 0;
        fArchive = nullptr;
        bArchiveOpen = false;
        return (result == 0 && !closed) ? -1 : result;
    };

    // The name is stored in Windows-1252; a name that has no such spelling cannot go in.
    const std::string storedName = Utf8ToWin1252(fileName);
    const bool lossless = Win1252ToUtf8(storedName) == fileName;
    std::error_code ec;
    const auto size = fs::file_size(fs::path(JoinPath(folder, fileName)), ec);
    const long long dataOffset = kArcHeaderSize + static_cast<long long>(storedName.size()) + 1;
    if (!lossless || !IsPlainFileName(storedName) || storedName.size() > size_t(kMaxNameLength) || ec ||
        static_cast<long long>(size) > 0x7FFFFFFFLL - dataOffset)
        return finish(-1);

    TArcHeader h;
    h.Signature = kArcSignatureFile;
    h.OffsetName = kArcHeaderSize;
    h.OffsetData = static_cast<uint16_t>(dataOffset);
    h.OffsetNext = static_cast<int32_t>(static_cast<long long>(size) + dataOffset);
    const auto head = EncodeHeader(h);
    if (std::fwrite(head.data(), 1, head.size(), fArchive) != head.size() ||
        std::fwrite(storedName.data(), 1, storedName.size(), fArchive) != storedName.size() ||
        std::fputc(0, fArchive) == EOF)
        return finish(-1);

    unsigned long long copied = 0;
    while (copied < size) {
        const size_t want = static_cast<size_t>(std::min<unsigned long long>(byteBuffer.size(), size - copied));
        const size_t got = std::fread(byteBuffer.data(), 1, want, fFile);
        if (got != want || std::fwrite(byteBuffer.data(), 1, got, fArchive) != got)
            return finish(-1);
        copied += got;
    }

    TArcHeader end;
    end.Signature = kArcSignatureEnd;
    const auto marker = EncodeHeader(end);
    if (std::fwrite(marker.data(), 1, marker.size(), fArchive) != marker.size())
        return finish(-1);
    return finish(0);
}

void TArchive::ArcAdd()
{
    FErrorNr = 0;
    FNumFiles = 0;
    int failures = 0;
    const std::string archiveName = ArchiveFullName();

    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(FPath), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (it->symlink_status(sec).type() != fs::file_type::regular)
            continue;
        const std::string name = it->path().filename().string();
        if (MatchesPattern(FFileName, name))
            names.push_back(name);
    }
    if (ec)
        ++failures;
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string full = JoinPath(FPath, name);
        std::error_code eq;
        if (fs::equivalent(fs::path(full), fs::path(archiveName), eq))
            continue; // never the archive into itself
        ++FNumFiles;
        sCurrentFileName = name;
        if (ArchivePutFile(archiveName, FPath, name) == 0) {
            if (bDeleteAfterAdd) {
                std::error_code er;
                fs::remove(fs::path(full), er);
            }
        } else {
            ++failures;
        }
    }
    if (failures > 0)
        FErrorNr = -3;
}

void TArchive::ArcMove()
{
    bDeleteAfterAdd = true;
    ArcAdd();
    bDeleteAfterAdd = false;
}

int TArchive::ArchiveGetFile(const std::string& folder, std::string& name)
{
    TArcHeader h;
    if (ReadFileHeader(h) != 0)
        return -5;
    if (h.Signature == kArcSignatureEnd)
        return -8;
    if (h.OffsetNext < h.OffsetData)
        return -5;

    std::string stored;
    for (;;) {
        const int c = std::fgetc(fArchive);
        if (c == EOF)
            return -1;
        if (c == 0)
            break;
        if (stored.size() >= size_t(kMaxNameLength))
            return -5;
        stored += char(c);
    }
    if (!IsPlainFileName(stored))
        return -5;
    name = Win1252ToUtf8(stored);

    const std::string full = JoinPath(folder, name);
    int rc = OpenCurrentFile(full, 2);
    if (rc != 0)
        return rc;
    long long left = static_cast<long long>(h.OffsetNext) - h.OffsetData;
    rc = 0;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<long long>(byteBuffer.size(), left));
        const size_t got = std::fread(byteBuffer.data(), 1, want, fArchive);
        if (got > 0 && std::fwrite(byteBuffer.data(), 1, got, fFile) != got) {
            rc = -1;
            break;
        }
        if (got != want) {
            rc = -1;
            break;
        }
        left -= static_cast<long long>(got);
    }
    const bool closed = std::fclose(fFile) == 0;
    fFile = nullptr;
    bCurrentFileOpen = false;
    if (rc == 0 && !closed)
        rc = -1;
    if (rc != 0) {
        std::error_code ec;
        fs::remove(fs::path(full), ec); // no half-written file stays behind
    }
    return rc;
}

void TArchive::ArcGetAll()
{
    FErrorNr = 0;
    int rc = OpenArchive(ArchiveFullName(), 1, false);
    int count = 0;
    if (rc == 0) {
        do {
            rc = ArchiveGetFile(FPath, sCurrentFileName);
            if (rc == 0)
                ++count;
        } while (rc == 0);
        if (rc == -8)
            rc = 0;
    }
    CloseArchive();
    if (rc == 0)
        FNumFiles = count;
    FErrorNr = rc;
}

// File helpers of the library.
#include "library/base/KvFileUtils.h"

#include "library/base/KvErrors.h"
#include "library/base/KvUtils.h"
#include "library/base/VekLib.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads program name and version from the heading of text files, shortens file names for display,
// and replaces files on disk. The heading readers build on each other: the integer version calls
// the text version, which hands each candidate line to the line splitter, and that checks the
// version text. For a save, the steps are to test whether the target may be written, fill a
// temporary file, and then move it into place with syncs around the rename. Failures come back as
// false or an empty name, except that version conversion throws.
const std::string kRule(26, '=');

std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s)
{
    // tolower is undefined for negative char values, hence the unsigned cast. Converting byte by
    // byte keeps the length, so a position found in the lowered copy also fits the original.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One line without its end (LF or CR LF); false at the end of the file or on a read error.
bool ReadLine(std::istream& file, std::string& line)
{
    line.clear();
    // A last line without a line end still counts: getline delivers it and sets only the end flag,
    // so the next call is the one that fails.
    if (!file.good() || !std::getline(file, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool AtEnd(std::istream& file) { return !file.good() || file.peek() == std::char_traits<char>::eof(); }

}  // namespace

bool ReadHeading(std::istream& file, std::string& programName, std::string& versionText, int& lineCount)
{
    programName = "Unknown";
    versionText.clear();
    std::string line;
    for (int i = 0; i < 7; ++i) {
        if (!ReadLine(file, line))
            return false;
        ++lineCount;
    }
    bool result = false;
    // The first line tested is the seventh, still held from the loop above. Each pass overwrites
    // result, so a blank line between the version line and the rule makes the heading fail.
    while (line.find(kRule) == std::string::npos) {
        if (AtEnd(file))
            return false;
        result = LineToProgramNameAndVersion(line, programName, versionText);
        if (!ReadLine(file, line))
            return false;
        ++lineCount;
    }
    if (AtEnd(file))
        return false;
    return result;
}

bool ReadHeading(std::istream& file, std::string& programName, int& versionNumber, int& lineCount)
{
    std::string versionText;
    bool result = ReadHeading(file, programName, versionText, lineCount);
    for (char& c : programName)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Conversion is tried even when the heading was not read completely, so versionNumber does not
    // keep the caller's old value.
    try {
        versionNumber = FileVersionStringToInteger(versionText);
    } catch (const EConvertError&) {
        versionNumber = 0;
        result = false;
    }
    return result;
}

bool ReadHeading(std::istream& file, std::string& programName, int& versionNumber)
{
    int lineCount = 0;
    return ReadHeading(file, programName, versionNumber, lineCount);
}

bool LineToProgramNameAndVersion(const std::string& line, std::string& programName, std::string& versionText)
{
    programName.clear();
    versionText.clear();
    static const std::string kMarker = "CREATED BY : ";
    static const std::string kMarkerLower = "created by ";
    size_t start = std::string::npos;
    // The exact upper-case marker goes first because it also covers the colon. "created by Tool
    // version 6.1" takes the second branch and gives "Tool" and "6.1".
    if (const size_t p = line.find(kMarker); p != std::string::npos)
        start = p + kMarker.size();
    else if (const size_t q = Lower(line).find(kMarkerLower); q != std::string::npos)
        start = q + kMarkerLower.size();
    if (start == std::string::npos)
        return false;
    const std::string rest = line.substr(start);
    const size_t v = rest.find("version ");
    if (v == std::string::npos) {
        programName = Trim(rest);
    } else {
        programName = Trim(rest.substr(0, v));
        versionText = Trim(rest.substr(v + 8));
    }
    return StringIsVersionNumber(versionText);
}

bool StringIsVersionNumber(const std::string& text)
{
    if (text.empty() || text.back() == '.' || std::count(text.begin(), text.end(), '.') > 3)
        return false;
    std::string s = text;
    // Each call cuts one part off s, which ends the loop: "6.1.2" becomes "1.2", then "2", which
    // has no point left.
    while (s.find('.') != std::string::npos)
        if (!OnlyDigitsBeforeDot(s))
            return false;
    return true;
}

bool OnlyDigitsBeforeDot(std::string& text)
{
    const size_t pos = text.find('.');
    const std::string part = text.substr(0, pos);
    // Without a point the whole text is the part, and text ends up empty.
    text.erase(0, pos == std::string::npos ? text.size() : pos + 1);
    return !part.empty() && std::all_of(part.begin(), part.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
}

int FileVersionStringToInteger(const std::string& text)
{
    int major, minor, release, build;
    DecodeVersionNumber(text, major, minor, release, build);
    // In 64 bits: a huge major or minor number is refused, never wrapped.
    long long result = 0;
    // Only major and minor count, so "6.1.3" gives 610 just like "6.1".
    if (major >= 0)
        result += 100LL * major;
    if (minor >= 0)
        result += 10LL * minor;
    if (result > std::numeric_limits<int>::max())
        throw EConvertError("'" + text + "' is not a valid version number");
    return static_cast<int>(result);
}

std::string FileNameShorten(const std::string& fileName, int maxLength)
{
    std::string name = Trim(fileName);
    const size_t first = name.find_first_of("/\\");
    if (first == std::string::npos)
        return name;
    const char sep = name[first];
    bool removed = false;
    // The 3 reserves room for ".." and a separator. With "C:\a\b\c\file.txt" and 15 the limit is
    // 12: the length drops from 17 to 15, 13 and 11, and the inserted "..\" makes it 14. The cast
    // keeps the comparison signed, as maxLength - 3 can be negative.
    while (static_cast<int>(name.size()) > maxLength - 3) {
        const size_t second = name.find_first_of("/\\", first + 1);
        if (second == std::string::npos)
            break;
        name.erase(first + 1, second - first);
        removed = true;
    }
    if (!removed)
        return name;
    return name.substr(0, first + 1) + ".." + sep + name.substr(first + 1);
}

std::string WinGetTempFileName(const std::string& prefix)
{
    std::string pattern = VekTempPath() + prefix.substr(0, 3) + "XXXXXX.tmp";
    // mkstemps fills in the X's inside pattern and creates the file in one step, so no other
    // process can take the name in between. The 4 is the length of ".tmp". The file stays on disk
    // for the caller to remove.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

bool KvFileReplaceable(const std::string& fileName, int* mode)
{
    if (mode)
        *mode = -1;
    struct stat st;
    // Only a missing file counts as free to create; another stat error, such as a folder that may
    // not be searched, refuses the name.
    if (::stat(fileName.c_str(), &st) != 0)
        return errno == ENOENT;
    // access alone would let root write to a file without write bits, so the bits are tested
    // separately.
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(fileName.c_str(), W_OK) != 0)
        return false;
    if (mode)
        *mode = int(st.st_mode & 0777);
    return true;
}

bool KvReplaceFile(const std::string& tempName, const std::string& fileName)
{
    const int fd = ::open(tempName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name pointing to incomplete contents. rename works only within one file system, so the
    // temporary file has to be on the same one as the target.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced && ::rename(tempName.c_str(), fileName.c_str()) == 0 && KvSyncFolderOf(fileName);
}

bool KvSyncFolderOf(const std::string& fileName)
{
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system without it
    ::close(fd);
    return ok;
}

std::string KvFileErrorText(int error)
{
    switch (error) {
    case ENOSPC: return "de schijf is vol";
    case EDQUOT: return "de schijfruimte van de gebruiker is op";
    case EFBIG: return "het bestand wordt te groot";
    case EACCES:
    case EPERM: return "geen schrijfrechten";
    case EROFS: return "de schijf is beveiligd tegen schrijven";
    case ENOENT:
    case ENOTDIR: return "de map bestaat niet";
    case EISDIR: return "de naam is die van een map";
    case ENAMETOOLONG: return "de bestandsnaam is te lang";
    case EIO: return "lees- of schrijffout op de schijf";
    // A code without its own text stays traceable by number: 24 gives "foutnummer 24".
    default: return "foutnummer " + std::to_string(error);
    }
}

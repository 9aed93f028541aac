// Base routines: numbers, rectangles, paths, temporary names and folders, environment.
#include "library/base/VekLib.h"

#include "library/base/KvNumFormat.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <dirent.h>
#include <pwd.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Position 0 here is text 1 of the functions below, which count from 1, so VekLibString(3) starts
// as "FOUT".
const std::array<const char*, kVekLibStringCount> kStartTexts = {
    "Onbekend", "Waarschuwing", "FOUT", "Informatie", "Bevestig", "Custom", "ASSERTION ERROR: "};

// The table is filled on the first call, so it is ready even when another static initialiser asks
// for a text. It is handed out by reference because VekLibStringInit writes through it.
std::array<std::string, kVekLibStringCount>& Texts()
{
    static std::array<std::string, kVekLibStringCount> texts = [] {
        std::array<std::string, kVekLibStringCount> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = kStartTexts[i];
        return t;
    }();
    return texts;
}

bool IsSep(char c) { return c == '/' || c == '\\'; }

// Accepts both kinds of slash, so paths in Windows style split as well; npos when there is none.
size_t LastSep(const std::string& path)
{
    const size_t pos = path.find_last_of("/\\");
    return pos;
}

// Folds ASCII letters only. Other bytes, such as those of accented letters in UTF-8, must match
// exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Wildcard match with "*" and "?", ignoring letter case.
bool WildMatch(const char* pat, const char* name)
{
    if (*pat == '\0')
        return *name == '\0';
    if (*pat == '*') {
        // Tries the rest of the pattern at each remaining position, the end of the name included,
        // so "*" also matches nothing. For "*.tmp" and "a.tmp" the first try fails at "a" and the
        // second matches from the dot.
        for (const char* n = name;; ++n) {
            if (WildMatch(pat + 1, n))
                return true;
            if (*n == '\0')
                return false;
        }
    }
    if (*name == '\0')
        return false;
    if (*pat == '?' || Lower(*pat) == Lower(*name))
        return WildMatch(pat + 1, name + 1);
    return false;
}

std::mt19937& Rng()
{
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Uses only the low 16 bits of n, as four hex digits: prefix "ab" and n = 0x12AB give "ab12AB.tmp"
// in the folder. IsTempFolderName tests for this same form, so the two must change together.
std::string Candidate(const std::string& folder, const std::string& prefix, std::uint32_t n)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(n & 0xFFFFu));
    return folder + prefix + hex + ".tmp";
}

bool NameInUse(const std::string& name)
{
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as a name in use.
    return lstat(name.c_str(), &st) == 0;
}

constexpr int kTempTries = 1000;

}  // namespace

// Returns a reference into the shared table, so a later VekLibStringInit changes the text that a
// caller still holds by reference. An index out of range gives a static empty text, which keeps
// that reference valid too.
const std::string& VekLibString(int index)
{
    static const std::string empty;
    if (index < 1 || index > kVekLibStringCount)
        return empty;
    return Texts()[static_cast<size_t>(index - 1)];
}

void VekLibStringInit(int index, const std::string& text)
{
    if (index >= 1 && index <= kVekLibStringCount)
        Texts()[static_cast<size_t>(index - 1)] = text;
}

void VekLibStringsReset()
{
    for (int i = 1; i <= kVekLibStringCount; ++i)
        VekLibStringInit(i, kStartTexts[static_cast<size_t>(i - 1)]);
}

// Text that cannot be read counts as 0 and is then limited like any other value: "abc" with limits
// 5 and 10 gives 5. The lower limit is applied last, so it wins if min is above max.
double VekStrToFloat(const std::string& text, double min, double max)
{
    double v = 0;
    if (!TextToFloat(text, v))
        v = 0;
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return v;
}

// Follows the same steps as VekStrToFloat: unreadable text becomes 0 first, and the limits come
// after.
std::int32_t VekStrToInt(const std::string& text, std::int32_t min, std::int32_t max)
{
    std::int32_t v = 0;
    if (!TextToInt(text, v))
        v = 0;
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return v;
}

// Values from -eps to eps, both included, count as zero.
int VekSign(double x, double eps)
{
    if (x < -eps)
        return -1;
    if (x > eps)
        return 1;
    return 0;
}

// The comparison is strict, so with eps = 0 even two identical numbers are not equal.
bool VekIsEqual(double a, double b, double eps) { return std::fabs(a - b) < eps; }
double VekMinD(double a, double b) { return a < b ? a : b; }
double VekMaxD(double a, double b) { return a > b ? a : b; }
int VekMinI(int a, int b) { return a < b ? a : b; }
int VekMaxI(int a, int b) { return a > b ? a : b; }

// c[i] is the coefficient of x to the power i, and power is carried from term to term. With c =
// {1, 2, 3, 0, 0, 0} and x = 2 the sum starts at 5, power becomes 4 and the result is 5 + 12 = 17.
// The sum is kept in long double and rounded once at the end.
double VekCalcPol(const std::array<double, 6>& c, double x)
{
    long double sum = static_cast<long double>(c[1]) * x + c[0];
    long double power = x;
    for (size_t i = 2; i < c.size(); ++i) {
        power *= x;
        sum += power * c[i];
    }
    return static_cast<double>(sum);
}

std::string VekCreateString(char ch, int count)
{
    // The test comes before the cast, since a negative count would turn into a huge size_t.
    return count > 0 ? std::string(static_cast<size_t>(count), ch) : std::string();
}

void VekNormalizeWRect(TWRect& r)
{
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
}

void VekUnionWRect(const TWRect& a, const TWRect& b, TWRect& result)
{
    // Working on copies leaves a and b as they were and lets result be the same object as either
    // of them.
    TWRect na = a;
    TWRect nb = b;
    VekNormalizeWRect(na);
    VekNormalizeWRect(nb);
    result.Left = std::min(na.Left, nb.Left);
    result.Top = std::min(na.Top, nb.Top);
    result.Right = std::max(na.Right, nb.Right);
    result.Bottom = std::max(na.Bottom, nb.Bottom);
}

void VekPanWRect(TWRect& r, double dx, double dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

bool VekWRectInRect(const TWRect& inner, const TWRect& outer)
{
    TWRect i = inner;
    TWRect o = outer;
    VekNormalizeWRect(i);
    VekNormalizeWRect(o);
    // All comparisons are strict, so a rectangle that touches an edge of the outer one is not
    // inside, and no rectangle is inside itself.
    return i.Left > o.Left && i.Left < o.Right && i.Right > o.Left && i.Right < o.Right &&
           i.Top > o.Top && i.Top < o.Bottom && i.Bottom > o.Top && i.Bottom < o.Bottom;
}

// A point on the edge is outside, as in VekWRectInRect.
bool VekWPointInRect(const TWRect& r, double x, double y)
{
    TWRect n = r;
    VekNormalizeWRect(n);
    return n.Left < x && x < n.Right && n.Top < y && y < n.Bottom;
}

void VekNormalizeRect(TRect& r)
{
    if (r.Right < r.Left)
        std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top)
        std::swap(r.Top, r.Bottom);
}

namespace {

// Brings a result computed in long long back into the range of int instead of letting it wrap.
int ClampInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Widens [lo, hi] about its centre to at least `minSize` (whole-number halves, rounding down).
void Widen(int& lo, int& hi, int minSize)
{
    const long long size = static_cast<long long>(hi) - lo;
    if (size >= minSize)
        return;
    const long long shortfall = minSize - size;
    // Division rounding down (towards minus infinity).
    const long long half = shortfall >= 0 ? shortfall / 2 : -((-shortfall + 1) / 2);
    // The upper end follows from the new lower end, so an odd shortfall puts its extra unit on the
    // high side. For 10 to 13 with minSize 8 the shortfall is 5 and half is 2, which gives 8 to
    // 16.
    const long long newLo = lo - half;
    lo = ClampInt(newLo);
    hi = ClampInt(newLo + minSize);
}

}  // namespace

void VekMinimumSizeRect(TRect& r, int minWidth, int minHeight)
{
    // Widen takes hi - lo as the size, so the sides must be in order first.
    VekNormalizeRect(r);
    Widen(r.Left, r.Right, minWidth);
    Widen(r.Top, r.Bottom, minHeight);
}

std::string VekGetVersion(const std::string& /*fileName*/, int /*kind*/) { return {}; }

std::string VekChangeExtension(const std::string& fileName, const std::string& extension)
{
    const size_t dot = fileName.rfind('.');
    // A dot at position 0 belongs to the name: ".conf" with "bak" gives ".conf.bak". The extension
    // is passed without its dot.
    if (dot != std::string::npos && dot >= 1)
        return fileName.substr(0, dot + 1) + extension;
    return fileName + "." + extension;
}

// Pairs with VekPathFileName: "/tmp/a.txt" splits into "/tmp" and "a.txt". A separator at position
// 0 does not split, so "/file" has an empty directory and its file name is the whole path.
std::string VekPathDirectory(const std::string& path)
{
    const size_t pos = LastSep(path);
    if (pos != std::string::npos && pos >= 1)
        return path.substr(0, pos);
    return {};
}

std::string VekPathFileName(const std::string& path)
{
    const size_t pos = LastSep(path);
    if (pos != std::string::npos && pos >= 1)
        return path.substr(pos + 1);
    return path;
}

int VekDeleteFiles(const std::string& pathMask)
{
    const size_t pos = LastSep(pathMask);
    std::string folder = (pos != std::string::npos) ? pathMask.substr(0, pos) : std::string();
    std::string pattern = (pos != std::string::npos) ? pathMask.substr(pos + 1) : pathMask;
    // Read literally, "*.*" would match only names that contain a dot; here it stands for all
    // files.
    if (pattern == "*.*")
        pattern = "*";
    for (char& c : folder)
        if (c == '\\')
            c = '/';
    // A mask without a folder, or one directly under the root, deletes nothing.
    if (folder.empty() || folder.find_first_not_of('/') == std::string::npos)
        return 0;
    const std::string& dir = folder;
    int count = 0;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return 0;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!WildMatch(pattern.c_str(), name.c_str()))
            continue;
        std::error_code ec2;
        // Folders that match the pattern are left alone.
        if (entry.is_directory(ec2))
            continue;
        ++count;
        fs::remove(fs::path(dir) / name, ec2);
    }
    return count;
}

// The result ends in a separator, because Candidate and RemoveStale put a name straight after it.
std::string VekTempPath()
{
    std::error_code ec;
    std::string dir = fs::temp_directory_path(ec).string();
    if (ec || dir.empty())
        dir = "/tmp";
    if (!IsSep(dir.back()))
        dir += '/';
    return dir;
}

// Only finds a name and creates nothing, unlike VekGetTempDirectory. The result is empty when
// every try hits a name in use.
std::string VekGetTempFileName(const std::string& prefix)
{
    const std::string folder = VekTempPath();
    std::uniform_int_distribution<std::uint32_t> dist(0, 2147483547u - 1);
    std::uint32_t n = dist(Rng());
    for (int attempt = 0; attempt < kTempTries; ++attempt) {
        // Tries go through consecutive numbers, and at attempts 98, 197 and so on a new random
        // start gets away from a long run of names in use.
        if (attempt % 99 == 98)
            n = dist(Rng());
        const std::string name = Candidate(folder, prefix, n);
        if (!NameInUse(name))
            return name;
        ++n;
    }
    return {};
}

std::string VekGetTempDirectory(const std::string& prefix, std::string* error)
{
    const std::string folder = VekTempPath();
    std::uniform_int_distribution<std::uint32_t> dist(0, 0xFFFFu);
    std::string name;
    int lastErrno = 0;
    for (int attempt = 0; attempt < kTempTries; ++attempt) {
        name = Candidate(folder, prefix, dist(Rng()));
        // mkdir tests and creates in one step, so two processes cannot both get the same folder.
        // Mode 0700 keeps other users out. Only EEXIST is worth another random name.
        if (mkdir(name.c_str(), 0700) == 0)
            return name;
        lastErrno = errno;
        if (lastErrno != EEXIST)
            break;  // another name would fail the same way
    }
    if (error)
        *error = "Cannot create the temporary folder " + name + ": " + std::strerror(lastErrno);
    return {};
}

// Does not wait: -1 means that the path could not be opened or that another descriptor holds the
// lock. The caller keeps the returned descriptor open for as long as the lock is needed and ends
// it with VekReleaseLock.
int VekTryLockPath(const std::string& path)
{
    // O_NOFOLLOW refuses a link in place of the folder. O_CLOEXEC keeps a program started with
    // exec from inheriting the descriptor and so holding the lock after its owner has ended.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void VekReleaseLock(int fd)
{
    // Closing the descriptor also drops the lock, as no duplicate of it is made here; -1 is
    // accepted and does nothing.
    if (fd >= 0)
        ::close(fd);
}

namespace {

// Marks a working folder as one that its owner locks: made inside it once the lock is held, so a
// folder with the mark and no lock has no living owner. Folders without it are left alone.
const char* const kOwnerMark = ".owner";

bool IsTempFolderName(const std::string& name, const std::string& prefix)
{
    // The 8 is four hex digits plus ".tmp". Testing the length first keeps the later positions
    // within the name.
    if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + 4; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

}  // namespace

bool TVekWorkFolder::Create(const std::string& prefix, std::string* error)
{
    // An object owns one folder at a time, so an earlier one goes first. Folders left behind with
    // this prefix are cleared before the new one is made.
    Remove();
    RemoveStale(prefix);
    std::string path = VekGetTempDirectory(prefix, error);
    if (path.empty())
        return false;
    mnLock = VekTryLockPath(path);
    std::error_code ec;
    // The lock must come before the mark: a marked folder without a lock counts as abandoned, and
    // RemoveStale in another process would delete it.
    if (mnLock < 0 || ::mkdir((path + "/" + kOwnerMark).c_str(), 0700) != 0) {
        if (error)
            *error = "Cannot lock the temporary folder " + path + ": " + std::strerror(errno);
        VekReleaseLock(mnLock);
        mnLock = -1;
        fs::remove_all(path, ec);
        return false;
    }
    // Set only when lock and mark are both in place, so a non-empty msPath means a folder that
    // this object holds locked.
    msPath = std::move(path);
    return true;
}

bool TVekWorkFolder::Remove()
{
    if (msPath.empty())
        return true;
    std::error_code ec;
    // Deletes while the lock is still held, so RemoveStale elsewhere does not work on the same
    // folder. The members are reset even if the deletion fails, and the result is then false.
    fs::remove_all(msPath, ec);
    VekReleaseLock(mnLock);
    mnLock = -1;
    msPath.clear();
    return !ec;
}

int TVekWorkFolder::RemoveStale(const std::string& prefix)
{
    const std::string folder = VekTempPath();
    int removed = 0;
    // The temporary folder may hold thousands of entries: only the names are looked at until one fits.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Some file systems report DT_UNKNOWN for every entry, so those pass here and lstat below
        // decides.
        if (!IsTempFolderName(name, prefix) || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN))
            continue;
        const std::string path = folder + name;
        struct stat st;
        std::error_code sec;
        // Only a real folder of the current user with a real mark folder inside goes on; links are
        // not followed for either.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            !fs::is_directory(fs::symlink_status(path + "/" + kOwnerMark, sec)))
            continue;
        // Getting the lock shows that no owner holds it any more. It is kept during the deletion
        // so that a second process cleaning up skips this folder.
        const int lock = VekTryLockPath(path);
        if (lock < 0)
            continue;  // its owner still runs
        fs::remove_all(path, sec);
        VekReleaseLock(lock);
        if (!sec)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::string VekForcePath(const std::string& folder, const std::string& defaultFolder)
{
    std::error_code ec;
    // An existing folder is returned as given; otherwise the default is created with its missing
    // parents and returned.
    if (!folder.empty() && fs::is_directory(folder, ec))
        return folder;
    fs::create_directories(defaultFolder, ec);
    return defaultFolder;
}

std::string VekGetEnvVarValue(const std::string& name)
{
    const char* v = std::getenv(name.c_str());
    // getenv gives null for an unset variable, so unset and empty look the same to the caller.
    return v ? std::string(v) : std::string();
}

std::string VekGetWinUser()
{
    std::array<char, 4096> buf{};
    struct passwd pw;
    struct passwd* result = nullptr;
    // getpwuid_r can return 0 without finding an entry, which only a null result shows. pw_name
    // points into buf and is copied into the returned string before buf goes away.
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_name)
        return result->pw_name;
    return VekGetEnvVarValue("USER");
}

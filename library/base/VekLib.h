// Base routines every unit uses: numbers with clamping, world and screen rectangles, paths and
// files, temporary names and folders, environment and user name. No Qt.
// Paths: both "/" and "\" separate folders.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// ---- Texts of the unit (1 unknown, 2 warning, 3 error, 4 information, 5 confirmation caption,
// 6 custom caption, 7 assertion prefix) -----------------------------------------------------

constexpr int kVekLibStringCount = 7;
// Index 1..7; any other index gives an empty text.
const std::string& VekLibString(int index);
// Sets text `index` (1..7); any other index is ignored.
void VekLibStringInit(int index, const std::string& text);
// Back to the start texts ("Onbekend", "Waarschuwing", "FOUT", "Informatie", "Bevestig",
// "Custom", "ASSERTION ERROR: ").
void VekLibStringsReset();

// ---- Numbers ----------------------------------------------------------------------------------

// Reads text with DecimalSeparator(); unreadable text is 0. Then above Max becomes Max, after
// that below Min becomes Min (Min wins when Min > Max).
double VekStrToFloat(const std::string& text, double min, double max);
std::int32_t VekStrToInt(const std::string& text, std::int32_t min, std::int32_t max);

int VekSign(double x, double eps);               // -1 below -eps, 1 above eps, else 0
bool VekIsEqual(double a, double b, double eps); // |a - b| < eps
double VekMinD(double a, double b);
double VekMaxD(double a, double b);
int VekMinI(int a, int b);
int VekMaxI(int a, int b);
// c0 + c1 x + ... + c5 x^5, summed in extended precision.
double VekCalcPol(const std::array<double, 6>& c, double x);
// ch repeated count times; empty when count <= 0.
std::string VekCreateString(char ch, int count);

// ---- Rectangles -------------------------------------------------------------------------------

// World rectangle; normalised when Left <= Right and Top <= Bottom.
struct TWRect {
    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
    bool operator==(const TWRect&) const = default;
};

// Screen rectangle in pixels.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

void VekNormalizeWRect(TWRect& r);
// Smallest rectangle holding normalised copies of a and b.
void VekUnionWRect(const TWRect& a, const TWRect& b, TWRect& result);
void VekPanWRect(TWRect& r, double dx, double dy);
// Inner strictly inside outer (normalised copies); a shared edge gives false.
bool VekWRectInRect(const TWRect& inner, const TWRect& outer);
// Point strictly inside the normalised rectangle.
bool VekWPointInRect(const TWRect& r, double x, double y);
void VekNormalizeRect(TRect& r);
// Normalises, then widens about the centre to at least minWidth x minHeight. Coordinates that
// would overflow are clamped to the integer range.
void VekMinimumSizeRect(TRect& r, int minWidth, int minHeight);

// ---- Files, paths and environment -------------------------------------------------------------

// Version resource of a file (kind 1 file, 2 product). Files here carry none: always empty.
std::string VekGetVersion(const std::string& fileName, int kind);
// Replaces or adds the extension after the last "." of the whole text (a "." at the start
// does not count): "C:\a.b\file" + "OSW" gives "C:\a.OSW", "file" gives "file.OSW".
std::string VekChangeExtension(const std::string& fileName, const std::string& extension);
// Text before the last separator when it is not the first character, else empty.
std::string VekPathDirectory(const std::string& path);
// Text after the last separator when it is not the first character, else the whole text.
std::string VekPathFileName(const std::string& path);
// Deletes every file (not folder) matching folder + separator + pattern ("*" and "?", case
// ignored; "*.*" matches every name). Returns the number of files it tried to delete. A mask
// without a folder, or in the root folder, deletes nothing: an empty folder name never becomes "/".
int VekDeleteFiles(const std::string& pathMask);
// The system's temporary folder with a trailing "/".
std::string VekTempPath();
// A name prefix + 4 upper-case hex digits + ".tmp" in the temporary folder that no file or
// folder uses yet. Nothing is created. Empty when no free name was found.
std::string VekGetTempFileName(const std::string& prefix);
// Creates a private folder (mode 0700) named as VekGetTempFileName does, atomically (an existing
// name is never reused), with a bounded number of tries. Returns its name, or empty on failure
// with the reason in *error when given.
std::string VekGetTempDirectory(const std::string& prefix, std::string* error = nullptr);
// Opens a file or folder (never through a symbolic link) and takes an exclusive lock on it
// without waiting. The descriptor holding the lock, or -1 when it is held elsewhere or the path
// cannot be opened. The lock ends with VekReleaseLock or the process.
int VekTryLockPath(const std::string& path);
void VekReleaseLock(int fd);

// A private working folder made by VekGetTempDirectory, locked while its owner lives so that a
// later run can tell it from a folder a killed run left behind. Removed with its files at Remove
// or destruction.
class TVekWorkFolder
{
public:
    TVekWorkFolder() = default;
    ~TVekWorkFolder() { Remove(); }
    TVekWorkFolder(const TVekWorkFolder&) = delete;
    TVekWorkFolder& operator=(const TVekWorkFolder&) = delete;

    // Removes the stale folders of the prefix, then creates and locks a new one. False with the
    // reason in *error when no folder could be made.
    bool Create(const std::string& prefix, std::string* error = nullptr);
    const std::string& Path() const { return msPath; }
    // Empties and removes the folder; false when something stayed.
    bool Remove();
    // Removes the folders prefix + 4 hex digits + ".tmp" of the temporary folder that a run of
    // this program made and no living process holds. Returns how many went.
    static int RemoveStale(const std::string& prefix);

private:
    std::string msPath;
    int mnLock = -1;
};

// The folder when it exists; otherwise creates defaultFolder with its parents and returns it.
std::string VekForcePath(const std::string& folder, const std::string& defaultFolder);
// Value of an environment variable; empty when not set.
std::string VekGetEnvVarValue(const std::string& name);
// Name of the current user; empty when it cannot be found.
std::string VekGetWinUser();

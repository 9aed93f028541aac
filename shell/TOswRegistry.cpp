// The per-user settings store: value encoding, the groups and their order of reading and writing.
#include "shell/TOswRegistry.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "model/OswVar.h"
#include "model/TPrintList.h"
#include "platform/core/Registry.h"
#include "reports/printing/OswPrinters.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

// Moves the program's settings between global variables and a per-user store in which each value
// is kept as text. RegGetAll fills the globals group by group and then repairs unusable drawing
// limits; RegPutAll writes them back, most groups only for users with the right to save defaults.
// Both run with '.' as decimal separator and restore the former one afterwards. The single-value
// methods share one open key, which moves from group to group. The recent files stand apart: each
// change reads the list, alters it and writes it at once.
TOswRegistry* gRegistry = nullptr;

// A second call keeps the existing object, so pointers to it stay valid.
void OswRegistryCreate()
{
    if (!gRegistry)
        gRegistry = new TOswRegistry();
}

// The pointer is reset after the delete, so a repeated call does nothing and OswRegistryCreate can
// make a new object.
void OswRegistryFree()
{
    delete gRegistry;
    gRegistry = nullptr;
}

namespace {

// Group and value names are part of the stored data: renaming one makes values saved under the
// former name unreachable, and the defaults return.
constexpr const char* kGroupFiles = "Files";
constexpr const char* kGroupWinPos = "WinPos";
constexpr const char* kGroupColors = "Colors";
constexpr const char* kGroupFonts = "Fonts";
constexpr const char* kGroupPrint = "Print";
constexpr const char* kGroupSettings = "Settings";
constexpr const char* kGroupUnits = "Units";
constexpr const char* kGroupBenchmark = "Benchmark";
constexpr const char* kGroupProgram = "Program";
constexpr const char* kGroupCompany = "Company";
// Read from the local machine root by RegLocalMachineSettingsGet; the groups above belong to the
// current user.
constexpr const char* kMachineSettingsKey = "Software\\Quendal\\Settings\\";

// Integer settings the dialogs bound; a stored value outside is brought inside.
constexpr int kStepsMin = 10, kStepsMax = 100;
constexpr int kEnlargeMin = 1, kEnlargeMax = 1000;
// Benchmark names are indexed from 1 to this bound, so gasBenchName needs one element more.
constexpr int kBenchMax = 20;

// prefix, n with at least two digits ("%02d"), suffix.
std::string Numbered(std::string_view prefix, int n, std::string_view suffix = {})
{
    // Sixteen characters hold any 32-bit int, sign included, so the result of to_chars needs no
    // check. Numbered("Font", 3, "Size") gives "Font03Size", and 12 gives "Font12Size".
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    std::string name(prefix);  // most names fit the string's own buffer: no allocation
    if (end - digits < 2)
        name += '0';
    name.append(digits, end);
    name += suffix;
    return name;
}

// Only case is ignored. Two spellings of one path, such as with '/' and with '\\', count as
// different files.
bool SameFileName(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The key of a group, opened (and created when missing) once and kept for the following values.
platform::Registry* GroupKeyFor(const std::string& key)
{
    // One object serves all groups. Opening another group's key moves it, so a pointer returned
    // earlier then works on the new group; callers must use it at once and not keep it.
    static platform::Registry reg(platform::RegRoot::CurrentUser);
    if (!reg.isOpen() || reg.currentPath() != key) {
        if (!reg.openKey(key, true))
            return nullptr;
    }
    return &reg;
}

// Reads a text value; false when the key cannot be opened or the value is missing.
bool ReadText(const std::string& key, const std::string& name, std::string& text)
{
    platform::Registry* reg = GroupKeyFor(key);
    if (!reg || !reg->findString(name, text))
        return false;
    // A trailing NUL written with texts and reals never comes back.
    const auto nul = text.find('\0');
    // The cut is made at the first NUL, wherever it stands: "12" followed by a NUL becomes "12",
    // which the number parsers can take.
    if (nul != std::string::npos)
        text.resize(nul);
    return true;
}

// Nothing is reported when the key cannot be opened: the value is dropped and the caller goes on
// with the next one.
void WriteText(const std::string& key, const std::string& name, const std::string& text)
{
    // The key stays open for the group's following values; it reaches the file once, when
    // the next group is opened or at exit.
    if (platform::Registry* reg = GroupKeyFor(key))
        reg->writeString(name, text);
}

// The palette belongs to a running GUI application. Without one, as in a console run, the fallback
// is used.
TColor SystemColor(QPalette::ColorRole role, TColor fallback)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fallback;
    const QColor c = QGuiApplication::palette().color(QPalette::Active, role);
    return RGBColor(c.red(), c.green(), c.blue());
}

// The error_code overload makes a missing or unreachable path answer false instead of throwing, so
// a bad stored folder cannot stop the start.
bool FolderExists(const std::string& folder)
{
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// Missing parent folders are created too. The name is returned even when creation fails, as the
// error is not passed on, so a caller cannot take the result as proof that the folder exists.
std::string ForceFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// The second variable is looked up only when the first gives an empty text; it may be null when
// there is no alternative.
std::string EnvOr(const char* first, const char* second)
{
    std::string v = VekGetEnvVarValue(first);
    if (v.empty() && second)
        v = VekGetEnvVarValue(second);
    return v;
}

// Backslashes become '/' before the rest is appended, so the path has one kind of separator:
// C:\Users\me gives "C:/Users/me/Documents/Ostra".
std::string DefaultDataDirectory()
{
    std::string home = EnvOr("USERPROFILE", "HOME");
    std::replace(home.begin(), home.end(), '\\', '/');
    return home + "/Documents/Ostra";
}

// Takes the first non-empty of three variables, HOME being the last resort where neither of the
// shared folders is defined.
std::string DefaultBasisDirectory()
{
    std::string pub = EnvOr("PUBLIC", "ALLUSERSPROFILE");
    if (pub.empty())
        pub = VekGetEnvVarValue("HOME");
    std::replace(pub.begin(), pub.end(), '\\', '/');
    return pub + "/Documents/Ostra/Basis";
}

}  // namespace

TOswRegistry::TOswRegistry() : FRegistryRootKey("\\Software\\Quendal\\") {}

// ---- Single values ------------------------------------------------------------------------------

bool TOswRegistry::LoadBooleanFromRegistry(const std::string& key, const std::string& name, bool def)
{
    // Reads through the integer form, so any non-zero number counts as true although saving writes
    // only 1 or 0. Missing or unreadable text gives def.
    return LoadIntegerFromRegistry(key, name, def ? 1 : 0) != 0;
}

// Missing, empty and unparsable text all give def. No range is checked here; callers that need one
// clamp the result.
int TOswRegistry::LoadIntegerFromRegistry(const std::string& key, const std::string& name, int def)
{
    std::string text;
    if (!ReadText(key, name, text) || text.empty())
        return def;
    std::int32_t value = 0;
    if (!TextToInt(text, value))
        return def;
    return value;
}

// Only missing or empty text gives def; anything else is left to VekStrToFloat with the bounds of
// plus and minus 5e300.
double TOswRegistry::LoadDoubleFromRegistry(const std::string& key, const std::string& name, double def)
{
    std::string text;
    if (!ReadText(key, name, text) || text.empty())
        return def;
    // The stored form uses '.', whatever separator the user has, so the parse needs it even when
    // this is called outside RegGetAll.
    TDecimalSeparatorGuard guard('.');
    return VekStrToFloat(text, -5e300, 5e300);
}

// A value that is present but empty is returned as empty, unlike with the number loaders: a text
// the user cleared stays cleared and does not fall back to def.
std::string TOswRegistry::LoadStringFromRegistry(const std::string& key, const std::string& name,
                                                 const std::string& def)
{
    std::string text;
    return ReadText(key, name, text) ? text : def;
}

void TOswRegistry::SaveBooleanToRegistry(const std::string& key, const std::string& name, bool value)
{
    WriteText(key, name, value ? "1" : "0");
}

void TOswRegistry::SaveIntegerToRegistry(const std::string& key, const std::string& name, int value)
{
    WriteText(key, name, std::to_string(value));
}

// Gives a text without exponent and with at least two decimals: 210000000 becomes "210000000.00",
// 0.5 becomes "0.50" and 0.125 stays "0.125". to_chars ignores the locale, so the point is a '.'
// regardless of the user's separator.
std::string TOswRegistry::RealToRegistryText(double value)
{
    // Infinity and NaN have no fixed digits to store, so they are saved as zero.
    if (!std::isfinite(value))
        value = 0.0;
    // Shortest fixed text that reads back as the same double, then at least two decimals.
    char buf[400];
    // The largest double has 309 digits before the point and the smallest ones stay under 330
    // characters, so 400 is enough.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
    // Reached only if to_chars reports an error, since the text is then built from an empty range.
    if (text.empty())
        return FormatFixed(value, 2, '.');
    // Negative zero prints as "-0"; without this step it would be stored as "-0.00".
    if (text == "-0")
        text = "0";
    auto point = text.find('.');
    if (point == std::string::npos) {
        text += ".00";
    } else {
        // For "1234.5" the size is 6 and the point at 4, so 6 - 4 - 1 = 1 decimal and one zero is
        // added: "1234.50". Longer fractions are never shortened, which keeps the value exact.
        const size_t decimals = text.size() - point - 1;
        if (decimals < 2)
            text.append(2 - decimals, '0');
    }
    return text;
}

void TOswRegistry::SaveDoubleToRegistry(const std::string& key, const std::string& name, double value)
{
    WriteText(key, name, RealToRegistryText(value));
}

void TOswRegistry::SaveStringToRegistry(const std::string& key, const std::string& name,
                                        const std::string& value)
{
    WriteText(key, name, value);
}

// ---- All groups -----------------------------------------------------------------------------------

void TOswRegistry::RegGetAll()
{
    const platform::RegistrySameFolder sameFolder;
    // From here to RegRestoreLocale the separator is '.'. An early return in between would leave
    // the user's own separator replaced.
    RegStandardLocale();
    // Must come before RegSettingsGet, which takes the folder found here as its fallback and then
    // overwrites the same variable with the one chosen.
    RegLocalMachineSettingsGet();
    RegProgramGet();
    RegUnitsGet();
    RegColorsGet();
    RegFontsGet();
    RegWinPosGet();
    RegPrintGet();
    RegSettingsGet();
    RegCompanyGet();
    RegBenchmarkGet();
    // Needs the grid steps and drawing limits that RegSettingsGet loaded, so it cannot move ahead
    // of that call.
    RegValidate();
    RegRestoreLocale();
}

// The program record is written for every user, so run counts and the licence acceptance survive
// even where the right to save defaults is missing. In that case the other groups keep their
// stored values and this session's changes to them are lost.
void TOswRegistry::RegPutAll()
{
    RegStandardLocale();
    RegProgramPut();
    if (HasUserRight(gUserRights, urSaveDefaultSettings)) {
        RegUnitsPut();
        RegColorsPut();
        RegFontsPut();
        RegWinPosPut();
        RegPrintPut();
        RegSettingsPut();
        RegCompanyPut();
        // Outside benchmark mode the stored benchmark group is left as it is.
        if (gbBenchmarkMode)
            RegBenchmarkPut();
    }
    RegRestoreLocale();
}

// Only one former separator is remembered. A second call before RegRestoreLocale would save '.'
// over it, and the user's separator could not be restored.
void TOswRegistry::RegStandardLocale()
{
    FOrgDecimalSeparator = DecimalSeparator();
    SetDecimalSeparator('.');
}

void TOswRegistry::RegRestoreLocale()
{
    SetDecimalSeparator(FOrgDecimalSeparator);
}

void TOswRegistry::RegLocalMachineSettingsGet()
{
    platform::Registry reg(platform::RegRoot::LocalMachine);
    // Cleared first so that a missing key, or a value of another type, leaves it empty:
    // RegSettingsGet would otherwise take an older folder for the machine-wide one.
    gsBasisDirectory.clear();
    if (reg.openKeyReadOnly(kMachineSettingsKey) && reg.valueType("BasisDirectory") == platform::RegType::String)
        gsBasisDirectory = reg.readString("BasisDirectory");
}

void TOswRegistry::RegGetDLL32Path(const std::string& classId, std::string& path) const
{
    // Cleared before the lookup so that a class without a registered in-process server leaves an
    // empty path, not the caller's earlier text.
    path.clear();
    platform::Registry reg(platform::RegRoot::ClassesRoot);
    if (reg.openKeyReadOnly("CLSID\\" + classId + "\\InprocServer32"))
        path = reg.readString("");
}

// ---- Recent files ---------------------------------------------------------------------------------

int TOswRegistry::RegReadRFL()
{
    const std::string key = GroupKey(kGroupFiles);
    // Slots 1 to 4 are used and slot 0 is not. Clearing them first keeps names of an earlier read
    // from surviving behind a shorter list.
    for (int i = 1; i <= 4; ++i)
        FRecentFilenames[i].clear();
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
        const std::string name = LoadStringFromRegistry(key, Numbered("RecentFile", i), "");
        // The list ends at its first empty slot. With slots 1 and 3 filled and 2 empty the result
        // is 1, and the next write clears slot 3. Other methods can thus rely on slots 1 to n
        // being filled.
        if (name.empty())
            break;
        FRecentFilenames[i] = name;
        n = i;
    }
    return n;
}

// Writes the empty slots as well, so a name that was removed or moved up does not stay behind in
// the store.
void TOswRegistry::RegWriteRFL()
{
    const std::string key = GroupKey(kGroupFiles);
    for (int i = 1; i <= 4; ++i)
        SaveStringToRegistry(key, Numbered("RecentFile", i), FRecentFilenames[i]);
}

// Reads the store anew on each call; a position outside 1 to n gives an empty name.
void TOswRegistry::RegRFLGet(int position, std::string& fileName)
{
    const int n = RegReadRFL();
    fileName = (position >= 1 && position <= n) ? FRecentFilenames[position] : std::string();
}

std::string TOswRegistry::RegRFLGet(int position)
{
    std::string name;
    RegRFLGet(position, name);
    return name;
}

// Puts the file first, moves the others down and removes its older entry, so a file is listed
// once. fileName must not be empty: an empty first slot would end the list at the next read and
// hide the names after it.
void TOswRegistry::RegRFLAdd(const std::string& fileName)
{
    const int n = RegReadRFL();
    auto& list = FRecentFilenames;
    if (n == 0) {
        list[1] = fileName;
    } else {
        // Kept before the shift because with four names slot 4 is overwritten; the name is needed
        // again if the new file turns out to be in the list already.
        const std::string formerLast = list[n];
        // The list grows by one up to four: n = 2 gives m = 3, while n = 4 stays at 4 and the last
        // name drops out.
        const int m = std::min(n + 1, 4);
        // Runs from the end down, so each name is copied before its slot is overwritten.
        for (int i = m; i >= 2; --i)
            list[i] = list[i - 1];
        list[1] = fileName;
        // Starts at 2, since slot 1 holds the new name itself. Adding C to A B C D has given C A B
        // C here, so the older entry is found at k = 4.
        for (int k = 2; k <= m; ++k) {
            if (!SameFileName(list[k], fileName))
                continue;
            for (int i = k; i < m; ++i)
                list[i] = list[i + 1];
            // Removing the older entry frees slot 4, and the name pushed out may return: adding C
            // to A B C D ends as C A B D. It must not be the added file itself, nor already stand
            // in slot 3: adding B to A B C gives B A C, where C has only moved and slot 4 is
            // cleared.
            if (m == 4 && !SameFileName(formerLast, fileName) && !SameFileName(formerLast, list[3]))
                list[4] = formerLast;
            else
                list[m].clear();
            break;
        }
    }
    RegWriteRFL();
}

// Removes the first match and closes the gap: B taken from A B C leaves A C with slot 3 cleared.
// An unknown name leaves the list unchanged, though it is still written back.
void TOswRegistry::RegRFLDelete(const std::string& fileName)
{
    const int n = RegReadRFL();
    for (int k = 1; k <= n; ++k) {
        if (!SameFileName(FRecentFilenames[k], fileName))
            continue;
        for (int i = k; i < n; ++i)
            FRecentFilenames[i] = FRecentFilenames[i + 1];
        FRecentFilenames[n].clear();
        break;
    }
    RegWriteRFL();
}

// ---- Window placement -----------------------------------------------------------------------------

void TOswRegistry::ScreenSize(int& width, int& height) const
{
    // A size set in the object takes precedence over the real screen, but only when both numbers
    // are positive.
    width = screenWidth_;
    height = screenHeight_;
    if (width > 0 && height > 0)
        return;
    // Stands when there is no GUI application or no primary screen, so callers always have a
    // usable size to divide the window over.
    width = 1024;
    height = 768;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            width = s->geometry().width();
            height = s->geometry().height();
        }
    }
}

void TOswRegistry::RegWinPosGet()
{
    const std::string key = GroupKey(kGroupWinPos);
    FMainFormLeft = LoadIntegerFromRegistry(key, "Left", 0);
    FMainFormTop = LoadIntegerFromRegistry(key, "Top", 0);
    FMainFormWidth = LoadIntegerFromRegistry(key, "Width", 0);
    FMainFormHeight = LoadIntegerFromRegistry(key, "Height", 0);
    FMainFormState = LoadIntegerFromRegistry(key, "State", 0);
    // With state 0 the numbers stay exactly as read, zeros included, and are not fitted to the
    // screen. Whoever uses them has to look at the state first.
    if (FMainFormState == 0)
        return;
    int sw = 0, sh = 0;
    ScreenSize(sw, sh);
    // The size is corrected before the position because the limits for left and top depend on it.
    // On a screen 1920 wide, a stored width of 2500 or of 30 becomes 1920.
    if (FMainFormWidth > sw || FMainFormWidth < 50)
        FMainFormWidth = sw;
    if (FMainFormHeight > sh || FMainFormHeight < 50)
        FMainFormHeight = sh;
    // Moves a window that sticks out on the right back inside: with 1920 and a width of 1000, left
    // 1500 becomes 920.
    if (FMainFormLeft > sw - FMainFormWidth)
        FMainFormLeft = sw - FMainFormWidth;
    if (FMainFormTop > sh - FMainFormHeight)
        FMainFormTop = sh - FMainFormHeight;
    // Comes last to catch negative positions. As the size no longer exceeds the screen, raising
    // left or top to 0 cannot push the window out on the other side.
    FMainFormLeft = std::max(FMainFormLeft, 0);
    FMainFormTop = std::max(FMainFormTop, 0);
}

void TOswRegistry::RegWinPosPut()
{
    const std::string key = GroupKey(kGroupWinPos);
    SaveIntegerToRegistry(key, "Left", FMainFormLeft);
    SaveIntegerToRegistry(key, "Top", FMainFormTop);
    SaveIntegerToRegistry(key, "Width", FMainFormWidth);
    SaveIntegerToRegistry(key, "Height", FMainFormHeight);
    SaveIntegerToRegistry(key, "State", FMainFormState);
}

// ---- Colours, fonts, units ----------------------------------------------------------------------

void TOswRegistry::RegColorsGet()
{
    const std::string key = GroupKey(kGroupColors);
    // The palette colours serve only while nothing is stored. Once RegColorsPut has saved them
    // they are fixed numbers and no longer follow the system.
    const TColor windowColor = SystemColor(QPalette::Base, RGBColor(255, 255, 255));
    const TColor textColor = SystemColor(QPalette::Text, RGBColor(0, 0, 0));
    // Element 0 is a filler, so that the index equals the colour number used in ganColor and in
    // the value names Color01 to Color13.
    const std::array<TColor, 14> defaults = {
        0,
        RGBColor(0, 128, 128), RGBColor(128, 0, 0), RGBColor(128, 0, 0), RGBColor(128, 0, 0),
        RGBColor(0, 128, 0), RGBColor(0, 128, 0),
        RGBColor(255, 0, 0), RGBColor(255, 0, 0), RGBColor(255, 0, 0), RGBColor(255, 0, 0),
        windowColor, textColor, textColor};
    for (int i = 1; i <= 13; ++i)
        ganColor[i] = TColor(LoadIntegerFromRegistry(key, Numbered("Color", i), int(defaults[i])));
}

void TOswRegistry::RegColorsPut()
{
    const std::string key = GroupKey(kGroupColors);
    for (int i = 1; i <= 13; ++i)
        SaveIntegerToRegistry(key, Numbered("Color", i), int(ganColor[i]));
}

void TOswRegistry::RegFontsGet()
{
    const std::string key = GroupKey(kGroupFonts);
    for (int i = 1; i <= 10; ++i) {
        // Fonts 1, 2 and 5 default to the fixed-width face at size 9, the others to Arial at size
        // 10.
        const bool courier = (i == 1 || i == 2 || i == 5);
        TOswFont& f = gaFont[i];
        f.Name = LoadStringFromRegistry(key, Numbered("Font", i, "Name"), courier ? "Courier New" : "Arial");
        f.Size = LoadIntegerFromRegistry(key, Numbered("Font", i, "Size"), courier ? 9 : 10);
        // Sizes 4 to 100 are accepted. Any other becomes 9, also for the Arial fonts whose default
        // is 10.
        if (f.Size <= 3 || f.Size >= 101)
            f.Size = 9;
        // Only a stored 1 sets the style; a 2 would count as false here, but as true in
        // LoadBooleanFromRegistry.
        f.Bold = LoadIntegerFromRegistry(key, Numbered("Font", i, "Bold"), 0) == 1;
        f.Italic = LoadIntegerFromRegistry(key, Numbered("Font", i, "Italic"), 0) == 1;
        f.Underline = LoadIntegerFromRegistry(key, Numbered("Font", i, "Underline"), 0) == 1;
        f.StrikeOut = LoadIntegerFromRegistry(key, Numbered("Font", i, "Strikeout"), 0) == 1;
    }
}

void TOswRegistry::RegFontsPut()
{
    const std::string key = GroupKey(kGroupFonts);
    for (int i = 1; i <= 10; ++i) {
        const TOswFont& f = gaFont[i];
        SaveStringToRegistry(key, Numbered("Font", i, "Name"), f.Name);
        SaveIntegerToRegistry(key, Numbered("Font", i, "Size"), f.Size);
        SaveIntegerToRegistry(key, Numbered("Font", i, "Bold"), f.Bold ? 1 : 0);
        SaveIntegerToRegistry(key, Numbered("Font", i, "Italic"), f.Italic ? 1 : 0);
        SaveIntegerToRegistry(key, Numbered("Font", i, "Underline"), f.Underline ? 1 : 0);
        SaveIntegerToRegistry(key, Numbered("Font", i, "Strikeout"), f.StrikeOut ? 1 : 0);
    }
}

void TOswRegistry::RegUnitsGet()
{
    const std::string key = GroupKey(kGroupUnits);
    for (int q = 1; q <= kNumUnitQuantities; ++q) {
        const std::string name = LoadStringFromRegistry(key, Numbered("UnitName", q), "");
        // Without a stored name the unit already set in gUnits stays in force.
        if (!name.empty())
            gUnits.SetUnit(q, name);
    }
}

void TOswRegistry::RegUnitsPut()
{
    const std::string key = GroupKey(kGroupUnits);
    for (int q = 1; q <= kNumUnitQuantities; ++q) {
        const std::string name = gUnits.GetUnitName(q);
        // An empty name is not written, so the stored one stays and is read again at the next
        // start.
        if (!name.empty())
            SaveStringToRegistry(key, Numbered("UnitName", q), name);
    }
}

// ---- Benchmark and program record -----------------------------------------------------------------

void TOswRegistry::RegBenchmarkGet()
{
    const std::string key = GroupKey(kGroupBenchmark);
    // The clamp bounds the loop below: a stored total of 50 becomes 20 and a negative one 0. Names
    // past the total are emptied without being read.
    gnBenchTotal = std::clamp(LoadIntegerFromRegistry(key, "Total", 0), 0, kBenchMax);
    for (int i = 1; i <= kBenchMax; ++i)
        gasBenchName[i] = i <= gnBenchTotal ? LoadStringFromRegistry(key, Numbered("BenchName", i), "") : "";
    // gsExeDirectory has to be set before the settings are read, since both the default and the
    // fallback for these folders build on it.
    const std::string def = gsExeDirectory + "/Data";
    gsBenchSourceDirectory = LoadStringFromRegistry(key, "SourceDirectory", def);
    // Also covers the default: without a Data folder beside the program, the program folder itself
    // is used.
    if (!FolderExists(gsBenchSourceDirectory))
        gsBenchSourceDirectory = gsExeDirectory;
    gsBenchDestinyDirectory = LoadStringFromRegistry(key, "DestinyDirectory", def);
    if (!FolderExists(gsBenchDestinyDirectory))
        gsBenchDestinyDirectory = gsExeDirectory;
}

void TOswRegistry::RegBenchmarkPut()
{
    const std::string key = GroupKey(kGroupBenchmark);
    const int total = std::clamp(gnBenchTotal, 0, kBenchMax);
    SaveIntegerToRegistry(key, "Total", total);
    // All twenty names are written, so those left from a longer former list are overwritten.
    for (int i = 1; i <= kBenchMax; ++i)
        SaveStringToRegistry(key, Numbered("BenchName", i), i <= total ? gasBenchName[i] : "");
    SaveStringToRegistry(key, "SourceDirectory", gsBenchSourceDirectory);
    SaveStringToRegistry(key, "DestinyDirectory", gsBenchDestinyDirectory);
}

namespace {

// Value names of the company texts, in the order of TOswUserCompany.
constexpr std::pair<const char*, std::string TOswUserCompany::*> kCompanyValues[] = {
    {"Number", &TOswUserCompany::sNumber}, {"Name", &TOswUserCompany::sName},
    {"Contact", &TOswUserCompany::sContact}, {"Address", &TOswUserCompany::sAddress},
    {"Zip", &TOswUserCompany::sZip},       {"City", &TOswUserCompany::sCity},
    {"Country", &TOswUserCompany::sCountry}, {"Phone", &TOswUserCompany::sPhone},
};

}  // namespace

void TOswRegistry::RegCompanyGet()
{
    const std::string key = GroupKey(kGroupCompany);
    TOswUserCompany c;
    // The same table drives RegCompanyPut, so one new row makes a field both read and written.
    for (const auto& [name, field] : kCompanyValues)
        c.*field = LoadStringFromRegistry(key, name, "");
    // The texts are gathered in a local copy, so gUserCompany receives only what OswUserCompanyCut
    // returns.
    gUserCompany = OswUserCompanyCut(c);
}

void TOswRegistry::RegCompanyPut()
{
    const std::string key = GroupKey(kGroupCompany);
    for (const auto& [name, field] : kCompanyValues)
        SaveStringToRegistry(key, name, gUserCompany.*field);
}

// The version numbers are only written here; RegProgramGet does not read them back.
void TOswRegistry::RegProgramPut()
{
    const std::string key = GroupKey(kGroupProgram);
    SaveStringToRegistry(key, "ExePath", gsExeDirectory);
    SaveIntegerToRegistry(key, "VersionMajor", gnProgramVersionMajor);
    SaveIntegerToRegistry(key, "VersionMinor", gnProgramVersionMinor);
    SaveIntegerToRegistry(key, "NumRuns", gnNumRuns);
    SaveIntegerToRegistry(key, "NumRunsCurrentVersion", gnNumRunsCurrentVersion);
    SaveBooleanToRegistry(key, "HasAcceptedEULA", gbHasAcceptedEULA);
}

void TOswRegistry::RegProgramGet()
{
    const std::string key = GroupKey(kGroupProgram);
    gnNumRunsCurrentVersion = LoadIntegerFromRegistry(key, "NumRunsCurrentVersion", 0);
    gbHasAcceptedEULA = LoadBooleanFromRegistry(key, "HasAcceptedEULA", false);
    // An acceptance counts only together with a run count for this version. This test must precede
    // the increment below, after which the count would no longer be zero.
    if (gnNumRunsCurrentVersion == 0)
        gbHasAcceptedEULA = false;
    gnNumRuns = LoadIntegerFromRegistry(key, "NumRuns", 0);
    // Counts the present run in memory; the store gets it from RegProgramPut. A stored 0 becomes 1
    // now and is written as 1, so the next start keeps the acceptance.
    ++gnNumRunsCurrentVersion;
    ++gnNumRuns;
}

// ---- Settings -------------------------------------------------------------------------------------

namespace {

// A row ties a stored name to the global it fills and to its default. Reading and writing walk the
// same rows, so a setting added to a table takes part in both.
struct TBoolSetting {
    const char* name;
    bool* variable;
    bool def;
};

std::vector<TBoolSetting> DrawBoolSettings()
{
    return {
        {"DrawYReversed", &gbDrawYReversed, false},
        {"DrawNodeNrs", &gbDrawNodeNrs, true},
        {"DrawMemberNrs", &gbDrawMemberNrs, true},
        {"DrawNodeLoads", &gbDrawNodeLoads, true},
        {"DrawMemberLoads", &gbDrawMemberLoads, true},
        {"DrawSupports", &gbDrawSupports, true},
        {"DrawPrescDisps", &gbDrawPrescDisps, true},
        {"DrawMemberOrientation", &gbDrawMemberOrientation, true},
        {"ShowHints", &gbShowHints, true},
    };
}

struct TRealSetting {
    const char* name;
    double* variable;
    double def;
};

// RegValidate checks these six after loading, because a stored number may parse well and still
// give no usable grid or drawing area.
std::vector<TRealSetting> LimitSettings()
{
    return {
        {"DrawLimitsX1", &gdDrawLimitsX1, 0.0}, {"DrawLimitsX2", &gdDrawLimitsX2, 10.0},
        {"DrawLimitsY1", &gdDrawLimitsY1, 0.0}, {"DrawLimitsY2", &gdDrawLimitsY2, 10.0},
        {"GridXStep", &gdGridXStep, 1.0},       {"GridYStep", &gdGridYStep, 1.0},
    };
}

// Element 3 of gabGInputEditOnPlace has no row, so it is neither loaded nor saved. The spelling of
// "GinputConfirmMultiDelete" is a stored name and must stay as it is.
std::vector<TBoolSetting> InputBoolSettings()
{
    return {
        {"GInputEditOnPlaceNode", &gabGInputEditOnPlace[1], false},
        {"GInputEditOnPlaceMember", &gabGInputEditOnPlace[2], true},
        {"GInputEditOnPlaceSupport", &gabGInputEditOnPlace[4], true},
        {"GInputEditOnPlacePrescDisp", &gabGInputEditOnPlace[5], true},
        {"GInputEditOnPlaceNodeLoad", &gabGInputEditOnPlace[6], true},
        {"GInputEditOnPlaceMemberLoad", &gabGInputEditOnPlace[7], true},
        {"GInputAutoNode", &gbGInputAutoNode, true},
        {"GInputMemberPutDrag", &gbGInputMemberPutDrag, false},
        {"GinputConfirmMultiDelete", &gbGInputConfirmMultiDelete, false},
        {"LoadLastProject", &gbLoadLastProject, true},
    };
}

// Element 0 is a filler in these name tables, which the loops index from 1.
const char* const kRulerNames[6] = {"", "PrintRulerConstruction", "PrintRulerNDiagram", "PrintRulerDDiagram",
                                    "PrintRulerMDiagram", "PrintRulerDeflection"};
const char* const kMMGridNames[6] = {"", "PrintMMGridConstruction", "PrintMMGridNDiagram", "PrintMMGridDDiagram",
                                     "PrintMMGridMDiagram", "PrintMMGridDeformation"};
const char* const kLegendNames[4] = {"", "LegendNDiagram", "LegendDDiagram", "LegendMDiagram"};
const char* const kPrintSelectNames[17] = {
    "",
    "PrintSelectFrontPage",
    "PrintSelectTableOfContents",
    "PrintSelectInputNodes",
    "PrintSelectInputMembers",
    "PrintSelectInputSections",
    "PrintSelectInputSupports",
    "PrintSelectInputPrescDisps",
    "PrintSelectInputNodeLoads",
    "PrintSelectInputMemberLoads",
    "PrintSelectInputLoadCombinations",
    "PrintSelectOutputLMemberForces",
    "PrintSelectOutputGMemberForce",
    "PrintSelectOutputMaxMinMoments",
    "PrintSelectOutputSupportForces",
    "PrintSelectOutputPrescDispForces",
    "PrintSelectOutputDisplacements",
};

// Stored alignments run from 1 to 3 and those in the program from 0 to 2: 0, 1 and 2 are stored as
// 1, 2 and 3. Any other value is stored as 1. RegSettingsGet holds the reverse mapping, so the two
// must change together.
int AlignmentToStored(int alignment)
{
    return (alignment == 1) ? 2 : (alignment == 2) ? 3 : 1;
}

}  // namespace

void TOswRegistry::RegSettingsGet()
{
    const std::string key = GroupKey(kGroupSettings);

    // Folders.
    const std::string dataDefault = DefaultDataDirectory();
    const std::string data = LoadStringFromRegistry(key, "DataDirectory", dataDefault);
    // A stored folder that cannot be found, for instance on a drive that is not connected, gives
    // way to the default, which is created. RegSettingsPut then saves that default in place of the
    // stored one.
    gsDataDirectory = FolderExists(data) ? data : ForceFolder(dataDefault);
    std::string basis = LoadStringFromRegistry(key, "BasisDirectory", "");
    if (basis.empty())
        basis = gsBasisDirectory;  // the machine-wide value read just before
    // Only the folder chosen above is tested. If the user's own value is set but its folder is
    // gone, the default is used and the machine-wide folder is not tried.
    gsBasisDirectory = FolderExists(basis) ? basis : ForceFolder(DefaultBasisDirectory());

    for (const auto& s : DrawBoolSettings())
        *s.variable = LoadBooleanFromRegistry(key, s.name, s.def);
    for (const auto& s : LimitSettings())
        *s.variable = LoadDoubleFromRegistry(key, s.name, s.def);
    // Numbers outside the range go to the nearest bound, so 500 gives 100 and 3 gives 10, while
    // unreadable text gives the default of 50.
    gnDrawStepsPerMember = std::clamp(LoadIntegerFromRegistry(key, "DrawStepsPerMember", 50), kStepsMin, kStepsMax);
    gnDrawEnlargeDeformation =
        std::clamp(LoadIntegerFromRegistry(key, "DrawEnlargeDeformation", 50), kEnlargeMin, kEnlargeMax);
    gnMemberAnalysisSteps = std::clamp(LoadIntegerFromRegistry(key, "MemberAnalysisSteps", 10), kStepsMin, kStepsMax);
    for (const auto& s : InputBoolSettings())
        *s.variable = LoadBooleanFromRegistry(key, s.name, s.def);
    gsDefaultProfile = LoadStringFromRegistry(key, "DefaultProfile", "IPE 300");
    gsDefaultMaterialName = LoadStringFromRegistry(key, "DefaultMaterialName", "Staal");
    gdDefaultMaterialEMod = LoadDoubleFromRegistry(key, "DefaultMaterialEMod", 2.1e8);
    gdDefaultMaterialSpecificMass = LoadDoubleFromRegistry(key, "DefaultMaterialSpecificMass", 8000.0);
    for (int i = 1; i <= 5; ++i)
        ganPrintRuler[i] = LoadIntegerFromRegistry(key, kRulerNames[i], 0);
    for (int i = 1; i <= 5; ++i)
        gabPrintMMGrid[i] = LoadBooleanFromRegistry(key, kMMGridNames[i], false);

    // The normalised form goes back with the other settings at exit: reading writes nothing.
    const int stored = LoadIntegerFromRegistry(key, "PrintAlignment", 1);
    // Reverses AlignmentToStored: 2 gives 1, 3 gives 2, and 1 or anything unknown gives 0.
    gnPrintAlignment = (stored == 2) ? 1 : (stored == 3) ? 2 : 0;

    for (int i = 1; i <= 3; ++i)
        gabLegendDiagram[i] = LoadBooleanFromRegistry(key, kLegendNames[i], true);
    // The names count from 1 and the array from 0, so name 16 belongs to element 15;
    // RegSettingsPut uses the same offset.
    for (int i = 1; i <= 16; ++i)
        gabPrintSelectDefault[i - 1] = LoadBooleanFromRegistry(key, kPrintSelectNames[i], true);
}

void TOswRegistry::RegSettingsPut()
{
    const std::string key = GroupKey(kGroupSettings);
    SaveStringToRegistry(key, "DataDirectory", gsDataDirectory);
    // Saves the folder in use, wherever it came from. A machine-wide folder thus becomes the
    // user's own value, and later changes to the machine-wide one no longer reach this user.
    SaveStringToRegistry(key, "BasisDirectory", gsBasisDirectory);
    for (const auto& s : DrawBoolSettings())
        SaveBooleanToRegistry(key, s.name, *s.variable);
    for (const auto& s : LimitSettings())
        SaveDoubleToRegistry(key, s.name, *s.variable);
    SaveIntegerToRegistry(key, "DrawStepsPerMember", gnDrawStepsPerMember);
    SaveIntegerToRegistry(key, "DrawEnlargeDeformation", gnDrawEnlargeDeformation);
    SaveIntegerToRegistry(key, "MemberAnalysisSteps", gnMemberAnalysisSteps);
    for (const auto& s : InputBoolSettings())
        SaveBooleanToRegistry(key, s.name, *s.variable);
    SaveStringToRegistry(key, "DefaultProfile", gsDefaultProfile);
    SaveStringToRegistry(key, "DefaultMaterialName", gsDefaultMaterialName);
    SaveDoubleToRegistry(key, "DefaultMaterialEMod", gdDefaultMaterialEMod);
    SaveDoubleToRegistry(key, "DefaultMaterialSpecificMass", gdDefaultMaterialSpecificMass);
    for (int i = 1; i <= 5; ++i)
        SaveIntegerToRegistry(key, kRulerNames[i], ganPrintRuler[i]);
    for (int i = 1; i <= 5; ++i)
        SaveBooleanToRegistry(key, kMMGridNames[i], gabPrintMMGrid[i]);
    SaveIntegerToRegistry(key, "PrintAlignment", AlignmentToStored(gnPrintAlignment));
    for (int i = 1; i <= 3; ++i)
        SaveBooleanToRegistry(key, kLegendNames[i], gabLegendDiagram[i]);
    for (int i = 1; i <= 16; ++i)
        SaveBooleanToRegistry(key, kPrintSelectNames[i], gabPrintSelectDefault[i - 1]);
}

void TOswRegistry::RegValidate()
{
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // replaced as well as zero and negative steps.
    if (!(gdGridXStep > 0))
        gdGridXStep = 1;
    if (!(gdGridYStep > 0))
        gdGridYStep = 1;
    // No extent in one direction resets both axes: X1 = X2 = 5 gives 0 to 10 for X and Y alike.
    // Reversed limits, with X1 above X2, are kept.
    if (gdDrawLimitsX2 - gdDrawLimitsX1 == 0 || gdDrawLimitsY2 - gdDrawLimitsY1 == 0) {
        gdDrawLimitsX1 = 0;
        gdDrawLimitsX2 = 10;
        gdDrawLimitsY1 = 0;
        gdDrawLimitsY2 = 10;
    }
}

// ---- Print ----------------------------------------------------------------------------------------

// The page setups live in the printer layer; the registry reads and writes them through it.
TOswPageSetup TOswRegistry::PageSetup(int n) const
{
    // There are two page setups; any number other than 2 means the first.
    const int s = (n == 2) ? 2 : 1;
    TOswPageSetup p;
    p.nOrientation = OswPrinterGetOrientationInt(s);
    p.nMarginTop = OswPrinterGetTopMarginMM(s);
    p.nMarginLeft = OswPrinterGetLeftMarginMM(s);
    p.nMarginRight = OswPrinterGetRightMarginMM(s);
    p.nMarginBottom = OswPrinterGetBottomMarginMM(s);
    return p;
}

void TOswRegistry::SetPageOrientation(int n, int orientation)
{
    OswPrinterSetOrientationInt((n == 2) ? 2 : 1, orientation);
}

// The order here is top, left, right, bottom, all of them ints, so the compiler cannot notice
// swapped arguments.
void TOswRegistry::SetPageMargins(int n, int top, int left, int right, int bottom)
{
    const int s = (n == 2) ? 2 : 1;
    OswPrinterSetTopMarginMM(s, top);
    OswPrinterSetLeftMarginMM(s, left);
    OswPrinterSetRightMarginMM(s, right);
    OswPrinterSetBottomMarginMM(s, bottom);
}

void TOswRegistry::RegPrintGet()
{
    const std::string key = GroupKey(kGroupPrint);
    // Any stored number other than 1 or 2 means automatic.
    const int duplex = LoadIntegerFromRegistry(key, "DuplexPrinting", 0);
    gDuplexPrinting = (duplex == 1)   ? TDuplexPrinting::dpForcedOn
                      : (duplex == 2) ? TDuplexPrinting::dpForcedOff
                                      : TDuplexPrinting::dpAutomatic;
    for (int n = 1; n <= 2; ++n) {
        SetPageOrientation(n, LoadIntegerFromRegistry(key, Numbered("Orientation", n), 0));
        const int top = LoadIntegerFromRegistry(key, Numbered("MarginTop", n), 10);
        // The left margin defaults to 30 mm, the other three to 10.
        const int left = LoadIntegerFromRegistry(key, Numbered("MarginLeft", n), 30);
        const int right = LoadIntegerFromRegistry(key, Numbered("MarginRight", n), 10);
        const int bottom = LoadIntegerFromRegistry(key, Numbered("MarginBottom", n), 10);
        SetPageMargins(n, top, left, right, bottom);
    }
    // Default elements of the header, indexed from 1 with a filler at 0: position 1 starts with 7
    // and position 4 with 0. The footer does not use the table, its defaults being 0.
    static const int kHeaderElements[8] = {0, 7, 8, 2, 0, 5, 9, 6};
    for (int h = 1; h <= 2; ++h) {
        const std::string prefix = (h == 1) ? "Header" : "Footer";
        // The prefix keeps the two sets apart under one key, giving names such as HeaderLine and
        // FooterBold07. The numbers are taken as stored, without a range check.
        ganHeaderFooterLine[h] = LoadIntegerFromRegistry(key, prefix + "Line", 2);
        ganHeaderFooterVisible[h] = LoadIntegerFromRegistry(key, prefix + "Visible", 1);
        for (int e = 1; e <= 7; ++e) {
            ganHeaderFooterElement[h][e] =
                LoadIntegerFromRegistry(key, Numbered(prefix + "Element", e), h == 1 ? kHeaderElements[e] : 0);
            ganHeaderFooterBold[h][e] = LoadIntegerFromRegistry(key, Numbered(prefix + "Bold", e), 0);
            ganHeaderFooterItalic[h][e] = LoadIntegerFromRegistry(key, Numbered(prefix + "Italic", e), 0);
            ganHeaderFooterUnderline[h][e] = LoadIntegerFromRegistry(key, Numbered(prefix + "Underline", e), 0);
            ganHeaderFooterSize[h][e] = LoadIntegerFromRegistry(key, Numbered(prefix + "Size", e), 1);
        }
    }
    gbShowPrintMargins = LoadBooleanFromRegistry(key, "ShowPrintMargins", false);
}

void TOswRegistry::RegPrintPut()
{
    const std::string key = GroupKey(kGroupPrint);
    // Stores the enumerator's own number, while RegPrintGet compares with 1 and 2. dpForcedOn and
    // dpForcedOff must therefore have those values, or the choice comes back as another one.
    SaveIntegerToRegistry(key, "DuplexPrinting", static_cast<int>(gDuplexPrinting));
    for (int n = 1; n <= 2; ++n) {
        // Asks the printer layer for the current setup, so changes made there during the session
        // are the ones saved.
        const TOswPageSetup p = PageSetup(n);
        SaveIntegerToRegistry(key, Numbered("Orientation", n), p.nOrientation);
        SaveIntegerToRegistry(key, Numbered("MarginTop", n), p.nMarginTop);
        SaveIntegerToRegistry(key, Numbered("MarginLeft", n), p.nMarginLeft);
        SaveIntegerToRegistry(key, Numbered("MarginRight", n), p.nMarginRight);
        SaveIntegerToRegistry(key, Numbered("MarginBottom", n), p.nMarginBottom);
    }
    for (int h = 1; h <= 2; ++h) {
        const std::string prefix = (h == 1) ? "Header" : "Footer";
        SaveIntegerToRegistry(key, prefix + "Line", ganHeaderFooterLine[h]);
        SaveIntegerToRegistry(key, prefix + "Visible", ganHeaderFooterVisible[h]);
        for (int e = 1; e <= 7; ++e) {
            // Each name must be built exactly as in RegPrintGet; a difference would go unnoticed
            // and bring back the default at the next start.
            SaveIntegerToRegistry(key, Numbered(prefix + "Element", e), ganHeaderFooterElement[h][e]);
            SaveIntegerToRegistry(key, Numbered(prefix + "Bold", e), ganHeaderFooterBold[h][e]);
            SaveIntegerToRegistry(key, Numbered(prefix + "Italic", e), ganHeaderFooterItalic[h][e]);
            SaveIntegerToRegistry(key, Numbered(prefix + "Underline", e), ganHeaderFooterUnderline[h][e]);
            SaveIntegerToRegistry(key, Numbered(prefix + "Size", e), ganHeaderFooterSize[h][e]);
        }
    }
}

// The per-user settings store of the program: every group under "Software\Quendal\" in the
// registry stand-in, read once at start into the settings variables and written at exit.
#pragma once

#include <array>
#include <string>

// One page setup of the printing code (1 reports and lists, 2 drawings); margins in mm.
struct TOswPageSetup {
    int nOrientation = 0;  // 0 portrait, 1 landscape
    int nMarginTop = 10;
    int nMarginLeft = 30;
    int nMarginRight = 10;
    int nMarginBottom = 10;
};

class TOswRegistry {
public:
    TOswRegistry();
    virtual ~TOswRegistry() = default;

    void RegGetAll();
    void RegPutAll();
    void RegStandardLocale();
    void RegRestoreLocale();
    void RegLocalMachineSettingsGet();
    // Registered server file of an in-process class ("{...}"), empty when not registered.
    void RegGetDLL32Path(const std::string& classId, std::string& path) const;

    // Single values under a key path ("Software\Quendal\Settings\"); text values throughout.
    static bool LoadBooleanFromRegistry(const std::string& key, const std::string& name, bool def);
    static int LoadIntegerFromRegistry(const std::string& key, const std::string& name, int def);
    static double LoadDoubleFromRegistry(const std::string& key, const std::string& name, double def);
    static std::string LoadStringFromRegistry(const std::string& key, const std::string& name,
                                              const std::string& def);
    static void SaveBooleanToRegistry(const std::string& key, const std::string& name, bool value);
    static void SaveIntegerToRegistry(const std::string& key, const std::string& name, int value);
    static void SaveDoubleToRegistry(const std::string& key, const std::string& name, double value);
    static void SaveStringToRegistry(const std::string& key, const std::string& name,
                                     const std::string& value);
    // Text form of a stored real: '.', at least two decimals, and enough digits to read back
    // the same double.
    static std::string RealToRegistryText(double value);

    // Recent files, most recent first; read from and written to the registry at every use.
    int RegReadRFL();
    void RegWriteRFL();
    void RegRFLGet(int position, std::string& fileName);
    std::string RegRFLGet(int position);
    void RegRFLAdd(const std::string& fileName);
    void RegRFLDelete(const std::string& fileName);

    void RegWinPosGet();
    void RegWinPosPut();
    void RegColorsGet();
    void RegColorsPut();
    void RegFontsGet();
    void RegFontsPut();
    void RegUnitsGet();
    void RegUnitsPut();
    void RegBenchmarkGet();
    void RegBenchmarkPut();
    // The user's company data (gUserCompany), cut to their lengths when read.
    void RegCompanyGet();
    void RegCompanyPut();
    virtual void RegProgramPut();
    virtual void RegProgramGet();
    void RegSettingsGet();
    void RegSettingsPut();
    void RegPrintGet();
    void RegPrintPut();
    void RegValidate();

    int MainFormState() const { return FMainFormState; }
    void SetMainFormState(int v) { FMainFormState = v; }
    int MainFormLeft() const { return FMainFormLeft; }
    void SetMainFormLeft(int v) { FMainFormLeft = v; }
    int MainFormTop() const { return FMainFormTop; }
    void SetMainFormTop(int v) { FMainFormTop = v; }
    int MainFormWidth() const { return FMainFormWidth; }
    void SetMainFormWidth(int v) { FMainFormWidth = v; }
    int MainFormHeight() const { return FMainFormHeight; }
    void SetMainFormHeight(int v) { FMainFormHeight = v; }
    const std::string& RegistryRootKey() const { return FRegistryRootKey; }
    void SetRegistryRootKey(const std::string& key) { FRegistryRootKey = key; }

    // Page setups 1 and 2 as read from the "Print" group; a margin below 3 mm is stored as 3,
    // an orientation other than 0 or 1 leaves the setup's orientation unchanged.
    TOswPageSetup PageSetup(int n) const;
    void SetPageOrientation(int n, int orientation);
    void SetPageMargins(int n, int top, int left, int right, int bottom);

    // Screen size used to fit the stored placement (the primary screen unless set by tests).
    void SetScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }

    // The key of a group: root + group + "\".
    std::string GroupKey(const std::string& group) const { return FRegistryRootKey + group + "\\"; }

private:
    void ScreenSize(int& width, int& height) const;

    std::array<std::string, 5> FRecentFilenames;  // 1..4
    char FOrgDecimalSeparator = '.';
    int FMainFormTop = 0;
    int FMainFormHeight = 0;
    int FMainFormLeft = 0;
    int FMainFormWidth = 0;
    int FMainFormState = 0;
    std::string FRegistryRootKey;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

// The program's one settings store; made by OswRegistryCreate before the main window.
extern TOswRegistry* gRegistry;
void OswRegistryCreate();
void OswRegistryFree();

// The program's global settings variables and program-wide state, with their start values.
// Arrays keep the 1-based numbering of their entries: index 0 is unused unless said otherwise.
#pragma once

#include "model/OswUnits.h"

#include <array>
#include <cstdint>
#include <string>

class TConstruction;
class TStoreAll;
class TSense;

// Windows colour value 0x00BBGGRR; values with the top byte 0xFF name a system colour.
using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr TColor clWindow = 0xFF000005;      // system window colour
constexpr TColor clWindowText = 0xFF000008;  // system window-text colour

// A settings font.
struct TOswFont {
    std::string Name;
    int Size = 10;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clWindowText;
    friend bool operator==(const TOswFont&, const TOswFont&) = default;
};

enum class TDuplexPrinting { dpAutomatic, dpForcedOn, dpForcedOff };

// User rights: a 16-bit set, bit n = right n.
using TUserRights = std::uint16_t;
enum TUserRight : int {
    urPrint = 0,
    urSave = 1,
    urExport = 2,
    urExportPDF = 3,
    urEditSettings = 4,
    urSaveDefaultSettings = 5,
    urEditMaterials = 6,
    urEditProfiles = 7,
    urEditStandardLoadings = 8,
    urSend = 9,
};
constexpr bool HasUserRight(TUserRights rights, TUserRight r) { return (rights >> r) & 1u; }
constexpr TUserRights WithUserRight(TUserRights rights, TUserRight r, bool on)
{
    return on ? TUserRights(rights | (1u << r)) : TUserRights(rights & ~(1u << r));
}

// Program version (OswConst).
constexpr int gnProgramVersionMajor = 8;
constexpr int gnProgramVersionMinor = 20;
// System component files whose versions the system-information report lists.
constexpr std::array<const char*, 6> gasSystemComponentFiles = {"OLEPRO32.DLL", "OLEAUT32.DLL", "STDOLE2.TLB",
                                                                "MFC42.DLL",    "MSVCRT.DLL",   "MSVCRT40.DLL"};

// Draw defaults for new projects and graphical input.
extern bool gbDrawYReversed;
extern bool gbDrawNodeNrs;
extern bool gbDrawMemberNrs;
extern bool gbDrawNodeLoads;
extern bool gbDrawMemberLoads;
extern bool gbDrawSupports;
extern bool gbDrawPrescDisps;
extern bool gbDrawMemberOrientation;
extern bool gbShowHints;
extern double gdDrawLimitsX1, gdDrawLimitsX2, gdDrawLimitsY1, gdDrawLimitsY2;  // m
extern double gdGridXStep, gdGridYStep;                                        // m
extern int gnDrawStepsPerMember;
extern int gnDrawEnlargeDeformation;
extern int gnMemberAnalysisSteps;
extern std::array<bool, 8> gabGInputEditOnPlace;  // by item kind 1..7
extern bool gbGInputAutoNode;
extern bool gbGInputMemberPutDrag;
extern bool gbGInputConfirmMultiDelete;
extern bool gbLoadLastProject;
extern std::string gsDefaultProfile;
extern std::string gsDefaultMaterialName;
extern double gdDefaultMaterialEMod;          // kN/m2
extern double gdDefaultMaterialSpecificMass;  // kg/m3
extern std::string gsDataDirectory;
extern std::string gsBasisDirectory;
extern std::array<int, 6> ganPrintRuler;     // 1..5
extern std::array<bool, 6> gabPrintMMGrid;   // 1..5
extern std::uint8_t gnPrintAlignment;        // 0 left, 1 centre, 2 right
extern std::array<bool, 4> gabLegendDiagram;  // 1..3

// Colours and fonts.
extern std::array<TColor, 14> ganColor;  // 1..13
extern std::array<TOswFont, 11> gaFont;  // 1..10

// Print options; header/footer arrays are [1 header, 2 footer][field 1..7].
using THeaderFooterInts = std::array<std::array<int, 8>, 3>;
extern TDuplexPrinting gDuplexPrinting;
extern std::array<int, 3> ganHeaderFooterLine;
extern std::array<int, 3> ganHeaderFooterVisible;
extern THeaderFooterInts ganHeaderFooterElement;
extern THeaderFooterInts ganHeaderFooterBold;
extern THeaderFooterInts ganHeaderFooterItalic;
extern THeaderFooterInts ganHeaderFooterUnderline;
extern THeaderFooterInts ganHeaderFooterSize;
extern std::array<std::array<std::string, 4>, 3> gasHeaderFooterText;  // [1..2][1..3]
extern bool gbShowPrintMargins;

// Program record and benchmark.
extern int gnNumRuns;
extern int gnNumRunsCurrentVersion;
extern bool gbHasAcceptedEULA;
extern int gnBenchTotal;
extern std::array<std::string, 21> gasBenchName;  // 1..20
extern std::string gsBenchSourceDirectory;
extern std::string gsBenchDestinyDirectory;
extern TOswUnits gUnits;

// Program state (not stored).
extern TUserRights gUserRights;
extern bool gbSuperUserMode;
extern bool gbBenchmarkMode;
extern bool gbShowSplash;
extern int gnMessageLevel;
extern bool gbMainWindowShown;
extern std::string gsExeDirectory;
extern std::string gsExeName;
extern std::string gsTempDirectory;
extern std::string gsDateFormat;  // short date format: d, dd, m, mm, yy, yyyy and literal characters
extern std::string gsLongTimeFormat, gsTimeFormat, gsDateTimeFormat;
extern std::string gsCurrentDate, gsCurrentTime, gsCurrentDateTime;
extern std::array<std::string, 22> gasFrameLegendText;  // 1..21
extern bool gbEMFCopyOption;
extern std::array<bool, 11> gabGCOutputInUse;  // 1..10
extern int gnCurrentGCOutput;
extern std::array<bool, 21> gabTInputInUse;  // 1..20
extern int gnCurrentTInput;
extern std::uint16_t gnCurrentTInputTag;
extern std::array<bool, 18> gabListKindSelected;     // 0..17
extern std::array<bool, 19> gabListLoadingSelected;  // 1..18
extern std::array<bool, 251> gabListMemberSelected;  // 1..250
extern std::array<bool, 251> gabDrawMemberDiagram;   // 1..250
extern TConstruction* gpConstruction;
extern TStoreAll* gStoreAll;
extern TSense* gSense;

// Drawing tables.
extern std::array<double, 8> gadNiceScales;          // 1..7
extern std::array<int, 12> ganLineWidth;             // 1..11, 0.01 mm
extern std::array<int, 22> ganElementLineWidth;      // 1..21, index into ganLineWidth
extern std::array<double, 25> gadCanvasElementSize;  // 1..24, mm
extern std::array<int, 12> ganLineWidthPixels;       // 1..11
extern std::array<int, 25> ganCanvasElementPixels;   // 1..24

// Sets every variable above to the value the program runs with when no setting is stored
// (the registry reader reads over these). Runs once at program start; tests may call it again.
void OswVarSetDefaults();
// Releases the settings fonts (resets them to unset).
void OswVarFree();

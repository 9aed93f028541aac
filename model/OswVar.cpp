// The program's global settings variables and program-wide state.
#include "model/OswVar.h"

#include <filesystem>
#include <system_error>

// Defines the settings and state shared by the whole program and gives them their start values.
// The definitions begin as zero or empty; OswVarSetDefaults then fills them, called by the
// initialiser of gVarsInitialised at the very end. That constant has to stay last, because objects
// in one source file are constructed in order of definition, and a string or font defined after it
// would be constructed over its default. Static initialisers in other source files cannot count on
// these values, as the order between files is not fixed.
bool gbDrawYReversed;
bool gbDrawNodeNrs;
bool gbDrawMemberNrs;
bool gbDrawNodeLoads;
bool gbDrawMemberLoads;
bool gbDrawSupports;
bool gbDrawPrescDisps;
bool gbDrawMemberOrientation;
bool gbShowHints;
double gdDrawLimitsX1, gdDrawLimitsX2, gdDrawLimitsY1, gdDrawLimitsY2;
double gdGridXStep, gdGridYStep;
int gnDrawStepsPerMember;
int gnDrawEnlargeDeformation;
int gnMemberAnalysisSteps;
std::array<bool, 8> gabGInputEditOnPlace;
bool gbGInputAutoNode;
bool gbGInputMemberPutDrag;
bool gbGInputConfirmMultiDelete;
bool gbLoadLastProject;
std::string gsDefaultProfile;
std::string gsDefaultMaterialName;
double gdDefaultMaterialEMod;
double gdDefaultMaterialSpecificMass;
std::string gsDataDirectory;
std::string gsBasisDirectory;
std::array<int, 6> ganPrintRuler;
std::array<bool, 6> gabPrintMMGrid;
std::uint8_t gnPrintAlignment;
std::array<bool, 4> gabLegendDiagram;

std::array<TColor, 14> ganColor;
std::array<TOswFont, 11> gaFont;

TDuplexPrinting gDuplexPrinting;
std::array<int, 3> ganHeaderFooterLine;
std::array<int, 3> ganHeaderFooterVisible;
THeaderFooterInts ganHeaderFooterElement;
THeaderFooterInts ganHeaderFooterBold;
THeaderFooterInts ganHeaderFooterItalic;
THeaderFooterInts ganHeaderFooterUnderline;
THeaderFooterInts ganHeaderFooterSize;
std::array<std::array<std::string, 4>, 3> gasHeaderFooterText;
bool gbShowPrintMargins;

int gnNumRuns;
int gnNumRunsCurrentVersion;
bool gbHasAcceptedEULA;
int gnBenchTotal;
std::array<std::string, 21> gasBenchName;
std::string gsBenchSourceDirectory;
std::string gsBenchDestinyDirectory;
TOswUnits gUnits;

TUserRights gUserRights;
bool gbSuperUserMode;
bool gbBenchmarkMode;
bool gbShowSplash;
int gnMessageLevel;
bool gbMainWindowShown;
std::string gsExeDirectory;
std::string gsExeName;
std::string gsTempDirectory;
std::string gsDateFormat;
std::string gsLongTimeFormat, gsTimeFormat, gsDateTimeFormat;
std::string gsCurrentDate, gsCurrentTime, gsCurrentDateTime;
std::array<std::string, 22> gasFrameLegendText;
bool gbEMFCopyOption;
std::array<bool, 11> gabGCOutputInUse;
int gnCurrentGCOutput;
std::array<bool, 21> gabTInputInUse;
int gnCurrentTInput;
std::uint16_t gnCurrentTInputTag;
std::array<bool, 18> gabListKindSelected;
std::array<bool, 19> gabListLoadingSelected;
std::array<bool, 251> gabListMemberSelected;
std::array<bool, 251> gabDrawMemberDiagram;
// OswVarSetDefaults leaves these three pointers alone, so calling it again does not drop the
// objects they point to.
TConstruction* gpConstruction = nullptr;
TStoreAll* gStoreAll = nullptr;
TSense* gSense = nullptr;

std::array<double, 8> gadNiceScales;
std::array<int, 12> ganLineWidth;
std::array<int, 22> ganElementLineWidth;
std::array<double, 25> gadCanvasElementSize;
std::array<int, 12> ganLineWidthPixels;
std::array<int, 25> ganCanvasElementPixels;

namespace {

// Folder and file name of the running program ("/" separated); empty when unknown.
void FindExecutable(std::string& dir, std::string& name)
{
    std::error_code ec;
    // Linux offers the running program's path as this link. Where it cannot be read, the current
    // directory stands in for the program folder and the name stays empty.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        dir = std::filesystem::current_path(ec).generic_string();
        name.clear();
        return;
    }
    dir = exe.parent_path().generic_string();
    name = exe.filename().generic_string();
}

// Style and colour keep the TOswFont defaults: no bold, italic, underline or strike-out, in the
// system window-text colour.
TOswFont MakeFont(const char* name, int size)
{
    TOswFont f;
    f.Name = name;
    f.Size = size;
    return f;
}

}  // namespace

// Can be called again at any time, but then overwrites settings that were read or changed since.
// That is why it also clears lists and strings that are already empty at program start.
void OswVarSetDefaults()
{
    // Program state.
    gbSuperUserMode = false;
    gbBenchmarkMode = false;
    gbShowSplash = true;
    gnMessageLevel = 2;
    gbMainWindowShown = false;
    gsTempDirectory.clear();
    gsDateFormat = "dd-mm-yyyy";
    gsTimeFormat = "hh:nn";
    gsLongTimeFormat = "hh:nn:ss";
    // Built from the two formats set just above, giving "dd-mm-yyyy hh:nn:ss". It is a copy: a
    // later change of gsDateFormat has to be repeated here by whoever makes it.
    gsDateTimeFormat = gsDateFormat;
    gsDateTimeFormat.append(" ").append(gsLongTimeFormat);
    gsCurrentDate.clear();
    gsCurrentTime.clear();
    gsCurrentDateTime.clear();
    gbEMFCopyOption = false;
    gabGCOutputInUse.fill(false);
    gnCurrentGCOutput = 0;
    gabTInputInUse.fill(false);
    gnCurrentTInput = 0;
    gnCurrentTInputTag = 0;
    gabListKindSelected.fill(false);
    gabListLoadingSelected.fill(false);
    gabListMemberSelected.fill(false);
    gabDrawMemberDiagram.fill(false);

    // Drawing tables.
    gadNiceScales = {0, 1, 1.5, 2, 2.5, 4, 5, 7.5};
    ganLineWidth = {0, 0, 10, 15, 20, 25, 30, 35, 40, 50, 75, 100};
    // Values are indexes into ganLineWidth, so they must stay within 1..11. Element 10 has index
    // 9, which gives 50, a line of 0.50 mm.
    ganElementLineWidth = {0, 5, 7, 5, 5, 7, 7, 2, 5, 2, 9, 5, 9, 5, 5, 7, 5, 7, 5, 7, 5, 5};
    gadCanvasElementSize = {0, 0, 4, 2, 5, 8, 8, 8, 3, 4, 4, 4, 4, 2, 5, 8, 8, 8, 6, 15, 15, 15, 4, 4, 4};
    ganLineWidthPixels.fill(0);
    ganCanvasElementPixels.fill(0);

    // 1015 is 1023 - 8: bits 0 to 9 are set except bit 3, so each right in TUserRight is on apart
    // from urExportPDF.
    gUserRights = 1015;

    // Has to run before the directory settings below, which all start from gsExeDirectory.
    FindExecutable(gsExeDirectory, gsExeName);
    gsDataDirectory = gsExeDirectory;
    gsBasisDirectory = gsExeDirectory;
    {
        std::error_code ec;
        const std::string data = gsExeDirectory + "/Data";
        // The error_code overload gives false instead of throwing when the folder is missing or
        // cannot be examined, and the benchmark folders then fall back to the program folder.
        const bool exists = std::filesystem::is_directory(data, ec);
        gsBenchSourceDirectory = exists ? data : gsExeDirectory;
        gsBenchDestinyDirectory = gsBenchSourceDirectory;
    }

    gDuplexPrinting = TDuplexPrinting::dpAutomatic;
    for (auto& row : gasHeaderFooterText)
        for (auto& s : row)
            s.clear();
    // Assigns one blank, not an empty text, to each entry including the unused index 0.
    for (auto& s : gasFrameLegendText)
        s.assign(1, ' ');

    for (int i = 1; i <= 10; ++i)
        gaFont[i] = (i == 1 || i == 2 || i == 5) ? MakeFont("Courier New", 9) : MakeFont("Arial", 10);
    gaFont[0] = TOswFont{};

    // Does nothing new at program start, as the constructor has already done this; on a later call
    // it puts changed units back.
    gUnits.SetUnitsDefaults();

    gsDefaultProfile = "IPE 300";
    // The first value is the unused index 0, so item kind 1 is off and kinds 2 to 7 are on.
    gabGInputEditOnPlace = {false, false, true, true, true, true, true, true};
    gbGInputAutoNode = true;
    gbGInputMemberPutDrag = false;
    gbGInputConfirmMultiDelete = false;
    gbLoadLastProject = true;

    gnBenchTotal = 0;
    for (auto& s : gasBenchName)
        s.clear();
    gnNumRuns = 0;
    gnNumRunsCurrentVersion = 0;
    gbHasAcceptedEULA = false;

    gnPrintAlignment = 0;

    // Draw defaults for new projects.
    gbDrawYReversed = false;
    gbDrawNodeNrs = true;
    gbDrawMemberNrs = true;
    gbDrawNodeLoads = true;
    gbDrawMemberLoads = true;
    gbDrawSupports = true;
    gbDrawPrescDisps = true;
    gbDrawMemberOrientation = true;
    gbShowHints = true;
    gdDrawLimitsX1 = 0;
    gdDrawLimitsX2 = 10;
    gdDrawLimitsY1 = 0;
    gdDrawLimitsY2 = 10;
    gdGridXStep = 1;
    gdGridYStep = 1;
    gnDrawStepsPerMember = 50;
    gnDrawEnlargeDeformation = 50;
    gnMemberAnalysisSteps = 10;
    gsDefaultMaterialName = "Staal";
    // In kN/m2, the internal unit: with the table factor 0.001 this is 210000 N/mm2.
    gdDefaultMaterialEMod = 210000000.0;
    gdDefaultMaterialSpecificMass = 8000.0;
    ganPrintRuler.fill(0);
    gabPrintMMGrid.fill(false);
    gabLegendDiagram = {false, true, true, true};

    // Colours.
    ganColor[0] = 0;
    // RGBColor puts red in the lowest byte, so this is stored as 0x00808000 and not in the usual
    // RRGGBB order.
    ganColor[1] = RGBColor(0, 128, 128);
    for (int i = 2; i <= 4; ++i)
        ganColor[i] = RGBColor(128, 0, 0);
    ganColor[5] = ganColor[6] = RGBColor(0, 128, 0);
    for (int i = 7; i <= 10; ++i)
        ganColor[i] = RGBColor(255, 0, 0);
    // System colour codes, not RGB values: their top byte is 0xFF, so code that splits a TColor
    // into red, green and blue must resolve them first.
    ganColor[11] = clWindow;
    ganColor[12] = ganColor[13] = clWindowText;

    // Print options.
    ganHeaderFooterLine = {0, 2, 2};
    ganHeaderFooterVisible = {0, 1, 1};
    // Clears all five tables before the few nonzero entries are set below; moved after them, it
    // would wipe those entries.
    for (auto* t : {&ganHeaderFooterElement, &ganHeaderFooterBold, &ganHeaderFooterItalic,
                    &ganHeaderFooterUnderline, &ganHeaderFooterSize})
        for (auto& row : *t)
            row.fill(0);
    // Row 1 is the header: fields 1 to 7 get these codes, with field 4 left at 0. The footer row
    // keeps zeros in all fields, although its visible flag is 1.
    ganHeaderFooterElement[1] = {0, 7, 8, 2, 0, 5, 9, 6};
    // Both rows get size 1 in fields 1 to 7; index 0 stays 0.
    for (int hf = 1; hf <= 2; ++hf)
        for (int k = 1; k <= 7; ++k)
            ganHeaderFooterSize[hf][k] = 1;
    gbShowPrintMargins = false;
}

// Resets the fonts and nothing else. They then have no name and size 10, so OswVarSetDefaults or a
// settings reader has to fill them before they are used again.
void OswVarFree()
{
    for (auto& f : gaFont)
        f = TOswFont{};
}

namespace {
// The unit start: runs after every definition above has been constructed.
[[maybe_unused]] const bool gVarsInitialised = (OswVarSetDefaults(), true);
}  // namespace

// The settings store: value encoding, the recent-file list, reading with clamping and checks,
// and a round trip of the groups through the private configuration folder.
#include "ShellFixture.h"

#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "model/TPrintList.h"

namespace {

const std::string kSettings = "Software\\Quendal\\Settings\\";
const std::string kFiles = "Software\\Quendal\\Files\\";

// Reads the stored text past the conversions and checks of TOswRegistry. The fallback "<missing>"
// tells a value that was not written from one stored as empty.
std::string RawText(const std::string& key, const std::string& name)
{
    platform::Registry reg(platform::RegRoot::CurrentUser);
    reg.openKey(key, true);
    return reg.readString(name, "<missing>");
}

class RegistryTest : public ShellTest {
protected:
    // Follows gRegistry anew on each call, so no reference is held across a shutdown and startup
    // of the units.
    TOswRegistry& reg() { return *gRegistry; }
    // Writes all four places, filling up with empty names, so nothing is left of an earlier case:
    // {"a", "b"} is stored as "a", "b", "", "".
    void SetList(std::vector<std::string> names)
    {
        for (int i = 1; i <= 4; ++i)
            TOswRegistry::SaveStringToRegistry(kFiles, "RecentFile0" + std::to_string(i),
                                               i <= int(names.size()) ? names[size_t(i - 1)] : "");
    }
    std::vector<std::string> List()
    {
        std::vector<std::string> out;
        for (int i = 1; i <= 4; ++i)
            out.push_back(reg().RegRFLGet(i));
        return out;
    }
};

}  // namespace

TEST_F(RegistryTest, RealsKeepEnoughDecimals)
{
    struct TCase {
        double value;
        const char* text;
    };
    // At least two decimals are written, and more where the value needs them: 10 becomes "10.00",
    // but 0.025 keeps its third decimal.
    const TCase cases[] = {
        {10.0, "10.00"}, {-0.5, "-0.50"}, {0.025, "0.025"}, {0.125, "0.125"}, {2.1e8, "210000000.00"}, {0.0, "0.00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TOswRegistry::SaveDoubleToRegistry(kSettings, "GridXStep", c.value);
        EXPECT_EQ(RawText(kSettings, "GridXStep"), c.text);
        // The comparison is exact, as the text must give back the same double. The default of 99
        // is none of the cases, so a failed read cannot pass for a good one.
        EXPECT_EQ(TOswRegistry::LoadDoubleFromRegistry(kSettings, "GridXStep", 99.0), c.value);
    }
    // A value that is no number reads as 0, a missing or empty one as the default.
    TOswRegistry::SaveStringToRegistry(kSettings, "GridYStep", "abc");
    EXPECT_EQ(TOswRegistry::LoadDoubleFromRegistry(kSettings, "GridYStep", 5.0), 0.0);
    TOswRegistry::SaveStringToRegistry(kSettings, "GridYStep", "");
    EXPECT_EQ(TOswRegistry::LoadDoubleFromRegistry(kSettings, "GridYStep", 5.0), 5.0);
    EXPECT_EQ(TOswRegistry::LoadDoubleFromRegistry(kSettings, "Nothing", 7.0), 7.0);
    // Integers: text that is no integer gives the default; Booleans: any non-zero is true.
    TOswRegistry::SaveStringToRegistry(kSettings, "DrawNodeNrs", "x1");
    EXPECT_EQ(TOswRegistry::LoadIntegerFromRegistry(kSettings, "DrawNodeNrs", 42), 42);
    TOswRegistry::SaveStringToRegistry(kSettings, "DrawNodeNrs", "5");
    EXPECT_TRUE(TOswRegistry::LoadBooleanFromRegistry(kSettings, "DrawNodeNrs", false));
}

TEST_F(RegistryTest, RecentFileList)
{
    struct TCase {
        const char* name;
        std::vector<std::string> before;
        std::string added;
        std::vector<std::string> after;
    };
    // Names are compared without regard to case and the new spelling wins. Adding "B" to a, b, c,
    // d takes out "b", moves "a" to the second place and leaves "c" and "d" where they were; only
    // a name that is new to a full list pushes out the last one.
    const TCase cases[] = {
        {"into an empty list", {}, "a", {"a", "", "", ""}},
        {"in front", {"a", "b"}, "c", {"c", "a", "b", ""}},
        {"fifth name drops the oldest", {"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}},
        {"same name in other case moves up", {"a", "b", "C"}, "c", {"c", "a", "b", ""}},
        {"middle entry of a full list", {"a", "b", "c", "d"}, "B", {"B", "a", "c", "d"}},
        {"first entry again", {"a", "b"}, "A", {"A", "b", "", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetList(c.before);
        reg().RegRFLAdd(c.added);
        EXPECT_EQ(List(), c.after);
    }

    // A gap ends the list; deleting moves the later entries up.
    SetList({"a", "", "c"});
    // Counting stops at the empty second place, so "c" in the third is not counted.
    EXPECT_EQ(reg().RegReadRFL(), 1);
    SetList({"a", "b", "c"});
    // Deleting ignores case as well: "b" goes, "c" moves to the second place and the last two are
    // empty.
    reg().RegRFLDelete("B");
    EXPECT_EQ(List(), (std::vector<std::string>{"a", "c", "", ""}));
}

TEST_F(RegistryTest, ReadingClampsAndChecks)
{
    struct TCase {
        const char* name;
        const char* value;
        const char* text;
    };
    // All bad values are stored first, because a single RegGetAll has to deal with them together.
    // The two limits are each acceptable alone, but being equal they leave no height.
    const TCase stored[] = {
        {"steps below", "DrawStepsPerMember", "5"},
        {"enlargement above", "DrawEnlargeDeformation", "5000"},
        {"analysis steps above", "MemberAnalysisSteps", "1000"},
        {"grid step zero", "GridXStep", "0.00"},
        {"grid step negative", "GridYStep", "-2"},
        {"limits without height", "DrawLimitsY1", "5.00"},
        {"", "DrawLimitsY2", "5.00"},
        {"alignment 7", "PrintAlignment", "7"},
    };
    for (const TCase& c : stored)
        TOswRegistry::SaveStringToRegistry(kSettings, c.value, c.text);
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Benchmark\\", "Total", "99");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Fonts\\", "Font03Size", "2");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Fonts\\", "Font04Size", "250");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Fonts\\", "Font04Bold", "2");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Fonts\\", "Font05Italic", "1");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Print\\", "MarginTop01", "1");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Print\\", "Orientation02", "4");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Units\\", "UnitName01", "furlong");
    TOswRegistry::SaveStringToRegistry("Software\\Quendal\\Units\\", "UnitName02", "mm");

    reg().RegGetAll();
    // Too small or too large counts are brought into range: 5 becomes 10, 5000 becomes 1000 and
    // 1000 becomes 100. Grid steps of zero or less go back to the default of 1 instead.
    EXPECT_EQ(gnDrawStepsPerMember, 10);
    EXPECT_EQ(gnDrawEnlargeDeformation, 1000);
    EXPECT_EQ(gnMemberAnalysisSteps, 100);
    EXPECT_EQ(gdGridXStep, 1.0);
    EXPECT_EQ(gdGridYStep, 1.0);
    // Both limits are replaced, not just one, so the pair is 0 and 10 again.
    EXPECT_EQ(gdDrawLimitsY1, 0.0);
    EXPECT_EQ(gdDrawLimitsY2, 10.0);
    EXPECT_EQ(gnPrintAlignment, 0);
    // Reading corrects the value in memory only; the store keeps the bad text until RegPutAll
    // writes. Alignment 0 in memory is then stored as "1", so the stored number is not the one in
    // memory.
    EXPECT_EQ(RawText(kSettings, "PrintAlignment"), "7");
    reg().RegPutAll();
    EXPECT_EQ(RawText(kSettings, "PrintAlignment"), "1");
    EXPECT_EQ(RawText("Software\\Quendal\\Print\\", "MarginTop01"), "3");
    EXPECT_EQ(gnBenchTotal, 20);
    EXPECT_EQ(gaFont[3].Size, 9);
    EXPECT_EQ(gaFont[4].Size, 9);
    // A font flag stored as 2 reads as false, although LoadBooleanFromRegistry takes 5 as true;
    // the stored 1 of font 5 does read as true.
    EXPECT_FALSE(gaFont[4].Bold);
    EXPECT_TRUE(gaFont[5].Italic);
    EXPECT_EQ(reg().PageSetup(1).nMarginTop, 3);
    EXPECT_EQ(reg().PageSetup(2).nOrientation, 0);
    // An unknown unit name is passed over and the one of a fresh TOswUnits stays, while "mm" is
    // taken over.
    EXPECT_EQ(gUnits.GetUnitName(1), TOswUnits().GetUnitName(1));
    EXPECT_EQ(gUnits.GetUnitName(2), "mm");
    // Both run counters count this start; the agreement is not accepted without runs.
    EXPECT_EQ(gnNumRuns, 1);
    EXPECT_EQ(gnNumRunsCurrentVersion, 1);
    EXPECT_FALSE(gbHasAcceptedEULA);
}

TEST_F(RegistryTest, SettingsRoundTrip)
{
    // Reading comes before the changes, since it would overwrite them. It also counts as the first
    // run, which makes the count 2 after the second read below.
    reg().RegGetAll();
    gdGridXStep = 0.025;
    gdDrawLimitsX2 = 12.5;
    gdDefaultMaterialEMod = 2.05e8;
    gnDrawStepsPerMember = 37;
    gbGInputConfirmMultiDelete = true;
    gbDrawYReversed = true;
    gsDefaultProfile = "HEA 200";
    gnPrintAlignment = 2;
    gabPrintSelectDefault[11] = false;
    ganColor[7] = RGBColor(1, 2, 3);
    gaFont[6] = TOswFont{"Liberation Serif", 12, true, false, true, false};
    ganHeaderFooterElement[2][3] = 4;
    // The margin of 1 is below the minimum; the right margin comes back as 3, while the left one
    // keeps its 25.
    reg().SetPageMargins(2, 15, 25, 1, 12);
    reg().SetMainFormLeft(30);
    reg().SetMainFormWidth(800);
    gbHasAcceptedEULA = true;
    gUserCompany = TOswUserCompany{"42", "Zo\xC3\xAB Bouw", "J. Jansen", "Kade 1", "1000 AA", "Delft", "", "015"};
    reg().RegPutAll();
    const TOswUserCompany company = gUserCompany;
    // Emptied after taking a copy, so that the later match can only come from the store.
    gUserCompany = {};

    // The restart puts the settings back to their defaults. The grid step of 1 checked next proves
    // that the 0.025 after it was read from the store and had not simply stayed in memory.
    OswUnitsShutdown();
    OswUnitsStartup();
    EXPECT_EQ(gdGridXStep, 1.0);
    gRegistry->RegGetAll();
    EXPECT_EQ(gdGridXStep, 0.025);
    EXPECT_EQ(gdDrawLimitsX2, 12.5);
    EXPECT_EQ(gdDefaultMaterialEMod, 2.05e8);
    EXPECT_EQ(gnDrawStepsPerMember, 37);
    EXPECT_TRUE(gbGInputConfirmMultiDelete);
    EXPECT_TRUE(gbDrawYReversed);
    EXPECT_EQ(gsDefaultProfile, "HEA 200");
    EXPECT_EQ(gnPrintAlignment, 2);
    EXPECT_FALSE(gabPrintSelectDefault[11]);
    EXPECT_EQ(ganColor[7], RGBColor(1, 2, 3));
    EXPECT_EQ(gaFont[6].Name, "Liberation Serif");
    EXPECT_EQ(gaFont[6].Size, 12);
    EXPECT_TRUE(gaFont[6].Bold);
    EXPECT_TRUE(gaFont[6].Underline);
    EXPECT_EQ(ganHeaderFooterElement[2][3], 4);
    EXPECT_EQ(gRegistry->PageSetup(2).nMarginRight, 3);
    EXPECT_EQ(gRegistry->PageSetup(2).nMarginLeft, 25);
    EXPECT_EQ(gRegistry->MainFormLeft(), 30);
    EXPECT_EQ(gRegistry->MainFormWidth(), 800);
    EXPECT_TRUE(gbHasAcceptedEULA);
    EXPECT_EQ(gUserCompany, company);
    EXPECT_EQ(RawText("Software\\Quendal\\Company\\", "City"), "Delft");
    gUserCompany = {};
    EXPECT_EQ(gnNumRuns, 2);
    // The stored texts are checked too, as a round trip alone would not notice a changed name or
    // coding: true is "1" and false is "0".
    EXPECT_EQ(RawText(kSettings, "GinputConfirmMultiDelete"), "1");
    EXPECT_EQ(RawText(kSettings, "PrintSelectOutputGMemberForce"), "0");
}

TEST_F(RegistryTest, WithoutSaveRightOnlyProgramRecordIsWritten)
{
    reg().RegGetAll();
    // Only this one right is taken away; the others stay as they were.
    gUserRights = WithUserRight(gUserRights, urSaveDefaultSettings, false);
    gdGridXStep = 0.5;
    gUserCompany.sName = "Bouw BV";
    reg().RegPutAll();
    gUserCompany = {};
    // "<missing>" means that nothing was written at all, neither the changed step nor a default.
    EXPECT_EQ(RawText(kSettings, "GridXStep"), "<missing>");
    EXPECT_EQ(RawText("Software\\Quendal\\Company\\", "Name"), "<missing>");
    // The run count is saved even without the right, and stands at 1 after the single RegGetAll
    // above.
    EXPECT_EQ(RawText("Software\\Quendal\\Program\\", "NumRuns"), "1");
    EXPECT_EQ(RawText("Software\\Quendal\\Program\\", "VersionMinor"), "20");
}

TEST_F(RegistryTest, CompanyTextsAreCutToTheirLengthsWhenRead)
{
    const std::string key = "Software\\Quendal\\Company\\";
    TOswRegistry::SaveStringToRegistry(key, "Number", "1234567890");
    // The 64 letters and the two-byte character make 65 characters in 66 bytes. The cut falls
    // right after them: "xyz" is dropped and both bytes of the last character are kept.
    TOswRegistry::SaveStringToRegistry(key, "Name", std::string(64, 'n') + "\xC3\xAB" + "xyz");
    TOswRegistry::SaveStringToRegistry(key, "Phone", std::string(100, '1'));
    reg().RegGetAll();
    EXPECT_EQ(gUserCompany.sNumber, "123456789");
    EXPECT_EQ(gUserCompany.sName, std::string(64, 'n') + "\xC3\xAB") << "never half a character";
    EXPECT_EQ(gUserCompany.sPhone, std::string(80, '1'));
    // The city was not stored, so it reads as empty.
    EXPECT_EQ(gUserCompany.sCity, "");
    gUserCompany = {};
}

TEST_F(RegistryTest, FoldersFallBackToDefaults)
{
    const std::string oldHome = VekGetEnvVarValue("HOME");
    const std::string oldPublic = VekGetEnvVarValue("PUBLIC");
    const std::string oldProfile = VekGetEnvVarValue("USERPROFILE");
    const std::string home = folder + "/home";
    const std::string pub = folder + "/public";
    // HOME and PUBLIC point into the test's folder, so the default folders are worked out there
    // and not in the user's own directories.
    setenv("HOME", home.c_str(), 1);
    setenv("PUBLIC", pub.c_str(), 1);
    unsetenv("USERPROFILE");
    // This folder does not exist, so the stored setting is passed over and the base folder is
    // derived from PUBLIC.
    TOswRegistry::SaveStringToRegistry(kSettings, "BasisDirectory", folder + "/gone");
    reg().RegGetAll();
    EXPECT_EQ(gsDataDirectory, home + "/Documents/Ostra");
    EXPECT_EQ(gsBasisDirectory, pub + "/Documents/Ostra/Basis");
    // The test made no such folder itself: falling back to the default also creates it.
    EXPECT_TRUE(std::filesystem::is_directory(gsBasisDirectory));
    setenv("PUBLIC", oldPublic.c_str(), 1);
    setenv("USERPROFILE", oldProfile.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

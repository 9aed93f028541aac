// Tests of TConstruction: new project, counting, the range rule, header, load numbers and
// derived member values.
#include "ModelFixture.h"

#include "model/OswProfileLibrary.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// No setter runs before these checks, so they pin down what a new project holds. Changing a
// default in the initialisation has to be matched here.
TEST_F(ModelTest, NewProjectDefaults)
{
    for (int kind = 1; kind <= 7; ++kind)
        EXPECT_EQ(c.CGetNum(kind), 0) << kind;
    // Load cases are the exception among the counts: a new project already has one, so loads can
    // be entered in case 1 at once.
    EXPECT_EQ(c.CGetNum(ikLoadCase), 1);
    EXPECT_EQ(c.CGetNum(ikLoadCombination), 0);
    EXPECT_EQ(c.CGetLoadingName(1), "");

    TProbSpec h;
    c.CGetProbSpec(h);
    EXPECT_EQ(h.nNumLoadCases, 1);
    EXPECT_EQ(h.dGInputLimitX1, 0.0);
    EXPECT_EQ(h.dGInputLimitX2, 10.0);
    EXPECT_EQ(h.dGInputLimitY1, 0.0);
    EXPECT_EQ(h.dGInputLimitY2, 10.0);
    EXPECT_EQ(h.dGInputViewX2, 10.0);
    EXPECT_EQ(h.dGridXStep, 1.0);
    EXPECT_EQ(h.dGridYStep, 1.0);
    EXPECT_EQ(h.sDefaultMaterialName, "Staal");
    EXPECT_EQ(h.dDefaultMaterialEMod, 210000000.0);
    EXPECT_EQ(h.dDefaultMaterialSpecificMass, 8000.0);
    EXPECT_FALSE(h.bDrawYAxisUp);
    EXPECT_TRUE(h.bDrawNodeNrs && h.bDrawMemberNrs && h.bDrawNodeLoads && h.bDrawMemberLoads &&
                h.bDrawSupports && h.bDrawPrescDisps && h.bDrawMemberOrientation);
    EXPECT_EQ(h.nStartPageNr, 1);
    EXPECT_EQ(h.sProject, "");
    EXPECT_EQ(h.sOnderdeel, "");
    // Date 0.0 is day zero of the calendar used, which is why text 1 below reads 30-12-1899 and
    // not an empty string.
    EXPECT_EQ(h.dtCreated, 0.0);
    EXPECT_EQ(c.GetNumSnedes(), 10);

    EXPECT_TRUE(c.CGetProjectIsSaved());
    EXPECT_FALSE(c.CGetProjectCalculated());
    EXPECT_FALSE(c.CProjectIsOpen());
    EXPECT_EQ(c.CGetLimitsX2(), 10.0);
    EXPECT_EQ(c.CGetCurrentMember(), 1);
    EXPECT_EQ(c.SelectionGetNum(), 0);
    // The flags are indexed by member number from 1, up to the member capacity of 250.
    EXPECT_TRUE(gabDrawMemberDiagram[1] && gabDrawMemberDiagram[250]);

    EXPECT_EQ(c.CGetStringInfo(1), "30-12-1899");
    EXPECT_EQ(c.CGetStringInfo(10), "Staal");
    EXPECT_EQ(c.CGetStringInfo(11), "");
    // Text numbers without a text, here 0 and 11, give an empty string and no exception.
    EXPECT_EQ(c.CGetStringInfo(0), "");
}

TEST_F(ModelTest, NewProjectFollowsSettings)
{
    // The globals must be set before CFrameInit, which copies them into the new header. The model
    // was already initialised with other values, so the checks show that a second call replaces
    // them.
    gbDrawYReversed = true;
    gdDrawLimitsX2 = 20;
    gsDefaultMaterialName = std::string(90, 'b');
    gnMemberAnalysisSteps = 25;
    c.CFrameInit();
    EXPECT_TRUE(c.CGetDrawYAxisUp());
    EXPECT_EQ(c.GetProbSpec().dGInputLimitX2, 20.0);
    EXPECT_EQ(c.CGetLimitsX2(), 20.0);  // the limit copy follows the new header
    // The 90 characters given are cut to the 80 that a material name can hold, without an error.
    EXPECT_EQ(c.GetDefaultMaterialName().size(), 80u);
    EXPECT_EQ(c.GetNumSnedes(), 25);
}

TEST_F(ModelTest, CountingAndCapacities)
{
    // Indexed by item kind. Entry 0 only fills the place before kind 1, since the loop starts at
    // 1.
    const int caps[] = {0, 150, 250, 60, 60, 60, 300, 300, 9, 9};
    for (int kind = 1; kind <= 9; ++kind) {
        EXPECT_EQ(c.CGetMaxNum(kind), caps[kind]);
        // CSetNum returns the count now in force, and a count equal to the capacity is still
        // accepted.
        EXPECT_EQ(c.CSetNum(kind, caps[kind]), caps[kind]);
        EXPECT_EQ(c.CGetNum(kind), caps[kind]);
        // Above the capacity or below 0 is refused and the count stays.
        EXPECT_THROW(c.CSetNum(kind, caps[kind] + 1), EModelRangeError);
        EXPECT_THROW(c.CSetNum(kind, -1), EModelRangeError);
        EXPECT_EQ(c.CGetNum(kind), caps[kind]);
    }
    // An unknown kind is treated differently from a bad count: nothing is thrown, and even a
    // request for 5 items returns 0.
    for (int kind : {0, 10, -1}) {
        EXPECT_EQ(c.CGetMaxNum(kind), 0);
        EXPECT_EQ(c.CGetNum(kind), 0);
        EXPECT_EQ(c.CSetNum(kind, 5), 0);
    }
    // The counts set through CSetNum are the ones in the header, so both ways of reading them must
    // agree.
    EXPECT_EQ(c.GetProbSpec().nNumMembers, 250);
    EXPECT_EQ(c.GetProbSpec().nNumLoadCombinations, 9);
}

TEST_F(ModelTest, FreshCountShowsZeroedItems)
{
    c.CSetNum(ikNode, 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(c.CGetNodeX(i), 0.0);
}

// One row per accessor pair: set through the first item, then check items 0 and count + 1.
struct AccessorRow {
    const char* name;
    TItemKind kind;
    std::function<void(TConstruction&, int)> set;
    // Compares with the value that set writes, so the two functions of a row must use the same
    // constant.
    std::function<bool(const TConstruction&, int)> isSet;   // item holds the value set
    std::function<bool(const TConstruction&, int)> isZero;  // getter gives 0 / "" / false
};

// Builds the table for RangeRuleOnEveryAccessor. The three helpers turn a setter and getter pair
// into the functions of a row, so a new accessor needs just one line here to be tested against the
// range rule.
std::vector<AccessorRow> AccessorRows()
{
    std::vector<AccessorRow> rows;
    auto real = [&](const char* name, TItemKind kind, void (TConstruction::*set)(int, double),
                    double (TConstruction::*get)(int) const) {
        // The stored functions copy set and get, because these parameters are gone by the time the
        // row is used. The value 2.5 has an exact binary form, so it survives storage as a shorter
        // real and can be compared with ==.
        rows.push_back({name, kind, [=](TConstruction& m, int i) { (m.*set)(i, 2.5); },
                        [=](const TConstruction& m, int i) { return (m.*get)(i) == 2.5; },
                        [=](const TConstruction& m, int i) { return (m.*get)(i) == 0.0; }});
    };
    auto integer = [&](const char* name, TItemKind kind, void (TConstruction::*set)(int, int),
                       int (TConstruction::*get)(int) const) {
        rows.push_back({name, kind, [=](TConstruction& m, int i) { (m.*set)(i, 3); },
                        [=](const TConstruction& m, int i) { return (m.*get)(i) == 3; },
                        [=](const TConstruction& m, int i) { return (m.*get)(i) == 0; }});
    };
    auto text = [&](const char* name, TItemKind kind, void (TConstruction::*set)(int, const std::string&),
                    std::string (TConstruction::*get)(int) const) {
        rows.push_back({name, kind, [=](TConstruction& m, int i) { (m.*set)(i, "abc"); },
                        [=](const TConstruction& m, int i) { return (m.*get)(i) == "abc"; },
                        [=](const TConstruction& m, int i) { return (m.*get)(i).empty(); }});
    };
    using C = TConstruction;
    real("NodeX", ikNode, &C::CSetNodeX, &C::CGetNodeX);
    real("NodeY", ikNode, &C::CSetNodeY, &C::CGetNodeY);
    integer("MemberStart", ikMember, &C::CSetMemberStartNode, &C::CGetMemberStartNode);
    integer("MemberEnd", ikMember, &C::CSetMemberEndNode, &C::CGetMemberEndNode);
    integer("MemberType", ikMember, &C::CSetMemberType, &C::CGetMemberType);
    integer("MemberProfileNr", ikMember, &C::CSetMemberProfileNr, &C::CGetMemberProfileNr);
    text("MemberProfileName", ikMember, &C::CSetMemberProfileName, &C::CGetMemberProfileName);
    real("SectionE", ikSection, &C::CSetSectionE, &C::CGetSectionE);
    text("SectionName", ikSection, &C::CSetSectionName, &C::CGetSectionName);
    real("SectionA", ikSection, &C::CSetSectionA, &C::CGetSectionA);
    real("SectionI", ikSection, &C::CSetSectionI, &C::CGetSectionI);
    real("SectionW", ikSection, &C::CSetSectionW, &C::CGetSectionW);
    text("SectionMaterial", ikSection, &C::CSetSectionMaterialName, &C::CGetSectionMaterialName);
    real("SectionSM", ikSection, &C::CSetSectionSW, &C::CGetSectionSM);
    integer("SectionAxis", ikSection, &C::CSetSectionAxis, &C::CGetSectionAxis);
    integer("SupportNode", ikSupport, &C::CSetSupportNode, &C::CGetSupportNode);
    integer("SupportType", ikSupport, &C::CSetSupportType, &C::CGetSupportType);
    integer("PrescDispNode", ikPrescDisp, &C::CSetPrescDispNode, &C::CGetPrescDispNode);
    integer("PrescDispType", ikPrescDisp, &C::CSetPrescDispType, &C::CGetPrescDispType);
    real("PrescDispValue", ikPrescDisp, &C::CSetPrescDispValue, &C::CGetPrescDispValue);
    integer("NodeLoadLCase", ikNodeLoad, &C::CSetNodeLoadLCase, &C::CGetNodeLoadLCase);
    integer("NodeLoadNode", ikNodeLoad, &C::CSetNodeLoadNode, &C::CGetNodeLoadNode);
    integer("NodeLoadType", ikNodeLoad, &C::CSetNodeLoadType, &C::CGetNodeLoadType);
    real("NodeLoadValue", ikNodeLoad, &C::CSetNodeLoadValue, &C::CGetNodeLoadValue);
    integer("MemberLoadLCase", ikMemberLoad, &C::CSetMemberLoadLCase, &C::CGetMemberLoadLCase);
    integer("MemberLoadMember", ikMemberLoad, &C::CSetMemberLoadMember, &C::CGetMemberLoadMember);
    integer("MemberLoadType", ikMemberLoad, &C::CSetMemberLoadType, &C::CGetMemberLoadType);
    real("MemberLoadPlace1", ikMemberLoad, &C::CSetMemberLoadPlace1, &C::CGetMemberLoadPlace1);
    real("MemberLoadValue1", ikMemberLoad, &C::CSetMemberLoadValue1, &C::CGetMemberLoadValue1);
    real("MemberLoadPlace2", ikMemberLoad, &C::CSetMemberLoadPlace2, &C::CGetMemberLoadPlace2);
    real("MemberLoadValue2", ikMemberLoad, &C::CSetMemberLoadValue2, &C::CGetMemberLoadValue2);
    real("MemberLoadFieldWidth", ikMemberLoad, &C::CSetMemberLoadFieldWidth, &C::CGetMemberLoadFieldWidth);
    real("MemberLoadFieldLoad", ikMemberLoad, &C::CSetMemberLoadFieldLoad, &C::CGetMemberLoadFieldLoad);
    text("MemberLoadStandardName", ikMemberLoad, &C::CSetMemberLoadStandardLoadName,
         &C::CGetMemberLoadStandardLoadName);
    // The only yes/no accessor pair, written out in full because the helpers cover real, integer
    // and text values only.
    rows.push_back({"MemberLoadUsesFieldWidth", ikMemberLoad,
                    [](TConstruction& m, int i) { m.CSetMemberLoadUsesFieldWidth(i, true); },
                    [](const TConstruction& m, int i) { return m.CGetMemberLoadUsesFieldWidth(i); },
                    [](const TConstruction& m, int i) { return !m.CGetMemberLoadUsesFieldWidth(i); }});
    return rows;
}

TEST_F(ModelTest, RangeRuleOnEveryAccessor)
{
    for (const AccessorRow& r : AccessorRows()) {
        SCOPED_TRACE(r.name);
        // Several rows share an item kind, and lowering a count does not erase values. Starting
        // each row from a new project keeps values of earlier rows out of the checks for zero.
        c.CFrameInit();
        c.CSetNum(r.kind, 2);
        // In range: stored and read back.
        r.set(c, 2);
        EXPECT_TRUE(r.isSet(c, 2));
        // Outside 1..count: setters do nothing, getters give zero.
        for (int i : {0, -1, 3, c.CGetMaxNum(r.kind) + 1, 100000}) {
            r.set(c, i);
            EXPECT_TRUE(r.isZero(c, i)) << i;
        }
        // Lowering the count hides the item; raising it again shows the old value.
        c.CSetNum(r.kind, 1);
        EXPECT_TRUE(r.isZero(c, 2));
        r.set(c, 2);
        c.CSetNum(r.kind, 2);
        EXPECT_TRUE(r.isSet(c, 2));
    }
}

// A value that cannot be stored throws and leaves the old one in place, unlike a wrong item
// number, which is ignored silently.
TEST_F(ModelTest, StoresThatDoNotFitAreRefused)
{
    AddNode(1, 2);
    AddMember(1, 1);
    EXPECT_THROW(c.CSetNodeX(1, 1e300), EModelRangeError);
    EXPECT_THROW(c.CSetNodeY(1, std::nan("")), EModelRangeError);
    EXPECT_EQ(c.CGetNodeX(1), 1.0);
    EXPECT_EQ(c.CGetNodeY(1), 2.0);
    // Node numbers are held in 16 bits, from -32768 to 32767, so 40000 is refused instead of
    // wrapping round to a negative number.
    EXPECT_THROW(c.CSetMemberStartNode(1, 40000), EModelRangeError);
    EXPECT_THROW(c.CSetMemberEndNode(1, -40000), EModelRangeError);
    EXPECT_EQ(c.CGetMemberStartNode(1), 1);
    // The lowest 16-bit value is accepted although no such node exists. The setter tests only
    // whether the number fits; whether the node exists is a matter for the input check.
    c.CSetMemberEndNode(1, -32768);
    EXPECT_EQ(c.CGetMemberEndNode(1), -32768);
    // A node x of 0.1 reads back as the nearest 6-byte real.
    c.CSetNodeX(1, 0.1);
    // The expected value goes through the same conversion, so an exact comparison is right here.
    // The next check proves that rounding really took place.
    EXPECT_EQ(c.CGetNodeX(1), Real48::FromDouble(0.1).ToDouble());
    EXPECT_NE(c.CGetNodeX(1), 0.1);
}

TEST_F(ModelTest, TextsAreCutByCharacters)
{
    c.CSetNum(ikMember, 1);
    c.CSetNum(ikSection, 1);
    c.CSetMemberProfileName(1, "ABCDEFGHIJKLMNOPQRST");
    // Profile and section names keep 15 characters, the longer texts below 80. Excess is dropped
    // without an exception, unlike numbers that do not fit.
    EXPECT_EQ(c.CGetMemberProfileName(1), "ABCDEFGHIJKLMNO");
    c.CSetSectionMaterialName(1, std::string(100, 'x'));
    EXPECT_EQ(c.CGetSectionMaterialName(1).size(), 80u);
    // Fifteen characters of which some take two bytes: never split a character.
    c.CSetSectionName(1, "ééééééééééééééééé");
    EXPECT_EQ(c.CGetSectionName(1), "ééééééééééééééé");
    // Names are indexed by load number: 1 to 9 for load cases and 10 to 18 for combinations, so 18
    // is the last one that can hold a name.
    c.CSetLoadingName(18, std::string(81, 'n'));
    EXPECT_EQ(c.CGetLoadingName(18).size(), 80u);
    c.CSetFilename(std::string(200, 'f'));
    EXPECT_EQ(c.CGetFileName().size(), 80u);
}

TEST_F(ModelTest, ProbSpecCountsAndLimits)
{
    TProbSpec h = c.GetProbSpec();
    h.nNumNodes = 7;
    h.dGInputLimitX1 = -5;
    h.dGInputLimitY2 = 30;
    c.CSetProbSpec(h);
    // Storing a header also sets the item counts and the separate copy of the drawing limits, so
    // all of them have to stay in step.
    EXPECT_EQ(c.CGetNum(ikNode), 7);
    EXPECT_EQ(c.CGetLimitsX1(), -5.0);
    EXPECT_EQ(c.CGetLimitsY2(), 30.0);

    // A header whose count exceeds the capacity is refused as a whole.
    TProbSpec bad = h;
    // This node count is valid by itself. That it still reads 7 afterwards shows that the whole
    // header is tested before any part of it is stored.
    bad.nNumNodes = 3;
    bad.nNumMembers = 251;
    bad.sProject = "changed";
    EXPECT_THROW(c.CSetProbSpec(bad), EModelRangeError);
    EXPECT_EQ(c.CGetNum(ikNode), 7);
    EXPECT_EQ(c.GetProbSpec().sProject, "");
    // With the member count valid again, the infinite limit is the only reason left to refuse the
    // header.
    bad.nNumMembers = 0;
    bad.dGInputLimitX2 = std::numeric_limits<double>::infinity();
    EXPECT_THROW(c.CSetProbSpec(bad), EModelRangeError);
    EXPECT_EQ(c.CGetNum(ikNode), 7);
}

TEST_F(ModelTest, FlagsAndProjectChanged)
{
    // The flags are first set to true so that the effect of CProjectChanged is visible. It clears
    // the calculated, saved and page list flags but leaves the project open.
    c.CSetProjectCalculated(true);
    c.CSetPageListValid(true);
    c.CSetProjectIsOpen(true);
    c.CProjectChanged();
    EXPECT_FALSE(c.CGetProjectCalculated());
    EXPECT_FALSE(c.CGetProjectIsSaved());
    EXPECT_FALSE(c.GetPageList()->bValid);
    EXPECT_TRUE(c.CProjectIsOpen());
}

// Load numbers have a gap and indexes do not. Combinations always start at load number 10, while
// their indexes follow directly after the load cases in use: with 3 cases, load number 10 becomes
// index 3 + 1 = 4.
TEST_F(ModelTest, LoadNumbersAndIndexes)
{
    c.CSetNum(ikLoadCase, 3);
    c.CSetNum(ikLoadCombination, 2);
    const struct {
        int loadNum, index;
    } rows[] = {{1, 1}, {2, 2}, {3, 3}, {10, 4}, {11, 5}};
    for (const auto& r : rows) {
        EXPECT_EQ(c.LoadNumToIndex(r.loadNum), r.index) << r.loadNum;
        EXPECT_EQ(c.IndexToLoadNum(r.index), r.loadNum) << r.index;
    }
}

// The quantity depends on both the load kind and the field width flag: kind 1 gives 14 without
// field width and 25 with it. Kinds outside 1 to 11 give -1, which callers must not use as an
// index.
TEST_F(ModelTest, MemberLoadUnitQuantities)
{
    const struct {
        bool fieldWidth;
        int kind, q;
    } rows[] = {{false, 1, 14}, {false, 2, 15}, {false, 5, 15}, {false, 6, 16}, {false, 11, 16},
                {true, 1, 25},  {true, 3, 26},  {true, 9, 27},  {false, 12, -1}, {true, 0, -1}};
    for (const auto& r : rows)
        EXPECT_EQ(c.GetUnitIndexMemberLoad(r.fieldWidth, r.kind), r.q) << r.kind << " " << r.fieldWidth;
}

TEST_F(ModelTest, CombinationFactorsAndLoadTitles)
{
    c.CSetNum(ikLoadCase, 2);
    c.CSetNum(ikLoadCombination, 1);
    c.CSetLoadingCombinationFactor(1, 2, 1.35);
    // Both indexes are tested against the current counts. A factor outside them is dropped without
    // an exception and reads back as 0.
    c.CSetLoadingCombinationFactor(2, 1, 9);  // combination 2 does not exist
    c.CSetLoadingCombinationFactor(1, 3, 9);  // load case 3 does not exist
    // The factor is compared with a small tolerance because 1.35 has no exact binary form and may
    // be rounded when stored.
    EXPECT_NEAR(c.CGetLoadingCombinationFactor(1, 2), 1.35, 1e-11);
    EXPECT_EQ(c.CGetLoadingCombinationFactor(2, 1), 0.0);
    EXPECT_EQ(c.CGetLoadingCombinationFactor(1, 3), 0.0);

    AddNode(0, 0);
    AddNode(1, 0);
    AddMember(1, 2);
    const int ml = AddMemberLoad(2, 1, 3, 0.5, 10);
    // The load belongs to case 2, so it counts fully there and not at all in case 3. Load number
    // 10 is combination 1, which gives the factor that combination holds for case 2.
    EXPECT_EQ(c.CGetMemberLoadLCaseFactor(ml, 2), 1.0);
    EXPECT_EQ(c.CGetMemberLoadLCaseFactor(ml, 3), 0.0);
    EXPECT_NEAR(c.CGetMemberLoadLCaseFactor(ml, 10), 1.35, 1e-11);

    EXPECT_EQ(c.CGetLoadNumTitle(10), "Belasting combinatie 1.");
    // A name of spaces only counts as no name, so the title keeps its long form. A real name
    // switches to the short prefix BC, or BG for a load case.
    c.CSetLoadingName(10, "  ");
    EXPECT_EQ(c.CGetLoadNumTitle(10), "Belasting combinatie 1.");
    c.CSetLoadingName(10, "Uiterste");
    EXPECT_EQ(c.CGetLoadNumTitle(10), "BC 1: Uiterste.");
    EXPECT_EQ(c.CGetLoadNumTitle(2), "Belastinggeval 2.");
    c.CSetLoadingName(2, "Wind");
    EXPECT_EQ(c.CGetLoadNumTitle(2), "BG 2: Wind.");
    EXPECT_EQ(c.CGetLoadingName(0), "");
    EXPECT_EQ(c.CGetLoadingName(19), "");
}

// Knows a single profile, so the tests need no library data. An unknown name returns false and
// leaves p untouched.
class FakeProfileLibrary : public TOswProfileLibrary {
public:
    bool GenerateProfileNrs(TConstruction&, bool) override { return true; }
    void RestoreMPr(TConstruction&) override {}
    bool GetProfile(const std::string& name, TProfile& p) override
    {
        if (name != "IPE 300")
            return false;
        p = TProfile{"IPE 300", "", 53.8e-4, 8356e-8, 557e-6};
        return true;
    }
};

TEST_F(ModelTest, MemberPropertiesFromSectionOrLibrary)
{
    AddNode(0, 0);
    AddNode(3, 4);
    const int m = AddMember(1, 2);
    EXPECT_EQ(c.CGetMemberLength(m), 5.0);
    c.CSetMemberProfileName(m, "IPE 300");

    // Without a library no library profile can be read.
    gpProfileLibrary = nullptr;
    // The area exists only in the library, so the missing library is an error here, while the
    // modulus comes from the default material of the header.
    EXPECT_THROW(c.CGetMemberA(m), EProfileLibError);
    EXPECT_EQ(c.CGetMemberE(m), 210000000.0);  // default modulus needs no library

    FakeProfileLibrary lib;
    gpProfileLibrary = &lib;
    EXPECT_EQ(c.CGetMemberA(m), 53.8e-4);
    EXPECT_EQ(c.CGetMemberI(m), 8356e-8);
    EXPECT_EQ(c.CGetMemberW(m), 557e-6);
    EXPECT_EQ(c.CGetMemberProfile(m), "IPE 300");
    // A name unknown to an available library gives 0 and does not throw, unlike a missing library.
    c.CSetMemberProfileName(m, "HEA 100");
    EXPECT_EQ(c.CGetMemberA(m), 0.0);
    // The global points to a local object and must be cleared before that object goes out of
    // scope. It also shows that the section checks below work without a library.
    gpProfileLibrary = nullptr;

    // With a section the section's values count; a section above the count reads its row.
    c.CSetNum(ikSection, 1);
    c.CSetSectionE(1, 7e7);
    c.CSetSectionA(1, 0.5);
    c.CSetMemberProfileNr(m, 1);
    EXPECT_EQ(c.CGetMemberE(m), 7e7);
    EXPECT_EQ(c.CGetMemberA(m), 0.5);
    EXPECT_EQ(c.CGetMemberProfile(m), "1");
    // Only one section is counted, but row 60 still lies inside the table and was never filled, so
    // its area reads as 0.
    c.CSetMemberProfileNr(m, 60);
    EXPECT_EQ(c.CGetMemberA(m), 0.0);
    // A section number above 60 is refused, never read past the table.
    c.CSetMemberProfileNr(m, 61);
    EXPECT_THROW(c.CGetMemberE(m), EModelRangeError);
    EXPECT_THROW(c.CGetMemberW(m), EModelRangeError);
    EXPECT_EQ(c.CGetMemberE(0), 0.0);
}

TEST_F(ModelTest, MemberLengthWithBadEnds)
{
    AddNode(0, 0);
    const int m = AddMember(1, 1);
    EXPECT_EQ(c.CGetMemberLength(m), 0.0);
    TLocalMemberData d;
    c.SetLocalMember(m, d);
    // SetLocalMember puts 1 in place of a zero length, whereas CGetMemberLength reports the 0
    // itself. Code that needs to detect such a member should ask the latter.
    EXPECT_EQ(d.dLength, 1.0);
    c.CSetMemberEndNode(m, 2);  // node 2 does not exist
    EXPECT_EQ(c.CGetMemberLength(m), 0.0);
    // The struct is reused on purpose: for a member that does not exist, the earlier contents must
    // be overwritten with zero coordinates and length 1.
    c.SetLocalMember(99, d);
    EXPECT_EQ(d.dX1, 0.0);
    EXPECT_EQ(d.dLength, 1.0);
}

TEST_F(ModelTest, MemberGeometry)
{
    AddNode(1, 1);
    AddNode(1, 5);  // vertical member of length 4
    const int m = AddMember(1, 2);
    double place = 0.5, offset = 1.0;
    // Both arguments are input and output: a relative place and a local offset go in, world x and
    // y come out. Place 0.5 of length 4 gives y = 1 + 2 = 3, and offset 1 towards -x gives x = 1 -
    // 1 = 0.
    c.RelLocalToWorld(m, place, offset);
    EXPECT_DOUBLE_EQ(place, 0.0);  // local y points to -x
    EXPECT_DOUBLE_EQ(offset, 3.0);

    EXPECT_EQ(c.GetPlaceOnMember(m, 1, 1), 0.0);
    EXPECT_EQ(c.GetPlaceOnMember(m, 1, 3), 0.5);
    // The result is a fraction of the length, held within 0 to 1. Here (9 - 1) / 4 = 2 becomes 1,
    // while y = 3 above gives (3 - 1) / 4 = 0.5.
    EXPECT_EQ(c.GetPlaceOnMember(m, 1, 9), 1.0);
    // NaN passes ordinary limit comparisons unnoticed, so this case needs its own check; the start
    // of the member is returned.
    EXPECT_EQ(c.GetPlaceOnMember(m, std::nan(""), 2), 0.0);
}

TEST_F(ModelTest, SectionLookupByName)
{
    c.CSetNum(ikSection, 3);
    c.CSetSectionName(1, "HEA 100");
    c.CSetSectionName(2, "  Ipe 300\t");
    c.CSetSectionName(3, "IPE 300");
    // Case and surrounding white space are ignored in both the stored and the given name. Sections
    // 2 and 3 both match, and the lowest number wins. 0 means not found.
    EXPECT_EQ(c.CGetSectionNumberOnName("ipe 300"), 2);
    EXPECT_EQ(c.CGetSectionNumberOnName(" HEA 100 "), 1);
    EXPECT_EQ(c.CGetSectionNumberOnName("HEB 100"), 0);
}

TEST_F(ModelTest, CurrentMemberIsClamped)
{
    c.CSetCurrentMember(5);
    // The current member is never below 1, even in an empty model, so code using it must still
    // check the member count.
    EXPECT_EQ(c.CGetCurrentMember(), 1);  // no members
    c.CSetNum(ikMember, 4);
    const struct {
        int given, stored;
    } rows[] = {{3, 3}, {0, 1}, {-7, 1}, {9, 4}, {4, 4}, {1, 1}};
    for (const auto& r : rows) {
        c.CSetCurrentMember(r.given);
        EXPECT_EQ(c.CGetCurrentMember(), r.stored) << r.given;
    }
}

TEST_F(ModelTest, HeaderTexts)
{
    TProbSpec h = c.GetProbSpec();
    // Dates are days since 30-12-1899 with the time as a fraction. The .75 does not show in the
    // text, and 1.0 is the day after day zero.
    h.dtCreated = 45000.75;  // 15 March 2023, evening
    h.dtChanged = 1.0;
    h.sFileName = "frame.OSW";
    h.sProject = "Hal";
    h.sOnderdeel = "Spant";
    h.sUserCreated = "an";
    h.sUserChanged = "bo";
    h.sRevision = "Rev B";
    h.sCreatedWithProgram = "Ostra";
    c.CSetProbSpec(h);
    const char* expected[] = {"", "15-03-2023", "31-12-1899", "frame.OSW", "Hal", "Spant", "an", "bo", "Rev B", "Ostra"};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(c.CGetStringInfo(n), expected[n]) << n;
    // The format is read when the text is requested, so a new setting takes effect without storing
    // the header again. Single letters drop the leading zero, giving 3 for March.
    gsDateFormat = "d/M/yy";
    EXPECT_EQ(c.CGetStringInfo(1), "15/3/23");
}

TEST_F(ModelTest, FrameLegendTexts)
{
    TProbSpec h = c.GetProbSpec();
    h.sProject = std::string(70, 'p');
    h.sOnderdeel = "Dak";
    c.CSetProbSpec(h);
    c.SetFrameLegendTextFromProbSpec();
    EXPECT_EQ(gasFrameLegendText[14], "Dak");
    // The header holds the full 70 characters; the cut to 50 is made only for the legend line.
    EXPECT_EQ(gasFrameLegendText[15], std::string(50, 'p'));
    EXPECT_EQ(gasFrameLegendText[10].size(), 10u);  // dd-mm-yyyy
}

}  // namespace

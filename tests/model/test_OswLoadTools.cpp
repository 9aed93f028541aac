// Own-weight load tool: weight per length, loads appended, skipped members and the table limit.
#include "ModelFixture.h"

#include "model/OswLoadTools.h"
#include "model/OswProfileLibrary.h"

namespace {

// Knows one profile with an area of 0.00285, so that the expected weights can be worked out by
// hand and do not depend on a real profile table.
class OneProfileLibrary : public TOswProfileLibrary {
public:
    bool GenerateProfileNrs(TConstruction&, bool) override { return true; }
    void RestoreMPr(TConstruction&) override {}
    bool GetProfile(const std::string& name, TProfile& p) override
    {
        // For another name the answer is false and p is left as it was, which the tool must treat
        // as a member without values.
        if (name != "HEA 100")
            return false;
        p = TProfile{"HEA 100", "", 0.00285, 0, 0};
        return true;
    }
};

// Prepares a project with two nodes 4 apart and installs the small library through the global
// pointer.
class LoadToolsTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        gpProfileLibrary = &lib;
        AddNode(0, 0);
        AddNode(4, 0);
    }
    // The library is a member of the fixture, so the global pointer would dangle after the test if
    // it were not cleared here.
    void TearDown() override { gpProfileLibrary = nullptr; }
    // Reads the whole specification, changes one flag and writes it back, so the other settings
    // keep their values.
    void SetYUp(bool up)
    {
        TProbSpec s;
        c.CGetProbSpec(s);
        s.bDrawYAxisUp = up;
        c.CSetProbSpec(s);
    }
    // Sets a profile name and no section number, so the weight has to come from the library.
    int LibraryMember(const std::string& name)
    {
        const int m = AddMember(1, 2);
        c.CSetMemberProfileName(m, name);
        return m;
    }
    OneProfileLibrary lib;
};

}  // namespace

// 0.00285 * 7850 = 22.3725, times 9.81 = 219.474225, divided by 1000 = 0.219474225.
TEST(LoadTools, CalculateWeight)
{
    EXPECT_NEAR(TOswCalculateMemberWeight::CalculateWeight(0.00285, 7850), 0.219474225, 1e-12);
    EXPECT_EQ(TOswCalculateMemberWeight::CalculateWeight(0, 7850), 0.0);
}

TEST_F(LoadToolsTest, LibraryProfileYAxisUp)
{
    SetYUp(true);
    const int m = LibraryMember("HEA 100");
    // Marked as saved first, so that the check at the end proves that adding a load clears the
    // mark.
    c.CSetProjectIsSaved(true);
    const auto r = TOswAddMemberWeights::Execute(c, {m}, 2, "Eigen gewicht", 7850);
    ASSERT_EQ(r.added, 1);
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 1);
    EXPECT_EQ(c.CGetMemberLoadLCase(1), 2);
    EXPECT_EQ(c.CGetMemberLoadMember(1), m);
    EXPECT_EQ(c.CGetMemberLoadType(1), 9);
    EXPECT_EQ(c.CGetMemberLoadPlace1(1), 0.0);
    // Places 0 and 1 on a member of length 4, with equal values at both, show that places are
    // fractions of the length and that the load is uniform.
    EXPECT_EQ(c.CGetMemberLoadPlace2(1), 1.0);
    // With the Y axis pointing up, a downward weight is negative; the next test has the axis down
    // and expects a positive value.
    EXPECT_NEAR(c.CGetMemberLoadValue1(1), -0.219474225, 1e-12);
    EXPECT_NEAR(c.CGetMemberLoadValue2(1), -0.219474225, 1e-12);
    EXPECT_EQ(c.CGetMemberLoadStandardLoadName(1), "Eigen gewicht");
    EXPECT_FALSE(c.CGetProjectIsSaved());
}

TEST_F(LoadToolsTest, SectionValuesAndSkippedMembers)
{
    SetYUp(false);
    c.CSetNum(ikSection, 2);
    c.CSetSectionA(1, 0.01);
    c.CSetSectionSW(1, 0);       // uses the default specific mass
    c.CSetSectionA(2, 0.0);      // no area: no load
    c.CSetSectionSW(2, 2500);
    const int withDefault = AddMember(1, 2);
    c.CSetMemberProfileNr(withDefault, 1);
    const int noArea = AddMember(1, 2);
    c.CSetMemberProfileNr(noArea, 2);
    const int unknown = LibraryMember("XYZ 1");
    c.CSetProjectIsSaved(true);

    // Number 0 refers to no member and is reported with the members lacking values instead of
    // stopping the run. The single load is 0.01 * 7850 * 0.00981 = 0.770085.
    const auto r = TOswAddMemberWeights::Execute(c, {withDefault, noArea, unknown, 0}, 1, "G", 7850);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.skippedNoValues, (std::vector<int>{noArea, unknown, 0}));
    EXPECT_TRUE(r.skippedFull.empty());
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 1);
    EXPECT_NEAR(c.CGetMemberLoadValue1(1), 0.01 * 7850 * 9.81e-3, 1e-12);
    EXPECT_TRUE(OswMemberWeightsFullMessage(r).empty());

    // Nothing added: the project stays saved.
    c.CSetProjectIsSaved(true);
    EXPECT_EQ(TOswAddMemberWeights::Execute(c, {noArea}, 1, "G", 7850).added, 0);
    EXPECT_TRUE(c.CGetProjectIsSaved());
}

TEST_F(LoadToolsTest, StopsAtTableCapacityAndNamesTheRest)
{
    const int max = c.CGetMaxNum(ikMemberLoad);
    const int m1 = LibraryMember("HEA 100");
    const int m2 = LibraryMember("HEA 100");
    const int m3 = LibraryMember("HEA 100");
    // Leaves exactly one free place in the table.
    for (int i = 0; i < max - 1; ++i)
        AddMemberLoad(1, m1, 1, 0, 1);

    const auto r = TOswAddMemberWeights::Execute(c, {m1, m2, m3}, 1, "G", 7850);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(c.CGetNum(ikMemberLoad), max);
    EXPECT_EQ(c.CGetMemberLoadMember(max), m1);
    // Members that found the table full are kept apart from those without values, because only the
    // former appear in the message.
    EXPECT_EQ(r.skippedFull, (std::vector<int>{m2, m3}));
    EXPECT_EQ(OswMemberWeightsFullMessage(r),
              "Maximum aantal staafbelastingen bereikt; geen eigen gewicht voor staven 2, 3.");
}

// Tests of the result tables: member blocks per load number, range errors and the queries.
#include "ModelFixture.h"

#include <functional>

namespace {

// Gives each test three nodes in a row on the x axis, two members joining them, 2 load cases and 1
// combination. Load cases take load numbers 1 to 9 and combinations 10 to 18, so the loads that
// exist here are 1, 2 and 10. The tests below write results through the setters and read them
// back; nothing is calculated.
class ResultsTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        AddNode(0, 0);
        AddNode(1, 0);
        AddNode(2, 0);
        AddMember(1, 2);
        AddMember(2, 3);
        c.CSetNum(ikLoadCase, 2);
        c.CSetNum(ikLoadCombination, 1);
    }
};

TEST_F(ResultsTest, MemberBlocksOnlyForExistingLoads)
{
    // Blocks are made for the counts at the time of this call: 2 members, and load numbers 1, 2
    // and 10. Combination 1 is load 9 + 1 = 10, which is why 3 to 9 stay without blocks.
    ASSERT_TRUE(c.CreateMemf());
    for (int ln = 1; ln <= 18; ++ln)
        EXPECT_EQ(c.HasMemf(ln), ln == 1 || ln == 2 || ln == 10) << ln;

    c.CSetLMemForceT1(10, 2, -12.5);
    EXPECT_EQ(c.CGetLMemForceT1(10, 2), -12.5);
    c.CSetMaxMMaxValue(2, 1, 8);
    EXPECT_EQ(c.CGetMaxMMaxValue(2, 1), 8.0);

    // A load number without blocks and a member outside the count read 0 and ignore writes.
    c.CSetLMemForceN1(3, 1, 5);
    EXPECT_EQ(c.CGetLMemForceN1(3, 1), 0.0);
    c.CSetLMemForceN1(1, 3, 5);
    EXPECT_EQ(c.CGetLMemForceN1(1, 3), 0.0);
    c.CSetMaxMMinPlace(11, 1, 0.5);
    EXPECT_EQ(c.CGetMaxMMinPlace(11, 1), 0.0);

    // A member added after the blocks were made is outside them: never past the block.
    AddMember(1, 3);
    c.CSetLMemForceD1(1, 3, 7);
    EXPECT_EQ(c.CGetLMemForceD1(1, 3), 0.0);
    c.CSetMaxMMinValue(1, 3, 7);
    EXPECT_EQ(c.CGetMaxMMinValue(1, 3), 0.0);

    // Once the blocks are gone a read gives 0 again, just as for a load number that never had any.
    c.CDisposeMemf();
    EXPECT_FALSE(c.HasMemf(1));
    EXPECT_EQ(c.CGetLMemForceT1(10, 2), 0.0);
}

// An index outside the fixed size of a table throws, whereas an index inside the table but beyond
// the current counts reads 0 and ignores writes.
TEST_F(ResultsTest, IndexesOutsideTablesAreRangeErrors)
{
    c.CreateMemf();
    using C = TConstruction;
    // The index rows lie just past a limit: loads 1 to 18, displacement entries 1 to 450, supports
    // 1 to 60, members 1 to 250. The section table counts from 0, with rows 0 to 101 and columns 0
    // to 6, so its lower miss is -1. The last row has valid indexes but a value too large to
    // store.
    const struct {
        const char* name;
        std::function<void(C&)> call;
    } rows[] = {
        {"displacement_load_0", [](C& m) { m.CGetDisplacement(0, 1); }},
        {"displacement_load_19", [](C& m) { m.CSetDisplacement(19, 1, 1); }},
        {"displacement_entry_451", [](C& m) { m.CGetDisplacement(1, 451); }},
        {"displacement_entry_0", [](C& m) { m.CSetDisplacement(1, 0, 1); }},
        {"support_61", [](C& m) { m.CGetSupportForceRX(1, 61); }},
        {"support_0", [](C& m) { m.CSetSupportForceRM(1, 0, 1); }},
        {"presc_disp_61", [](C& m) { m.CSetPrescDispForce(1, 61, 1); }},
        {"memforce_load_19", [](C& m) { m.CGetLMemForceN2(19, 1); }},
        {"maxm_member_251", [](C& m) { m.CGetMaxMMaxPlace(1, 251); }},
        {"maxm_member_0", [](C& m) { m.CSetMaxMMaxPlace(1, 0, 1); }},
        {"absmax_load_0", [](C& m) { m.CSetAbsMaxM(0, 1); }},
        {"wsnede_row_102", [](C& m) { m.CGetWSnede(102, 0); }},
        {"wsnede_col_7", [](C& m) { m.CSetWSnede(0, 7, 1); }},
        {"wsnede_row_minus_1", [](C& m) { m.CSetWSnede(-1, 0, 1); }},
        {"overflow", [](C& m) { m.CSetDisplacement(1, 1, 1e200); }},
    };
    for (const auto& r : rows)
        EXPECT_THROW(r.call(c), EModelRangeError) << r.name;

    // Support and prescribed-displacement results are bounded by their tables, not the counts.
    c.CSetSupportForceRY(18, 60, 3);
    EXPECT_EQ(c.CGetSupportForceRY(18, 60), 3.0);
    c.CSetDisplacement(18, 450, -0.25);
    EXPECT_EQ(c.CGetDisplacement(18, 450), -0.25);
}

TEST_F(ResultsTest, ClearResultsAndPrimaryForces)
{
    // The model now has exactly one member load, so primary forces can be kept for load 1 and not
    // for load 2.
    AddMemberLoad(1, 1, 2, 0.5, 1);
    c.CSetDisplacement(2, 4, 1.5);
    c.CSetSupportForceRX(1, 1, 2);
    c.CSetPrescDispForce(1, 1, 2);
    c.CSetPrimFrcT2(1, 4);
    c.CSetPrimFrcT2(2, 4);  // member load 2 does not exist
    EXPECT_EQ(c.CGetPrimFrcT2(1), 4.0);
    EXPECT_EQ(c.CGetPrimFrcT2(2), 0.0);
    c.CreateMemf();
    // Clearing also drops the member blocks, so CreateMemf has to run again before member results
    // can be stored.
    c.CClearResults();
    EXPECT_EQ(c.CGetDisplacement(2, 4), 0.0);
    EXPECT_EQ(c.CGetSupportForceRX(1, 1), 0.0);
    EXPECT_EQ(c.CGetPrescDispForce(1, 1), 0.0);
    EXPECT_EQ(c.CGetPrimFrcT2(1), 0.0);
    EXPECT_FALSE(c.HasMemf(1));

    // The absolute maxima have a clearing call of their own; 18 is the last load number.
    c.CSetAbsMaxN(18, 3);
    c.CClearAbsMaxValues();
    EXPECT_EQ(c.CGetAbsMaxN(18), 0.0);
}

TEST_F(ResultsTest, MemberSectionTable)
{
    // A value in the last row and column shows that clearing wipes the whole table, not just the
    // rows about to be filled.
    c.CSetWSnede(101, 6, 9);
    // Column 0 receives the relative place of each section, row / 4: 0, 0.25, 0.5, 0.75 and 1.
    // From row 5 on it stays 0.
    c.CClearWSnedes(4);
    EXPECT_EQ(c.CGetWSnede(0, 0), 0.0);
    EXPECT_EQ(c.CGetWSnede(1, 0), 0.25);
    EXPECT_EQ(c.CGetWSnede(4, 0), 1.0);
    EXPECT_EQ(c.CGetWSnede(5, 0), 0.0);
    EXPECT_EQ(c.CGetWSnede(101, 6), 0.0);
    // 500 is cut to 101, so row 101 holds 101 / 101 = 1 and nothing is written beyond it.
    c.CClearWSnedes(500);  // at most 101 sections
    EXPECT_EQ(c.CGetWSnede(101, 0), 1.0);
}

TEST_F(ResultsTest, ExtremeMomentsInField)
{
    c.CreateMemf();
    // Places 0 and 1 are the two ends of member 1, so neither extreme lies in the field.
    c.CSetMaxMMinPlace(1, 1, 0);
    c.CSetMaxMMaxPlace(1, 1, 1);
    EXPECT_FALSE(c.IsMinMaxMInField(1, 1));
    EXPECT_FALSE(c.HasExtremeFieldMoments(1));
    // One extreme between the ends is enough for the member, and one such member is enough for the
    // load number.
    c.CSetMaxMMaxPlace(1, 2, 0.5);
    EXPECT_TRUE(c.IsMinMaxMInField(1, 2));
    EXPECT_TRUE(c.HasExtremeFieldMoments(1));
    EXPECT_FALSE(c.HasExtremeFieldMoments(2));
}

TEST_F(ModelTest, MemberBlocksOfTheLargestModel)
{
    // Only the counts are set, to their largest values; the blocks are sized from these, without
    // nodes or members being entered. 9 cases and 9 combinations make 18 load numbers.
    c.CSetNum(ikMember, 250);
    c.CSetNum(ikLoadCase, 9);
    c.CSetNum(ikLoadCombination, 9);
    EXPECT_TRUE(c.CreateMemf());
    EXPECT_TRUE(c.HasMemf(18));
    c.CSetLMemForceT2(18, 250, 1);
    EXPECT_EQ(c.CGetLMemForceT2(18, 250), 1.0);
}

}  // namespace

namespace {

TEST_F(ResultsTest, MemberEndForcesTurnedToTheGlobalAxes)
{
    ASSERT_TRUE(c.CreateMemf());
    // Member 1 made vertical, member 2 of length zero.
    c.CSetNodeX(2, 0);
    c.CSetNodeY(2, 4);
    c.CSetNodeX(3, 0);
    c.CSetNodeY(3, 4);
    for (int m = 1; m <= 2; ++m) {
        c.CSetLMemForceN1(1, m, 10);
        c.CSetLMemForceN2(1, m, -10);
        c.CSetLMemForceD1(1, m, 0);
        c.CSetLMemForceD2(1, m, 3);
    }
    // For the vertical member c = 0 and s = 1, and the turning is fx = c * N - s * D, fy = s * N +
    // c * D. At end 2, with N = -10 and D = 3, that gives fx = -3 and fy = -10.
    const struct {
        int member;
        bool global;
        double fx1, fx2, fy1, fy2;
    } rows[] = {
        {1, false, 10, -10, 0, 3},
        {1, true, 0, -3, 10, -10},
        {2, true, 0, 0, 0, 0},  // zero length: turned as if 1 long (c = s = 0), no division by zero
    };
    for (const auto& r : rows) {
        // No row expects -1, so an output the call leaves unwritten fails the comparison.
        double fx1 = -1, fx2 = -1, fy1 = -1, fy2 = -1;
        c.CGetMemberEndForces(1, r.member, r.global, fx1, fx2, fy1, fy2);
        EXPECT_DOUBLE_EQ(fx1, r.fx1) << r.member << r.global;
        EXPECT_DOUBLE_EQ(fx2, r.fx2) << r.member << r.global;
        EXPECT_DOUBLE_EQ(fy1, r.fy1) << r.member << r.global;
        EXPECT_DOUBLE_EQ(fy2, r.fy2) << r.member << r.global;
    }
}

}  // namespace

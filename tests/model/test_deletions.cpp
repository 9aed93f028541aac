// Tests of deletions with their dependants, renumbering, loose nodes, reversed loads and the
// legality checks.
#include "ModelFixture.h"

namespace {

// Nodes 1-4 on a line, members 1 (1-2), 2 (2-3), 3 (3-4), a support on node 4, a node load on node 2.
class ChainTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        for (int i = 0; i < 4; ++i)
            AddNode(i, 0);
        AddMember(1, 2);
        AddMember(2, 3);
        AddMember(3, 4);
        AddSupport(4, 4);
        AddNodeLoad(1, 2, 2, -10);
    }
};

TEST_F(ChainTest, DeleteNodeTakesDependantsAndRenumbers)
{
    c.CSetNum(ikMemberLoad, 0);
    AddMemberLoad(1, 3, 7, 0, 1, 1, 1);  // on member 3, which survives as member 1
    AddMemberLoad(1, 2, 7, 0, 2, 1, 2);  // on member 2, which goes
    c.SelectionAdd(Sel(ikNode, 3));
    c.SelectionAdd(Sel(ikMember, 3));
    c.SelectionAdd(Sel(ikNodeLoad, 1));
    c.SelectionAdd(Sel(ikSupport, 1));

    EXPECT_EQ(c.CheckNodeDependencies(2), 3);  // two members and the node load
    EXPECT_TRUE(c.DeleteNode(2));

    EXPECT_EQ(c.CGetNum(ikNode), 3);
    EXPECT_EQ(c.CGetNodeX(2), 2.0);
    EXPECT_EQ(c.CGetNodeX(3), 3.0);
    ASSERT_EQ(c.CGetNum(ikMember), 1);
    EXPECT_EQ(c.CGetMemberStartNode(1), 2);
    EXPECT_EQ(c.CGetMemberEndNode(1), 3);
    EXPECT_EQ(c.CGetSupportNode(1), 3);
    EXPECT_EQ(c.CGetNum(ikNodeLoad), 0);
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 1);
    EXPECT_EQ(c.CGetMemberLoadMember(1), 1);
    EXPECT_EQ(c.CGetMemberLoadValue1(1), 1.0);
    EXPECT_EQ(c.GetProbSpec().nNumNodes, 3);

    // Selection: the node load went, the moved node and member follow their new numbers.
    EXPECT_EQ(c.SelectionGetNum(), 3);
    EXPECT_TRUE(c.SelectionItemIsInSelection(Sel(ikNode, 2)));
    EXPECT_TRUE(c.SelectionItemIsInSelection(Sel(ikMember, 1)));
    EXPECT_TRUE(c.SelectionItemIsInSelection(Sel(ikSupport, 1)));
    EXPECT_FALSE(c.SelectionItemIsInSelection(Sel(ikNodeLoad, 1)));
}

TEST_F(ChainTest, DeletingTheLastMemberOnlyLowersTheCount)
{
    AddMemberLoad(1, 3, 2, 0.5, 4);
    c.CSetNum(ikMember, 3);
    EXPECT_TRUE(c.DeleteMember(3));
    EXPECT_EQ(c.CGetNum(ikMember), 2);
    EXPECT_EQ(c.CGetNum(ikMemberLoad), 0);
    EXPECT_EQ(c.CGetMemberStartNode(2), 2);
}

TEST_F(ChainTest, OutOfRangeDeletionChangesNothing)
{
    EXPECT_FALSE(c.DeleteNode(0));
    EXPECT_FALSE(c.DeleteNode(5));
    EXPECT_FALSE(c.DeleteMember(4));
    EXPECT_FALSE(c.DeleteSupport(2));
    EXPECT_FALSE(c.DeleteMemberLoad(1));
    EXPECT_EQ(c.CGetNum(ikNode), 4);
    EXPECT_EQ(c.CGetNum(ikMember), 3);
    EXPECT_EQ(c.CGetNum(ikSupport), 1);
}

TEST_F(ModelTest, DeleteMemberMovesLoadsWithExtras)
{
    AddNode(0, 0);
    AddNode(1, 0);
    AddMember(1, 2);
    AddMember(2, 1);
    const int onMember[] = {1, 2, 1, 1, 2, 1};
    for (int i = 0; i < 6; ++i) {
        const int l = AddMemberLoad(1, onMember[i], 6, 0, i + 1, 1, i + 1);
        c.CSetMemberLoadFieldWidth(l, 10.0 * (i + 1));
        c.CSetMemberLoadStandardLoadName(l, "load " + std::to_string(i + 1));
    }
    EXPECT_EQ(c.CheckMemberDependencies(2), 2);
    c.DeleteMember(2);
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 4);
    const int kept[] = {1, 3, 4, 6};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.CGetMemberLoadValue1(i + 1), kept[i]);
        EXPECT_EQ(c.CGetMemberLoadFieldWidth(i + 1), 10.0 * kept[i]);
        EXPECT_EQ(c.CGetMemberLoadStandardLoadName(i + 1), "load " + std::to_string(kept[i]));
        EXPECT_EQ(c.CGetMemberLoadMember(i + 1), 1);
    }
}

TEST_F(ModelTest, SelectionStatusesDuringMultiDelete)
{
    AddNode(0, 0);
    AddNode(1, 0);
    AddNode(2, 0);
    AddMember(1, 2);
    AddMember(2, 3);
    AddMemberLoad(1, 1, 2, 0.5, 1);
    AddMemberLoad(1, 2, 2, 0.5, 2);
    AddMemberLoad(1, 2, 2, 0.5, 3);
    // Member 1 is being processed; load 1 (on member 1) is not yet: it drops out with the member.
    // Load 3 is processed already and follows its item's new number.
    c.SelectionAdd(Sel(ikMember, 1, TSelectionStatus::ssInProces));
    c.SelectionAdd(Sel(ikMemberLoad, 1));
    c.SelectionAdd(Sel(ikMemberLoad, 3, TSelectionStatus::ssProcessed));
    c.DeleteMember(1);
    ASSERT_EQ(c.SelectionGetNum(), 2);
    TDrawSelection e;
    c.SelectionGet(1, e);
    EXPECT_EQ(e.SelectionType, ikMember);
    EXPECT_EQ(e.SelectionNr, 1);  // the entry in process stays in its place
    c.SelectionGet(2, e);
    EXPECT_EQ(e.SelectionType, ikMemberLoad);
    EXPECT_EQ(e.SelectionNr, 2);

    // Deleting node 1 while nodes 1 and 3 are selected and neither processed.
    c.SelectionClear();
    c.SelectionAdd(Sel(ikNode, 1));
    c.SelectionAdd(Sel(ikNode, 3));
    c.DeleteNode(1);
    ASSERT_EQ(c.SelectionGetNum(), 1);
    c.SelectionGetFirst(e);
    EXPECT_EQ(e.SelectionNr, 2);
}

TEST_F(ModelTest, RenumberRewritesReferences)
{
    AddNode(0, 0);
    AddNode(5, 5);
    AddMember(1, 1);
    AddSupport(1, 3);
    AddPrescDisp(1, 2, 0.01);
    AddNodeLoad(1, 1, 1, 4);
    c.CSetNum(ikNode, 3);
    EXPECT_TRUE(c.RenumberNode(1, 3));
    EXPECT_EQ(c.CGetMemberStartNode(1), 3);
    EXPECT_EQ(c.CGetMemberEndNode(1), 3);
    EXPECT_EQ(c.CGetSupportNode(1), 3);
    EXPECT_EQ(c.CGetPrescDispNode(1), 3);
    EXPECT_EQ(c.CGetNodeLoadNode(1), 3);
    EXPECT_EQ(c.CGetNodeX(3), 0.0);
    EXPECT_FALSE(c.RenumberNode(1, 151));
    EXPECT_FALSE(c.RenumberMemberLoad(0, 1));
}

TEST_F(ModelTest, ClearNodes)
{
    const struct {
        const char* name;
        int loose;
        int deleted;
        int left;
    } rows[] = {{"three_loose", 3, 1, 2}, {"two_loose", 2, 1, 1}, {"one_loose", 1, 1, 0}, {"five_loose", 5, 3, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        c.CFrameInit();
        for (int i = 0; i < r.loose; ++i)
            AddNode(i, 0);
        EXPECT_EQ(c.ClearNodes(), r.deleted);
        EXPECT_EQ(c.CGetNum(ikNode), r.left);
    }

    // Loose nodes between used ones go, the used ones are renumbered with their members.
    c.CFrameInit();
    for (int i = 0; i < 6; ++i)
        AddNode(i, 0);
    AddMember(1, 3);
    AddMember(3, 5);
    EXPECT_EQ(c.ClearNodes(), 3);
    EXPECT_EQ(c.CGetNum(ikNode), 3);
    EXPECT_EQ(c.CGetMemberEndNode(2), 3);
    EXPECT_EQ(c.CGetNodeX(3), 4.0);
}

TEST_F(ModelTest, CorrectReversedDistributedLoads)
{
    AddNode(0, 0);
    AddNode(1, 0);
    AddMember(1, 2);
    AddMemberLoad(1, 1, 7, 0.8, 5, 0.2, 3);   // reversed: corrected
    AddMemberLoad(1, 1, 7, 0.5, 5, 0.5, 3);   // equal places: left
    AddMemberLoad(1, 1, 2, 0.8, 5, 0.2, 3);   // point load: never changed
    AddMemberLoad(1, 1, 11, 1.0, 1, 0.0, 2);  // reversed: corrected
    std::string corrected;
    c.CorrectAllMemberLoads(corrected);
    EXPECT_EQ(corrected, "1, 4");
    EXPECT_EQ(c.CGetMemberLoadPlace1(1), Real48::FromDouble(0.2).ToDouble());
    EXPECT_EQ(c.CGetMemberLoadValue1(1), 3.0);
    EXPECT_EQ(c.CGetMemberLoadPlace2(1), Real48::FromDouble(0.8).ToDouble());
    EXPECT_EQ(c.CGetMemberLoadValue2(1), 5.0);
    EXPECT_EQ(c.CGetMemberLoadValue1(2), 5.0);
    EXPECT_EQ(c.CGetMemberLoadValue1(3), 5.0);
    c.CorrectAllMemberLoads(corrected);
    EXPECT_EQ(corrected, "");
    EXPECT_EQ(c.CorrectMemberLoad(0), 0);
}

TEST_F(ModelTest, NodeDependenciesCount)
{
    AddNode(0, 0);
    AddNode(1, 0);
    AddNode(2, 0);
    const int m = AddMember(1, 2);
    AddMember(2, 3);
    AddMember(1, 3);
    AddSupport(2, 3);
    for (int i = 0; i < 3; ++i)
        AddNodeLoad(1, 2, 1, 1);
    AddMemberLoad(1, m, 2, 0.5, 1);
    EXPECT_EQ(c.CheckNodeDependencies(2), 6);
}

TEST_F(ModelTest, LegalityChecks)
{
    AddNode(0, 0);
    AddNode(1, 0);
    AddMember(1, 2);
    AddMember(1, 3);              // end node missing
    AddSupport(2, 4);
    AddSupport(2, 5);             // kind 5
    AddPrescDisp(1, 3, 0);
    AddPrescDisp(0, 1, 0);        // node 0
    AddNodeLoad(1, 0, 2, 1);      // node 0: the node-load check does not test the node
    AddNodeLoad(1, 1, 4, 1);      // direction 4
    AddMemberLoad(1, 1, 11, 0, 1);
    AddMemberLoad(1, 2, 3, 0, 1);  // on an illegal member
    AddMemberLoad(1, 1, 12, 0, 1); // kind 12

    const struct {
        const char* name;
        bool (TConstruction::*check)(int) const;
        int item;
        bool legal;
    } rows[] = {
        {"member", &TConstruction::CheckLegalMember, 1, true},
        {"member_missing_node", &TConstruction::CheckLegalMember, 2, false},
        {"member_out_of_range", &TConstruction::CheckLegalMember, 3, false},
        {"support", &TConstruction::CheckLegalSupport, 1, true},
        {"support_kind_5", &TConstruction::CheckLegalSupport, 2, false},
        {"presc_disp", &TConstruction::CheckLegalPrescDisp, 1, true},
        {"presc_disp_node_0", &TConstruction::CheckLegalPrescDisp, 2, false},
        {"node_load_node_0", &TConstruction::CheckLegalNodeLoad, 1, true},
        {"node_load_dir_4", &TConstruction::CheckLegalNodeLoad, 2, false},
        {"node_load_0", &TConstruction::CheckLegalNodeLoad, 0, false},
        {"member_load", &TConstruction::CheckLegalMemberLoad, 1, true},
        {"member_load_bad_member", &TConstruction::CheckLegalMemberLoad, 2, false},
        {"member_load_kind_12", &TConstruction::CheckLegalMemberLoad, 3, false},
        {"member_load_huge", &TConstruction::CheckLegalMemberLoad, 1 << 30, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ((c.*r.check)(r.item), r.legal) << r.name;
}

}  // namespace

namespace {

// Inserting node 2 moves nodes 2 to 4 up with every reference to them.
TEST_F(ChainTest, InsertItemMovesLaterItemsAndTheirReferences)
{
    EXPECT_TRUE(c.InsertItem(ikNode, 2));
    ASSERT_EQ(c.CGetNum(ikNode), 5);
    EXPECT_EQ(c.CGetNodeX(2), 1.0);  // the new node starts as a copy of the old node 2
    EXPECT_EQ(c.CGetNodeX(3), 1.0);
    EXPECT_EQ(c.CGetNodeX(5), 3.0);
    EXPECT_EQ(c.CGetMemberStartNode(1), 1);
    EXPECT_EQ(c.CGetMemberEndNode(1), 3);
    EXPECT_EQ(c.CGetMemberStartNode(3), 4);
    EXPECT_EQ(c.CGetMemberEndNode(3), 5);
    EXPECT_EQ(c.CGetSupportNode(1), 5);
    EXPECT_EQ(c.CGetNodeLoadNode(1), 3);
    // At the end it appends; outside 1..count+1 or on a full kind it changes nothing.
    EXPECT_TRUE(c.InsertItem(ikMember, 4));
    EXPECT_EQ(c.CGetNum(ikMember), 4);
    EXPECT_FALSE(c.InsertItem(ikMember, 6));
    EXPECT_FALSE(c.InsertItem(ikMember, 0));
    EXPECT_FALSE(c.InsertItem(ikLoadCase, 1));
    c.CSetNum(ikSupport, c.CGetMaxNum(ikSupport));
    EXPECT_FALSE(c.InsertItem(ikSupport, 1));
    EXPECT_EQ(c.CGetNum(ikMember), 4);
}

TEST_F(ChainTest, ProfilesMoveWithTheirMembers)
{
    for (const char* name : {"P1", "P2", "P3"}) {
        const int s = c.CSetNum(ikSection, c.CGetNum(ikSection) + 1);
        c.CSetSectionName(s, name);
    }
    c.CSetMemberProfileNr(1, 2);
    c.CSetMemberProfileNr(2, 3);
    c.CSetMemberProfileNr(3, 7);  // a number above the count names a library profile "7"
    c.CSetMemberProfileName(3, "7");
    // Members on a profile are its dependants; a number above the count is no profile's.
    EXPECT_EQ(c.CheckSectionDependencies(2), 1);
    EXPECT_EQ(c.CheckSectionDependencies(1), 0);
    EXPECT_EQ(c.CheckSectionDependencies(7), 0);
    EXPECT_TRUE(c.InsertItem(ikSection, 1));
    EXPECT_EQ(c.CGetMemberProfileNr(1), 3);
    EXPECT_EQ(c.CGetMemberProfileNr(2), 4);
    EXPECT_EQ(c.CGetMemberProfileNr(3), 7);
    EXPECT_EQ(c.CGetSectionName(4), "P3");
    EXPECT_TRUE(c.DeleteSection(1));
    EXPECT_TRUE(c.DeleteSection(2));  // P2: member 1 keeps it by name
    ASSERT_EQ(c.CGetNum(ikSection), 2);
    EXPECT_EQ(c.CGetMemberProfileNr(1), 0);
    EXPECT_EQ(c.CGetMemberProfileName(1), "P2");
    EXPECT_EQ(c.CGetMemberProfileNr(2), 2);
    EXPECT_EQ(c.CGetSectionName(2), "P3");
    EXPECT_EQ(c.CGetMemberProfileNr(3), 7);
    EXPECT_FALSE(c.DeleteSection(3));
}

}  // namespace

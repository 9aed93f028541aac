// Tests of the selection list.
#include "ModelFixture.h"

namespace {

// An entry is identified by its type and number together. The type of the whole list is 0 when
// empty, the common type when all entries agree, and -1 when they are mixed. Positions count from
// 1, and -1 means not found.
TEST_F(ModelTest, SelectionAddFindAndType)
{
    EXPECT_EQ(c.SelectionGetType(), 0);
    c.SelectionAdd(Sel(ikNode, 4));
    c.SelectionAdd(Sel(ikNode, 4));
    EXPECT_EQ(c.SelectionGetNum(), 1);
    EXPECT_EQ(c.SelectionGetType(), ikNode);
    c.SelectionAdd(Sel(ikMember, 4));
    EXPECT_EQ(c.SelectionGetType(), -1);
    EXPECT_EQ(c.SelectionFind(Sel(ikMember, 4)), 2);
    EXPECT_EQ(c.SelectionFind(Sel(ikMember, 5)), -1);
    // Status and rectangles take no part in comparisons.
    EXPECT_TRUE(c.SelectionItemIsInSelection(Sel(ikNode, 4, TSelectionStatus::ssProcessed)));

    // Setting replaces both entries present with the single new one.
    c.SelectionSet(Sel(ikSupport, 2));
    EXPECT_EQ(c.SelectionGetNum(), 1);
    EXPECT_EQ(c.SelectionGetType(), ikSupport);
}

TEST_F(ModelTest, SelectionGrowsInStepsOf20)
{
    EXPECT_EQ(c.nNumMaxDrawSelections, 20);
    for (int i = 1; i <= 21; ++i)
        c.SelectionAdd(Sel(ikNode, i));
    EXPECT_EQ(c.SelectionGetNum(), 21);
    // The 21st entry no longer fits in 20 places, so the storage grows by one step.
    EXPECT_EQ(c.nNumMaxDrawSelections, 40);
    c.SelectionClear();
    EXPECT_EQ(c.SelectionGetNum(), 0);
    // Clearing resets the count but keeps the storage.
    EXPECT_EQ(c.nNumMaxDrawSelections, 40);
    TDrawSelection e;
    // With the list empty, the first entry reads as type 0, number 1.
    c.SelectionGetFirst(e);
    EXPECT_EQ(e.SelectionType, 0);
    EXPECT_EQ(e.SelectionNr, 1);
    // The requested size is rounded up to a whole step: 41 becomes 60.
    c.SelectionStorage(41);
    EXPECT_EQ(c.nNumMaxDrawSelections, 60);
}

TEST_F(ModelTest, SelectionDeleteGetAndStatus)
{
    for (int i = 1; i <= 4; ++i)
        c.SelectionAdd(Sel(ikMember, i));  // A, B, C, D
    // Deleting closes the gap, leaving A, C, D at positions 1 to 3. Positions 0 and 9 don't exist
    // and are ignored.
    c.SelectionDelete(2);
    c.SelectionDelete(0);
    c.SelectionDelete(9);
    ASSERT_EQ(c.SelectionGetNum(), 3);
    TDrawSelection e;
    const int expected[] = {1, 3, 4};
    for (int i = 1; i <= 3; ++i) {
        c.SelectionGet(i, e);
        EXPECT_EQ(e.SelectionNr, expected[i - 1]);
    }
    // Reading clamps the position, 0 to the first entry and 99 to the last, while the status and
    // rectangle setters ignore a position outside the list.
    c.SelectionGet(0, e);
    EXPECT_EQ(e.SelectionNr, 1);
    c.SelectionGet(99, e);
    EXPECT_EQ(e.SelectionNr, 4);

    c.SelectionStatusChange(2, TSelectionStatus::ssProcessed);
    c.SelectionStatusChange(4, TSelectionStatus::ssProcessed);  // ignored
    c.SelectionGet(2, e);
    EXPECT_EQ(e.SelectionStatus, TSelectionStatus::ssProcessed);
    c.SelectionStatusInit();
    c.SelectionGet(2, e);
    EXPECT_EQ(e.SelectionStatus, TSelectionStatus::ssNotProcessed);

    c.SelectionSetWRect(1, TWRect{1, 2, 3, 4});
    c.SelectionSetWRect(5, TWRect{9, 9, 9, 9});  // ignored
    c.SelectionGetFirst(e);
    EXPECT_EQ(e.SelectionWRect.Bottom, 4.0);
}

TEST_F(ModelTest, SelectionStatusInitTouchesOnlyEntriesInUse)
{
    // Twenty entries fill the storage exactly, so the reset has to reach the last place without
    // going past it or growing the list.
    for (int i = 1; i <= 20; ++i)
        c.SelectionAdd(Sel(ikNode, i, TSelectionStatus::ssProcessed));
    c.SelectionStatusInit();
    // The storage itself is indexed from 0, unlike the positions the selection methods take.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(c.DrawSelection[static_cast<std::size_t>(i)].SelectionStatus, TSelectionStatus::ssNotProcessed);
    EXPECT_EQ(c.DrawSelection.size(), 20u);
}

}  // namespace

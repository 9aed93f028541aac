// Tests of the list selection: flags to print list, print list to flags, and whether results
// are needed for the printout.
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "tables/lists/OswListSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One print-list item as the tests compare it: kind and parameters (nNr, lines checked apart).
struct Item {
    TPrintSelection kind;
    int p1 = 0, p2 = 0, p3 = 0;
    bool operator==(const Item& o) const
    {
        return std::tie(kind, p1, p2, p3) == std::tie(o.kind, o.p1, o.p2, o.p3);
    }
    friend std::ostream& operator<<(std::ostream& os, const Item& i)
    {
        return os << int(i.kind) << "(" << i.p1 << "," << i.p2 << "," << i.p3 << ")";
    }
};
constexpr Item PB{psPageBreak};

// Index of a kind in gabListKindSelected. The front page takes 0 and the table of contents 1,
// whatever their enumerator values; other kinds are shifted up by one, so a kind with value 5 is
// found at index 6. Index the array through this function, not with the enumerator itself.
int KindFlag(TPrintSelection kind)
{
    return kind == psFrontPage ? 0 : kind == psTableOfContents ? 1 : int(kind) + 1;
}

// The flags are globals that outlive a test, so the fixture clears them both before and after each
// one.
void ClearFlags()
{
    gabListKindSelected.fill(false);
    gabListLoadingSelected.fill(false);
    gabListMemberSelected.fill(false);
}

class ListSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        c.CFrameInit();
        ClearFlags();
    }
    void TearDown() override { ClearFlags(); }

    void Counts(int cases, int combinations, int members)
    {
        c.CSetNum(ikLoadCase, cases);
        c.CSetNum(ikLoadCombination, combinations);
        c.CSetNum(ikMember, members);
    }
    std::vector<Item> Items() const
    {
        std::vector<Item> out;
        const TPrintList& list = *c.GetPrintList();
        for (int i = 0; i < list.GetCount(); ++i) {
            const TPrintListItem& it = *list.GetItem(i);
            EXPECT_EQ(it.nNr, -1);
            EXPECT_EQ(it.nFirstLine, 0);
            EXPECT_EQ(it.nLastLine, 0);
            out.push_back({it.PrintSelection, it.nPar1, it.nPar2, it.nPar3});
        }
        return out;
    }
    void SetList(const std::vector<TPrintListItem>& items)
    {
        TPrintList& list = *c.GetPrintList();
        list.FreeAllItems();
        for (const auto& i : items)
            list.AddItem(i.PrintSelection, i.nNr, i.nFirstLine, i.nLastLine, i.nPar1, i.nPar2, i.nPar3);
    }

    TConstruction c;
};

struct UpdateCase {
    const char* name;
    int cases, combinations, members;
    // A callable and not a set of flags, because the flags are globals: they can be set only when
    // the row's turn comes, after those of the previous row are cleared.
    std::function<void()> flags;
    std::vector<Item> expected;
};

// Adds to the flags already set and clears none. Loadings are numbered through: 1 to 9 are the
// load cases, 10 to 18 are combinations 1 to 9, so 11 means combination 2. Indices are not checked
// here; callers must stay within the arrays.
void Select(std::initializer_list<TPrintSelection> kinds, std::initializer_list<int> loadings = {},
            std::initializer_list<int> members = {})
{
    for (auto k : kinds)
        gabListKindSelected[KindFlag(k)] = true;
    for (int l : loadings)
        gabListLoadingSelected[l] = true;
    for (int m : members)
        gabListMemberSelected[m] = true;
}

// The expected lists fix the layout: front page and contents each close with a page break, the
// input lists share one, and the result lists of a loading end with one. Result items hold loading
// type (1 case, 2 combination), number and, for the detailed list, member. In DetailedAndOverview,
// loading 11 becomes {2, 2, 5}: 11 - 9 = combination 2, member 5. The overview has its member in
// the first parameter and carries no loading. The order of the arguments to Select has no
// influence.
const std::vector<UpdateCase> kUpdateCases = {
    {"NothingSelected", 2, 2, 3, [] {}, {}},
    {"FrontPageAndNodes", 1, 0, 0, [] { Select({psFrontPage, psNodes}); },
     {{psFrontPage}, PB, {psNodes}, PB}},
    {"ContentsOnly", 1, 0, 0, [] { Select({psTableOfContents}); }, {{psTableOfContents}, PB}},
    {"InputListsInKindOrder", 1, 0, 0, [] { Select({psMemberLoads, psNodes, psSupports}); },
     {{psNodes}, {psSupports}, {psMemberLoads}, PB}},
    {"ThreeCombinations", 1, 3, 0, [] { Select({psLoadCombinations}); },
     {{psLoadCombinations, 1}, {psLoadCombinations, 2}, {psLoadCombinations, 3}, PB}},
    {"CombinationListWithoutCombinations", 1, 0, 0, [] { Select({psLoadCombinations}); }, {}},
    {"ResultKindWithoutLoading", 2, 2, 3, [] { Select({psMemForcesLocal, psNodeDisplacements}); }, {}},
    {"DetailedAndOverview", 2, 2, 5, [] { Select({psMemDetailed, psMemOverview}, {2, 11}, {5}); },
     {{psMemDetailed, 1, 2, 5}, PB, {psMemDetailed, 2, 2, 5}, PB, {psMemOverview, 5}, PB}},
    {"ResultListsPerLoadingCasesFirst", 2, 1, 2,
     [] { Select({psNodeDisplacements, psMemForcesLocal, psMemDetailed}, {10, 1}, {2}); },
     {{psMemForcesLocal, 1, 1},
      {psNodeDisplacements, 1, 1},
      {psMemDetailed, 1, 1, 2},
      PB,
      {psMemForcesLocal, 2, 1},
      {psNodeDisplacements, 2, 1},
      {psMemDetailed, 2, 1, 2},
      PB}},
    {"LoadingsAndMembersBeyondCounts", 2, 1, 3,
     [] { Select({psMinMaxMoments, psMemDetailed, psMemOverview}, {3, 11}, {4, 250}); }, {}},
    {"DetailedWithoutMembersStillListsLoading", 1, 0, 3,
     [] { Select({psSupportForces, psMemDetailed}, {1}); }, {{psSupportForces, 1, 1}, PB}},
    {"WholePrintout", 1, 1, 1,
     [] { Select({psFrontPage, psTableOfContents, psMembers, psLoadCombinations, psPrescDispForces,
                  psMemOverview},
                 {1, 10}, {1}); },
     {{psFrontPage}, PB, {psTableOfContents}, PB, {psMembers}, {psLoadCombinations, 1}, PB,
      {psPrescDispForces, 1, 1}, PB, {psPrescDispForces, 2, 1}, PB, {psMemOverview, 1}, PB}},
};

TEST_F(ListSelectionTest, UpdateBuildsThePrintListFromTheFlags)
{
    for (const auto& row : kUpdateCases) {
        SCOPED_TRACE(row.name);
        // All rows share one fixture, so flags, counts and list are reset before each. The counts
        // must be set before the update, which leaves out loadings and members beyond them.
        ClearFlags();
        Counts(row.cases, row.combinations, row.members);
        SetList({{psNodes, -1, 0, 0, 0, 0, 0}});  // replaced, never kept
        row.flags();
        ListSelectionsUpdate(c);
        EXPECT_EQ(Items(), row.expected);
    }
}

TEST_F(ListSelectionTest, UpdateDoesNotMarkTheProjectChanged)
{
    c.CSetProjectIsSaved(true);
    Select({psNodes});
    ListSelectionsUpdate(c);
    EXPECT_TRUE(c.CGetProjectIsSaved());
}

// Storing what an update built gives back exactly the flags that produced an item.
TEST_F(ListSelectionTest, StoreAfterUpdateKeepsOnlyProductiveFlags)
{
    // With these counts loadings 1, 2 and 10 and members 2 and 5 exist. Loading 3, combination 3
    // (index 12) and member 7 get no item, so the store has nothing to bring their flags back
    // from.
    Counts(2, 1, 5);
    Select({psFrontPage, psNodes, psMemForcesLocal, psMemDetailed, psSupportForces},
           {1, 2, 10, 3 /* no such case */, 12 /* no such combination */}, {2, 5, 7 /* no such member */});
    const auto kindsBefore = gabListKindSelected;
    ListSelectionsUpdate(c);
    ListSelectionsStore(c);

    for (int k = 0; k < int(kindsBefore.size()); ++k)
        EXPECT_EQ(gabListKindSelected[k], kindsBefore[k]) << "kind flag " << k;
    for (int l = 1; l <= 18; ++l)
        EXPECT_EQ(gabListLoadingSelected[l], l == 1 || l == 2 || l == 10) << "loading " << l;
    for (int m = 1; m <= 250; ++m)
        EXPECT_EQ(gabListMemberSelected[m], m == 2 || m == 5) << "member " << m;
}

TEST_F(ListSelectionTest, StoreDropsFlagsThatProducedNothing)
{
    Counts(1, 0, 3);
    // A result kind without loading, the combination list without combinations, a member
    // selected without the detailed list or the overview.
    Select({psNodes, psMemForcesGlobal, psLoadCombinations}, {}, {2});
    ListSelectionsUpdate(c);
    ListSelectionsStore(c);
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(gabListKindSelected[k], k == KindFlag(psNodes)) << "kind flag " << k;
    // Member 2 does exist, but no item mentions it, so its flag is not carried through the list.
    EXPECT_FALSE(gabListMemberSelected[2]);
}

TEST_F(ListSelectionTest, StoreReadsKindsLoadingsAndMembers)
{
    Select({psMembers}, {4}, {9});  // cleared by the store
    SetList({
        {psFrontPage, -1, 0, 0, 0, 0, 0},
        {psPageBreak, -1, 0, 0, 0, 0, 0},
        {psSupports, 2, 0, 0, 0, 0, 0},  // part of a list: does not select the kind
        {psTableOfContents, -1, 0, 0, 0, 0, 0},
        {psMinMaxMoments, -1, 0, 0, 1, 3, 0},
        {psMemDetailed, -1, 0, 0, 2, 9, 250},
        {psMemOverview, 5, 0, 0, 17, 0, 0},  // selects its member, not its kind
    });
    ListSelectionsStore(c);
    // The supports item has number 2 and the overview number 5, so neither counts as a whole list
    // and their kind flags stay off.
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(gabListKindSelected[k], k == 0 || k == 1 || k == KindFlag(psMinMaxMoments) ||
                                              k == KindFlag(psMemDetailed))
            << "kind flag " << k;
    // Parameters 1 and 3 give load case 3 at index 3; parameters 2 and 9 give combination 9 at
    // index 9 + 9 = 18, the last one.
    for (int l = 1; l <= 18; ++l)
        EXPECT_EQ(gabListLoadingSelected[l], l == 3 || l == 18) << "loading " << l;
    for (int m = 1; m <= 250; ++m)
        EXPECT_EQ(gabListMemberSelected[m], m == 17 || m == 250) << "member " << m;
}

// Parameters from a damaged project file select nothing and never index outside the arrays.
TEST_F(ListSelectionTest, StoreIgnoresParametersOutsideTheArrays)
{
    // The number has to be checked against its own type before an index is formed: load case 10
    // would otherwise land on index 10, which belongs to combination 1, and combination 10 on 19,
    // beyond the last loading.
    SetList({
        {psMemForcesLocal, -1, 0, 0, 1, 0, 0},
        {psMemForcesLocal, -1, 0, 0, 1, 10, 0},  // no load case 10
        {psMemForcesLocal, -1, 0, 0, 2, 10, 0},  // no combination 10
        {psMemForcesLocal, -1, 0, 0, 3, 1, 0},   // no loading type 3
        {psMemForcesLocal, -1, 0, 0, -1, -5, 0},
        {psMemDetailed, -1, 0, 0, 0, 0, 251},
        {psMemDetailed, -1, 0, 0, 0, 0, -1},
        {psMemOverview, -1, 0, 0, 0, 0, 0},
        {psMemOverview, -1, 0, 0, 100000, 0, 0},
        {TPrintSelection(200), -1, 0, 0, 1, 1, 1},  // unknown kind
    });
    ListSelectionsStore(c);
    // A refused parameter does not take the kind with it: the items have number -1 and a known
    // kind, so these flags are set although no loading or member is.
    EXPECT_TRUE(gabListKindSelected[KindFlag(psMemForcesLocal)]);
    EXPECT_TRUE(gabListKindSelected[KindFlag(psMemDetailed)]);
    EXPECT_TRUE(gabListKindSelected[KindFlag(psMemOverview)]);
    for (bool b : gabListLoadingSelected)
        EXPECT_FALSE(b);
    for (bool b : gabListMemberSelected)
        EXPECT_FALSE(b);
}

TEST_F(ListSelectionTest, EmptyPrintListGivesNoFlagsAndNoFlagsAnEmptyList)
{
    Select({psFrontPage, psNodes}, {1}, {1});
    SetList({});
    ListSelectionsStore(c);
    for (bool b : gabListKindSelected)
        EXPECT_FALSE(b);
    for (bool b : gabListLoadingSelected)
        EXPECT_FALSE(b);
    for (bool b : gabListMemberSelected)
        EXPECT_FALSE(b);
    Counts(9, 9, 250);
    ListSelectionsUpdate(c);
    EXPECT_EQ(c.GetPrintList()->GetCount(), 0);
}

TEST_F(ListSelectionTest, ResultsRequiredByResultKindsOnly)
{
    SetList({{psFrontPage, -1, 0, 0, 0, 0, 0},
             {psTableOfContents, -1, 0, 0, 0, 0, 0},
             {psNodes, -1, 0, 0, 0, 0, 0},
             {psLoadCombinations, -1, 0, 0, 1, 0, 0},
             {psPageBreak, -1, 0, 0, 0, 0, 0}});
    // The load combinations list has a parameter too, but it shows input and needs no results.
    EXPECT_FALSE(ListResultsRequired(c));
    c.GetPrintList()->AddItem(psMemOverview, -1, 0, 0, 1, 0, 0);
    EXPECT_TRUE(ListResultsRequired(c));
    // Number 3 makes this a part of a list. The store would not set the kind flag for it, yet
    // printing it still needs results.
    SetList({{psMemForcesLocal, 3, 0, 0, 1, 1, 0}});
    EXPECT_TRUE(ListResultsRequired(c));
}

TEST_F(ListSelectionTest, ProgramProjectFormsFollowTheGlobalModel)
{
    TConstruction* saved = gpConstruction;
    // Without a global model the forms without argument must still work: the store clears the
    // flags, the update returns, and no results are asked for.
    gpConstruction = nullptr;
    Select({psNodes});
    ListSelectionsStore();
    EXPECT_FALSE(gabListKindSelected[KindFlag(psNodes)]);
    ListSelectionsUpdate();
    EXPECT_FALSE(ListResultsRequired());

    gpConstruction = &c;
    SetList({{psMemOverview, -1, 0, 0, 1, 0, 0}});
    EXPECT_TRUE(ListResultsRequired());
    ListSelectionsStore();
    EXPECT_TRUE(gabListKindSelected[KindFlag(psMemOverview)]);
    // Otherwise the global would keep pointing at the fixture's model, which is destroyed with
    // this test. The checks above are EXPECT and not ASSERT, so a failing one does not skip this
    // line.
    gpConstruction = saved;
}

}  // namespace

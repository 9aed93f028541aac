// Tests of the load-cases dialog: shown counts and limits, clamped counts on OK, Cancel, and the
// print list that follows the new counts.
#include "library/gui/TVekNumEdit.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "tables/dialogs/TUpDown.h"
#include "tables/dialogs/TfrmLoadCases.h"
#include "tables/lists/OswListSelection.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using Items = std::vector<std::tuple<int, int, int, int, int>>;  // kind, nNr, par1..par3

// A snapshot by value, so it can still be compared after the dialog has rebuilt the list. Line
// ranges are left out.
Items ItemsOf(const TConstruction& c)
{
    Items out;
    const TPrintList& l = *c.GetPrintList();
    for (int i = 0; i < l.GetCount(); ++i) {
        const TPrintListItem& it = *l.GetItem(i);
        out.emplace_back(it.PrintSelection, it.nNr, it.nPar1, it.nPar2, it.nPar3);
    }
    return out;
}

class LoadCasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        model.CFrameInit();
        model.CSetNum(ikLoadCase, 3);
        model.CSetNum(ikLoadCombination, 2);
        model.CSetNum(ikMember, 1);
        model.CSetProjectIsSaved(true);
        dlg.SetTitle("Instellen aantallen belastinggevallen en combinaties");
        // The dialog gets the address of the pointer, not of the model. Both are declared before
        // dlg below, so they are destroyed after it.
        dlg.SetConstruction(&cell);
    }

    // Shows the dialog modally, runs the action inside it, and returns the modal result.
    int Run(const std::function<void()>& action)
    {
        // exec() blocks, so the action is queued first and runs once the event loop of the dialog
        // starts. Captures by reference hold because Run is still waiting in exec() then. Closing
        // with 99 keeps a test from hanging, and it differs from 1 (OK) and 2 (Cancel or Escape),
        // so an action that failed to close the dialog shows in the result.
        QTimer::singleShot(0, &dlg, [&] {
            action();
            if (dlg.isVisible())
                dlg.done(99);  // the action left it open
        });
        return dlg.exec();
    }
    int Enter(const QString& cases, const QString& combinations, QPushButton* button)
    {
        return Run([&] {
            dlg.edtLoadcases->setText(cases);
            dlg.edtLoadCombinations->setText(combinations);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }

    TConstruction model;
    TConstruction* cell = &model;
    TfrmLoadCases dlg;
};

TEST_F(LoadCasesTest, ShowsTheCountsWithTheirLimits)
{
    QString cases, combinations, title;
    // Start values that differ from the expected 9 and 0, so those can come only from the
    // controls.
    int caseMax = 0, combinationMin = -1;
    Run([&] {
        cases = dlg.edtLoadcases->text();
        combinations = dlg.edtLoadCombinations->text();
        title = dlg.pnlTitle->text();
        caseMax = dlg.udLoadcases->Max();
        combinationMin = dlg.udLoadCombinations->Min();
    });
    EXPECT_EQ(cases, "3");
    EXPECT_EQ(combinations, "2");
    EXPECT_EQ(title, "Instellen aantallen belastinggevallen en combinaties");
    EXPECT_EQ(caseMax, 9);
    EXPECT_EQ(combinationMin, 0);
    EXPECT_EQ(dlg.windowTitle(), "Belastinggevallen en combinaties");
    EXPECT_EQ(dlg.lblLoadcases->text(), "Aantal belastinggevallen");
    EXPECT_EQ(dlg.lblLoadCombinations->text(), "Aantal belastingcombinaties");
    EXPECT_EQ(dlg.HelpContext(), 122);
    // At least the designed size, and wide enough for the caller's title.
    EXPECT_EQ(dlg.height(), 145);
    EXPECT_GE(dlg.width(), 306);
    EXPECT_GE(dlg.pnlTitle->width(), dlg.pnlTitle->minimumSizeHint().width());
    // Without a title there is no need for extra width, so the next showing is back at the
    // designed size. The empty action leaves the closing to Run.
    dlg.SetTitle("");
    Run([] {});
    EXPECT_EQ(dlg.size(), QSize(306, 145));
}

TEST_F(LoadCasesTest, OkStoresTheCountsClampedToTheirLimits)
{
    struct Row {
        const char* name;
        const char* cases;
        const char* combinations;
        int expectedCases, expectedCombinations;
    };
    // Load cases are held within 1 to 9 and combinations within 0 to 9. So 12 becomes 9 in both
    // fields, an empty field gives the lower limit, -4 gives 1, and the blanks around 7 are
    // ignored.
    const Row rows[] = {
        {"Plain", "5", "4", 5, 4},
        {"NoLoadCaseStoresOne", "0", "1", 1, 1},
        {"AboveCapacityStoresNine", "12", "12", 9, 9},
        {"EmptyCombinationsStoreZero", "2", "", 2, 0},
        {"EmptyCasesStoreOne", "", "0", 1, 0},
        {"SignedAndPadded", "-4", " 7 ", 1, 7},
    };
    // One dialog and one model serve all rows, so each showing starts from the counts the previous
    // row stored.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Enter(r.cases, r.combinations, dlg.btnOK), 1);
        EXPECT_EQ(model.CGetNum(ikLoadCase), r.expectedCases);
        EXPECT_EQ(model.CGetNum(ikLoadCombination), r.expectedCombinations);
    }
}

TEST_F(LoadCasesTest, TypedLettersNeverReachTheCount)
{
    EXPECT_EQ(Run([&] {
                  dlg.edtLoadcases->clear();
                  QTest::keyClicks(dlg.edtLoadcases, "x7y");
                  QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
              }),
              1);
    EXPECT_EQ(model.CGetNum(ikLoadCase), 7);
}

TEST_F(LoadCasesTest, CancelLeavesCountsPrintListAndChangedStateAsTheyWere)
{
    // Everything is selected so that the list has items; the ASSERT below keeps the later
    // comparison from passing on two empty lists.
    gabListKindSelected.fill(true);
    gabListLoadingSelected.fill(true);
    gabListMemberSelected.fill(true);
    ListSelectionsUpdate(model);
    const Items before = ItemsOf(model);
    ASSERT_FALSE(before.empty());

    EXPECT_EQ(Enter("7", "5", dlg.btnCancel), 2);
    EXPECT_EQ(Run([&] {
                  dlg.edtLoadcases->setText("1");
                  // Escape must end like the Cancel button, with 2, and not with QDialog's own
                  // code for rejected, 0.
                  QTest::keyClick(&dlg, Qt::Key_Escape);
              }),
              2);

    EXPECT_EQ(model.CGetNum(ikLoadCase), 3);
    EXPECT_EQ(model.CGetNum(ikLoadCombination), 2);
    EXPECT_EQ(ItemsOf(model), before);
    EXPECT_TRUE(model.CGetProjectIsSaved());
}

// OK rebuilds the print list for the new counts from the selection the print list held, and
// leaves marking the project changed to the caller.
TEST_F(LoadCasesTest, OkRebuildsThePrintListForTheNewCounts)
{
    // Built by hand in the form an update gives for two combinations and the member forces of load
    // cases 1 and 3. The selection must be read from these items.
    TPrintList& list = *model.GetPrintList();
    list.FreeAllItems();
    list.AddItem(psLoadCombinations, -1, 0, 0, 1, 0, 0);
    list.AddItem(psLoadCombinations, -1, 0, 0, 2, 0, 0);
    list.AddItem(psPageBreak, -1, 0, 0, 0, 0, 0);
    for (int b : {1, 3}) {
        list.AddItem(psMemForcesLocal, -1, 0, 0, 1, b, 0);
        list.AddItem(psPageBreak, -1, 0, 0, 0, 0, 0);
    }
    gabListLoadingSelected.fill(false);
    gabListLoadingSelected[4] = true;  // stale: the store rebuilds the flags from the list

    // With four load cases a surviving flag 4 would add member forces for case 4. Cases 1 and 3
    // must stay the only ones, while the combination list grows from two items to three.
    EXPECT_EQ(Enter("4", "3", dlg.btnOK), 1);

    const Items expected = {{psLoadCombinations, -1, 1, 0, 0}, {psLoadCombinations, -1, 2, 0, 0},
                            {psLoadCombinations, -1, 3, 0, 0}, {psPageBreak, -1, 0, 0, 0},
                            {psMemForcesLocal, -1, 1, 1, 0},   {psPageBreak, -1, 0, 0, 0},
                            {psMemForcesLocal, -1, 1, 3, 0},   {psPageBreak, -1, 0, 0, 0}};
    EXPECT_EQ(ItemsOf(model), expected);
    EXPECT_TRUE(model.CGetProjectIsSaved());

    // Case 3 now lies beyond the count of 2 and there are no combinations to list, so only case 1
    // and its page break remain.
    EXPECT_EQ(Enter("2", "0", dlg.btnOK), 1);
    const Items fewer = {{psMemForcesLocal, -1, 1, 1, 0}, {psPageBreak, -1, 0, 0, 0}};
    EXPECT_EQ(ItemsOf(model), fewer);
}

TEST_F(LoadCasesTest, UpDownStepsWithinTheLimits)
{
    QString atTop, afterDown, combinations;
    Run([&] {
        // From 8 the first click gives 9 and the second is held there; the Down key in the field
        // then steps back to 8.
        dlg.edtLoadcases->setText("8");
        QTest::mouseClick(dlg.udLoadcases->btnUp, Qt::LeftButton);
        QTest::mouseClick(dlg.udLoadcases->btnUp, Qt::LeftButton);
        atTop = dlg.edtLoadcases->text();
        QTest::keyClick(dlg.edtLoadcases, Qt::Key_Down);
        afterDown = dlg.edtLoadcases->text();
        // The count starts at 2, so the third click would go below the lower limit and must leave
        // 0.
        QTest::mouseClick(dlg.udLoadCombinations->btnDown, Qt::LeftButton);
        QTest::mouseClick(dlg.udLoadCombinations->btnDown, Qt::LeftButton);
        QTest::mouseClick(dlg.udLoadCombinations->btnDown, Qt::LeftButton);
        combinations = dlg.edtLoadCombinations->text();
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(atTop, "9");
    EXPECT_EQ(afterDown, "8");
    EXPECT_EQ(combinations, "0");
    EXPECT_EQ(model.CGetNum(ikLoadCase), 8);
    EXPECT_EQ(model.CGetNum(ikLoadCombination), 0);
}

// Each showing reads the counts afresh: nothing typed in a cancelled showing survives.
TEST_F(LoadCasesTest, EveryShowingReadsTheModelAgain)
{
    // The model changes between the two showings: the 3 below proves that the typed 6 is gone, the
    // 5 that the count is read anew.
    Enter("6", "6", dlg.btnCancel);
    model.CSetNum(ikLoadCombination, 5);
    QString cases, combinations;
    Run([&] {
        cases = dlg.edtLoadcases->text();
        combinations = dlg.edtLoadCombinations->text();
    });
    EXPECT_EQ(cases, "3");
    EXPECT_EQ(combinations, "5");
}

TEST(LoadCasesInstance, NoInstanceUntilTheProgramCreatesIt)
{
    // The fixture holds its own dialog as a member, and constructing that one must not set the
    // global pointer.
    EXPECT_EQ(frmLoadCases, nullptr);
}

}  // namespace

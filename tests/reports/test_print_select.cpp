// The print selection dialog: print list to controls and back, the default button, Cancel,
// preselection of loadings, the members page and stored numbers out of range.
#include "model/FrameBuilder.h"

#include "model/OswVar.h"
#include "reports/content/TfrmPrintSelect.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Takes the rows in list order with their padding, so a comparison checks sorting and number
// layout as well as content.
QStringList Texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Kind, first parameter and second parameter of every print-list item.
QList<std::array<int, 4>> Items(const TConstruction& c)
{
    QList<std::array<int, 4>> out;
    // The numbers are copied out, so the result can still be compared after the project's list is
    // rebuilt.
    const TPrintList& list = *c.GetPrintList();
    for (int i = 0; i < list.GetCount(); ++i) {
        const TPrintListItem& item = *list.GetItem(i);
        out << std::array<int, 4>{int(item.PrintSelection), item.nPar1, item.nPar2, item.nPar3};
    }
    return out;
}

// A row of 12 nodes with 12 members, 3 load cases and 2 combinations: five loadings in all, and
// enough members for one-digit and two-digit numbers to stand in the same list.
struct PrintSelect : ::testing::Test {
    TFrameBuilder f;
    // Refers into f, so it has to be declared after it.
    TConstruction& c = f.c;
    TfrmPrintSelect dialog;
    // Initialised before the constructor body runs, so it holds the program's own defaults and not
    // the filled ones.
    std::array<bool, 16> defaults = gabPrintSelectDefault;

    PrintSelect()
    {
        gabPrintSelectDefault.fill(true);
        for (int n = 0; n < 12; ++n)
            f.Node(n, 0);
        for (int m = 1; m <= 11; ++m)
            f.Member(m, m + 1);
        f.Member(1, 12);
        f.Cases(3);
        f.Combination({1, 1, 1});
        f.Combination({1, 0, 1});
        c.CSetLoadingName(1, "Eigen gewicht");
        // Name 11 belongs to combination 2: the dialog shows it in the row "-BC  2".
        c.CSetLoadingName(11, "Sneeuw en wind");
        dialog.mpConstruction = &c;
        // Set after the model is built, so that a test which later finds it false knows that the
        // dialog cleared it.
        c.CSetProjectIsSaved(true);
    }
    // The defaults are a global shared with the rest of the program, so they are put back for the
    // next test.
    ~PrintSelect() override { gabPrintSelectDefault = defaults; }

    // The print list with only the support forces of combination 2.
    void OnlyCombination2()
    {
        TPrintList& list = *c.GetPrintList();
        list.FreeAllItems();
        // The last three arguments come back from Items as nPar1 to nPar3: 2 for a combination,
        // its number 2, and 0.
        list.AddItem(psSupportForces, -1, 0, 0, 2, 2, 0);
    }
    // The index is the kind's number: in these tests box 13 goes with psSupportForces and box 17
    // with psMemOverview.
    QCheckBox* Box(int kind) const { return dialog.cbKind[kind]; }
    // A click on the box's indicator, as the user ticks it.
    void Click(int kind)
    {
        // The tab page with the box is brought to the front first, since a box on a hidden page
        // cannot be clicked.
        dialog.pcPrintSelections->setCurrentWidget(Box(kind)->parentWidget());
        QTest::mouseClick(Box(kind), Qt::LeftButton, {}, QPoint(8, Box(kind)->height() / 2));
    }
};

TEST_F(PrintSelect, ShowsTheSelectedLoadingsAndMembersInNumberOrder)
{
    OnlyCombination2();
    dialog.show();
    // The loading in the print list moves to the selected side and is missing from the available
    // side, where load cases come before combinations.
    EXPECT_EQ(Texts(dialog.lbSelectedLCases), QStringList{"-BC  2: Sneeuw en wind"});
    EXPECT_EQ(Texts(dialog.lbAvailableLCases),
              (QStringList{" BG  1: Eigen gewicht", " BG  2: ", " BG  3: ", "-BC  1: "}));
    EXPECT_TRUE(Box(13)->isChecked());
    EXPECT_FALSE(Box(0)->isChecked());
    const QStringList members = Texts(dialog.lbAvailableMembers);
    // Rows start at member 1, so row 8 is member 9 and row 9 is member 10; sorting by text without
    // the padding would put 10 before 9.
    ASSERT_EQ(members.size(), 12);
    EXPECT_EQ(members[8], "Staaf    9: ");
    EXPECT_EQ(members[9], "Staaf   10: ");
    // Neither member option: the members page is hidden; ticking one shows it again.
    const int memberTab = dialog.pcPrintSelections->indexOf(dialog.tabMember);
    EXPECT_FALSE(dialog.pcPrintSelections->isTabVisible(memberTab));
    Click(17);
    EXPECT_TRUE(dialog.pcPrintSelections->isTabVisible(memberTab));
    // The pages as pictures, to look at.
    for (QWidget* page : {dialog.tabInput, dialog.tabLoadCases}) {
        dialog.pcPrintSelections->setCurrentWidget(page);
        dialog.grab().save(QDir::temp().filePath("osw_print_select_" + page->objectName() + ".png"));
    }
    dialog.reject();
}

TEST_F(PrintSelect, OkRebuildsThePrintListAndMarksTheProjectChanged)
{
    OnlyCombination2();
    dialog.show();
    // Combination 2 and member 10 for the member overview.
    dialog.lbAvailableMembers->item(9)->setSelected(true);
    // The handler moves the marked rows, here member 10, to the selected list.
    dialog.btnAddMemberClick();
    Box(17)->setChecked(true);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), TfrmDialog::mrOk);
    // Loading and member results form separate groups, each closed by a page break. For the member
    // overview nPar1 is the member number.
    EXPECT_EQ(Items(c), (QList<std::array<int, 4>>{{psSupportForces, 2, 2, 0},
                                                   {psPageBreak, 0, 0, 0},
                                                   {psMemOverview, 10, 0, 0},
                                                   {psPageBreak, 0, 0, 0}}));
    EXPECT_FALSE(c.CGetProjectIsSaved());
}

TEST_F(PrintSelect, ResultKindsWithoutLoadingAreUntickedNextTime)
{
    OnlyCombination2();
    dialog.show();
    dialog.lbSelectedLCases->item(0)->setSelected(true);
    dialog.btnDelLCClick();
    // Ticked by setChecked and not by a click, which would preselect loadings as in
    // CheckingAResultKindPreselectsEveryLoadingOnce; here the list of loadings must stay empty.
    Box(15)->setChecked(true);
    Box(2)->setChecked(true);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    // The second show reads the choice back from the project. Kinds 13 and 15 need a loading and
    // had none, so they are off; kind 2 does without one and stays ticked.
    dialog.show();
    EXPECT_FALSE(Box(13)->isChecked());
    EXPECT_FALSE(Box(15)->isChecked());
    EXPECT_TRUE(Box(2)->isChecked());
    EXPECT_TRUE(dialog.lbSelectedLCases->count() == 0);
    dialog.reject();
}

TEST_F(PrintSelect, CheckingAResultKindPreselectsEveryLoadingOnce)
{
    // With an empty print list no loading is selected at the start, which is the state in which a
    // click preselects them.
    c.GetPrintList()->FreeAllItems();
    dialog.show();
    Click(15);
    ASSERT_TRUE(Box(15)->isChecked());
    // Three load cases and two combinations.
    EXPECT_EQ(dialog.lbSelectedLCases->count(), 5);
    EXPECT_EQ(dialog.lbAvailableLCases->count(), 0);
    dialog.lbSelectedLCases->item(0)->setSelected(true);
    dialog.btnDelLCClick();
    Click(15);  // off
    Click(15);  // on again: loadings stay as they are
    // The load case removed above is still on the available side, so a second tick does not undo
    // the user's own choice of loadings.
    EXPECT_EQ(Texts(dialog.lbAvailableLCases), QStringList{" BG  1: Eigen gewicht"});
    dialog.reject();
}

TEST_F(PrintSelect, DefaultButtonThenCancelChangesNothing)
{
    OnlyCombination2();
    dialog.show();
    QTest::mouseClick(dialog.btnDefault, Qt::LeftButton);
    // The controls show the default selection at once ...
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(Box(k)->isChecked()) << k;
    // The default selection takes all five loadings, where the project's list had one.
    EXPECT_EQ(dialog.lbSelectedLCases->count(), 5);
    // ... the project keeps its list until OK.
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), TfrmDialog::mrCancel);
    // Default changed the controls alone, so after Cancel the project's list is the single item
    // from OnlyCombination2.
    EXPECT_EQ(Items(c), (QList<std::array<int, 4>>{{psSupportForces, 2, 2, 0}}));
    EXPECT_TRUE(c.CGetProjectIsSaved());

    // Default and OK take the default list.
    dialog.show();
    QTest::mouseClick(dialog.btnDefault, Qt::LeftButton);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    // The exact number is left open; more than 30 is enough to tell the default list from the
    // single item there was before.
    EXPECT_GT(c.GetPrintList()->GetCount(), 30);
    EXPECT_FALSE(c.CGetProjectIsSaved());
}

TEST_F(PrintSelect, NumbersOutsideTheFlagsAreLeftOut)
{
    c.GetPrintList()->FreeAllItems();
    dialog.show();
    Box(13)->setChecked(true);
    Box(17)->setChecked(true);
    // The rows carry nothing but text, so OK has to read the numbers from it. Load cases 99 and 0
    // and combination 12 lie outside the flags, which leaves combination 1.
    for (const char* text : {" BG 99: x", "-BC 12: x", " BG  0: x", "-BC  1: "})
        dialog.lbSelectedLCases->addItem(QString::fromLatin1(text));
    for (const char* text : {"Staaf  999: ", "Staaf    0: ", "Staaf    3: "})
        dialog.lbSelectedMembers->addItem(QString::fromLatin1(text));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    // Of the members 999, 0 and 3 the last one remains; the numbers that fall out leave no empty
    // items behind.
    EXPECT_EQ(Items(c), (QList<std::array<int, 4>>{{psSupportForces, 2, 1, 0},
                                                   {psPageBreak, 0, 0, 0},
                                                   {psMemOverview, 3, 0, 0},
                                                   {psPageBreak, 0, 0, 0}}));
}

}  // namespace

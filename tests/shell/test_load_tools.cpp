// Member-load calculator and own-weight dialog.
#include "library/base/KvNumFormat.h"
#include "model/OswLoadTools.h"
#include "model/OswProfileLibrary.h"
#include "model/OswUnits.h"
#include "shell/OswProgram.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/TfrmAddMemberWeightsDialog.h"
#include "shell/TfrmCalcMemberLoad.h"
#include "tables/dialogs/TfrmSelectMembers.h"

#include "library/gui/TVekNumEdit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <initializer_list>

#include <gtest/gtest.h>

namespace {

// Runs the two load dialogs against a TConstruction that is fresh for each test: the calculator
// that multiplies an area load by a field width, and the dialog that adds own-weight loads to the
// members picked in its embedded list. The dialogs are opened with show(), which returns at once,
// so a test types into the edit fields, calls the click handler itself and then reads the result
// code and the stored values. For the own-weight dialog the outcome is the list of member loads in
// the construction, so OwnWeightFrame has to fill that construction before the dialog is shown.
class LoadToolsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        OswUnitsStartup();
        c.CFrameInit();
    }
    TConstruction c;
    // The compared texts, such as 12.50 and 4.00, are written with a point, so the separator is
    // fixed for the lifetime of the fixture.
    TDecimalSeparatorGuard sep{'.'};
};

}  // namespace

TEST_F(LoadToolsDialogTest, CalculatorMultipliesAreaLoadByFieldWidth)
{
    struct TCase {
        const char* name;
        const char* load;
        const char* width;
        bool uses;
        double product;
    };
    const TCase cases[] = {
        {"2 kN/m2 over 3 m", "2", "3", true, 6.0},
        {"zero field width", "2", "0", false, 0.0},
        {"unreadable width", "2", "x", false, 0.0},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        TfrmCalcMemberLoad dlg;
        dlg.mpConstruction = &c;
        dlg.nLoadType = 1;
        dlg.show();
        dlg.edtLoadValue->setText(t.load);
        dlg.edtFieldWidth->setText(t.width);
        dlg.OKClick();
        EXPECT_EQ(dlg.result(), TfrmDialog::mrOk);
        EXPECT_EQ(dlg.bUsesFieldWidth, t.uses);
        EXPECT_DOUBLE_EQ(dlg.dCalculatedLoadValue, t.product);
    }
}

TEST_F(LoadToolsDialogTest, CalculatorShowsCallerValuesAndCancelKeepsThem)
{
    TfrmCalcMemberLoad dlg;
    dlg.mpConstruction = &c;
    dlg.nLoadType = 1;
    // Without a field width the dialog shows the neutral width 1.00 and the calculated load 12.50
    // instead of the stored 4 and 7, so the two fields still multiply to the caller's load.
    dlg.bUsesFieldWidth = false;
    dlg.dFieldWidth = 4;
    dlg.dLoadValue = 7;
    dlg.dCalculatedLoadValue = 12.5;
    dlg.show();
    EXPECT_EQ(dlg.edtFieldWidth->text(), "1.00");
    EXPECT_EQ(dlg.edtLoadValue->text(), "12.50");
    // The typed 99 must stay in the edit field: the members below keep the caller's values after
    // Cancel.
    dlg.edtLoadValue->setText("99");
    dlg.btnCancelClick();
    EXPECT_EQ(dlg.dFieldWidth, 4);
    EXPECT_EQ(dlg.dLoadValue, 7);
    EXPECT_FALSE(dlg.bUsesFieldWidth);
    EXPECT_EQ(dlg.dCalculatedLoadValue, 12.5);

    // The fields are filled on showing, so the dialog is hidden and shown again to pick up the
    // changed flag. Now the stored factors 4 and 7 appear.
    dlg.bUsesFieldWidth = true;
    dlg.hide();
    dlg.show();
    EXPECT_EQ(dlg.edtFieldWidth->text(), "4.00");
    EXPECT_EQ(dlg.edtLoadValue->text(), "7.00");
    // Nine digits come out whole, with no exponent and no decimals, unlike the two decimals in the
    // fields above.
    EXPECT_EQ(TfrmCalcMemberLoad::ValueText(123456789.0, 1.0), "123456789");
}

namespace {

// n members between two nodes, all with project section 1 (A 0.00285 m2, specific mass 0, so the
// project default of 7850 kg/m3 applies), and two load cases.
void OwnWeightFrame(TConstruction& c, int n)
{
    for (int i = 0; i < 2; ++i) {
        // Raising the count appends an item, and the returned value serves as its number. The
        // members below refer to nodes 1 and 2, so the construction must hold no nodes beforehand.
        const int node = c.CSetNum(ikNode, c.CGetNum(ikNode) + 1);
        c.CSetNodeX(node, i * 4.0);
    }
    c.CSetNum(ikSection, 1);
    c.CSetSectionA(1, 0.00285);
    c.CSetSectionSW(1, 0);
    c.SetDefaultMaterialSpecificMass(7850);
    for (int i = 0; i < n; ++i) {
        const int m = c.CSetNum(ikMember, c.CGetNum(ikMember) + 1);
        c.CSetMemberStartNode(m, 1);
        c.CSetMemberEndNode(m, 2);
        c.CSetMemberProfileNr(m, 1);
    }
    c.CSetNum(ikLoadCase, 2);
}

// Moves the items of the members from the picker's available list to its selected list.
void Choose(TfrmSelectMembers& picker, std::initializer_list<int> members)
{
    for (int m : members) {
        const auto found = picker.lbAvailableMembers->findItems(TfrmSelectMembers::MemberItemText(m), Qt::MatchExactly);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with
        // nothing moved.
        ASSERT_EQ(found.size(), 1) << m;
        found.front()->setSelected(true);
    }
    picker.btnAddMemberClick();
}

}  // namespace

TEST_F(LoadToolsDialogTest, OwnWeightDialogStartsEmptyAndAddsChosenMembers)
{
    OwnWeightFrame(c, 3);
    gabDrawMemberDiagram.fill(true);  // the embedded picker still starts with nothing chosen

    TfrmAddMemberWeightsDialog dlg;
    dlg.SetConstruction(&c);
    dlg.SetLoadCase(2);
    dlg.show();
    TfrmSelectMembers& picker = *dlg.frmSelectMembers;
    EXPECT_TRUE(picker.pnlButtons->isHidden());
    EXPECT_EQ(picker.parentWidget(), dlg.SelectMemberPanel);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(dlg.width(), picker.width() + 10);
    ASSERT_EQ(picker.lbAvailableMembers->count(), 3);
    EXPECT_EQ(picker.lbSelectedMembers->count(), 0);
    EXPECT_EQ(dlg.edtLoadName->text(), "Eigen gewicht");
    EXPECT_EQ(dlg.edtLoadCase->text(), "2");

    Choose(picker, {3, 1});
    dlg.edtLoadCase->setText("9");  // clamped to the number of load cases
    dlg.OKClick();
    EXPECT_EQ(dlg.result(), TfrmDialog::mrOk);
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 2);
    // The loads follow the member numbers and not the order of choosing: 3 and 1 were given, 1 and
    // 3 come out.
    EXPECT_EQ(c.CGetMemberLoadMember(1), 1);
    EXPECT_EQ(c.CGetMemberLoadMember(2), 3);
    EXPECT_EQ(c.CGetMemberLoadLCase(2), 2);
    EXPECT_EQ(c.CGetMemberLoadStandardLoadName(1), "Eigen gewicht");
    // 0.00285 m2 * 7850 kg/m3 = 22.3725 kg/m; times 9.81 this is 219.474225 N/m, or 0.219474225
    // kN/m. The sign is left out of the comparison.
    EXPECT_NEAR(std::abs(c.CGetMemberLoadValue1(1)), 0.219474225, 1e-12);
    EXPECT_TRUE(std::all_of(gabDrawMemberDiagram.begin() + 1, gabDrawMemberDiagram.end(), [](bool b) { return b; }))
        << "the embedded picker leaves the diagram flags alone";

    // Shown again: nothing chosen.
    dlg.hide();
    dlg.show();
    EXPECT_EQ(dlg.frmSelectMembers->lbSelectedMembers->count(), 0);
    EXPECT_EQ(dlg.frmSelectMembers->lbAvailableMembers->count(), 3);

    // Escape in the picker cancels the dialog, not just the picker.
    QTest::keyClick(dlg.frmSelectMembers->lbAvailableMembers, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), TfrmDialog::mrCancel);
    // isHidden() tells whether the picker itself was hidden. isVisible() would be false either way
    // once the dialog around it is closed.
    EXPECT_FALSE(dlg.frmSelectMembers->isHidden());
    EXPECT_EQ(c.CGetNum(ikMemberLoad), 2);
}

TEST_F(LoadToolsDialogTest, OwnWeightDialogStopsAtCapacityAndNamesTheMembersLeft)
{
    OwnWeightFrame(c, 3);
    const int max = c.CGetMaxNum(ikMemberLoad);
    // Leaves room for one more load, so of the members 1, 2 and 3 the first still gets its load
    // and the message has to name the other two.
    c.CSetNum(ikMemberLoad, max - 1);
    platform::TScriptedMessageBoxes boxes;

    TfrmAddMemberWeightsDialog dlg;
    dlg.SetConstruction(&c);
    dlg.show();
    Choose(*dlg.frmSelectMembers, {1, 2, 3});
    dlg.OKClick();
    EXPECT_EQ(c.CGetNum(ikMemberLoad), max);
    EXPECT_EQ(c.CGetMemberLoadMember(max), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Maximum aantal staafbelastingen bereikt; geen eigen gewicht voor staven 2, 3.");
}

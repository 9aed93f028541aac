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

#include "library/gui/TVekNumEdit.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class LoadToolsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        OswUnitsStartup();
        c.CFrameInit();
    }
    TConstruction c;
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
    dlg.bUsesFieldWidth = false;
    dlg.dFieldWidth = 4;
    dlg.dLoadValue = 7;
    dlg.dCalculatedLoadValue = 12.5;
    dlg.show();
    EXPECT_EQ(dlg.edtFieldWidth->text(), "1.00");
    EXPECT_EQ(dlg.edtLoadValue->text(), "12.50");
    dlg.edtLoadValue->setText("99");
    dlg.btnCancelClick();
    EXPECT_EQ(dlg.dFieldWidth, 4);
    EXPECT_EQ(dlg.dLoadValue, 7);
    EXPECT_FALSE(dlg.bUsesFieldWidth);
    EXPECT_EQ(dlg.dCalculatedLoadValue, 12.5);

    dlg.bUsesFieldWidth = true;
    dlg.hide();
    dlg.show();
    EXPECT_EQ(dlg.edtFieldWidth->text(), "4.00");
    EXPECT_EQ(dlg.edtLoadValue->text(), "7.00");
    EXPECT_EQ(TfrmCalcMemberLoad::ValueText(123456789.0, 1.0), "123456789");
}

TEST_F(LoadToolsDialogTest, OwnWeightDialogStartsEmptyAndAddsChosenMembers)
{
    for (int i = 0; i < 2; ++i) {
        const int n = c.CSetNum(ikNode, c.CGetNum(ikNode) + 1);
        c.CSetNodeX(n, i * 4.0);
    }
    c.CSetNum(ikSection, 1);
    c.CSetSectionA(1, 0.00285);
    c.CSetSectionSW(1, 0);
    c.SetDefaultMaterialSpecificMass(7850);
    for (int i = 0; i < 3; ++i) {
        const int m = c.CSetNum(ikMember, c.CGetNum(ikMember) + 1);
        c.CSetMemberStartNode(m, 1);
        c.CSetMemberEndNode(m, 2);
        c.CSetMemberProfileNr(m, 1);
    }
    c.CSetNum(ikLoadCase, 2);

    TfrmAddMemberWeightsDialog dlg;
    dlg.SetConstruction(&c);
    dlg.SetLoadCase(2);
    dlg.show();
    ASSERT_EQ(dlg.lstMembers->count(), 3);
    EXPECT_TRUE(dlg.lstMembers->selectedItems().isEmpty());
    EXPECT_EQ(dlg.edtLoadName->text(), "Eigen gewicht");
    EXPECT_EQ(dlg.edtLoadCase->text(), "2");
    EXPECT_EQ(TfrmAddMemberWeightsDialog::MemberOfEntry(dlg.lstMembers->item(2)->text()), 3);
    EXPECT_EQ(TfrmAddMemberWeightsDialog::MemberOfEntry("Staaf  x  : "), 0);

    dlg.lstMembers->item(0)->setSelected(true);
    dlg.lstMembers->item(2)->setSelected(true);
    dlg.edtLoadCase->setText("9");  // clamped to the number of load cases
    dlg.OKClick();
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 2);
    EXPECT_EQ(c.CGetMemberLoadMember(1), 1);
    EXPECT_EQ(c.CGetMemberLoadMember(2), 3);
    EXPECT_EQ(c.CGetMemberLoadLCase(2), 2);
    EXPECT_EQ(c.CGetMemberLoadStandardLoadName(1), "Eigen gewicht");
    EXPECT_NEAR(std::abs(c.CGetMemberLoadValue1(1)), 0.219474225, 1e-12);

    // Shown again: nothing chosen.
    dlg.hide();
    dlg.show();
    EXPECT_TRUE(dlg.lstMembers->selectedItems().isEmpty());
}

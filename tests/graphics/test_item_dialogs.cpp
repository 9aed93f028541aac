// The item property dialogs: what they show, what OK writes (and Cancel does not), units both
// ways, the profile field, the member-load places and the dispatch by item kind.
#include "common/StorableNames.h"
#include "common/TypeText.h"
#include "graphics/dialogs/OswEditItem.h"
#include "graphics/dialogs/OswItemDialogs.h"
#include "graphics/dialogs/TOswTypeChoice.h"
#include "graphics/dialogs/TfrmEditMember.h"
#include "graphics/dialogs/TfrmEditMemberLoad.h"
#include "graphics/dialogs/TfrmEditNode.h"
#include "graphics/dialogs/TfrmEditNodeLoad.h"
#include "graphics/dialogs/TfrmEditPrescDisp.h"
#include "graphics/dialogs/TfrmEditSupport.h"
#include "library/base/KvNumFormat.h"
#include "library/gui/TVekNumEdit.h"
#include "model/FrameBuilder.h"
#include "model/OswVar.h"
#include "model/Real48.h"
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class ItemDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        b.Node(0, 0), b.Node(0, 4), b.Node(3, 4), b.Node(3, 4), b.Node(11, 4);
        b.Section(2.1e8, 5e-3, 4e-5, 3e-4, "A"), b.Section(2.1e8, 6e-3, 5e-5, 4e-4, "B");
        b.Section(2.1e8, 7e-3, 6e-5, 5e-4, "C");
        b.Member(1, 2), b.Member(2, 3), b.Member(3, 4), b.Member(3, 5);  // 4 m, 3 m, 0 m, 8 m
        b.Support(1, 4);
        b.PrescDisp(1, 2, 0.005);
        b.Cases(2);
        b.NodeLoad(1, 2, 1, 15);
        b.MemberLoad(1, 1, 7, 0.8, 1, 0.2, 3);
        gpConstruction = &c;
    }
    void TearDown() override { gpConstruction = nullptr; }

    // The project shows quantity q in unit name; the program-wide units stay as they are.
    void ProjectUnit(int q, const char* name)
    {
        TOswUnits u = c.GetUnits();
        u.SetUnit(q, name);
        c.SetUnits(u);
    }
    // Shows a dialog for item nr, active, as the graphical input does (without the modal loop).
    void Open(TfrmEdit& d, int nr)
    {
        d.hide();  // a dialog left open is shown anew
        d.SetConstruction(&gpConstruction);
        d.SetItemNr(nr);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Replaces a field's text by typing and leaves the field with Tab.
    static void Type(QLineEdit* edit, const QString& keys)
    {
        edit->setEnabled(true);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    static void Ok(TfrmEdit& d) { QTest::mouseClick(d.btnOK, Qt::LeftButton); }
    void YAxisUp(bool up)
    {
        TProbSpec h = c.GetProbSpec();
        h.bDrawYAxisUp = up;
        c.CSetProbSpec(h);
    }

    TFrameBuilder b;
    TConstruction& c = b.c;
    platform::TScriptedMessageBoxes boxes;
};

TEST_F(ItemDialogTest, NodeCoordinatesUseTheProjectUnitBothWays)
{
    gUnits.SetUnit(4, "m");
    ProjectUnit(4, "mm");
    TfrmEditNode d;
    Open(d, 2);
    EXPECT_EQ(d.Title(), "Knoop 2");
    EXPECT_EQ(d.edtYCoordinate->text(), "4000.0000");
    EXPECT_EQ(d.lblYUnit->text(), "(mm)");
    Ok(d);  // unchanged text gives the unchanged coordinate, not 1000 times it
    EXPECT_EQ(d.result(), TfrmEdit::mrOk);
    EXPECT_DOUBLE_EQ(c.CGetNodeY(2), 4.0);

    Open(d, 2);
    Type(d.edtXCoordinate, "1500");
    Type(d.edtYCoordinate, "-250");
    Ok(d);
    EXPECT_DOUBLE_EQ(c.CGetNodeX(2), 1.5);
    EXPECT_DOUBLE_EQ(c.CGetNodeY(2), -0.25);
}

// Whatever was typed or chosen, Cancel (button or Escape) leaves every kind of item as it was.
TEST_F(ItemDialogTest, CancelWritesNothing)
{
    TfrmEditNode node;
    TfrmEditMember member;
    TfrmEditSupport support;
    TfrmEditPrescDisp presc;
    TfrmEditNodeLoad nodeLoad;
    TfrmEditMemberLoad memberLoad;
    const auto before = [this] {
        return std::vector<double>{c.CGetNodeX(1),         c.CGetNodeY(1),          double(c.CGetMemberStartNode(1)),
                                   double(c.CGetMemberType(1)), double(c.CGetMemberProfileNr(1)),
                                   double(c.CGetSupportType(1)), c.CGetPrescDispValue(1), c.CGetNodeLoadValue(1),
                                   c.CGetMemberLoadPlace1(1), c.CGetMemberLoadValue1(1), double(c.CGetMemberLoadType(1))};
    };
    const auto start = before();
    Open(node, 1);
    Type(node.edtXCoordinate, "7");
    QTest::mouseClick(node.btnCancel, Qt::LeftButton);
    Open(member, 1);
    Type(member.edtStartnode, "3");
    Type(member.edtProfile, "IPE 300");
    member.gbMemberType->Select(4);
    QTest::keyClick(&member, Qt::Key_Escape);
    Open(support, 1);
    support.gbSupportType->Select(1);
    QTest::mouseClick(support.btnCancel, Qt::LeftButton);
    Open(presc, 1);
    Type(presc.edtValue, "9");
    QTest::mouseClick(presc.btnCancel, Qt::LeftButton);
    Open(nodeLoad, 1);
    Type(nodeLoad.edtValue, "9");
    QTest::mouseClick(nodeLoad.btnCancel, Qt::LeftButton);
    Open(memberLoad, 1);
    memberLoad.SetMLType(2);
    Type(memberLoad.edtPlace1, "0.1");
    Type(memberLoad.edtValue1, "9");
    QTest::mouseClick(memberLoad.btnCancel, Qt::LeftButton);
    for (TfrmEdit* d : std::initializer_list<TfrmEdit*>{&node, &member, &support, &presc, &nodeLoad, &memberLoad})
        EXPECT_EQ(d->result(), TfrmEdit::mrCancel) << d->objectName().toStdString();
    EXPECT_EQ(before(), start);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ItemDialogTest, MemberProfileFieldNamesALibraryProfileOrAProjectProfile)
{
    struct Case {
        const char* text;
        int nr;            // stored section number
        const char* name;  // stored profile name ("" when it stays as it was)
    } cases[] = {
        {"IPE 300", 0, "IPE 300"}, {"2", 2, ""}, {"3", 3, ""}, {"0", 0, "0"}, {"-1", 0, "-1"}, {" HE 200 A ", 0, "HE 200 A"},
    };
    TfrmEditMember d;
    for (const Case& k : cases) {
        c.CSetMemberProfileNr(1, 1);
        c.CSetMemberProfileName(1, "");
        Open(d, 1);
        EXPECT_EQ(d.Title(), "Staaf 1");
        EXPECT_EQ(d.edtProfile->text(), "1");
        Type(d.edtProfile, k.text);
        Ok(d);
        EXPECT_EQ(d.result(), TfrmEdit::mrOk) << k.text;
        EXPECT_EQ(c.CGetMemberProfileNr(1), k.nr) << k.text;
        EXPECT_EQ(c.CGetMemberProfileName(1), k.name) << k.text;
    }
    EXPECT_TRUE(boxes.Shown().empty());
    // A library profile shows its name again.
    Open(d, 1);
    EXPECT_EQ(d.edtProfile->text(), "HE 200 A");
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
}

TEST_F(ItemDialogTest, MemberProfileNumberWithoutProjectProfileKeepsTheDialogOpen)
{
    TfrmEditMember d;
    Open(d, 2);
    Type(d.edtStartnode, "4");
    Type(d.edtProfile, "4");
    Ok(d);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Profiel nummer 4 bestaat niet");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.edtProfile->hasFocus());
    EXPECT_EQ(c.CGetMemberStartNode(2), 2);  // nothing written
    EXPECT_EQ(c.CGetMemberProfileNr(2), 1);

    // Node numbers are clamped to the nodes; the connection is chosen by its picture.
    Type(d.edtProfile, "3");
    Type(d.edtStartnode, "0");
    Type(d.edtEndNode, "99");
    QTest::mouseClick(d.gbMemberType->imType[2], Qt::LeftButton);
    EXPECT_TRUE(d.gbMemberType->rbType[2]->isChecked());
    Ok(d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(c.CGetMemberStartNode(2), 1);
    EXPECT_EQ(c.CGetMemberEndNode(2), 5);
    EXPECT_EQ(c.CGetMemberType(2), 3);
    EXPECT_EQ(c.CGetMemberProfileNr(2), 3);
}

// A name the project file cannot keep as it stands is refused by OK with one message naming the
// field; the dialog stays open on the field and nothing is written.
TEST_F(ItemDialogTest, NamesTheProjectFileCannotKeepKeepTheDialogOpen)
{
    TfrmEditMember member;
    TfrmEditMemberLoad load;
    const struct {
        TfrmEdit* dialog;
        QLineEdit* field;
        const char* label;
        std::string (TConstruction::*stored)(int) const;
    } fields[] = {{&member, member.edtProfile, "Profiel nr/naam", &TConstruction::CGetMemberProfileName},
                  {&load, load.edtLoadName, "Belasting naam", &TConstruction::CGetMemberLoadStandardLoadName}};
    for (const auto& f : fields) {
        for (const TStorableNameCase& k : kStorableNameCases) {
            SCOPED_TRACE(std::string(f.label) + ", " + k.name);
            const std::string stored = (c.*f.stored)(1);
            boxes.Clear();
            Open(*f.dialog, 1);
            f.field->setFocus(Qt::TabFocusReason);
            f.field->selectAll();
            QTest::keyClick(f.field, Qt::Key_Backspace);
            if (k.pasted)
                f.field->insert(QString::fromUtf8(k.text));  // what a paste does
            else
                TypeText(f.field, QString::fromUtf8(k.text));
            Ok(*f.dialog);
            if (k.storable) {
                for (const auto& box : boxes.Shown())  // the member load may warn of swapped places
                    EXPECT_EQ(box.text.find("bevat tekens"), std::string::npos);
                EXPECT_FALSE(f.dialog->isVisible());
                EXPECT_EQ((c.*f.stored)(1), k.text);
                continue;
            }
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(QString::fromStdString(boxes.Last().text),
                      QStringLiteral("\"%1\" bevat tekens die het bestand niet kan bewaren (zoals Chinese tekens, "
                                     "emoji of stuurtekens). Gebruik alleen letters, cijfers en leestekens van het "
                                     "westerse alfabet.")
                          .arg(QLatin1String(f.label)));
            EXPECT_TRUE(f.dialog->isVisible());
            EXPECT_TRUE(f.field->hasFocus());
            EXPECT_EQ((c.*f.stored)(1), stored);
            QTest::mouseClick(f.dialog->btnCancel, Qt::LeftButton);
        }
    }
}

TEST_F(ItemDialogTest, MemberShowsItsLengthAndTheProfilePickersFillTheField)
{
    ProjectUnit(5, "cm");
    TfrmEditMember d;
    TfrmEditMember::PickStandardProfile = [](QWidget*, QString& p) {
        EXPECT_EQ(p, "1");
        p = "IPE 300";
        return true;
    };
    TfrmEditMember::PickProjectProfile = [](QWidget*, TConstruction*, QString&) { return false; };
    Open(d, 1);
    EXPECT_EQ(d.edtLength->text(), "400.0000");
    EXPECT_EQ(d.lblLengthUnit->text(), "(cm)");
    EXPECT_FALSE(d.edtLength->isEnabled());
    d.mnuPrProject->trigger();  // Cancel in the picker
    EXPECT_EQ(d.edtProfile->text(), "1");
    d.mnuPrStandard->trigger();
    EXPECT_EQ(d.edtProfile->text(), "IPE 300");
    Ok(d);
    EXPECT_EQ(c.CGetMemberProfileName(1), "IPE 300");
    EXPECT_EQ(c.CGetMemberProfileNr(1), 0);
    TfrmEditMember::PickStandardProfile = nullptr;
    TfrmEditMember::PickProjectProfile = nullptr;
}

TEST_F(ItemDialogTest, SupportNodeAndKind)
{
    TfrmEditSupport d;
    Open(d, 1);
    EXPECT_EQ(d.Title(), "Oplegging 1");
    EXPECT_TRUE(d.gbSupportType->rbType[3]->isChecked());
    EXPECT_EQ(d.gbSupportType->rbType[0]->text(), "Rol, ux = 0");
    QTest::mouseClick(d.gbSupportType->imType[1], Qt::LeftButton);
    Type(d.edtNode, "0");
    Ok(d);
    EXPECT_EQ(c.CGetSupportType(1), 2);
    EXPECT_EQ(c.CGetSupportNode(1), 1);
}

TEST_F(ItemDialogTest, PrescribedDisplacementInMillimetres)
{
    ProjectUnit(10, "mm");
    TfrmEditPrescDisp d;
    for (int use = 0; use < 2; ++use) {  // the second use finds direction 2 already selected
        Open(d, 1);
        EXPECT_EQ(d.Title(), "Voorgeschreven verplaatsing 1");
        EXPECT_EQ(d.edtValue->text(), "5.0000");
        EXPECT_EQ(d.lblUnit->text(), "(mm)");
        Type(d.edtValue, use == 0 ? "5" : "10");
        Ok(d);
    }
    EXPECT_NEAR(c.CGetPrescDispValue(1), 0.01, 1e-12);

    // Direction 3 is a rotation in the unit of quantity 11; the y-up project shows the b pictures.
    TProbSpec h = c.GetProbSpec();
    h.bDrawYAxisUp = true;
    c.CSetProbSpec(h);
    c.CSetPrescDispType(1, 3);
    Open(d, 1);
    EXPECT_EQ(d.lblUnit->text(), QString::fromStdString(c.GetUnitNameBraced(11)));
    EXPECT_TRUE(d.gbPrescDispType->imTypeUp[1]->isVisible());
    EXPECT_FALSE(d.gbPrescDispType->imType[1]->isVisible());
    EXPECT_EQ(d.gbPrescDispType->imTypeUp[2]->objectName(), "imPrescDispType3b");
    QTest::mouseClick(d.gbPrescDispType->imType[0], Qt::LeftButton);
    EXPECT_EQ(d.lblUnit->text(), "(mm)");
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
}

TEST_F(ItemDialogTest, NodeLoadUnitFollowsTheDirection)
{
    ProjectUnit(12, "N");
    ProjectUnit(13, "N.m");
    TfrmEditNodeLoad d;
    Open(d, 1);
    EXPECT_EQ(d.Title(), "Knoopbelasting 1");
    EXPECT_EQ(d.edtValue->text(), "15000.0000");
    EXPECT_EQ(d.lblUnitValue->text(), "(N)");
    EXPECT_FALSE(d.gbNodeLoadType->imTypeUp[1]->isVisible());  // y down: the a pictures
    QTest::mouseClick(d.gbNodeLoadType->imType[2], Qt::LeftButton);  // pictures do not choose
    EXPECT_TRUE(d.gbNodeLoadType->rbType[0]->isChecked());
    d.gbNodeLoadType->Select(3);
    EXPECT_EQ(d.lblUnitValue->text(), "(N.m)");
    Type(d.edtLoadCase, "5");
    Type(d.edtValue, "2");
    Ok(d);
    EXPECT_EQ(c.CGetNodeLoadLCase(1), 2);
    EXPECT_EQ(c.CGetNodeLoadType(1), 3);
    EXPECT_NEAR(c.CGetNodeLoadValue(1), 0.002, 1e-12);
}

// An area load or field width beyond what the model stores (here from the calculator) is stored
// as the largest one; it never throws out of the OK button.
TEST_F(ItemDialogTest, HugeValuesAreClampedToTheModelRange)
{
    TfrmEditMemberLoad d;
    TfrmEditMemberLoad::CalcMemberLoad = [](QWidget*, double& load, double& width, int, bool& uses, double& calc) {
        load = -1e300, width = 1e300, uses = true, calc = -5;
        return true;
    };
    Open(d, 1);
    d.btnCalcMemberLoad->click();
    Ok(d);
    TfrmEditMemberLoad::CalcMemberLoad = nullptr;
    EXPECT_EQ(d.result(), TfrmEdit::mrOk);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), -5.0);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldLoad(1), -Real48::MaxValue());
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldWidth(1), Real48::MaxValue());
}

class MemberLoadTest : public ItemDialogTest {
protected:
    void SetUp() override
    {
        ItemDialogTest::SetUp();
        c.CSetMemberLoadType(1, 5);
        c.CSetMemberLoadPlace1(1, 0.5);
        Open(d, 1);
    }
    TfrmEditMemberLoad d;
};

TEST_F(MemberLoadTest, PlacesFromTheBeginOfAFourMetreMember)
{
    EXPECT_EQ(d.Title(), "Staafbelasting 1");
    EXPECT_EQ(d.lblMemberInfo->text(), "Staaf 1 heeft lengte 4.0000 (m)");
    EXPECT_EQ(d.lblPlace1->text(), "Plaats");
    EXPECT_FALSE(d.edtPlace2->isVisible());
    EXPECT_TRUE(d.rbRelative->isChecked());
    EXPECT_FALSE(d.edtPlace1AbsFromBegin->isEnabled());
    EXPECT_EQ(d.edtPlace1AbsFromBegin->text(), "2.0000");
    QTest::mouseClick(d.rbAbsoluteFromBegin, Qt::LeftButton);
    EXPECT_TRUE(d.edtPlace1AbsFromBegin->isEnabled());
    EXPECT_FALSE(d.edtPlace1->isEnabled());
    Type(d.edtPlace1AbsFromBegin, "1");
    EXPECT_EQ(d.edtPlace1->text(), "0.2500");
    EXPECT_EQ(d.edtPlace1AbsFromEnd->text(), "3.0000");
    Type(d.edtPlace1AbsFromBegin, "5");
    EXPECT_EQ(d.edtPlace1AbsFromBegin->text(), "4.0000");
    EXPECT_EQ(d.edtPlace1->text(), "1.0000");
    Ok(d);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace1(1), 1.0);
}

TEST_F(MemberLoadTest, LengthsInMillimetres)
{
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    ProjectUnit(5, "mm");
    Open(d, 1);
    EXPECT_EQ(d.lblMemberInfo->text(), "Staaf 1 heeft lengte 4000.0000 (mm)");
    EXPECT_EQ(d.lblUnitPlace1FromEnd->text(), "(mm)");
    QTest::mouseClick(d.rbAbsoluteFromEnd, Qt::LeftButton);
    Type(d.edtPlace1AbsFromEnd, "5000");
    EXPECT_EQ(d.edtPlace1AbsFromEnd->text(), "4000.0000");
    EXPECT_EQ(d.edtPlace1->text(), "0.0000");
    Type(d.edtPlace1AbsFromEnd, "1000");
    EXPECT_EQ(d.edtPlace1AbsFromBegin->text(), "3000.0000");
    Ok(d);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace1(1), 0.75);
}

TEST_F(MemberLoadTest, ChangingTheMemberKeepsThePlacesOfTheCurrentMode)
{
    Type(d.edtMember, "4");  // relative: fraction stays, distance doubles
    EXPECT_EQ(d.edtPlace1->text(), "0.5000");
    EXPECT_EQ(d.edtPlace1AbsFromBegin->text(), "4.0000");
    Type(d.edtMember, "1");
    QTest::mouseClick(d.rbAbsoluteFromBegin, Qt::LeftButton);
    Type(d.edtMember, "4");  // from the begin: distance stays, fraction halves
    EXPECT_EQ(d.lblMemberInfo->text(), "Staaf 4 heeft lengte 8.0000 (m)");
    EXPECT_EQ(d.edtPlace1AbsFromBegin->text(), "2.0000");
    EXPECT_EQ(d.edtPlace1->text(), "0.2500");
    Ok(d);
    EXPECT_EQ(c.CGetMemberLoadMember(1), 4);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace1(1), 0.25);
}

TEST_F(MemberLoadTest, MemberOfLengthZeroKeepsTheFractions)
{
    c.CSetMemberLoadType(1, 7);
    c.CSetMemberLoadPlace1(1, 0.25);
    c.CSetMemberLoadPlace2(1, 0.75);
    c.CSetMemberLoadMember(1, 3);
    Open(d, 1);
    EXPECT_EQ(d.lblMemberInfo->text(), "Staaf 3 heeft lengte 0.0000 (m)");
    for (QRadioButton* mode : {d.rbAbsoluteFromBegin, d.rbAbsoluteFromEnd}) {
        QTest::mouseClick(mode, Qt::LeftButton);
        for (TVekNumEdit* e : {d.edtPlace1AbsFromBegin, d.edtPlace2AbsFromBegin, d.edtPlace1AbsFromEnd,
                               d.edtPlace2AbsFromEnd})
            if (e->isEnabled())
                Type(e, "2");
        EXPECT_EQ(d.edtPlace1->text(), "0.2500");
        EXPECT_EQ(d.edtPlace2->text(), "0.7500");
    }
    Type(d.edtMember, "3");
    Ok(d);
    EXPECT_NEAR(c.CGetMemberLoadPlace1(1), 0.25, 1e-9);
    EXPECT_NEAR(c.CGetMemberLoadPlace2(1), 0.75, 1e-9);
    EXPECT_TRUE(std::isfinite(c.CGetMemberLoadValue1(1)) && std::isfinite(c.CGetMemberLoadValue2(1)));
}

TEST_F(MemberLoadTest, LoadEnteredBackwardsIsSwappedWithOneWarning)
{
    c.CSetMemberLoadType(1, 7);
    c.CSetMemberLoadPlace1(1, 0.8);
    c.CSetMemberLoadPlace2(1, 0.2);
    Open(d, 1);
    EXPECT_EQ(d.lblPlace1->text(), "Begin");
    EXPECT_EQ(d.lblValue1->text(), "Belasting begin");
    EXPECT_TRUE(d.edtValue2->isVisible());
    EXPECT_EQ(d.edtValue1->text(), "1.0000");
    EXPECT_EQ(d.edtValue2->text(), "3.0000");
    Ok(d);
    EXPECT_EQ(d.result(), TfrmEdit::mrOk);
    EXPECT_NEAR(c.CGetMemberLoadPlace1(1), 0.2, 1e-9);
    EXPECT_NEAR(c.CGetMemberLoadPlace2(1), 0.8, 1e-9);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), 3.0);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue2(1), 1.0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text,
              "Begin en eind waarden van de opgegeven belasting zijn automatisch verwisseld omdat de beginplaats van "
              "de belasting groter was dan de eindplaats.");
    EXPECT_EQ(boxes.Last().owner, &d);
}

TEST_F(MemberLoadTest, ValuesFollowTheKindsUnit)
{
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    ProjectUnit(15, "N");
    ProjectUnit(16, "N/m");
    c.CSetMemberLoadValue1(1, 2);
    for (int use = 0; use < 2; ++use) {  // the second load finds its kind already selected
        Open(d, 1);
        EXPECT_EQ(d.edtValue1->text(), "2000.0000");
        EXPECT_EQ(d.lblUnitValue1->text(), "(N)");
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    }
    Open(d, 1);
    QTest::mouseClick(d.gbSupportType->imType[6], Qt::LeftButton);  // kind 7: the texts stay
    EXPECT_EQ(d.GetMLType(), 7);
    EXPECT_EQ(d.lblUnitValue2->text(), "(N/m)");
    Type(d.edtValue1, "500");
    Type(d.edtValue2, "500");
    Ok(d);
    EXPECT_EQ(c.CGetMemberLoadType(1), 7);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), 0.5);
}

TEST_F(MemberLoadTest, StandardLoadingAndCalculatorFillTheValues)
{
    ProjectUnit(16, "N/m");
    ProjectUnit(15, "N");
    YAxisUp(true);  // the loading is taken as the library holds it
    Open(d, 1);  // kind 5, a point load
    TfrmEditMemberLoad::PickStandardLoading = [](QWidget*, TOswStandardLoadingChoice& ch) {
        EXPECT_EQ(ch.sName, "");
        ch = {"Vloer", 3.0, 7, 2.0, true};
        return true;
    };
    d.btnStandardLoading->click();
    EXPECT_EQ(d.GetMLType(), 7);
    EXPECT_EQ(d.edtLoadName->text(), "Vloer");
    EXPECT_EQ(d.edtValue1->text(), "6000.0000");
    EXPECT_EQ(d.edtValue2->text(), "6000.0000");
    EXPECT_EQ(d.lblUnitValue1->text(), "(N/m)");

    double seen = 0;
    TfrmEditMemberLoad::CalcMemberLoad = [&seen](QWidget*, double& load, double& width, int kind, bool& uses,
                                                 double& calculated) {
        EXPECT_EQ(kind, 7);
        EXPECT_DOUBLE_EQ(load, 2.0);
        EXPECT_DOUBLE_EQ(width, 3.0);
        EXPECT_TRUE(uses);
        seen = calculated;
        load = 4, width = 2.5, calculated = 10;
        return true;
    };
    Type(d.edtValue2, "-7000");  // the larger absolute value is the current load
    d.btnCalcMemberLoad->click();
    EXPECT_DOUBLE_EQ(seen, -7.0);
    EXPECT_EQ(d.edtValue1->text(), "10000.0000");
    Ok(d);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue2(1), 10.0);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldWidth(1), 2.5);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldLoad(1), 4.0);
    EXPECT_TRUE(c.CGetMemberLoadUsesFieldWidth(1));
    EXPECT_EQ(c.CGetMemberLoadStandardLoadName(1), "Vloer");

    // Cancel in either tool changes nothing.
    Open(d, 1);
    TfrmEditMemberLoad::PickStandardLoading = [](QWidget*, TOswStandardLoadingChoice&) { return false; };
    TfrmEditMemberLoad::CalcMemberLoad = [](QWidget*, double&, double&, int, bool&, double&) { return false; };
    d.btnStandardLoading->click();
    d.btnCalcMemberLoad->click();
    EXPECT_EQ(d.edtValue1->text(), "10000.0000");
    EXPECT_EQ(d.GetMLType(), 7);
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    TfrmEditMemberLoad::PickStandardLoading = nullptr;
    TfrmEditMemberLoad::CalcMemberLoad = nullptr;
}

// A number field left empty or holding no number (letters are refused as they are typed) is not
// read as 0: OK says which field, keeps the dialog open with the text as typed, and writes nothing.
TEST_F(MemberLoadTest, OkRefusesANumberFieldWithoutANumber)
{
    c.CSetMemberLoadType(1, 9);
    c.CSetMemberLoadPlace1(1, 0.0);
    c.CSetMemberLoadPlace2(1, 1.0);
    c.CSetMemberLoadValue1(1, -10);
    c.CSetMemberLoadValue2(1, -10);
    struct Press {
        const char* name;
        void (*press)(TfrmEditMemberLoad&);
    } presses[] = {
        {"Enter in the field", [](TfrmEditMemberLoad& d) { QTest::keyClick(d.edtValue1, Qt::Key_Return); }},
        {"keypad Enter in the field",
         [](TfrmEditMemberLoad& d) { QTest::keyClick(d.edtValue1, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"a click on OK", [](TfrmEditMemberLoad& d) { Ok(d); }},
        {"Tab, then a click on OK",
         [](TfrmEditMemberLoad& d) {
             QTest::keyClick(d.edtValue1, Qt::Key_Tab);
             Ok(d);
         }},
    };
    for (const char separator : {'.', ','}) {
        const TDecimalSeparatorGuard guard(separator);
        for (const QString& typed : {QString(), QStringLiteral("abc"), QStringLiteral("-"), QString(QChar(separator))}) {
            for (const Press& p : presses) {
                const std::string name = std::string(p.name) + " after '" + typed.toStdString() + "'";
                Open(d, 1);
                boxes.Clear();
                d.edtValue1->setFocus(Qt::TabFocusReason);
                d.edtValue1->selectAll();
                QTest::keyClick(d.edtValue1, Qt::Key_Backspace);
                QTest::keyClicks(d.edtValue1, typed);
                p.press(d);
                EXPECT_TRUE(d.isVisible()) << name;
                ASSERT_EQ(boxes.Shown().size(), 1u) << name;
                EXPECT_NE(boxes.Last().text.find("\"Belasting begin\""), std::string::npos) << boxes.Last().text;
                EXPECT_TRUE(d.edtValue1->text().isEmpty() || d.edtValue1->text() == typed)
                    << name << ": " << d.edtValue1->text().toStdString();
                EXPECT_TRUE(d.edtValue1->hasFocus()) << name;
                EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), -10) << name;
                // A number typed afterwards is taken.
                Type(d.edtValue1, "-12");
                Ok(d);
                EXPECT_FALSE(d.isVisible()) << name;
                EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), -12) << name;
                EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue2(1), -10) << name;
                c.CSetMemberLoadValue1(1, -10);
            }
        }
    }
}

// A standard loading acts in the picture as the library holds it, as in a frame drawn with its y
// axis up, whichever way the project draws its y axis: a floor load pushes down.
TEST_F(MemberLoadTest, StandardLoadingActsAsInTheLibrary)
{
    struct Row {
        const char* name;
        bool yUp;
        int kind;
        double library;
        bool perWidth;
        double stored;
    } rows[] = {
        {"floor, y drawn down", false, 11, -1.75, true, 8.75}, {"floor, y drawn up", true, 11, -1.75, true, -8.75},
        {"roof, y drawn down", false, 9, -0.5, true, 2.5},     {"point load, y drawn down", false, 5, -1.5, false, 1.5},
        {"wind, y drawn down", false, 10, 0.8, true, 4.0},
    };
    c.CSetMemberLoadPlace1(1, 0.0);
    c.CSetMemberLoadPlace2(1, 1.0);
    for (const Row& r : rows) {
        YAxisUp(r.yUp);
        Open(d, 1);
        TfrmEditMemberLoad::PickStandardLoading = [&r](QWidget*, TOswStandardLoadingChoice& ch) {
            ch = {"Vloer", 5.0, r.kind, r.library, r.perWidth};
            return true;
        };
        d.btnStandardLoading->click();
        Ok(d);
        EXPECT_EQ(c.CGetMemberLoadType(1), r.kind) << r.name;
        EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), r.stored) << r.name;
        EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldLoad(1), r.perWidth ? r.stored / 5.0 : r.stored) << r.name;
    }
    TfrmEditMemberLoad::PickStandardLoading = nullptr;
}

// OswEditItem opens the one dialog of each kind modally on the program's model.
TEST_F(ItemDialogTest, EditItemOpensTheDialogOfTheKind)
{
    QWidget owner;
    OswCreateItemDialogs(&owner);
    struct Case {
        int kind;
        const char* title;
    } cases[] = {{1, "Knoop 2"},    {2, "Staaf 2"},          {4, "Oplegging 1"},
                 {5, "Voorgeschreven verplaatsing 1"}, {6, "Knoopbelasting 1"}, {7, "Staafbelasting 1"}};
    for (const Case& k : cases) {
        for (bool ok : {true, false}) {
            QString title;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<TfrmEdit*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                title = d->Title();
                QTest::mouseClick(ok ? d->btnOK : d->btnCancel, Qt::LeftButton);
            });
            const int nr = k.kind <= 2 ? 2 : 1;
            EXPECT_EQ(OswEditItem(&owner, k.kind, nr), ok ? TfrmEdit::mrOk : TfrmEdit::mrCancel) << k.title;
            EXPECT_EQ(title, k.title);
        }
    }
    EXPECT_EQ(OswEditItem(&owner, 3, 1), TfrmEdit::mrCancel);  // no dialog for project profiles
    EXPECT_NE(OswItemDialog(7), nullptr);
}

TEST(ItemDialogs, CreatedOnceAndGoneWithTheirOwner)
{
    {
        QWidget owner;
        OswCreateItemDialogs(&owner);
        TfrmEdit* node = OswItemDialog(1);
        ASSERT_NE(node, nullptr);
        OswCreateItemDialogs(&owner);
        EXPECT_EQ(OswItemDialog(1), node);
        for (int kind : {2, 4, 5, 6, 7})
            EXPECT_NE(OswItemDialog(kind), nullptr);
    }
    for (int kind : {1, 2, 4, 5, 6, 7})
        EXPECT_EQ(OswItemDialog(kind), nullptr);
}

}  // namespace

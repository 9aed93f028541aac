// Tests of the project-profile picker (choosing and editing the project's own profiles) and of
// the import of the members' library profiles into the project.
#include "tables/LibraryTestFolder.h"
#include "library/base/KvNumFormat.h"
#include "model/OswProfileLibrary.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/dialogs/TOswAddMemberProfilesToProject.h"
#include "tables/dialogs/TOswAddMemberProfilesToProjectDlg.h"
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"
#include "tables/libraries/TProfileDataModule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

// Points the globals gpConstruction and ProfileDataModule at the fixture's own model and library,
// so the dialogs and the import worker act on a known state: an open library with two profiles and
// a freshly initialised model. The test bodies add sections and members with the helpers below and
// compare the model afterwards.
class ProjectProfilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        // Kept so that TearDown can put it back; otherwise the global would go on pointing at the
        // model of a destroyed fixture.
        savedConstruction = gpConstruction;
        ProfileDataModule = &lib;
        gpConstruction = &c;
        ASSERT_TRUE(lib.LibExists());
        ASSERT_TRUE(lib.LibOpen());
        for (const char* name : {"IPE 300", "HE 300 A"}) {
            auto& ds = lib.ClientDataSet;
            ds.append();
            // Names go into the library in encoded form, so a name has to pass through EnCode
            // before it is stored.
            ds.setValue(u"Name", TProfileDataModule::EnCode(name));
            ds.setValue(u"A", 0.01);
            ds.setValue(u"Ixx", 0.0002);
            ds.setValue(u"Wxx", 0.003);
            ds.post();
        }
        c.CFrameInit();
        boxes.Clear();
    }
    void TearDown() override
    {
        lib.LibClose();
        ProfileDataModule = nullptr;
        gpConstruction = savedConstruction;
    }
    // Sections count from 1, and the number CSetNum returns is the new section's index. The values
    // scale with that number: section 3 gets A 0.003, I 0.0003, W 0.03 and material "Mat3", so a
    // test can tell which section a row came from after rows shift.
    void AddSection(const std::string& name, double e)
    {
        const int n = c.CSetNum(ikSection, c.CGetNum(ikSection) + 1);
        c.CSetSectionName(n, name);
        c.CSetSectionE(n, e);
        c.CSetSectionA(n, 0.001 * n);
        c.CSetSectionI(n, 0.0001 * n);
        c.CSetSectionW(n, 0.01 * n);
        c.CSetSectionMaterialName(n, "Mat" + std::to_string(n));
    }
    // Section 0 stands for a member without a reference to a project profile; it then carries just
    // the profile's name.
    void AddMember(int section, const std::string& profile)
    {
        const int m = c.CSetNum(ikMember, c.CGetNum(ikMember) + 1);
        c.CSetMemberProfileNr(m, section);
        c.CSetMemberProfileName(m, profile);
    }
    std::vector<int> MemberNumbers() const
    {
        std::vector<int> out;
        for (int m = 1; m <= c.CGetNum(ikMember); ++m)
            out.push_back(c.CGetMemberProfileNr(m));
        return out;
    }
    std::vector<std::string> SectionNames() const
    {
        std::vector<std::string> out;
        for (int s = 1; s <= c.CGetNum(ikSection); ++s)
            out.push_back(c.CGetSectionName(s));
        return out;
    }
    // The mask 0xF0 keeps the icon part of the flags, so an error box is recognised whichever
    // buttons it has.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> out;
        for (const auto& b : boxes.Shown())
            if ((b.flags & 0xF0) == platform::kMbIconError)
                out.push_back(b.text);
        return out;
    }
    // Focus changes take effect in the active window, so the dialog is activated and the pending
    // show and focus events are handled before the test goes on.
    static void ShowActive(QDialog& d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
    }

    TDecimalSeparatorGuard sep{'.'};
    // Declared before lib, so the folder exists when the library object is built and is removed
    // after that object is gone.
    TLibraryTestFolder folder;
    TConstruction* savedConstruction = nullptr;
    platform::TScriptedMessageBoxes boxes;
    TProfileDataModule lib;
    TConstruction c;
};

}  // namespace

// Names match regardless of case and outer blanks, so members 1 and 2 share the new section 2.
// Member 3 gets section 3, member 4 stays 0 and is reported, member 5 keeps its existing reference
// 1 although its name says IPE 300, and member 6 finds "Eigen" at 1. The imported HE profile is
// listed as "HE 300A", without the last blank.
TEST_F(ProjectProfilesTest, ImportAddsEachLibraryProfileOnceAndRepointsMembers)
{
    AddSection("Eigen", 2e8);
    AddMember(0, "IPE 300");
    AddMember(0, " ipe 300 ");
    AddMember(0, "HE 300 A");
    AddMember(0, "XYZ 1");
    AddMember(1, "IPE 300");
    AddMember(0, "eigen");  // matches the project's own profile by name
    TOswAddMemberProfilesToProject worker;
    worker.SetIsReassignToMembers(true);
    worker.Execute();
    EXPECT_EQ(SectionNames(), (std::vector<std::string>{"Eigen", "IPE 300", "HE 300A"}));
    EXPECT_EQ(MemberNumbers(), (std::vector<int>{2, 2, 3, 0, 1, 1}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Profiel niet in bestand gevonden bij staaf 4: \"XYZ 1\"."}));

    // Without re-pointing the project still gains the profiles.
    TConstruction other;
    other.CFrameInit();
    const int m = other.CSetNum(ikMember, 1);
    other.CSetMemberProfileName(m, "HE 300 A");
    worker.SetIsReassignToMembers(false);
    // The worker is pointed at a second model and AddProfiles is called directly, so the sections
    // counted below are not those of the first run.
    worker.FPConstruction = &other;
    worker.AddProfiles();
    EXPECT_EQ(other.CGetNum(ikSection), 1);
    EXPECT_EQ(other.CGetMemberProfileNr(m), 0);
}

TEST_F(ProjectProfilesTest, ImportRefusesAClosedLibraryAndAFullTable)
{
    AddMember(0, "IPE 300");
    lib.LibClose();
    TOswAddMemberProfilesToProject worker;
    worker.SetIsReassignToMembers(true);
    // The closed library has to be reported by an exception before a section is added, hence the
    // count of 0 after the catch.
    try {
        worker.Execute();
        ADD_FAILURE();
    } catch (const EProfileLibError& e) {
        EXPECT_STREQ(e.what(), "Profile lib is not open");
    }
    EXPECT_EQ(c.CGetNum(ikSection), 0);

    ASSERT_TRUE(lib.LibOpen());
    // Names such as "1P" and "2P" differ from "IPE 300", so the member cannot be matched to a
    // section already in the full table.
    for (int i = 1; i <= c.CGetMaxNum(ikSection); ++i)
        AddSection(std::to_string(i) + "P", 2e8);
    worker.Execute();
    EXPECT_EQ(c.CGetNum(ikSection), c.CGetMaxNum(ikSection));
    EXPECT_EQ(MemberNumbers(), std::vector<int>{0});
    // The library does hold IPE 300; a profile that no longer fits in the table is reported with
    // the same text as one not found.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Profiel niet in bestand gevonden bij staaf 1: \"IPE 300\"."}));
}

TEST_F(ProjectProfilesTest, ConfirmationDialogTicksRepointingAtEveryShow)
{
    TOswAddMemberProfilesToProjectDlg dlg;
    // Set to false first, so the true found after the show can come from the showing alone.
    dlg.SetIsReassignToMembers(false);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.IsReassignToMembers());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Importeren profielen"));
    EXPECT_EQ(dlg.IsReassignToMembersCheckBox->text(), QStringLiteral("&Staaf profielreferenties aanpassen"));
    dlg.hide();
}

TEST_F(ProjectProfilesTest, PickerChoosesARowAndWritesTheEditedTableBack)
{
    AddSection("A1", 2.1e8);
    AddSection("A2", 2.2e8);
    AddSection("A3", 2.3e8);
    AddMember(3, "");
    TSelectProjectProfileTableDlg dlg;
    // A number as profile name means the row of the project's table, here row 2.
    dlg.SetProfileName(QStringLiteral("2"));
    ShowActive(dlg);
    TKvTableModel& t = dlg.Table();
    ASSERT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.CurrentRow(), 2);
    EXPECT_EQ(t.CellText(6, 3), QStringLiteral("A3"));
    EXPECT_TRUE(t.Col(2).Heading.startsWith(QStringLiteral("Elasticiteits\rModulus\r(")));

    // Deleting row 2 shifts the later profiles up, with their materials and their members.
    dlg.DeleteRows();
    // Row 2 now holds what was A3. The typed modulus is in the displayed unit; the model gets it
    // divided by unit factor 6.
    t.SetCellText(2, 2, QStringLiteral("3e8"));
    // The current row decides the name handed back on OK, here "2".
    t.SetCurrent(2, 2);
    dlg.OkButton()->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ProfileName(), QStringLiteral("2"));
    EXPECT_EQ(SectionNames(), (std::vector<std::string>{"A1", "A3"}));
    EXPECT_DOUBLE_EQ(c.CGetSectionE(2), 3e8 / c.GetUnitFactor(6));
    EXPECT_EQ(c.CGetSectionMaterialName(2), "Mat3");
    // The member pointed at section 3; with row 2 gone its profile is section 2.
    EXPECT_EQ(MemberNumbers(), std::vector<int>{2});
}

TEST_F(ProjectProfilesTest, PickerKeepsTheCallersTextAndRefusesEmptyCells)
{
    {
        // No project profiles: OK leaves the caller's text.
        TSelectProjectProfileTableDlg dlg;
        dlg.SetProfileName(QStringLiteral("IPE 300"));
        ShowActive(dlg);
        dlg.OkButton()->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.ProfileName(), QStringLiteral("IPE 300"));
    }
    AddSection("A1", 2.1e8);
    TSelectProjectProfileTableDlg dlg;
    dlg.SetProfileName(QStringLiteral("IPE 300"));  // a library name preselects row 1
    ShowActive(dlg);
    EXPECT_EQ(dlg.Table().CurrentRow(), 1);
    // Column 3 holds the area. OK must refuse the empty cell, leave the dialog open and write
    // nothing, so the model still has 0.001 * 1.
    dlg.Table().SetCellText(3, 1, QString());
    dlg.OkButton()->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(boxes.Last().text, "Lege cellen zijn niet toegestaan.");
    EXPECT_NEAR(c.CGetSectionA(1), 0.001, 1e-12);
    dlg.hide();
}

// The picker reached by the keyboard keeps the row of the caller's profile current: only its cell
// moves to one that can be edited, shown selected.
TEST_F(ProjectProfilesTest, PickerKeepsTheCallersRowWhenTheKeyboardComesBack)
{
    AddSection("A1", 2.1e8);
    AddSection("A2", 2.2e8);
    AddSection("A3", 2.3e8);
    TSelectProjectProfileTableDlg dlg;
    dlg.SetProfileName(QStringLiteral("2"));
    ShowActive(dlg);
    // The focus goes to the OK button first, so that the grid really gains it in the next step, as
    // with Shift+Tab.
    dlg.OkButton()->setFocus(Qt::TabFocusReason);
    dlg.TableTopGrid->setFocus(Qt::BacktabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dlg.Table().CurrentRow(), 2);
    // View indexes count from 0 and table rows from 1: view row 1 is table row 2.
    EXPECT_EQ(dlg.TableTopGrid->currentIndex().row(), 1);
    EXPECT_TRUE(dlg.TableTopGrid->selectionModel()->isSelected(dlg.TableTopGrid->currentIndex()));
    dlg.OkButton()->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ProfileName(), QStringLiteral("2"));
}

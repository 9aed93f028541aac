// Deleting project profiles that members use, in the profiles table and in the project-profile
// picker: a question naming how many members use them; No leaves the project as it was.
#include "model/TConstruction.h"
#include "tables/TableWindowDriver.h"
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

namespace {

// Profiles P1 to P3; members 1 and 2 on P1, member 3 on P3, P2 unused.
class ProfileDeletionTest : public TableWindowTest {
protected:
    void SetUp() override
    {
        TableWindowTest::SetUp();
        // Nodes at 0, 4, 8 and 12 carry three members in a row, member m running from node m to m
        // + 1.
        for (int i = 0; i < 4; ++i)
            AddNode(4 * i, 0);
        for (const char* name : {"P1", "P2", "P3"}) {
            // The count grows first; the value CSetNum returns then serves as the number of the
            // new profile.
            const int s = c.CSetNum(ikSection, c.CGetNum(ikSection) + 1);
            c.CSetSectionName(s, name);
            c.CSetSectionMaterialName(s, "Staal");
            c.CSetSectionSW(s, 7850);
            c.CSetSectionE(s, 2.1e8);
            // The area differs per profile, so another profile ending up in place 1 shows in
            // ExpectUnchanged.
            c.CSetSectionA(s, 1e-3 * s);
            c.CSetSectionI(s, 1e-5);
            c.CSetSectionW(s, 1e-4);
        }
        for (int m = 1; m <= 3; ++m) {
            c.CSetNum(ikMember, m);
            c.CSetMemberStartNode(m, m);
            c.CSetMemberEndNode(m, m + 1);
            c.CSetMemberType(m, 1);
            c.CSetMemberProfileNr(m, m < 3 ? 1 : 3);
        }
        a1 = c.CGetSectionA(1);
        // Comes after the setters, so that none of them can leave the project marked as changed.
        c.CSetProjectIsSaved(true);
    }
    void ExpectUnchanged(bool saved = true)
    {
        // ASSERT leaves only this helper, not the calling test; it keeps the reads below from
        // running when a profile is missing.
        ASSERT_EQ(c.CGetNum(ikSection), 3);
        EXPECT_EQ(c.CGetSectionName(1), "P1");
        EXPECT_DOUBLE_EQ(c.CGetSectionA(1), a1);
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(c.CGetMemberProfileNr(m), m < 3 ? 1 : 3) << m;
        EXPECT_EQ(c.CGetProjectIsSaved(), saved);
    }
    double a1 = 0.0;
    // The number in the text counts the members that use the profiles, not the profiles being
    // deleted.
    static std::string Question(int members)
    {
        return QStringLiteral("Aan de te verwijderen profielen hangen %1 staven; die houden alleen de naam van het "
                              "profiel, als standaard profiel. Doorgaan?")
            .arg(members)
            .toStdString();
    }
};

TEST_F(ProfileDeletionTest, TheProfilesTableAsksBeforeAProfileInUseGoes)
{
    TKvTableDlg& d = Show(3);
    ClickRowBar(d, 1);
    // The answer is set before the click, because the question comes up while the deletion is
    // still running.
    boxes.Answer(platform::kIdNo);
    QTest::mouseClick(d.DeleteRowToolButton, Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, Question(2));
    EXPECT_EQ(d.Table().RowCount(), 3);
    ExpectUnchanged();

    // Yes: the members keep the profile by its name.
    boxes.Clear();
    ClickRowBar(d, 1);
    boxes.Answer(platform::kIdYes);
    form->HandleDelete();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ASSERT_EQ(c.CGetNum(ikSection), 2);
    EXPECT_EQ(d.Table().RowCount(), 2);
    for (int m : {1, 2}) {
        EXPECT_EQ(c.CGetMemberProfileNr(m), 0) << m;
        EXPECT_EQ(c.CGetMemberProfileName(m), "P1") << m;
    }
    // With P1 gone, P3 moves from number 3 to 2. Looking up the name through the member's number
    // checks that the reference moved along.
    EXPECT_EQ(c.CGetSectionName(c.CGetMemberProfileNr(3)), "P3");

    // A profile no member uses goes without a question.
    boxes.Clear();
    // Row 1 is P2 by now, the profile without members.
    ClickRowBar(d, 1);
    QTest::mouseClick(d.DeleteRowToolButton, Qt::LeftButton);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(c.CGetNum(ikSection), 1);
}

TEST_F(ProfileDeletionTest, ThePickerAsksBeforeAProfileInUseGoes)
{
    TSelectProjectProfileTableDlg dlg(nullptr, &c);
    dlg.SetProfileName(QStringLiteral("1"));
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QApplication::processEvents();
    // Picks P3, which only member 3 uses, hence Question(1) below.
    ClickCell(dlg, 3, 3);
    boxes.Answer(platform::kIdNo);
    QTest::mouseClick(dlg.DeleteRowToolButton, Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, Question(1));
    EXPECT_EQ(dlg.Table().RowCount(), 3);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ExpectUnchanged(false);  // OK writes the table back
}

}  // namespace

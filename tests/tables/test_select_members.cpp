// Tests of the member picker: lists filled from the diagram flags, the move buttons and their
// states, double clicks, and OK and Cancel on the flags.
#include "model/OswMirror.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "tables/dialogs/TfrmSelectMembers.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// Reads the numbers back from the item texts in display order, so comparing the result checks the
// order of the list as well as its contents.
std::vector<int> MembersOf(const QListWidget* list)
{
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(TfrmSelectMembers::MemberOfItem(list->item(i)->text()));
    return out;
}

// Index 0 is skipped because members count from 1. The loop covers the whole array, not just the
// model's twelve members, so a flag left on beyond member 12 would show up in the result.
std::vector<int> FlagsOn()
{
    std::vector<int> out;
    for (int m = 1; m < static_cast<int>(gabDrawMemberDiagram.size()); ++m)
        if (gabDrawMemberDiagram[m])
            out.push_back(m);
    return out;
}

// visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to the
// list. Without modifiers a click replaces the selection; with Control it adds the row to it.
void ClickItem(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}

// A point of the list below its last item.
QPoint EmptySpot(const QListWidget* list)
{
    // Five pixels above the lower edge. This point is empty as long as the items do not fill the
    // list's height.
    return {5, list->viewport()->height() - 5};
}

// Twelve members in the program's model; the diagrams of members 3 and 10 are off.
class SelectMembersTest : public ::testing::Test {
protected:
    // The defaults are set before flags 3 and 10 are switched off, since the reverse order could
    // undo that. The saved mark is set after the other model changes, so a test can see whether
    // the dialog itself marks the project changed.
    void SetUp() override
    {
        OswVarSetDefaults();
        model.CFrameInit();
        model.CSetNum(ikMember, 12);
        CSetDrawMemberDiagram(model, 3, false);
        CSetDrawMemberDiagram(model, 10, false);
        model.CSetProjectIsSaved(true);
        previous = gpConstruction;
        gpConstruction = &model;
    }
    // Also undoes the null pointer that one test puts in gpConstruction.
    void TearDown() override { gpConstruction = previous; }

    TConstruction model;
    TConstruction* previous = nullptr;
    // Built with the fixture, thus before SetUp installs the model; the lists get their contents
    // when the dialog is shown or DoUpdate is called.
    TfrmSelectMembers dlg;
};

TEST_F(SelectMembersTest, ShowsMembersSplitByTheirDiagramFlags)
{
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Selecteer staven");
    EXPECT_EQ(dlg.HelpContext(), 203);
    EXPECT_EQ(dlg.size(), QSize(438, 337));
    EXPECT_EQ(dlg.gbAvailableMembers->title(), "Beschikbare staven");
    EXPECT_EQ(dlg.gbSelectedMembers->title(), "Geselecteerde staven");
    EXPECT_EQ(dlg.btnAddMember->geometry(), QRect(195, 13, 49, 20));
    EXPECT_EQ(dlg.btnAddAllMember->geometry(), QRect(195, 85, 49, 20));

    // A member whose diagram is off is available, one whose diagram is on is selected.
    EXPECT_EQ(MembersOf(dlg.lbAvailableMembers), (std::vector<int>{3, 10}));
    EXPECT_EQ(MembersOf(dlg.lbSelectedMembers), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 11, 12}));
    // The number is right-aligned in five places, so "    3" sorts before "   10" because a blank
    // sorts before a digit.
    EXPECT_EQ(dlg.lbAvailableMembers->item(0)->text(), "Staaf    3: ");
    EXPECT_EQ(dlg.lbAvailableMembers->item(1)->text(), "Staaf   10: ");
    // Moving single members needs a selected item, and nothing is selected yet; the buttons that
    // move a whole list need just a list that is not empty.
    EXPECT_FALSE(dlg.btnAddMember->isEnabled());
    EXPECT_TRUE(dlg.btnAddAllMember->isEnabled());
    EXPECT_FALSE(dlg.btnDelMember->isEnabled());
    EXPECT_TRUE(dlg.btnDelAllMember->isEnabled());

    // Moved items keep number order: text order is number order.
    ClickItem(dlg.lbAvailableMembers, 1);
    // Row 1 of the available list is member 10, which must land between 9 and 11 and not at the
    // end.
    QTest::mouseClick(dlg.btnAddMember, Qt::LeftButton);
    EXPECT_EQ(MembersOf(dlg.lbSelectedMembers), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// The number is read only after the word "Staaf". Text that does not fit gives 0, which cannot be
// mistaken for a member because members count from 1.
TEST_F(SelectMembersTest, ItemNumbers)
{
    struct TCase {
        const char* name;
        const char* text;
        int member;
    };
    const TCase cases[] = {
        {"one digit", "Staaf    7: ", 7},
        {"largest member", "Staaf  250: ", 250},
        {"unreadable number", "Staaf  x  : ", 0},
        {"no word Staaf", "Knoop    7: ", 0},
        {"empty", "", 0},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(TfrmSelectMembers::MemberOfItem(QString::fromLatin1(t.text)), t.member);
    }
    // Writing and reading an item text must be each other's inverse, since the lists keep a
    // member's number in its text.
    EXPECT_EQ(TfrmSelectMembers::MemberOfItem(TfrmSelectMembers::MemberItemText(123)), 123);
}

TEST_F(SelectMembersTest, AllToAvailableAndOkSwitchesAllDiagramsOff)
{
    dlg.show();
    QTest::mouseClick(dlg.btnDelAllMember, Qt::LeftButton);
    EXPECT_EQ(dlg.lbAvailableMembers->count(), 12);
    EXPECT_EQ(dlg.lbSelectedMembers->count(), 0);
    EXPECT_FALSE(dlg.btnDelAllMember->isEnabled());
    EXPECT_TRUE(dlg.btnAddAllMember->isEnabled());
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), TfrmDialog::mrOk);
    EXPECT_FALSE(dlg.isVisible());
    // The selected list is empty at OK, so not one flag may remain on.
    EXPECT_TRUE(FlagsOn().empty());
    EXPECT_TRUE(model.CGetProjectIsSaved()) << "the choice does not mark the project changed";

    // Shown again: refilled from the new flags; ">>" then OK switches all on.
    dlg.show();
    EXPECT_EQ(dlg.lbSelectedMembers->count(), 0);
    QTest::mouseClick(dlg.btnAddAllMember, Qt::LeftButton);
    EXPECT_FALSE(dlg.btnAddAllMember->isEnabled());
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_EQ(FlagsOn(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(SelectMembersTest, OkWritesTheSelectedListAndCancelLeavesTheFlags)
{
    // A copy of the flags, so the comparison after Cancel covers the whole array.
    const auto before = gabDrawMemberDiagram;
    dlg.show();
    // The selected list is 1, 2, 4, 5, 6, 7, 8, 9, 11, 12, so rows 0 and 9 are members 1 and 12.
    ClickItem(dlg.lbSelectedMembers, 0);
    ClickItem(dlg.lbSelectedMembers, 9, Qt::ControlModifier);  // members 1 and 12
    EXPECT_TRUE(dlg.btnDelMember->isEnabled());
    QTest::mouseClick(dlg.btnDelMember, Qt::LeftButton);
    EXPECT_EQ(MembersOf(dlg.lbAvailableMembers), (std::vector<int>{1, 3, 10, 12}));
    QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), TfrmDialog::mrCancel);
    EXPECT_EQ(gabDrawMemberDiagram, before);

    dlg.show();
    // The move that was cancelled is gone: showing the dialog fills the lists from the flags
    // again.
    EXPECT_EQ(MembersOf(dlg.lbAvailableMembers), (std::vector<int>{3, 10}));
    ClickItem(dlg.lbSelectedMembers, 0);
    QTest::mouseClick(dlg.btnDelMember, Qt::LeftButton);
    dlg.lbSelectedMembers->addItem("Staaf99999: ");  // out of the flags' range: ignored
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    // Members 3 and 10 were off already and member 1 was moved out of the selected list; the other
    // nine stay on.
    EXPECT_EQ(FlagsOn(), (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 11, 12}));
}

TEST_F(SelectMembersTest, DoubleClickMovesOnlyWithASelectedItem)
{
    // Done before the show, because that is when the lists are filled. The available list is then
    // empty and the selected list holds the model's twelve members, however many flags the array
    // has.
    gabDrawMemberDiagram.fill(true);
    dlg.show();
    ASSERT_EQ(dlg.lbAvailableMembers->count(), 0);

    // Empty list.
    QTest::mouseDClick(dlg.lbAvailableMembers->viewport(), Qt::LeftButton, {}, EmptySpot(dlg.lbAvailableMembers));
    EXPECT_EQ(dlg.lbAvailableMembers->count(), 0);
    EXPECT_EQ(dlg.lbSelectedMembers->count(), 12);

    // A list without a selected item.
    QTest::mouseDClick(dlg.lbSelectedMembers->viewport(), Qt::LeftButton, {}, EmptySpot(dlg.lbSelectedMembers));
    EXPECT_TRUE(dlg.lbSelectedMembers->selectedItems().isEmpty());
    EXPECT_EQ(dlg.lbSelectedMembers->count(), 12);

    // On an item: it moves, and moves back.
    QListWidget* list = dlg.lbSelectedMembers;
    // With all twelve members in the list, row 4 is member 5.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
    EXPECT_EQ(MembersOf(dlg.lbAvailableMembers), (std::vector<int>{5}));
    list = dlg.lbAvailableMembers;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dlg.lbAvailableMembers->count(), 0);
    EXPECT_EQ(dlg.lbSelectedMembers->count(), 12);
}

TEST_F(SelectMembersTest, AddButtonStaysEnabledUntilTheNextRelease)
{
    dlg.show();
    ClickItem(dlg.lbAvailableMembers, 0);
    ASSERT_TRUE(dlg.btnAddMember->isEnabled());
    QTest::mouseClick(dlg.btnAddMember, Qt::LeftButton);
    EXPECT_EQ(MembersOf(dlg.lbAvailableMembers), (std::vector<int>{10}));
    // The move took the selected item away, but the button's state is not recomputed by the move
    // itself.
    EXPECT_TRUE(dlg.btnAddMember->isEnabled());

    // Nothing selected any more: a second press moves nothing.
    QTest::mouseClick(dlg.btnAddMember, Qt::LeftButton);
    EXPECT_EQ(MembersOf(dlg.lbAvailableMembers), (std::vector<int>{10}));
    EXPECT_EQ(dlg.lbSelectedMembers->count(), 11);

    // A key release in the list recomputes the state.
    QTest::keyClick(dlg.lbAvailableMembers, Qt::Key_Shift);
    EXPECT_FALSE(dlg.btnAddMember->isEnabled());
    EXPECT_TRUE(dlg.btnAddAllMember->isEnabled());
}

TEST_F(SelectMembersTest, EmbeddedWithoutButtonsTheListsTakeTheWholeForm)
{
    // Hidden before the show, so the first layout already gives the main panel the room of the
    // buttons.
    dlg.pnlButtons->hide();
    dlg.show();
    EXPECT_EQ(dlg.pnlMain->geometry(), dlg.rect());
    EXPECT_GT(dlg.gbAvailableMembers->geometry().bottom(), dlg.height() - 36);

    // Without a model the lists are empty.
    gpConstruction = nullptr;
    // Refills the lists without showing the dialog again; a null model must empty them and disable
    // both buttons that move a whole list.
    dlg.DoUpdate();
    EXPECT_EQ(dlg.lbAvailableMembers->count() + dlg.lbSelectedMembers->count(), 0);
    EXPECT_FALSE(dlg.btnAddAllMember->isEnabled());
    EXPECT_FALSE(dlg.btnDelAllMember->isEnabled());
}

}  // namespace

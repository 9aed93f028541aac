// Placing items on the graphical input window with real mouse events.
#include "EditItemAnswers.h"
#include "FrameView.h"
#include "InputWindowView.h"
#include "graphics/OswGInput.h"
#include "graphics/OswGInputPlace.h"
#include "library/gui/VekLibGui.h"
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shared fixture for the placing tests: an empty project, a shown input window and helpers that
// turn world coordinates into real mouse events. Tests enter a mode, click or drag at world
// positions and then read the model `c` directly. Message boxes and item dialogs are answered by
// script, so no test waits for a user.
class PlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assert here leaves `SetUp` at once with `w` still null; GoogleTest then skips
        // the test body but still runs `TearDown`.
        ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
        frameview::OpenEmptyProject(c, "Plaatsen");
        // The mode switches are globals that outlive a test, so each one is put in a known state
        // before the window is built. Tests that need dragging or no automatic nodes change them
        // afterwards.
        gbGInputAutoNode = true;
        gbGInputMemberPutDrag = false;
        gsDefaultProfile = "IPE 300";
        // The lambda reads `answer` when a dialog is asked for, not now, so a test can switch from
        // OK to Cancel between two clicks.
        editanswers::Start([this](int, int) { return answer; });
        w = std::make_unique<TfrmGInput>();
        w->host.RefreshTables = [this] { ++refreshes; };
        canvasAt = frameview::ShowInputWindow(*w);
        ASSERT_TRUE(w->Graph());
        // Comes last, so that a cleared saved flag seen later stems from what the test did and not
        // from the set-up.
        c.CSetProjectIsSaved(true);
    }
    void TearDown() override
    {
        // The window goes first, while the construction pointer and the dialog answers that
        // capture this fixture are still in place.
        w.reset();
        gpConstruction = nullptr;
        editanswers::Stop();
    }
    QWidget* Canvas() { return w->Graph()->Window(); }
    // Converts a world position to a canvas widget position. `canvasAt` shifts the drawing's own
    // screen coordinates to where the drawing starts in the widget. `QPoint` holds whole pixels,
    // so a position can be off by a fraction of a pixel.
    QPoint At(double x, double y)
    {
        return canvasAt + QPoint(w->Graph()->WorldToScreenX(x), w->Graph()->WorldToScreenY(y));
    }
    // Moves the mouse to the spot before pressing, so the window has seen the pointer there, as
    // with a real mouse. `Release` does the same, which makes `Press` followed by `Release`
    // elsewhere a drag.
    void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(Canvas(), At(x, y));
        QTest::mousePress(Canvas(), b, {}, At(x, y));
    }
    void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(Canvas(), At(x, y));
        QTest::mouseRelease(Canvas(), b, {}, At(x, y));
    }
    void Click(double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(x, y, b);
        Release(x, y, b);
    }
    // Follows Qt's event order for a double click: press, release, then a double-click event in
    // place of the second press, then the last release.
    void DoubleClick(double x, double y)
    {
        Click(x, y);
        QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, At(x, y));
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, At(x, y));
    }
    int Nodes() const { return c.CGetNum(ikNode); }
    int Members() const { return c.CGetNum(ikMember); }
    // World size of one pixel.
    double Pixel() const { return 1.0 / (w->Graph()->WorldToScreenX(1) - w->Graph()->WorldToScreenX(0)); }

    // Must stay declared before `c`, which is a reference into it and is bound in declaration
    // order.
    TFrameBuilder b;
    TConstruction& c = b.c;
    std::unique_ptr<TfrmGInput> w;
    platform::TScriptedMessageBoxes boxes;
    int refreshes = 0;
    int answer = 1;  // of the item dialogs: 1 OK, 2 Cancel
    QPoint canvasAt;
};

// Runs the same two clicks with snapping on and off: (2.2, 0.8) must end on grid point (2, 1),
// while (2.5, 3.25) must stay where the mouse was.
TEST_F(PlaceTest, NodesLandOnTheGridOrAtTheMouse)
{
    struct Case {
        bool snap;
        double x, y, wantX, wantY;
    };
    for (const Case& k : {Case{true, 2.2, 0.8, 2, 1}, Case{false, 2.5, 3.25, 2.5, 3.25}}) {
        SCOPED_TRACE(k.snap);
        // Empties the node table, so that the nodes of this round are numbered 1 and 2 again.
        c.CSetNum(ikNode, 0);
        w->SetGraphSettings(true, k.snap, false, false, true);
        w->sbPutNodesClick();
        EXPECT_EQ(w->Graph()->IsSnapOn(), k.snap);
        // Both are reset after the mode is entered, so only the clicks can account for the refresh
        // and the changed project.
        refreshes = 0;
        c.CSetProjectIsSaved(true);
        // Two clicks on one spot make two nodes there.
        Click(k.x, k.y);
        Click(k.x, k.y);
        ASSERT_EQ(Nodes(), 2);
        for (int n = 1; n <= 2; ++n) {
            // A snapped node must match its grid point to rounding error. An unsnapped one comes
            // from a whole-pixel mouse position, so it can only be held to one pixel.
            EXPECT_NEAR(c.CGetNodeX(n), k.wantX, k.snap ? 1e-9 : Pixel());
            EXPECT_NEAR(c.CGetNodeY(n), k.wantY, k.snap ? 1e-9 : Pixel());
        }
        EXPECT_FALSE(c.CGetProjectIsSaved());
        EXPECT_GT(refreshes, 0);
    }
    // Outside the world nothing is placed; a right click places nothing either.
    Click(-3, 2);
    Click(4, 4, Qt::RightButton);
    // Still the two nodes of the last round, as the table is not emptied after the loop.
    EXPECT_EQ(Nodes(), 2);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PlaceTest, AFullNodeTableSaysSo)
{
    // Raises only the count, without building nodes: one place is left, so the first click reaches
    // the maximum of 150 and the second is refused with a message.
    c.CSetNum(ikNode, c.CGetMaxNum(ikNode) - 1);
    w->sbPutNodesClick();
    Click(3, 3);
    EXPECT_EQ(Nodes(), 150);
    EXPECT_TRUE(boxes.Shown().empty());
    Click(4, 4);
    EXPECT_EQ(Nodes(), 150);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Kan knoop niet toevoegen");
}

// Selection type 1 with number 1 is node 1. Entering member placing, mode 2, must drop it and keep
// the tool button, the menu item and the status text in step with the mode.
TEST_F(PlaceTest, EnteringAModeClearsTheSelectionAndChecksItsItem)
{
    b.Node(0, 0);
    TDrawSelection sel;
    sel.SelectionType = 1;
    sel.SelectionNr = 1;
    c.SelectionAdd(sel);
    w->sbPutMembersClick();
    EXPECT_EQ(c.SelectionGetNum(), 0);
    EXPECT_EQ(gnGInputMode, 2);
    EXPECT_TRUE(w->sbMode[2]->isChecked());
    EXPECT_TRUE(w->Action(QStringLiteral("Staven"))->isChecked());
    EXPECT_FALSE(w->Action(QStringLiteral("Knopen"))->isChecked());
    EXPECT_EQ(w->msStatus1, QStringLiteral("Staaf plaatsen. Kies beginknoop van staaf."));
}

// The canvas menu, first opened by a right click after the mode and the grid changed, shows
// their checks, the zoom items' enabled states and the status texts; its "Plaatsen" items, chosen
// by keys, change the mode.
TEST_F(PlaceTest, CanvasMenuShowsTheStateItsItemsGotBeforeItWasOpened)
{
    QTest::mouseClick(w->sbMode[3], Qt::LeftButton);
    EXPECT_EQ(gnGInputMode, 3);
    // Kept from before the toggle, because the "Raster" check is expected to be the opposite of
    // it.
    const bool grid = w->IsGridOn();
    w->sbGridClick();
    Click(5, 5, Qt::RightButton);
    // What the window system sends after a right click.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, At(5, 5), Canvas()->mapToGlobal(At(5, 5)));
    // The QTest clicks send mouse events only, so the context menu event is sent by hand.
    // `sendEvent` handles it before returning, and the menu must open without blocking for the
    // lines below to run.
    QApplication::sendEvent(Canvas(), &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    EXPECT_EQ(items.join(u'|').toStdString(), "Knoppen paneel|Zoom|Opties|Plaatsen|Sluiten");
    // Lists the checked items of one submenu, read afresh at each call. It is called again after
    // the menu has closed, so the menu object has to outlive its closing.
    auto checked = [menu](const QString& submenu) {
        QStringList on;
        for (QAction* a : menu->actions())
            if (a->text() == submenu)
                for (QAction* item : a->menu()->actions())
                    if (item->isChecked())
                        on << item->text();
        return on.join(u'|').toStdString();
    };
    EXPECT_EQ(checked(QStringLiteral("Plaatsen")), "Opleggingen");
    EXPECT_EQ(checked(QStringLiteral("Opties")).find("Raster") != std::string::npos, !grid);
    EXPECT_TRUE(menu->actions().first()->isChecked());
    QStringList disabled;
    for (QAction* a : menu->actions())
        if (a->menu())
            for (QAction* item : a->menu()->actions())
                if (!item->isEnabled())
                    disabled << item->text();
    EXPECT_EQ(disabled.join(u'|').toStdString(), "Zoom naar vorige stand");  // no earlier view yet
    EXPECT_EQ(menu->actions().last()->statusTip(), QStringLiteral("Minimaliseer dit venster"));

    // With nothing highlighted the first Down goes to the first item, so four of them reach
    // "Plaatsen", the fourth of the five.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    auto* place = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(place, nullptr);
    // The active popup must now be the submenu; the same menu again would mean that Right opened
    // nothing.
    ASSERT_NE(place, menu);
    QTest::keyClick(place, Qt::Key_Down);
    QTest::keyClick(place, Qt::Key_Enter);
    // Choosing an item closes the whole chain, the submenu as well as the canvas menu.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(gnGInputMode, 1);
    EXPECT_EQ(checked(QStringLiteral("Plaatsen")), "Knopen");
}

// Each world button opens its menu; an item chosen by keys steps the world as it says.
TEST_F(PlaceTest, WorldButtonsOpenTheirMenusAndStepTheWorld)
{
    // One button with its expected menu. `item` counts from 0, and -1 means that the menu is only
    // read and then dismissed. The four limits are in grid steps: with limits 0 and 10 and a step
    // of 1, x1 = -1 and x2 = 1 give -1 and 11, while 1 and 1 shift the world to 1 and 11.
    struct TCase {
        int button;
        const char* items;
        int item;
        int x1, x2, y1, y2;  // grid steps the world's limits move
    };
    const TCase cases[] = {
        {1, "Wereld vergroten|Wereld horizontaal vergroten|Wereld verticaal vergroten", 0, -1, 1, -1, 1},
        {1, "Wereld vergroten|Wereld horizontaal vergroten|Wereld verticaal vergroten", 1, -1, 1, 0, 0},
        {2, "Wereld verkleinen|Wereld horizontaal verkleinen|Wereld verticaal verkleinen", 2, 0, 0, 1, -1},
        {3, "Wereld naar links verschuiven|Wereld naar rechts verschuiven|Wereld omhoog verschuiven|"
            "Wereld omlaag verschuiven",
         1, 1, 1, 0, 0},
        {0, "Wereld rondom constructie|Wereld instellen", -1, 0, 0, 0, 0},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.items);
        // Taken as a copy, since the limits are compared with it after the menu item has changed
        // them.
        const TProbSpec before = c.GetProbSpec();
        QTest::mouseClick(w->sbWorld[static_cast<std::size_t>(k.button)], Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList items;
        for (QAction* a : menu->actions())
            items << a->text();
        EXPECT_EQ(items.join(u'|').toStdString(), k.items);
        if (k.item < 0) {
            QTest::keyClick(menu, Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            continue;
        }
        // One Down more than the index, because the first one only highlights item 0: item 2 takes
        // three.
        for (int i = 0; i <= k.item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        const TProbSpec& after = c.GetProbSpec();
        EXPECT_DOUBLE_EQ(after.dGInputLimitX1, before.dGInputLimitX1 + k.x1 * before.dGridXStep);
        EXPECT_DOUBLE_EQ(after.dGInputLimitX2, before.dGInputLimitX2 + k.x2 * before.dGridXStep);
        EXPECT_DOUBLE_EQ(after.dGInputLimitY1, before.dGInputLimitY1 + k.y1 * before.dGridYStep);
        EXPECT_DOUBLE_EQ(after.dGInputLimitY2, before.dGInputLimitY2 + k.y2 * before.dGridYStep);
    }
}

// In drag mode the press fixes the start node and the release the end node. On empty canvas each
// makes its own node, so one drag from (1, 1) to (4, 3) gives nodes 1 and 2 and member 1 between
// them.
TEST_F(PlaceTest, MemberByDraggingMakesItsNodes)
{
    gbGInputMemberPutDrag = true;
    w->sbPutMembersClick();
    Press(1, 1);
    EXPECT_EQ(w->msStatus1, QStringLiteral("Staaf plaatsen. Beginknoop is 1. Kies eindknoop van staaf."));
    QTest::mouseMove(Canvas(), At(3, 2));
    Release(4, 3);
    ASSERT_EQ(Nodes(), 2);
    ASSERT_EQ(Members(), 1);
    EXPECT_EQ(c.CGetMemberStartNode(1), 1);
    EXPECT_EQ(c.CGetMemberEndNode(1), 2);
    EXPECT_EQ(c.CGetMemberProfileName(1), "IPE 300");
    EXPECT_EQ(c.CGetMemberProfileNr(1), 0);
    EXPECT_EQ(c.CGetMemberType(1), 1);
    EXPECT_FALSE(c.CGetProjectIsSaved());
    // -1 means that no member is under way.
    EXPECT_EQ(gnGInputMemberStart, -1);

    // From an existing node to an existing node; released on the start node: no member, and a
    // start node made for it goes again.
    Press(1, 1);
    // Both ends hit existing nodes, so a second member appears between the same two nodes and the
    // node count stays 2.
    Release(4, 3);
    EXPECT_EQ(Members(), 2);
    EXPECT_EQ(c.CGetMemberStartNode(2), 1);
    // The press makes a third node at once; the release on the same spot has to remove it, or a
    // stray node would be left.
    Press(6, 6);
    Release(6, 6);
    EXPECT_EQ(Nodes(), 2);
    EXPECT_EQ(Members(), 2);
    // Released outside the world: the start node goes.
    Press(6, 6);
    Release(-3, 6);
    EXPECT_EQ(Nodes(), 2);
}

// Without drag mode the first click leaves a start node waiting and the second click completes the
// member.
TEST_F(PlaceTest, MemberByTwoClicksAndRightClickCancel)
{
    w->sbPutMembersClick();
    Click(0, 0);
    EXPECT_EQ(gnGInputMemberStart, 1);
    Click(5, 0);
    ASSERT_EQ(Members(), 1);
    EXPECT_EQ(c.CGetMemberEndNode(1), 2);
    EXPECT_EQ(w->msStatus1, QStringLiteral("Staaf plaatsen. Kies beginknoop van staaf."));

    // A start on empty canvas, then a right click: the start node goes, no menu opens.
    Click(5, 5);
    // The start node is already in the model while the member waits for its end, which is why a
    // cancel has to delete it.
    EXPECT_EQ(Nodes(), 3);
    Click(7, 7, Qt::RightButton);
    // Gives a menu whose opening was put off to the event loop the chance to appear, so that the
    // check for no popup means something.
    QApplication::processEvents();
    EXPECT_EQ(Nodes(), 2);
    EXPECT_EQ(gnGInputMemberStart, -1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The second click on the start node makes nothing; without automatic nodes an empty spot
    // starts nothing.
    Click(0, 0);
    Click(0, 0);
    EXPECT_EQ(Members(), 1);
    // With automatic nodes off only existing nodes count: (3, 3) starts nothing, while the clicks
    // on nodes 1 and 2 still make a member, even though one already joins them.
    gbGInputAutoNode = false;
    w->sbPutMembersClick();
    Click(3, 3);
    EXPECT_EQ(gnGInputMemberStart, -1);
    Click(0, 0);
    Click(5, 0);
    EXPECT_EQ(Members(), 2);
    EXPECT_EQ(Nodes(), 2);
}

TEST_F(PlaceTest, AFullMemberTableTakesBackItsNodes)
{
    // The table is full before the clicks, so the refusal comes only after both automatic nodes
    // exist; both must go again and one message is shown.
    c.CSetNum(ikMember, c.CGetMaxNum(ikMember));
    w->sbPutMembersClick();
    Click(1, 1);
    Click(2, 2);
    EXPECT_EQ(Nodes(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Kan staaf niet toevoegen");
}

}  // namespace

namespace {

using Asked = std::vector<std::pair<int, int>>;

TEST_F(PlaceTest, PlacedNodesAndMembersAskTheirDialogs)
{
    // A new node shows its dialog when asked to; a cancel takes it back, the project stays changed.
    gabGInputEditOnPlace[1] = true;
    w->sbPutNodesClick();
    Click(1, 1);
    EXPECT_EQ(editanswers::Asked(), (Asked{{1, 1}}));
    answer = 2;
    Click(2, 2);
    EXPECT_EQ(Nodes(), 1);
    EXPECT_FALSE(c.CGetProjectIsSaved());

    // Automatic nodes of a member get no dialog of their own; a member drawn between existing nodes
    // keeps them when its dialog is cancelled.
    answer = 1;
    b.Node(6, 1);
    // Node 2 now stands at (6, 1), added without the mouse. The record is cleared so that only the
    // member's own dialog can show up in it.
    editanswers::Asked().clear();
    w->sbPutMembersClick();
    Click(4, 4);
    Click(6, 1);
    EXPECT_EQ(editanswers::Asked(), (Asked{{2, 1}}));
    answer = 2;
    // Nodes 1 and 2 both existed before this member, so the cancel removes the member alone and
    // the three nodes stay.
    Click(1, 1);
    Click(6, 1);
    EXPECT_EQ(Members(), 1);
    EXPECT_EQ(Nodes(), 3);
}

// The press makes node 2 and the release node 3 beside the existing node 1. Removing node 3 before
// node 2 keeps the start node's number valid, since deleting a node renumbers the ones after it.
TEST_F(PlaceTest, CancellingADraggedMemberRemovesItsNodesEndNodeFirst)
{
    b.Node(0, 0);
    gbGInputMemberPutDrag = true;
    w->sbPutMembersClick();
    c.CSetProjectIsSaved(true);
    answer = 2;
    Press(2, 2);
    QTest::mouseMove(Canvas(), At(3, 4));
    Release(5, 5);
    ASSERT_EQ(editanswers::Asked(), (Asked{{2, 1}}));
    EXPECT_EQ(Members(), 0);
    ASSERT_EQ(Nodes(), 1);
    // The node left must be the one at the origin; a wrong number in the clean-up would have
    // deleted it instead.
    EXPECT_EQ(c.CGetNodeX(1), 0);
    EXPECT_FALSE(c.CGetProjectIsSaved());
    // Both marks must be cleared, or a later cancel could take away nodes that its member did not
    // make.
    EXPECT_FALSE(gbGInputStartNodeMade || gbGInputEndNodeMade);
    EXPECT_EQ(gnGInputMemberStart, -1);

    // From the existing node to an automatic end node: only the end node goes.
    Press(0, 0);
    Release(5, 5);
    EXPECT_EQ(Members(), 0);
    EXPECT_EQ(Nodes(), 1);
}

// During a drag the cursor tells what a release would do: -27 over a node that can be the end, -26
// where there is none. The release puts the default cursor back.
TEST_F(PlaceTest, DraggingAMemberShowsWhetherTheReleaseMakesOne)
{
    b.Node(0, 0);
    b.Node(6, 6);
    gbGInputMemberPutDrag = true;
    w->sbPutMembersClick();
    Press(0, 0);
    QTest::mouseMove(Canvas(), At(0, 0));
    EXPECT_EQ(VekScreenCursor(), -26);  // on the start node: empty canvas for the release
    QTest::mouseMove(Canvas(), At(6, 6));
    EXPECT_EQ(VekScreenCursor(), -27);
    EXPECT_EQ(w->TipText(), QStringLiteral("Knoop 2"));
    Release(6, 6);
    EXPECT_EQ(Members(), 1);
    EXPECT_EQ(VekScreenCursor(), crDefault);
}

// A board of two members and three nodes, with three load cases.
class PlaceItemTest : public PlaceTest {
protected:
    // The base set-up comes first, as it opens the project and window that the board goes into.
    // Member 1 runs upright from (1, 1) to (1, 5) and member 2 level from (1, 5) to (7, 5), so
    // clicks at (1, 3) and (4, 5) hit their middles.
    void SetUp() override
    {
        PlaceTest::SetUp();
        b.Node(1, 1);
        b.Node(1, 5);
        b.Node(7, 5);
        b.Member(1, 2, 1, 0);
        b.Member(2, 3, 1, 0);
        b.Cases(3);
        c.CSetProjectIsSaved(true);
    }
    // The fields of a member load as placing sets them, beside its member and load case.
    void ExpectNewMemberLoad(int i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.CGetMemberLoadType(i), 7);
        EXPECT_EQ(c.CGetMemberLoadPlace1(i), 0.0);
        EXPECT_EQ(c.CGetMemberLoadValue1(i), 5.0);
        EXPECT_EQ(c.CGetMemberLoadPlace2(i), 1.0);
        EXPECT_EQ(c.CGetMemberLoadValue2(i), 5.0);
        EXPECT_EQ(c.CGetMemberLoadFieldWidth(i), 0.0);
        EXPECT_EQ(c.CGetMemberLoadFieldLoad(i), 0.0);
        EXPECT_FALSE(c.CGetMemberLoadUsesFieldWidth(i));
        EXPECT_EQ(c.CGetMemberLoadStandardLoadName(i), "");
    }
};

// Places one item of each kind and checks which node, member and load case it got, beside its
// default values.
TEST_F(PlaceItemTest, SupportsAndLoadsGetTheirDefaults)
{
    w->sbPutSupportsClick();
    Click(1, 1);
    ASSERT_EQ(c.CGetNum(ikSupport), 1);
    EXPECT_EQ(c.CGetSupportNode(1), 1);
    EXPECT_EQ(c.CGetSupportType(1), 4);
    EXPECT_FALSE(c.CGetProjectIsSaved());
    EXPECT_GT(refreshes, 0);

    w->sbPutPrescDispsClick();
    Click(7, 5);
    ASSERT_EQ(c.CGetNum(ikPrescDisp), 1);
    EXPECT_EQ(c.CGetPrescDispNode(1), 3);
    EXPECT_EQ(c.CGetPrescDispType(1), 2);
    EXPECT_EQ(c.CGetPrescDispValue(1), 0);

    // Loads go to the shown load case, or to case 1 while a combination is shown.
    w->SetLoadNum(3);
    w->sbPutNodeLoadsClick();
    Click(1, 5);
    w->sbPutMemberLoadsClick();
    QTest::mouseMove(Canvas(), At(4, 5));
    EXPECT_EQ(w->TipText(), QStringLiteral("Staaf 2"));
    refreshes = 0;
    Click(4, 5);
    EXPECT_EQ(refreshes, 1);  // once, after the mouse event
    // The board has three load cases, so 10 shows a combination; the load placed next must fall
    // back to case 1.
    w->SetLoadNum(10);
    Click(1, 3);
    ASSERT_EQ(c.CGetNum(ikNodeLoad), 1);
    EXPECT_EQ(c.CGetNodeLoadNode(1), 2);
    EXPECT_EQ(c.CGetNodeLoadLCase(1), 3);
    EXPECT_EQ(c.CGetNodeLoadType(1), 1);
    EXPECT_EQ(c.CGetNodeLoadValue(1), 1.0);
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 2);
    EXPECT_EQ(c.CGetMemberLoadMember(1), 2);
    EXPECT_EQ(c.CGetMemberLoadLCase(1), 3);
    EXPECT_EQ(c.CGetMemberLoadMember(2), 1);
    EXPECT_EQ(c.CGetMemberLoadLCase(2), 1);
    ExpectNewMemberLoad(1);
    ExpectNewMemberLoad(2);
    // Each placed item asks for its dialog once, in the order of the clicks. The kind is one
    // higher than the mode: supports are placed in mode 3 and have kind 4.
    EXPECT_EQ(editanswers::Asked(), (Asked{{4, 1}, {5, 1}, {6, 1}, {7, 1}, {7, 2}}));
    EXPECT_EQ(VekScreenCursor(), crDefault);
    EXPECT_TRUE(boxes.Shown().empty());

    // Nothing under the mouse, or a right click: nothing placed.
    w->sbPutSupportsClick();
    // (4, 3) is two units from member 2 and three from member 1, so neither a node nor a member is
    // near.
    Click(4, 3);
    Click(1, 1, Qt::RightButton);
    w->sbPutMemberLoadsClick();
    Click(4, 3);
    EXPECT_EQ(c.CGetNum(ikSupport), 1);
    EXPECT_EQ(c.CGetNum(ikMemberLoad), 2);
}

TEST_F(PlaceItemTest, ACancelledDialogTakesTheItemBack)
{
    answer = 2;
    struct Case {
        int mode, kind;
        double x, y;
    };
    for (const Case& k : {Case{3, ikSupport, 1, 1}, Case{4, ikPrescDisp, 1, 1}, Case{5, ikNodeLoad, 1, 1},
                          Case{6, ikMemberLoad, 1, 3}}) {
        SCOPED_TRACE(k.mode);
        c.CSetProjectIsSaved(true);
        w->SetInputMode(k.mode);
        Click(k.x, k.y);
        EXPECT_EQ(editanswers::Asked().back(), std::make_pair(k.kind, 1));
        EXPECT_EQ(c.CGetNum(k.kind), 0);
        // A cancelled item is gone, yet the project counts as changed; a refusal by a full table
        // leaves it saved.
        EXPECT_FALSE(c.CGetProjectIsSaved());
    }
    // Without editing on placing no dialog is asked.
    answer = 1;
    // Indexed by item kind and not by mode: 4 is the support.
    gabGInputEditOnPlace[4] = false;
    editanswers::Asked().clear();
    w->sbPutSupportsClick();
    Click(1, 1);
    EXPECT_EQ(c.CGetNum(ikSupport), 1);
    EXPECT_TRUE(editanswers::Asked().empty());
}

TEST_F(PlaceItemTest, ANewItemLeavesNothingOfAnEarlierOneInItsSlot)
{
    // The slots held other items that were deleted since.
    b.PrescDisp(2, 3, 0.25);
    // Gives slot 1 values that all differ from the defaults. If placing left a field unwritten,
    // the old value, such as the width 2.5 or the name "Dak", would show up in the new load.
    b.MemberLoad(2, 1, 3, 0.3, -12, 0.6, -7);
    c.CSetMemberLoadFieldWidth(1, 2.5);
    c.CSetMemberLoadFieldLoad(1, 3.5);
    c.CSetMemberLoadUsesFieldWidth(1, true);
    c.CSetMemberLoadStandardLoadName(1, "Dak");
    c.DeletePrescDisp(1);
    c.DeleteMemberLoad(1);
    w->sbPutPrescDispsClick();
    Click(7, 5);
    w->sbPutMemberLoadsClick();
    Click(4, 5);
    ASSERT_EQ(c.CGetNum(ikPrescDisp), 1);
    EXPECT_EQ(c.CGetPrescDispNode(1), 3);
    EXPECT_EQ(c.CGetPrescDispType(1), 2);
    EXPECT_EQ(c.CGetPrescDispValue(1), 0.0);
    ASSERT_EQ(c.CGetNum(ikMemberLoad), 1);
    EXPECT_EQ(c.CGetMemberLoadMember(1), 2);
    EXPECT_EQ(c.CGetMemberLoadLCase(1), 1);
    ExpectNewMemberLoad(1);
}

TEST_F(PlaceItemTest, AFullTableOfAnyKindSaysSo)
{
    struct Case {
        int mode, kind;
        double x, y;
        const char* text;
    };
    for (const Case& k : {Case{3, ikSupport, 1, 1, "Kan oplegging niet toevoegen"},
                          Case{4, ikPrescDisp, 1, 1, "Kan voorgeschreven verplaatsing niet toevoegen"},
                          Case{5, ikNodeLoad, 1, 1, "Kan knoopbelasting niet toevoegen"},
                          Case{6, ikMemberLoad, 1, 3, "Kan staafbelasting niet toevoegen"}}) {
        SCOPED_TRACE(k.text);
        // Only the count is raised to the maximum, so the click finds a valid node or member but
        // no room for the item.
        c.CSetNum(k.kind, c.CGetMaxNum(k.kind));
        c.CSetProjectIsSaved(true);
        w->SetInputMode(k.mode);
        // The boxes add up over the rounds, so each round checks for exactly one more than before.
        const std::size_t shown = boxes.Shown().size();
        Click(k.x, k.y);
        EXPECT_EQ(c.CGetNum(k.kind), c.CGetMaxNum(k.kind));
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(boxes.Last().text, k.text);
        EXPECT_TRUE(c.CGetProjectIsSaved());
        EXPECT_EQ(VekScreenCursor(), crDefault);
    }
    // A refused item must never reach its dialog.
    EXPECT_TRUE(editanswers::Asked().empty());
}

TEST_F(PlaceItemTest, ADoubleClickPlacesOneItem)
{
    w->sbPutNodesClick();
    DoubleClick(3, 3);
    // Three nodes of the board plus one: the double-click event must not place a second node on
    // the first.
    EXPECT_EQ(Nodes(), 4);
    w->sbPutSupportsClick();
    DoubleClick(1, 1);
    EXPECT_EQ(c.CGetNum(ikSupport), 1);
    // The next press counts again.
    Click(1, 5);
    // Whatever holds back the second half of a double click must not swallow the next ordinary
    // press.
    EXPECT_EQ(c.CGetNum(ikSupport), 2);
}

TEST_F(PlaceItemTest, AMemberOfNoLengthGetsNoLoadByTheMouse)
{
    // Its hit band is empty: a click there places nothing (and no fraction is computed).
    b.Node(4, 3);
    // Nodes 4 and 5 share one spot, which gives member 3 between them length 0. The other members
    // are out of reach of (4, 3), so a load could only come from this one.
    b.Node(4, 3);
    b.Member(4, 5, 1, 0);
    w->sbPutMemberLoadsClick();
    Click(4, 3);
    EXPECT_EQ(c.CGetNum(ikMemberLoad), 0);
}

TEST_F(PlaceTest, MouseWithoutAnOpenProjectHitsNothing)
{
    // Only the global pointer is cleared; the fixture still owns the model and can count its nodes
    // and members afterwards. Modes 0 to 6 each get a press, a move, a release and a right click,
    // and none may use the missing project.
    gpConstruction = nullptr;
    for (int mode = 0; mode <= 6; ++mode) {
        w->SetInputMode(mode);
        Press(1, 1);
        QTest::mouseMove(Canvas(), At(2, 2));
        Release(2, 2);
        Click(2, 2, Qt::RightButton);
    }
    EXPECT_EQ(Nodes(), 0);
    EXPECT_EQ(Members(), 0);
}

}  // namespace

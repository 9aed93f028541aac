// The pointer mode of the graphical input window with real mouse and key events: selecting,
// dragging, the canvas menus, deleting and editing.
#include "FrameView.h"
#include "InputWindowView.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswGInput.h"
#include "graphics/OswGInputPointer.h"
#include "graphics/dialogs/OswEditItem.h"
#include "graphics/dialogs/TfrmEdit.h"
#include "library/gui/VekLibGui.h"
#include "platform/gui/MessageBoxes.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct TEditCall {
    int kind, nr;
};
std::vector<TEditCall> gEdits;
int gEditAnswer = TfrmEdit::mrOk;

int AnswerEdit(QWidget*, int kind, int nr)
{
    gEdits.push_back({kind, nr});
    return gEditAnswer;
}

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
        frameview::OpenEmptyProject(c, "Aanwijzen");
        gbGInputConfirmMultiDelete = true;
        gEdits.clear();
        gEditAnswer = TfrmEdit::mrOk;
        previousEdit = OswSetEditItemHandler(AnswerEdit);
        w = std::make_unique<TfrmGInput>();
        w->host.RefreshTables = [this] { ++refreshes; };
        w->host.RefreshGOutputs = [this] { ++refreshes; };
        w->host.RefreshGraphicForms = [this] { ++refreshes; };
        canvasAt = frameview::ShowInputWindow(*w);
        ASSERT_TRUE(w->Graph());
        w->sbPointerClick();
    }
    void TearDown() override
    {
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        w.reset();
        OswSetEditItemHandler(previousEdit);
        gpConstruction = nullptr;
        VekCursorSet(crDefault);
    }
    // Sensing and drawing read the model's tables: entries made after the window's first paint
    // are shown by a repaint.
    void Shown()
    {
        c.CSetProjectIsSaved(true);
        w->UpdateComboLoadcase(true);
        w->Repaint();
        QApplication::processEvents();
        refreshes = 0;
    }
    QWidget* Canvas() { return w->Graph()->Window(); }
    QPoint At(double x, double y)
    {
        return canvasAt + QPoint(w->Graph()->WorldToScreenX(x), w->Graph()->WorldToScreenY(y));
    }
    void Move(double x, double y) { QTest::mouseMove(Canvas(), At(x, y)); }
    void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        QTest::mouseMove(Canvas(), At(x, y));
        QTest::mousePress(Canvas(), b, k, At(x, y));
    }
    void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        QTest::mouseMove(Canvas(), At(x, y));
        QTest::mouseRelease(Canvas(), b, k, At(x, y));
    }
    void Click(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        Press(x, y, b, k);
        Release(x, y, b, k);
    }
    void Drag(double x1, double y1, double x2, double y2, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(x1, y1, b);
        QTest::mouseMove(Canvas(), At((x1 + x2) / 2, (y1 + y2) / 2));
        Release(x2, y2, b);
    }
    void Key(Qt::Key key)
    {
        QTest::keyPress(Canvas(), key);
        QTest::keyRelease(Canvas(), key);
    }
    std::vector<std::pair<int, int>> Selected() const
    {
        std::vector<std::pair<int, int>> s;
        for (int i = 1; i <= c.SelectionGetNum(); ++i) {
            TDrawSelection e;
            c.SelectionGet(i, e);
            s.emplace_back(e.SelectionType, e.SelectionNr);
        }
        return s;
    }
    QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    QMenu* Menu(const char* name) { return w->findChild<QMenu*>(QString::fromLatin1(name)); }
    // World centre of a screen rectangle.
    std::pair<double, double> Centre(const TRect& r)
    {
        return {w->Graph()->ScreenToWorldX((r.Left + r.Right) / 2), w->Graph()->ScreenToWorldY((r.Top + r.Bottom) / 2)};
    }
    // The drag handle of member load nr.
    std::pair<double, double> LoadHandle(int nr)
    {
        double x = 0, y = 0;
        TLoadPolygon p;
        TRect r;
        GetMemberLoadEnvelop(c, *w->Graph(), nr, x, y, p, 1.0, gdGInputMaxQ);
        RectMemberLoadDrag(*w->Graph(), true, p, r);
        return Centre(r);
    }
    double Pixel() const { return 1.0 / (w->Graph()->WorldToScreenX(1) - w->Graph()->WorldToScreenX(0)); }
    int Nodes() const { return c.CGetNum(ikNode); }

    TFrameBuilder b;
    TConstruction& c = b.c;
    std::unique_ptr<TfrmGInput> w;
    platform::TScriptedMessageBoxes boxes;
    TOswEditItemFn previousEdit = nullptr;
    int refreshes = 0;
    QPoint canvasAt;
};

using Sel = std::vector<std::pair<int, int>>;

// A band selects the nodes strictly inside it, from either corner; the nodes dragged together
// all move by the vector from the press point to the release point.
TEST_F(PointerTest, BandSelectedNodesMoveByOneVector)
{
    b.Node(1, 1), b.Node(3, 1), b.Node(5, 2), b.Node(7, 7);
    Shown();
    Drag(6, 3, 0, 0);
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 2}, {1, 3}}));
    Drag(0, 0, 6, 3);
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(w->msStatus1, "Meerdere knopen geselecteerd. Sleep de knopen naar een nieuwe plaats.");
    EXPECT_TRUE(c.CGetProjectIsSaved());
    EXPECT_EQ(refreshes, 0);

    // Grabbed a little off node 2's centre; the drag leaves the status as it was.
    Press(3 + 2 * Pixel(), 1 - 2 * Pixel());
    EXPECT_TRUE(gbGInputDragging);
    EXPECT_EQ(VekScreenCursor(), -23);
    QTest::mouseMove(Canvas(), At(3.6, 2));
    Release(4 + 2 * Pixel(), 2.5 - 2 * Pixel());
    const double want[4][2] = {{2, 2.5}, {4, 2.5}, {6, 3.5}, {7, 7}};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(c.CGetNodeX(n), want[n - 1][0], 1.01 * Pixel()) << n;
        EXPECT_NEAR(c.CGetNodeY(n), want[n - 1][1], 1.01 * Pixel()) << n;
    }
    const double dx = c.CGetNodeX(1) - 1, dy = c.CGetNodeY(1) - 1;
    for (int n = 2; n <= 3; ++n) {
        EXPECT_NEAR(c.CGetNodeX(n) - (n == 2 ? 3 : 5), dx, 1e-9);
        EXPECT_NEAR(c.CGetNodeY(n) - (n == 2 ? 1 : 2), dy, 1e-9);
    }
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(w->msStatus1, "Meerdere knopen geselecteerd. Sleep de knopen naar een nieuwe plaats.");
    EXPECT_FALSE(c.CGetProjectIsSaved());
    EXPECT_GT(refreshes, 0);
    EXPECT_FALSE(gbGInputDragging);
    EXPECT_EQ(VekScreenCursor(), crDefault);
    EXPECT_FALSE(w->Graph()->IsSnapOn());

    // With snapping on, the release point snaps: a node grabbed off its centre stays off the grid
    // by the same offset.
    w->SetGraphSettings(true, true, false, false, true);
    Click(8, 6);  // clears the selection
    EXPECT_TRUE(Selected().empty());
    Click(7, 7);
    const double off = 3 * Pixel();
    Press(7 + off, 7);
    QTest::mouseMove(Canvas(), At(7.5, 6.5));
    QTest::mouseMove(Canvas(), At(8.1, 5.9));
    Release(8.1, 5.9);
    EXPECT_NEAR(c.CGetNodeX(4), 8 - off, Pixel());
    EXPECT_NEAR(c.CGetNodeY(4), 6, Pixel());
    EXPECT_FALSE(w->Graph()->IsSnapOn());
}

// A member end follows the mouse; dropped on the member's own other node it is refused.
TEST_F(PointerTest, MemberEndOnItsOwnOtherNodeIsRefused)
{
    b.Node(1, 1), b.Node(5, 1), b.Node(5, 5);
    b.Section(2.1e8, 5e-3, 4e-5);
    b.Member(1, 2);
    Shown();
    Click(3, 1);
    ASSERT_EQ(Selected(), (Sel{{2, 1}}));
    EXPECT_EQ(w->msStatus1, "Staaf 1 geselecteerd. Sleep begin- of eindknoop naar andere knoop.");
    Move(5, 1);
    EXPECT_EQ(VekScreenCursor(), -23);  // a press here drags the end
    Press(5, 1);
    EXPECT_EQ(gnGInputDragEnd, 2);
    Move(3, 3);
    EXPECT_EQ(VekScreenCursor(), -25);
    Move(1, 1);
    EXPECT_EQ(VekScreenCursor(), -25);
    Release(1, 1);
    EXPECT_EQ(c.CGetMemberStartNode(1), 1);
    EXPECT_EQ(c.CGetMemberEndNode(1), 2);
    EXPECT_FALSE(c.CGetProjectIsSaved());  // the drop counts as a change all the same
    EXPECT_EQ(Selected(), (Sel{{2, 1}}));

    // Onto node 3 the end moves; the member stays selected alone.
    Press(5, 1);
    Move(5, 5);
    EXPECT_EQ(VekScreenCursor(), -24);
    Release(5, 5);
    EXPECT_EQ(c.CGetMemberEndNode(1), 3);
    EXPECT_EQ(Selected(), (Sel{{2, 1}}));
    // The start end likewise, refused on the end node.
    Press(1, 1);
    EXPECT_EQ(gnGInputDragEnd, 1);
    Release(5, 5);
    EXPECT_EQ(c.CGetMemberStartNode(1), 1);
    Move(8, 6);
    EXPECT_EQ(VekScreenCursor(), crDefault);
}

// Supports, prescribed displacements, node loads and member loads move to the node or member
// they are dropped on; a drop on empty canvas changes nothing.
TEST_F(PointerTest, ItemsDroppedOnANewNodeOrMember)
{
    b.Node(1, 1), b.Node(5, 1), b.Node(5, 5);
    b.Section(2.1e8, 5e-3, 4e-5);
    b.Member(1, 2), b.Member(2, 3);
    b.Support(1, 4);
    b.Cases(1);
    b.MemberLoad(1, 1, 9, 0.0, -10, 1, -10);
    Shown();
    w->SetPointerSelection(3);  // supports only: the support lies on node 1's box
    // The support's handle lies below the node.
    TRect r;
    gSense->SenseSupport(&c, *w->Graph(), 1, r);
    const auto [sx, sy] = Centre(r);
    Click(sx, sy);
    ASSERT_EQ(Selected(), (Sel{{4, 1}}));
    Drag(sx, sy, 7, 7);
    EXPECT_EQ(c.CGetSupportNode(1), 1);
    Drag(sx, sy, 5, 5);
    EXPECT_EQ(c.CGetSupportNode(1), 3);
    EXPECT_EQ(Selected(), (Sel{{4, 1}}));

    w->SetPointerSelection(6);
    const auto [mx, my] = LoadHandle(1);
    Click(mx, my);
    ASSERT_EQ(Selected(), (Sel{{7, 1}}));
    Drag(mx, my, 5, 3);
    EXPECT_EQ(c.CGetMemberLoadMember(1), 2);
    EXPECT_EQ(Selected(), (Sel{{7, 1}}));
}

// Ctrl and a click adds or removes one item; Ctrl and a click on empty canvas keeps the rest.
TEST_F(PointerTest, CtrlTogglesOneItem)
{
    b.Node(1, 1), b.Node(3, 1), b.Node(5, 1);
    Shown();
    Click(1, 1);
    EXPECT_EQ(Selected(), (Sel{{1, 1}}));
    EXPECT_EQ(w->msStatus1, "Knoop 1 geselecteerd. Sleep naar nieuwe plaats.");
    Click(3, 1, Qt::LeftButton, Qt::ControlModifier);
    Click(5, 1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 2}, {1, 3}}));
    Click(3, 1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 3}}));
    EXPECT_EQ(w->msStatus1, "Meerdere knopen geselecteerd. Sleep de knopen naar een nieuwe plaats.");
    Click(4, 6, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 3}}));
    QTest::keyPress(Canvas(), Qt::Key_Control);
    EXPECT_TRUE(gbGInputCtrlDown);
    QTest::keyRelease(Canvas(), Qt::Key_Control);
    EXPECT_FALSE(gbGInputCtrlDown);
    // Ctrl went down in the canvas, its release went elsewhere: a click without Ctrl chooses one
    // item all the same.
    QTest::keyPress(Canvas(), Qt::Key_Control);
    Click(3, 1);
    EXPECT_EQ(Selected(), (Sel{{1, 2}}));
    EXPECT_FALSE(gbGInputCtrlDown);
    // Escape clears the selection.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(c.CGetProjectIsSaved());
}

// The tip names the item under the mouse; deleting that item takes its tip away. The own-weight
// button is offered only while a project is open.
TEST_F(PointerTest, TipGoesWithADeletedItemAndOwnWeightNeedsAProject)
{
    frameview::BuildPortalFrame(b);
    Shown();
    gbShowHints = true;
    gbGInputConfirmMultiDelete = false;
    Move(8, 4);
    ASSERT_TRUE(w->TipShown());
    ASSERT_EQ(w->TipText(), QStringLiteral("Knoop 3"));
    Click(8, 4);
    ASSERT_EQ(Selected(), (Sel{{1, 3}}));
    Key(Qt::Key_Delete);
    ASSERT_EQ(Nodes(), 3);
    EXPECT_FALSE(w->TipShown());

    EXPECT_TRUE(w->CalculateOwnWeightButton->isEnabled());
    c.CSetProjectIsOpen(false);
    w->ButtonsEnable();
    EXPECT_FALSE(w->CalculateOwnWeightButton->isEnabled());
    c.CSetProjectIsOpen(true);
    w->ButtonsEnable();
    EXPECT_TRUE(w->CalculateOwnWeightButton->isEnabled());
}

// Deleting nodes 2 and 5 deletes the nodes that were numbered so, with what depends on them,
// after the question; a refused question keeps that node only.
TEST_F(PointerTest, DeletingNodesAsksAndCascades)
{
    struct Case {
        std::vector<int> answers;
        bool confirm;
        int nodes, members, supports, questions;
    };
    for (const Case& k : {Case{{platform::kIdYes, platform::kIdYes}, true, 4, 2, 0, 2},
                          Case{{platform::kIdNo, platform::kIdYes}, true, 5, 4, 0, 2},
                          Case{{}, false, 4, 2, 0, 0}}) {
        SCOPED_TRACE(k.nodes);
        c.CSetNum(ikNode, 0), c.CSetNum(ikMember, 0), c.CSetNum(ikSupport, 0), c.CSetNum(ikSection, 0);
        b.Node(0, 0), b.Node(2, 0), b.Node(4, 0), b.Node(0, 4), b.Node(2, 4), b.Node(4, 4);
        b.Section(2.1e8, 5e-3, 4e-5);
        b.Member(1, 2), b.Member(2, 3), b.Member(1, 3), b.Member(4, 5), b.Member(5, 6), b.Member(4, 6);
        b.Support(5, 4);
        Shown();
        boxes.Clear();
        for (int a : k.answers) boxes.Answer(a);
        gbGInputConfirmMultiDelete = k.confirm;
        Click(2, 0);
        Click(2, 4, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_EQ(Selected(), (Sel{{1, 2}, {1, 5}}));
        Key(Qt::Key_Delete);
        ASSERT_EQ(static_cast<int>(boxes.Shown().size()), k.questions);
        if (k.questions == 2) {
            EXPECT_EQ(boxes.Shown()[0].text,
                      "Als u de gekozen knoop (2) verwijdert, dan worden 2 van deze knoop afhankelijke element(en) "
                      "ook verwijderd. Wilt u doorgaan ?");
            EXPECT_EQ(boxes.Shown()[0].flags, 0x24u);
            EXPECT_EQ(boxes.Shown()[0].owner, w.get());
            // Node 5 is asked for under its number after the first deletion.
            const char* second = k.answers[0] == platform::kIdYes ? "(4)" : "(5)";
            EXPECT_NE(boxes.Shown()[1].text.find(second), std::string::npos) << boxes.Shown()[1].text;
            EXPECT_NE(boxes.Shown()[1].text.find("dan worden 3 van"), std::string::npos);
        }
        EXPECT_EQ(Nodes(), k.nodes);
        EXPECT_EQ(c.CGetNum(ikMember), k.members);
        EXPECT_EQ(c.CGetNum(ikSupport), k.supports);
        EXPECT_TRUE(Selected().empty());
        EXPECT_FALSE(c.CGetProjectIsSaved());
        EXPECT_GT(refreshes, 0);
        // The nodes left are the ones that were not chosen, renumbered in order.
        std::vector<std::pair<double, double>> left;
        for (int n = 1; n <= Nodes(); ++n) left.emplace_back(c.CGetNodeX(n), c.CGetNodeY(n));
        if (k.nodes == 4) {
            EXPECT_EQ(left, (std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {0, 4}, {4, 4}}));
        }
        for (int m = 1; m <= c.CGetNum(ikMember); ++m) EXPECT_TRUE(c.CheckLegalMember(m));
    }
    // A member with loads is asked for likewise.
    c.CSetNum(ikMemberLoad, 0);
    b.Cases(1);
    b.MemberLoad(1, 1, 9, 0, -5, 1, -5);
    gbGInputConfirmMultiDelete = true;
    Shown();
    boxes.Clear();
    boxes.Answer(platform::kIdNo);
    Click(1, 0);
    ASSERT_EQ(Selected(), (Sel{{2, 1}}));
    Key(Qt::Key_Delete);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Als u de gekozen staaf (1) verwijdert, dan worden 1 van deze staaf afhankelijke "
                                 "element(en) ook verwijderd. Wilt u doorgaan ?");
    EXPECT_EQ(c.CGetNum(ikMember), 2);
    EXPECT_TRUE(c.CGetProjectIsSaved());
    EXPECT_EQ(Selected(), (Sel{{2, 1}}));
}

// A right click on an unselected item selects it alone and opens the item menu; on a selected
// item the multiple selection stays and "&Verwijderen" deletes all of it.
TEST_F(PointerTest, ItemMenuActsOnTheSelection)
{
    b.Node(1, 1), b.Node(3, 1), b.Node(5, 1), b.Node(5, 5);
    Shown();
    Click(1, 1);
    Click(3, 1, Qt::LeftButton, Qt::ControlModifier);
    Click(5, 5, Qt::RightButton);
    EXPECT_EQ(Selected(), (Sel{{1, 4}}));
    QMenu* menu = OpenMenu();
    ASSERT_EQ(menu, Menu("mnuEdit"));
    EXPECT_TRUE(w->Action("&Eigenschappen")->isEnabled());
    menu->close();

    Click(1, 1);
    Click(3, 1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(w->Action("&Eigenschappen")->isEnabled());
    Click(3, 1, Qt::RightButton);
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 2}}));
    menu = OpenMenu();
    ASSERT_EQ(menu, Menu("mnuEdit"));
    menu->close();
    w->Action("&Verwijderen")->trigger();
    EXPECT_EQ(Nodes(), 2);
    EXPECT_EQ(c.CGetNodeX(1), 5);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(Selected().empty());

    // On empty canvas the canvas menu opens; the band of that press stays until the next one.
    Press(8, 6, Qt::RightButton);
    QTest::mouseRelease(Canvas(), Qt::RightButton, {}, At(8, 6));
    EXPECT_EQ(OpenMenu(), w->DrawMenu());
    EXPECT_TRUE(gbGInputBand);
    OpenMenu()->close();
    Drag(9, 7, 4, 3);
    EXPECT_EQ(Selected(), (Sel{{1, 2}}));
}

// A band drawn with the right button opens the band menu, whose items select by kind.
TEST_F(PointerTest, BandMenuSelectsByKind)
{
    b.Node(1, 1), b.Node(5, 1), b.Node(5, 5), b.Node(9, 5);
    b.Section(2.1e8, 5e-3, 4e-5);
    b.Member(1, 2), b.Member(2, 3), b.Member(3, 4);
    Shown();
    struct Case {
        const char* item;
        Sel want;
    };
    for (const Case& k : {Case{"Selecteer staven", {{2, 1}, {2, 2}}},
                          Case{"Selecteer knopen", {{1, 1}, {1, 2}, {1, 3}}},
                          Case{"Selecteer alles", {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}}}) {
        SCOPED_TRACE(k.item);
        Click(8, 1);
        Drag(6, 6, 0, 0, Qt::RightButton);
        QMenu* menu = OpenMenu();
        ASSERT_EQ(menu, Menu("mnuSelect"));
        EXPECT_FALSE(gbGInputBand);
        menu->close();
        w->Action(k.item)->trigger();
        EXPECT_EQ(Selected(), k.want);
    }
    EXPECT_EQ(w->msStatus1, "Meerdere objecten geselecteerd");
    EXPECT_FALSE(w->Action("&Eigenschappen")->isEnabled());
    EXPECT_TRUE(c.CGetProjectIsSaved());
}

// A double click, Enter and "&Eigenschappen" open the dialog of the first selected item; OK
// marks the project changed and refreshes, Cancel changes nothing.
TEST_F(PointerTest, EditingOpensTheItemDialog)
{
    b.Node(1, 1), b.Node(5, 1);
    b.Section(2.1e8, 5e-3, 4e-5);
    b.Member(1, 2);
    Shown();
    // A double click: press, release, the second press as a double click, release.
    Click(5, 1);
    QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, At(5, 1));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, At(5, 1));
    ASSERT_EQ(gEdits.size(), 1u);
    EXPECT_EQ(gEdits[0].kind, 1);
    EXPECT_EQ(gEdits[0].nr, 2);
    EXPECT_FALSE(c.CGetProjectIsSaved());
    EXPECT_GT(refreshes, 0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_DOUBLE_EQ(c.CGetNodeX(2), 5);

    Shown();
    gEditAnswer = TfrmEdit::mrCancel;
    Click(3, 1);
    Key(Qt::Key_Return);
    ASSERT_EQ(gEdits.size(), 2u);
    EXPECT_EQ(gEdits[1].kind, 2);
    EXPECT_EQ(gEdits[1].nr, 1);
    EXPECT_TRUE(c.CGetProjectIsSaved());
    EXPECT_EQ(refreshes, 0);
    w->Action("&Eigenschappen")->trigger();
    EXPECT_EQ(gEdits.size(), 3u);
    EXPECT_TRUE(Selected().empty());
    // With nothing selected nothing opens; in a placing mode Delete does nothing.
    Key(Qt::Key_Return);
    EXPECT_EQ(gEdits.size(), 3u);
    w->sbPutNodesClick();
    Key(Qt::Key_Delete);
    EXPECT_EQ(Nodes(), 2);
}

// A member of length 0 (two nodes on one spot) with a load: hovering, the band, dragging its
// nodes and a load beside it, and deleting never bring a NaN or infinity into the model.
TEST_F(PointerTest, MemberOfLengthZeroKeepsTheModelFinite)
{
    b.Node(2, 2), b.Node(2, 2), b.Node(6, 2);
    b.Section(2.1e8, 5e-3, 4e-5);
    b.Member(1, 2), b.Member(2, 3);
    b.Cases(1);
    b.MemberLoad(1, 1, 9, 0.25, -10, 0.75, -10);
    b.MemberLoad(1, 2, 9, 0.25, -10, 0.75, -10);
    Shown();
    auto finite = [&] {
        for (int n = 1; n <= Nodes(); ++n)
            if (!std::isfinite(c.CGetNodeX(n)) || !std::isfinite(c.CGetNodeY(n))) return false;
        for (int l = 1; l <= c.CGetNum(ikMemberLoad); ++l)
            for (double v : {c.CGetMemberLoadPlace1(l), c.CGetMemberLoadPlace2(l), c.CGetMemberLoadValue1(l),
                             c.CGetMemberLoadValue2(l)})
                if (!std::isfinite(v)) return false;
        return true;
    };
    for (double x : {2.0, 3.0, 4.0}) Move(x, 2);
    // The load of member 2 dropped on the spot of the member of length 0.
    w->SetPointerSelection(6);
    const auto [mx, my] = LoadHandle(2);
    Click(mx, my);
    ASSERT_EQ(Selected(), (Sel{{7, 2}}));
    Drag(mx, my, 2, 2);
    EXPECT_TRUE(finite());
    // Everything in a band, dragged by its nodes, then deleted.
    w->SetPointerSelection(0);
    Drag(1, 1, 7, 3);
    EXPECT_EQ(Selected(), (Sel{{1, 1}, {1, 2}, {1, 3}}));
    Drag(2, 2, 3, 4);
    EXPECT_TRUE(finite());
    EXPECT_NEAR(c.CGetNodeX(1), 3, 1.01 * Pixel());
    EXPECT_DOUBLE_EQ(c.CGetNodeX(1), c.CGetNodeX(2));
    EXPECT_DOUBLE_EQ(c.CGetNodeY(1), c.CGetNodeY(2));
    gbGInputConfirmMultiDelete = false;
    Key(Qt::Key_Delete);
    EXPECT_EQ(Nodes(), 0);
    EXPECT_EQ(c.CGetNum(ikMember), 0);
    EXPECT_EQ(c.CGetNum(ikMemberLoad), 0);
}

// The highlight is drawn inverted over the picture and erased exactly: after a selection is
// changed and cleared the canvas is as it was. OSTRA_POINTER_PNG names a file for a picture of
// a selection with a node drag under way.
TEST_F(PointerTest, HighlightComesAndGoesExactly)
{
    frameview::BuildPortalFrame(b);
    Shown();
    // The canvas without the rulers, which mark the mouse.
    auto picture = [&] {
        w->HideTip();
        const QImage all = Canvas()->grab().toImage();
        return all.copy(QRect(canvasAt, all.size()));
    };
    const QImage before = picture();
    Click(0, 4);
    const QImage one = picture();
    EXPECT_NE(one, before);
    Click(4, 4, Qt::LeftButton, Qt::ControlModifier);
    Click(8, 0, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Sel{{1, 2}, {2, 2}, {1, 4}}));
    Click(4, 4, Qt::LeftButton, Qt::ControlModifier);
    Click(8, 0, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(picture(), one);
    Key(Qt::Key_Escape);
    EXPECT_EQ(picture(), before);

    const QString keep = qEnvironmentVariable("OSTRA_POINTER_PNG");
    if (keep.isEmpty()) return;
    // Member 2 and the support at node 4 selected; then nodes 2 and 3 on their way.
    Click(4, 4);
    TRect r;
    gSense->SenseSupport(&c, *w->Graph(), 2, r);
    const auto [sx, sy] = Centre(r);
    Click(sx, sy, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Sel{{2, 2}, {4, 2}}));
    w->HideTip();
    w->grab().save(keep + ".selection.png");
    Drag(-0.5, 5, 8.5, 3);
    Press(8, 4);
    Move(8.5, 5);
    Move(9, 5.5);
    w->HideTip();
    w->grab().save(keep);
    Release(9, 5.5);
}

}  // namespace

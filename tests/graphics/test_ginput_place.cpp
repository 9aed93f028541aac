// Placing nodes and members on the graphical input window with real mouse events.
#include "FrameView.h"
#include "graphics/OswGInput.h"
#include "graphics/OswGInputPlace.h"
#include "platform/gui/MessageBoxes.h"

#include <QMenu>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
        c.CFrameInit();
        c.CSetProjectIsOpen(true);
        frameview::SetProjectHeader(c, "Plaatsen", -1, 10, -1, 8);
        gpConstruction = &c;
        gbGInputAutoNode = true;
        gbGInputMemberPutDrag = false;
        gsDefaultProfile = "IPE 300";
        w = std::make_unique<TfrmGInput>();
        w->host.RefreshTables = [this] { ++refreshes; };
        w->resize(900, 700);
        w->show();
        w->ResetLimits();
        QApplication::processEvents();
        ASSERT_TRUE(w->Graph());
        // Canvas pixels lie beside the rulers inside the control's window.
        QTest::mouseMove(Canvas(), QPoint(210, 190));
        QTest::mouseMove(Canvas(), QPoint(200, 200));
        canvasAt = QPoint(200 - w->Graph()->SMouseLocationX(), 200 - w->Graph()->SMouseLocationY());
        c.CSetProjectIsSaved(true);
    }
    void TearDown() override
    {
        w.reset();
        gpConstruction = nullptr;
    }
    QWidget* Canvas() { return w->Graph()->Window(); }
    QPoint At(double x, double y)
    {
        return canvasAt + QPoint(w->Graph()->WorldToScreenX(x), w->Graph()->WorldToScreenY(y));
    }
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
    int Nodes() const { return c.CGetNum(ikNode); }
    int Members() const { return c.CGetNum(ikMember); }
    // World size of one pixel.
    double Pixel() const { return 1.0 / (w->Graph()->WorldToScreenX(1) - w->Graph()->WorldToScreenX(0)); }

    TFrameBuilder b;
    TConstruction& c = b.c;
    std::unique_ptr<TfrmGInput> w;
    platform::TScriptedMessageBoxes boxes;
    int refreshes = 0;
    QPoint canvasAt;
};

TEST_F(PlaceTest, NodesLandOnTheGridOrAtTheMouse)
{
    struct Case {
        bool snap;
        double x, y, wantX, wantY;
    };
    for (const Case& k : {Case{true, 2.2, 0.8, 2, 1}, Case{false, 2.5, 3.25, 2.5, 3.25}}) {
        SCOPED_TRACE(k.snap);
        c.CSetNum(ikNode, 0);
        w->SetGraphSettings(true, k.snap, false, false, true);
        w->sbPutNodesClick();
        EXPECT_EQ(w->Graph()->IsSnapOn(), k.snap);
        refreshes = 0;
        c.CSetProjectIsSaved(true);
        // Two clicks on one spot make two nodes there.
        Click(k.x, k.y);
        Click(k.x, k.y);
        ASSERT_EQ(Nodes(), 2);
        for (int n = 1; n <= 2; ++n) {
            EXPECT_NEAR(c.CGetNodeX(n), k.wantX, k.snap ? 1e-9 : Pixel());
            EXPECT_NEAR(c.CGetNodeY(n), k.wantY, k.snap ? 1e-9 : Pixel());
        }
        EXPECT_FALSE(c.CGetProjectIsSaved());
        EXPECT_GT(refreshes, 0);
    }
    // Outside the world nothing is placed; a right click places nothing either.
    Click(-3, 2);
    Click(4, 4, Qt::RightButton);
    EXPECT_EQ(Nodes(), 2);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PlaceTest, AFullNodeTableSaysSo)
{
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
    EXPECT_TRUE(w->actions.value(QStringLiteral("Staven"))->isChecked());
    EXPECT_FALSE(w->actions.value(QStringLiteral("Knopen"))->isChecked());
    EXPECT_EQ(w->msStatus1, QStringLiteral("Staaf plaatsen. Kies beginknoop van staaf."));
}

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
    EXPECT_EQ(gnGInputMemberStart, -1);

    // From an existing node to an existing node; released on the start node: no member, and a
    // start node made for it goes again.
    Press(1, 1);
    Release(4, 3);
    EXPECT_EQ(Members(), 2);
    EXPECT_EQ(c.CGetMemberStartNode(2), 1);
    Press(6, 6);
    Release(6, 6);
    EXPECT_EQ(Nodes(), 2);
    EXPECT_EQ(Members(), 2);
    // Released outside the world: the start node goes.
    Press(6, 6);
    Release(-3, 6);
    EXPECT_EQ(Nodes(), 2);
}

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
    EXPECT_EQ(Nodes(), 3);
    Click(7, 7, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(Nodes(), 2);
    EXPECT_EQ(gnGInputMemberStart, -1);
    EXPECT_FALSE(w->mnuDraw->isVisible());

    // The second click on the start node makes nothing; without automatic nodes an empty spot
    // starts nothing.
    Click(0, 0);
    Click(0, 0);
    EXPECT_EQ(Members(), 1);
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
    c.CSetNum(ikMember, c.CGetMaxNum(ikMember));
    w->sbPutMembersClick();
    Click(1, 1);
    Click(2, 2);
    EXPECT_EQ(Nodes(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Kan staaf niet toevoegen");
}

}  // namespace

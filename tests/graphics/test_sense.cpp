// Hit-testing against the control's mouse position, and the inverted selection highlight.
#include "graphics/FrameView.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswSense.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The control learns its mouse position from real clicks, so the fixture first measures where the
// canvas lies in the window and then clicks at canvas pixels through MouseAt. Sense runs the hit
// test at that position. The scene has two nearly coinciding nodes, one member with a distributed
// load in case 1, and a loaded free node in case 2.
class SenseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        c.CFrameInit();
        frameview::ShowEverything(c, false);
        ASSERT_TRUE(view.Open(LUMORA_LIBRARY_PATH, 400, 400, 0, 10, 0, 10, false));
        // load is read at each paint, so a test can change the drawn case or combination after
        // SetUp.
        view.paint = [this] { CDraw(c, *view.ctrl, load, false, false); };
        b.Node(2, 5);
        b.Node(2 + view.ctrl->ScreenToWorldDx(3), 5);  // 3 pixels right of node 1
        b.Node(2, 2);
        b.Node(8, 2);
        b.Node(5, 8);
        // Member 1 runs from (2, 2) to (8, 2). Its load between places 0.25 and 0.75 therefore
        // covers x = 3.5 to 6.5.
        b.Member(3, 4);
        b.Cases(2);
        b.NodeLoad(2, 5, 1, 10);
        b.MemberLoad(1, 1, 6, 0.25, 2, 0.75, 2);
        // The tests address these combinations as load numbers 10 and 11. Both leave out case 1;
        // they differ in the factor of case 2, where 1e-9 has to count as not shown.
        b.Combination({0, 0.5});
        b.Combination({0, 1e-9});
        // Where the canvas starts in the window: press once and read the canvas-relative point.
        const QPoint p(200, 200);
        QTest::mouseClick(view.ctrl->Window(), Qt::LeftButton, {}, p);
        origin = p - QPoint(view.ctrl->SMouseLocationX(), view.ctrl->SMouseLocationY());
    }
    // The result is relative to the canvas; origin has to be added before it is used as a window
    // position.
    QPoint Pixel(double x, double y) { return QPoint(view.ctrl->WorldToScreenX(x), view.ctrl->WorldToScreenY(y)); }
    // Clicks at a canvas pixel, so that the control's mouse location lies there.
    void MouseAt(QPoint target)
    {
        QPoint at = origin + target;
        // The second click is shifted by the error of the first: if pixel 100 was wanted and 99
        // came back, it goes one pixel further.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::mouseClick(view.ctrl->Window(), Qt::LeftButton, {}, at);
            const QPoint got = TSense::MousePoint(*view.ctrl);
            if (got == target) return;
            at += target - got;  // the world round trip truncates
        }
        ASSERT_EQ(TSense::MousePoint(*view.ctrl), target);
    }
    TDrawSelection Sense(int nLoad = 1)
    {
        double F, Q, M;
        // SenseAll needs the largest distributed load Q; F and M are just by-products of the call.
        FindMaxForces(c, nLoad, F, Q, M);
        TDrawSelection s;
        // The status is set beforehand and compared afterwards, because sensing must fill in the
        // selection without touching its status. Type 0 means that nothing was hit.
        s.SelectionStatus = TSelectionStatus::ssProcessed;
        const bool found = sense.SenseAll(&c, *view.ctrl, Q, nLoad, s);
        EXPECT_EQ(found, s.SelectionType != 0);
        EXPECT_EQ(s.SelectionStatus, TSelectionStatus::ssProcessed);
        return s;
    }

    TFrameBuilder b;
    TConstruction& c = b.c;
    frameview::TFrameView view;
    TSense sense;
    QPoint origin;
    int load = 1;
};

TEST_F(SenseTest, LowerNumberedOfTwoCloseNodesWinsWithAWideRectangle)
{
    // The mouse is exactly on node 2, but node 1 is 3 pixels away and within its own reach of 7,
    // so the lower number wins.
    MouseAt(Pixel(c.CGetNodeX(2), 5));
    const TDrawSelection s = Sense();
    EXPECT_EQ(s.SelectionType, 1);
    EXPECT_EQ(s.SelectionNr, 1);
    EXPECT_EQ(s.SelectionSRect.Right - s.SelectionSRect.Left, 15);
    EXPECT_EQ(s.SelectionSRect.Bottom - s.SelectionSRect.Top, 15);
    EXPECT_NEAR(s.SelectionWRect.Left, 2 - view.ctrl->ScreenToWorldDx(7), 0.1);
    // A given number returns that item's rectangle wherever the mouse is.
    TRect r;
    EXPECT_EQ(sense.SenseNode(&c, *view.ctrl, 4, r), 4);
    EXPECT_TRUE(r.Left < Pixel(8, 2).x() && Pixel(8, 2).x() < r.Right);
    // The scene has five nodes; a number that does not exist gives -1.
    EXPECT_EQ(sense.SenseNode(&c, *view.ctrl, 9, r), -1);
}

TEST_F(SenseTest, MemberBandEndsAtItsNodes)
{
    const QPoint mid = Pixel(5, 2), end = Pixel(8, 2);
    // The member is hit at 2 pixels from its line and no longer at 5. The 8 pixels at the end node
    // stay just outside the node's reach of 7, so these rows test the member alone.
    struct Row {
        const char* name;
        QPoint at;
        int type;
    } rows[] = {
        {"on the line", mid + QPoint(-60, 0), 2},        {"2 px above", mid + QPoint(-60, -2), 2},
        {"2 px below", mid + QPoint(-60, 2), 2},         {"5 px above", mid + QPoint(-60, -5), 0},
        {"5 px below", mid + QPoint(-60, 5), 0},         {"just before the end node", end + QPoint(-8, 1), 2},
        {"past the end node", end + QPoint(8, 0), 0},    {"on the begin node: the node", Pixel(2, 2), 1},
    };
    for (const Row& r : rows) {
        MouseAt(r.at);
        EXPECT_EQ(Sense().SelectionType, r.type) << r.name;
    }
    sense.SetSenseSwitch(1, false);  // nodes off: the member under the node
    MouseAt(Pixel(2, 2));
    const TDrawSelection s = Sense();
    EXPECT_EQ(s.SelectionType, 2);
    EXPECT_EQ(s.SelectionNr, 1);
}

TEST_F(SenseTest, NodeLoadsOnlyWhenTheirCaseIsShown)
{
    MouseAt(Pixel(5, 8) + QPoint(-20, 0));  // on the arrow, left of the node
    struct Row {
        const char* name;
        int load, type;
    } rows[] = {{"case 1 shown", 1, 0},
                {"its own case", 2, 6},
                {"combination with factor 0.5", 10, 6},
                {"combination with factor 1e-9", 11, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(Sense(r.load).SelectionType, r.type) << r.name;
}

TEST_F(SenseTest, DistributedLoadAlongTheMemberWithin18Millimetre)
{
    // With members switched off, the member under the load cannot be reported in its place.
    sense.SetSenseSwitch(2, false);
    const QPoint p = Pixel(5, 2);
    const int band = static_cast<int>(0.3 * ganCanvasElementPixels[18]);
    struct Row {
        const char* name;
        QPoint at;
        // The offsets of -2 and +4 keep the clicks clear of the band's rounded edge. The last row
        // is at place (2.6 - 2) / 6 = 0.1, before the load begins at 0.25.
        int type;
    } rows[] = {
        {"inside the band", p + QPoint(0, band - 2), 7},
        {"beyond the band", p + QPoint(0, band + 4), 0},
        {"before its start place", Pixel(2.6, 2) + QPoint(0, 1), 0},
    };
    for (const Row& r : rows) {
        MouseAt(r.at);
        EXPECT_EQ(Sense().SelectionType, r.type) << r.name;
    }
}

TEST_F(SenseTest, DrawingTheSelectionTwiceRestoresThePicture)
{
    c.CSetLoadingCombinationFactor(1, 1, 1.0);  // combination 10 shows both loads
    load = 10;
    const QImage before = view.Picture();
    TRect r;
    // The sense call in the argument list fills r before the body of select reads it, so r always
    // belongs to the item being added. The world rectangle is then derived from the screen
    // rectangle.
    auto select = [&](int type, int nr, int found) {
        TDrawSelection s;
        s.SelectionType = type;
        s.SelectionNr = nr;
        ASSERT_EQ(found, nr);
        s.SelectionSRect = r;
        OswAssignSRectToWRect(*view.ctrl, s.SelectionWRect, r);
        c.SelectionAdd(s);
    };
    double F, Q, M;
    FindMaxForces(c, 10, F, Q, M);
    select(1, 1, sense.SenseNode(&c, *view.ctrl, 1, r));
    select(2, 1, sense.SenseMember(&c, *view.ctrl, 1, r));
    select(6, 1, sense.SenseNodeLoad(&c, *view.ctrl, 10, 1, r));
    select(7, 1, sense.SenseMemberLoad(&c, *view.ctrl, Q, 10, 1, r));
    auto window = [&] { return view.ctrl->Window()->grab().toImage(); };
    // The highlight inverts pixels, so a second identical call has to undo the first. Both calls
    // need the same forces and load number to cover the same pixels.
    CDrawSelection(c, *view.ctrl, false, F, Q, 10);
    const QImage marked = window();
    CDrawSelection(c, *view.ctrl, false, F, Q, 10);
    const QImage again = window();
    // Shows that the highlight changed something; otherwise the equality below would prove
    // nothing.
    EXPECT_NE(marked, before);
    EXPECT_EQ(again, before);
}

}  // namespace

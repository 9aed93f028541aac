// Canvas engine: transform, view and limits, scale bounds, snap, grid, scrolling, zoom modes and
// the drawing primitives' pixel rules.
#include "FakeOwner.h"
#include "graphctl/CGraphCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using platform::DevRect;

namespace {

// A 400 × 300 pixel canvas at 96 pixels per inch whose limits and view are the given rectangle.
struct CanvasFixture : ::testing::Test {
    FakeOwner owner;
    // Declared after owner because it takes owner's address, and so is also destroyed before it.
    CGraphCanvas canvas{&owner, DevRect{0, 0, 400, 300}, 201, 201};

    // Limits go first because SetView keeps the view within the limits in force. A rectangle that
    // is not 4:3 ends up with a larger view than r, since both axes share one scale.
    void Show(const CWorldRect& r)
    {
        canvas.SetLimits(r);
        canvas.SetView(r);
    }
};

}  // namespace

TEST_F(CanvasFixture, YReversedPutsViewTopAtPixelZero)
{
    // 40 by 30 units on 400 by 300 pixels is 10 pixels per unit on both axes, so y2 = 30 falls on
    // pixel 300 until the direction is reversed.
    Show(CWorldRect(0, 0, 40, 30));
    const CWorldRect v = canvas.GetView();
    EXPECT_EQ(canvas.WorldToScreenY(v.y1), 0);
    EXPECT_EQ(canvas.WorldToScreenY(v.y2), 300);
    canvas.SetYReversed(true);
    EXPECT_EQ(canvas.WorldToScreenY(v.y2), 0);
    EXPECT_EQ(canvas.WorldToScreenY(v.y1), 300);
    EXPECT_DOUBLE_EQ(canvas.ScreenToWorldY(0), v.y2);
    EXPECT_DOUBLE_EQ(canvas.ScreenToWorldDy(10), 1.0);  // never negated
}

TEST_F(CanvasFixture, WorldToScreenTruncatesTowardZero)
{
    Show(CWorldRect(0, 0, 40, 30));  // 10 pixels per world unit
    // -0.07 is -0.7 pixel and becomes 0, where rounding down would give -1. Likewise -1.7 becomes
    // -1 and 12.9 becomes 12.
    EXPECT_EQ(canvas.WorldToScreenX(-0.07), 0);
    EXPECT_EQ(canvas.WorldToScreenX(-0.17), -1);
    EXPECT_EQ(canvas.WorldToScreenX(1.29), 12);
    EXPECT_EQ(canvas.WorldToScreenDx(-1.29), -12);
    // Converting NaN or an out-of-range double to int is undefined in C++, so both have a fixed
    // result: 0 for NaN and a bound of 1000000000 for large values.
    EXPECT_EQ(canvas.WorldToScreenX(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(canvas.WorldToScreenX(1e300), 1000000000);
}

TEST_F(CanvasFixture, ViewOfOtherAspectGetsTheLargerScaleAndKeepsItsCentre)
{
    // Limits far wider than the view, so that clamping does not disturb the centre checked below.
    canvas.SetLimits(CWorldRect(-100, -100, 100, 100));
    const CWorldRect v = canvas.SetView(CWorldRect(0, 0, 10, 10));  // square into 4:3
    EXPECT_DOUBLE_EQ(canvas.GetScaleX(), canvas.GetScaleY());
    // Scale is world units per inch. The height needs 10 / 3.125 = 3.2 and the width only 10 /
    // 4.1667 = 2.4; the larger one shows the whole square and widens the view to 13.33 units.
    EXPECT_NEAR(canvas.GetScaleY(), 10.0 / (300.0 / 96.0), 1e-12);
    EXPECT_NEAR(v.Height(), 10.0, 1e-9);
    EXPECT_NEAR(v.Width(), 10.0 * 400.0 / 300.0, 1e-9);
    EXPECT_NEAR((v.x1 + v.x2) / 2, 5.0, 1e-9);
    EXPECT_NEAR((v.y1 + v.y2) / 2, 5.0, 1e-9);

    // With deformation on, each axis keeps its own scale, so the same square no longer gives equal
    // ones.
    canvas.SetDeformOn(true);
    canvas.SetView(CWorldRect(0, 0, 10, 10));
    EXPECT_NE(canvas.GetScaleX(), canvas.GetScaleY());
}

TEST_F(CanvasFixture, ClampViewCentresWideViewsAndPullsOthersInside)
{
    canvas.SetLimits(CWorldRect(0, 0, 40, 30));
    // The view is 80 by 60 against limits of 40 by 30. It cannot fit inside, so it is centred on
    // the limits, at (20, 15).
    CWorldRect v = canvas.SetView(CWorldRect(-20, 0, 60, 60));  // wider and higher than the limits
    EXPECT_NEAR((v.x1 + v.x2) / 2, 20.0, 1e-9);
    EXPECT_NEAR((v.y1 + v.y2) / 2, 15.0, 1e-9);

    // 20 by 15 is already 4:3, so only the clamp acts: the view moves 5 to the right and keeps its
    // width, instead of being cut to 0..15.
    v = canvas.SetView(CWorldRect(-5, 5, 15, 20));  // sticks out on the left
    EXPECT_NEAR(v.x1, 0.0, 1e-9);
    EXPECT_NEAR(v.Width(), 20.0, 1e-9);
    v = canvas.SetView(CWorldRect(30, 5, 50, 20));  // sticks out on the right
    EXPECT_NEAR(v.x2, 40.0, 1e-9);
}

TEST_F(CanvasFixture, ViewsAndLimitsThatAreNotFiniteAreRefused)
{
    Show(CWorldRect(0, 0, 40, 30));
    // Both setters return the value in force after the call, so a refusal shows as the old
    // rectangle coming back.
    const CWorldRect v = canvas.GetView(), l = canvas.GetLimits();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(canvas.SetView(CWorldRect(0, nan, 10, 10)), v);
    EXPECT_EQ(canvas.SetView(CWorldRect(-inf, 0, inf, 10)), v);
    EXPECT_EQ(canvas.SetLimits(CWorldRect(0, 0, inf, 10)), l);
    EXPECT_EQ(canvas.GetView(), v);
}

TEST_F(CanvasFixture, SetLimitsKeepsTheScaleAndOnlyMovesTheView)
{
    Show(CWorldRect(0, 0, 40, 30));
    const double s = canvas.GetScaleX();
    // The old view lies wholly outside the new limits. It still fits in them at its present scale,
    // so it is shifted until its left edge is at 100.
    canvas.SetLimits(CWorldRect(100, 100, 200, 200));
    EXPECT_DOUBLE_EQ(canvas.GetScaleX(), s);
    EXPECT_NEAR(canvas.GetView().x1, 100.0, 1e-9);
    EXPECT_GT(owner.invalidations, 0);
}

TEST_F(CanvasFixture, ScaleIsBoundedByTheLimits)
{
    Show(CWorldRect(0, 0, 10, 10));
    // The setter returns the scale it applied, not the one asked for. For limits 10 wide, requests
    // far outside the range end at 0.01 and 50.
    EXPECT_NEAR(canvas.SetScaleX(1e-9), 0.01, 1e-12);
    EXPECT_NEAR(canvas.SetScaleX(1e9), 50.0, 1e-9);
    // Limits of no width: the range is 0 to 1 on that axis.
    canvas.SetDeformOn(true);
    canvas.SetLimits(CWorldRect(0, 0, 0, 10));
    EXPECT_LE(canvas.SetScaleX(5.0), 1.0);
    // A width of zero must not reach the view as an infinity or NaN through a division.
    EXPECT_TRUE(std::isfinite(canvas.GetView().x1));
}

TEST_F(CanvasFixture, NarrowCanvasRectangleIsRecordedButChangesNothing)
{
    Show(CWorldRect(0, 0, 40, 30));
    const CWorldRect v = canvas.GetView();
    canvas.SetCanvasRect(DevRect{0, 0, 4, 300});
    // The requested rectangle and the one in effect are kept apart: 4 pixels are remembered, while
    // the transform goes on working with 400.
    EXPECT_EQ(canvas.GetCanvasRectStored().width(), 4);
    EXPECT_EQ(canvas.GetCanvasRect().width(), 400);
    EXPECT_EQ(canvas.GetView(), v);
}

TEST_F(CanvasFixture, SnapRoundsToTheNearerGridLineAndHalfDown)
{
    Show(CWorldRect(0, 0, 40, 30));
    // The grid step is still its initial 1, so the lines lie on the whole numbers and 2.5 is
    // exactly between two of them.
    canvas.SetSnapOn(true);
    struct Row {
        const char* name;
        double in, out;
    };
    const Row rows[] = {
        {"half way stays low", 2.5, 2.0}, {"above half", 2.6, 3.0}, {"below half", 2.4, 2.0},
        {"on a line", 7.0, 7.0},          {"near top", 39.9, 40.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const CWorldPoint p = canvas.Snap({r.in, r.in});
        EXPECT_DOUBLE_EQ(p.x, r.out);
        EXPECT_DOUBLE_EQ(p.y, r.out);
    }
    canvas.SetSnapOn(false);
    EXPECT_DOUBLE_EQ(canvas.Snap({2.6, 2.6}).x, 2.6);
}

TEST_F(CanvasFixture, GridOriginShiftsGridStartAndSnappedPoints)
{
    canvas.SetGridOrigin({0.5, 0.5});
    Show(CWorldRect(0, 0, 40, 30));
    canvas.SetSnapOn(true);
    EXPECT_DOUBLE_EQ(canvas.GetGridStart().x, 0.5);
    EXPECT_DOUBLE_EQ(canvas.GetGridStart().y, 0.5);
    // The lines lie at 0.5, 1.5, 2.5 and so on. Both 3.2 and 3.9 are nearest to 3.5, whereas a
    // grid through zero would give 3 and 4.
    EXPECT_DOUBLE_EQ(canvas.Snap({3.2, 3.9}).x, 3.5);
    EXPECT_DOUBLE_EQ(canvas.Snap({3.2, 3.9}).y, 3.5);
    // Between the visible edge and the first grid line: the first grid line.
    EXPECT_DOUBLE_EQ(canvas.Snap({0.1, 0.1}).x, 0.5);
}

TEST_F(CanvasFixture, GridStartIsFoundDirectlyFarFromTheOrigin)
{
    canvas.SetGridX(0.001);
    canvas.SetGridOrigin({-1.0e9, 0.0});
    Show(CWorldRect(1.0e6, 0, 1.0e6 + 40, 30));  // a billion billion steps away: no stepping loop
    // The tolerance is one grid step: at this distance from the grid origin, rounding in the
    // double arithmetic is not negligible against 0.001.
    EXPECT_NEAR(canvas.GetGridStart().x, 1.0e6, 1e-3);
}

TEST_F(CanvasFixture, BadGridStepsAreRefusedAndTheOldOneKept)
{
    ASSERT_TRUE(canvas.SetGridX(0.25));
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(canvas.SetGridX(bad)) << bad;
        EXPECT_FALSE(canvas.SetGridY(bad)) << bad;
    }
    EXPECT_DOUBLE_EQ(canvas.GetGridX(), 0.25);
    // The y step was never set successfully, so the initial 1 must remain.
    EXPECT_DOUBLE_EQ(canvas.GetGridY(), 1.0);
}

TEST_F(CanvasFixture, GridAtOneAndAHalfPixelsIsDrawnEveryThirdStep)
{
    // 400 pixels show 400 / 1.5 world units: one grid step of 1 is 1.5 pixels.
    Show(CWorldRect(0, 0, 400.0 / 1.5, 300.0 / 1.5));
    canvas.SetGridOn(true);
    // WorldToScreenDx truncates 1.5 pixels to 1, and the added half makes it 1.5. The tolerance of
    // 0.51 thus accepts a result of 1 but neither 0 nor 2.
    ASSERT_NEAR(canvas.WorldToScreenDx(1.0) + 0.5, 1.5, 0.51);
    platform::RecordingDrawDevice dc(400, 300);
    canvas.BeginOutput(&dc, nullptr);
    // The grid is drawn by EndOutput, so clearing here leaves only the grid and what else that
    // call draws.
    dc.clear();
    canvas.EndOutput();
    std::set<int> xs;
    // Keeps the marks that lie in the top pixel row. The set sorts their x positions and drops
    // duplicates, which the spacing check below relies on.
    for (const auto& op : dc.ops())
        if (op.name == "LineTo" && op.args[1] == 0 && op.args[3] == 0) xs.insert(op.args[0]);
    // With an empty set the loop would check nothing and still pass.
    ASSERT_GT(xs.size(), 10u);
    int prev = -1;
    for (int x : xs) {
        if (prev >= 0) {
            // Three steps are 4.5 pixels, and truncation puts the dots at 0, 4, 9, 13, 18, so the
            // gaps alternate between 4 and 5.
            EXPECT_TRUE(x - prev == 4 || x - prev == 5) << prev << " -> " << x;
        }
        prev = x;
    }
    EXPECT_EQ(*xs.begin(), 0);
    EXPECT_EQ(*std::next(xs.begin()), 4);  // 3 steps = 4.5 pixels
}

TEST_F(CanvasFixture, GridDotsOnlyWhereTheDeviceCanShowThem)
{
    // A grid step so small that the first grid point after the view's corner cannot be computed:
    // the dots run from the grid origin, 100 world units and tens of thousands of pixels away.
    Show(CWorldRect(0, 0, 200, 100));
    // 0.4 units across 400 pixels is 1000 pixels per unit, which puts the grid origin 100000
    // pixels to the left of the view.
    canvas.SetView(CWorldRect(100, 50, 100.4, 50.3));
    // Tiny but positive and finite, so the setter's refusal of bad steps does not apply.
    canvas.SetGridX(4.45e-308);
    canvas.SetGridY(2.26e-308);
    canvas.SetGridOn(true);
    canvas.ClampView();
    CountingDevice dc(400, 300);
    canvas.BeginOutput(&dc, nullptr);
    dc.lines = 0;
    canvas.EndOutput();
    // The upper bound alone would also pass if no grid were drawn at all.
    EXPECT_GT(dc.lines, 100);
    // At least 4 pixels apart: no more than the device holds, the cross-hair besides.
    EXPECT_LE(dc.lines, (400 / 4 + 4) * (300 / 4 + 4) + 2);
}

TEST_F(CanvasFixture, RasterLinesOnlyWhereThePageIs)
{
    FakeOwner owner600(600);
    CGraphCanvas fine(&owner600, DevRect{0, 0, 400, 300}, 201, 201);
    CountingDevice page(4960, 7016, 600, 600, true);  // A4 at 600 pixels per inch
    fine.SetClipWorld(false);                          // the whole page is seen
    fine.BeginOutput(&page, nullptr);
    page.lines = 0;
    // Limits of 10 000 km at 1:100 reach as far beyond the page as pixels go.
    fine.DrawRasterGrid(DevRect{-1000000000, -1000000000, 1000000000, 1000000000}, QPoint(100, 100), 0);
    fine.EndOutput();
    // One line per millimetre of the page's width and height, a few to spare.
    EXPECT_GT(page.lines, 400);
    // A millimetre is 600 / 25.4 = 23.6 pixels, so the page takes about 210 + 297 = 507 lines.
    // Following the rectangle instead of the page would take some 85 million in each direction.
    EXPECT_LT(page.lines, 210 + 297 + 10);
}

TEST_F(CanvasFixture, ScrollingMovesByWholePixelsWithoutDrift)
{
    Show(CWorldRect(0, 0, 400, 3000));  // 1 world unit per pixel, room to scroll up
    canvas.SetLimits(CWorldRect(-10000, -10000, 10000, 10000));
    platform::RecordingDrawDevice dc(400, 300);
    canvas.PaintBackground(&dc);
    const double start = canvas.GetView().y1;
    // Taken from the canvas, so the expectations below hold whatever scale the view ended up with.
    const double px = canvas.ScreenToWorldDy(1);
    // Each call asks for 2.3 pixels and moves 2; the fraction is dropped, not saved up. Ten calls
    // therefore move the view 20 pixels, not 23, exactly as far as the picture was scrolled.
    for (int i = 0; i < 10; ++i) canvas.ScrollByY(2.3 * px);
    ASSERT_EQ(owner.scrolls.size(), 10u);
    for (const QPoint& s : owner.scrolls) EXPECT_EQ(s, QPoint(0, -2));
    EXPECT_NEAR(canvas.GetView().y1, start + 20 * px, 1e-9);

    owner.scrolls.clear();
    canvas.SetYReversed(true);
    const double start2 = canvas.GetView().y1;
    canvas.ScrollByY(2.3 * px);
    ASSERT_EQ(owner.scrolls.size(), 1u);
    EXPECT_EQ(owner.scrolls[0], QPoint(0, 2));  // the world moves up: the picture moves down
    EXPECT_NEAR(canvas.GetView().y1, start2 + 2 * px, 1e-9);
}

TEST_F(CanvasFixture, PointZoomAroundTheReleasedPoint)
{
    Show(CWorldRect(0, 0, 40, 30));
    canvas.SetLimits(CWorldRect(-100, -100, 100, 100));
    const CWorldRect before = canvas.GetView();
    canvas.SetZoomFactor(0.5);
    // Only arms the zoom: the view changes when the button is released, and IsZoomPending is true
    // until then.
    canvas.ZoomPoint();
    EXPECT_TRUE(canvas.IsZoomPending());
    canvas.ButtonDown(QPoint(100, 100), 0);
    EXPECT_EQ(canvas.ButtonUp(QPoint(100, 100), 0), 1);
    const CWorldRect v = canvas.GetView();
    EXPECT_NEAR(v.Width(), before.Width() / 2, 1e-9);
    // Pixel 100 at 10 pixels per unit is world x 10, which becomes the centre of a view half as
    // wide, 20 instead of 40.
    EXPECT_NEAR((v.x1 + v.x2) / 2, 10.0, 1e-9);
    EXPECT_FALSE(canvas.IsZoomPending());
}

TEST_F(CanvasFixture, RubberBandZoomTakesTheBandAndSmallBandsKeepTheView)
{
    Show(CWorldRect(0, 0, 40, 30));
    canvas.ZoomRect();
    canvas.ButtonDown(QPoint(100, 50), 0);
    canvas.MouseMove(QPoint(200, 150));
    EXPECT_EQ(canvas.ButtonUp(QPoint(200, 150), 0), 1);
    // The band runs from pixel 100 to 200, which is world x 10 to 20 at 10 pixels per unit.
    EXPECT_NEAR(canvas.GetView().x1, 10.0, 1e-9);
    EXPECT_NEAR(canvas.GetView().x2, 20.0, 1e-9);

    const CWorldRect v = canvas.GetView();
    canvas.ZoomRect();
    canvas.ButtonDown(QPoint(10, 10), 0);
    // Being narrow in one direction is enough, although the band is 20 pixels high. The release is
    // still reported as handled, with 1.
    EXPECT_EQ(canvas.ButtonUp(QPoint(13, 30), 0), 1);  // 3 pixels wide: too small
    EXPECT_EQ(canvas.GetView(), v);

    canvas.ZoomRect();
    canvas.ButtonDown(QPoint(10, 10), 0);
    EXPECT_EQ(canvas.ButtonUp(QPoint(50, 50), 1), 1);  // right button cancels
    EXPECT_TRUE(canvas.IsZoomCanceled());
    EXPECT_EQ(canvas.GetView(), v);
    // No zoom is pending after the cancel, so the release is not the canvas's and the answer is 0.
    EXPECT_EQ(canvas.ButtonUp(QPoint(50, 50), 0), 0);
}

TEST_F(CanvasFixture, DrawingOutsideAPassDrawsNothing)
{
    Show(CWorldRect(0, 0, 40, 30));
    canvas.WDrawLine(10, 10);
    canvas.DrawRect(DevRect{0, 0, 10, 10});
    // Without a device the queries return fixed neutral values instead of reading a pen, brush or
    // font.
    EXPECT_EQ(canvas.GetFillStyle(), -1);
    EXPECT_EQ(canvas.SetROP2(platform::R2_NOT), 0);
    EXPECT_EQ(canvas.GetTextWidth("abc"), 0);
    // The owner does have a window device, and drawing outside a pass must not fall back on it.
    EXPECT_TRUE(owner.window.ops().empty());
}

TEST_F(CanvasFixture, PrimitivesAddTheOriginAndKeepTheCallersPoints)
{
    canvas.SetCanvasRect(DevRect{40, 20, 440, 320});
    Show(CWorldRect(0, 0, 40, 30));
    platform::RecordingDrawDevice dc(500, 400);
    canvas.PaintBackground(&dc);  // the origin becomes (40, 20)
    canvas.BeginOutput(&dc, nullptr);
    dc.clear();
    QPoint pts[3] = {{0, 0}, {10, 0}, {0, 10}};
    canvas.DrawPolygon(pts, 3);
    // The origin is added to a copy. Shifting in place would leave (50, 20) here and move the
    // shape again when the caller draws it a second time.
    EXPECT_EQ(pts[1], QPoint(10, 0));
    canvas.DrawPoint(5, 5);
    canvas.DrawPointSized(10, 10, 5);
    canvas.DrawPointSized(10, 10, 6);
    canvas.EndOutput();
    const QStringList ops = dc.list();
    EXPECT_EQ(ops.value(0), "Polygon(40,20,50,20,40,30)");
    EXPECT_EQ(ops.value(1), "LineTo(45,25,46,25)");
    // Size 5 reaches 2 pixels to either side of (10, 10). Size 6 cannot be centred and extends one
    // pixel further to the right and down.
    EXPECT_TRUE(dc.list("Ellipse").contains("Ellipse(48,28,52,32)"));  // (8,8)-(12,12) + origin
    EXPECT_TRUE(dc.list("Ellipse").contains("Ellipse(48,28,53,33)"));  // (8,8)-(13,13) + origin
}

TEST_F(CanvasFixture, WorldArcsExchangeStartAndEndWhenYIsReversed)
{
    Show(CWorldRect(0, 0, 40, 30));
    platform::RecordingDrawDevice dc(400, 300);
    canvas.PaintBackground(&dc);
    canvas.BeginOutput(&dc, nullptr);
    dc.clear();
    canvas.WDrawArc(CWorldRect(10, 10, 20, 20), {20, 15}, {15, 20});
    canvas.SetYReversed(true);
    canvas.WDrawPie(CWorldRect(10, 10, 20, 20), {20, 15}, {15, 20});
    canvas.EndOutput();
    const QStringList ops = dc.list();
    EXPECT_EQ(ops.value(0), "Arc(100,100,200,200,200,150,150,200)");
    // Reversed, y becomes 300 - 10y: the rectangle covers the same pixels, but (15, 20) moves from
    // (150, 200) to (150, 100). Mirroring also flips the turning direction, so the end points are
    // exchanged; otherwise the rest of the ellipse would be drawn.
    EXPECT_EQ(ops.value(1), "Pie(100,100,200,200,150,100,200,150)");
}

TEST_F(CanvasFixture, HatchOnASolidBrushChangesOnlyItsColour)
{
    Show(CWorldRect(0, 0, 40, 30));
    platform::RecordingDrawDevice dc(400, 300);
    canvas.BeginOutput(&dc, nullptr);
    canvas.SetHatchStyle(platform::HS_CROSS, platform::rgb(255, 0, 0));
    // The brush stays solid and only takes the colour. The hatch style is remembered and shows
    // once the fill style becomes hatched, as checked below.
    EXPECT_EQ(canvas.GetFillStyle(), platform::BS_SOLID);
    EXPECT_EQ(canvas.GetHatchColor(), platform::rgb(255, 0, 0));
    canvas.SetFillStyle(platform::BS_HATCHED);
    EXPECT_EQ(canvas.GetHatchStyle(), platform::HS_CROSS);
    canvas.EndOutput();
}

TEST_F(CanvasFixture, RasterGridDrawsOnlyOnPrintersWithThickLinesEveryTenMillimetres)
{
    Show(CWorldRect(0, 0, 40, 30));
    platform::RecordingDrawDevice screen(400, 300);
    canvas.BeginOutput(&screen, nullptr);
    screen.clear();
    canvas.DrawRasterGrid(DevRect{0, 0, 400, 300}, QPoint(0, 0), 0);
    EXPECT_TRUE(screen.ops().empty());
    canvas.EndOutput();

    FakeOwner owner254(254);  // about 10 pixels per millimetre
    CGraphCanvas fine(&owner254, DevRect{0, 0, 400, 300}, 201, 201);
    // The last argument makes the device count as a printer; the screen device above leaves it out
    // and gets no raster.
    platform::RecordingDrawDevice printer(4000, 3000, 254, 254, true);
    fine.BeginOutput(&printer, nullptr);
    printer.clear();
    // 254 / 25.4 is 10 pixels per millimetre, so the lines fall at 0, 10, ... 100. Thick ones are
    // counted from the origin at 50, and the next would be at -50 and 150, outside the rectangle.
    fine.DrawRasterGrid(DevRect{0, 0, 100, 50}, QPoint(50, 0), 0);
    EXPECT_EQ(fine.SetRasterGridX(50, 1, 10), -2);
    EXPECT_EQ(fine.SetRasterGridX(0, 0, 10), -2);
    fine.EndOutput();
    int thick = 0, thin = 0;
    for (const auto& op : printer.ops()) {
        // Equal x at both ends means a vertical line; the horizontal ones are left out of the
        // counts.
        if (op.name != "LineTo" || op.args[0] != op.args[2]) continue;  // vertical lines
        (op.pen.width == 3 ? thick : thin)++;
        if (op.args[0] == 50) {
            EXPECT_EQ(op.pen.width, 3);  // the origin line is thick
        }
    }
    EXPECT_EQ(thick, 1);
    EXPECT_EQ(thin, 10);  // 11 lines from x = 0 to 100 around the origin at 50
}

TEST_F(CanvasFixture, WorldPolylinePointsAreTheTransformedPoints)
{
    // Every point as WorldToScreenX/Y puts it, both y directions, including values beyond the
    // pixel range and values that are not numbers.
    Show(CWorldRect(-3.3, -1.7, 37.9, 29.1));
    const std::vector<double> xs = {-3.31, -0.07, 0.05, 1.29, 12.345678, 37.9, 1e300, -1e300,
                                    std::numeric_limits<double>::quiet_NaN()};
    const std::vector<double> ys = {29.1, -1.7, 0.049, -0.17, 7.77777, 1e12, -1e300, 3.0,
                                    std::numeric_limits<double>::infinity()};
    for (bool reversed : {false, true}) {
        canvas.SetYReversed(reversed);
        platform::RecordingDrawDevice dc(400, 300);
        canvas.BeginOutput(&dc, nullptr);
        dc.clear();
        canvas.WDrawPolyLine(xs.data(), ys.data(), static_cast<int>(xs.size()));
        const QPoint origin = canvas.GetCanvasOrigin();
        canvas.EndOutput();
        ASSERT_FALSE(dc.ops().empty());
        const platform::DrawOp& op = dc.ops().front();
        ASSERT_EQ(op.name, QStringLiteral("Polyline"));
        ASSERT_EQ(op.args.size(), 2 * xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // The arguments are x, y pairs in device pixels, so point i sits at 2i and 2i + 1 with
            // the canvas origin added. Comparing with the single-value transform holds the
            // polyline to the same truncation, bounds and NaN result.
            EXPECT_EQ(op.args[2 * i], canvas.WorldToScreenX(xs[i]) + origin.x()) << i << " reversed " << reversed;
            EXPECT_EQ(op.args[2 * i + 1], canvas.WorldToScreenY(ys[i]) + origin.y()) << i << " reversed " << reversed;
        }
    }
}

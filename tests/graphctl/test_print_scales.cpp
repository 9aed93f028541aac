// Print scales of the canvas: nice rounding, the nice table, minimum scales and the print
// state of the four scaling modes.
#include "graphctl/CGraphCanvas.h"
#include "graphctl/FakeOwner.h"
#include "platform/gui/RecordingDrawDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The owner is declared before the canvas because the canvas receives its address, and members are
// destroyed in reverse order. Each test gets a fresh fixture, so scales, limits and the nice table
// set in one do not reach the next.
struct PrintCanvasFixture : ::testing::Test {
    FakeOwner owner;
    CGraphCanvas canvas{&owner, {40, 20, 440, 320}, 201, 201};
};

}  // namespace

// Rounding goes upwards, never to the nearest: 105.26 becomes 150, although 100 is closer. A value
// that is already nice stays, and zero, negative and infinite values come back as they are.
TEST_F(PrintCanvasFixture, NiceScaleTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        double in, out;
    } rows[] = {
        {"137", 137, 150},       {"6000", 6000, 10000},   {"12000", 12000, 20000}, {"0.3", 0.3, 0.5},
        {"exact mantissa", 100, 100}, {"base", 10000, 10000}, {"105.26", 105.26, 150}, {"tiny", 3e-7, 5e-7},
        {"zero kept", 0, 0},     {"negative kept", -5, -5}, {"infinity kept", inf, inf},
    };
    for (const Row& r : rows) {
        // Infinity minus infinity is NaN, so a tolerance cannot compare the two. For the other
        // rows the tolerance is relative; a fixed one could hide an error at 3e-7.
        if (std::isinf(r.out))
            EXPECT_EQ(canvas.NiceScale(r.in), r.out) << r.name;
        else
            EXPECT_NEAR(canvas.NiceScale(r.in), r.out, std::fabs(r.out) * 1e-12) << r.name;
    }
    EXPECT_TRUE(std::isnan(canvas.NiceScale(std::nan(""))));
}

// The codes differ by cause: -1 for the count, -2 for the values. The count must be judged first,
// because 50 is passed with an array of only three doubles.
TEST_F(PrintCanvasFixture, NiceTableRefusals)
{
    const double good[3] = {1, 3, 7};
    const double below[2] = {0.5, 2};
    const double decreasing[2] = {5, 2};
    const double notFinite[2] = {1, std::nan("")};
    EXPECT_EQ(canvas.SetNiceScales(good, 0), -1);
    EXPECT_EQ(canvas.SetNiceScales(good, -1), -1);
    EXPECT_EQ(canvas.SetNiceScales(good, 50), -1);
    EXPECT_EQ(canvas.SetNiceScales(below, 2), -2);
    EXPECT_EQ(canvas.SetNiceScales(decreasing, 2), -2);
    EXPECT_EQ(canvas.SetNiceScales(notFinite, 2), -2);
    int n = 0;
    double got[49];
    canvas.GetNiceScales(got, &n);
    EXPECT_EQ(n, 17);  // unchanged
    // With mantissas 1, 3, 7 and base 10, 4 goes up to 7, 8 passes the last mantissa and becomes
    // 10, and 45 is 4.5 tens and becomes 70.
    ASSERT_EQ(canvas.SetNiceScales(good, 3), 0);
    EXPECT_DOUBLE_EQ(canvas.GetNiceBase(), 10.0);
    EXPECT_DOUBLE_EQ(canvas.NiceScale(4), 7);
    EXPECT_DOUBLE_EQ(canvas.NiceScale(8), 10);
    EXPECT_DOUBLE_EQ(canvas.NiceScale(45), 70);
    // Every mantissa 1: rounding still ends (powers of ten).
    const double ones[2] = {1, 1};
    ASSERT_EQ(canvas.SetNiceScales(ones, 2), 0);
    EXPECT_DOUBLE_EQ(canvas.NiceScale(3), 10);
}

TEST_F(PrintCanvasFixture, MinimumScales)
{
    // The minimum scale is the limits' size divided by the paper's size: 20 m on 0.2 m gives
    // 1:100.
    canvas.SetLimits({0, 0, 20, 10});
    platform::RecordingDrawDevice printer(5000, 5000, 600, 600, true);
    // 0.2 m = 4724.409 pixels at 600 per inch.
    const int w = static_cast<int>(std::lround(0.2 / 0.0254 * 600));
    EXPECT_NEAR(canvas.GetPrintScaleMinX(&printer, 0, 0, w, w, false), 100, 0.01);
    EXPECT_NEAR(canvas.GetPrintScaleMinX(&printer, 0, 0, w, w, true), 150, 1e-9);  // 100.002 rounds up
    const int w19 = static_cast<int>(std::lround(0.19 / 0.0254 * 600));
    // Left and right are swapped and the height is zero, yet X still gives 20 / 0.19 = 105.26: the
    // order of the edges does not count, nor does the other axis.
    EXPECT_NEAR(canvas.GetPrintScaleMinX(&printer, w19, 0, 0, 0, false), 105.26, 0.01);
    EXPECT_NEAR(canvas.GetPrintScaleMinX(&printer, w19, 0, 0, 0, true), 150, 1e-9);
    // Limits without height give 0 and not an error, and nice rounding keeps that 0.
    canvas.SetLimits({0, 0, 20, 0});
    EXPECT_EQ(canvas.GetPrintScaleMinY(&printer, 0, 0, w, w, false), 0.0);
    EXPECT_EQ(canvas.GetPrintScaleMinY(&printer, 0, 0, w, w, true), 0.0);
}

TEST_F(PrintCanvasFixture, ScalingModesOfThePrintPass)
{
    // Limits giving minimum scales of 1:105 and 1:260 in a one-inch square at 600 per inch.
    canvas.SetLimits({0, 0, 105 * 0.0254, 260 * 0.0254});
    canvas.SetView({0, 0, 1, 1});
    const CWorldRect viewBefore = canvas.GetView();
    const double sxBefore = canvas.GetScaleX(), syBefore = canvas.GetScaleY();
    const CWorldPoint gridBefore = canvas.GetGridStart();
    platform::RecordingDrawDevice printer(2000, 2000, 600, 600, true);
    const platform::DevRect rect{100, 100, 700, 700};
    struct Row {
        const char* name;
        int mode;
        double printX, printY;
        double expectX, expectY;
    } rows[] = {
        {"one nice scale", 1, 0, 0, 500, 500},
        {"nice scale per axis", 2, 0, 0, 150, 500},
        {"fixed scales", 3, 120, 200, 120, 200},
        {"fit the limits", 0, 0, 0, 260, 260},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(canvas.SetPrintScaling(r.mode), 0);
        canvas.SetPrintScaleX(r.printX);
        canvas.SetPrintScaleY(r.printY);
        // Print scales, origin and resolution must be read before EndOutput, which puts back the
        // screen state compared below.
        canvas.BeginOutput(&printer, &rect);
        EXPECT_NEAR(canvas.GetPrintScaleX(), r.expectX, 1e-3) << r.name;
        EXPECT_NEAR(canvas.GetPrintScaleY(), r.expectY, 1e-3) << r.name;
        EXPECT_EQ(canvas.GetCanvasOrigin(), QPoint(100, 100)) << r.name;
        EXPECT_EQ(canvas.GetResolutionX(), 600) << r.name;
        EXPECT_DOUBLE_EQ(canvas.GetFontRatio(), 600.0 / 96.0) << r.name;
        // Centred on the limits.
        const CWorldRect v = canvas.GetView(), l = canvas.GetLimits();
        EXPECT_NEAR((v.x1 + v.x2) / 2, (l.x1 + l.x2) / 2, 1e-9) << r.name;
        EXPECT_NEAR((v.y1 + v.y2) / 2, (l.y1 + l.y2) / 2, 1e-9) << r.name;
        canvas.EndOutput();
        EXPECT_EQ(canvas.GetResolutionX(), 96) << r.name;
        EXPECT_FALSE(canvas.GetDeformOn()) << r.name;
        EXPECT_DOUBLE_EQ(canvas.GetView().x1, viewBefore.x1) << r.name;
        EXPECT_DOUBLE_EQ(canvas.GetView().y2, viewBefore.y2) << r.name;
        EXPECT_DOUBLE_EQ(canvas.GetScaleX(), sxBefore) << r.name;
        EXPECT_DOUBLE_EQ(canvas.GetScaleY(), syBefore) << r.name;
        EXPECT_EQ(canvas.GetGridStart(), gridBefore) << r.name;
        EXPECT_EQ(canvas.GetCanvasRect(), (platform::DevRect{40, 20, 440, 320})) << r.name;
    }
    EXPECT_EQ(canvas.SetPrintScaling(4), -1);
    EXPECT_EQ(canvas.SetPrintScaling(-1), -1);
    EXPECT_EQ(canvas.GetPrintScaling(), 0);
}

// At 1:50 one inch of paper shows 1.27 m, within the bound. At 1:1000 it would show 25.4 m, so the
// pass stops at five times the limits' width of 1.
TEST_F(PrintCanvasFixture, FixedScaleIsBoundedByTheLimits)
{
    canvas.SetLimits({0, 0, 1, 1});
    platform::RecordingDrawDevice printer(2000, 2000, 600, 600, true);
    const platform::DevRect rect{0, 0, 600, 600};
    canvas.SetPrintScaling(3);
    canvas.SetPrintScaleX(50);
    canvas.SetPrintScaleY(50);
    canvas.BeginOutput(&printer, &rect);
    EXPECT_NEAR(canvas.GetPrintScaleX(), 50, 1e-6);
    canvas.EndOutput();
    canvas.SetPrintScaleX(1000);  // 25.4 m per inch is more than 5 limits widths
    canvas.BeginOutput(&printer, &rect);
    EXPECT_NEAR(canvas.GetScaleX(), 5.0, 1e-9);
    canvas.EndOutput();
}

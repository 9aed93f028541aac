// The helpers between the settings and a graph control, run against a control that records its
// calls and converts with a fixed scale.
#include "library/gui/OswLibGraph.h"
#include "platform/gui/RecordingDrawDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// World x = screen x / 10, world y = (100 - screen y) / 10.
struct TFakeGraph {
    std::vector<std::string> calls;
    std::vector<double> scales;
    platform::FontDesc drawFont, drawFont1;

    short SetPrintScaling(short n)
    {
        calls.push_back("SetPrintScaling " + std::to_string(n));
        return 0;
    }
    short SetNiceScales(double* values, short n)
    {
        // Copies the values, as the array belongs to the caller and need not outlive the call.
        scales.assign(values, values + n);
        calls.push_back("SetNiceScales");
        return 0;
    }
    // The font arrives as an interface pointer; its description is read out at once, so that the
    // tests can compare plain values.
    void SetFontDraw(platform::IUnknown* font) { platform::fontOf(font, &drawFont); }
    void SetFontDraw1(platform::IUnknown* font) { platform::fontOf(font, &drawFont1); }
    double ScreenToWorldX(int x) { return x / 10.0; }
    // Screen y runs down and world y up, so screen 20 becomes world 8 and screen 80 becomes 2.
    double ScreenToWorldY(int y) { return (100 - y) / 10.0; }
    int WorldToScreenX(double x) { return int(x * 10); }
    int WorldToScreenY(double y) { return int(100 - y * 10); }
};

}  // namespace

TEST(GraphHelpers, InitSetsPrintScalingAndTheSevenNiceScales)
{
    // Starts from the default settings, so that values left by another test cannot influence the
    // calls.
    OswVarSetDefaults();
    TFakeGraph g;
    OswGraphInit(g);
    // Comparing the whole list checks the order too, and that nothing else recorded was called.
    EXPECT_EQ(g.calls, (std::vector<std::string>{"SetPrintScaling 1", "SetNiceScales"}));
    EXPECT_EQ(g.scales, (std::vector<double>{1, 1.5, 2, 2.5, 4, 5, 7.5}));
}

TEST(GraphHelpers, DrawingFontGoesToBothMembers)
{
    TFakeGraph g;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(12);
    font.setBold(true);
    OswChangeFontDraw(g, font);
    EXPECT_EQ(g.drawFont.name, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(g.drawFont.pointSize(), 12.0);
    // Bold is 700 on the usual weight scale of 100 to 900.
    EXPECT_EQ(g.drawFont.weight, 700);
    EXPECT_EQ(g.drawFont1, g.drawFont);
}

TEST(GraphHelpers, FontMeasuredForTheDevice)
{
    platform::RecordingDrawDevice canvas;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(12);
    // 12 * 600 / 72 = 100. The height is negative by the Windows convention, in which that means
    // character height rather than cell height.
    OswChangeFont(canvas, font, 600);  // a printer: 12 points are 100 pixels
    EXPECT_EQ(canvas.font().face, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(canvas.font().height, -100);
    OswChangeFont(canvas, font, 96);
    // 12 * 96 / 72 = 16 pixels on a screen.
    EXPECT_EQ(canvas.font().height, -16);
}

TEST(GraphHelpers, RectanglesBetweenScreenAndWorld)
{
    TFakeGraph g;
    TWRect world;
    // TRect runs left, top, right, bottom, while TWRect has its x pair first: x 10 and 50 become 1
    // and 5, y 20 and 80 become 8 and 2.
    OswAssignSRectToWRect(g, world, TRect{10, 20, 50, 80});
    EXPECT_EQ(world, (TWRect{1, 5, 8, 2}));  // not normalised: top stays above bottom
    TRect screen;
    OswAssignWRectToSRect(g, screen, world);
    // These coordinates divide by 10 without remainder, so the truncation to int loses nothing and
    // the round trip is exact.
    EXPECT_EQ(screen, (TRect{10, 20, 50, 80}));
}

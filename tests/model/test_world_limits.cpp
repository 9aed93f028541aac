// The world of the graphical input: fitting the input limits about the nodes on the grid,
// stepping them, the limit copy that follows, and the title-block texts by index.
#include "ModelFixture.h"

#include "model/OswFrameLegendText.h"

#include <cmath>
#include <limits>

namespace {

// Checks how the model fits, steps and copies the limits of the input area, and how it returns
// title-block texts by index. The fit and step tests write limits, grid steps and y direction
// through SetHeader, call WorldFitConstruction or WorldStepChange, and compare with
// ExpectHeaderAndCopy. That helper checks the header and the separate values behind the CGetLimits
// getters, so the two cannot drift apart unnoticed. Table rows share one model, so each row sets
// the header anew.
class WorldTest : public ModelTest {
protected:
    void SetHeader(double x1, double x2, double y1, double y2, double gx, double gy, bool yUp = false)
    {
        TProbSpec h = c.GetProbSpec();
        h.dGInputLimitX1 = x1, h.dGInputLimitX2 = x2, h.dGInputLimitY1 = y1, h.dGInputLimitY2 = y2;
        h.dGridXStep = gx, h.dGridYStep = gy;
        h.bDrawYAxisUp = yUp;
        c.CSetProbSpec(h);
    }
    void ExpectHeaderAndCopy(double x1, double x2, double y1, double y2)
    {
        const TProbSpec& h = c.GetProbSpec();
        EXPECT_NEAR(h.dGInputLimitX1, x1, 1e-9);
        EXPECT_NEAR(h.dGInputLimitX2, x2, 1e-9);
        EXPECT_NEAR(h.dGInputLimitY1, y1, 1e-9);
        EXPECT_NEAR(h.dGInputLimitY2, y2, 1e-9);
        EXPECT_NEAR(c.CGetLimitsX1(), x1, 1e-9);
        EXPECT_NEAR(c.CGetLimitsX2(), x2, 1e-9);
        EXPECT_NEAR(c.CGetLimitsY1(), y1, 1e-9);
        EXPECT_NEAR(c.CGetLimitsY2(), y2, 1e-9);
    }
};

TEST_F(WorldTest, FitKeepsTheGridPhaseWithOneStepOfMargin)
{
    // A fitted limit lies one step beyond the nearest grid line strictly outside the node box,
    // with lines counted from the header limits. In the third row x lines pass through 0.5 in
    // steps of 2: below -12.2 comes -13.5, and one more step gives -15.5. A node on a line, such
    // as 0 with step 1, goes to -1 and then -2.
    struct Row {
        const char* name;
        double nx1, nx2, ny1, ny2;      // node box
        double l1, l2, l3, l4, gx, gy;  // header limits and steps
        double x1, x2, y1, y2;          // fitted limits
    } rows[] = {
        {"inside", 0.3, 7.9, 0.3, 7.9, 0, 10, 0, 10, 1, 1, -1, 9, -1, 9},
        {"on grid lines", 0, 8, 2, 4, 0, 10, 0, 10, 1, 1, -2, 10, 0, 6},
        {"outside, other phase", -12.2, 31, -3, 5.5, 0.5, 10.5, 0, 10, 2, 2.5, -15.5, 34.5, -7.5, 10},
        {"limits far away", 100.2, 101, 0.5, 0.6, -1000, -990, 0, 10, 0.5, 0.25, 99.5, 102, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        c.CFrameInit();
        // No single node holds both minima or both maxima, so the box has to be gathered per axis.
        AddNode(r.nx1, r.ny2);
        AddNode(r.nx2, r.ny1);
        AddNode((r.nx1 + r.nx2) / 2, (r.ny1 + r.ny2) / 2);
        SetHeader(r.l1, r.l2, r.l3, r.l4, r.gx, r.gy);
        c.WorldFitConstruction();
        ExpectHeaderAndCopy(r.x1, r.x2, r.y1, r.y2);
    }
}

TEST_F(WorldTest, FitWithoutUsableGridStepUsesNoGridAndEnds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {0.0, -1.0, nan, inf}) {
        SCOPED_TRACE(bad);
        c.CFrameInit();
        AddNode(0.3, 1.5);
        AddNode(7.9, 2.5);
        // Only the x step is bad: x takes the bare node range, while y still fits by step 1, from
        // 1.5 down to 1 and then 0.
        SetHeader(0, 10, 0, 10, bad, 1);
        c.WorldFitConstruction();
        ExpectHeaderAndCopy(0.3, 7.9, 0, 4);
    }
    c.CFrameInit();  // no nodes: nothing changes
    SetHeader(0, 10, 0, 10, 1, 1);
    c.WorldFitConstruction();
    ExpectHeaderAndCopy(0, 10, 0, 10);
}

TEST_F(WorldTest, StepChangeWidensNarrowsAndMoves)
{
    struct Row {
        const char* name;
        // Types 1 to 3 resize x, y or both by moving each side; 4 to 7 shift left, right, up and
        // down. Up lowers the y limits when y runs down the screen and raises them when the axis
        // points up.
        int type, steps;
        bool yUp;
        double x1, x2, y1, y2;
    } rows[] = {
        {"wider x", 1, 1, false, -1, 11, 0, 10},    {"narrower y", 2, -1, false, 0, 10, 2, 8},
        {"wider both", 3, 1, false, -1, 11, -2, 12}, {"left", 4, 1, false, -1, 9, 0, 10},
        {"right", 5, 1, false, 1, 11, 0, 10},        {"up, y down the screen", 6, 1, false, 0, 10, -2, 8},
        {"up, y axis up", 6, 1, true, 0, 10, 2, 12}, {"down, y axis up", 7, 1, true, 0, 10, -2, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetHeader(0, 10, 0, 10, 1, 2, r.yUp);
        c.WorldStepChange(r.type, r.steps);
        ExpectHeaderAndCopy(r.x1, r.x2, r.y1, r.y2);
    }
    // Shrinking until the limits would meet is refused.
    SetHeader(0, 2, 0, 10, 1, 1);
    // One step off each side would turn 0..2 into 1..1, so nothing changes.
    c.WorldStepChange(1, -1);
    ExpectHeaderAndCopy(0, 2, 0, 10);
    // An axis without a usable step stays where it is.
    SetHeader(0, 10, 0, 10, 0, 1);
    c.WorldStepChange(5, 1);
    c.WorldStepChange(3, 1);
    ExpectHeaderAndCopy(0, 10, -1, 11);
}

TEST_F(WorldTest, NewProjectTakesItsLimitCopyFromTheSettings)
{
    // Must be set before CFrameInit, which takes the limits from these globals.
    gdDrawLimitsX1 = -5, gdDrawLimitsX2 = 25, gdDrawLimitsY1 = 1, gdDrawLimitsY2 = 16;
    c.CFrameInit();
    ExpectHeaderAndCopy(-5, 25, 1, 16);
    // A silent header write (the y-direction switch) does not move the view.
    TProbSpec h = c.GetProbSpec();
    h.bDrawYAxisUp = !h.bDrawYAxisUp;
    c.CSetProbSpec(h);
    ExpectHeaderAndCopy(-5, 25, 1, 16);
}

TEST_F(WorldTest, TitleBlockTextsByIndex)
{
    SetFrameLegendText(3, "Straat 1");
    SetFrameLegendText(4, "");
    SetFrameLegendText(22, "ignored");
    SetFrameLegendText(0, "ignored");
    struct Row {
        int index;
        const char* text;
    } rows[] = {{3, "Straat 1"}, {4, " "}, {0, " "}, {22, " "}, {-1, " "}};
    for (const Row& r : rows) {
        // The preset text shows that the string is overwritten with a space even when the index
        // has no text.
        std::string s = "old";
        GetFrameLegendText(r.index, s);
        EXPECT_EQ(s, r.text) << r.index;
    }
}

}  // namespace

// Mirror tools: geometry, loads, limits and the results of the mirrored frame.
#include "FakeMessages.h"
#include "FrameBuilder.h"

#include "model/OswCalculate.h"
#include "model/OswMirror.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// An unsymmetric frame: a clamped column and an inclined beam on a roller, with every load kind.
void Frame(TFrameBuilder& f)
{
    f.Section(2.1e8, 1e-2, 1e-4, 1e-3);
    f.Node(0, 0);
    f.Node(0, 3);
    f.Node(4, 5);
    f.Member(1, 2);
    f.Member(2, 3);
    f.Support(1, 4);
    f.Support(3, 2);
    f.PrescDisp(3, 1, 0.002);
    f.NodeLoad(1, 2, 1, 7.0);
    f.NodeLoad(1, 2, 3, 3.0);
    for (int kind = 1; kind <= 11; ++kind) {
        if (kind <= 5)
            f.MemberLoad(1, 1 + kind % 2, kind, 0.2 + 0.05 * kind, 2.0 + kind);
        else
            f.MemberLoad(1, 1 + kind % 2, kind, 0.1, 1.0 + kind, 0.8, 3.0 - kind);
    }
    TProbSpec spec;
    f.c.CGetProbSpec(spec);
    spec.dGInputLimitX1 = 0;
    spec.dGInputLimitX2 = 10;
    spec.dGInputLimitY1 = -1;
    spec.dGInputLimitY2 = 8;
    f.c.CSetProbSpec(spec);
}

void Calc(TConstruction& c)
{
    TRecordingMessages msg;
    Calculate(c, msg);
    ASSERT_TRUE(c.CGetProjectCalculated());
}

}  // namespace

TEST(Mirror, MirroringTwiceRestoresTheFrame)
{
    TFrameBuilder f;
    Frame(f);
    CToolsReverseY(f.c);
    EXPECT_DOUBLE_EQ(f.c.CGetLimitsY1(), -8.0);
    EXPECT_DOUBLE_EQ(f.c.CGetLimitsY2(), 1.0);
    EXPECT_DOUBLE_EQ(f.c.CGetNodeLoadValue(2), -3.0);  // a node moment flips
    CToolsReverseY(f.c);
    CToolsReverseX(f.c);
    EXPECT_DOUBLE_EQ(f.c.CGetLimitsX1(), -10.0);
    EXPECT_DOUBLE_EQ(f.c.CGetLimitsX2(), 0.0);
    EXPECT_DOUBLE_EQ(f.c.CGetNodeLoadValue(2), -3.0);
    EXPECT_EQ(f.c.CGetSupportType(1), 4);
    CToolsReverseX(f.c);
    TFrameBuilder g;
    Frame(g);
    for (int n = 1; n <= 3; ++n)
        EXPECT_DOUBLE_EQ(f.c.CGetNodeY(n), g.c.CGetNodeY(n));
    for (int i = 1; i <= 11; ++i) {
        EXPECT_DOUBLE_EQ(f.c.CGetMemberLoadValue1(i), g.c.CGetMemberLoadValue1(i)) << i;
        EXPECT_DOUBLE_EQ(f.c.CGetMemberLoadValue2(i), g.c.CGetMemberLoadValue2(i)) << i;
    }
    EXPECT_FALSE(f.c.CGetProjectCalculated());
}

TEST(Mirror, MirroredFrameHasMirroredResults)
{
    // The mirror image of the structure and its loads: reactions in x and moments change sign,
    // reactions in y stay; in member axes the normal forces stay, shear forces and moments flip.
    for (bool inX : {true, false}) {
        TFrameBuilder f, g;
        Frame(f);
        Frame(g);
        Calc(f.c);
        if (inX)
            CToolsReverseX(g.c);
        else
            CToolsReverseY(g.c);
        Calc(g.c);
        const double sx = inX ? -1.0 : 1.0, sy = inX ? 1.0 : -1.0;
        for (int s = 1; s <= 2; ++s) {
            EXPECT_NEAR(g.c.CGetSupportForceRX(1, s), sx * f.c.CGetSupportForceRX(1, s), 1e-7) << inX << s;
            EXPECT_NEAR(g.c.CGetSupportForceRY(1, s), sy * f.c.CGetSupportForceRY(1, s), 1e-7) << inX << s;
            EXPECT_NEAR(g.c.CGetSupportForceRM(1, s), -f.c.CGetSupportForceRM(1, s), 1e-7) << inX << s;
        }
        for (int m = 1; m <= 2; ++m) {
            EXPECT_NEAR(g.c.CGetLMemForceN1(1, m), f.c.CGetLMemForceN1(1, m), 1e-7) << inX << m;
            EXPECT_NEAR(g.c.CGetLMemForceD2(1, m), -f.c.CGetLMemForceD2(1, m), 1e-7) << inX << m;
            EXPECT_NEAR(g.c.CGetLMemForceT1(1, m), -f.c.CGetLMemForceT1(1, m), 1e-7) << inX << m;
            EXPECT_NEAR(g.c.CGetMaxMMinValue(1, m), -f.c.CGetMaxMMaxValue(1, m), 1e-7) << inX << m;
        }
    }
}

TEST(Mirror, DiagramFlags)
{
    TFrameBuilder f;
    Frame(f);
    f.c.CFrameInit();
    Frame(f);
    EXPECT_TRUE(AllMembersSelectedForDiagramDrawing(f.c));
    CSetDrawMemberDiagram(f.c, 2, false);
    EXPECT_FALSE(CGetDrawMemberDiagram(f.c, 2));
    EXPECT_FALSE(AllMembersSelectedForDiagramDrawing(f.c));
    EXPECT_FALSE(CGetDrawMemberDiagram(f.c, 3));  // out of range
    CSetDrawMemberDiagram(f.c, 2, true);
    EXPECT_TRUE(AllMembersSelectedForDiagramDrawing(f.c));
}

TEST(Mirror, CalculatedLoadsKeepTheSignOfTheirAreaLoad)
{
    // Each kind as a load calculated from an area load over a field of 3 m. After either mirror
    // the area load times the field width is again the load the calculator starts from, so that a
    // new field width gives a load that points the way the load does.
    for (bool inX : {true, false}) {
        for (int kind = 1; kind <= 11; ++kind) {
            SCOPED_TRACE(testing::Message() << (inX ? "x" : "y") << "-mirror, kind " << kind);
            TFrameBuilder f;
            Frame(f);
            const int i = f.MemberLoad(1, 1, kind, 0.0, -18.0, 1.0, -18.0);
            f.c.CSetMemberLoadFieldWidth(i, 3.0);
            f.c.CSetMemberLoadFieldLoad(i, -6.0);
            f.c.CSetMemberLoadUsesFieldWidth(i, true);
            inX ? CToolsReverseX(f.c) : CToolsReverseY(f.c);
            const double value = f.c.CGetMemberLoadValue1(i);
            EXPECT_DOUBLE_EQ(f.c.CGetMemberLoadFieldLoad(i) * f.c.CGetMemberLoadFieldWidth(i), value);
            EXPECT_DOUBLE_EQ(f.c.CGetMemberLoadFieldWidth(i), 3.0);
            EXPECT_TRUE(f.c.CGetMemberLoadUsesFieldWidth(i));
            inX ? CToolsReverseX(f.c) : CToolsReverseY(f.c);
            EXPECT_DOUBLE_EQ(f.c.CGetMemberLoadFieldLoad(i), -6.0);
        }
    }
}

TEST(Mirror, ALoadWithoutAreaLoadKeepsItsZero)
{
    TFrameBuilder f;
    Frame(f);
    CToolsReverseY(f.c);
    const double area = f.c.CGetMemberLoadFieldLoad(1);
    EXPECT_EQ(area, 0.0);
    EXPECT_FALSE(std::signbit(area));
}

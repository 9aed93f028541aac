// The calculation against closed-form results of small frames, and its failures.
#include "FakeMessages.h"
#include "FrameBuilder.h"

#include "model/OswCalculate.h"
#include "model/OswMemberDetail.h"
#include "model/OswVar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Calculates small frames whose results are known in closed form and compares forces, moments and
// displacements with the formulas. TFrameBuilder sets up the model, Calc runs Calculate on it, and
// TRecordingMessages keeps the lines, boxes and window states that the failure tests examine.
// Results are read back from the model by load number, then by support, member or equation. The
// shared values give EI = 21000, so with L = 6 and q = 10 a simple beam has support forces of 30
// and a midspan moment of 45.
constexpr double E = 2.1e8, A = 1e-2, I = 1e-4;
constexpr double L = 6.0, q = 10.0, P = 20.0;
constexpr double EI = E * I;
// The tables hold 6-byte reals (about 12 significant digits).
constexpr double kRel = 1e-8;

void ExpectClose(double got, double want, const char* what)
{
    // Relative for values above 1 and absolute below: 45 may differ by 4.5e-7, a deflection of
    // 0.008 by 1e-8.
    EXPECT_NEAR(got, want, kRel * std::max(1.0, std::fabs(want))) << what;
}

bool Calc(TFrameBuilder& f, TRecordingMessages& msg)
{
    Calculate(f.c, msg);
    // Success is read from the model's own flag, which is what remains of a calculation once
    // Calculate has returned.
    return f.c.CGetProjectCalculated();
}

// A horizontal beam of one member from (0,0) to (L,0) with the given supports.
void Beam(TFrameBuilder& f, int supportStart, int supportEnd)
{
    f.Section(E, A, I, 1e-3);
    f.Node(0, 0);
    f.Node(L, 0);
    f.Member(1, 2);
    // 0 leaves the end free. In these tests 1 holds x, 2 holds y, 3 holds both and 4 is a clamp.
    if (supportStart)
        f.Support(1, supportStart);
    if (supportEnd)
        f.Support(2, supportEnd);
}

}  // namespace

TEST(Calculate, SimplySupportedBeamUnderUniformLoad)
{
    TFrameBuilder f;
    Beam(f, 3, 2);
    // The load runs from place 0 to place 1 of the member with the same value at both ends, which
    // makes it uniform; minus is downwards.
    f.MemberLoad(1, 1, 7, 0.0, -q, 1.0, -q);
    TRecordingMessages msg;
    ASSERT_TRUE(Calc(f, msg));
    TConstruction& c = f.c;
    ExpectClose(c.CGetSupportForceRY(1, 1), q * L / 2, "RY start");
    ExpectClose(c.CGetSupportForceRY(1, 2), q * L / 2, "RY end");
    EXPECT_NEAR(c.CGetSupportForceRX(1, 1), 0.0, 1e-9);
    EXPECT_NEAR(c.CGetLMemForceN1(1, 1), 0.0, 1e-9);
    EXPECT_NEAR(c.CGetLMemForceT1(1, 1), 0.0, 1e-7);
    EXPECT_NEAR(c.CGetLMemForceT2(1, 1), 0.0, 1e-7);
    ExpectClose(c.CGetLMemForceD1(1, 1), q * L / 2, "D1");
    ExpectClose(c.CGetLMemForceD2(1, 1), q * L / 2, "D2");
    // Each node has three equations, x, y and rotation, so 3 and 6 are the rotations of nodes 1
    // and 2. The value is 2160 / 504000, about 0.0043.
    ExpectClose(c.CGetDisplacement(1, 3), -q * L * L * L / (24 * EI), "rotation start");
    ExpectClose(c.CGetDisplacement(1, 6), q * L * L * L / (24 * EI), "rotation end");
    // A sagging moment is negative here, so the field moment is found as the minimum, and its
    // place is a fraction of the length.
    ExpectClose(c.CGetMaxMMinValue(1, 1), -q * L * L / 8, "midspan moment");
    ExpectClose(c.CGetMaxMMinPlace(1, 1), 0.5, "midspan place");
    EXPECT_NEAR(c.CGetMaxMMaxValue(1, 1), 0.0, 1e-7);
    ExpectClose(c.CGetAbsMaxM(1), q * L * L / 8, "abs max M");
    ExpectClose(c.CGetAbsMaxD(1), q * L / 2, "abs max D");
    // The detail at midspan: moment and deflection 5qL^4/(384EI).
    ExpectClose(GetMemberM(c, 1, 1, 0.5), -q * L * L / 8, "detail moment");
    double stress = 0, rel = 0;
    int ks = 0, kd = 0;
    TConstruction* self = &c;
    // With ten parts the points count from 0 to 10, so midspan is point 5 for both the largest
    // stress and the largest deflection.
    CalcMemberDetailed(self, 1, 1, 10, stress, rel, ks, kd);
    ExpectClose(c.CGetWSnede(5, 5), -5 * q * L * L * L * L / (384 * EI), "midspan deflection");
    EXPECT_EQ(ks, 5);
    EXPECT_EQ(kd, 5);
    // The moment of 45 divided by the 1e-3 that Beam gives as the last section value: 45000.
    ExpectClose(std::fabs(stress), q * L * L / 8 / 1e-3, "stress");
    // Relative to the length, so one factor L fewer than in the deflection itself.
    ExpectClose(rel, 5 * q * L * L * L / (384 * EI), "relative deflection");
}

TEST(Calculate, ProppedCantileverAndClampedBeam)
{
    {
        TFrameBuilder f;
        Beam(f, 4, 2);
        f.MemberLoad(1, 1, 7, 0.0, -q, 1.0, -q);
        TRecordingMessages msg;
        ASSERT_TRUE(Calc(f, msg));
        ExpectClose(f.c.CGetSupportForceRY(1, 1), 5 * q * L / 8, "clamped RY");
        ExpectClose(f.c.CGetSupportForceRY(1, 2), 3 * q * L / 8, "roller RY");
        ExpectClose(f.c.CGetSupportForceRM(1, 1), q * L * L / 8, "clamped RM");
        ExpectClose(f.c.CGetMaxMMaxValue(1, 1), q * L * L / 8, "support moment");
        ExpectClose(f.c.CGetMaxMMinValue(1, 1), -9 * q * L * L / 128, "field moment");
        // The moment is largest where the shear is zero: 37.5 / 10 = 3.75 from the clamp, which is
        // 0.625 of 6.
        ExpectClose(f.c.CGetMaxMMinPlace(1, 1), 5.0 / 8, "field place");
    }
    {
        TFrameBuilder f;
        Beam(f, 4, 4);
        f.MemberLoad(1, 1, 7, 0.0, -q, 1.0, -q);
        TRecordingMessages msg;
        ASSERT_TRUE(Calc(f, msg));
        ExpectClose(f.c.CGetMaxMMaxValue(1, 1), q * L * L / 12, "end moment");
        // End moment 30 and midspan moment 15 together make the 45 of the simple beam.
        ExpectClose(f.c.CGetMaxMMinValue(1, 1), -q * L * L / 24, "midspan moment");
        ExpectClose(f.c.CGetMaxMMinPlace(1, 1), 0.5, "midspan place");
        ExpectClose(f.c.CGetSupportForceRM(1, 1), q * L * L / 12, "RM start");
        ExpectClose(f.c.CGetSupportForceRM(1, 2), -q * L * L / 12, "RM end");
    }
}

TEST(Calculate, CantileverWithTipLoad)
{
    TFrameBuilder f;
    Beam(f, 4, 0);
    f.NodeLoad(1, 2, 2, -P);
    TRecordingMessages msg;
    ASSERT_TRUE(Calc(f, msg));
    // Equation 5 is the vertical displacement of node 2: -20 * 216 / 63000, about -0.069.
    ExpectClose(f.c.CGetDisplacement(1, 5), -P * L * L * L / (3 * EI), "tip deflection");
    ExpectClose(f.c.CGetDisplacement(1, 6), -P * L * L / (2 * EI), "tip rotation");
    ExpectClose(f.c.CGetSupportForceRY(1, 1), P, "RY");
    ExpectClose(f.c.CGetSupportForceRM(1, 1), P * L, "RM");
}

TEST(Calculate, TwoBayPortalWithHingedBeams)
{
    // Three clamped columns of height h; beams hinged at both ends carry a uniform load and link
    // the column tops, where a horizontal load H acts.
    const double h = 4.0, H = 30.0;
    TFrameBuilder f;
    f.Section(E, A, I);
    // The columns share H equally only if their tops move alike. With this area a link is about
    // 3.5e7 times as stiff as a column top.
    f.Section(E, 1e3, I);  // axially stiff links
    for (int i = 0; i < 3; ++i) {
        // Feet get the odd numbers 1, 3, 5 and tops the even numbers 2, 4, 6.
        f.Node(i * L, 0);
        f.Node(i * L, h);
    }
    for (int i = 0; i < 3; ++i) {
        f.Member(2 * i + 1, 2 * i + 2, 1, 1);
        f.Support(2 * i + 1, 4);
    }
    // Type 4 hinges both ends, so no moment passes from the beams into the columns; section 2 is
    // the stiff one.
    const int b1 = f.Member(2, 4, 4, 2);
    const int b2 = f.Member(4, 6, 4, 2);
    f.Cases(2);
    f.MemberLoad(1, b1, 9, 0.0, -q, 1.0, -q);
    f.MemberLoad(1, b2, 9, 0.0, -q, 1.0, -q);
    f.NodeLoad(2, 2, 1, H);
    TRecordingMessages msg;
    ASSERT_TRUE(Calc(f, msg));
    TConstruction& c = f.c;
    // Vertical load: the beams act as simple beams.
    ExpectClose(c.CGetSupportForceRY(1, 1), q * L / 2, "outer column");
    ExpectClose(c.CGetSupportForceRY(1, 2), q * L, "middle column");
    ExpectClose(c.CGetSupportForceRY(1, 3), q * L / 2, "outer column");
    ExpectClose(c.CGetMaxMMinValue(1, b1), -q * L * L / 8, "beam moment");
    EXPECT_NEAR(c.CGetLMemForceT1(1, b1), 0.0, 1e-9);
    EXPECT_NEAR(c.CGetLMemForceT2(1, b1), 0.0, 1e-9);
    EXPECT_NEAR(c.CGetSupportForceRM(1, 1), 0.0, 1e-6);
    // Horizontal load: three equal cantilevers share it.
    for (int s = 1; s <= 3; ++s) {
        // The links still stretch a little, so the tolerance is wider than in ExpectClose. Each
        // column takes 10, with a moment of 10 * 4 = 40 at its foot.
        EXPECT_NEAR(c.CGetSupportForceRX(2, s), -H / 3, 1e-6 * H);
        EXPECT_NEAR(c.CGetSupportForceRM(2, s), H * h / 3, 1e-6 * H * h);
    }
}

TEST(Calculate, PinJointedTrussCarriesNormalForceOnly)
{
    TFrameBuilder f;
    f.Section(E, A, I);
    f.Node(0, 0);
    f.Node(4, 0);
    f.Node(2, 3);
    f.Member(1, 2, 4);
    f.Member(1, 3, 4);
    f.Member(2, 3, 4);
    f.Support(1, 3);
    f.Support(2, 2);
    for (int n = 1; n <= 3; ++n)
        f.PrescDisp(n, 3, 0.0);  // the nodes have no rotational stiffness of their own
    f.NodeLoad(1, 3, 2, -P);
    TRecordingMessages msg;
    ASSERT_TRUE(Calc(f, msg));
    TConstruction& c = f.c;
    // Each diagonal carries half of P upwards over a height of 3 and a length of sqrt(13): 10 *
    // sqrt(13) / 3, about 12.02. Its horizontal part, 10 * 2 / 3, is the P / 3 in the tie.
    const double diagonal = P * std::sqrt(13.0) / 6;
    ExpectClose(c.CGetLMemForceN2(1, 1), P / 3, "tie in tension");
    ExpectClose(c.CGetLMemForceN2(1, 2), -diagonal, "left diagonal");
    ExpectClose(c.CGetLMemForceN2(1, 3), -diagonal, "right diagonal");
    for (int m = 1; m <= 3; ++m) {
        // Exactly zero, not just small: a hinged member without load of its own gets no shear or
        // moment at all.
        EXPECT_EQ(c.CGetLMemForceD1(1, m), 0.0);
        EXPECT_EQ(c.CGetLMemForceT1(1, m), 0.0);
        EXPECT_EQ(c.CGetLMemForceT2(1, m), 0.0);
    }
    ExpectClose(c.CGetSupportForceRY(1, 1), P / 2, "RY");
    ExpectClose(c.CGetSupportForceRY(1, 2), P / 2, "RY");
    EXPECT_NEAR(c.CGetPrescDispForce(1, 3), 0.0, 1e-9);
}

TEST(Calculate, SupportSettlementByPrescribedDisplacement)
{
    const double delta = 0.01;
    TFrameBuilder f;
    Beam(f, 4, 4);
    f.PrescDisp(2, 2, -delta);  // the clamp at node 2 settles
    f.PrescDisp(2, 1, 0.5);     // two prescribed values on one equation: the later one counts
    f.PrescDisp(2, 1, 0.0);
    f.Cases(2);
    // Both factors are zero, yet the combination, load number 10, must show the full settlement:
    // prescribed displacements are not scaled by the factors.
    f.Combination({0.0, 0.0});
    TRecordingMessages msg;
    ASSERT_TRUE(Calc(f, msg));
    TConstruction& c = f.c;
    for (int loadNum : {1, 2, 10}) {
        ExpectClose(c.CGetDisplacement(loadNum, 5), -delta, "settlement in every load");
        EXPECT_NEAR(c.CGetDisplacement(loadNum, 4), 0.0, 1e-12);
        // 12 * 21000 * 0.01 / 216, about 11.67, and for the end moment 6 * 21000 * 0.01 / 36 = 35.
        ExpectClose(c.CGetSupportForceRY(loadNum, 1), 12 * EI * delta / (L * L * L), "RY start");
        ExpectClose(c.CGetPrescDispForce(loadNum, 1), -12 * EI * delta / (L * L * L), "force at settlement");
        // Node 2 has both a support and a prescribed displacement, and either one reports the
        // force there.
        ExpectClose(c.CGetSupportForceRY(loadNum, 2), c.CGetPrescDispForce(loadNum, 1), "same node sum");
        ExpectClose(std::fabs(c.CGetLMemForceT1(loadNum, 1)), 6 * EI * delta / (L * L), "end moment");
    }
}

TEST(Calculate, LoadCombinationWithFactors)
{
    TFrameBuilder f;
    Beam(f, 3, 2);
    f.Cases(3);
    f.MemberLoad(1, 1, 7, 0.0, -q, 1.0, -q);
    f.MemberLoad(2, 1, 3, 0.5, -P);
    f.NodeLoad(3, 2, 1, 5.0);  // case 3 is not in the combination
    f.Combination({1.2, 1.5, 0.0});
    TRecordingMessages msg;
    ASSERT_TRUE(Calc(f, msg));
    TConstruction& c = f.c;
    // 1.2 * 30 + 1.5 * 10 = 51; the moment below is 1.2 * 45 + 1.5 * 30 = 99.
    ExpectClose(c.CGetSupportForceRY(10, 1), 1.2 * q * L / 2 + 1.5 * P / 2, "RY");
    ExpectClose(c.CGetMaxMMinValue(10, 1), -(1.2 * q * L * L / 8 + 1.5 * P * L / 4), "midspan moment");
    ExpectClose(c.CGetMaxMMinPlace(10, 1), 0.5, "place");
    EXPECT_NEAR(c.CGetSupportForceRX(10, 1), 0.0, 1e-9);
    // The zero in the combination is not owed to case 3 being empty: on its own it gives -5.
    ExpectClose(c.CGetSupportForceRX(3, 1), -5.0, "case 3 alone");
    ExpectClose(c.CGetDisplacement(10, 3),
                1.2 * c.CGetDisplacement(1, 3) + 1.5 * c.CGetDisplacement(2, 3), "superposed rotation");
}

TEST(Calculate, HalfBandwidthLimit)
{
    struct Case {
        const char* name;
        int far;
        bool calculated;
    };
    for (const Case& k : {Case{"difference 91", 92, true}, Case{"difference 92", 93, false}}) {
        TFrameBuilder f;
        f.Section(E, A, I);
        // The nodes lie on a parabola, so no three of them are in line. The chain has a node
        // difference of 1, which leaves the extra member from 1 to far to set the largest one.
        for (int i = 0; i < 150; ++i)
            f.Node(i, 0.01 * i * i);
        for (int i = 1; i < 150; ++i)
            f.Member(i, i + 1);
        f.Member(1, k.far);
        f.Support(1, 4);
        f.NodeLoad(1, 150, 2, -1.0);
        TRecordingMessages msg;
        EXPECT_EQ(Calc(f, msg), k.calculated) << k.name;
        EXPECT_EQ(msg.HasLine("FOUT: Knooppuntsverschil 92 te groot voor geheugen"), !k.calculated) << k.name;
    }
}

TEST(Calculate, MechanismIsRefused)
{
    // Three rollers that only hold x: the beam can move up and down.
    TFrameBuilder f;
    f.Section(E, A, I);
    f.Node(0, 0);
    f.Node(L, 0);
    f.Node(2 * L, 0);
    f.Member(1, 2);
    f.Member(2, 3);
    for (int n = 1; n <= 3; ++n)
        f.Support(n, 1);
    f.NodeLoad(1, 2, 2, -P);
    TRecordingMessages msg;
    EXPECT_FALSE(Calc(f, msg));
    EXPECT_TRUE(msg.HasLine("FOUT: Constructie is instabiel"));
    // The cause comes first and the general message second.
    ASSERT_EQ(msg.errorBoxes.size(), 2u);
    EXPECT_EQ(msg.errorBoxes[0], "Constructie is instabiel");
    EXPECT_EQ(msg.errorBoxes[1], "Fout bij berekenen constructie. Controleer de invoer.");
    EXPECT_TRUE(msg.errorsOnly);
    // A failure brings the window up at full size, where a finished calculation leaves it
    // minimised, as the cancel test shows.
    EXPECT_EQ(msg.state, TOswWindowState::wsMaximized);
}

TEST(Calculate, FailedCheckRunsNoStage)
{
    TFrameBuilder f;
    TRecordingMessages msg;
    EXPECT_FALSE(Calc(f, msg));
    EXPECT_EQ(msg.sections.size(), 3u);  // sections 1, 2 and 19
    EXPECT_TRUE(msg.HasLine("4 fout(en) gevonden"));
    // The start and the calculation time are reported even when the check has already failed.
    EXPECT_EQ(msg.CountPrefix("Start van de berekening: "), 1);
    EXPECT_EQ(msg.CountPrefix("Rekentijd: 00:00:0"), 1);
    EXPECT_EQ(msg.errorBoxes, std::vector<std::string>{"Fout bij berekenen constructie. Controleer de invoer."});
    EXPECT_FALSE(msg.running);
}

TEST(Calculate, OverflowInsideAStageIsAFailure)
{
    TFrameBuilder f;
    Beam(f, 4, 0);
    // The tip would move by 1e37 * 216 / (3 * 1e-24), about 7e62, far beyond what a 6-byte real
    // can hold. The overflow has to end as a reported failure and not leave Calculate as an
    // exception.
    f.c.CSetSectionE(1, 1e-20);
    f.NodeLoad(1, 2, 2, -1e37);
    TRecordingMessages msg;
    EXPECT_FALSE(Calc(f, msg));
    EXPECT_EQ(msg.CountPrefix("FOUT: Getal te groot om op te slaan"), 1);
    EXPECT_FALSE(msg.running);
}

TEST(Calculate, CancelAsksAndStopsOnlyOnYes)
{
    // 6 is the answer yes and 7 is no. After no the calculation runs to its end, and the question
    // is not asked a second time.
    for (int answer : {6, 7}) {
        TFrameBuilder f;
        Beam(f, 3, 2);
        f.MemberLoad(1, 1, 7, 0.0, -q, 1.0, -q);
        TRecordingMessages msg;
        msg.cancelAtPoll = 3;
        msg.answer = answer;
        const bool calculated = Calc(f, msg);
        EXPECT_EQ(msg.questions, std::vector<std::string>{"Wilt u de berekening afbreken ?"});
        EXPECT_EQ(calculated, answer == 7);
        EXPECT_EQ(msg.HasLine("FOUT: Berekening afgebroken"), answer == 6);
        if (answer == 6) {
            EXPECT_EQ(msg.errorBoxes.front(), "Berekening afgebroken");
        } else {
            EXPECT_TRUE(msg.errorBoxes.empty());
            EXPECT_EQ(msg.state, TOswWindowState::wsMinimized);
        }
    }
}

TEST(Calculate, MessageLevelControlsSectionLines)
{
    struct Case {
        int level;
        bool sectionLines;
        bool counter;
    };
    // The level is global, so it is put back at the end for the tests that follow. The checks in
    // the loop are EXPECTs, which do not leave the test early.
    const int saved = gnMessageLevel;
    for (const Case& k : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        gnMessageLevel = k.level;
        TFrameBuilder f;
        Beam(f, 3, 2);
        TRecordingMessages msg;
        Calc(f, msg);
        EXPECT_EQ(msg.HasLine("       Controleren constructie"), k.sectionLines) << k.level;
        EXPECT_EQ(msg.HasLine("     1 Opbouwen stijfheidsmatrix"), k.sectionLines) << k.level;
        // This line does not depend on the level and appears even at 0.
        EXPECT_TRUE(msg.HasLine("       Knooppuntsverschil  = 1")) << k.level;
        EXPECT_EQ(msg.counterDisplay, k.counter) << k.level;
    }
    gnMessageLevel = saved;
}

TEST(Calculate, Real48RoundingMatchesTheTables)
{
    // Round has to give exactly what storing and reading back gives. 3e-39 and 2.9e-39 lie on
    // either side of the smallest 6-byte real, about 2.94e-39, and the value just under 0.5 has to
    // round up into the next power of two.
    const double values[] = {1.0, -1.0, 0.1, 1.0 / 3, 123456.789, 1e-38, 3e-39, 2.9e-39, 1e38, -7.77e-20,
                             0.49999999999999994, 1.0000000000019};
    for (double v : values)
        EXPECT_EQ(Real48::Round(v), Real48::FromDouble(v).ToDouble()) << v;
    // Too large and not-a-number both throw, while values that are too small pass through the loop
    // above without an exception.
    EXPECT_THROW(Real48::Round(1e39), EModelRangeError);
    EXPECT_THROW(Real48::Round(std::nan("")), EModelRangeError);
}

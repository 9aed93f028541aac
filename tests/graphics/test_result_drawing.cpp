// Result diagrams and deformed shapes: outlines and sign runs, the pane height, the deformed
// member against beam theory, and the profile bracket around every drawing.
#include "graphics/FrameView.h"
#include "graphics/OswResultDraw.h"
#include "model/FakeMessages.h"
#include "model/OswCalculate.h"
#include "model/OswMemberDetail.h"
#include "model/OswProfileLibrary.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Span and load of the beam tests. Together they give a midspan moment of kQ * kL * kL / 8 = 10 *
// 36 / 8 = 45.
constexpr double kL = 6.0, kQ = 10.0;

// ASSERT_TRUE returns from this helper only, so after a failed calculation the calling test still
// runs on. The last recorded message is printed with the failure to show the cause.
void Calc(TConstruction& c)
{
    TRecordingMessages msg;
    Calculate(c, msg);
    ASSERT_TRUE(c.CGetProjectCalculated()) << (msg.lines.empty() ? "" : msg.lines.back());
}

// Simply supported beam (0,0)-(L,0), hinge at the begin, roller at the end, optional uniform
// downward load q.
void SimpleBeam(TFrameBuilder& b, double q)
{
    b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
    b.Node(0, 0), b.Node(kL, 0);
    b.Member(1, 2);
    b.Support(1, 3), b.Support(2, 2);
    b.Cases(1);
    // Equal values at places 0.0 and 1.0 make the load uniform, and the minus sign turns a
    // positive q downwards. With q = 0 load case 1 exists but stays empty.
    if (q != 0) b.MemberLoad(1, 1, 9, 0.0, -q, 1.0, -q);
}

// MemberDiagramOutline takes no load case: it draws from the section table held in the
// construction. This fills that table for case 1 and must run first, with the same number of steps
// as the outline. The four locals are there for the call's parameters, and the tests drop their
// values.
void FillSections(TConstruction& c, int member, int n)
{
    double s = 0, r = 0;
    int ks = 0, kd = 0;
    CalcMemberDetailed(&c, 1, member, n, s, r, ks, kd);
}

// Each test gets a fresh builder, and c is another name for the construction inside it, so what b
// adds is seen through c at once. Drawing settings and the profile library are globals that
// outlive a test, which is why SetUp resets the first and TearDown clears the second.
class ResultDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        frameview::ShowEverything(b.c, true);
    }
    // The bracket test points this global at a library on its own stack. GoogleTest calls TearDown
    // after a failed ASSERT too, so the dangling pointer does not reach the next test.
    void TearDown() override { gpProfileLibrary = nullptr; }
    TFrameBuilder b;
    TConstruction& c = b.c;
};

TEST_F(ResultDraw, OutlineClosesToTheAxisAndLiesOnTheTensionSide)
{
    SimpleBeam(b, kQ);
    Calc(c);
    FillSections(c, 1, 10);
    TWorldLine line;
    std::vector<TSignMark> marks;
    // M is the value drawn at full height and H is that height in world units, so a moment v lies
    // v / M * H from the axis.
    const double M = c.CGetAbsMaxM(1), H = 0.5;
    MemberDiagramOutline(c, TDiagramKind::dkMoment, 1, M, H, 10, line, &marks);
    // Ten steps give 11 section points, and one more point on the axis at each end closes the
    // outline: 11 + 2 = 13.
    ASSERT_EQ(line.Size(), 13);
    EXPECT_DOUBLE_EQ(line.x.front(), 0.0);
    EXPECT_DOUBLE_EQ(line.y.front(), 0.0);
    EXPECT_DOUBLE_EQ(line.x.back(), kL);
    EXPECT_DOUBLE_EQ(line.y.back(), 0.0);
    // Sagging: the moment line hangs below the beam, H at midspan (section 5 is point 6).
    EXPECT_NEAR(M, kQ * kL * kL / 8, 1e-6);
    EXPECT_NEAR(line.x[6], kL / 2, 1e-9);
    EXPECT_NEAR(line.y[6], -H, 1e-6);
    // A sagging moment is negative here and keeps its sign over the whole span, hence one run. Its
    // peak equals the scale M, so the relative value is -45 / 45 = -1.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].nSign, -1);
    EXPECT_NEAR(marks[0].dRelValue, -1.0, 1e-6);

    // No normal force at all: the line stays on the axis and gets no marks.
    MemberDiagramOutline(c, TDiagramKind::dkAxial, 1, 1.0, H, 10, line, &marks);
    for (int i = 0; i < line.Size(); ++i)
        EXPECT_NEAR(line.y[static_cast<std::size_t>(i)], 0.0, 1e-12) << i;
    // marks still held the moment run from the first call, so this also shows that the outline
    // empties the vector before filling it.
    EXPECT_TRUE(marks.empty());
}

TEST_F(ResultDraw, SignMarksOnePerRunAboveTenPercent)
{
    SimpleBeam(b, 0);
    // An expected mark lists sign, begin place, end place and peak divided by the scale of 10. In
    // the three-run row the sign changes at sections 2 and 5, so the middle run goes from 2/6 to
    // 5/6 with -2 / 10 = -0.2. The small run peaks at 0.5 / 10 = 0.05, below the 0.1 limit, and
    // gets no mark, yet it still separates its neighbours. Zeros do not close a run: in the last
    // row it begins at 2/6 and stays open until 1.
    struct Row {
        const char* name;
        std::array<double, 7> v;
        std::vector<TSignMark> expected;
    } rows[] = {
        {"all zero", {0, 0, 0, 0, 0, 0, 0}, {}},
        {"one positive run", {1, 2, 3, 2, 1, 0.5, 0}, {{1, 0, 1, 0.3}}},
        {"three runs, last closed at the end",
         {2, 1, -1, -2, -1, 1, 2},
         {{1, 0, 2 / 6.0, 0.2}, {-1, 2 / 6.0, 5 / 6.0, -0.2}, {1, 5 / 6.0, 1, 0.2}}},
        {"small run gets none", {10, 10, -0.5, -0.5, 10, 10, 10}, {{1, 0, 2 / 6.0, 1}, {1, 4 / 6.0, 1, 1}}},
        {"starts at zero", {0, 0, 4, 5, 4, 0, 0}, {{1, 2 / 6.0, 1, 0.5}}},
    };
    for (const Row& r : rows) {
        for (int i = 0; i <= 6; ++i) {
            // Column 0 takes the relative place and column 2 the moment. Writing them by hand
            // stands in for Calc and FillSections, so the values can have shapes that no real load
            // has to produce.
            c.CSetWSnede(i, 0, i / 6.0);
            c.CSetWSnede(i, 2, r.v[static_cast<std::size_t>(i)]);
        }
        TWorldLine line;
        std::vector<TSignMark> marks;
        MemberDiagramOutline(c, TDiagramKind::dkMoment, 1, 10.0, 1.0, 6, line, &marks);
        // Must be fatal: the loop below indexes r.expected by the size of marks.
        ASSERT_EQ(marks.size(), r.expected.size()) << r.name;
        for (std::size_t k = 0; k < marks.size(); ++k) {
            EXPECT_EQ(marks[k].nSign, r.expected[k].nSign) << r.name << " " << k;
            EXPECT_NEAR(marks[k].dPlace1, r.expected[k].dPlace1, 1e-9) << r.name << " " << k;
            EXPECT_NEAR(marks[k].dPlace2, r.expected[k].dPlace2, 1e-9) << r.name << " " << k;
            EXPECT_NEAR(marks[k].dRelValue, r.expected[k].dRelValue, 1e-9) << r.name << " " << k;
        }
    }
}

TEST_F(ResultDraw, PaneOfTheLargestMemberReachesHOverOnePointTwo)
{
    // Two beams in a row; the first carries the larger load and so the frame's largest moment.
    b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
    b.Node(0, 0), b.Node(kL, 0), b.Node(2 * kL, 0);
    b.Member(1, 2), b.Member(2, 3);
    b.Support(1, 3), b.Support(2, 2), b.Support(3, 2);
    b.Cases(1);
    b.MemberLoad(1, 1, 9, 0.0, -2 * kQ, 1.0, -2 * kQ);
    b.MemberLoad(1, 2, 9, 0.0, -kQ, 1.0, -kQ);
    Calc(c);

    frameview::TFrameView view;
    ASSERT_TRUE(view.Open(LUMORA_LIBRARY_PATH, 400, 400, -1, 13, -7, 7, true));
    platform::RecordingDrawDevice dev(400, 400, 96, 96, true);
    view.paint = [&] { CDrawMomentPerMember(c, *view.ctrl, 1, 1); };
    platform::RenderEvent e(&dev, {0, 0, 400, 400});
    // sendEvent delivers the event before it returns, so the operations are already recorded on
    // the next line. The paint function is cleared afterwards to keep later repaints from drawing
    // again.
    QCoreApplication::sendEvent(view.ctrl->Window(), &e);
    view.paint = nullptr;

    // The outline starts on the axis of the horizontal member.
    int reach = -1;
    // args holds the points as x, y, x, y, so the odd indices are y pixels and args[1] is the
    // height of the axis. The pen colour picks out the diagram's polylines. Without a match reach
    // stays -1 and the check below fails.
    for (const platform::DrawOp& op : dev.ops())
        if (op.name == "Polyline" && op.pen.color == OswLibGetColor(7))
            for (std::size_t i = 1; i < op.args.size(); i += 2)
                reach = std::max(reach, std::abs(op.args[i] - op.args[1]));
    // The largest moment fills the pane height divided by 1.2: a pane of 120 pixels would give a
    // reach of 100. One pixel of slack allows for rounding to whole pixels.
    EXPECT_NEAR(reach, ganCanvasElementPixels[21] / 1.2, 1.0);
}

TEST_F(ResultDraw, UnloadedMemberIsTheStraightEnlargedChord)
{
    // A clamped column pressed at its top: no bending anywhere.
    b.Section(2.1e8, 5.38e-3, 3.69e-5);
    b.Node(0, 0), b.Node(0, 4);
    b.Member(1, 2);
    b.Support(1, 4);
    b.Cases(1);
    // The force acts along the column axis, so the top only sinks, by 500 * 4 / (2.1e8 * 5.38e-3)
    // = 0.00177 before enlargement.
    b.NodeLoad(1, 2, 2, -500);
    Calc(c);
    TWorldLine line;
    ASSERT_TRUE(MemberDeformationLine(c, 1, 1, 20, line));
    const double f = gnDrawEnlargeDeformation;
    ASSERT_GE(line.Size(), 2);
    EXPECT_NEAR(line.x.back(), 0.0, 1e-12);
    // Displacements are numbered from 1 with three per node, so the vertical one of node 2 is (2 -
    // 1) * 3 + 2 = 5.
    EXPECT_NEAR(line.y.back(), 4.0 + f * c.CGetDisplacement(1, 5), 1e-12);
    EXPECT_LT(line.y.back(), 4.0);
    for (int i = 0; i < line.Size(); ++i)
        EXPECT_NEAR(line.x[static_cast<std::size_t>(i)], 0.0, 1e-12) << i;
}

TEST_F(ResultDraw, UniformlyLoadedBeamDeflectsByBeamTheory)
{
    SimpleBeam(b, kQ);
    Calc(c);
    TWorldLine line;
    ASSERT_TRUE(MemberDeformationLine(c, 1, 1, 10, line));
    const double f = gnDrawEnlargeDeformation, EI = c.CGetMemberE(1) * c.CGetMemberI(1);
    // Midspan deflection 5 q L^4 / (384 EI), times the drawing enlargement. With EI = 2.1e8 *
    // 3.69e-5 = 7749 it is about 0.0218 before enlargement.
    const double expected = f * 5 * kQ * std::pow(kL, 4) / (384 * EI);
    // The chord is the line between the first and the last point; the midspan point lies below it.
    const double x1 = line.x.front(), y1 = line.y.front(), x2 = line.x.back(), y2 = line.y.back();
    const double len = std::hypot(x2 - x1, y2 - y1);
    bool found = false;
    for (int i = 0; i < line.Size(); ++i) {
        const double x = line.x[static_cast<std::size_t>(i)], y = line.y[static_cast<std::size_t>(i)];
        // Projection of the point on the chord. Just the point at half the chord length is
        // compared, and found makes the test fail if no point lies there.
        const double along = ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / len;
        if (std::fabs(along - len / 2) > 1e-9) continue;
        // The cross product divided by the chord length is the signed distance from the chord. It
        // is negative below a chord that runs from left to right, hence the minus in the check.
        const double across = ((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) / len;
        EXPECT_NEAR(-across, expected, 1e-9 * expected);
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(ResultDraw, StepsAreClampedAndMembersWithoutStiffnessSkipped)
{
    SimpleBeam(b, kQ);
    Calc(c);
    EXPECT_EQ(ClampDrawSteps(500), 100);
    EXPECT_EQ(ClampDrawSteps(0), 1);
    gnDrawStepsPerMember = 500;
    FillSections(c, 1, ClampDrawSteps(gnDrawStepsPerMember));
    TWorldLine line;
    MemberDiagramOutline(c, TDiagramKind::dkMoment, 1, 1.0, 1.0, gnDrawStepsPerMember, line, nullptr);
    // The outline clamps the raw 500 to 100 steps itself: 101 section points plus the two on the
    // axis make 103. It also accepts a null marks pointer.
    EXPECT_EQ(line.Size(), 103);

    // Taking E away after the calculation keeps the results but leaves no stiffness to derive a
    // curve from. The line still holds 103 points at this moment, so the size check shows that a
    // refused call empties it.
    c.CSetSectionE(1, 0.0);
    EXPECT_FALSE(MemberDeformationLine(c, 1, 1, 10, line));
    EXPECT_EQ(line.Size(), 0);
    frameview::TFrameView view;
    ASSERT_TRUE(view.Open(LUMORA_LIBRARY_PATH, 200, 200, -1, 7, -3, 3, true));
    view.paint = [&] {
        // A skipped member is not an error: the drawing functions still return 0.
        EXPECT_EQ(CDrawMoment(c, *view.ctrl, 1), 0);
        EXPECT_EQ(CDrawDeformation(c, *view.ctrl, 1), 0);
    };
    view.Picture();
}

// Counts the bracket's calls; can refuse the bracket or fail on a profile lookup.
class TCountingLibrary : public TOswProfileLibrary {
public:
    bool GenerateProfileNrs(TConstruction&, bool) override
    {
        ++generated;
        return accept;
    }
    void RestoreMPr(TConstruction&) override { ++restored; }
    bool GetProfile(const std::string&, TProfile&) override { throw EProfileLibError(kProfileLibNotOpen); }
    int generated = 0, restored = 0;
    bool accept = true;
};

TEST_F(ResultDraw, ProfileBracketIsRestoredOnEveryExit)
{
    SimpleBeam(b, kQ);
    Calc(c);
    TCountingLibrary lib;
    gpProfileLibrary = &lib;
    frameview::TFrameView view;
    ASSERT_TRUE(view.Open(LUMORA_LIBRARY_PATH, 200, 200, -1, 7, -3, 3, true));

    // The rows cover a normal return, a refused bracket, which the drawing reports as -1, and an
    // exception that leaves the drawing halfway.
    struct Row {
        const char* name;
        bool accept, libraryProfile;
        int result;
        bool throws;
    } rows[] = {{"drawn", true, false, 0, false},
                {"profile missing", false, false, -1, false},
                {"lookup throws", true, true, 0, true}};
    for (const Row& r : rows) {
        lib.generated = lib.restored = 0;
        lib.accept = r.accept;
        // Number 0 sends the drawing to the library's GetProfile, which throws here; with number 1
        // it does not get there.
        c.CSetMemberProfileNr(1, r.libraryProfile ? 0 : 1);
        c.CSetMemberProfileName(1, "HEA 200");
        for (auto draw : {CDrawAxial, CDrawShear, CDrawMoment, CDrawDeformation}) {
            bool threw = false;
            int rc = 0;
            view.paint = [&] {
                // The drawing runs inside a paint event, and Qt does not support exceptions
                // passing through its event handling. The exception is therefore caught here and
                // carried out in threw.
                try {
                    rc = draw(c, *view.ctrl, 1);
                } catch (const EProfileLibError&) {
                    threw = true;
                }
            };
            view.Picture();
            EXPECT_EQ(threw, r.throws) << r.name;
            if (!r.throws) {
                EXPECT_EQ(rc, r.result) << r.name;
            }
        }
        // Without this check the comparison below would also hold for 0 == 0, when the bracket was
        // never opened. A refused bracket must be restored as well.
        EXPECT_GT(lib.generated, 0) << r.name;
        EXPECT_EQ(lib.restored, lib.generated) << r.name;
    }
}

}  // namespace

// Member result detail and the values at a place on a member.
#include "FakeMessages.h"
#include "FrameBuilder.h"

#include "model/OswCalculate.h"
#include "model/OswMemberDetail.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double E = 2.1e8, A = 1e-2, I = 1e-4, W = 1e-3, L = 6.0, P = 20.0;
constexpr double kTol = 1e-8;

struct TDetail {
    double stress = 0, rel = 0;
    int ks = 0, kd = 0;
};

TDetail Detail(TConstruction& c, int loadNum, int member, int N)
{
    TDetail d;
    TConstruction* self = &c;
    CalcMemberDetailed(self, loadNum, member, N, d.stress, d.rel, d.ks, d.kd);
    return d;
}

// A simply supported beam of one member, optionally with a hinge type and a section without W.
void SimpleBeam(TFrameBuilder& f, int type = 1, double w = W)
{
    f.Section(E, A, I, w);
    f.Node(0, 0);
    f.Node(L, 0);
    f.Member(1, 2, type);
    f.Support(1, 3);
    f.Support(2, 2);
    if (type == 2 || type == 4)
        f.PrescDisp(1, 3, 0.0);
    if (type == 3 || type == 4)
        f.PrescDisp(2, 3, 0.0);
}

void Calc(TFrameBuilder& f)
{
    TRecordingMessages msg;
    Calculate(f.c, msg);
    ASSERT_TRUE(f.c.CGetProjectCalculated()) << (msg.lines.empty() ? "" : msg.lines.back());
}

}  // namespace

TEST(MemberDetail, PointLoadOnASectionShowsTheShearBeforeIt)
{
    TFrameBuilder f;
    SimpleBeam(f);
    f.MemberLoad(1, 1, 3, 0.5, -P);
    Calc(f);
    TConstruction& c = f.c;
    const TDetail d = Detail(c, 1, 1, 10);
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR(c.CGetWSnede(k, 1), -P / 2, kTol) << k;
    for (int k = 6; k <= 10; ++k)
        EXPECT_NEAR(c.CGetWSnede(k, 1), P / 2, kTol) << k;
    EXPECT_NEAR(c.CGetWSnede(5, 2), -P * L / 4, 1e-7);
    EXPECT_NEAR(c.CGetWSnede(5, 5), -P * L * L * L / (48 * E * I), 1e-12);
    EXPECT_NEAR(c.CGetWSnede(10, 5), 0.0, 1e-12);
    EXPECT_EQ(d.ks, 5);
    EXPECT_NEAR(d.stress, P * L / 4 / W, 1e-4);  // no normal force: the sign of a zero N is +
    EXPECT_EQ(c.CGetWSnede(11, 0), 0.0);         // rows above N stay empty
}

TEST(MemberDetail, HingedMembersEndTheDeflectionInTheEndNode)
{
    for (int type : {2, 4}) {
        TFrameBuilder f;
        SimpleBeam(f, type);
        f.PrescDisp(2, 2, -0.01);  // the end node settles
        f.MemberLoad(1, 1, 7, 0.0, -5.0, 1.0, -5.0);
        Calc(f);
        Detail(f.c, 1, 1, 10);
        EXPECT_NEAR(f.c.CGetWSnede(10, 5), -0.01, 1e-10) << type;
        EXPECT_NEAR(f.c.CGetWSnede(10, 4), 0.0, 1e-10) << type;
        EXPECT_NEAR(f.c.CGetWSnede(5, 2), -5.0 * L * L / 8, 1e-7) << type;
    }
}

TEST(MemberDetail, EveryLoadCountsAndAxialLoadsFillTheNormalForce)
{
    // 25 point loads across and 25 along one member: no load is dropped.
    TFrameBuilder f;
    SimpleBeam(f);
    for (int i = 1; i <= 25; ++i) {
        f.MemberLoad(1, 1, 3, i / 26.0, -1.0);
        f.MemberLoad(1, 1, 2, i / 26.0, 1.0);
    }
    Calc(f);
    TConstruction& c = f.c;
    const TDetail d = Detail(c, 1, 1, 10);
    EXPECT_NEAR(c.CGetWSnede(0, 1), -12.5, kTol);
    EXPECT_NEAR(c.CGetWSnede(0, 6), 25.0, 1e-7);  // tension between the hinge and the loads
    EXPECT_NEAR(c.CGetWSnede(10, 6), 0.0, 1e-7);
    double mid = 0.0;
    for (int i = 1; i <= 25; ++i) {
        const double a = i / 26.0;
        mid -= std::min(a, 0.5) * (1.0 - std::max(a, 0.5)) * L;
    }
    EXPECT_NEAR(c.CGetWSnede(5, 2), mid, 1e-7);
    EXPECT_NEAR(c.CGetMaxMMinValue(1, 1), mid, 1e-7);  // the extremes count every load too
    EXPECT_NEAR(c.CGetMaxMMinPlace(1, 1), 0.5, 1e-9);
    EXPECT_EQ(d.ks, 5);
}

TEST(MemberDetail, MissingSectionModulusAndSectionBounds)
{
    TFrameBuilder f;
    SimpleBeam(f, 1, 0.0);
    f.MemberLoad(1, 1, 3, 0.5, -P);
    Calc(f);
    TConstruction& c = f.c;
    TDetail d = Detail(c, 1, 1, 10);
    EXPECT_EQ(d.ks, -1);
    EXPECT_EQ(d.stress, 0.0);
    EXPECT_EQ(d.kd, 5);
    EXPECT_NEAR(d.rel, P * L * L / (48 * E * I), 1e-12);
    Detail(c, 1, 1, 101);
    EXPECT_NEAR(c.CGetWSnede(101, 0), 1.0, 1e-12);
    Detail(c, 1, 1, 500);  // clamped to the table
    EXPECT_NEAR(c.CGetWSnede(101, 0), 1.0, 1e-12);
}

TEST(MemberDetail, ValuesAtAPlace)
{
    TFrameBuilder f;
    SimpleBeam(f);
    f.MemberLoad(1, 1, 7, 0.0, -10.0, 1.0, -10.0);
    f.MemberLoad(1, 1, 6, 0.0, 2.0, 1.0, 2.0);
    Calc(f);
    TConstruction& c = f.c;
    const int saved = gnDrawStepsPerMember;
    for (int steps : {20, 101, 500}) {
        gnDrawStepsPerMember = steps;
        EXPECT_NEAR(GetMemberM(c, 1, 1, 0.0), 0.0, 1e-7) << steps;
        EXPECT_NEAR(GetMemberM(c, 1, 1, 1.0), 0.0, 1e-7) << steps;
        EXPECT_NEAR(GetMemberM(c, 1, 1, 0.25), -10.0 * 0.25 * 0.75 * L * L / 2, 1e-6) << steps;
        EXPECT_NEAR(GetMemberD(c, 1, 1, 0.0), -30.0, 1e-7) << steps;
        EXPECT_NEAR(GetMemberN(c, 1, 1, 0.5), 6.0, 1e-7) << steps;
        EXPECT_NEAR(GetMemberM(c, 1, 1, -0.5), 0.0, 1e-7) << steps;
    }
    gnDrawStepsPerMember = saved;
}

TEST(MemberDetail, DeformedShapeTableAndStartRotation)
{
    const double q = 10.0;
    for (int type : {1, 2}) {
        TFrameBuilder f;
        SimpleBeam(f, type);
        f.MemberLoad(1, 1, 7, 0.0, -q, 1.0, -q);
        f.MemberLoad(1, 1, 1, 0.5, 4.0);
        Calc(f);
        TLocalMemberData geometry;
        f.c.SetLocalMember(1, geometry);
        std::vector<TLoadEvent> table;
        int count = 0;
        EXPECT_EQ(CalcConstructBelasting(f.c, 1, 1, geometry, table, count), 0);
        ASSERT_EQ(count, 2);  // start with the load's begin, the moment at midspan, end with the load's end
        EXPECT_NEAR(table[1].x, 0.5, 1e-12);
        EXPECT_NEAR(table[1].M, 4.0, 1e-12);
        // The integrated shape ends in the end node, so the start rotation is the node's (or,
        // behind a hinge, the rotation of the member end itself).
        Detail(f.c, 1, 1, 10);
        EXPECT_NEAR(CalcPhiStart(f.c, 1, 1, geometry, table, count), f.c.CGetWSnede(0, 3), 1e-9) << type;
    }
}

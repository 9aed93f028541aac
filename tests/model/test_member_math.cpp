// Member math: fixed-end forces of the member-load kinds and the element stiffness.
#include "model/OswStiffness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTol = 1e-9;

void ExpectEnd6(const TMemberEnd6& got, const TMemberEnd6& want, const char* name)
{
    EXPECT_NEAR(got.N1, want.N1, kTol) << name;
    EXPECT_NEAR(got.N2, want.N2, kTol) << name;
    EXPECT_NEAR(got.D1, want.D1, kTol) << name;
    EXPECT_NEAR(got.D2, want.D2, kTol) << name;
    EXPECT_NEAR(got.T1, want.T1, kTol) << name;
    EXPECT_NEAR(got.T2, want.T2, kTol) << name;
}

}  // namespace

TEST(MemberMath, FixedEndForcesOfTheLoadKinds)
{
    const double q = 3.0, L = 4.0, P = 5.0;
    struct Case {
        const char* name;
        int kind, type;
        double a, v1, b, v2, dX, dY;
        TMemberEnd6 want;
    };
    const double a = 0.25, ab = 0.75;  // point load place and its complement
    const Case cases[] = {
        {"uniform, rigid", 7, 1, 0, q, 1, q, L, 0, {0, 0, q * L / 2, q * L / 2, q * L * L / 12, -q * L * L / 12}},
        {"uniform, hinge at start", 7, 2, 0, q, 1, q, L, 0, {0, 0, 3 * q * L / 8, 5 * q * L / 8, 0, -q * L * L / 8}},
        {"uniform, hinge at end", 7, 3, 0, q, 1, q, L, 0, {0, 0, 5 * q * L / 8, 3 * q * L / 8, q * L * L / 8, 0}},
        {"uniform, both hinged", 7, 4, 0, q, 1, q, L, 0, {0, 0, q * L / 2, q * L / 2, 0, 0}},
        {"moment at start", 1, 1, 0, P, 0, 0, L, 0, {0, 0, 0, 0, P, 0}},
        {"moment at end", 1, 1, 1, P, 0, 0, L, 0, {0, 0, 0, 0, 0, P}},
        {"point across, rigid", 3, 1, a, P, 0, 0, L, 0,
         {0, 0, P * ab * ab * (1 + 2 * a), P * a * a * (1 + 2 * ab), P * a * L * ab * ab, -P * ab * L * a * a}},
        {"point along", 2, 1, a, P, 0, 0, L, 0, {P * ab, P * a, 0, 0, 0, 0}},
        {"uniform along", 6, 1, 0, q, 1, q, L, 0, {q * L / 2, q * L / 2, 0, 0, 0, 0}},
        // A vertical member (local x = global y): a global y force acts along it.
        {"global y point on vertical member", 5, 1, a, P, 0, 0, 0, L, {P * ab, P * a, 0, 0, 0, 0}},
        // Global x force on a vertical member acts along -local y.
        {"global x point on vertical member", 4, 4, a, P, 0, 0, 0, L, {0, 0, -P * ab, -P * a, 0, 0}},
        {"global y uniform on horizontal member", 9, 1, 0, q, 1, q, L, 0,
         {0, 0, q * L / 2, q * L / 2, q * L * L / 12, -q * L * L / 12}},
        {"kind outside 1..11", 12, 1, 0, q, 1, q, L, 0, {}},
    };
    for (const Case& c : cases)
        ExpectEnd6(MemberLoadPrimaryForces(c.kind, c.a, c.v1, c.b, c.v2, c.type, c.dX, c.dY), c.want, c.name);
}

TEST(MemberMath, ProjectedLoadsUseTheMemberLength)
{
    // An inclined member 3-4-5: a global y load per horizontal length (kind 11) is |c| times the
    // load per member length (kind 9); a global x load per vertical length (kind 10) |s| times kind 8.
    const double dX = 3.0, dY = 4.0, q = 2.0;
    const TMemberEnd6 k9 = MemberLoadPrimaryForces(9, 0, q * 0.6, 1, q * 0.6, 1, dX, dY);
    const TMemberEnd6 k11 = MemberLoadPrimaryForces(11, 0, q, 1, q, 1, dX, dY);
    ExpectEnd6(k11, k9, "kind 11");
    const TMemberEnd6 k8 = MemberLoadPrimaryForces(8, 0, q * 0.8, 1, q * 0.8, 1, dX, dY);
    const TMemberEnd6 k10 = MemberLoadPrimaryForces(10, 0, q, 1, q, 1, dX, dY);
    ExpectEnd6(k10, k8, "kind 10");
    // The total vertical force of kind 11 equals q times the horizontal projection.
    const double c = 0.6, s = 0.8;
    const double fy = s * (k11.N1 + k11.N2) + c * (k11.D1 + k11.D2);
    EXPECT_NEAR(fy, q * dX, kTol);
}

TEST(MemberMath, TrapezoidMatchesItsStatics)
{
    // Partial linearly varying load: the shears must carry the resultant and its moment.
    const double L = 5.0, a = 0.2, b = 0.7, P = 2.0, Q = 6.0;
    const TMemberEnd6 f = MemberLoadPrimaryForces(7, a, P, b, Q, 4, L, 0);
    const double len = (b - a) * L;
    const double R = (P + Q) / 2 * len;
    const double xc = a * L + len * (P + 2 * Q) / (3 * (P + Q));
    EXPECT_NEAR(f.D1 + f.D2, R, kTol);
    EXPECT_NEAR(f.D2 * L, R * xc, kTol);
    // Rigid: end moments of a triangle-free uniform part agree with the closed form for a = 0, b = 1.
    const TMemberEnd6 g = MemberLoadPrimaryForces(7, 0, 0, 1, Q, 1, L, 0);  // triangle rising to the end
    EXPECT_NEAR(g.T1, Q * L * L / 30, kTol);
    EXPECT_NEAR(g.T2, -Q * L * L / 20, kTol);
}

TEST(MemberMath, ElementStiffnessIsSymmetricAndRigidBodyFree)
{
    const double E = 2e8, A = 0.01, I = 1e-4, dX = 3.0, dY = 4.0;
    for (int type = 1; type <= 4; ++type) {
        double k[6][6];
        MemberStiffness(type, dX, dY, E, A, I, k);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                EXPECT_NEAR(k[i][j], k[j][i], 1e-6) << "type " << type;
        // A rigid translation and a rigid rotation about the start node give no forces.
        const double tr[6] = {1, 2, 0, 1, 2, 0};
        const double rot[6] = {0, 0, 1, -dY, dX, 1};
        for (int i = 0; i < 6; ++i) {
            double ft = 0, fr = 0;
            for (int j = 0; j < 6; ++j) {
                ft += k[i][j] * tr[j];
                fr += k[i][j] * rot[j];
            }
            EXPECT_NEAR(ft, 0.0, 1e-3) << "type " << type;
            if (type == 1) {
                EXPECT_NEAR(fr, 0.0, 1e-3) << "type " << type;
            }
        }
    }
    double k[6][6];
    MemberStiffness(1, 2.0, 0.0, E, A, I, k);
    EXPECT_NEAR(k[2][2], 4 * E * I / 2.0, 1e-6);
    EXPECT_NEAR(k[2][5], 2 * E * I / 2.0, 1e-6);
    EXPECT_NEAR(k[1][1], 12 * E * I / 8.0, 1e-6);
    EXPECT_NEAR(k[0][0], E * A / 2.0, 1e-3);
    MemberStiffness(2, 2.0, 0.0, E, A, I, k);
    EXPECT_NEAR(k[5][5], 3 * E * I / 2.0, 1e-6);
    EXPECT_NEAR(k[2][2], 0.0, 1e-9);
}

TEST(MemberMath, EndForcesFromDisplacements)
{
    const double E = 2e8, A = 0.01, I = 1e-4, L = 2.0;
    const double us[3] = {0, 0, 0};
    const double ue[3] = {1e-3, 0, 0};  // elongation
    const TMemberEnd6 n = MemberEndForces(1, L, 0, E, A, I, us, ue);
    EXPECT_NEAR(n.N2, E * A * 1e-3 / L, 1e-6);
    EXPECT_NEAR(n.N1, -n.N2, 1e-9);
    const double ur[3] = {0, 0, 1e-3};  // end rotation only
    const TMemberEnd6 r = MemberEndForces(1, L, 0, E, A, I, us, ur);
    EXPECT_NEAR(r.T2, 4 * E * I / L * 1e-3, 1e-6);
    EXPECT_NEAR(r.T1, 2 * E * I / L * 1e-3, 1e-6);
    EXPECT_NEAR(r.D1, (r.T1 + r.T2) / L, 1e-9);
    EXPECT_NEAR(r.D2, -r.D1, 1e-9);
    const TMemberEnd6 h = MemberEndForces(4, L, 0, E, A, I, us, ur);
    EXPECT_EQ(h.T1, 0.0);
    EXPECT_EQ(h.D1, 0.0);
}

// Member math of the stiffness method (element stiffness, fixed-end forces, end forces).
#include "model/OswStiffness.h"

#include <cmath>

namespace {

// Kind 2: concentrated force along local x at place a.
void AddFxL(TMemberEnd6& f, double a, double P)
{
    // Places are fractions of the member length, so each end takes the share of the opposite lever
    // arm: P = 8 at a = 0.25 gives N1 = 6 and N2 = 2.
    f.N1 += (1.0 - a) * P;
    f.N2 += a * P;
}

// Kind 6: linearly varying load along local x from (a, P) to (b, Q).
void AddQxL(TMemberEnd6& f, double a, double P, double b, double Q, double L)
{
    // The load is split into a triangle of height P with its centroid at a + e and one of height Q
    // with its centroid at a + 2e. The factor 1.5 * e * L is half the loaded length, so each
    // product is a triangle's resultant times its lever arm.
    const double e = (b - a) / 3.0;
    f.N1 += 1.5 * e * L * ((1.0 - a - e) * P + (1.0 - a - 2.0 * e) * Q);
    f.N2 += 1.5 * e * L * ((a + e) * P + (a + 2.0 * e) * Q);
}

// Moves the end moments of a hinged end to the other end and balances them with shears.
void HingeCorrection(TMemberEnd6& f, int memberType, double L)
{
    // Releasing a fixed end carries half its moment, with opposite sign, to the other end. For P =
    // 8 at mid-span with L = 4 the fixed moments are 4 and -4; a hinge at the start makes them 0
    // and -6, and the shears go from 4 and 4 to 2.5 and 5.5.
    if (memberType == mcHingeStart) {
        f.T2 -= f.T1 / 2.0;
        f.T1 = 0.0;
    } else if (memberType == mcHingeEnd) {
        f.T1 -= f.T2 / 2.0;
        f.T2 = 0.0;
    }
    // This step also applies to a rigid member: the callers fill in the shears of a simply
    // supported member, and the end moments change them here.
    const double t = (f.T1 + f.T2) / L;
    f.D1 += t;
    f.D2 -= t;
}

// Kinds 1, 3 and 7 compute into a fresh record that gets the hinge correction before it is added.
void AddTz(TMemberEnd6& f, double a, double P, int memberType, double L)
{
    // The correction works on all moments in the record, so applying it to f itself would count
    // moments already there a second time.
    TMemberEnd6 g;
    const double ab = 1.0 - a;
    g.D1 = -P / L;
    g.D2 = P / L;
    if (memberType != mcHingeBoth) {
        g.T1 = -P * ab * (2.0 - 3.0 * ab);
        g.T2 = P * a * (3.0 * a - 2.0);
        HingeCorrection(g, memberType, L);
    }
    f.D1 += g.D1;
    f.D2 += g.D2;
    f.T1 += g.T1;
    f.T2 += g.T2;
}

// Starts from the simply supported shears and adds the fixed-end moments unless both ends are
// hinged. The moments at the two ends have opposite signs, T1 following the sign of P.
void AddFyL(TMemberEnd6& f, double a, double P, int memberType, double L)
{
    TMemberEnd6 g;
    const double ab = 1.0 - a;
    g.D1 = P * ab;
    g.D2 = P * a;
    if (memberType != mcHingeBoth) {
        g.T1 = P * (a * L) * ab * ab;
        g.T2 = -P * (ab * L) * a * a;
        HingeCorrection(g, memberType, L);
    }
    f.D1 += g.D1;
    f.D2 += g.D2;
    f.T1 += g.T1;
    f.T2 += g.T2;
}

// Kind 7: the trapezoid as a triangle of height P peaking at a and one of height Q peaking at b.
void AddQyL(TMemberEnd6& f, double a, double P, double b, double Q, int memberType, double L)
{
    TMemberEnd6 g;
    const double l = (b - a) * L;
    const double e = (b - a) / 3.0;
    const double ff = a + e;
    const double fb = 1.0 - ff;
    const double gg = a + 2.0 * e;
    const double gb = 1.0 - gg;
    g.D1 = (Q * gb + P * fb) * l / 2.0;
    g.D2 = (Q * gg + P * ff) * l / 2.0;
    if (memberType != mcHingeBoth) {
        // G and H are the resultants of the Q and P triangles, each times the product of its
        // centroid's distances to both ends. The terms in e2 and e3 below account for the spread
        // of the load around the centroid. For a uniform load of 6 over a full member with L = 2,
        // the end moments become 2 and -2 and the shears 6 each.
        const double G = (Q * l / 2.0) * gg * gb * L;
        const double H = (P * l / 2.0) * ff * fb * L;
        const double e2 = e * e;
        const double e3 = e2 * e;
        const double pg = gg * gb;
        const double pf = ff * fb;
        g.T1 = (gb - (3.0 * gb - 1.0) * e2 / (2.0 * pg) - e3 / (5.0 * pg)) * G +
               (fb - (3.0 * fb - 1.0) * e2 / (2.0 * pf) + e3 / (5.0 * pf)) * H;
        g.T2 = -(gg - (3.0 * gg - 1.0) * e2 / (2.0 * pg) + e3 / (5.0 * pg)) * G -
               (ff - (3.0 * ff - 1.0) * e2 / (2.0 * pf) - e3 / (5.0 * pf)) * H;
        HingeCorrection(g, memberType, L);
    }
    f.D1 += g.D1;
    f.D2 += g.D2;
    f.T1 += g.T1;
    f.T2 += g.T2;
}

}  // namespace

TMemberEnd6 MemberLoadPrimaryForces(int kind, double a, double P, double b, double Q, int memberType, double dX,
                                    double dY)
{
    // The helpers only add to the record, so a new TMemberEnd6 has to start with zero forces; an
    // unknown kind returns it unchanged. The member needs a length above zero, as c and s divide
    // by L.
    TMemberEnd6 f;
    const double L = std::sqrt(dX * dX + dY * dY);
    const double c = dX / L;
    const double s = dY / L;
    switch (kind) {
    case 1: AddTz(f, a, P, memberType, L); break;
    case 2: AddFxL(f, a, P); break;
    case 3: AddFyL(f, a, P, memberType, L); break;
    // Global loads are resolved into the member's axes, local y being local x turned from global x
    // towards global y. With dX = 3 and dY = 4, a global x load of 10 gives 6 along the member and
    // -8 across it.
    case 4:
        AddFxL(f, a, P * c);
        AddFyL(f, a, -P * s, memberType, L);
        break;
    case 5:
        AddFxL(f, a, P * s);
        AddFyL(f, a, P * c, memberType, L);
        break;
    case 6: AddQxL(f, a, P, b, Q, L); break;
    case 7: AddQyL(f, a, P, b, Q, memberType, L); break;
    case 8:
    case 10: {
        // The absolute value keeps the load's sign when the member's start and end are swapped; a
        // horizontal member has no y projection and gets no load.
        const double k = kind == 10 ? std::fabs(s) : 1.0;  // y projection made per member length
        AddQxL(f, a, k * P * c, b, k * Q * c, L);
        AddQyL(f, a, -k * P * s, b, -k * Q * s, memberType, L);
        break;
    }
    case 9:
    case 11: {
        const double k = kind == 11 ? std::fabs(c) : 1.0;  // x projection made per member length
        AddQxL(f, a, k * P * s, b, k * Q * s, L);
        AddQyL(f, a, k * P * c, b, k * Q * c, memberType, L);
        break;
    }
    default: break;
    }
    return f;
}

// Builds the matrix in global axes, ordered x, y, rotation at the start and then at the end. Each
// part is a factor times the product of a vector with itself, which keeps k symmetric. The first
// loop overwrites all of k, so the caller need not clear it.
void MemberStiffness(int memberType, double dX, double dY, double E, double A, double I, double k[6][6])
{
    const double L2 = dX * dX + dY * dY;
    const double L = std::sqrt(L2);
    // u holds the undivided dX and dY, so the factor is E * A / L divided by a further L squared.
    const double ka = E * A / (L2 * L);
    const double u[6] = {dX, dY, 0.0, -dX, -dY, 0.0};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            k[i][j] = ka * u[i] * u[j];
    // Types outside this range keep only the axial part, so their rotation rows and columns stay
    // zero. The test relies on the order of the type constants.
    if (memberType < mcRigid || memberType > mcHingeEnd)
        return;
    const double kb = 12.0 * E * I / (L2 * L2 * L);
    const double h = -L2 / 2.0;
    double w[6];
    // A hinge halves the translation terms, turning 12EI/L^3 into 3EI/L^3, and a zero at its
    // rotation uncouples that end.
    switch (memberType) {
    case mcRigid: w[0] = dY; w[1] = -dX; w[2] = h; w[3] = -dY; w[4] = dX; w[5] = h; break;
    case mcHingeStart: w[0] = dY / 2; w[1] = -dX / 2; w[2] = 0.0; w[3] = -dY / 2; w[4] = dX / 2; w[5] = h; break;
    default: w[0] = dY / 2; w[1] = -dX / 2; w[2] = h; w[3] = -dY / 2; w[4] = dX / 2; w[5] = 0.0; break;
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            k[i][j] += kb * w[i] * w[j];
    // The product alone gives 3EI/L in all four rotation terms; adding and subtracting EI/L makes
    // the usual 4EI/L and 2EI/L.
    if (memberType == mcRigid) {
        const double kr = E * I / L;
        k[2][2] += kr;
        k[2][5] -= kr;
        k[5][2] -= kr;
        k[5][5] += kr;
    }
}

// Gives only the forces caused by the end displacements, which are in global axes; loads on the
// member itself do not enter.
TMemberEnd6 MemberEndForces(int memberType, double dX, double dY, double E, double A, double I, const double us[3],
                            const double ue[3])
{
    TMemberEnd6 f;
    const double L2 = dX * dX + dY * dY;
    const double L = std::sqrt(L2);
    const double dux = ue[0] - us[0];
    const double duy = ue[1] - us[1];
    // The bracket divided by L is the elongation, so N2 is positive when the member stretches.
    f.N2 = E * A / L2 * (dux * dX + duy * dY);
    f.N1 = -f.N2;
    if (memberType < mcRigid || memberType > mcHingeEnd)
        return f;
    const double k1 = 2.0 * E * I / L;
    const double k2 = 1.5 * k1;
    // Moments depend on end rotations relative to the chord: when ps, pe and psi are equal the
    // member turns as a whole and every moment is zero.
    const double psi = (duy * dX - dux * dY) / L2;  // chord rotation
    const double ps = us[2];
    const double pe = ue[2];
    switch (memberType) {
    case mcRigid:
        f.T1 = k1 * (2.0 * ps + pe - 3.0 * psi);
        f.T2 = k1 * (2.0 * pe + ps - 3.0 * psi);
        f.D1 = k1 * (3.0 * ps + 3.0 * pe - 6.0 * psi) / L;
        break;
    case mcHingeStart:
        // The rotation at the hinged start is not used and T1 stays zero; the stiffness is 3EI/L
        // instead of 4EI/L.
        f.T2 = k2 * (pe - psi);
        f.D1 = f.T2 / L;
        break;
    default:
        f.T1 = k2 * (ps - psi);
        f.D1 = f.T1 / L;
        break;
    }
    f.D2 = -f.D1;
    return f;
}

// Member result detail by exact integration of the member loads between the end forces.
#include "model/OswMemberDetail.h"

#include "library/base/VekLib.h"
#include "model/OswLoadEvents.h"
#include "model/OswProfileLibrary.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Computes the internal forces and displacements of one member by integrating its loads as
// polynomials, segment by segment between load events. The bending pass gives shear, moment,
// rotation and deflection, and the axial pass gives the normal force. The results go into the
// model's section table, from which the extremes and the values at a single place are then read.
// That table is shared state: a following calculation replaces its contents.
constexpr double kSectionTolerance = 1e-8;

enum TSnedeColumn { scPlace = 0, scShear = 1, scMoment = 2, scRotation = 3, scRelative = 4, scDeflection = 5, scNormal = 6 };

}  // namespace

void CalcMemberDetailed(TConstruction* model, int loadNum, int member, int N, double& stress, double& relDefl,
                        int& stressSection, int& deflSection)
{
    if (!model)
        return;
    TConstruction& c = *model;
    N = std::clamp(N, 1, kMaxWSnedeRow);

    const auto list = LoadList(c, loadNum);
    const int ns = c.CGetMemberStartNode(member);
    const int ne = c.CGetMemberEndNode(member);
    const double dx = c.CGetNodeX(ne) - c.CGetNodeX(ns);
    const double dy = c.CGetNodeY(ne) - c.CGetNodeY(ns);
    const double L = std::sqrt(dx * dx + dy * dy);
    // Everything below divides by L; this form also stops on a NaN length. The output arguments
    // then keep the values the caller gave them.
    if (!(L > 0.0))
        return;
    const double cs = dx / L;
    const double sn = dy / L;
    const double D1 = c.CGetLMemForceD1(loadNum, member);
    const double T1 = c.CGetLMemForceT1(loadNum, member);
    const double N1 = c.CGetLMemForceN1(loadNum, member);
    const double EI = c.CGetMemberE(member) * c.CGetMemberI(member);
    const int type = c.CGetMemberType(member);
    // With a hinge at the start the node's rotation is not that of the member, so the integration
    // starts from 0 and the true slope is recovered afterwards from the end deflection.
    const double phi1 = (type == mtHingeStart || type == mtHingeBoth) ? 0.0 : c.CGetDisplacement(loadNum, 3 * ns);
    auto transverse = [&](int node) {
        // Each node has three displacements, x, y and rotation at 3n-2, 3n-1 and 3n. This projects
        // the first two on the member's transverse direction.
        return (-c.CGetDisplacement(loadNum, 3 * node - 2) * dy + c.CGetDisplacement(loadNum, 3 * node - 1) * dx) / L;
    };
    const double vStart = transverse(ns);
    const double vEnd = transverse(ne);

    // Section values are gathered in doubles and stored once at the end.
    std::vector<double> sec[7];
    for (auto& col : sec)
        col.assign(N + 1, 0.0);
    for (int k = 0; k <= N; ++k)
        sec[scPlace][k] = static_cast<double>(k) / N;

    // Bending pass.
    TMemberLoadLists loads;
    std::vector<TLoadEvent> t;
    CollectTransverseLoads(c, member, list, cs, sn, loads);
    // The end forces are passed as 0 because the last row only closes the last segment; its values
    // are never applied.
    int S = BuildEventTable(loads, D1, T1, 0.0, 0.0, t);
    {
        const double rEI = EI != 0.0 ? 1.0 / EI : 0.0;  // a member without stiffness gets no deformation
        double V = -t[0].F, M = -t[0].M, q = t[0].q, s = t[0].s, phi = phi1, w = vStart;
        int k = 0;
        for (int i = 1; i <= S; ++i) {
            const double x0 = t[i - 1].x;
            const double d = t[i].x - x0;
            // Coefficients run by ascending power of the fraction x within the segment, so each
            // integration brings in a factor L. With V = 6, M = 0, q = 3, s = 0 and L = 4, a is 6
            // - 12x and b is -24x + 24x^2. Halfway the shear is 0 and the moment -6, stored as 6
            // after the sign change below.
            const std::array<double, 6> a{V, -q * L, -0.5 * s * L, 0, 0, 0};
            const std::array<double, 6> b{M, -a[0] * L, -a[1] * L / 2, -a[2] * L / 3, 0, 0};
            const std::array<double, 6> cc{phi, b[0] * L * rEI, b[1] * L * rEI / 2, b[2] * L * rEI / 3, b[3] * L * rEI / 4, 0};
            const std::array<double, 6> e{w, cc[0] * L, cc[1] * L / 2, cc[2] * L / 3, cc[3] * L / 4, cc[4] * L / 5};
            // A section that falls on an event takes the value just before the jump. The tolerance
            // keeps rounding in k / N from moving it into the next segment.
            while (k <= N && sec[scPlace][k] <= t[i].x + kSectionTolerance) {
                const double x = sec[scPlace][k] - x0;
                sec[scShear][k] = VekCalcPol(a, x);
                sec[scMoment][k] = VekCalcPol(b, x);
                sec[scRotation][k] = VekCalcPol(cc, x);
                sec[scDeflection][k] = VekCalcPol(e, x);
                ++k;
            }
            if (i < S) {
                V = VekCalcPol(a, d) - t[i].F;
                M = VekCalcPol(b, d) - t[i].M;
                phi = VekCalcPol(cc, d);
                w = VekCalcPol(e, d);
                // The intensity must be advanced with the old slope, so s is updated after q.
                q = q + t[i].q + s * d;
                s = s + t[i].s;
            }
        }
    }
    if (type == mtHingeStart || type == mtHingeBoth) {
        // Turns the member about its start until its end meets the end node. With a computed
        // 0.010, a node at 0.004 and L = 3, delta is 0.002, which takes 0.003 off the deflection
        // halfway.
        const double delta = (sec[scDeflection][N] - vEnd) / L;
        for (int k = 0; k <= N; ++k) {
            sec[scRotation][k] -= delta;
            sec[scDeflection][k] -= delta * sec[scPlace][k] * L;
        }
    }
    for (int k = 0; k <= N; ++k) {
        // What remains after subtracting the straight line between the two end deflections.
        sec[scRelative][k] = sec[scDeflection][k] - (vStart + (vEnd - vStart) * sec[scPlace][k]);
        // The sign is changed only now, since the rotation was integrated from the moment with its
        // internal sign.
        sec[scMoment][k] = -sec[scMoment][k];
    }

    // Axial pass.
    CollectAxialLoads(c, member, list, cs, sn, loads);
    S = BuildEventTable(loads, N1, 0.0, 0.0, 0.0, t);
    {
        double Nf = -t[0].F, q = t[0].q, s = t[0].s;
        int k = 0;
        for (int i = 1; i <= S; ++i) {
            const double x0 = t[i - 1].x;
            const double d = t[i].x - x0;
            // The same scheme as for shear, without the further integrations.
            const std::array<double, 6> p{Nf, -q * L, -0.5 * s * L, 0, 0, 0};
            while (k <= N && sec[scPlace][k] <= t[i].x + kSectionTolerance) {
                sec[scNormal][k] = VekCalcPol(p, sec[scPlace][k] - x0);
                ++k;
            }
            if (i < S) {
                Nf = VekCalcPol(p, d) - t[i].F;
                q = q + t[i].q + s * d;
                s = s + t[i].s;
            }
        }
    }

    c.CClearWSnedes(N);
    for (int k = 0; k <= N; ++k)
        for (int col = 1; col < 7; ++col)
            c.CSetWSnede(k, col, sec[col][k]);

    // Largest stress and relative deflection, read back as the table holds them.
    const double W = c.CGetMemberW(member);
    const double A = c.CGetMemberA(member);
    const bool known = W > 0.0 && A > 0.0;
    double maxStress = 0.0;
    int maxStressK = 0;
    double maxRel = std::fabs(c.CGetWSnede(0, scRelative));
    int maxRelK = 0;
    for (int k = 0; k <= N; ++k) {
        if (known) {
            const double n = c.CGetWSnede(k, scNormal);
            // Bending and normal stress are added as magnitudes, then given the sign of the normal
            // force. M = 30, W = 0.0005, n = -100 and A = 0.005 give -(60000 + 20000) = -80000.
            const double st = (n >= 0.0 ? 1.0 : -1.0) * (std::fabs(c.CGetWSnede(k, scMoment)) / W + std::fabs(n) / A);
            if (std::fabs(st) > std::fabs(maxStress)) {
                maxStress = st;
                maxStressK = k;
            }
        }
        const double r = std::fabs(c.CGetWSnede(k, scRelative));
        // A strict comparison keeps the first section when several share the maximum.
        if (r > maxRel) {
            maxRel = r;
            maxRelK = k;
        }
    }
    stress = known ? maxStress : 0.0;
    stressSection = known ? maxStressK : -1;
    relDefl = maxRel / L;
    deflSection = maxRelK;
}

namespace {

double MemberValueAt(TConstruction& c, int loadNum, int member, double place, int column)
{
    double result = 0.0;
    TConstruction* self = &c;
    try {
        // RestoreMPr follows on every way out of this function: after a failed lookup, after an
        // exception and after a normal result.
        if (gpProfileLibrary && !gpProfileLibrary->GenerateProfileNrs(c, true)) {
            gpProfileLibrary->RestoreMPr(c);
            return 0.0;
        }
        const int N = std::clamp(gnDrawStepsPerMember, 1, kMaxWSnedeRow - 1);
        double stress = 0, rel = 0;
        int ks = 0, kd = 0;
        CalcMemberDetailed(self, loadNum, member, N, stress, rel, ks, kd);
        int i = 0;
        // Finds the first section beyond place. A place before the first section takes the first
        // value, and one at or past the last section takes the last value.
        while (i <= N && !(c.CGetWSnede(i, scPlace) > place))
            ++i;
        if (i == 0)
            result = c.CGetWSnede(0, column);
        else if (i > N)
            result = c.CGetWSnede(N, column);
        else {
            const double p0 = c.CGetWSnede(i - 1, scPlace), p1 = c.CGetWSnede(i, scPlace);
            const double v0 = c.CGetWSnede(i - 1, column), v1 = c.CGetWSnede(i, column);
            // With sections at 0.25 and 0.5 holding 10 and 20, place 0.3 gives 10 + 10 * 0.05 /
            // 0.25 = 12. A jump between two sections is thereby spread over the interval.
            result = v0 + (v1 - v0) * (place - p0) / (p1 - p0);
        }
    } catch (...) {
        if (gpProfileLibrary)
            gpProfileLibrary->RestoreMPr(c);
        throw;
    }
    if (gpProfileLibrary)
        gpProfileLibrary->RestoreMPr(c);
    return result;
}

}  // namespace

double GetMemberM(TConstruction& model, int loadNum, int member, double place)
{
    return MemberValueAt(model, loadNum, member, place, scMoment);
}

double GetMemberD(TConstruction& model, int loadNum, int member, double place)
{
    return MemberValueAt(model, loadNum, member, place, scShear);
}

double GetMemberN(TConstruction& model, int loadNum, int member, double place)
{
    return MemberValueAt(model, loadNum, member, place, scNormal);
}

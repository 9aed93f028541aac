// The world of the graphical input: input limits fitted about the frame or stepped by whole grid
// intervals, and the limit copy that the windows give their graph controls.
#include "model/TConstruction.h"

#include <cmath>

namespace {

// Computes the visible input limits, either fitted around all nodes or widened, narrowed and
// shifted by grid steps. Both public routes work on local values, pass them to SetLimitCopy for
// conversion to 6-byte reals, and write the header in ProbSpec only if that succeeds, so header
// and copy change together. A grid step that is zero, negative or not finite switches off the grid
// arithmetic for its axis.
bool UsableStep(double g) { return std::isfinite(g) && g > 0; }

// Largest L + k g strictly below v (k whole).
double StepBelow(double L, double v, double g)
{
    // With L 0 and g 2, v 5 gives 4, and v 6 first gives 6, which is not strictly below and drops
    // to 4. The two corrections also absorb rounding in the division.
    double r = L + std::floor((v - L) / g) * g;
    if (r >= v) r -= g;
    if (r + g < v) r += g;
    return r;
}

// Smallest L + k g strictly above v (k whole).
double StepAbove(double L, double v, double g)
{
    double r = L + std::ceil((v - L) / g) * g;
    if (r <= v) r += g;
    if (r - g > v) r -= g;
    return r;
}

}  // namespace

bool TConstruction::SetLimitCopy(double x1, double x2, double y1, double y2)
{
    try {
        // All four conversions finish before the assignment, so a range error leaves the old copy
        // whole.
        limits_ = {Real48::FromDouble(x1), Real48::FromDouble(x2), Real48::FromDouble(y1), Real48::FromDouble(y2)};
        return true;
    } catch (const EModelRangeError&) {
        return false;
    }
}

void TConstruction::LimitsIncludeConstruction(double& dXMin, double& dXMax, double& dYMin, double& dYMax) const
{
    const int n = CGetNum(ikNode);
    if (n < 1) return;
    // Starts at node 2 because WorldFitConstruction has already seeded the four values with node
    // 1.
    for (int i = 2; i <= n; ++i) {
        dXMin = std::min(dXMin, CGetNodeX(i));
        dXMax = std::max(dXMax, CGetNodeX(i));
        dYMin = std::min(dYMin, CGetNodeY(i));
        dYMax = std::max(dYMax, CGetNodeY(i));
    }
    const TProbSpec& h = ProbSpec;
    if (UsableStep(h.dGridXStep)) {
        const double gx = h.dGridXStep;
        // Limits stay on the grid line pattern of the old ones, plus one spare interval. With old
        // limits 0 and 10, step 2 and nodes from 5 to 12, the lines found are 4 and 14 and the
        // result is 2 to 16.
        const double l1 = StepBelow(h.dGInputLimitX1, dXMin, gx), l2 = StepAbove(h.dGInputLimitX2, dXMax, gx);
        dXMin = l1 - gx;
        dXMax = l2 + gx;
    }
    if (UsableStep(h.dGridYStep)) {
        const double gy = h.dGridYStep;
        const double l3 = StepBelow(h.dGInputLimitY1, dYMin, gy), l4 = StepAbove(h.dGInputLimitY2, dYMax, gy);
        dYMin = l3 - gy;
        dYMax = l4 + gy;
    }
}

void TConstruction::WorldFitConstruction()
{
    if (CGetNum(ikNode) < 1) return;
    double x1 = CGetNodeX(1), x2 = x1, y1 = CGetNodeY(1), y2 = y1;
    LimitsIncludeConstruction(x1, x2, y1, y2);
    if (!SetLimitCopy(x1, x2, y1, y2)) return;
    ProbSpec.dGInputLimitX1 = x1;
    ProbSpec.dGInputLimitX2 = x2;
    ProbSpec.dGInputLimitY1 = y1;
    ProbSpec.dGInputLimitY2 = y2;
}

void TConstruction::WorldStepChange(int nType, int nSteps)
{
    const TProbSpec& h = ProbSpec;
    double x1 = h.dGInputLimitX1, x2 = h.dGInputLimitX2, y1 = h.dGInputLimitY1, y2 = h.dGInputLimitY2;
    const bool okX = UsableStep(h.dGridXStep), okY = UsableStep(h.dGridYStep);
    const double gx = okX ? nSteps * h.dGridXStep : 0.0;
    const double gy = okY ? nSteps * h.dGridYStep : 0.0;
    const double s = h.bDrawYAxisUp ? -1.0 : 1.0;
    // Negative nSteps narrows; the test refuses a step that would leave no width. From 0 to 10
    // with step 1, -4 gives 4 to 6, while -5 would give 5 to 5 and is ignored.
    if ((nType == 1 || nType == 3) && okX && x2 + gx > x1 - gx) {
        x1 -= gx;
        x2 += gx;
    }
    if ((nType == 2 || nType == 3) && okY && y2 + gy > y1 - gy) {
        y1 -= gy;
        y2 += gy;
    }
    switch (nType) {
    case 4: x1 -= gx, x2 -= gx; break;
    case 5: x1 += gx, x2 += gx; break;
    // With the Y axis drawn upward s is -1, so type 6 raises the limits and type 7 lowers them.
    case 6: y1 -= s * gy, y2 -= s * gy; break;
    case 7: y1 += s * gy, y2 += s * gy; break;
    default: break;
    }
    if (!SetLimitCopy(x1, x2, y1, y2)) return;
    ProbSpec.dGInputLimitX1 = x1;
    ProbSpec.dGInputLimitX2 = x2;
    ProbSpec.dGInputLimitY1 = y1;
    ProbSpec.dGInputLimitY2 = y2;
}

// Speed of the whole calculation of the largest frame the capacities allow, beside the bare
// LAPACK band solve (dpbsv) of the same stiffness matrix with the same right-hand sides.
#include "BenchRatio.h"
#include "LargestFrame.h"
#include "model/ConstructionTypes.h"
#include "model/OswCalculate.h"
#include "model/OswMessages.h"
#include "model/OswStiffness.h"
#include "model/TConstruction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

// Times the calculation of the frame and a LAPACK band solve, first separately and then
// alternately in one benchmark. AssembleForLapack turns the model into a band system once, before
// the timing starts, and TLapackSolve solves a new copy of it in each run. Failures end a separate
// benchmark with an exception, while in the alternating one the returned false makes
// MeasureAgainstBaseline skip with an error.
extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info);

namespace {

using largest::BuildLargestFrame;

// The band of the frame's stiffness matrix after the supports, in LAPACK's upper band storage.
struct TLapackSystem {
    int n = 0, kd = 0, nrhs = 18;
    std::vector<double> ab, b;
};

TLapackSystem AssembleForLapack(TConstruction& c)
{
    TLapackSystem s;
    int diff = 0;
    for (int m = 1; m <= c.CGetNum(ikMember); ++m)
        diff = std::max(diff, std::abs(c.CGetMemberStartNode(m) - c.CGetMemberEndNode(m)));
    s.n = 3 * c.CGetNum(ikNode);
    // Node n owns equations 3n-2 to 3n, so the furthest coupling runs from the first equation of
    // one end to the third of the other. The brace from node 1 to 92 gives 3 * 91 + 2 = 275, the
    // distance between equations 1 and 276.
    s.kd = 3 * diff + 2;
    const int ld = s.kd + 1;
    s.ab.assign(static_cast<size_t>(ld) * s.n, 0.0);
    // Takes equation numbers from 1 and is valid only for i <= j <= i + kd. The diagonal lies in
    // the last row of a column; at(1, 276) with kd 275 lands in row 0.
    auto at = [&](int i, int j) -> double& { return s.ab[static_cast<size_t>(j - 1) * ld + (s.kd + i - j)]; };
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        const int ns = c.CGetMemberStartNode(m), ne = c.CGetMemberEndNode(m), sec = c.CGetMemberProfileNr(m);
        double k[6][6];
        MemberStiffness(c.CGetMemberType(m), c.CGetNodeX(ne) - c.CGetNodeX(ns), c.CGetNodeY(ne) - c.CGetNodeY(ns),
                        c.CGetSectionE(sec), c.CGetSectionA(sec), c.CGetSectionI(sec), k);
        const int q[6] = {3 * ns - 2, 3 * ns - 1, 3 * ns, 3 * ne - 2, 3 * ne - 1, 3 * ne};
        // The test compares equation numbers, not i and j, so the upper triangle is also filled
        // correctly when a member's start node has the higher number.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                if (q[j] >= q[i])
                    at(q[i], q[j]) += k[i][j];
    }
    // Fixes all three equations of a supported node without reading the support type, which suits
    // a frame with clamped bases only. Clearing row and column together keeps the matrix
    // symmetric; the 1 must follow the loop, which clears the diagonal too.
    for (int i = 1; i <= c.CGetNum(ikSupport); ++i)
        for (int d = 0; d < 3; ++d) {
            const int eq = 3 * c.CGetSupportNode(i) - 2 + d;
            for (int j = std::max(1, eq - s.kd); j <= std::min(s.n, eq + s.kd); ++j)
                at(std::min(eq, j), std::max(eq, j)) = 0.0;
            at(eq, eq) = 1.0;
        }
    s.b.assign(static_cast<size_t>(s.n) * s.nrhs, 0.0);
    for (int l = 0; l < s.nrhs; ++l)
        for (int i = 1; i <= s.n; ++i)
            s.b[static_cast<size_t>(l) * s.n + i - 1] = std::sin(i + l);
    return s;
}

void BM_Calculation(benchmark::State& state)
{
    static TConstruction model;
    BuildLargestFrame(model);
    TOswNullMessages messages;
    for (auto _ : state) {
        Calculate(model, messages);
        if (!model.CGetProjectCalculated())
            throw std::runtime_error("the largest frame did not calculate");
    }
}
BENCHMARK(BM_Calculation)->Unit(benchmark::kMillisecond);

// One bare LAPACK solve of a copy of the system; false when dpbsv fails.
class TLapackSolve {
public:
    // The sizes are read from sys, so sys must stay declared before ab and b: members are
    // initialised in order of declaration.
    explicit TLapackSolve(TConstruction& c) : sys(AssembleForLapack(c)), ab(sys.ab.size()), b(sys.b.size()) {}
    bool operator()()
    {
        // dpbsv overwrites the matrix with its Cholesky factor and the right-hand sides with the
        // solution, so each run needs both restored. The copying counts in the measured time.
        std::memcpy(ab.data(), sys.ab.data(), ab.size() * sizeof(double));
        std::memcpy(b.data(), sys.b.data(), b.size() * sizeof(double));
        const int ldab = sys.kd + 1;
        int info = 0;
        dpbsv_("U", &sys.n, &sys.kd, &sys.nrhs, ab.data(), &ldab, b.data(), &sys.n, &info);
        benchmark::DoNotOptimize(b.data());
        return info == 0;
    }

private:
    const TLapackSystem sys;
    std::vector<double> ab, b;
};

void BM_LapackDpbsv(benchmark::State& state)
{
    static TConstruction model;
    BuildLargestFrame(model);
    TLapackSolve solve(model);
    for (auto _ : state)
        if (!solve())
            throw std::runtime_error("dpbsv failed");
}
BENCHMARK(BM_LapackDpbsv)->Unit(benchmark::kMillisecond);

// The whole calculation against the bare band solve, alternately in one run: the ratio of the two.
void BM_CalculationAgainstDpbsv(benchmark::State& state)
{
    static TConstruction model;
    BuildLargestFrame(model);
    // Assembled before the first Calculate and outside the timing. MeasureAgainstBaseline takes
    // the solver by value, so the runs work on a copy of its own buffers.
    TLapackSolve solve(model);
    TOswNullMessages messages;
    MeasureAgainstBaseline(
        state, "calculation", "dpbsv",
        [&] {
            Calculate(model, messages);
            return model.CGetProjectCalculated();
        },
        solve);
}
BENCHMARK(BM_CalculationAgainstDpbsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

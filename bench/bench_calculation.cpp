// Speed of the whole calculation of the largest frame the capacities allow, beside the bare
// LAPACK band solve (dpbsv) of the same stiffness matrix with the same right-hand sides.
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

extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info);

namespace {

constexpr int kCols = 15;   // nodes per level
constexpr int kLevels = 10;  // 150 nodes
constexpr double kBay = 5.0, kStorey = 3.5;

int NodeOf(int level, int col) { return level * kCols + col + 1; }

template <class Fn>
int Add(TConstruction& c, TItemKind kind, Fn fill)
{
    const int i = c.CGetNum(kind) + 1;
    c.CSetNum(kind, i);
    fill(i);
    return i;
}

// 150 nodes, 250 members (135 columns, 114 beams, one brace between nodes 91 apart, so the half
// bandwidth is the largest allowed), 15 clamped bases, 300 member loads, 9 cases, 9 combinations.
void BuildLargestFrame(TConstruction& c)
{
    c.CFrameInit();
    auto section = [&](double E, double A, double I, double W) {
        Add(c, ikSection, [&](int i) {
            c.CSetSectionE(i, E);
            c.CSetSectionA(i, A);
            c.CSetSectionI(i, I);
            c.CSetSectionW(i, W);
        });
    };
    section(2.1e8, 1.49e-2, 2.52e-4, 1.68e-3);  // columns
    section(2.1e8, 1.16e-2, 1.94e-4, 1.16e-3);  // beams
    section(2.1e8, 2.0e-3, 1.0e-6, 1.0e-5);     // brace
    for (int level = 0; level < kLevels; ++level)
        for (int col = 0; col < kCols; ++col)
            Add(c, ikNode, [&](int i) {
                c.CSetNodeX(i, col * kBay);
                c.CSetNodeY(i, level * kStorey);
            });
    auto member = [&](int s, int e, int type, int sec) {
        return Add(c, ikMember, [&](int i) {
            c.CSetMemberStartNode(i, s);
            c.CSetMemberEndNode(i, e);
            c.CSetMemberType(i, type);
            c.CSetMemberProfileNr(i, sec);
        });
    };
    for (int level = 0; level + 1 < kLevels; ++level)
        for (int col = 0; col < kCols; ++col)
            member(NodeOf(level, col), NodeOf(level + 1, col), 1, 1);
    std::vector<int> beams;
    for (int level = 1; level < kLevels && static_cast<int>(beams.size()) < 114; ++level)
        for (int col = 0; col + 1 < kCols && static_cast<int>(beams.size()) < 114; ++col)
            beams.push_back(member(NodeOf(level, col), NodeOf(level, col + 1), col % 5 == 4 ? 3 : 1, 2));
    member(1, 92, 4, 3);
    for (int col = 0; col < kCols; ++col)
        Add(c, ikSupport, [&](int i) {
            c.CSetSupportNode(i, NodeOf(0, col));
            c.CSetSupportType(i, 4);
        });
    c.CSetNum(ikLoadCase, 9);
    const int kinds[] = {7, 9, 3, 5, 11, 1, 8, 2, 6};
    for (int j = 0; j < 300; ++j)
        Add(c, ikMemberLoad, [&](int i) {
            const int kind = kinds[j % 9];
            c.CSetMemberLoadLCase(i, j % 9 + 1);
            c.CSetMemberLoadMember(i, beams[j % beams.size()]);
            c.CSetMemberLoadType(i, kind);
            const bool dist = kind >= 6;
            c.CSetMemberLoadPlace1(i, dist ? 0.1 : 0.3 + 0.05 * (j % 7));
            c.CSetMemberLoadValue1(i, -5.0 - j % 11);
            c.CSetMemberLoadPlace2(i, dist ? 0.9 : 0.0);
            c.CSetMemberLoadValue2(i, dist ? -8.0 - j % 5 : 0.0);
        });
    for (int level = 1; level < kLevels; ++level)
        Add(c, ikNodeLoad, [&](int i) {
            c.CSetNodeLoadLCase(i, level);
            c.CSetNodeLoadNode(i, NodeOf(level, 0));
            c.CSetNodeLoadType(i, 1);
            c.CSetNodeLoadValue(i, 10.0 * level);
        });
    c.CSetNum(ikLoadCombination, 9);
    for (int k = 1; k <= 9; ++k)
        for (int j = 1; j <= 9; ++j)
            c.CSetLoadingCombinationFactor(k, j, (j == k || j == 1) ? 1.35 : (j + k) % 3 == 0 ? 1.5 : 0.0);
}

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
    s.kd = 3 * diff + 2;
    const int ld = s.kd + 1;
    s.ab.assign(static_cast<size_t>(ld) * s.n, 0.0);
    auto at = [&](int i, int j) -> double& { return s.ab[static_cast<size_t>(j - 1) * ld + (s.kd + i - j)]; };
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        const int ns = c.CGetMemberStartNode(m), ne = c.CGetMemberEndNode(m), sec = c.CGetMemberProfileNr(m);
        double k[6][6];
        MemberStiffness(c.CGetMemberType(m), c.CGetNodeX(ne) - c.CGetNodeX(ns), c.CGetNodeY(ne) - c.CGetNodeY(ns),
                        c.CGetSectionE(sec), c.CGetSectionA(sec), c.CGetSectionI(sec), k);
        const int q[6] = {3 * ns - 2, 3 * ns - 1, 3 * ns, 3 * ne - 2, 3 * ne - 1, 3 * ne};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                if (q[j] >= q[i])
                    at(q[i], q[j]) += k[i][j];
    }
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

void BM_LapackDpbsv(benchmark::State& state)
{
    static TConstruction model;
    BuildLargestFrame(model);
    const TLapackSystem sys = AssembleForLapack(model);
    std::vector<double> ab(sys.ab.size()), b(sys.b.size());
    const int ldab = sys.kd + 1;
    for (auto _ : state) {
        std::memcpy(ab.data(), sys.ab.data(), ab.size() * sizeof(double));
        std::memcpy(b.data(), sys.b.data(), b.size() * sizeof(double));
        int info = 0;
        dpbsv_("U", &sys.n, &sys.kd, &sys.nrhs, ab.data(), &ldab, b.data(), &sys.n, &info);
        if (info != 0)
            throw std::runtime_error("dpbsv failed");
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_LapackDpbsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

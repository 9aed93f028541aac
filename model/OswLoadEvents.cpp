// Member loads as sorted, merged event tables along a member.
#include "model/OswLoadEvents.h"

#include "model/TConstruction.h"

#include <cmath>

namespace {
// Turns the member loads stored in the model into rows that can be integrated from the start of a
// member to its end. A load number is first resolved into cases with factors, the collectors use
// that list to split the member's loads into local components, and the table builder sorts and
// merges these with the end forces. The output objects belong to the caller and are emptied at the
// start of a call.
constexpr double kSamePlace = 1e-8;
}

std::vector<std::pair<int, double>> LoadList(TConstruction& model, int loadNum)
{
    std::vector<std::pair<int, double>> list;
    const int nCases = model.CGetNum(ikLoadCase);
    if (loadNum <= nCases) {
        list.emplace_back(loadNum, 1.0);
        return list;
    }
    // Combinations are numbered after the capacity for cases, not after the current count: with
    // room for 20 cases, load number 22 is combination 2 even when only 3 cases exist.
    const int comb = loadNum - model.CGetMaxNum(ikLoadCase);
    for (int j = 1; j <= nCases; ++j) {
        const double f = model.CGetLoadingCombinationFactor(comb, j);
        if (f != 0.0)
            list.emplace_back(j, f);
    }
    return list;
}

namespace {

// Walks the member loads of a member that belong to the load list; fn(kind, a, P, b, Q).
template <class Fn>
void ForMemberLoads(TConstruction& model, int member, const std::vector<std::pair<int, double>>& list,
                    const std::vector<int>* candidates, Fn fn)
{
    const int n = candidates ? static_cast<int>(candidates->size()) : model.CGetNum(ikMemberLoad);
    for (int idx = 0; idx < n; ++idx) {
        // Load numbers start at 1, hence idx + 1 in a full scan. A candidate that belongs to
        // another member is still dropped by the check below.
        const int j = candidates ? (*candidates)[idx] : idx + 1;
        if (model.CGetMemberLoadMember(j) != member)
            continue;
        const int lc = model.CGetMemberLoadLCase(j);
        for (const auto& [cs, factor] : list) {
            if (cs != lc)
                continue;
            fn(model.CGetMemberLoadType(j), model.CGetMemberLoadPlace1(j), model.CGetMemberLoadValue1(j) * factor,
               model.CGetMemberLoadPlace2(j), model.CGetMemberLoadValue2(j) * factor);
        }
    }
}

}  // namespace

void CollectTransverseLoads(TConstruction& model, int member, const std::vector<std::pair<int, double>>& list,
                            double c, double s, TMemberLoadLists& out, const std::vector<int>* candidates)
{
    out.Clear();
    ForMemberLoads(model, member, list, candidates, [&](int kind, double a, double P, double b, double Q) {
        switch (kind) {
        case 1: out.moments.emplace_back(a, P); break;
        case 3: out.points.emplace_back(a, P); break;
        case 4: out.points.emplace_back(a, -s * P); break;
        case 5: out.points.emplace_back(a, c * P); break;
        case 7: out.distributed.push_back({a, P, b, Q}); break;
        case 8: out.distributed.push_back({a, -s * P, b, -s * Q}); break;
        case 9: out.distributed.push_back({a, c * P, b, c * Q}); break;
        // Kinds 10 and 11 carry one more |s| or |c| than 8 and 9, which turns a load per projected
        // length into one per member length. With c = 0.6, s = 0.8 and P = 10, kind 8 gives -8 and
        // kind 10 gives -0.8 * 0.8 * 10 = -6.4.
        case 10: out.distributed.push_back({a, -s * std::fabs(s) * P, b, -s * std::fabs(s) * Q}); break;
        case 11: out.distributed.push_back({a, c * std::fabs(c) * P, b, c * std::fabs(c) * Q}); break;
        default: break;  // along the member, or not a kind
        }
    });
}

void CollectAxialLoads(TConstruction& model, int member, const std::vector<std::pair<int, double>>& list, double c,
                       double s, TMemberLoadLists& out, const std::vector<int>* candidates)
{
    out.Clear();
    ForMemberLoads(model, member, list, candidates, [&](int kind, double a, double P, double b, double Q) {
        switch (kind) {
        case 2: out.points.emplace_back(a, P); break;
        case 4: out.points.emplace_back(a, c * P); break;
        case 5: out.points.emplace_back(a, s * P); break;
        case 6: out.distributed.push_back({a, P, b, Q}); break;
        case 8: out.distributed.push_back({a, c * P, b, c * Q}); break;
        case 9: out.distributed.push_back({a, s * P, b, s * Q}); break;
        case 10: out.distributed.push_back({a, std::fabs(s) * c * P, b, std::fabs(s) * c * Q}); break;
        case 11: out.distributed.push_back({a, std::fabs(c) * s * P, b, std::fabs(c) * s * Q}); break;
        default: break;  // across the member, or not a kind
        }
    });
}

std::vector<std::vector<int>> MemberLoadsByMember(TConstruction& model)
{
    // The extra entry makes the index equal to the member number; entry 0 stays empty, and a load
    // whose member number is out of range is left out.
    std::vector<std::vector<int>> byMember(static_cast<std::size_t>(model.CGetNum(ikMember)) + 1);
    for (int j = 1; j <= model.CGetNum(ikMemberLoad); ++j) {
        const int m = model.CGetMemberLoadMember(j);
        if (m >= 1 && m < static_cast<int>(byMember.size()))
            byMember[m].push_back(j);
    }
    return byMember;
}

int BuildEventTable(const TMemberLoadLists& loads, double F0, double M0, double F1, double M1,
                    std::vector<TLoadEvent>& table)
{
    table.clear();
    table.push_back({0.0, F0, M0, 0.0, 0.0});
    for (const auto& [x, f] : loads.points)
        table.push_back({x, f, 0.0, 0.0, 0.0});
    for (const auto& [x, m] : loads.moments)
        table.push_back({x, 0.0, m, 0.0, 0.0});
    for (const auto& d : loads.distributed) {
        // The load starts at a with a jump P and ends at b with -Q and the opposite slope, so the
        // running intensity returns to zero. For P = 2, Q = 6 from 0.25 to 0.75 the slope is 8,
        // and 2 + 8 * 0.5 - 6 = 0.
        const double slope = (d.Q - d.P) / (d.b - d.a);
        table.push_back({d.a, 0.0, 0.0, d.P, slope});
        table.push_back({d.b, 0.0, 0.0, -d.Q, -slope});
    }
    const int nE = static_cast<int>(table.size());  // index of the end row
    // Selection sort of the load rows by place; the first of equal places is taken.
    for (int p = 1; p <= nE - 2; ++p) {
        int best = p;
        for (int k = p + 1; k <= nE - 1; ++k)
            if (table[k].x < table[best].x)
                best = k;
        if (best != p)
            std::swap(table[p], table[best]);
    }
    // Added after the sort so that a load at place 1 cannot end up behind it.
    table.push_back({1.0, F1, M1, 0.0, 0.0});
    int j = 0;
    for (int k = 1; k <= nE; ++k) {
        // The comparison is with the kept row j, and j never passes k, so the merge can work in
        // place. Loads at place 0 join the start forces in row 0.
        if (std::fabs(table[k].x - table[j].x) < kSamePlace) {
            table[j].F += table[k].F;
            table[j].M += table[k].M;
            table[j].q += table[k].q;
            table[j].s += table[k].s;
        } else {
            ++j;
            table[j] = table[k];
        }
    }
    table.resize(j + 1);
    return j;
}

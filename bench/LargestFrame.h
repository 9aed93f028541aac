// The largest frame the capacities allow, built in code for the calculation benchmarks.
#pragma once

#include "model/ConstructionTypes.h"
#include "model/TConstruction.h"

#include <vector>

namespace bench_frame {

// Builds a regular grid frame into a TConstruction through its setters. BuildLargestFrame adds
// sections and nodes before the members, and members before their loads, because later items refer
// to earlier ones by number. Add hands out those numbers, counting from 1, while NodeOf computes a
// node's number from its place in the grid, so the loop that adds the nodes must run in the order
// NodeOf assumes.
constexpr int kCols = 15;   // nodes per level
constexpr int kLevels = 10;  // 150 nodes
constexpr double kBay = 5.0, kStorey = 3.5;

inline int NodeOf(int level, int col) { return level * kCols + col + 1; }

// Raises the count before calling fill, so the new number already lies within the count when the
// setters use it.
template <class Fn>
inline int Add(TConstruction& c, TItemKind kind, Fn fill)
{
    const int i = c.CGetNum(kind) + 1;
    c.CSetNum(kind, i);
    fill(i);
    return i;
}

// 150 nodes, 250 members (135 columns, 114 beams, one brace between nodes 91 apart, so the half
// bandwidth is the largest allowed), 15 clamped bases, 300 member loads, 9 cases, 9 combinations.
inline void BuildLargestFrame(TConstruction& c)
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
    // The order of these three calls fixes the section numbers 1, 2 and 3 that the members refer
    // to.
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
    // A full level has 14 beams: levels 1 to 8 give 112, and level 9 adds two before the cap of
    // 114 stops both loops.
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
    // j % 9 picks both the load case and the kind, so the member loads of one case share one kind:
    // 7 in case 1, 6 in case 9. As 300 = 2 * 114 + 72, the first 72 beams carry three loads and
    // the others two.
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
    // The test for 1.35 comes first: combination 2 takes cases 1 and 2 at 1.35, although 2 + 1 is
    // divisible by 3, cases 4 and 7 at 1.5, and the rest at 0.
    for (int k = 1; k <= 9; ++k)
        for (int j = 1; j <= 9; ++j)
            c.CSetLoadingCombinationFactor(k, j, (j == k || j == 1) ? 1.35 : (j + k) % 3 == 0 ? 1.5 : 0.0);
}

}  // namespace bench_frame

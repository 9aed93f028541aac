// The tables behind TConstruction (private to the model's sources). Item tables are 1-based:
// entry 0 is unused, so an item number is its index.
#pragma once

#include "model/TConstruction.h"

#include <array>
#include <memory>

// The input items, load names and combination factors.
struct TItemTables {
    std::array<tNodeType, kMaxNodes + 1> nodes;
    std::array<tMemberType, kMaxMembers + 1> members;
    std::array<tProfileType, kMaxSections + 1> sections;
    std::array<tSupportType, kMaxSupports + 1> supports;
    std::array<tPrescDispType, kMaxPrescDisps + 1> prescDisps;
    std::array<tNodeLoadType, kMaxNodeLoads + 1> nodeLoads;
    std::array<tMemberLoadType, kMaxMemberLoads + 1> memberLoads;
    // Has the same bound as memberLoads, so one member load number can index both.
    std::array<tMemberLoadExtraType, kMaxMemberLoads + 1> extras;
    std::array<std::array<Real48, kMaxLoadCases + 1>, kMaxLoadCombinations + 1> factors;  // [combination][case]
    std::array<std::string, kMaxLoadNumbers + 1> loadNames;
    friend bool operator==(const TItemTables&, const TItemTables&) = default;
};

// Adds the results to the input tables. Keeping the inputs in the base lets them be copied and
// compared as a TItemTables, apart from the results, which hold unique_ptr members and so cannot
// be copied as a whole.
struct TConstruction::Tables : TItemTables {
    // Results by load number 1..18.
    std::array<std::array<Real48, kNumDisplacements + 1>, kMaxLoadNumbers + 1> displacements;
    // Indexed by load number first, then support number, like the displacements and prescribed
    // displacement forces around it.
    std::array<std::array<tSupportReactionType, kMaxSupports + 1>, kMaxLoadNumbers + 1> reactions;
    std::array<std::array<Real48, kMaxPrescDisps + 1>, kMaxLoadNumbers + 1> pdForces;
    std::array<std::array<Real48, 3>, kMaxLoadNumbers + 1> absMax;  // N, D, M
    // One separately owned block per load number; a null pointer means no block is allocated, so
    // test it before use.
    std::array<std::unique_ptr<MemberBlocks>, kMaxLoadNumbers + 1> memf;
    std::array<std::array<Real48, 6>, kMaxMemberLoads + 1> primFrc;  // N1, N2, D1, D2, T1, T2
    std::array<std::array<Real48, kNumWSnedeColumns>, kMaxWSnedeRow + 1> wsnede;

    // Zeroes just the three tables above that hold plain values by load number and item. The
    // extremes, member force blocks, primary forces and wsnede keep their content; Clear resets
    // those as well.
    void ClearResultsPerLoad()
    {
        for (auto& t : displacements)
            t.fill(Real48{});
        for (auto& t : reactions)
            t.fill(tSupportReactionType{});
        for (auto& t : pdForces)
            t.fill(Real48{});
    }

    void Clear()
    {
        nodes.fill(tNodeType{});
        members.fill(tMemberType{});
        sections.fill(tProfileType{});
        supports.fill(tSupportType{});
        prescDisps.fill(tPrescDispType{});
        nodeLoads.fill(tNodeLoadType{});
        memberLoads.fill(tMemberLoadType{});
        extras.fill(tMemberLoadExtraType{});
        for (auto& row : factors)
            row.fill(Real48{});
        for (auto& s : loadNames)
            s.clear();
        ClearResultsPerLoad();
        for (auto& a : absMax)
            a.fill(Real48{});
        // Frees the blocks instead of zeroing them, so pointers taken from memf dangle after this.
        for (auto& b : memf)
            b.reset();
        for (auto& p : primFrc)
            p.fill(Real48{});
        for (auto& r : wsnede)
            r.fill(Real48{});
    }
};

// Holds the input side alone: tables, item counts, limits and header. Results are not part of it.
// The counts array has one slot more than there are item kinds, so a kind numbered from 1 can
// index it directly.
struct TConstruction::TInputCopy {
    TItemTables items;
    std::array<int, kNumItemKinds + 1> counts{};
    std::array<Real48, 4> limits{};
    TProbSpec header;
};

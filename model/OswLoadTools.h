// Own-weight load tool: weight per length of a member and appending own-weight member loads.
#pragma once

#include <string>
#include <vector>

class TConstruction;

class TOswCalculateMemberWeight {
public:
    // Weight per length in kN/m of area a (m2) and specific mass sm (kg/m3).
    static double CalculateWeight(double a, double sm);
};

// Outcome of TOswAddMemberWeights::Execute.
struct TOswAddMemberWeightsResult {
    int added = 0;                    // loads appended
    std::vector<int> skippedNoValues; // members without area or specific mass
    std::vector<int> skippedFull;     // members left without load: member-load table full
};

class TOswAddMemberWeights {
public:
    // Appends one own-weight load (kind 9, qyG over the whole member) per member that has an
    // area and a specific mass. Stops appending once the member-load table is full; the members
    // left over are listed in the result. Marks the project changed when a load was added.
    static TOswAddMemberWeightsResult Execute(TConstruction& construction, const std::vector<int>& members,
                                              int loadCase, const std::string& loadName,
                                              double defaultSpecificMass);
};

// Message naming the members that got no load because the member-load table is full;
// empty when there are none.
std::string OswMemberWeightsFullMessage(const TOswAddMemberWeightsResult& result);

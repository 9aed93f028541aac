// Own-weight load tool.
#include "model/OswLoadTools.h"

#include "model/OswProfileLibrary.h"
#include "model/TConstruction.h"

namespace {

// Gives members a load for their own weight by looking up area and specific mass, computing the
// weight per length and appending a uniform load to the model's member-load table. Members that
// get none are sorted by reason into the result, from which the message about a full table is
// built afterwards.
constexpr int kOwnWeightKind = 9;
constexpr std::size_t kMaxLoadName = 80;

// Area and specific mass of a member; both 0 when unknown.
void MemberAreaAndMass(const TConstruction& c, int member, double defaultSm, double& a, double& sm)
{
    a = 0.0;
    sm = 0.0;
    const int sec = c.CGetMemberProfileNr(member);
    // A section of the project brings its own specific mass and uses the default only when that is
    // 0; a library profile further down always takes the default.
    if (sec >= 1) {
        a = c.CGetSectionA(sec);
        sm = c.CGetSectionSM(sec);
        if (sm == 0.0)
            sm = defaultSm;
        return;
    }
    if (gpProfileLibrary == nullptr)
        return;
    TProfile p;
    try {
        if (gpProfileLibrary->GetProfile(c.CGetMemberProfile(member), p)) {
            a = p.dA;
            sm = defaultSm;
        }
    } catch (const EProfileLibError&) {
        // library not open: the member has no area
    }
}

}  // namespace

double TOswCalculateMemberWeight::CalculateWeight(double a, double sm)
{
    // Area times specific mass is kg/m, 9.81 makes it N/m and 0.001 kN/m: 0.01 m2 at 8000 kg/m3
    // gives 80 * 9.81 * 0.001 = 0.7848.
    return a * sm * 9.81 * 0.001;
}

TOswAddMemberWeightsResult TOswAddMemberWeights::Execute(TConstruction& c, const std::vector<int>& members,
                                                         int loadCase, const std::string& loadName,
                                                         double defaultSpecificMass)
{
    TOswAddMemberWeightsResult r;
    // Weight acts downwards, which is the negative direction when the y axis is drawn up.
    const double sign = c.CGetDrawYAxisUp() ? -1.0 : 1.0;
    const int max = c.CGetMaxNum(ikMemberLoad);
    int count = c.CGetNum(ikMemberLoad);
    const std::string name = loadName.size() > kMaxLoadName ? loadName.substr(0, kMaxLoadName) : loadName;
    for (int m : members) {
        double a = 0.0;
        double sm = 0.0;
        MemberAreaAndMass(c, m, defaultSpecificMass, a, sm);
        // Written as a negated test so that a NaN is skipped too. It precedes the capacity test,
        // so a member without values is never reported as left out for lack of room.
        if (!(a > 0.0 && sm > 0.0)) {
            r.skippedNoValues.push_back(m);
            continue;
        }
        if (count >= max) {
            r.skippedFull.push_back(m);
            continue;
        }
        ++count;
        // The count has to grow first, because the setters below address the new last load.
        c.CSetNum(ikMemberLoad, count);
        const double v = TOswCalculateMemberWeight::CalculateWeight(a, sm) * sign;
        c.CSetMemberLoadLCase(count, loadCase);
        c.CSetMemberLoadMember(count, m);
        c.CSetMemberLoadType(count, kOwnWeightKind);
        c.CSetMemberLoadPlace1(count, 0.0);
        c.CSetMemberLoadValue1(count, v);
        c.CSetMemberLoadPlace2(count, 1.0);
        c.CSetMemberLoadValue2(count, v);
        c.CSetMemberLoadStandardLoadName(count, name);
        ++r.added;
    }
    if (r.added > 0)
        c.CProjectChanged();
    return r;
}

std::string OswMemberWeightsFullMessage(const TOswAddMemberWeightsResult& result)
{
    if (result.skippedFull.empty())
        return {};
    std::string s = "Maximum aantal staafbelastingen bereikt; geen eigen gewicht voor ";
    s += result.skippedFull.size() > 1 ? "staven" : "staaf";
    for (std::size_t i = 0; i < result.skippedFull.size(); ++i)
        s += (i == 0 ? " " : ", ") + std::to_string(result.skippedFull[i]);
    s += ".";
    return s;
}

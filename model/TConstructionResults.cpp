// TConstruction: result tables (displacements, reactions, member end forces, extreme moments,
// largest absolute values, primary forces, member sections) and the queries on them.
#include "model/TConstruction.h"

#include "model/TConstructionTables.h"

namespace {
[[noreturn]] void RangeFail(const char* what, int value)
{
    throw EModelRangeError(std::string("Range check error: ") + what + " " + std::to_string(value));
}

// Both bounds are inclusive. A value outside them ends in an EModelRangeError carrying the name
// and the value, so code after the call can index directly.
void CheckIndex(const char* what, int value, int low, int high)
{
    if (value < low || value > high)
        RangeFail(what, value);
}

// These two bounds leave out the ends of a member: a place at or within rounding distance of 0 or
// 1 does not count as lying in the field.
constexpr double kFieldEps = 1e-8;
constexpr double kFieldEnd = 0.99999999;
// Size budget for the blocks of one load, used by CreateMemf. At 48 + 32 = 80 bytes per member
// plus 8000 overhead, 12400 members reach exactly 1000000 and still pass; 12401 do not.
constexpr int kMemfLimit = 1000000;
constexpr int kMemfOverhead = 8000;
constexpr int kMemForceBytes = 48;
constexpr int kMaxMBytes = 32;
}  // namespace

void TConstruction::CheckLoadNum(int loadNum) const { CheckIndex("load number", loadNum, 1, kMaxLoadNumbers); }

// ---- Management ----

void TConstruction::CClearResults()
{
    tables_->ClearResultsPerLoad();
    // Once the blocks are gone, the getters for member end forces and extreme moments return 0 and
    // their setters store nothing, until CreateMemf is called again.
    CDisposeMemf();
    for (auto& p : tables_->primFrc)
        p.fill(Real48{});
}

bool TConstruction::CreateMemf()
{
    // The blocks are sized to the member count of this moment. Members added later have no entry
    // in them until CreateMemf runs again.
    const int m = CGetNum(ikMember);
    auto create = [&](int loadNum) {
        // The budget applies to each load separately and depends only on the member count, so a
        // model that is too large fails at the first load, before any block has been replaced.
        if (m * kMemForceBytes + m * kMaxMBytes + kMemfOverhead > kMemfLimit)
            return false;
        auto blocks = std::make_unique<MemberBlocks>();
        blocks->forces.assign(static_cast<std::size_t>(m), tMemberForceType{});
        blocks->maxM.assign(static_cast<std::size_t>(m), tMaxMType{});
        // Assigning the new block releases an earlier one for the same load, so pointers obtained
        // from MemForce or MaxM for that load become invalid.
        tables_->memf[loadNum] = std::move(blocks);
        return true;
    };
    for (int l = 1; l <= CGetNum(ikLoadCase); ++l)
        if (!create(l))
            return false;
    // Combinations share the load numbering with load cases and start after the full capacity for
    // cases: combination 1 is load kMaxLoadCases + 1, however many cases are in use.
    for (int c = 1; c <= CGetNum(ikLoadCombination); ++c)
        if (!create(kMaxLoadCases + c))
            return false;
    return true;
}

void TConstruction::CDisposeMemf()
{
    for (auto& b : tables_->memf)
        b.reset();
}

bool TConstruction::HasMemf(int loadNum) const
{
    // An invalid load number gives false here instead of the exception that CheckLoadNum throws,
    // so this can be asked before the number is known to be valid.
    return loadNum >= 1 && loadNum <= kMaxLoadNumbers && tables_->memf[loadNum] != nullptr;
}

void TConstruction::CClearAbsMaxValues()
{
    for (auto& a : tables_->absMax)
        a.fill(Real48{});
}

void TConstruction::CClearWSnedes(int n)
{
    // All rows are cleared, not just the first n, so nothing from an earlier, finer division
    // remains behind the new rows.
    for (auto& r : tables_->wsnede)
        r.fill(Real48{});
    // The lower limit keeps the division below from dividing by zero; the upper one keeps row n
    // inside the table.
    if (n < 1)
        n = 1;
    if (n > kMaxWSnedeRow)
        n = kMaxWSnedeRow;
    // Column 0 receives the relative position of each section, both ends included, so n intervals
    // need n + 1 rows. For n = 4 the rows hold 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i <= n; ++i)
        tables_->wsnede[i][0] = Real48::FromDouble(static_cast<double>(i) / n);
}

// ---- Per-load tables ----

double TConstruction::CGetDisplacement(int loadNum, int entry) const
{
    CheckLoadNum(loadNum);
    // Entries are numbered from 1, and a wrong load or entry throws instead of returning 0.
    CheckIndex("displacement entry", entry, 1, kNumDisplacements);
    return tables_->displacements[loadNum][entry].ToDouble();
}

void TConstruction::CSetDisplacement(int loadNum, int entry, double v)
{
    CheckLoadNum(loadNum);
    CheckIndex("displacement entry", entry, 1, kNumDisplacements);
    StoreReal48(tables_->displacements[loadNum][entry], v);
}

// Generates a getter and setter for one reaction component. The support number is checked against
// the table's capacity, not the current count, so a number above the count but within capacity
// does not throw.
#define OSW_REACTION(Get, Set, field)                                                \
    double TConstruction::Get(int loadNum, int support) const                        \
    {                                                                                \
        CheckLoadNum(loadNum);                                                       \
        CheckIndex("support", support, 1, kMaxSupports);                             \
        return tables_->reactions[loadNum][support].field.ToDouble();                \
    }                                                                                \
    void TConstruction::Set(int loadNum, int support, double v)                      \
    {                                                                                \
        CheckLoadNum(loadNum);                                                       \
        CheckIndex("support", support, 1, kMaxSupports);                             \
        StoreReal48(tables_->reactions[loadNum][support].field, v);                  \
    }

OSW_REACTION(CGetSupportForceRX, CSetSupportForceRX, RX)
OSW_REACTION(CGetSupportForceRY, CSetSupportForceRY, RY)
OSW_REACTION(CGetSupportForceRM, CSetSupportForceRM, RM)
#undef OSW_REACTION

double TConstruction::CGetPrescDispForce(int loadNum, int pd) const
{
    CheckLoadNum(loadNum);
    // As with the reactions, the limit is the capacity of the table, not the number of prescribed
    // displacements in the model.
    CheckIndex("prescribed displacement", pd, 1, kMaxPrescDisps);
    return tables_->pdForces[loadNum][pd].ToDouble();
}

void TConstruction::CSetPrescDispForce(int loadNum, int pd, double v)
{
    CheckLoadNum(loadNum);
    CheckIndex("prescribed displacement", pd, 1, kMaxPrescDisps);
    StoreReal48(tables_->pdForces[loadNum][pd], v);
}

// ---- Member blocks ----

tMemberForceType* TConstruction::MemForce(int loadNum, int member) const
{
    CheckLoadNum(loadNum);
    // A wrong load number throws, but a member that does not exist gives a null pointer, which the
    // getters below turn into 0.
    if (!InRange(ikMember, member))
        return nullptr;
    MemberBlocks* b = tables_->memf[loadNum].get();
    // The block may be absent or may date from when the model had fewer members, so its own size
    // is tested besides the model's member count.
    if (b == nullptr || member > static_cast<int>(b->forces.size()))
        return nullptr;
    // Members count from 1 and the vector from 0. The pointer allows writing although the method
    // is const, because the setters share this lookup; it stays valid only while the block exists.
    return &b->forces[static_cast<std::size_t>(member - 1)];
}

tMaxMType* TConstruction::MaxM(int loadNum, int member) const
{
    CheckLoadNum(loadNum);
    // Stricter than MemForce: a member number outside the capacity throws. Within the capacity the
    // block's size decides, and a member it does not cover gives null.
    CheckIndex("member", member, 1, kMaxMembers);
    MemberBlocks* b = tables_->memf[loadNum].get();
    if (b == nullptr || member > static_cast<int>(b->maxM.size()))
        return nullptr;
    return &b->maxM[static_cast<std::size_t>(member - 1)];
}

// Reading without a block gives 0 and writing without one is silently dropped, so CreateMemf has
// to run before results are stored. A returned 0 therefore does not tell a zero force from a
// missing result; HasMemf shows whether the load has a block.
#define OSW_MEMFORCE(Get, Set, field)                                                \
    double TConstruction::Get(int loadNum, int member) const                         \
    {                                                                                \
        const tMemberForceType* f = MemForce(loadNum, member);                       \
        return f ? f->field.ToDouble() : 0.0;                                        \
    }                                                                                \
    void TConstruction::Set(int loadNum, int member, double v)                       \
    {                                                                                \
        if (tMemberForceType* f = MemForce(loadNum, member))                         \
            StoreReal48(f->field, v);                                                \
    }

OSW_MEMFORCE(CGetLMemForceN1, CSetLMemForceN1, N1)
OSW_MEMFORCE(CGetLMemForceN2, CSetLMemForceN2, N2)
OSW_MEMFORCE(CGetLMemForceD1, CSetLMemForceD1, D1)
OSW_MEMFORCE(CGetLMemForceD2, CSetLMemForceD2, D2)
OSW_MEMFORCE(CGetLMemForceT1, CSetLMemForceT1, T1)
OSW_MEMFORCE(CGetLMemForceT2, CSetLMemForceT2, T2)
#undef OSW_MEMFORCE

#define OSW_MAXM(Get, Set, field)                                                    \
    double TConstruction::Get(int loadNum, int member) const                         \
    {                                                                                \
        const tMaxMType* f = MaxM(loadNum, member);                                  \
        return f ? f->field.ToDouble() : 0.0;                                        \
    }                                                                                \
    void TConstruction::Set(int loadNum, int member, double v)                       \
    {                                                                                \
        if (tMaxMType* f = MaxM(loadNum, member))                                    \
            StoreReal48(f->field, v);                                                \
    }

OSW_MAXM(CGetMaxMMinPlace, CSetMaxMMinPlace, PMin)
OSW_MAXM(CGetMaxMMaxPlace, CSetMaxMMaxPlace, Pmax)
OSW_MAXM(CGetMaxMMinValue, CSetMaxMMinValue, TMin)
OSW_MAXM(CGetMaxMMaxValue, CSetMaxMMaxValue, Tmax)
#undef OSW_MAXM

// ---- Largest absolute values ----

#define OSW_ABSMAX(Get, Set, idx)                                                    \
    double TConstruction::Get(int loadNum) const                                     \
    {                                                                                \
        CheckLoadNum(loadNum);                                                       \
        return tables_->absMax[loadNum][idx].ToDouble();                             \
    }                                                                                \
    void TConstruction::Set(int loadNum, double v)                                   \
    {                                                                                \
        CheckLoadNum(loadNum);                                                       \
        StoreReal48(tables_->absMax[loadNum][idx], v);                               \
    }

OSW_ABSMAX(CGetAbsMaxN, CSetAbsMaxN, 0)
OSW_ABSMAX(CGetAbsMaxD, CSetAbsMaxD, 1)
OSW_ABSMAX(CGetAbsMaxM, CSetAbsMaxM, 2)
#undef OSW_ABSMAX

// ---- Primary forces ----

Real48* TConstruction::PrimFrc(int ml, int field) const
{
    // Only the load number is checked; field must be a valid column, which holds for the fixed
    // indices 0 to 5 passed by the accessors below.
    return InRange(ikMemberLoad, ml) ? &tables_->primFrc[ml][field] : nullptr;
}

// An unknown member load reads as 0 and ignores writes, unlike the tables that are guarded by
// CheckIndex.
#define OSW_PRIMFRC(Get, Set, idx)                                                   \
    double TConstruction::Get(int ml) const                                          \
    {                                                                                \
        const Real48* p = PrimFrc(ml, idx);                                          \
        return p ? p->ToDouble() : 0.0;                                              \
    }                                                                                \
    void TConstruction::Set(int ml, double v)                                        \
    {                                                                                \
        if (Real48* p = PrimFrc(ml, idx))                                            \
            StoreReal48(*p, v);                                                      \
    }

// The last argument fixes the column in primFrc. Changing it for one quantity would make its
// getter and setter use another quantity's storage.
OSW_PRIMFRC(CGetPrimFrcN1, CSetPrimFrcN1, 0)
OSW_PRIMFRC(CGetPrimFrcN2, CSetPrimFrcN2, 1)
OSW_PRIMFRC(CGetPrimFrcD1, CSetPrimFrcD1, 2)
OSW_PRIMFRC(CGetPrimFrcD2, CSetPrimFrcD2, 3)
OSW_PRIMFRC(CGetPrimFrcT1, CSetPrimFrcT1, 4)
OSW_PRIMFRC(CGetPrimFrcT2, CSetPrimFrcT2, 5)
#undef OSW_PRIMFRC

// ---- Member sections ----

double TConstruction::CGetWSnede(int section, int column) const
{
    // Rows and columns both start at 0 here, unlike the 1-based tables above; row 0 is the start
    // of the member.
    CheckIndex("member section", section, 0, kMaxWSnedeRow);
    CheckIndex("member section column", column, 0, kNumWSnedeColumns - 1);
    return tables_->wsnede[section][column].ToDouble();
}

void TConstruction::CSetWSnede(int section, int column, double v)
{
    // Column 0 is writable as well, so a caller can replace the relative positions that
    // CClearWSnedes put there.
    CheckIndex("member section", section, 0, kMaxWSnedeRow);
    CheckIndex("member section column", column, 0, kNumWSnedeColumns - 1);
    StoreReal48(tables_->wsnede[section][column], v);
}

// ---- Queries ----

void TConstruction::CGetMemberEndForces(int loadNum, int member, bool globalAxes, double& fx1, double& fx2,
                                        double& fy1, double& fy2) const
{
    const double n1 = CGetLMemForceN1(loadNum, member), n2 = CGetLMemForceN2(loadNum, member);
    const double d1 = CGetLMemForceD1(loadNum, member), d2 = CGetLMemForceD2(loadNum, member);
    // The stored forces are already in member axes, so they are returned unchanged and neither
    // node coordinates nor length are needed.
    if (!globalAxes) {
        fx1 = n1;
        fx2 = n2;
        fy1 = d1;
        fy2 = d2;
        return;
    }
    const int s = CGetMemberStartNode(member), e = CGetMemberEndNode(member);
    const double dx = CGetNodeX(e) - CGetNodeX(s);
    const double dy = CGetNodeY(e) - CGetNodeY(s);
    double length = CGetMemberLength(member);
    // Avoids a division by zero. When both nodes coincide, dx and dy are 0, so cosine and sine
    // become 0 and all four global components come out as 0.
    if (!(length > 0.0))
        length = 1.0;
    const double cs = dx / length, sn = dy / length;
    // Rotates the pair (N, D) at each end by the member's angle. For dx = 3, dy = 4 and length 5,
    // cs is 0.6 and sn is 0.8; N1 = 10 and D1 = 5 then give fx1 = 6 - 4 = 2 and fy1 = 8 + 3 = 11.
    fx1 = cs * n1 - sn * d1;
    fx2 = cs * n2 - sn * d2;
    fy1 = sn * n1 + cs * d1;
    fy2 = sn * n2 + cs * d2;
}

bool TConstruction::IsMinMaxMInField(int loadNum, int member) const
{
    auto inField = [](double p) { return p > kFieldEps && p < kFieldEnd; };
    // One extreme moment between the ends is enough. Without a block for this load both places
    // read as 0, which lies outside the field, so the answer is false.
    return inField(CGetMaxMMaxPlace(loadNum, member)) || inField(CGetMaxMMinPlace(loadNum, member));
}

bool TConstruction::HasExtremeFieldMoments(int loadNum) const
{
    // Stops at the first member that qualifies. A model without members gives false before the
    // load number is ever checked.
    for (int m = 1; m <= CGetNum(ikMember); ++m)
        if (IsMinMaxMInField(loadNum, m))
            return true;
    return false;
}

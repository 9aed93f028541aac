// TConstruction: lifetime, header, flags, units, counting and the item accessors.
#include "model/TConstruction.h"

#include "model/OswDate.h"
#include "model/OswProfileLibrary.h"
#include "model/OswText.h"
#include "model/OswVar.h"
#include "model/TConstructionTables.h"

#include <cmath>
#include <cstdio>

using oswtext::Cut;

namespace {
// A member whose squared length is at most this counts as having no length.
constexpr double kMinSquaredMemberLength = 1e-8;
}  // namespace

// Allocates the tables at once, so the accessors can rely on tables_ from the start. The counts
// are still all 0 here, load cases included; CFrameInit brings the single load case, the header
// defaults and the input limits.
TConstruction::TConstruction()
    : PrintList(std::make_unique<TPrintList>()),
      PageList(std::make_unique<TPageList>()),
      tables_(std::make_unique<Tables>())
{
    UnitsConstruction.Assign(gUnits);
    SelectionStorage(20);
    SelectionClear();
    PrintList->DefaultSetting(CGetNum(ikLoadCase), CGetNum(ikLoadCombination));
    PageList->DefaultSetting();
}

// Defaulted here and not in the header, because the unique_ptr to Tables needs the complete type
// to delete it, and that type is only declared there.
TConstruction::~TConstruction() = default;

// ---- Lifetime and header ----

void TConstruction::CClearMemory()
{
    // A cleared project keeps one load case and nothing of the other kinds. SetCountBoth writes
    // each count to the header as well, so the two stay equal.
    for (int kind = 1; kind <= kNumItemKinds; ++kind)
        SetCountBoth(kind, kind == ikLoadCase ? 1 : 0);
    CDisposeMemf();
    tables_->Clear();
    nCurrentMember = 1;
    sInfoLine1.clear();
    sInfoLine2.clear();
    bCalculated_ = false;
    bSaved_ = true;
    bOpen_ = false;
    // A first range of 0 to 10 on both axes. CFrameInit replaces it through SetLimitCopy, which
    // leaves the copy as it is when a header limit does not fit a 6-byte real, so these values
    // then remain in force.
    limits_ = {Real48::FromDouble(0), Real48::FromDouble(10), Real48::FromDouble(0), Real48::FromDouble(10)};
    // This array is a global outside the model, numbered from 1 like the members. It is reset over
    // the full capacity, so members added later also start with their diagram switched on.
    for (int m = 1; m <= kMaxMembers; ++m)
        gabDrawMemberDiagram[m] = true;
}

// Order matters here: the tables and counts are cleared first, then the header is rebuilt from the
// program's global defaults, and only then are the lists set up, as they need the new counts.
void TConstruction::CFrameInit()
{
    CClearMemory();
    TProbSpec& h = ProbSpec;
    // This also wipes the header counts that CClearMemory has just written, among them the 1 for
    // the load cases. The lines below copy them back from counts_; a new count field in the header
    // needs the same treatment.
    h = TProbSpec{};
    h.nNumNodes = counts_[ikNode];
    h.nNumMembers = counts_[ikMember];
    h.nNumSections = counts_[ikSection];
    h.nNumSupports = counts_[ikSupport];
    h.nNumPrescDisps = counts_[ikPrescDisp];
    h.nNumNodeLoads = counts_[ikNodeLoad];
    h.nNumMemberLoads = counts_[ikMemberLoad];
    h.nNumLoadCases = counts_[ikLoadCase];
    h.nNumLoadCombinations = counts_[ikLoadCombination];
    h.bDrawYAxisUp = gbDrawYReversed;
    h.bDrawNodeNrs = gbDrawNodeNrs;
    h.bDrawMemberNrs = gbDrawMemberNrs;
    h.bDrawNodeLoads = gbDrawNodeLoads;
    h.bDrawMemberLoads = gbDrawMemberLoads;
    h.bDrawSupports = gbDrawSupports;
    h.bDrawPrescDisps = gbDrawPrescDisps;
    h.bDrawMemberOrientation = gbDrawMemberOrientation;
    // The input limits and the view limits start equal; the view fields get the value that was
    // stored in the limit fields.
    h.dGInputLimitX1 = h.dGInputViewX1 = gdDrawLimitsX1;
    h.dGInputLimitX2 = h.dGInputViewX2 = gdDrawLimitsX2;
    h.dGInputLimitY1 = h.dGInputViewY1 = gdDrawLimitsY1;
    h.dGInputLimitY2 = h.dGInputViewY2 = gdDrawLimitsY2;
    h.dGridXStep = gdGridXStep;
    h.dGridYStep = gdGridYStep;
    // The views start from the header's limits, so the first header write does not move them.
    SetLimitCopy(h.dGInputLimitX1, h.dGInputLimitX2, h.dGInputLimitY1, h.dGInputLimitY2);
    h.dDefaultMaterialEMod = gdDefaultMaterialEMod;
    h.dDefaultMaterialSpecificMass = gdDefaultMaterialSpecificMass;
    h.sDefaultMaterialName = Cut(gsDefaultMaterialName, kLongTextLength);
    h.nStartPageNr = 1;

    SelectionClear();
    UnitsConstruction.Assign(gUnits);
    // CClearMemory has run by now, so this always asks for the settings of one load case and no
    // combinations.
    PrintList->DefaultSetting(CGetNum(ikLoadCase), CGetNum(ikLoadCombination));
    PageList->DefaultSetting();
    nNumSnedes_ = gnMemberAnalysisSteps;
}

// Everything that can be refused is checked or converted before the first member is written, which
// is how a throw leaves header, counts and limits as they were.
void TConstruction::CSetProbSpec(const TProbSpec& spec)
{
    // Indexed by item kind, with entry 0 unused. The order must follow the kind numbers, as it
    // does in the caps table of CGetMaxNum, or a count would be tested against another kind's
    // capacity.
    const int counts[kNumItemKinds + 1] = {0,
                                           spec.nNumNodes,
                                           spec.nNumMembers,
                                           spec.nNumSections,
                                           spec.nNumSupports,
                                           spec.nNumPrescDisps,
                                           spec.nNumNodeLoads,
                                           spec.nNumMemberLoads,
                                           spec.nNumLoadCases,
                                           spec.nNumLoadCombinations};
    for (int kind = 1; kind <= kNumItemKinds; ++kind)
        if (counts[kind] < 0 || counts[kind] > CGetMaxNum(kind))
            throw EModelRangeError("Range check error: project header count " + std::to_string(counts[kind]) +
                                   " of item kind " + std::to_string(kind) + " exceeds its capacity");
    // FromDouble throws for a value that does not fit, so the conversion goes into a local array
    // first. Doing it after the header assignment would leave a new header beside old limits.
    const std::array<Real48, 4> limits = {Real48::FromDouble(spec.dGInputLimitX1), Real48::FromDouble(spec.dGInputLimitX2),
                                          Real48::FromDouble(spec.dGInputLimitY1), Real48::FromDouble(spec.dGInputLimitY2)};
    ProbSpec = spec;
    // The texts come from the caller at any length, so they are cut to the same length the
    // separate setters use.
    for (std::string* s : {&ProbSpec.sFileName, &ProbSpec.sProject, &ProbSpec.sOnderdeel, &ProbSpec.sUserCreated,
                           &ProbSpec.sUserChanged, &ProbSpec.sRevision, &ProbSpec.sCreatedWithProgram,
                           &ProbSpec.sDefaultMaterialName})
        *s = Cut(*s, kLongTextLength);
    ProbSpec.pcComment = Cut(ProbSpec.pcComment, kCommentLength);
    // The header already holds these counts from the assignment above, so only counts_ has to
    // follow. The records in the tables are not touched: the caller still has to fill them.
    for (int kind = 1; kind <= kNumItemKinds; ++kind)
        counts_[kind] = counts[kind];
    limits_ = limits;
}

void TConstruction::CGetProbSpec(TProbSpec& spec) const { spec = ProbSpec; }

// Numbers 1 and 2 are formatted at each call with the current gsDateFormat, so they follow a
// change of that setting; the other numbers give the stored text, and an unknown number gives an
// empty one.
std::string TConstruction::CGetStringInfo(int n) const
{
    switch (n) {
    case 1: return oswdate::FormatDate(gsDateFormat, ProbSpec.dtCreated);
    case 2: return oswdate::FormatDate(gsDateFormat, ProbSpec.dtChanged);
    case 3: return ProbSpec.sFileName;
    case 4: return ProbSpec.sProject;
    case 5: return ProbSpec.sOnderdeel;
    case 6: return ProbSpec.sUserCreated;
    case 7: return ProbSpec.sUserChanged;
    case 8: return ProbSpec.sRevision;
    case 9: return ProbSpec.sCreatedWithProgram;
    case 10: return ProbSpec.sDefaultMaterialName;
    default: return {};
    }
}

void TConstruction::CSetFilename(const std::string& name) { ProbSpec.sFileName = Cut(name, kLongTextLength); }
std::string TConstruction::CGetFileName() const { return ProbSpec.sFileName; }
std::string TConstruction::GetDefaultMaterialName() const { return ProbSpec.sDefaultMaterialName; }
void TConstruction::SetDefaultMaterialName(const std::string& name)
{
    ProbSpec.sDefaultMaterialName = Cut(name, kLongTextLength);
}
double TConstruction::GetDefaultMaterialEMod() const { return ProbSpec.dDefaultMaterialEMod; }
void TConstruction::SetDefaultMaterialEMod(double value) { ProbSpec.dDefaultMaterialEMod = value; }
double TConstruction::GetDefaultMaterialSpecificMass() const { return ProbSpec.dDefaultMaterialSpecificMass; }
void TConstruction::SetDefaultMaterialSpecificMass(double value) { ProbSpec.dDefaultMaterialSpecificMass = value; }
bool TConstruction::CGetDrawYAxisUp() const { return ProbSpec.bDrawYAxisUp; }

void TConstruction::SetFrameLegendTextFromProbSpec()
{
    // Only entries 10, 14 and 15 of the global legend are written. The date is that of today, not
    // the creation or change date of the project.
    gasFrameLegendText[10] = Cut(oswdate::FormatDate(gsDateFormat, oswdate::Today()), 50);
    gasFrameLegendText[14] = Cut(ProbSpec.sOnderdeel, 50);
    gasFrameLegendText[15] = Cut(ProbSpec.sProject, 50);
}

// ---- Units and load numbers ----

void TConstruction::SetUnits(const TOswUnits& units) { UnitsConstruction.Assign(units); }
double TConstruction::GetUnitFactor(int q) const { return UnitsConstruction.GetUnitFactor(q); }
std::string TConstruction::GetUnitName(int q) const { return UnitsConstruction.GetUnitName(q); }
std::string TConstruction::GetUnitNameBraced(int q) const { return UnitsConstruction.GetUnitNameBraced(q); }

int TConstruction::GetUnitIndexMemberLoad(bool usesFieldWidth, int kind) const
{
    int q = -1;
    if (kind == 1)
        q = 14;
    else if (kind >= 2 && kind <= 5)
        q = 15;
    else if (kind >= kFirstDistributedLoadKind && kind <= kMaxMemberLoadKind)
        q = 16;
    // The quantities for loads with a field width lie 11 above the plain ones, so 14 becomes 25
    // and 16 becomes 27. The test on q keeps the -1 of an unknown kind from being shifted to 10.
    if (q > 0 && usesFieldWidth)
        q += 11;
    return q;
}

// Combination c has the fixed load number kMaxLoadCases + c, whatever the number of cases, while
// the index closes the gap. With 3 load cases the first combination gets index 3 + 1 = 4. A case
// number must exist: number 4 would also give index 4 here.
int TConstruction::LoadNumToIndex(int n) const
{
    return n <= kMaxLoadCases ? n : n + CGetNum(ikLoadCase) - kMaxLoadCases;
}

// The inverse of LoadNumToIndex, valid for the same load case count: with 3 cases, index 4 gives
// kMaxLoadCases + 1. An index kept from before a change in that count points to another load.
int TConstruction::IndexToLoadNum(int i) const
{
    const int L = CGetNum(ikLoadCase);
    return i <= L ? i : i + kMaxLoadCases - L;
}

// ---- Flags and drawing queries ----

void TConstruction::CProjectChanged()
{
    // Only flags are dropped here. Result tables stay allocated, so whoever reads them has to look
    // at the calculated flag to know whether they belong to the present input.
    bSaved_ = false;
    bCalculated_ = false;
    PageList->bValid = false;
}

void TConstruction::CSetCurrentMember(int member)
{
    const int n = CGetNum(ikMember);
    // The upper bound is applied first. Without members n is 0, so the number first drops to 0 and
    // the next test lifts it to 1; in the reverse order 0 would remain.
    if (member > n)
        member = n;
    if (member < 1)
        member = 1;
    nCurrentMember = member;
}

// ---- Counting ----

int TConstruction::CGetMaxNum(TItemKind kind) const
{
    static constexpr int caps[kNumItemKinds + 1] = {0, kMaxNodes, kMaxMembers, kMaxSections, kMaxSupports,
                                                    kMaxPrescDisps, kMaxNodeLoads, kMaxMemberLoads,
                                                    kMaxLoadCases, kMaxLoadCombinations};
    return (kind >= 1 && kind <= kNumItemKinds) ? caps[kind] : 0;
}

// An unknown kind counts 0 items, which makes InRange false for every number of that kind.
int TConstruction::CGetNum(TItemKind kind) const
{
    return (kind >= 1 && kind <= kNumItemKinds) ? counts_[kind] : 0;
}

// Changes the number only: records are neither cleared nor moved. After a count is lowered the old
// records stay in the table, and they become readable again when it is raised.
int TConstruction::CSetNum(TItemKind kind, int count)
{
    if (kind < 1 || kind > kNumItemKinds)
        return 0;
    if (count < 0 || count > CGetMaxNum(kind))
        throw EModelRangeError("Range check error: count " + std::to_string(count) + " of item kind " +
                               std::to_string(kind) + " outside 0.." + std::to_string(CGetMaxNum(kind)));
    SetCountBoth(kind, count);
    return count;
}

// Counts are held twice, in counts_ for the range checks and in the header, and this keeps them
// equal. The kind is used as an index without a check, so callers must pass one from 1 to
// kNumItemKinds.
void TConstruction::SetCountBoth(TItemKind kind, int count)
{
    counts_[kind] = count;
    switch (kind) {
    case ikNode: ProbSpec.nNumNodes = count; break;
    case ikMember: ProbSpec.nNumMembers = count; break;
    case ikSection: ProbSpec.nNumSections = count; break;
    case ikSupport: ProbSpec.nNumSupports = count; break;
    case ikPrescDisp: ProbSpec.nNumPrescDisps = count; break;
    case ikNodeLoad: ProbSpec.nNumNodeLoads = count; break;
    case ikMemberLoad: ProbSpec.nNumMemberLoads = count; break;
    case ikLoadCase: ProbSpec.nNumLoadCases = count; break;
    case ikLoadCombination: ProbSpec.nNumLoadCombinations = count; break;
    default: break;
    }
}

// ---- Item accessors ----

#define OSW_REAL_FIELD(Get, Set, kind, table, field)                                                  \
    double TConstruction::Get(int i) const { return InRange(kind, i) ? tables_->table[i].field.ToDouble() : 0.0; } \
    void TConstruction::Set(int i, double v)                                                          \
    {                                                                                                 \
        if (InRange(kind, i))                                                                         \
            StoreReal48(tables_->table[i].field, v);                                                  \
    }

// Like the other two macros, this checks the item number against the current count, not the
// capacity. For a new item the count must therefore be raised with CSetNum first; a value set
// before that is silently lost. A value outside 16 bits on an existing item throws.
#define OSW_INT_FIELD(Get, Set, kind, table, field)                                                   \
    int TConstruction::Get(int i) const { return InRange(kind, i) ? tables_->table[i].field : 0; }    \
    void TConstruction::Set(int i, int v)                                                             \
    {                                                                                                 \
        if (InRange(kind, i))                                                                         \
            StoreInt16(tables_->table[i].field, v);                                                   \
    }

// Unlike the number fields, a text that is too long does not throw but is cut to the given length.
#define OSW_TEXT_FIELD(Get, Set, kind, table, field, length)                                          \
    std::string TConstruction::Get(int i) const { return InRange(kind, i) ? tables_->table[i].field : std::string(); } \
    void TConstruction::Set(int i, const std::string& v)                                              \
    {                                                                                                 \
        if (InRange(kind, i))                                                                         \
            tables_->table[i].field = Cut(v, length);                                                 \
    }

// Each of these lines defines one getter and one setter. A real is kept with 39 fraction bits, so
// it reads back rounded, with a relative difference of at most 2^-40, about 1e-12; compare stored
// values with a tolerance, not with the double that was set.
OSW_REAL_FIELD(CGetNodeX, CSetNodeX, ikNode, nodes, XCOORD)
OSW_REAL_FIELD(CGetNodeY, CSetNodeY, ikNode, nodes, YCOORD)

OSW_INT_FIELD(CGetMemberStartNode, CSetMemberStartNode, ikMember, members, START)
OSW_INT_FIELD(CGetMemberEndNode, CSetMemberEndNode, ikMember, members, EIND)
OSW_INT_FIELD(CGetMemberType, CSetMemberType, ikMember, members, MEMTYPE)
OSW_INT_FIELD(CGetMemberProfileNr, CSetMemberProfileNr, ikMember, members, SECNUM)
OSW_TEXT_FIELD(CGetMemberProfileName, CSetMemberProfileName, ikMember, members, Name, kProfileNameLength)

OSW_REAL_FIELD(CGetSectionE, CSetSectionE, ikSection, sections, EMOD)
OSW_TEXT_FIELD(CGetSectionName, CSetSectionName, ikSection, sections, Name, kProfileNameLength)
OSW_REAL_FIELD(CGetSectionA, CSetSectionA, ikSection, sections, AXX)
OSW_REAL_FIELD(CGetSectionI, CSetSectionI, ikSection, sections, IXX)
OSW_REAL_FIELD(CGetSectionW, CSetSectionW, ikSection, sections, WXX)
OSW_TEXT_FIELD(CGetSectionMaterialName, CSetSectionMaterialName, ikSection, sections, MatName, kLongTextLength)
OSW_REAL_FIELD(CGetSectionSM, CSetSectionSW, ikSection, sections, SpecificMass)
OSW_INT_FIELD(CGetSectionAxis, CSetSectionAxis, ikSection, sections, AXIS)

OSW_INT_FIELD(CGetSupportNode, CSetSupportNode, ikSupport, supports, SUPNODE)
OSW_INT_FIELD(CGetSupportType, CSetSupportType, ikSupport, supports, SUPTYPE)

OSW_INT_FIELD(CGetPrescDispNode, CSetPrescDispNode, ikPrescDisp, prescDisps, NODENUM)
OSW_INT_FIELD(CGetPrescDispType, CSetPrescDispType, ikPrescDisp, prescDisps, DISPDIR)
OSW_REAL_FIELD(CGetPrescDispValue, CSetPrescDispValue, ikPrescDisp, prescDisps, DISPQNT)

OSW_INT_FIELD(CGetNodeLoadLCase, CSetNodeLoadLCase, ikNodeLoad, nodeLoads, LNUM)
OSW_INT_FIELD(CGetNodeLoadNode, CSetNodeLoadNode, ikNodeLoad, nodeLoads, JNTNUM)
OSW_INT_FIELD(CGetNodeLoadType, CSetNodeLoadType, ikNodeLoad, nodeLoads, JLDIR)
OSW_REAL_FIELD(CGetNodeLoadValue, CSetNodeLoadValue, ikNodeLoad, nodeLoads, JLFORCE)

OSW_INT_FIELD(CGetMemberLoadLCase, CSetMemberLoadLCase, ikMemberLoad, memberLoads, LNUM)
OSW_INT_FIELD(CGetMemberLoadMember, CSetMemberLoadMember, ikMemberLoad, memberLoads, MEMNUM)
OSW_INT_FIELD(CGetMemberLoadType, CSetMemberLoadType, ikMemberLoad, memberLoads, MLDIR)
OSW_REAL_FIELD(CGetMemberLoadPlace1, CSetMemberLoadPlace1, ikMemberLoad, memberLoads, FPLACE)
OSW_REAL_FIELD(CGetMemberLoadValue1, CSetMemberLoadValue1, ikMemberLoad, memberLoads, FFORCE)
OSW_REAL_FIELD(CGetMemberLoadPlace2, CSetMemberLoadPlace2, ikMemberLoad, memberLoads, QPLACE)
OSW_REAL_FIELD(CGetMemberLoadValue2, CSetMemberLoadValue2, ikMemberLoad, memberLoads, QFORCE)
OSW_TEXT_FIELD(CGetMemberLoadStandardLoadName, CSetMemberLoadStandardLoadName, ikMemberLoad, extras,
               StandardLoadingName, kLongTextLength)

double TConstruction::CGetMemberLoadFieldWidth(int i) const
{
    // The extras table runs parallel to memberLoads under the same item number. This width and the
    // field load are stored without the 6-byte conversion, so their setters keep the double as
    // given and have no range error.
    return InRange(ikMemberLoad, i) ? tables_->extras[i].FieldWidth : 0.0;
}
void TConstruction::CSetMemberLoadFieldWidth(int i, double v)
{
    if (InRange(ikMemberLoad, i))
        tables_->extras[i].FieldWidth = v;
}
double TConstruction::CGetMemberLoadFieldLoad(int i) const
{
    return InRange(ikMemberLoad, i) ? tables_->extras[i].FieldLoad : 0.0;
}
void TConstruction::CSetMemberLoadFieldLoad(int i, double v)
{
    if (InRange(ikMemberLoad, i))
        tables_->extras[i].FieldLoad = v;
}
bool TConstruction::CGetMemberLoadUsesFieldWidth(int i) const
{
    return InRange(ikMemberLoad, i) && tables_->extras[i].UsesFieldWidth;
}
void TConstruction::CSetMemberLoadUsesFieldWidth(int i, bool v)
{
    if (InRange(ikMemberLoad, i))
        tables_->extras[i].UsesFieldWidth = v;
}

#undef OSW_REAL_FIELD
#undef OSW_INT_FIELD
#undef OSW_TEXT_FIELD

// ---- Load names and combination factors ----

void TConstruction::CSetLoadingName(int loadNum, const std::string& name)
{
    // The bound is the fixed range of load numbers, not the present count, so a load can be named
    // before it exists, and its name stays when the count drops.
    if (loadNum >= 1 && loadNum <= kMaxLoadNumbers)
        tables_->loadNames[loadNum] = Cut(name, kLongTextLength);
}

std::string TConstruction::CGetLoadingName(int loadNum) const
{
    return (loadNum >= 1 && loadNum <= kMaxLoadNumbers) ? tables_->loadNames[loadNum] : std::string();
}

void TConstruction::CSetLoadingCombinationFactor(int combination, int loadCase, double factor)
{
    // The first index is the combination number from 1, not its load number; a caller holding a
    // load number subtracts kMaxLoadCases first, as CGetMemberLoadLCaseFactor does.
    if (InRange(ikLoadCombination, combination) && InRange(ikLoadCase, loadCase))
        StoreReal48(tables_->factors[combination][loadCase], factor);
}

double TConstruction::CGetLoadingCombinationFactor(int combination, int loadCase) const
{
    if (InRange(ikLoadCombination, combination) && InRange(ikLoadCase, loadCase))
        return tables_->factors[combination][loadCase].ToDouble();
    return 0.0;
}

// Tells how much of a member load works in the given load number: all of it in its own load case,
// nothing in another case, and the stored factor in a combination.
double TConstruction::CGetMemberLoadLCaseFactor(int memberLoad, int loadNum) const
{
    if (!InRange(ikMemberLoad, memberLoad))
        return 0.0;
    const int lcase = CGetMemberLoadLCase(memberLoad);
    if (loadNum == lcase)
        return 1.0;
    if (loadNum <= kMaxLoadCases)
        return 0.0;
    // Load number kMaxLoadCases + 2 and a member load in case 3 read the factor of combination 2
    // for case 3. A combination or case beyond its count gives 0, so the load then drops out.
    return CGetLoadingCombinationFactor(loadNum - kMaxLoadCases, lcase);
}

std::string TConstruction::CGetLoadNumTitle(int loadNum) const
{
    const std::string name = CGetLoadingName(loadNum);
    // A name of blanks only counts as no name. Trimming serves this test alone: the title shows
    // the name as it was stored.
    const bool named = !oswtext::Trim(name).empty();
    char buf[160];
    if (loadNum > CGetNum(ikLoadCase)) {
        const int c = loadNum - kMaxLoadCases;
        if (named)
            return "BC " + std::to_string(c) + ": " + name + ".";
        std::snprintf(buf, sizeof buf, "Belasting combinatie %d.", c);
        return buf;
    }
    // Load case 2 named Wind gives "BG 2: Wind."; without a name it gives "Belastinggeval 2."
    if (named)
        return "BG " + std::to_string(loadNum) + ": " + name + ".";
    std::snprintf(buf, sizeof buf, "Belastinggeval %d.", loadNum);
    return buf;
}

// ---- Derived member values ----

std::string TConstruction::CGetMemberProfile(int i) const
{
    if (!InRange(ikMember, i))
        return {};
    const tMemberType& m = tables_->members[i];
    // A member on section 4 gives "4". With a section number of 0 or lower the member's own name
    // is shown, the same name under which CGetMemberA and its companions search the library.
    return m.SECNUM > 0 ? std::to_string(m.SECNUM) : m.Name;
}

double TConstruction::CGetMemberLength(int i) const
{
    if (!InRange(ikMember, i))
        return 0.0;
    const int a = CGetMemberStartNode(i);
    const int b = CGetMemberEndNode(i);
    // The node getters return 0 for a node that does not exist, which would give a believable but
    // false length measured from the origin. Such a member gets length 0 instead.
    if (!InRange(ikNode, a) || !InRange(ikNode, b))
        return 0.0;
    const double dx = CGetNodeX(b) - CGetNodeX(a);
    const double dy = CGetNodeY(b) - CGetNodeY(a);
    return std::sqrt(dx * dx + dy * dy);
}

// Neither the member number nor a section number below 1 is checked here, so callers must deal
// with both first. A section number above the section count but within the capacity is accepted
// and reads whatever that record holds.
const tProfileType& TConstruction::SectionForMember(int i) const
{
    const int s = tables_->members[i].SECNUM;
    if (s > kMaxSections)
        throw EModelRangeError("Staaf " + std::to_string(i) + " heeft profielnummer " + std::to_string(s) +
                               "; het grootste profielnummer is " + std::to_string(kMaxSections));
    return tables_->sections[s];
}

double TConstruction::CGetMemberE(int i) const
{
    if (!InRange(ikMember, i))
        return 0.0;
    if (tables_->members[i].SECNUM <= 0)
        return GetDefaultMaterialEMod();
    return SectionForMember(i).EMOD.ToDouble();
}

namespace {
// The library profile of a member without a section; false when the library has none of that name.
bool LibraryProfile(const std::string& name, TProfile& p)
{
    // A missing library is an error, whereas a name the library does not know returns false, which
    // the callers turn into 0.0. A result of 0 can thus mean an unknown profile.
    if (gpProfileLibrary == nullptr)
        throw EProfileLibError(kProfileLibNotOpen);
    return gpProfileLibrary->GetProfile(name, p);
}
}  // namespace

double TConstruction::CGetMemberA(int i) const
{
    if (!InRange(ikMember, i))
        return 0.0;
    // The library is asked again at each call and nothing is kept, so a loop over many members
    // repeats the search. The profile p is read only when the search succeeded.
    if (tables_->members[i].SECNUM < 1) {
        TProfile p;
        return LibraryProfile(tables_->members[i].Name, p) ? p.dA : 0.0;
    }
    return SectionForMember(i).AXX.ToDouble();
}

double TConstruction::CGetMemberI(int i) const
{
    if (!InRange(ikMember, i))
        return 0.0;
    if (tables_->members[i].SECNUM < 1) {
        TProfile p;
        return LibraryProfile(tables_->members[i].Name, p) ? p.dIxx : 0.0;
    }
    return SectionForMember(i).IXX.ToDouble();
}

double TConstruction::CGetMemberW(int i) const
{
    if (!InRange(ikMember, i))
        return 0.0;
    if (tables_->members[i].SECNUM < 1) {
        TProfile p;
        return LibraryProfile(tables_->members[i].Name, p) ? p.dWxx : 0.0;
    }
    return SectionForMember(i).WXX.ToDouble();
}

int TConstruction::CGetSectionNumberOnName(const std::string& name) const
{
    // Both names are trimmed before SameTextAscii compares them. When several sections share a
    // name the lowest number wins, and 0 means none was found, as sections are numbered from 1.
    const std::string wanted = oswtext::Trim(name);
    for (int s = 1; s <= CGetNum(ikSection); ++s)
        if (oswtext::SameTextAscii(oswtext::Trim(tables_->sections[s].Name), wanted))
            return s;
    return 0;
}

// ---- Member geometry ----

void TConstruction::SetLocalMember(int member, TLocalMemberData& d) const
{
    // There are no range checks because the getters supply them: an unknown member or node reads
    // as 0. A member that does not exist thus comes out with both ends at the origin and length 1.
    const int a = CGetMemberStartNode(member);
    const int b = CGetMemberEndNode(member);
    d.dX1 = CGetNodeX(a);
    d.dY1 = CGetNodeY(a);
    d.dX2 = CGetNodeX(b);
    d.dY2 = CGetNodeY(b);
    d.dDX = d.dX2 - d.dX1;
    d.dDY = d.dY2 - d.dY1;
    const double sq = d.dDX * d.dDX + d.dDY * d.dDY;
    // The limit of 1e-8 on the square is a length of 0.0001. A length of 1 lets callers divide by
    // it without a test; dDX and dDY keep their real, tiny values, so the direction is then nearly
    // zero and not a unit vector.
    d.dLength = sq <= kMinSquaredMemberLength ? 1.0 : std::sqrt(sq);
}

void TConstruction::RelLocalToWorld(int member, double& place, double& offset) const
{
    TLocalMemberData d;
    SetLocalMember(member, d);
    const double c = d.dDX / d.dLength;
    const double s = d.dDY / d.dLength;
    const double a = place * d.dLength;
    // A positive offset lies along (-s, c), a quarter turn from the direction start to end.
    // Swapping the end nodes of a member therefore moves the point to its other side.
    const double x = d.dX1 + c * a - s * offset;
    const double y = d.dY1 + s * a + c * offset;
    // Written only after x and y are both known, since each of them uses the incoming offset.
    place = x;
    offset = y;
}

double TConstruction::GetPlaceOnMember(int member, double x, double y) const
{
    TLocalMemberData d;
    SetLocalMember(member, d);
    // This is the distance to the start node divided by the length, not a projection on the
    // member. On a member from (0,0) to (4,3) the point (3,4) lies at distance 5 and gives 1,
    // although it is beside the member.
    double v = std::hypot(x - d.dX1, y - d.dY1) / d.dLength;
    // Written as a negation so that a NaN, for which every comparison is false, also ends up as 0.
    if (!(v >= 0.0))
        v = 0.0;
    if (v > 1.0)
        v = 1.0;
    return v;
}

// ---- Input copy ----

std::shared_ptr<const TConstruction::TInputCopy> TConstruction::CopyInput() const
{
    auto copy = std::make_shared<TInputCopy>();
    // Only the TItemTables part of the tables is taken over, so results do not enter the copy. It
    // is a copy by value, and later changes to the model leave it as it was.
    copy->items = *tables_;
    copy->counts = counts_;
    copy->limits = limits_;
    copy->header = ProbSpec;
    return copy;
}

bool TConstruction::InputEquals(const TInputCopy& copy) const
{
    // The tables come last, so they are compared only when counts, limits and header already
    // agree. The cast limits the comparison to the input part, as in CopyInput; a new input field
    // outside these four has to be added in both methods.
    return copy.counts == counts_ && copy.limits == limits_ && copy.header == ProbSpec &&
           copy.items == static_cast<const TItemTables&>(*tables_);
}

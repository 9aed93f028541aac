// TConstruction: the one project object. Fixed-capacity item tables with accessors by item
// number, the project header, flags, load names and factors, result tables and the selection.
//
// Range rule: an item accessor given a number outside 1..CGetNum(kind) does nothing (setter) or
// returns 0, "" or false (getter). Stores that do not fit (a count above the capacity, a 16-bit
// field, a 6-byte real, a result index outside its table) throw EModelRangeError and leave the
// model unchanged. No accessor marks the project changed; commands call CProjectChanged.
// The program's one instance is reached through gpConstruction (model/OswVar.h).
#pragma once

#include "model/ConstructionTypes.h"
#include "model/OswModelError.h"
#include "model/OswUnits.h"
#include "model/TDrawSelection.h"
#include "model/TPrintList.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TConstruction {
public:
    TConstruction();
    ~TConstruction();
    TConstruction(const TConstruction&) = delete;
    TConstruction& operator=(const TConstruction&) = delete;

    // Lifetime and header.
    void CFrameInit();    // a new, empty project (saved, not calculated, not open)
    void CClearMemory();  // clears tables and flags; called by CFrameInit
    // Imports a project of the older single-file format into this model (OswImportOS0.h); 0 or -1.
    int CImportOS0(const std::string& fileName);
    // Replaces the header and takes its counts and input limits. Throws EModelRangeError
    // (header unchanged) when a count lies outside 0..capacity or a limit does not fit a 6-byte real.
    void CSetProbSpec(const TProbSpec& spec);
    void CGetProbSpec(TProbSpec& spec) const;
    const TProbSpec& GetProbSpec() const { return ProbSpec; }
    std::string CGetStringInfo(int n) const;
    void CSetFilename(const std::string& name);
    std::string CGetFileName() const;
    std::string GetDefaultMaterialName() const;
    void SetDefaultMaterialName(const std::string& name);
    double GetDefaultMaterialEMod() const;
    void SetDefaultMaterialEMod(double value);
    double GetDefaultMaterialSpecificMass() const;
    void SetDefaultMaterialSpecificMass(double value);
    bool CGetDrawYAxisUp() const;
    void CSetSelfPointer(TConstruction** cell) { pSelf = cell; }
    TPrintList* GetPrintList() const { return PrintList.get(); }
    TPageList* GetPageList() const { return PageList.get(); }
    void SetFrameLegendTextFromProbSpec();

    // Units of measure (the model's own copy).
    void SetUnits(const TOswUnits& units);
    const TOswUnits& GetUnits() const { return UnitsConstruction; }
    double GetUnitFactor(int q) const;
    std::string GetUnitName(int q) const;
    std::string GetUnitNameBraced(int q) const;
    // Units quantity of a member load's value: 14/15/16 by kind, 25/26/27 with field width; -1 else.
    int GetUnitIndexMemberLoad(bool usesFieldWidth, int kind) const;

    // Load numbers 1..18 <-> dense load index (cases 1..L, then combinations).
    int LoadNumToIndex(int n) const;
    int IndexToLoadNum(int i) const;

    void SetNumSnedes(int n) { nNumSnedes_ = n; }
    int GetNumSnedes() const { return nNumSnedes_; }

    // Project flags.
    void CSetProjectCalculated(bool b) { bCalculated_ = b; }
    bool CGetProjectCalculated() const { return bCalculated_; }
    void CSetProjectIsSaved(bool b) { bSaved_ = b; }
    bool CGetProjectIsSaved() const { return bSaved_; }
    void CSetProjectIsOpen(bool b) { bOpen_ = b; }
    bool CProjectIsOpen() const { return bOpen_; }
    void CSetPageListValid(bool b) { PageList->bValid = b; }
    void CProjectChanged();

    // Drawing queries.
    double CGetLimitsX1() const { return limits_[0].ToDouble(); }
    double CGetLimitsX2() const { return limits_[1].ToDouble(); }
    double CGetLimitsY1() const { return limits_[2].ToDouble(); }
    double CGetLimitsY2() const { return limits_[3].ToDouble(); }
    void CGetTableInfo1(std::string& s) const { s = sInfoLine1; }
    void CGetTableInfo2(std::string& s) const { s = sInfoLine2; }
    // Stores the number clamped to 1..member count (1 when there are no members).
    void CSetCurrentMember(int member);
    int CGetCurrentMember() const { return nCurrentMember; }

    // World of the graphical input (TConstructionWorld.cpp): the header's input limits (m) kept
    // on the grid of the header's steps, and the limit copy above that the windows show.
    // Fits the input limits one to two grid steps about the nodes; nothing without nodes.
    void WorldFitConstruction();
    // Widens the box to every node and snaps it outwards on the grid phase of the header limits,
    // one step of margin added. An axis whose step is not a positive finite number uses no grid
    // (its box is returned as it grew). Nothing without nodes.
    void LimitsIncludeConstruction(double& dXMin, double& dXMax, double& dYMin, double& dYMax) const;
    // Steps the input limits by nSteps grid steps: type 1 wider in x (narrower with -1), 2 in y,
    // 3 in both (refused where the limits would meet or cross), 4 left, 5 right, 6 up, 7 down
    // (on the screen). An axis without a usable step stays. The limit copy follows the header.
    void WorldStepChange(int nType, int nSteps);

    // Counting.
    int CGetMaxNum(TItemKind kind) const;
    int CGetNum(TItemKind kind) const;
    // Sets the count of the kind and returns it; 0 for another kind. Throws EModelRangeError
    // (count unchanged) for a count outside 0..CGetMaxNum(kind).
    int CSetNum(TItemKind kind, int count);
    static bool CheckRange(int value, int low, int high) { return low <= value && value <= high; }
    static bool CheckRangeSilent(int value, int low, int high) { return low <= value && value <= high; }

    // Nodes (m).
    double CGetNodeX(int i) const;
    void CSetNodeX(int i, double v);
    double CGetNodeY(int i) const;
    void CSetNodeY(int i, double v);

    // Members.
    int CGetMemberStartNode(int i) const;
    void CSetMemberStartNode(int i, int v);
    int CGetMemberEndNode(int i) const;
    void CSetMemberEndNode(int i, int v);
    int CGetMemberType(int i) const;
    void CSetMemberType(int i, int v);
    int CGetMemberProfileNr(int i) const;
    void CSetMemberProfileNr(int i, int v);
    std::string CGetMemberProfileName(int i) const;
    void CSetMemberProfileName(int i, const std::string& v);

    // Sections (project profiles).
    double CGetSectionE(int i) const;
    void CSetSectionE(int i, double v);
    std::string CGetSectionName(int i) const;
    void CSetSectionName(int i, const std::string& v);
    double CGetSectionA(int i) const;
    void CSetSectionA(int i, double v);
    double CGetSectionI(int i) const;
    void CSetSectionI(int i, double v);
    double CGetSectionW(int i) const;
    void CSetSectionW(int i, double v);
    std::string CGetSectionMaterialName(int i) const;
    void CSetSectionMaterialName(int i, const std::string& v);
    double CGetSectionSM(int i) const;
    void CSetSectionSW(int i, double v);
    int CGetSectionAxis(int i) const;
    void CSetSectionAxis(int i, int v);

    // Supports.
    int CGetSupportNode(int i) const;
    void CSetSupportNode(int i, int v);
    int CGetSupportType(int i) const;
    void CSetSupportType(int i, int v);

    // Prescribed displacements.
    int CGetPrescDispNode(int i) const;
    void CSetPrescDispNode(int i, int v);
    int CGetPrescDispType(int i) const;
    void CSetPrescDispType(int i, int v);
    double CGetPrescDispValue(int i) const;
    void CSetPrescDispValue(int i, double v);

    // Node loads.
    int CGetNodeLoadLCase(int i) const;
    void CSetNodeLoadLCase(int i, int v);
    int CGetNodeLoadNode(int i) const;
    void CSetNodeLoadNode(int i, int v);
    int CGetNodeLoadType(int i) const;
    void CSetNodeLoadType(int i, int v);
    double CGetNodeLoadValue(int i) const;
    void CSetNodeLoadValue(int i, double v);

    // Member loads.
    int CGetMemberLoadLCase(int i) const;
    void CSetMemberLoadLCase(int i, int v);
    int CGetMemberLoadMember(int i) const;
    void CSetMemberLoadMember(int i, int v);
    int CGetMemberLoadType(int i) const;
    void CSetMemberLoadType(int i, int v);
    double CGetMemberLoadPlace1(int i) const;
    void CSetMemberLoadPlace1(int i, double v);
    double CGetMemberLoadValue1(int i) const;
    void CSetMemberLoadValue1(int i, double v);
    double CGetMemberLoadPlace2(int i) const;
    void CSetMemberLoadPlace2(int i, double v);
    double CGetMemberLoadValue2(int i) const;
    void CSetMemberLoadValue2(int i, double v);
    double CGetMemberLoadFieldWidth(int i) const;
    void CSetMemberLoadFieldWidth(int i, double v);
    double CGetMemberLoadFieldLoad(int i) const;
    void CSetMemberLoadFieldLoad(int i, double v);
    bool CGetMemberLoadUsesFieldWidth(int i) const;
    void CSetMemberLoadUsesFieldWidth(int i, bool v);
    std::string CGetMemberLoadStandardLoadName(int i) const;
    void CSetMemberLoadStandardLoadName(int i, const std::string& v);

    // Load names (load number 1..18) and combination factors. A load number outside 1..18
    // reads "" and is ignored by the setter.
    void CSetLoadingName(int loadNum, const std::string& name);
    std::string CGetLoadingName(int loadNum) const;
    void CSetLoadingCombinationFactor(int combination, int loadCase, double factor);
    double CGetLoadingCombinationFactor(int combination, int loadCase) const;
    double CGetMemberLoadLCaseFactor(int memberLoad, int loadNum) const;
    std::string CGetLoadNumTitle(int loadNum) const;

    // Derived member values.
    std::string CGetMemberProfile(int i) const;
    double CGetMemberLength(int i) const;
    // E, A, I, W of a member: from its section, or (section < 1) the default modulus and the
    // library profile. Throw EModelRangeError for a section number above 60 and
    // EProfileLibError when a library profile is needed and no library is open.
    double CGetMemberE(int i) const;
    double CGetMemberA(int i) const;
    double CGetMemberI(int i) const;
    double CGetMemberW(int i) const;
    int CGetSectionNumberOnName(const std::string& name) const;

    // Member geometry.
    void SetLocalMember(int member, TLocalMemberData& data) const;
    // (relative place, offset across) -> world (x in place, y in offset).
    void RelLocalToWorld(int member, double& place, double& offset) const;
    double GetPlaceOnMember(int member, double x, double y) const;

    // Deletions, renumbering and legality checks. A deletion with an item number outside
    // 1..count does nothing and returns false.
    bool DeleteNode(int k);
    bool DeleteMember(int k);
    bool DeleteSupport(int k);
    bool DeletePrescDisp(int k);
    bool DeleteNodeLoad(int k);
    bool DeleteMemberLoad(int k);
    // Item a becomes item b (both 1..capacity): references to a are rewritten to b and the record
    // of a is copied over b. False (nothing changed) when a or b lies outside 1..capacity.
    bool RenumberNode(int a, int b);
    bool RenumberMember(int a, int b);
    bool RenumberSupport(int a, int b);
    bool RenumberPrescDisp(int a, int b);
    bool RenumberNodeLoad(int a, int b);
    bool RenumberMemberLoad(int a, int b);
    // A new item at k (1..count+1) for the kinds node to member load: the items from k on move one
    // number up together with the references to them, and the new item starts as a copy of the one
    // that was k. False (nothing changed) when the kind is full or k lies outside 1..count+1.
    bool InsertItem(TItemKind kind, int k);
    // Removes project profile k; members on it keep that profile by its name, members on a later
    // one follow it to its new number.
    bool DeleteSection(int k);
    int CheckNodeDependencies(int node) const;
    int CheckMemberDependencies(int member) const;
    // Members on project profile k: deleting it leaves them with only its name.
    int CheckSectionDependencies(int k) const;
    int ClearNodes();
    int CorrectMemberLoad(int i);
    void CorrectAllMemberLoads(std::string& corrected);
    bool CheckLegalMember(int i) const;
    bool CheckLegalSupport(int i) const;
    bool CheckLegalPrescDisp(int i) const;
    bool CheckLegalNodeLoad(int i) const;
    bool CheckLegalMemberLoad(int i) const;

    // Result tables. Load numbers 1..18; indexes outside their tables throw EModelRangeError.
    void CClearResults();
    bool CreateMemf();
    void CDisposeMemf();
    void CClearAbsMaxValues();
    void CClearWSnedes(int n);
    bool HasMemf(int loadNum) const;

    double CGetDisplacement(int loadNum, int entry) const;
    void CSetDisplacement(int loadNum, int entry, double v);
    double CGetSupportForceRX(int loadNum, int support) const;
    double CGetSupportForceRY(int loadNum, int support) const;
    double CGetSupportForceRM(int loadNum, int support) const;
    void CSetSupportForceRX(int loadNum, int support, double v);
    void CSetSupportForceRY(int loadNum, int support, double v);
    void CSetSupportForceRM(int loadNum, int support, double v);
    double CGetPrescDispForce(int loadNum, int pd) const;
    void CSetPrescDispForce(int loadNum, int pd, double v);

    // Member end forces: member outside 1..member count (or outside the load's block, or a load
    // number without blocks) reads 0 and is ignored by the setters.
    double CGetLMemForceN1(int loadNum, int member) const;
    double CGetLMemForceN2(int loadNum, int member) const;
    double CGetLMemForceD1(int loadNum, int member) const;
    double CGetLMemForceD2(int loadNum, int member) const;
    double CGetLMemForceT1(int loadNum, int member) const;
    double CGetLMemForceT2(int loadNum, int member) const;
    void CSetLMemForceN1(int loadNum, int member, double v);
    void CSetLMemForceN2(int loadNum, int member, double v);
    void CSetLMemForceD1(int loadNum, int member, double v);
    void CSetLMemForceD2(int loadNum, int member, double v);
    void CSetLMemForceT1(int loadNum, int member, double v);
    void CSetLMemForceT2(int loadNum, int member, double v);

    // Extreme moments: member 1..250 (else EModelRangeError); outside the load's block 0 / ignored.
    double CGetMaxMMinPlace(int loadNum, int member) const;
    double CGetMaxMMaxPlace(int loadNum, int member) const;
    double CGetMaxMMinValue(int loadNum, int member) const;
    double CGetMaxMMaxValue(int loadNum, int member) const;
    void CSetMaxMMinPlace(int loadNum, int member, double v);
    void CSetMaxMMaxPlace(int loadNum, int member, double v);
    void CSetMaxMMinValue(int loadNum, int member, double v);
    void CSetMaxMMaxValue(int loadNum, int member, double v);

    double CGetAbsMaxN(int loadNum) const;
    double CGetAbsMaxD(int loadNum) const;
    double CGetAbsMaxM(int loadNum) const;
    void CSetAbsMaxN(int loadNum, double v);
    void CSetAbsMaxD(int loadNum, double v);
    void CSetAbsMaxM(int loadNum, double v);

    // Primary (fixed-end) forces per member load: outside 1..member-load count 0 / ignored.
    double CGetPrimFrcN1(int ml) const;
    double CGetPrimFrcN2(int ml) const;
    double CGetPrimFrcD1(int ml) const;
    double CGetPrimFrcD2(int ml) const;
    double CGetPrimFrcT1(int ml) const;
    double CGetPrimFrcT2(int ml) const;
    void CSetPrimFrcN1(int ml, double v);
    void CSetPrimFrcN2(int ml, double v);
    void CSetPrimFrcD1(int ml, double v);
    void CSetPrimFrcD2(int ml, double v);
    void CSetPrimFrcT1(int ml, double v);
    void CSetPrimFrcT2(int ml, double v);

    // Member sections: section 0..101, column 0..6.
    double CGetWSnede(int section, int column) const;
    void CSetWSnede(int section, int column, double v);

    // Normal (x) and shear (y) forces at the start (1) and end (2) of a member in its own axes,
    // or turned to the global axes (a member whose length is not positive is turned as if 1 long).
    void CGetMemberEndForces(int loadNum, int member, bool globalAxes, double& fx1, double& fx2, double& fy1,
                             double& fy2) const;

    bool IsMinMaxMInField(int loadNum, int member) const;
    bool HasExtremeFieldMoments(int loadNum) const;

    // Selection list; entries are numbered from 1 (entry i is DrawSelection[i - 1]).
    void SelectionStorage(int n);
    void SelectionClear();
    void SelectionStatusInit();
    void SelectionStatusChange(int i, TSelectionStatus status);
    void SelectionSet(const TDrawSelection& entry);
    int SelectionFind(const TDrawSelection& entry) const;
    void SelectionAdd(const TDrawSelection& entry);
    int SelectionGetNum() const { return nNumDrawSelections; }
    void SelectionGetFirst(TDrawSelection& entry) const;
    void SelectionGet(int i, TDrawSelection& entry) const;
    void SelectionDelete(int i);
    bool SelectionItemIsInSelection(const TDrawSelection& entry) const;
    int SelectionGetType() const;
    void SelectionSetWRect(int i, const TWRect& rect);

    // A copy of the project's input: item tables, load names, combination factors, counts,
    // limits and header. Equal input draws the same frame with the same loads.
    struct TInputCopy;
    std::shared_ptr<const TInputCopy> CopyInput() const;
    bool InputEquals(const TInputCopy& copy) const;

    // Fields other parts read directly.
    int nCurrentMember = 1;
    std::string sInfoLine1;
    std::string sInfoLine2;
    TConstruction** pSelf = nullptr;
    std::vector<TDrawSelection> DrawSelection;
    int nNumDrawSelections = 0;
    int nNumMaxDrawSelections = 0;

private:
    struct Tables;
    struct MemberBlocks {
        std::vector<tMemberForceType> forces;  // one per member at creation
        std::vector<tMaxMType> maxM;
    };

    bool InRange(TItemKind kind, int i) const { return i >= 1 && i <= CGetNum(kind); }
    void SetCountBoth(TItemKind kind, int count);
    void CheckLoadNum(int loadNum) const;
    tMemberForceType* MemForce(int loadNum, int member) const;
    tMaxMType* MaxM(int loadNum, int member) const;
    Real48* PrimFrc(int ml, int field) const;
    void RewriteSelection(TItemKind kind, int a, int b);
    void RemoveUnprocessedSelection(TItemKind kind, int k);
    template <typename RenumberFn>
    void DeleteItem(TItemKind kind, int k, RenumberFn renumber);
    const tProfileType& SectionForMember(int i) const;
    // Sets the limit copy; false (copy unchanged) when a value does not fit a 6-byte real.
    bool SetLimitCopy(double x1, double x2, double y1, double y2);

    TProbSpec ProbSpec;
    TOswUnits UnitsConstruction;
    std::unique_ptr<TPrintList> PrintList;
    std::unique_ptr<TPageList> PageList;

    std::unique_ptr<Tables> tables_;  // allocated at the first CFrameInit
    std::array<int, kNumItemKinds + 1> counts_{};
    std::array<Real48, 4> limits_{};
    bool bCalculated_ = false;
    bool bSaved_ = false;
    bool bOpen_ = false;
    int nNumSnedes_ = 10;
};

// The calculation driver and its four stages: assembly (comp1), band solution (comp2), member
// end forces and reactions (comp3) and extreme moments (comp4), sharing one run state.
#include "model/OswCalculate.h"

#include "library/base/VekLib.h"
#include "model/OswBandSolver.h"
#include "model/OswCheck.h"
#include "model/OswMessages.h"
#include "model/OswModelError.h"
#include "model/OswProfileLibrary.h"
#include "model/OswStiffness.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>

// Computes displacements, member end forces, support reactions and extreme moments of a plane
// frame by the stiffness method. Calculate makes one TOswCalculation per run, and Run takes it
// through profile lookup, check and comp1 to comp4 in that order. The stages hand over through
// members and the model: comp1 fills S and B, comp2 turns B into displacements, comp3 stores end
// forces and comp4 reads them. Once bError is set, the remaining stages are skipped.
// CalcConstructBelasting and CalcPhiStart work on stored results: one builds a member's event
// table, the other integrates such a table.
TOswMessages* gpOswMessages = nullptr;

namespace {

constexpr int kProgressRange = 19;
constexpr double kBandLimitBytes = 1000000.0;
constexpr int kAnswerYes = 6;

std::string TimeOfDay(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// Whole days are dropped by the modulo, so the text stays at two digits per part: 3725 seconds
// give 01:02:05 and 90061 seconds (25 h 1 min 1 s) give 01:01:01.
std::string Elapsed(long long seconds)
{
    seconds %= 24 * 3600;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// Declared ahead because TSolverProgress holds a reference to the run. Its Row is defined after
// the class, where escape is known.
class TOswCalculation;

// Band-solver rows report through the run state's cancel poll and counter.
class TSolverProgress : public TBandProgress {
public:
    explicit TSolverProgress(TOswCalculation& run) : r(run) {}
    bool Row(int counter) override;

private:
    TOswCalculation& r;
};

// State of a single run. Failures are not thrown between its methods: prnterror and Fail set
// bError and return, so a method that calls them must itself return at once.
class TOswCalculation {
public:
    TOswCalculation(TConstruction& model, TOswMessages& messages) : c(model), msg(messages) {}

    void Run();

    // Cancel poll; true when the run goes on.
    bool escape()
    {
        // After a failure no further question is asked; callers simply see false and unwind.
        if (bError)
            return false;
        // Pending window messages are handled first, so that a click on the cancel button can show
        // up in IsCanceled during a long loop.
        msg.ProcessMessages();
        if (msg.IsCanceled()) {
            // Breaking off is handled as error 9, so a cancelled run takes the same way out as a
            // failed one. Any other answer clears the request, otherwise the next poll would ask
            // again.
            if (msg.AskYesNo("Wilt u de berekening afbreken ?") == kAnswerYes)
                prnterror(9);
            else
                msg.UnCancel();
        }
        return !bError;
    }
    void ProgressSectionUpdate(int counter) { msg.SectionUpdate(counter); }

private:
    // Progress and failures.
    void PrintLine(const std::string& text) { msg.AddMessage(text); }
    void ProgressInit(int count, const std::string& title)
    {
        msg.Init(count, title);
        msg.SetCounterDisplay(gnMessageLevel > 1);
    }
    // The count is printed as six positions and a space, the same width as the seven spaces used
    // without a count, so the texts line up in the message list.
    void ProgressInitSection(int section, int count, const std::string& text, bool showCount)
    {
        msg.InitSection(section, count, text);
        if (gnMessageLevel > 0) {
            if (showCount) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%6d ", count);
                PrintLine(buf + text);
            } else {
                PrintLine("       " + text);
            }
        }
    }
    void prnterror(int code);
    // Lists the text, shows it in a box and sets bError. It returns normally, so the caller has to
    // leave its own work.
    void Fail(const std::string& text)
    {
        PrintLine("FOUT: " + text);
        msg.ErrorBox(text);
        bError = true;
    }
    // Runs one stage; an exception inside it ends the calculation as a failure.
    template <class Fn>
    void Stage(Fn fn)
    {
        // This test is what lets Run list its stages one after another without checking each
        // result.
        if (bError)
            return;
        try {
            fn();
        } catch (const std::exception& e) {
            Fail(e.what());
        } catch (...) {
            Fail("Onbekende fout bij berekenen");
        }
    }

    // Band matrix.
    bool DimS(int rows, int halfBandwidth);
    // Clearing the flag together with the storage keeps Run from disposing a band that comp2
    // already released.
    void DisposeS()
    {
        S.Free();
        bBandAllocated = false;
    }

    // Stages.
    void comp1();
    void comp2();
    void comp3();
    void comp4();
    void CalcMinMax();
    void CalcMinMax1(int loadNum, const std::vector<std::pair<int, double>>& list);

    // Helpers.
    bool MemberGeometry(int m);  // fills nStart .. dL of member m
    // Cases take the first columns and combinations follow without a gap. With 3 cases, load
    // number 3 is column 2 and load number 10, the first combination, is column 3.
    int ColumnOf(int loadNum) const { return loadNum <= nCases ? loadNum - 1 : nCases + loadNum - 10; }
    // Reads a displacement once comp2 has solved; before that the same cell holds a load.
    double Rhs(int eq, int loadNum) const { return B.At(eq, ColumnOf(loadNum)); }
    // Each sum is rounded to a 6-byte real as it is stored, so the order in which loads are added
    // can affect the last digits.
    void AddRhs(int eq, int col, double v) { B.At(eq, col) = Real48::Round(B.At(eq, col) + v); }
    void prescdisp(int k, double v);
    void WriteDisplacements();
    void FindMemberEnds();
    double NodeSum(int node, int dir, int loadNum) const;

    TConstruction& c;
    TOswMessages& msg;

    // Common stop flag; nothing in the run sets it back to false.
    bool bError = false;
    bool bBandAllocated = false;
    int nRows = 0;
    int nBandWidth = 0;
    // Holds the stiffness after comp1 and the factor U after the decomposition. It is released
    // before member forces are computed, while B stays.
    TBandMatrix S;
    TBandRhs B;  // right-hand sides, then displacements; column per load number in use
    int nMaxNodeDiff = 0;
    // Number of the member or member load that an error text names; set it before calling
    // prnterror with code 2, 4 or 6.
    int nSubject = 0;

    int nCases = 0;
    int nCombs = 0;
    std::vector<int> loadNums;  // load numbers in use: cases, then combinations
    // Member-load numbers per member, indexed by member number. CalcMinMax fills it before
    // CalcMinMax1 uses it.
    std::vector<std::vector<int>> loadsByMember;

    // The member ends at each node, members in ascending order, with the member's direction.
    struct TMemberEnd {
        int member;
        bool atStart, atEnd;
        double cs, sn;
    };
    std::vector<std::vector<TMemberEnd>> endsAtNode;

    // Current member.
    int nStart = 0, nEnd = 0, nType = 0, nSection = 0;
    double dX = 0, dY = 0, dL = 0;
};

// The poll comes before the counter update. Row is false only when bError is set, which is why
// comp2 can test bError instead of the result Stopped.
bool TSolverProgress::Row(int counter)
{
    if (!r.escape())
        return false;
    r.ProgressSectionUpdate(counter);
    return true;
}

// Codes 2, 4 and 6 put nSubject in the text and code 1 puts in nMaxNodeDiff, so these must be
// current. The call ends in Fail and therefore stops the run.
void TOswCalculation::prnterror(int code)
{
    std::string text;
    switch (code) {
    case 1: text = "Knooppuntsverschil " + std::to_string(nMaxNodeDiff) + " te groot voor geheugen"; break;
    case 2: text = "Staaf " + std::to_string(nSubject) + " heeft lengte 0"; break;
    case 3: text = "Constructie is instabiel"; break;
    case 4: text = "Staaf " + std::to_string(nSubject) + " niet gedefinieerd"; break;
    case 5: text = "Teveel belastinggevallen; geheugen niet toereikend"; break;
    case 6: text = "Staafbelasting " + std::to_string(nSubject) + " incorrect"; break;
    case 9: text = "Berekening afgebroken"; break;
    default: text = "Fout " + std::to_string(code); break;
    }
    Fail(text);
}

// Refuses a band whose estimated size passes kBandLimitBytes and then leaves both dimensions at 0.
// With 150 nodes there are 450 rows: a node difference of 91 gives half bandwidth 275 and 993000
// bytes, which passes, while 92 gives 278 and 1003800, which does not.
bool TOswCalculation::DimS(int rows, int halfBandwidth)
{
    nRows = 0;
    nBandWidth = 0;
    if (static_cast<double>(rows) * halfBandwidth * 8.0 + 3000.0 > kBandLimitBytes)
        return false;
    nRows = rows;
    nBandWidth = halfBandwidth;
    S.Allocate(rows, halfBandwidth);
    return true;
}

// The members are filled even when the result is false, so comp1 can still look at the node
// numbers of a member without length. Callers that divide by dL need a true result first.
bool TOswCalculation::MemberGeometry(int m)
{
    nStart = c.CGetMemberStartNode(m);
    nEnd = c.CGetMemberEndNode(m);
    nType = c.CGetMemberType(m);
    nSection = c.CGetMemberProfileNr(m);
    dX = c.CGetNodeX(nEnd) - c.CGetNodeX(nStart);
    dY = c.CGetNodeY(nEnd) - c.CGetNodeY(nStart);
    dL = std::sqrt(dX * dX + dY * dY);
    return dL > 0.0;
}

void TOswCalculation::Run()
{
    // Cleared before anything else, so that a run that stops halfway never leaves the model marked
    // as calculated.
    c.CSetProjectCalculated(false);
    TOswWindowState childState = TOswWindowState::wsNormal;
    const bool hasChild = msg.GetActiveChildState(childState);
    msg.Focus();
    msg.StartMessages();
    msg.ClearMessages();
    // Taken before the window is restored below, because the end of the run decides on the state
    // the user had.
    const TOswWindowState ownState = msg.GetWindowState();
    if (ownState == TOswWindowState::wsMinimized)
        msg.SetWindowState(TOswWindowState::wsNormal);

    const auto start = std::chrono::system_clock::now();
    PrintLine("Start van de berekening: " + TimeOfDay(std::chrono::system_clock::to_time_t(start)));
    ProgressInit(kProgressRange, "Berekening constructie");

    ProgressInitSection(1, 0, "Profielgegevens opzoeken in basisbestand", false);
    Stage([&] {
        if (!gpProfileLibrary) {
            // Without a library only project sections can be used; members naming a library
            // profile are left for the check to report.
            return;
        }
        // A false result sets only the flag and adds no text here, unlike an exception, which
        // Stage reports through Fail.
        if (!gpProfileLibrary->GenerateProfileNrs(c, true))
            bError = true;
    });

    ProgressInitSection(2, 0, "Controleren constructie", false);
    Stage([&] {
        if (!check(c, msg))
            bError = true;
    });
    Stage([&] { comp1(); });
    Stage([&] { comp2(); });
    // Needed when a stage stopped between allocation and the end of the solution; after a
    // successful comp2 the flag is already false.
    if (bBandAllocated)
        DisposeS();
    Stage([&] { comp3(); });
    Stage([&] { comp4(); });
    if (!bError)
        c.CSetProjectCalculated(true);
    try {
        // Runs after failed stages too, outside Stage, because Stage would skip it once bError is
        // set.
        if (gpProfileLibrary)
            gpProfileLibrary->RestoreMPr(c);
    } catch (const std::exception& e) {
        // Only a run without errors was marked as calculated just above, so only then must the
        // mark be withdrawn. The test has to come before Fail, which sets bError.
        if (!bError)
            c.CSetProjectCalculated(false);
        Fail(e.what());
    }

    ProgressInitSection(19, 0, "Einde berekening", false);
    const auto end = std::chrono::system_clock::now();
    PrintLine("Eind van de berekening: " + TimeOfDay(std::chrono::system_clock::to_time_t(end)));
    PrintLine("Rekentijd: " + Elapsed(std::chrono::duration_cast<std::chrono::seconds>(end - start).count()));
    msg.EndMessages();

    // After success the message window gets out of the way and the child window's earlier state is
    // put back.
    if (!bError) {
        msg.SetWindowState(TOswWindowState::wsMinimized);
        if (hasChild)
            msg.SetActiveChildState(childState);
    } else {
        msg.SetErrorsOnly(true);
        // A window that was minimized at the start is maximized instead of being put back, so that
        // the errors are visible.
        msg.SetWindowState(ownState == TOswWindowState::wsMinimized ? TOswWindowState::wsMaximized : ownState);
        msg.ErrorBox("Fout bij berekenen constructie. Controleer de invoer.");
    }
}

// ---- comp1: stiffness assembly ------------------------------------------------------------------

void TOswCalculation::comp1()
{
    // Builds S and B in an order that matters: case loads, combinations from the finished case
    // columns, stiffness, and only then the supports and prescribed displacements, which need the
    // complete matrix.
    const int nNodes = c.CGetNum(ikNode);
    const int nMembers = c.CGetNum(ikMember);
    nCases = c.CGetNum(ikLoadCase);
    nCombs = c.CGetNum(ikLoadCombination);
    loadNums.clear();
    for (int l = 1; l <= nCases; ++l)
        loadNums.push_back(l);
    // Combination numbers start after the highest possible case number, not after the number of
    // cases in use. With 2 cases and 1 combination the list is 1, 2, 10.
    for (int k = 1; k <= nCombs; ++k)
        loadNums.push_back(c.CGetMaxNum(ikLoadCase) + k);

    // Section 3: node-number difference and the band.
    ProgressInitSection(3, 0, "Bereken knooppuntsverschil", false);
    // The largest difference between the node numbers of one member fixes the bandwidth, so the
    // numbering of the nodes decides how much memory the band takes.
    nMaxNodeDiff = 0;
    for (int m = 1; m <= nMembers; ++m)
        nMaxNodeDiff = std::max(nMaxNodeDiff, std::abs(c.CGetMemberStartNode(m) - c.CGetMemberEndNode(m)));
    ProgressSectionUpdate(nMaxNodeDiff);
    PrintLine("       Knooppuntsverschil  = " + std::to_string(nMaxNodeDiff));
    c.CDisposeMemf();
    // Each node has three equations. Nodes that differ by d couple equations at most 3d + 2 apart,
    // from the first of the lower node to the third of the higher: for nodes 2 and 4 these are
    // equations 4 and 12, distance 8.
    if (!DimS(3 * nNodes, 3 * nMaxNodeDiff + 2)) {
        prnterror(1);
        return;
    }
    bBandAllocated = true;
    const int n = nRows;
    // One column per load number in use, in the order of loadNums; ColumnOf relies on that order.
    B.Allocate(n, static_cast<int>(loadNums.size()));

    // Section 4.
    ProgressInitSection(4, 0, "Schoonmaken geheugen", false);
    c.CClearResults();
    if (!escape())
        return;

    // Section 5: node loads.
    const int nNodeLoads = c.CGetNum(ikNodeLoad);
    ProgressInitSection(5, nNodeLoads, "Knoopbelastingen in krachtvector laden", true);
    for (int i = 1; i <= nNodeLoads; ++i) {
        if (!escape())
            return;
        ProgressSectionUpdate(i);
        const int node = c.CGetNodeLoadNode(i);
        const int lc = c.CGetNodeLoadLCase(i);
        const int dir = c.CGetNodeLoadType(i);
        // The equation of direction dir at a node is 3 * node - 3 + dir, so direction 2 at node 4
        // is equation 11. Incomplete entries with a zero field are passed over.
        if (node > 0 && lc > 0 && dir > 0)
            AddRhs(3 * node - 3 + dir, ColumnOf(lc), c.CGetNodeLoadValue(i));
    }

    // Section 6: member loads as equivalent nodal loads.
    const int nMemberLoads = c.CGetNum(ikMemberLoad);
    ProgressInitSection(6, nMemberLoads, "Staafbelastingen in krachtvector laden", true);
    for (int i = 1; i <= nMemberLoads; ++i) {
        const int m = c.CGetMemberLoadMember(i);
        const int lc = c.CGetMemberLoadLCase(i);
        const int kind = c.CGetMemberLoadType(i);
        // comp3 skips the same incomplete loads through its valid test. The two must agree, or
        // primary forces would be subtracted that were never stored here.
        if (m <= 0 || lc <= 0 || kind <= 0)
            continue;
        if (!escape())
            return;
        ProgressSectionUpdate(i);
        if (!MemberGeometry(m)) {
            nSubject = m;
            prnterror(2);
            return;
        }
        const double a = c.CGetMemberLoadPlace1(i);
        const double b = c.CGetMemberLoadPlace2(i);
        // A distributed load needs an end place beyond its start place. The message names the load
        // number, not the member.
        if (kind >= kFirstDistributedLoadKind && !(b > a)) {
            nSubject = i;
            prnterror(6);
            return;
        }
        const TMemberEnd6 f = MemberLoadPrimaryForces(kind, a, c.CGetMemberLoadValue1(i), b,
                                                      c.CGetMemberLoadValue2(i), nType, dX, dY);
        // Kept per load in the member's own directions, because comp3 subtracts them again from
        // the end forces.
        c.CSetPrimFrcN1(i, f.N1);
        c.CSetPrimFrcN2(i, f.N2);
        c.CSetPrimFrcD1(i, f.D1);
        c.CSetPrimFrcD2(i, f.D2);
        c.CSetPrimFrcT1(i, f.T1);
        c.CSetPrimFrcT2(i, f.T2);
        const double cs = dX / dL;
        const double sn = dY / dL;
        const int col = ColumnOf(lc);
        // Moments need no turning. N and D are turned from member to global directions: X is cs *
        // N - sn * D and Y is sn * N + cs * D. For a member straight up (cs 0, sn 1) a D1 of 5
        // gives -5 in X at the start node.
        AddRhs(3 * nStart, col, f.T1);
        AddRhs(3 * nEnd, col, f.T2);
        AddRhs(3 * nStart - 1, col, sn * f.N1 + cs * f.D1);
        AddRhs(3 * nEnd - 1, col, sn * f.N2 + cs * f.D2);
        AddRhs(3 * nStart - 2, col, cs * f.N1 - sn * f.D1);
        AddRhs(3 * nEnd - 2, col, cs * f.N2 - sn * f.D2);
    }

    // Combination right-hand sides from the case vectors.
    for (int k = 1; k <= nCombs; ++k) {
        // Combination columns are solved like cases of their own. They are built from the case
        // columns before any boundary condition changes those, so they hold pure loads.
        const int col = nCases + k - 1;
        for (int j = 1; j <= nCases; ++j) {
            const double factor = c.CGetLoadingCombinationFactor(k, j);
            if (factor == 0.0)
                continue;
            // Factors apply to all loads of a case at once: with factors 1.2 and 1.5, case entries
            // 10 and 4 add up to 18.
            for (int eq = 1; eq <= n; ++eq)
                AddRhs(eq, col, B.At(eq, j - 1) * factor);
        }
    }

    // Section 7: element stiffness into the band.
    ProgressInitSection(7, nMembers, "Opbouwen stijfheidsmatrix", true);
    for (int m = 1; m <= nMembers; ++m) {
        if (!escape())
            return;
        ProgressSectionUpdate(m);
        // The result is kept and not tested yet, so that a member with a missing node, type or
        // section is reported as undefined (4) rather than as having length 0 (2).
        const bool hasLength = MemberGeometry(m);
        if (nStart <= 0 || nEnd <= 0 || nType <= 0 || nSection <= 0) {
            nSubject = m;
            prnterror(4);
            return;
        }
        if (!hasLength) {
            nSubject = m;
            prnterror(2);
            return;
        }
        double k[6][6];
        MemberStiffness(nType, dX, dY, c.CGetSectionE(nSection), c.CGetSectionA(nSection),
                        c.CGetSectionI(nSection), k);
        // Equation numbers of the six element rows: X, Y and rotation at the start, then the same
        // at the end.
        const int q[6] = {3 * nStart - 2, 3 * nStart - 1, 3 * nStart, 3 * nEnd - 2, 3 * nEnd - 1, 3 * nEnd};
        // Only pairs on or above the diagonal are stored; the mirrored pair is dropped. Comparing
        // equation numbers instead of i and j makes this work for members whose start node has the
        // higher number.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                if (q[j] >= q[i])
                    S.At(q[i], q[j] - q[i]) += k[i][j];
    }

    // Section 8: supports (an equation with a prescribed displacement is left to section 9).
    const int nSupports = c.CGetNum(ikSupport);
    const int nPresc = c.CGetNum(ikPrescDisp);
    // Tells whether an entry after number 'after' prescribes equation eq. Section 8 passes 0 to
    // search the whole list, section 9 passes its own number to find later entries only.
    auto prescribed = [&](int eq, int after) {
        for (int j = after + 1; j <= nPresc; ++j) {
            const int node = c.CGetPrescDispNode(j);
            const int dir = c.CGetPrescDispType(j);
            if (node > 0 && dir >= 1 && dir <= 3 && 3 * node - 3 + dir == eq)
                return true;
        }
        return false;
    };
    ProgressInitSection(8, nSupports, "Opleggingen verwerken", true);
    for (int i = 1; i <= nSupports; ++i) {
        const int node = c.CGetSupportNode(i);
        if (node <= 0)
            continue;
        if (!escape())
            return;
        ProgressSectionUpdate(i);
        const int kind = c.CGetSupportType(i);
        // Kind 1 holds X, kind 2 holds Y, kind 3 holds both and kind 4 also holds the rotation.
        const bool fix[3] = {kind == 1 || kind >= 3, kind >= 2, kind == 4};
        for (int d = 0; d < 3; ++d) {
            const int eq = 3 * node - 2 + d;
            if (fix[d] && !prescribed(eq, 0))
                prescdisp(eq, 0.0);
        }
    }

    // Section 9: prescribed displacements; of several on one equation only the last is imposed.
    ProgressInitSection(9, nPresc, "Voorgeschreven verplaatsingen verwerken", true);
    // An earlier entry on the same equation must be skipped, not overwritten: imposing it would
    // shift the neighbouring right-hand sides and clear the couplings that the later value needs.
    for (int i = 1; i <= nPresc; ++i) {
        const int node = c.CGetPrescDispNode(i);
        if (node <= 0)
            continue;
        if (!escape())
            return;
        ProgressSectionUpdate(i);
        const int eq = 3 * node - 3 + c.CGetPrescDispType(i);
        if (!prescribed(eq, i))
            prescdisp(eq, c.CGetPrescDispValue(i));
    }
    // At this point B still holds the reduced right-hand sides; comp2 writes the real
    // displacements over them.
    WriteDisplacements();
}

// Eliminates equation k with value v from the band and every right-hand side.
void TOswCalculation::prescdisp(int k, double v)
{
    const int n = nRows;
    const int w = nBandWidth;
    const int nl = B.Loads();
    // Moves the known displacement to the other side of each coupled equation. This must happen
    // before the couplings are cleared below. For a zero displacement there is nothing to move.
    if (v != 0.0) {
        for (int i = std::max(1, k - w); i <= std::min(n, k + w); ++i) {
            // Get reads both sides of the diagonal, so one loop covers the equations before and
            // after k.
            const double kik = S.Get(i, k);
            if (kik == 0.0)
                continue;
            double* bi = B.Row(i);
            for (int l = 0; l < nl; ++l)
                bi[l] = Real48::Round(bi[l] - kik * v);
        }
    }
    // Each column gets the same value, combinations included; load factors do not scale a
    // prescribed displacement.
    const double vr = Real48::Round(v);
    double* bk = B.Row(k);
    for (int l = 0; l < nl; ++l)
        bk[l] = vr;
    // Clears row k to its right and, below, column k above the diagonal, then sets the diagonal to
    // 1, so the solution returns v itself. For matrix 4 2 / 2 3 with equation 2 set to 0.5, the
    // first right-hand side drops by 1 and the matrix becomes 4 0 / 0 1.
    double* row = S.Row(k);
    for (int j = 1; j <= w; ++j)
        row[j] = 0.0;
    for (int i = std::max(1, k - w); i < k; ++i)
        S.At(i, k - i) = 0.0;
    row[0] = 1.0;
}

void TOswCalculation::WriteDisplacements()
{
    for (int l = 0; l < static_cast<int>(loadNums.size()); ++l)
        for (int eq = 1; eq <= nRows; ++eq)
            c.CSetDisplacement(loadNums[l], eq, B.At(eq, l));
}

// ---- comp2: band solution -----------------------------------------------------------------------

void TOswCalculation::comp2()
{
    const int n = nRows;
    TSolverProgress progress(*this);
    ProgressInitSection(10, n, "Oplossen vergelijkingen: decompositie", true);
    // A singular pivot means that the frame can move without resistance and is reported as
    // unstable. A stop by the user has set bError already, so one test below covers both.
    const TBandResult rd = BandDecompose(S, &progress);
    if (rd == TBandResult::Singular)
        prnterror(3);
    if (bError)
        return;
    ProgressInitSection(11, n, "Oplossen vergelijkingen: vooruit substitutie", true);
    // The decomposition runs in full doubles, but every right-hand-side value stored by the
    // substitutions is rounded to a 6-byte real.
    const auto round = [](double v) { return Real48::Round(v); };
    BandForward(S, B, round, &progress);
    if (bError)
        return;
    ProgressInitSection(12, n, "Oplossen vergelijkingen: terug substitutie", true);
    BandBackward(S, B, round, &progress);
    if (bError)
        return;
    // The band is no longer needed: comp3 recomputes member forces from B and the section data.
    DisposeS();
    WriteDisplacements();
}

// ---- comp3: member end forces and reactions -----------------------------------------------------

void TOswCalculation::FindMemberEnds()
{
    const int nNodes = c.CGetNum(ikNode);
    // Indexed by node number, so entry 0 stays empty.
    endsAtNode.assign(nNodes + 1, {});
    auto at = [&](int node) { return node >= 1 && node <= nNodes ? &endsAtNode[node] : nullptr; };
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        MemberGeometry(m);
        // The division is possible because comp1 stops the run at a member of length 0, and comp3
        // is then skipped.
        const double cs = dX / dL;
        const double sn = dY / dL;
        if (auto* ends = at(nStart))
            ends->push_back({m, true, nEnd == nStart, cs, sn});
        if (auto* ends = at(nEnd); ends && nEnd != nStart)
            ends->push_back({m, false, true, cs, sn});
    }
}

// Adds the end forces of the members meeting at a node, turned to global X (1) or Y (2), or their
// moments. FindMemberEnds must have run, and comp3 must have finished subtracting the primary
// forces. An unknown node gives 0.
double TOswCalculation::NodeSum(int node, int dir, int loadNum) const
{
    double sum = 0.0;
    if (node < 1 || node >= static_cast<int>(endsAtNode.size()))
        return sum;
    for (const TMemberEnd& e : endsAtNode[node]) {
        const int m = e.member;
        auto part = [&](double N, double D, double T) {
            return dir == 1 ? N * e.cs - D * e.sn : dir == 2 ? N * e.sn + D * e.cs : T;
        };
        if (e.atStart)
            sum += part(c.CGetLMemForceN1(loadNum, m), c.CGetLMemForceD1(loadNum, m), c.CGetLMemForceT1(loadNum, m));
        if (e.atEnd)
            sum += part(c.CGetLMemForceN2(loadNum, m), c.CGetLMemForceD2(loadNum, m), c.CGetLMemForceT2(loadNum, m));
    }
    return sum;
}

void TOswCalculation::comp3()
{
    // The old force tables go first, then new ones are made; a failure to create them is reported
    // as too many load cases.
    c.CDisposeMemf();
    if (!c.CreateMemf()) {
        prnterror(5);
        return;
    }
    const int nMembers = c.CGetNum(ikMember);
    const int nMemberLoads = c.CGetNum(ikMemberLoad);

    // Section 13: end forces from the displacements.
    ProgressInitSection(13, nMembers, "Bereken staafkrachten", true);
    for (int m = 1; m <= nMembers; ++m) {
        if (!escape())
            return;
        ProgressSectionUpdate(m);
        MemberGeometry(m);
        const double E = c.CGetSectionE(nSection);
        const double A = c.CGetSectionA(nSection);
        const double I = c.CGetSectionI(nSection);
        // Each load number has its own solved column, so combination forces come straight from
        // combination displacements and not from adding up case results.
        for (int loadNum : loadNums) {
            const double us[3] = {Rhs(3 * nStart - 2, loadNum), Rhs(3 * nStart - 1, loadNum), Rhs(3 * nStart, loadNum)};
            const double ue[3] = {Rhs(3 * nEnd - 2, loadNum), Rhs(3 * nEnd - 1, loadNum), Rhs(3 * nEnd, loadNum)};
            const TMemberEnd6 f = MemberEndForces(nType, dX, dY, E, A, I, us, ue);
            c.CSetLMemForceN1(loadNum, m, f.N1);
            c.CSetLMemForceN2(loadNum, m, f.N2);
            c.CSetLMemForceD1(loadNum, m, f.D1);
            c.CSetLMemForceD2(loadNum, m, f.D2);
            c.CSetLMemForceT1(loadNum, m, f.T1);
            c.CSetLMemForceT2(loadNum, m, f.T2);
        }
    }

    // Section 14: subtract the primary forces, per case and then per combination.
    ProgressInitSection(14, nMemberLoads, "Aftrekken primaire momenten", true);
    // The end forces from the displacements also answer the equivalent nodal loads that comp1 put
    // on the nodes. Taking off the primary forces leaves the true end forces. For a beam clamped
    // at both ends the displacements are 0, and the result is just minus the primary forces.
    auto subtract = [&](int loadNum, int m, int j, double f) {
        c.CSetLMemForceN1(loadNum, m, c.CGetLMemForceN1(loadNum, m) - f * c.CGetPrimFrcN1(j));
        c.CSetLMemForceN2(loadNum, m, c.CGetLMemForceN2(loadNum, m) - f * c.CGetPrimFrcN2(j));
        c.CSetLMemForceD1(loadNum, m, c.CGetLMemForceD1(loadNum, m) - f * c.CGetPrimFrcD1(j));
        c.CSetLMemForceD2(loadNum, m, c.CGetLMemForceD2(loadNum, m) - f * c.CGetPrimFrcD2(j));
        c.CSetLMemForceT1(loadNum, m, c.CGetLMemForceT1(loadNum, m) - f * c.CGetPrimFrcT1(j));
        c.CSetLMemForceT2(loadNum, m, c.CGetLMemForceT2(loadNum, m) - f * c.CGetPrimFrcT2(j));
    };
    auto valid = [&](int j) {
        return c.CGetMemberLoadMember(j) > 0 && c.CGetMemberLoadLCase(j) > 0 && c.CGetMemberLoadType(j) > 0;
    };
    for (int j = 1; j <= nMemberLoads; ++j) {
        if (!valid(j))
            continue;
        if (!escape())
            return;
        ProgressSectionUpdate(j);
        subtract(c.CGetMemberLoadLCase(j), c.CGetMemberLoadMember(j), j, 1.0);
    }
    // Combination columns included the factored loads, so they need the same factor here. A load
    // with primary moment 8 in a case with factor 1.5 takes 12 off the combination's end moment.
    for (int k = 1; k <= nCombs; ++k) {
        for (int j = 1; j <= nMemberLoads; ++j) {
            if (!valid(j))
                continue;
            if (!escape())
                return;
            ProgressSectionUpdate(j);
            const double f = c.CGetLoadingCombinationFactor(k, c.CGetMemberLoadLCase(j));
            if (f != 0.0)
                subtract(c.CGetMaxNum(ikLoadCase) + k, c.CGetMemberLoadMember(j), j, f);
        }
    }

    // Node loads on a node, removed from a reaction sum of direction dir.
    auto removeNodeLoads = [&](int node, int dir, int loadNum, double& value) {
        // The member ends at a node carry both the reaction and the loads placed on the node
        // itself, so these loads are removed. If the ends sum to 10 in Y and the node load is -4,
        // the reaction is 14.
        for (int i = 1; i <= c.CGetNum(ikNodeLoad); ++i) {
            const int lc = c.CGetNodeLoadLCase(i);
            if (c.CGetNodeLoadNode(i) != node || lc <= 0 || c.CGetNodeLoadType(i) != dir)
                continue;
            const double v = c.CGetNodeLoadValue(i);
            // A case takes only its own loads in full; a combination takes the loads of every case
            // by its factor.
            if (loadNum == lc)
                value -= v;
            else if (loadNum > nCases)
                value -= c.CGetLoadingCombinationFactor(loadNum - c.CGetMaxNum(ikLoadCase), lc) * v;
        }
    };

    // Section 15: support reactions.
    FindMemberEnds();
    const int nSupports = c.CGetNum(ikSupport);
    ProgressInitSection(15, nSupports, "Bereken oplegreacties", true);
    for (int i = 1; i <= nSupports; ++i) {
        const int node = c.CGetSupportNode(i);
        if (node <= 0)
            continue;
        if (!escape())
            return;
        ProgressSectionUpdate(i);
        // Only kind 4 holds the rotation, so the other kinds store a reaction moment of 0.
        const bool clamped = c.CGetSupportType(i) == 4;
        for (int loadNum : loadNums) {
            double rx = NodeSum(node, 1, loadNum);
            double ry = NodeSum(node, 2, loadNum);
            double rm = clamped ? NodeSum(node, 3, loadNum) : 0.0;
            removeNodeLoads(node, 1, loadNum, rx);
            removeNodeLoads(node, 2, loadNum, ry);
            if (clamped)
                removeNodeLoads(node, 3, loadNum, rm);
            c.CSetSupportForceRX(loadNum, i, rx);
            c.CSetSupportForceRY(loadNum, i, ry);
            c.CSetSupportForceRM(loadNum, i, rm);
        }
    }

    // Section 16: forces at prescribed displacements.
    const int nPresc = c.CGetNum(ikPrescDisp);
    ProgressInitSection(16, nPresc, "Bereken krachten bij voorg. verpl.", true);
    for (int i = 1; i <= nPresc; ++i) {
        const int node = c.CGetPrescDispNode(i);
        if (node <= 0)
            continue;
        if (!escape())
            return;
        ProgressSectionUpdate(i);
        const int dir = c.CGetPrescDispType(i);
        // Same balance as for the supports, but for the single direction that the entry
        // prescribes.
        for (int loadNum : loadNums) {
            double f = NodeSum(node, dir, loadNum);
            removeNodeLoads(node, dir, loadNum, f);
            c.CSetPrescDispForce(loadNum, i, f);
        }
    }
}

// ---- comp4: extreme moments ----------------------------------------------------------------------

struct TMinMaxWalk {
    // Highest and lowest moment with their places, and the largest shear. Moments carry the sign
    // of the walk, which CalcMinMax1 reverses when storing.
    double hi_m = 0, hi_x = 0, lo_m = 0, lo_x = 0, maxV = 0;
    void CheckMax(double m, double x, double V)
    {
        // With equal moments the place found first is kept, because both comparisons are strict.
        if (m > hi_m) {
            hi_m = m;
            hi_x = x;
        }
        if (m < lo_m) {
            lo_m = m;
            lo_x = x;
        }
        if (std::fabs(V) > std::fabs(maxV))
            maxV = std::fabs(V);
    }
};

// Walks the segments of an event table exactly (the moment is a cubic in each segment).
TMinMaxWalk WalkMinMax(const std::vector<TLoadEvent>& t, int nSeg, double L)
{
    constexpr double eps = 1e-8;
    TMinMaxWalk w;
    // State at the start of the current segment: shear, moment, load intensity and its slope.
    // Places run as fractions of the length, which is why L appears as a factor below.
    double V = -t[0].F, m = -t[0].M, q = t[0].q, s = t[0].s;
    // Starting from the real start moment instead of 0 gives the right extremes for a member whose
    // moment never reaches 0.
    w.hi_m = w.lo_m = -t[0].M;
    w.hi_x = w.lo_x = t[0].x;
    w.maxV = -t[0].F;
    for (int k = 1; k <= nSeg; ++k) {
        const double x0 = t[k - 1].x;
        const double d = t[k].x - x0;
        w.CheckMax(m, x0, V);
        // Shear in the segment is A * u * u + B * u + C, with u measured from the segment start.
        // The moment falls by the integral of the shear times L.
        const double A = -0.5 * s * L, B = -q * L, C = V;
        auto Vt = [&](double u) { return A * u * u + B * u + C; };
        auto mt = [&](double u) { return m - (A * u * u * u / 3.0 + 0.5 * B * u * u + C * u) * L; };
        const double Vend = Vt(d);
        const double mend = mt(d);
        w.CheckMax(mend, x0 + d, Vend);
        if (std::fabs(A) > eps) {
            // Where the shear itself peaks. Only the shear is new to CheckMax here; mend has been
            // offered already and changes nothing.
            const double u = -0.5 * B / A;
            if (u > 0.0 && u < d)
                w.CheckMax(mend, x0 + d, Vt(u));
        }
        // Inside a segment the moment can only turn where the shear is 0. Uniform load 4 on length
        // 2 with start shear 4 and start moment 0 gives B = -8 and a root at 0.5, where the moment
        // is -2, stored later as 2 (qL²/8).
        double roots[2];
        int nRoots = 0;
        if (std::fabs(A) < eps) {
            if (std::fabs(B) > eps)
                roots[nRoots++] = -C / B;
        } else {
            const double D = B * B - 4.0 * A * C;
            // Without real roots the shear has no zero. At a double root it touches 0 without
            // changing sign, so the moment does not turn there.
            if (D >= eps) {
                roots[nRoots++] = (std::sqrt(D) - B) / (2.0 * A);
                roots[nRoots++] = (-std::sqrt(D) - B) / (2.0 * A);
            }
        }
        for (int r = 0; r < nRoots; ++r)
            if (roots[r] > 0.0 && roots[r] < d)
                w.CheckMax(mt(roots[r]), x0 + roots[r], 0.0);
        if (k < nSeg) {
            // The jumps of event k are applied at its place. The intensity first grows by slope
            // times segment length, so s must be updated last. The final event has no segment
            // after it and is left out.
            V = Vend - t[k].F;
            m = mend - t[k].M;
            q = q + t[k].q + s * d;
            s = s + t[k].s;
        }
    }
    return w;
}

void TOswCalculation::comp4()
{
    // Needs the end forces stored by comp3, since every event table starts from them.
    ProgressInitSection(18, c.CGetNum(ikMember), "Minimum/Maximum momenten berekenen", true);
    CalcMinMax();
}

void TOswCalculation::CalcMinMax()
{
    // The absolute maxima are only ever raised in CalcMinMax1, so values of an earlier run have to
    // be cleared first.
    c.CClearAbsMaxValues();
    loadsByMember = MemberLoadsByMember(c);
    for (int l = 1; l <= nCases; ++l) {
        if (!escape())
            return;
        ProgressSectionUpdate(l);
        // A single case is passed as a list of one load case with factor 1, so cases and
        // combinations share one routine.
        CalcMinMax1(l, {{l, 1.0}});
        if (bError)
            return;
    }
    for (int k = 1; k <= nCombs; ++k) {
        if (!escape())
            return;
        ProgressSectionUpdate(nCases + k);
        const int loadNum = c.CGetMaxNum(ikLoadCase) + k;
        // LoadList supplies the cases of the combination with their factors.
        CalcMinMax1(loadNum, LoadList(c, loadNum));
        if (bError)
            return;
    }
}

void TOswCalculation::CalcMinMax1(int loadNum, const std::vector<std::pair<int, double>>& list)
{
    // Declared outside the loop and handed to the builders again for each member.
    TMemberLoadLists loads;
    std::vector<TLoadEvent> table;
    for (int i = 1; i <= c.CGetNum(ikMember); ++i) {
        if (!escape())
            return;
        ProgressSectionUpdate(i);
        const double D1 = c.CGetLMemForceD1(loadNum, i), D2 = c.CGetLMemForceD2(loadNum, i);
        const double T1 = c.CGetLMemForceT1(loadNum, i), T2 = c.CGetLMemForceT2(loadNum, i);
        MemberGeometry(i);
        // Passing this member's own load numbers saves a search through all member loads for every
        // member and load number.
        CollectTransverseLoads(c, i, list, dX / dL, dY / dL, loads, &loadsByMember[i]);
        const int nSeg = BuildEventTable(loads, D1, T1, D2, T2, table);
        const TMinMaxWalk w = WalkMinMax(table, nSeg, dL);
        // Signs are reversed, so the highest moment of the walk is the stored minimum and its
        // place goes with it. A walk from -2 to 0 is stored as minimum 0 and maximum 2.
        const double minValue = -w.hi_m;
        const double maxValue = -w.lo_m;
        c.CSetMaxMMinPlace(loadNum, i, w.hi_x);
        c.CSetMaxMMinValue(loadNum, i, minValue);
        c.CSetMaxMMaxPlace(loadNum, i, w.lo_x);
        c.CSetMaxMMaxValue(loadNum, i, maxValue);
        const double absM = std::max(std::fabs(minValue), std::fabs(maxValue));
        if (absM > c.CGetAbsMaxM(loadNum))
            c.CSetAbsMaxM(loadNum, absM);
        // maxV keeps the sign of the start shear until a larger one replaces it, so the absolute
        // value is needed for both the test and the stored figure.
        if (std::fabs(w.maxV) > c.CGetAbsMaxD(loadNum))
            c.CSetAbsMaxD(loadNum, std::fabs(w.maxV));
        // The larger of the two end forces stands for the whole member; normal forces between the
        // ends are not examined.
        const double absN = std::max(std::fabs(c.CGetLMemForceN1(loadNum, i)), std::fabs(c.CGetLMemForceN2(loadNum, i)));
        if (absN > c.CGetAbsMaxN(loadNum))
            c.CSetAbsMaxN(loadNum, absN);
    }
}

}  // namespace

// Each call gets a fresh run state, so nothing but the model and the message window carries over
// to a next calculation.
void Calculate(TConstruction& model, TOswMessages& messages)
{
    TOswCalculation(model, messages).Run();
}

// Builds the event table of one member for a case or a combination, with count as its number of
// segments. End forces must be stored already and geometry must have a length above 0, since it is
// divided by here. The result is always 0.
int CalcConstructBelasting(TConstruction& model, int loadNum, int member, TLocalMemberData geometry,
                           std::vector<TLoadEvent>& table, int& count)
{
    const double cs = geometry.dDX / geometry.dLength;
    const double sn = geometry.dDY / geometry.dLength;
    TMemberLoadLists loads;
    CollectTransverseLoads(model, member, LoadList(model, loadNum), cs, sn, loads);
    count = BuildEventTable(loads, model.CGetLMemForceD1(loadNum, member), model.CGetLMemForceT1(loadNum, member),
                            model.CGetLMemForceD2(loadNum, member), model.CGetLMemForceT2(loadNum, member), table);
    return 0;
}

// Finds the member's rotation at its start by integrating the event table from shear to moment,
// rotation and deflection. The end deflection is then compared with the displacement of the end
// node and the difference is turned into a rotation.
double CalcPhiStart(TConstruction& model, int loadNum, int member, TLocalMemberData geometry,
                    const std::vector<TLoadEvent>& table, int count)
{
    const double L = geometry.dLength;
    const int ns = model.CGetMemberStartNode(member);
    const int ne = model.CGetMemberEndNode(member);
    // The node's rotation is a first value only. It enters the end deflection as phi0 * L and
    // cancels in the last line when the table spans the whole member, so it matters mainly for the
    // early return below.
    double phi0 = model.CGetMemberType(member) == mtHingeStart ? 0.0 : model.CGetDisplacement(loadNum, 3 * ns);
    // Displacement of a node square to the member. For a horizontal member it is the Y
    // displacement, for one straight up it is minus the X displacement.
    auto transverse = [&](int node) {
        return -model.CGetDisplacement(loadNum, 3 * node - 2) * geometry.dDY / L +
               model.CGetDisplacement(loadNum, 3 * node - 1) * geometry.dDX / L;
    };
    const double vs = transverse(ns);
    const double ve = transverse(ne);
    const double EI = model.CGetMemberE(member) * model.CGetMemberI(member);
    // Without a usable table or bending stiffness nothing can be integrated, so the first value is
    // returned uncorrected.
    if (table.empty() || count < 1 || count >= static_cast<int>(table.size()) || EI == 0.0)
        return phi0;
    double V = -table[0].F, m = -table[0].M, q = table[0].q, s = table[0].s, phi = phi0, w = vs, wEnd = 0.0;
    for (int k = 1; k <= count; ++k) {
        const double d = table[k].x - table[k - 1].x;
        // Coefficients in rising powers of the place within the segment. Each row is the integral
        // of the one before it: shear, moment, rotation (divided by EI) and deflection, each with
        // a factor L because places are fractions.
        const std::array<double, 6> cv{V, -q * L, -0.5 * s * L, 0, 0, 0};
        const std::array<double, 6> cm{m, -V * L, q * L * L / 2.0, s * L * L / 6.0, 0, 0};
        const std::array<double, 6> cr{phi, cm[0] * L / EI, cm[1] * L / (2 * EI), cm[2] * L / (3 * EI), cm[3] * L / (4 * EI), 0};
        const std::array<double, 6> cw{w, cr[0] * L, cr[1] * L / 2, cr[2] * L / 3, cr[3] * L / 4, cr[4] * L / 5};
        const double vEnd = VekCalcPol(cv, d);
        const double mEnd = VekCalcPol(cm, d);
        const double phiEnd = VekCalcPol(cr, d);
        wEnd = VekCalcPol(cw, d);
        // Rotation and deflection run on without a jump, while shear, moment and load take the
        // jumps of event k. The old slope s must be used for q before s changes.
        if (k < count) {
            V = vEnd - table[k].F;
            m = mEnd - table[k].M;
            phi = phiEnd;
            w = wEnd;
            q = q + table[k].q + s * d;
            s = s + table[k].s;
        }
    }
    // Turning the start by a small angle moves the far end by that angle times L, so the miss is
    // divided by L. With phi0 0, L 4, wEnd 0.02 and ve 0 the result is -0.005.
    return phi0 - (wEnd - ve) / L;
}

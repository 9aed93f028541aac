// Input check of the model: dimensions, nodes, members, sections, prescribed displacements,
// supports, node loads, member loads and combinations, with errors and warnings counted.
#include "model/OswCheck.h"

#include "model/OswMessages.h"
#include "model/TConstruction.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Walks the whole model and writes each finding as a Dutch message line, then tells the caller
// whether the model may be calculated. The checks run one after another in a fixed order, and a
// finding in one never stops the next, so a single run reports everything. They share the model,
// which they read only through its getters with numbering from 1, and two counters. All output
// goes through one printing method that also does the counting, so the totals printed at the end
// match the lines above them.
enum TFinding { fkPlain = 0, fkPlainList = 1, fkError = 2, fkWarning = 3 };

constexpr double kEqualCoordinates = 1e-8;
// Compared with a squared length, so the shortest accepted member is 1e-4 long. Two nodes 5e-5
// apart in x count as different nodes, yet a member between them has squared length 2.5e-9 and is
// rejected.
constexpr double kZeroLength2 = 1e-8;
// Far smaller than the other limits because it is also applied to section properties that can be
// tiny: a value of 1e-9 still counts as defined here.
constexpr double kZeroSection = 1e-24;
constexpr double kZeroFactor = 1e-8;

// Serves one run: the counters start at zero and are not reset, so a second Run on the same object
// would add to the old totals. It keeps references, so the model and the message list must outlive
// it.
class TCheck {
public:
    TCheck(TConstruction& m, TOswMessages& msg) : c(m), out(msg) {}

    bool Run()
    {
        // The order fixes the sequence of the messages. CheckNodes comes before CheckMembers, so
        // it reads member data that has not been checked yet and has to cope with bad node numbers
        // itself.
        CheckDimensions();
        CheckNodes();
        CheckMembers();
        CheckProfiles();
        CheckPrescDisp();
        CheckSupports();
        CheckNodeForces();
        CheckMemberForces();
        CheckLoadCombinations();
        PrintLine("", fkPlain);
        PrintLine(std::to_string(nErrors) + " fout(en) gevonden", fkPlain);
        PrintLine(std::to_string(nWarnings) + " waarschuwing(en)", fkPlain);
        PrintLine("", fkPlain);
        if (nErrors == 0)
            PrintLine("De feitelijke berekening kan uitgevoerd worden", fkPlain);
        else
            PrintLine("Corrigeer de fouten alvorens opnieuw te berekenen", fkPlain);
        // Warnings do not block the calculation; one error does.
        return nErrors == 0;
    }

private:
    // Adds the prefix and counts by kind. A finding sent straight to the message list would be
    // missing from the totals, and an error would then not make Run return false.
    void PrintLine(const std::string& text, TFinding kind)
    {
        if (kind == fkError) {
            ++nErrors;
            out.AddMessage("FOUT: " + text);
        } else if (kind == fkWarning) {
            ++nWarnings;
            out.AddMessage("WAARSCHUWING: " + text);
        } else {
            out.AddMessage(text);
        }
    }

    static std::string N(int v) { return std::to_string(v); }

    void CheckDimensions()
    {
        if (c.CGetNum(ikNode) < 2)
            PrintLine("Te weinig knopen gedefinieerd (minimaal 2)", fkError);
        if (c.CGetNum(ikMember) < 1)
            PrintLine("Te weinig staven gedefinieerd (minimaal 1)", fkError);
        if (c.CGetNum(ikSupport) < 1)
            PrintLine("Te weinig opleggingen gedefinieerd (minimaal 1)", fkError);
        if (c.CGetNum(ikLoadCase) < 1)
            PrintLine("Te weinig belastinggevallen gedefinieerd (minimaal 1)", fkError);
    }

    void CheckNodes()
    {
        const int nNodes = c.CGetNum(ikNode);
        const int nMembers = c.CGetNum(ikMember);
        // One element extra, so that node numbers from 1 index directly; element 0 stays unused.
        std::vector<double> x(nNodes + 1), y(nNodes + 1);
        for (int i = 1; i <= nNodes; ++i) {
            x[i] = c.CGetNodeX(i);
            y[i] = c.CGetNodeY(i);
        }
        // Taking j above i reports each pair once; three coinciding nodes give three warnings.
        for (int i = 1; i <= nNodes; ++i)
            for (int j = i + 1; j <= nNodes; ++j)
                if (std::fabs(x[i] - x[j]) < kEqualCoordinates && std::fabs(y[i] - y[j]) < kEqualCoordinates)
                    PrintLine("Knopen " + N(i) + " en " + N(j) + " hebben gelijke coördinaten", fkWarning);

        // Per node: a member attached to it, and one that holds its rotation (rigid at that end).
        std::vector<char> attached(nNodes + 1), held(nNodes + 1);
        // Node numbers outside the model are skipped here, as they would index past the arrays;
        // CheckMembers reports them. One rigid end is enough, so a later hinged member does not
        // clear held.
        auto mark = [&](int node, bool holds) {
            if (node < 1 || node > nNodes)
                return;
            attached[node] = true;
            held[node] = held[node] || holds;
        };
        for (int m = 1; m <= nMembers; ++m) {
            const int type = c.CGetMemberType(m);
            // A member hinged at its end is still rigid at its start, so mtHingeEnd holds the
            // start node and mtHingeStart the end node.
            mark(c.CGetMemberStartNode(m), type == mtFixedBoth || type == mtHingeEnd);
            mark(c.CGetMemberEndNode(m), type == mtFixedBoth || type == mtHingeStart);
        }
        for (int n = 1; n <= nNodes; ++n) {
            // A node's rotation must be held by a rigid member end, a prescribed displacement of
            // type 3 or a support of type 4. With none of these nothing resists the rotation, and
            // its equation would have no stiffness.
            bool isHeld = held[n];
            for (int i = 1; i <= c.CGetNum(ikPrescDisp) && !isHeld; ++i)
                isHeld = c.CGetPrescDispNode(i) == n && c.CGetPrescDispType(i) == 3;
            for (int i = 1; i <= c.CGetNum(ikSupport) && !isHeld; ++i)
                isHeld = c.CGetSupportNode(i) == n && c.CGetSupportType(i) == 4;
            // Tested first, so a loose node gets this error even when a support holds it.
            if (!attached[n]) {
                PrintLine("Knoop " + N(n) + " niet bevestigd aan staaf", fkError);
            } else if (!isHeld) {
                PrintLine("Knoop " + N(n) + " teveel scharnieren; controleer staaf/staven:", fkError);
                std::string line;
                for (int m = 1; m <= nMembers; ++m) {
                    if (c.CGetMemberStartNode(m) != n && c.CGetMemberEndNode(m) != n)
                        continue;
                    std::string num = N(m);
                    // Right-aligns each number in six positions: "12" gets four leading spaces.
                    line += std::string(num.size() < 6 ? 6 - num.size() : 0, ' ') + num;
                    // With numbers of up to six digits, eight take 48 characters and the ninth
                    // makes 54, so a line is printed after nine members.
                    if (line.size() > 50) {
                        PrintLine(line, fkPlainList);
                        line.clear();
                    }
                }
                if (!line.empty())
                    PrintLine(line, fkPlainList);
            }
        }
    }

    void CheckMembers()
    {
        const int nNodes = c.CGetNum(ikNode);
        for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
            const std::string p = "Staaf " + N(m);
            const int s = c.CGetMemberStartNode(m);
            const int e = c.CGetMemberEndNode(m);
            const int type = c.CGetMemberType(m);
            const int sec = c.CGetMemberProfileNr(m);
            // The remaining tests need all four numbers, so an incomplete member gives one error
            // and is skipped.
            if (s <= 0 || e <= 0 || type <= 0 || sec <= 0) {
                PrintLine(p + " niet gedefinieerd", fkError);
                continue;
            }
            if (s > nNodes)
                PrintLine(p + " begin knoop te groot", fkError);
            if (e > nNodes)
                PrintLine(p + " eind knoop te groot", fkError);
            if (sec > c.CGetNum(ikSection))
                PrintLine(p + " profielnummer te groot", fkError);
            if (type > mtHingeBoth)
                PrintLine(p + " type onbekend", fkError);
            // Coordinates are fetched only for existing nodes. A member that starts and ends at
            // the same node has length 0 and is caught here too.
            if (s <= nNodes && e <= nNodes) {
                const double dx = c.CGetNodeX(e) - c.CGetNodeX(s);
                const double dy = c.CGetNodeY(e) - c.CGetNodeY(s);
                if (dx * dx + dy * dy < kZeroLength2)
                    PrintLine(p + " heeft staaflengte 0", fkError);
            }
        }
    }

    void CheckProfiles()
    {
        for (int p = 1; p <= c.CGetNum(ikSection); ++p) {
            // All three values must exceed the limit, so a negative one also makes the section
            // undefined.
            if (c.CGetSectionE(p) > kZeroSection && c.CGetSectionA(p) > kZeroSection &&
                c.CGetSectionI(p) > kZeroSection)
                continue;
            bool used = false;
            for (int m = 1; m <= c.CGetNum(ikMember) && !used; ++m)
                used = c.CGetMemberProfileNr(m) == p;
            // An undefined section is an error only when some member refers to it; otherwise it
            // does not block the calculation.
            PrintLine("Profiel " + N(p) + " niet gedefinieerd", used ? fkError : fkWarning);
        }
    }

    void CheckPrescDisp()
    {
        for (int i = 1; i <= c.CGetNum(ikPrescDisp); ++i) {
            const std::string p = "Voorgeschreven verplaatsing " + N(i);
            const int node = c.CGetPrescDispNode(i);
            const int dir = c.CGetPrescDispType(i);
            // The tests are independent, so one entry can give several errors: node 0 with
            // direction 4 gives two.
            if (node <= 0 || dir <= 0)
                PrintLine(p + " niet gedefinieerd", fkError);
            if (node > c.CGetNum(ikNode))
                PrintLine(p + " knoopnummer te groot", fkError);
            if (dir > 3)
                PrintLine(p + " richting onbekend", fkError);
        }
    }

    void CheckSupports()
    {
        // Each prescribed displacement counts as one restraint, whatever its direction.
        int restrained = c.CGetNum(ikPrescDisp);
        const int nSupports = c.CGetNum(ikSupport);
        for (int i = 1; i <= nSupports; ++i) {
            const int node = c.CGetSupportNode(i);
            const int kind = c.CGetSupportType(i);
            if (kind == 1 || kind == 2)
                restrained += 1;
            else if (kind == 3)
                restrained += 2;
            else if (kind == 4)
                restrained += 3;
            const std::string p = "Oplegging " + N(i);
            if (node <= 0 || kind <= 0)
                PrintLine(p + " niet gedefinieerd", fkError);
            if (node > c.CGetNum(ikNode))
                PrintLine(p + " knoopnummer te groot", fkError);
            if (kind > 4)
                PrintLine(p + " type onbekend", fkError);
            // Looking only at later supports reports each pair once, under the lower number.
            for (int j = i + 1; j <= nSupports; ++j)
                if (c.CGetSupportNode(j) == node)
                    PrintLine(p + " heeft dezelfde knoopnummer als oplegging " + N(j), fkError);
        }
        // A plane frame needs at least three restraints against two translations and a rotation. A
        // type 3 and a type 1 support give 2 + 1 = 3 and pass; two of type 1 give 2 and fail.
        if (restrained < 3)
            PrintLine("Te weinig opleggingen gedefinieerd; Constructie is instabiel", fkError);
    }

    void CheckNodeForces()
    {
        for (int i = 1; i <= c.CGetNum(ikNodeLoad); ++i) {
            const std::string p = "Knoopbelasting " + N(i);
            const int node = c.CGetNodeLoadNode(i);
            const int lc = c.CGetNodeLoadLCase(i);
            const int dir = c.CGetNodeLoadType(i);
            // An incomplete load gives only a warning, unlike an incomplete support or prescribed
            // displacement; a complete one with a number out of range is an error.
            if (node > 0 && lc > 0 && dir > 0) {
                if (lc > c.CGetNum(ikLoadCase))
                    PrintLine(p + " nr. belastinggeval te groot", fkError);
                if (node > c.CGetNum(ikNode))
                    PrintLine(p + " knoopnummer te groot", fkError);
                if (dir > 3)
                    PrintLine(p + " richting onbekend", fkError);
            } else {
                PrintLine(p + " niet gedefinieerd", fkWarning);
            }
        }
    }

    void CheckMemberForces()
    {
        for (int i = 1; i <= c.CGetNum(ikMemberLoad); ++i) {
            const std::string p = "Staafbelasting " + N(i);
            const int member = c.CGetMemberLoadMember(i);
            const int lc = c.CGetMemberLoadLCase(i);
            const int kind = c.CGetMemberLoadType(i);
            if (member > 0 && lc > 0 && kind > 0) {
                if (lc > c.CGetNum(ikLoadCase))
                    PrintLine(p + " nr. belastinggeval te groot", fkError);
                if (member > c.CGetNum(ikMember))
                    PrintLine(p + " staafnummer te groot", fkError);
                const double a = c.CGetMemberLoadPlace1(i);
                const double b = c.CGetMemberLoadPlace2(i);
                // Must come before the distributed test, which would otherwise accept unknown
                // kinds as well, since they are also above kFirstDistributedLoadKind.
                if (kind > kMaxMemberLoadKind) {
                    PrintLine(p + " type onbekend", fkError);
                } else if (kind >= kFirstDistributedLoadKind) {
                    if (b - a < 1e-8)
                        PrintLine(p + " plaats einde belasting is groter dan (of gelijk aan) begin belasting", fkError);
                    // Places are fractions of the member length, with both ends 0 and 1 allowed.
                    // Kinds below the distributed ones are tested on the first place only.
                    if (a < 0.0 || a > 1.0 || b < 0.0 || b > 1.0)
                        PrintLine(p + " plaats buiten de staaf", fkError);
                } else if (a < 0.0 || a > 1.0) {
                    PrintLine(p + " plaats buiten de staaf", fkError);
                }
            } else {
                PrintLine(p + " niet gedefinieerd", fkWarning);
            }
        }
    }

    void CheckLoadCombinations()
    {
        for (int k = 1; k <= c.CGetNum(ikLoadCombination); ++k) {
            bool defined = false;
            for (int j = 1; j <= c.CGetNum(ikLoadCase) && !defined; ++j)
                defined = std::fabs(c.CGetLoadingCombinationFactor(k, j)) > kZeroFactor;
            if (!defined)
                PrintLine("Belasting combinatie " + N(k) + " niet gedefinieerd", fkWarning);
        }
    }

    TConstruction& c;
    TOswMessages& out;
    int nErrors = 0;
    int nWarnings = 0;
};

}  // namespace

bool check(TConstruction& model, TOswMessages& messages)
{
    // A new object for each call, so the counts start from zero.
    return TCheck(model, messages).Run();
}

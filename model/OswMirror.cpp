// Mirror tools, member diagram flags and the two lines of the member analysis.
#include "model/OswMirror.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "model/OswMemberDetail.h"
#include "model/OswMessages.h"
#include "model/OswProfileLibrary.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <algorithm>
#include <string>

namespace {

// Quantities of the units of measure used by the member analysis.
constexpr int kUnitMemberLength = 5;
constexpr int kUnitSectionModulus = 9;
constexpr int kUnitStress = 24;

// Member-load kinds whose values change sign under a mirror, by the axis the load acts along:
// global x components flip under the x-mirror, global y components under the y-mirror, loads
// across the member axis (local y) and moments under both; loads along the member axis keep it.
enum TMirrorAxis { maX, maY };

bool FlipsValue(int kind, TMirrorAxis axis)
{
    switch (kind) {
    case 1: case 3: case 7: return true;                 // moment, across the member
    case 2: case 6: return false;                        // along the member
    case 4: case 8: case 10: return axis == maX;          // global x
    case 5: case 9: case 11: return axis == maY;          // global y
    default: return false;
    }
}

void Mirror(TConstruction& c, TMirrorAxis axis)
{
    for (int i = 1; i <= c.CGetNum(ikNode); ++i) {
        if (axis == maX)
            c.CSetNodeX(i, -c.CGetNodeX(i));
        else
            c.CSetNodeY(i, -c.CGetNodeY(i));
    }
    const int flipDir = axis == maX ? 1 : 2;
    for (int i = 1; i <= c.CGetNum(ikPrescDisp); ++i) {
        const int d = c.CGetPrescDispType(i);
        if (d == flipDir || d == 3)
            c.CSetPrescDispValue(i, -c.CGetPrescDispValue(i));
    }
    for (int i = 1; i <= c.CGetNum(ikNodeLoad); ++i) {
        const int d = c.CGetNodeLoadType(i);
        if (d == flipDir || d == 3)
            c.CSetNodeLoadValue(i, -c.CGetNodeLoadValue(i));
    }
    for (int i = 1; i <= c.CGetNum(ikMemberLoad); ++i) {
        const int kind = c.CGetMemberLoadType(i);
        if (!FlipsValue(kind, axis))
            continue;
        c.CSetMemberLoadValue1(i, -c.CGetMemberLoadValue1(i));
        if (kind >= kFirstDistributedLoadKind)
            c.CSetMemberLoadValue2(i, -c.CGetMemberLoadValue2(i));
        // The area load the value was calculated from turns with it.
        if (const double area = c.CGetMemberLoadFieldLoad(i); area != 0.0)
            c.CSetMemberLoadFieldLoad(i, -area);
    }
    TProbSpec spec;
    c.CGetProbSpec(spec);
    if (axis == maX) {
        const double x1 = spec.dGInputLimitX1;
        spec.dGInputLimitX1 = -spec.dGInputLimitX2;
        spec.dGInputLimitX2 = -x1;
    } else {
        const double y1 = spec.dGInputLimitY1;
        spec.dGInputLimitY1 = -spec.dGInputLimitY2;
        spec.dGInputLimitY2 = -y1;
    }
    c.CSetProbSpec(spec);
    c.CProjectChanged();
}

}  // namespace

void CToolsReverseX(TConstruction& model) { Mirror(model, maX); }
void CToolsReverseY(TConstruction& model) { Mirror(model, maY); }

double StandardLoadingValueInProject(const TConstruction& model, int kind, double value)
{
    return !model.CGetDrawYAxisUp() && FlipsValue(kind, maY) ? -value : value;
}

void CSetDrawMemberDiagram(TConstruction& model, int member, bool flag)
{
    if (member >= 1 && member <= model.CGetNum(ikMember) && member < static_cast<int>(gabDrawMemberDiagram.size()))
        gabDrawMemberDiagram[member] = flag;
}

bool CGetDrawMemberDiagram(TConstruction& model, int member)
{
    if (member < 1 || member > model.CGetNum(ikMember) || member >= static_cast<int>(gabDrawMemberDiagram.size()))
        return false;
    return gabDrawMemberDiagram[member];
}

bool AllMembersSelectedForDiagramDrawing(TConstruction& model)
{
    for (int m = 1; m <= model.CGetNum(ikMember); ++m)
        if (!CGetDrawMemberDiagram(model, m))
            return false;
    return true;
}

void CalcMemberAnalysis(TConstruction& model, int loadNum, int& numSections)
{
    TConstruction& c = model;
    if (!c.pSelf) {
        numSections = 0;
        if (gpOswMessages)
            gpOswMessages->ErrorBox("FOUT: Interne programma fout in OswConstruction");
        return;
    }
    if (!c.CGetProjectCalculated())
        return;
    if (c.nCurrentMember < 1 || c.nCurrentMember > c.CGetNum(ikMember))
        c.nCurrentMember = 1;
    if (gpProfileLibrary && !gpProfileLibrary->GenerateProfileNrs(c, true)) {
        numSections = 0;
        gpProfileLibrary->RestoreMPr(c);
        return;
    }
    const int N = std::clamp(c.GetNumSnedes(), 1, kMaxWSnedeRow);
    const int m = c.nCurrentMember;
    double stress = 0.0, relDefl = 0.0;
    int stressSection = -1, deflSection = 0;
    std::string line1, line2;
    try {
        CalcMemberDetailed(*c.pSelf, loadNum, m, N, stress, relDefl, stressSection, deflSection);
        // The sections are named as the member analysis table numbers its rows, from 1.
        if (stressSection < 0) {
            line1 = "Max. spanning (M/W+N/A) niet bekend; Profielgegevens onvolledig";
        } else {
            line1 = "Max. spanning (M/W+N/A) in snede " + std::to_string(stressSection + 1) + ": " +
                    FormatFixed(stress * c.GetUnitFactor(kUnitStress), 2) + " " + c.GetUnitName(kUnitStress) +
                    " met W = " + FormatExpo(c.CGetMemberW(m) * c.GetUnitFactor(kUnitSectionModulus), 5, 2) + " " +
                    c.GetUnitNameBraced(kUnitSectionModulus);
        }
        line2 = "Max. doorbuiging (rel.) in snede " + std::to_string(deflSection + 1) + ": " + FormatFixed(relDefl, 5) +
                " * L met L= " + FormatFixed(c.CGetMemberLength(m) * c.GetUnitFactor(kUnitMemberLength), 5) + " " +
                c.GetUnitName(kUnitMemberLength);
    } catch (...) {
        if (gpProfileLibrary)
            gpProfileLibrary->RestoreMPr(c);
        throw;
    }
    if (gpProfileLibrary)
        gpProfileLibrary->RestoreMPr(c);
    c.sInfoLine1 = line1;
    c.sInfoLine2 = line2;
    numSections = N + 1;
}

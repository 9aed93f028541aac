// Result drawings of a calculated frame on a graph control, for one load number: the normal-force,
// shear-force and moment diagrams of the whole frame or of one member in its own pane, and the
// deformed shape. Load numbers: 1..9 a load case, 10..18 a combination.
#pragma once

#include "graphics/OswDrawLib.h"
#include "graphics/OswFrameLayer.h"
#include "model/OswVar.h"

#include <array>
#include <string>
#include <vector>

class TConstruction;
class TLumoraCtrl;
class TOswProfileLibrary;
struct TLocalMemberData;

// Library profiles become temporary project sections for the guard's lifetime
// (GenerateProfileNrs); the restore (RestoreMPr) runs on every exit, also when drawing throws.
// Without a profile library every member uses its own section and Ok() is true.
class TProfileNrsGuard {
public:
    explicit TProfileNrsGuard(TConstruction& c);
    ~TProfileNrsGuard();
    TProfileNrsGuard(const TProfileNrsGuard&) = delete;
    TProfileNrsGuard& operator=(const TProfileNrsGuard&) = delete;
    // False when a member's profile is missing (the library has shown its message).
    bool Ok() const { return ok_; }

private:
    TConstruction& c_;
    TOswProfileLibrary* lib_;
    bool ok_ = true;
};

enum class TDiagramKind { dkAxial = 1, dkShear = 2, dkMoment = 3 };

// A sign mark of a run of one sign between two relative places; dRelValue = run extreme / dMax.
struct TSignMark {
    int nSign = 0;
    double dPlace1 = 0, dPlace2 = 0, dRelValue = 0;
};

// Steps per member as the section table holds them: 1..100.
int ClampDrawSteps(int nSteps);

// Whole-frame diagrams: the frame with its loads, then every member switched on for diagrams.
// On printed output also the title and a scale bar. 0, or -1 when a profile is missing.
int CDrawAxial(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr);
int CDrawShear(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr);
int CDrawMoment(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr);
int CDrawDiagram(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, TDiagramKind kind);

// The member outlines of one whole-frame diagram kept between repaints of a pane. They are
// computed again when the load number, kind, steps, largest value, member count or model differ;
// Clear() after anything else that changes the results (a new calculation).
struct TDiagramCache {
    struct TMember {
        int nMember = 0;
        std::vector<double> place, rel;  // per point: relative place and ordinate / H
        std::vector<TSignMark> marks;
        TWorldLine line;  // for dH
    };
    void Clear() { bValid = false; }

    bool bValid = false;
    const TConstruction* pModel = nullptr;
    int nLoadNr = 0, nKind = 0, nSteps = 0, nMembers = 0;
    bool bMarks = false;
    double dMax = 0, dH = 0;
    std::vector<TMember> members;
    TFrameLayerCache frame;  // the frame with its loads under the diagram
    bool bKeepFrame = true;
};
// CDrawDiagram drawing its member outlines from (and into) the cache.
int CDrawDiagram(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, TDiagramKind kind, TDiagramCache& cache);

// One member's diagram in its own pane, scaled to 1/1.2 of the frame's largest value; on printed
// output the title centred at the top. 0, or -1 when a profile is missing.
int CDrawAxialPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember);
int CDrawShearPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember);
int CDrawMomentPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember);
int CDrawDiagramPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember, TDiagramKind kind);
// The member and its two nodes (numbered) as background of a pane.
void CDrawPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nMember);

// The deformed shape, enlarged gnDrawEnlargeDeformation times. 0, or -1 when a profile is missing.
int CDrawDeformation(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr);

// One member's diagram from the section table that CalcMemberDetailed filled (nSteps sections);
// dMax is drawn H = element 19 (normal force) or 21 away from the axis. Sign marks per run when
// the diagram's gabLegendDiagram entry is set.
void DrawMemberAxial(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember, double dMax, int nSteps);
void DrawMemberShear(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember, double dMax, int nSteps);
void DrawMemberMoment(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember, double dMax, int nSteps);

// One sign mark of kind 1 (normal force), 2 (shear) or 3 (moment) halfway between relative
// places dPlace1 and dPlace2, dOffset from the axis on the run's side; none when |dRelValue| <
// 0.1 or nSign is 0.
void DrawLineLegend(const TConstruction& c, TLumoraCtrl& ctrl, int nMember, int nSign, int nKind, double dPlace1,
                    double dPlace2, double dOffset, double dRelValue);

// World position and text height of a printed title at the top left of the printable area.
void DetermineTitlePosAndHeight(TLumoraCtrl& ctrl, double& dX, double& dY, double& dH, const std::string& sTitle);
// Scale bar of world length dLength under the title line, with sText right of it.
void DrawScale(TLumoraCtrl& ctrl, const std::string& sText, double dX, double dY, double dH, double dLength,
               int nLineWidth, TColor nColor);

// The deformed member (dScale is not used).
void DrawMemberDeformation(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember, double dScale, int nSteps);

// A value and its unit by a printf format taking a real, then a text ("%.3f %s").
std::string OswValueUnitText(const char* format, double value, const std::string& unit);

// ---- The lines themselves, in world coordinates ----


// Outline of a member's diagram: the axis at place 0, the nSteps + 1 sections with ordinates
// (-N, -V or +M) / dMax * dH across the member, the axis at place 1; with marks, the sign runs.
void MemberDiagramOutline(const TConstruction& c, TDiagramKind kind, int nMember, double dMax, double dH, int nSteps,
                          TWorldLine& line, std::vector<TSignMark>* marks);

// Deformed member from the integrated load events, with the end displacements and the
// deflection enlarged gnDrawEnlargeDeformation times. False (nothing) for a member without
// length or with EI <= 0.
bool MemberDeformationLine(TConstruction& c, int nLoadNr, int nMember, int nSteps, TWorldLine& line);

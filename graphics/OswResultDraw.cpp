// Normal-force, shear-force and moment diagrams and the deformed shape on a graph control.
#include "graphics/OswResultDraw.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswDrawShape.h"
#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "model/OswCalculate.h"
#include "model/OswMemberDetail.h"
#include "model/OswMirror.h"
#include "model/OswProfileLibrary.h"
#include "model/TConstruction.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Draws the force and moment diagrams and the deformed shape, for the whole frame or for one
// member in a pane. A drawing call holds a TProfileNrsGuard, draws the frame, has the sections of
// a member calculated into the model's section table, and turns these into ordinates relative to
// the largest value, a world line and sign marks. The table holds one member at a time, so
// calculating and reading must follow each other per member. The whole-frame diagram keeps its
// results in a TDiagramCache between calls. The deformed shape uses no section table but
// integrates the member's loads segment by segment.
constexpr double kZeroMax = 1e-8;
constexpr double kPaneEnlarge = 1.2;
constexpr int kMaxDrawSteps = 100;
constexpr int kTextAlignLeftBottom = 8;

int Element(int n) { return ganCanvasElementPixels[static_cast<std::size_t>(n)]; }
int Width(int element) { return OswLibGetLineWidth(element); }
platform::OleColor Color(int item) { return OswOleColor(OswLibGetColor(item)); }
const platform::OleColor kBlack{0};

// What differs between the three diagrams.
struct TDiagramSpec {
    int nRaster;      // gabPrintMMGrid entry
    int nColor;       // colour item
    int nWidth;       // line-width element
    int nColumn;      // section column
    double dOrdSign;  // ordinate of a value V: dOrdSign * V / dMax * H
    int nHeight;      // canvas element of H and of the scale bar
    int nLegend;      // gabLegendDiagram entry, also the sign-mark kind
    const char* sTitle;
    int nQuantity;  // unit quantity of the scale label
};

// The kinds count from 1, in the order of the table rows; a new kind needs its row at the matching
// place and a larger array.
const TDiagramSpec& Spec(TDiagramKind kind)
{
    static const TDiagramSpec specs[3] = {
        {2, 9, 14, 6, -1.0, 19, 1, "Normaalkrachtenlijn", 17},
        {3, 8, 16, 1, -1.0, 21, 2, "Dwarskrachtenlijn", 18},
        {4, 7, 18, 2, 1.0, 21, 3, "Momentenlijn", 19},
    };
    return specs[static_cast<int>(kind) - 1];
}

double AbsMax(const TConstruction& c, TDiagramKind kind, int nLoadNr)
{
    switch (kind) {
    case TDiagramKind::dkAxial: return c.CGetAbsMaxN(nLoadNr);
    case TDiagramKind::dkShear: return c.CGetAbsMaxD(nLoadNr);
    case TDiagramKind::dkMoment: return c.CGetAbsMaxM(nLoadNr);
    }
    return 0;
}

// A member whose results can be drawn: legal, with a length and a positive bending stiffness.
bool Drawable(const TConstruction& c, int m)
{
    // Length and EI are divisors further on. Writing the test as !(length > 0) also turns away a
    // NaN length.
    if (!c.CheckLegalMember(m) || !(c.CGetMemberLength(m) > 0)) return false;
    const double EI = c.CGetMemberE(m) * c.CGetMemberI(m);
    return EI > 0 && std::isfinite(EI);
}

// Called only for its effect on the section table; the four output values are dropped.
// CGetWSnede() takes no member number, so the table must be read before the next member is
// calculated, and with the same n.
void FillSections(TConstruction& c, int nLoadNr, int m, int n)
{
    double stress = 0, rel = 0;
    int ks = 0, kd = 0;
    CalcMemberDetailed(&c, nLoadNr, m, n, stress, rel, ks, kd);
}

// Draws the frame's member and its nodes with the node numbers on and the member numbers off;
// the header's flags are put back on every exit.
class THeaderFlagsGuard {
public:
    explicit THeaderFlagsGuard(TConstruction& c) : c_(c), saved_(c.GetProbSpec()) {}
    ~THeaderFlagsGuard()
    {
        // The header is read afresh and only the two flags are put back, so other header changes
        // made while the guard lives are kept.
        TProbSpec h = c_.GetProbSpec();
        h.bDrawNodeNrs = saved_.bDrawNodeNrs;
        h.bDrawMemberNrs = saved_.bDrawMemberNrs;
        c_.CSetProbSpec(h);
    }

private:
    TConstruction& c_;
    TProbSpec saved_;
};

// Marks of runs whose extreme is below 10 % of the largest value, or without sign, are not drawn.
bool SignMarkShown(int nSign, double dRelValue) { return std::fabs(dRelValue) >= 0.1 && nSign != 0; }

}  // namespace

namespace {

// A member's sections from the section table: relative places and ordinates (-N, -V or +M) / dMax,
// to be multiplied by H; with marks, the sign runs.
void OutlineOrdinates(const TConstruction& c, TDiagramKind kind, double dMax, int nSteps, std::vector<double>& place,
                      std::vector<double>& rel, std::vector<TSignMark>* marks)
{
    const TDiagramSpec& s = Spec(kind);
    const int n = ClampDrawSteps(nSteps);
    place.clear();
    rel.clear();
    // n steps give n + 1 sections, both member ends included.
    for (int i = 0; i <= n; ++i) {
        place.push_back(c.CGetWSnede(i, 0));
        // With dMax 200 a value of 50 gives 0.25 for the moment and -0.25 for the shear force.
        // dMax must not be zero; the diagram functions here replace a tiny maximum by 1.
        rel.push_back(s.dOrdSign * c.CGetWSnede(i, s.nColumn) / dMax);
    }
    if (!marks) return;

    // Runs of one sign; a run's mark carries its extreme value.
    marks->clear();
    // The tolerance grows with dMax, so what counts as zero does not depend on the size of the
    // loads.
    const double eps = 1e-4 * dMax;
    auto sign = [&](double v) { return VekSign(v, eps); };
    double runStart = c.CGetWSnede(0, 0), runFirst = c.CGetWSnede(0, s.nColumn), runPeak = runFirst;
    // Example with dMax 100 and the moments 0, 60, 80, -40, -100 at places 0, 0.25, 0.5, 0.75, 1:
    // the leading zero moves the run's start to 0.25, the -40 closes a positive run 0.25 to 0.75
    // with value 0.8, and the last section closes a negative run 0.75 to 1 with value -1.
    for (int i = 0; i <= n; ++i) {
        const double v = c.CGetWSnede(i, s.nColumn), p = c.CGetWSnede(i, 0);
        if (sign(runFirst) == 0) {
            runStart = p;
            runFirst = v;
        }
        if (sign(v) != sign(runFirst) || i == n) {
            // A zero section inside the member does not close a run: 30, 0, 20 stays one run,
            // while 30, 0, -20 is closed at the place of the -20.
            if ((sign(v) != 0 && sign(runFirst) != 0) || i == n) {
                if (i == n && std::fabs(v) > std::fabs(runPeak)) runPeak = v;
                if (SignMarkShown(sign(runPeak), runPeak / dMax))
                    marks->push_back({sign(runPeak), runStart, p, runPeak / dMax});
                runStart = p;
                runFirst = v;
                runPeak = v;
            }
        } else if (std::fabs(v) > std::fabs(runPeak)) {
            runPeak = v;
        }
    }
}

// The outline in world coordinates: the axis at place 0, the points at rel * dH across, the axis at 1.
void OutlineLine(const TConstruction& c, int m, const std::vector<double>& place, const std::vector<double>& rel,
                 double dH, TWorldLine& line)
{
    // RelLocalToWorld() overwrites its arguments: relative place and offset go in, world x and y
    // come out. The lambda takes them by value, so the stored ordinates stay relative and can be
    // used again for another height.
    auto add = [&](double p, double offset) {
        c.RelLocalToWorld(m, p, offset);
        line.Add(p, offset);
    };
    line.Clear();
    // Starting and ending on the axis draws the end values as lines across the member: with rel[0]
    // 0.5 and dH 10 the line first goes from offset 0 to 5 at place 0.
    add(0, 0);
    for (std::size_t i = 0; i < place.size(); ++i)
        add(place[i], rel[i] * dH);
    add(1, 0);
}

// The marks stand at a fifth of the diagram height from the axis, whatever the value of their run.
void DrawSignMarks(const TConstruction& c, TLumoraCtrl& ctrl, int m, TDiagramKind kind, double dH,
                   const std::vector<TSignMark>& marks)
{
    const int legend = Spec(kind).nLegend;
    for (const TSignMark& k : marks)
        DrawLineLegend(c, ctrl, m, k.nSign, legend, k.dPlace1, k.dPlace2, 0.2 * dH, k.dRelValue);
}

// Expects the member's sections in the table already, calculated with the same n, and the colour
// and line width set on the control.
void DrawMemberDiagram(TConstruction& c, TLumoraCtrl& ctrl, int m, double dMax, int n, TDiagramKind kind)
{
    const TDiagramSpec& s = Spec(kind);
    // The height is set in pixels and converted at each drawing, so the diagram keeps its size on
    // the screen when the zoom changes.
    const double H = ctrl.ScreenToWorldDy(Element(s.nHeight));
    TWorldLine line;
    std::vector<TSignMark> marks;
    MemberDiagramOutline(c, kind, m, dMax, H, n, line, gabLegendDiagram[static_cast<std::size_t>(s.nLegend)] ? &marks : nullptr);
    WDrawWorldLine(ctrl, line);
    DrawSignMarks(c, ctrl, m, kind, H, marks);
}

}  // namespace

// ---- Profile bracket ----

TProfileNrsGuard::TProfileNrsGuard(TConstruction& c) : c_(c), lib_(gpProfileLibrary)
{
    if (!lib_) return;
    // The destructor does not run for an object whose constructor throws, so the restore has to be
    // done here before the exception is passed on.
    try {
        ok_ = lib_->GenerateProfileNrs(c_, true);
    } catch (...) {
        lib_->RestoreMPr(c_);
        throw;
    }
}

TProfileNrsGuard::~TProfileNrsGuard()
{
    // Restores also when GenerateProfileNrs() reported failure, and through the library remembered
    // at the start, even if the global pointer has changed since.
    if (lib_) lib_->RestoreMPr(c_);
}

// A setting of 0 becomes 1, which still leaves the two end sections; 250 becomes 100.
int ClampDrawSteps(int nSteps) { return std::clamp(nSteps, 1, kMaxDrawSteps); }

// ---- Whole frame ----

int CDrawAxial(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr)
{
    return CDrawDiagram(c, ctrl, nLoadNr, TDiagramKind::dkAxial);
}
int CDrawShear(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr)
{
    return CDrawDiagram(c, ctrl, nLoadNr, TDiagramKind::dkShear);
}
int CDrawMoment(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr)
{
    return CDrawDiagram(c, ctrl, nLoadNr, TDiagramKind::dkMoment);
}

int CDrawDiagram(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, TDiagramKind kind)
{
    // A throwaway cache starts empty, so the members are calculated anew; with bKeepFrame off the
    // frame is drawn directly by CDraw().
    TDiagramCache once;
    once.bKeepFrame = false;
    return CDrawDiagram(c, ctrl, nLoadNr, kind, once);
}

int CDrawDiagram(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, TDiagramKind kind, TDiagramCache& cache)
{
    TProfileNrsGuard profiles(c);
    if (!profiles.Ok()) return -1;
    const TDiagramSpec& s = Spec(kind);
    const bool mmGrid = gabPrintMMGrid[static_cast<std::size_t>(s.nRaster)];
    if (cache.bKeepFrame) CDrawFrameLayer(c, ctrl, nLoadNr, mmGrid, cache.frame);
    else CDraw(c, ctrl, nLoadNr, false, mmGrid);
    ctrl.SetColorCanvasForeground(Color(s.nColor));
    ctrl.SetLineWidth(Width(s.nWidth));
    double dMax = AbsMax(c, kind, nLoadNr);
    // An unloaded frame would give a division by zero; with 1.0 its diagram simply lies on the
    // member axes.
    if (std::fabs(dMax) < kZeroMax) dMax = 1.0;
    const int n = ClampDrawSteps(gnDrawStepsPerMember);
    const bool withMarks = gabLegendDiagram[static_cast<std::size_t>(s.nLegend)];
    const double H = ctrl.ScreenToWorldDy(Element(s.nHeight));

    TDiagramCache& k = cache;
    // These are the inputs the stored ordinates and marks depend on. The model is known only by
    // its address, member count and dMax, so a change that leaves those equal is not noticed here;
    // clearing bValid forces the calculation.
    if (!k.bValid || k.pModel != &c || k.nLoadNr != nLoadNr || k.nKind != static_cast<int>(kind) || k.nSteps != n ||
        k.nMembers != c.CGetNum(ikMember) || k.bMarks != withMarks || k.dMax != dMax) {
        k.members.clear();
        for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
            // Members that cannot be drawn get no entry, so an entry's index is not its member
            // number; nMember carries that.
            if (!Drawable(c, m)) continue;
            FillSections(c, nLoadNr, m, n);
            TDiagramCache::TMember& e = k.members.emplace_back();
            e.nMember = m;
            OutlineOrdinates(c, kind, dMax, n, e.place, e.rel, withMarks ? &e.marks : nullptr);
            OutlineLine(c, m, e.place, e.rel, H, e.line);
        }
        k.bValid = true;
        k.pModel = &c;
        k.nLoadNr = nLoadNr;
        k.nKind = static_cast<int>(kind);
        k.nSteps = n;
        k.nMembers = c.CGetNum(ikMember);
        k.bMarks = withMarks;
        k.dMax = dMax;
        k.dH = H;
    } else if (k.dH != H) {
        for (TDiagramCache::TMember& e : k.members)
            OutlineLine(c, e.nMember, e.place, e.rel, H, e.line);
        k.dH = H;
    }
    for (TDiagramCache::TMember& e : k.members) {
        // Tested while drawing and not while filling the cache, so switching a member's diagram on
        // or off needs no new calculation.
        if (!CGetDrawMemberDiagram(c, e.nMember)) continue;
        WDrawWorldLine(ctrl, e.line);
        DrawSignMarks(c, ctrl, e.nMember, kind, H, e.marks);
    }
    if (ctrl.IsPrinting()) {
        ctrl.SetColorCanvasForeground(kBlack);
        double x = 0, y = 0, h = 0;
        DetermineTitlePosAndHeight(ctrl, x, y, h, s.sTitle);
        ctrl.WDrawText(x, y, QString::fromUtf8(s.sTitle));
        y += h;
        const std::string label =
            OswValueUnitText(" = %.3f %s", c.GetUnitFactor(s.nQuantity) * dMax, c.GetUnitNameBraced(s.nQuantity));
        // The bar is as long as the ordinate of dMax, which is why the label beside it gives dMax
        // in the user's unit.
        DrawScale(ctrl, label, x, y, h, ctrl.ScreenToWorldDy(Element(s.nHeight)), Width(s.nWidth),
                  OswLibGetColor(s.nColor));
    }
    return 0;
}

// The load number is ignored here and in the two functions below: the member's sections for the
// wanted load must already be in the table, calculated with the same number of steps.
void DrawMemberAxial(TConstruction& c, TLumoraCtrl& ctrl, int, int nMember, double dMax, int nSteps)
{
    DrawMemberDiagram(c, ctrl, nMember, dMax, ClampDrawSteps(nSteps), TDiagramKind::dkAxial);
}
void DrawMemberShear(TConstruction& c, TLumoraCtrl& ctrl, int, int nMember, double dMax, int nSteps)
{
    DrawMemberDiagram(c, ctrl, nMember, dMax, ClampDrawSteps(nSteps), TDiagramKind::dkShear);
}
void DrawMemberMoment(TConstruction& c, TLumoraCtrl& ctrl, int, int nMember, double dMax, int nSteps)
{
    DrawMemberDiagram(c, ctrl, nMember, dMax, ClampDrawSteps(nSteps), TDiagramKind::dkMoment);
}

// Calculates nothing, but reads the sections the table holds at this moment, so they must belong
// to member m. A null marks skips the search for sign runs.
void MemberDiagramOutline(const TConstruction& c, TDiagramKind kind, int m, double dMax, double dH, int nSteps,
                          TWorldLine& line, std::vector<TSignMark>* marks)
{
    std::vector<double> place, rel;
    OutlineOrdinates(c, kind, dMax, nSteps, place, rel, marks);
    OutlineLine(c, m, place, rel, dH, line);
}

void DrawLineLegend(const TConstruction& c, TLumoraCtrl& ctrl, int nMember, int nSign, int nKind, double dPlace1,
                    double dPlace2, double dOffset, double dRelValue)
{
    // Repeated for callers that bring their own run instead of one from OutlineOrdinates().
    if (!SignMarkShown(nSign, dRelValue)) return;
    const platform::OleColor oldColor = ctrl.ColorCanvasForeground();
    const int oldWidth = ctrl.LineWidth();
    ShapeSetColor(1, OswLibGetColor(7));
    ShapeSetColor(2, OswLibGetColor(7));
    ShapeSetPenWidth(1, Width(18));
    ShapeSetPenWidth(2, Width(19));

    double place = dPlace1 + (dPlace2 - dPlace1) / 2;
    // Puts the mark on the side where the diagram lies, in line with dOrdSign. With dOffset 2 a
    // positive moment goes to +2, a positive shear or normal force to -2 and a negative one to +2.
    double offset = nSign < 0 ? -dOffset : dOffset;
    if (nKind == 1 || nKind == 2) offset = -offset;
    c.RelLocalToWorld(nMember, place, offset);

    static const TShape* const pos[3] = {&ShapeLegendNormalPos, &ShapeLegendShearPos, &ShapeLegendMomentPos};
    static const TShape* const neg[3] = {&ShapeLegendNormalNeg, &ShapeLegendShearNeg, &ShapeLegendMomentNeg};
    static const int sizeX[3] = {11, 10, 9};
    // Keeps a kind outside 1 to 3 within the three arrays.
    const int k = std::clamp(nKind, 1, 3) - 1;
    TLocalMemberData g;
    c.SetLocalMember(nMember, g);
    const bool up = c.GetProbSpec().bDrawYAxisUp;
    // The sine turns its sign with the direction of the y axis: for dx 3, dy 4 and length 5, cs is
    // 0.6 and sn is -0.8 with y up, 0.8 with y down. The member must have a length.
    const double sn = up ? -g.dDY / g.dLength : g.dDY / g.dLength, cs = g.dDX / g.dLength;
    ShapeWDrawRotated(ctrl, nSign > 0 ? *pos[k] : *neg[k], Element(sizeX[k]), place, offset, Element(22), false, up,
                      sn, cs);
    ctrl.SetColorCanvasForeground(oldColor);
    ctrl.SetLineWidth(oldWidth);
}

void DetermineTitlePosAndHeight(TLumoraCtrl& ctrl, double& dX, double& dY, double& dH, const std::string&)
{
    dH = ctrl.WGetTextHeight(QStringLiteral("Wq09"));
    // With the sign turned, callers reach the next line by adding dH in either direction of the y
    // axis.
    if (ctrl.IsYReversed()) dH = -dH;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ctrl.GetPrintArea(ctrl.GetHDCCanvas(), &x1, &y1, &x2, &y2);
    dX = ctrl.ScreenToWorldX(x1);
    dY = ctrl.ScreenToWorldY(y1) + dH;
}

void DrawScale(TLumoraCtrl& ctrl, const std::string& sText, double dX, double dY, double dH, double dLength,
               int nLineWidth, TColor nColor)
{
    // The text goes first, so that it keeps the caller's colour; the bar's colour and line width
    // remain set on the control afterwards.
    ctrl.WDrawText(dX + dLength, dY, QString::fromStdString(sText));
    ctrl.SetColorCanvasForeground(OswOleColor(nColor));
    ctrl.SetLineWidth(nLineWidth);
    // The bar runs half a text height away from dY, with end ticks of a tenth of its length to
    // both sides: a bar of 10 has ticks from -1 to +1.
    const double ym = dY - dH / 2, tick = 0.1 * dLength;
    ctrl.WDrawSetPos(dX, ym);
    ctrl.WDrawLine(dX + dLength, ym);
    ctrl.WDrawSetPos(dX, ym - tick);
    ctrl.WDrawLine(dX, ym + tick);
    ctrl.WDrawSetPos(dX + dLength, ym - tick);
    ctrl.WDrawLine(dX + dLength, ym + tick);
}

// ---- Panes ----

int CDrawAxialPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember)
{
    return CDrawDiagramPerMember(c, ctrl, nLoadNr, nMember, TDiagramKind::dkAxial);
}
int CDrawShearPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember)
{
    return CDrawDiagramPerMember(c, ctrl, nLoadNr, nMember, TDiagramKind::dkShear);
}
int CDrawMomentPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember)
{
    return CDrawDiagramPerMember(c, ctrl, nLoadNr, nMember, TDiagramKind::dkMoment);
}

int CDrawDiagramPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember, TDiagramKind kind)
{
    TProfileNrsGuard profiles(c);
    if (!profiles.Ok()) return -1;
    const TDiagramSpec& s = Spec(kind);
    CDrawPerMember(c, ctrl, nMember);
    // Enlarging the divisor leaves room in the pane: the largest value of the load case is drawn
    // at 1 / 1.2, about 0.83 of the height. The 10 % limit of the sign marks is then taken from
    // the enlarged value too.
    double dMax = kPaneEnlarge * AbsMax(c, kind, nLoadNr);
    if (std::fabs(dMax) < kZeroMax) dMax = 1.0;
    // For a member without drawable results the pane still shows the member and, in print, the
    // title.
    if (Drawable(c, nMember)) {
        const int n = ClampDrawSteps(gnDrawStepsPerMember);
        FillSections(c, nLoadNr, nMember, n);
        ctrl.SetColorCanvasForeground(Color(s.nColor));
        ctrl.SetLineWidth(Width(s.nWidth));
        DrawMemberDiagram(c, ctrl, nMember, dMax, n, kind);
    }
    if (ctrl.IsPrinting()) {
        ctrl.SetColorCanvasForeground(kBlack);
        const QString title = QString::fromUtf8(s.sTitle);
        // Centres the title between the limits: 0 to 100 with a text 20 wide starts at 40.
        const double x = (ctrl.WLimitsLeft() + ctrl.WLimitsRight() - ctrl.WGetTextWidth(title)) / 2;
        ctrl.WDrawText(x, ctrl.IsYReversed() ? ctrl.WLimitsTop() : ctrl.WLimitsBottom(), title);
    }
    return 0;
}

void CDrawPerMember(TConstruction& c, TLumoraCtrl& ctrl, int nMember)
{
    ctrl.SetTextAlign(kTextAlignLeftBottom);
    // Must stand before the header is changed, since it remembers the flags it finds; it also
    // covers the early return below.
    THeaderFlagsGuard flags(c);
    TProbSpec h = c.GetProbSpec();
    h.bDrawNodeNrs = true;
    h.bDrawMemberNrs = false;
    c.CSetProbSpec(h);
    ShapeSetColor(1, OswLibGetColor(1));
    ShapeSetColor(2, OswLibGetColor(1));
    ctrl.SetColorCanvasForeground(Color(1));
    OswChangeFontDraw(ctrl, gaFont[4]);
    if (CDrawMember(c, ctrl, nMember, true) != 0) return;
    CDrawNode(c, ctrl, c.CGetMemberStartNode(nMember));
    CDrawNode(c, ctrl, c.CGetMemberEndNode(nMember));
}

// ---- Deformed shape ----

int CDrawDeformation(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr)
{
    TProfileNrsGuard profiles(c);
    if (!profiles.Ok()) return -1;
    CDraw(c, ctrl, nLoadNr, false, gabPrintMMGrid[5]);
    ctrl.SetColorCanvasForeground(Color(10));
    ctrl.SetLineWidth(Width(20));
    const int n = ClampDrawSteps(gnDrawStepsPerMember);
    // The 1.0 has no effect, as the callee leaves that argument unused; the enlargement comes from
    // gnDrawEnlargeDeformation. Members that cannot be drawn are skipped there.
    for (int m = 1; m <= c.CGetNum(ikMember); ++m)
        DrawMemberDeformation(c, ctrl, nLoadNr, m, 1.0, n);
    if (ctrl.IsPrinting()) {
        ctrl.SetColorCanvasForeground(kBlack);
        double x = 0, y = 0, h = 0;
        DetermineTitlePosAndHeight(ctrl, x, y, h, "Vervorming");
        ctrl.WDrawText(x, y, QStringLiteral("Vervorming"));
        ctrl.WDrawText(x, y + h, QStringLiteral("Vergrotingsfactor = %1").arg(gnDrawEnlargeDeformation));
    }
    return 0;
}

void DrawMemberDeformation(TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, int nMember, double, int nSteps)
{
    TWorldLine line;
    if (MemberDeformationLine(c, nLoadNr, nMember, nSteps, line)) WDrawWorldLine(ctrl, line);
}

// Builds the elastic line from the start of the member to its end by integrating the load four
// times per segment between load events. On false the line is left empty.
bool MemberDeformationLine(TConstruction& c, int nLoadNr, int m, int nSteps, TWorldLine& line)
{
    line.Clear();
    if (!Drawable(c, m)) return false;
    const int n = ClampDrawSteps(nSteps);
    const double f = gnDrawEnlargeDeformation;
    TLocalMemberData G;
    c.SetLocalMember(m, G);
    std::vector<TLoadEvent> T;
    int k = 0;
    CalcConstructBelasting(c, nLoadNr, m, G, T, k);
    // k is the number of segments, bounded by the events T[0] to T[k], so at least k + 1 events
    // are needed.
    if (k < 1 || static_cast<int>(T.size()) <= k) return false;

    const int a = c.CGetMemberStartNode(m), b = c.CGetMemberEndNode(m);
    // Displacements are numbered from 1 with three per node, the x and y ones first: node 2 has
    // them at 4 and 5.
    const double ux1 = c.CGetDisplacement(nLoadNr, 3 * a - 2), uy1 = c.CGetDisplacement(nLoadNr, 3 * a - 1);
    const double ux2 = c.CGetDisplacement(nLoadNr, 3 * b - 2), uy2 = c.CGetDisplacement(nLoadNr, 3 * b - 1);
    const double L = G.dLength;
    // The part of the end displacements across the member: uy for a member along +x, -ux for one
    // along +y.
    const double w1 = (-ux1 * G.dDY + uy1 * G.dDX) / L, w2 = (-ux2 * G.dDY + uy2 * G.dDX) / L;
    const double EI = c.CGetMemberE(m) * c.CGetMemberI(m);

    // The displaced chord.
    TLocalMemberData K;
    K.dX1 = G.dX1 + f * ux1;
    K.dY1 = G.dY1 + f * uy1;
    K.dX2 = G.dX2 + f * ux2;
    K.dY2 = G.dY2 + f * uy2;
    K.dDX = K.dX2 - K.dX1;
    K.dDY = K.dY2 - K.dY1;
    const double sq = K.dDX * K.dDX + K.dDY * K.dDY;
    // When the enlarged displacements bring both ends within 1e-4 of each other, a length of 1
    // stands in so that it can serve as a divisor.
    K.dLength = sq <= 1e-8 ? 1.0 : std::sqrt(sq);

    // Shear, moment, rotation and deflection as polynomials in t per segment (coefficients of t^0..t^5).
    using Poly = std::array<double, 6>;
    // Integrates term by term, with c0 as the value at t = 0: {6, 4} with c0 1 and factor 2 gives
    // {1, 12, 4}. The t^5 term of the input is not carried over; the shear has degree 2, so the
    // deflection after three integrations just fits in degree 5.
    auto integral = [](const Poly& p, double c0, double factor) {
        Poly r{};
        r[0] = c0;
        for (std::size_t i = 0; i < 5; ++i)
            r[i + 1] = factor * p[i] / static_cast<double>(i + 1);
        return r;
    };
    // Horner's scheme, from the highest power down.
    auto at = [](const Poly& p, double t) {
        double v = 0;
        for (int i = 5; i >= 0; --i)
            v = v * t + p[static_cast<std::size_t>(i)];
        return v;
    };
    // The start event's force and moment with their sign turned are the shear and moment just
    // inside the member; q0 and q1 are the load and its slope there.
    double a0 = -T[0].F, b0 = -T[0].M, q0 = T[0].q, q1 = T[0].s;
    double phi = CalcPhiStart(c, nLoadNr, m, G, T, k), w = w1;
    line.Add(K.dX1, K.dY1);
    for (int i = 1; i <= k; ++i) {
        const double d = T[static_cast<std::size_t>(i)].x - T[static_cast<std::size_t>(i - 1)].x;
        // t is a fraction of the member length, hence the factors L. For L 4, an even load 3 and
        // a0 6, A is 6 - 12t, zero at midspan; with b0 0, B is -24t + 24t^2, or -6 there.
        const Poly A{a0, -q0 * L, -0.5 * q1 * L, 0, 0, 0};
        const Poly B = integral(A, b0, -L);
        const Poly C = integral(B, phi, L / EI);
        const Poly D = integral(C, w, L);
        DrawPolynoom(line, K, D, f, n, d, T[static_cast<std::size_t>(i)].x, T[static_cast<std::size_t>(i - 1)].x, w2,
                     w1);
        // The last event only marks the end of the member; no segment follows to take up its
        // loads.
        if (i == k) break;
        const TLoadEvent& e = T[static_cast<std::size_t>(i)];
        // Shear and moment jump by the event's point force and moment, while rotation and
        // deflection run on unbroken into the next segment.
        a0 = at(A, d) - e.F;
        b0 = at(B, d) - e.M;
        phi = at(C, d);
        w = at(D, d);
        // Needs the old slope, so it must come before q1 is changed: a load 2 with slope 4 has
        // grown to 4 after d = 0.5, plus the event's own e.q.
        q0 = q0 + e.q + q1 * d;
        q1 = q1 + e.s;
    }
    return true;
}

// The format has to take the number first and the unit text second, as in " = %.3f %s".
std::string OswValueUnitText(const char* format, double value, const std::string& unit)
{
    return KvFormat(format, {value, unit});
}

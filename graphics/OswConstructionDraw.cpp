// The frame, its loads, the selection highlight and member-load outlines on a graph control.
#include "graphics/OswConstructionDraw.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswDrawLoads.h"
#include "graphics/OswDrawShape.h"
#include "library/gui/OswLib.h"
#include "model/TConstruction.h"

#include <cmath>
#include <cstdio>

namespace {

// Turns the construction model into drawing calls on the graph control, partly in world units and
// partly in pixels. CDraw paints the frame in layers and first finds the largest force, line load
// and moment, so that the load symbols share one scale. A load number stands for one load case or
// for a combination, which is drawn case by case with its factors. Symbol pens and colours are
// shared state outside the control, set before each group of symbols. CDrawSelection draws
// afterwards in an inverting mode, with outlines for member loads computed from the same geometry
// as the loads themselves.
constexpr double kZeroFactor = 1e-8;
constexpr int kTextAlignLeftBottom = 8;
constexpr int kBkTransparent = 1;
constexpr int kBkOpaque = 2;
constexpr int kRopInvert = 6;

int Element(int n) { return ganCanvasElementPixels[static_cast<std::size_t>(n)]; }
int Width(int element) { return OswLibGetLineWidth(element); }
platform::OleColor Color(int item) { return OswOleColor(OswLibGetColor(item)); }

// Both slots get the same colour and may differ in width. The setting stays until the next call,
// so a drawing routine has to call this before its own symbols or it inherits those of the
// previous group.
void SetSymbolSlots(int pen1, int pen2, int colourItem)
{
    ShapeSetPenWidth(1, Width(pen1));
    ShapeSetPenWidth(2, Width(pen2));
    ShapeSetColor(1, OswLibGetColor(colourItem));
    ShapeSetColor(2, OswLibGetColor(colourItem));
}

// Runs f(load case, factor) for a load case (factor 1) or for every load case of a combination.
template <class F>
void ForEachLoadCase(const TConstruction& c, int nLoadNr, F f)
{
    // Numbers above the load case maximum are combinations: with a maximum of 20, load number 23
    // is combination 3. The offset is the maximum and not the present count, so adding a load case
    // does not renumber combinations.
    if (nLoadNr <= c.CGetMaxNum(ikLoadCase)) {
        f(nLoadNr, 1.0);
        return;
    }
    const int k = nLoadNr - c.CGetMaxNum(ikLoadCase);
    for (int i = 1; i <= c.CGetNum(ikLoadCase); ++i)
        f(i, c.CGetLoadingCombinationFactor(k, i));
}

struct TWPoint {
    double x = 0, y = 0;
};

// World points of a member load's places 1 and 2.
void LoadPlaces(const TConstruction& c, int i, const TLocalMemberData& g, TWPoint& S, TWPoint& E)
{
    // A place multiplies the member's x and y components: with dX1 = 2, dDX = 6 and place 0.5 the
    // point lies at x = 5.
    const double p1 = c.CGetMemberLoadPlace1(i), p2 = c.CGetMemberLoadPlace2(i);
    S = {g.dX1 + p1 * g.dDX, g.dY1 + p1 * g.dDY};
    E = {g.dX1 + p2 * g.dDX, g.dY1 + p2 * g.dDY};
}

// Base line of the global loads along x (kind 10) and y (kind 11). Kind 10: through the smaller
// x, moved by one full arrow when a value is negative. Kind 11: through the member's top on the
// screen (the smaller y, or the larger with the y axis up), moved up one full arrow when a value
// points up the screen; so the block stands on the member from the side it is loaded from, in
// both y directions.
void GlobalLoadBase(TLumoraCtrl& ctrl, int kind, bool bMirrorY, double q1, double q2, const TLocalMemberData& g,
                    TWPoint& S, TWPoint& E)
{
    // Kinds other than 10 and 11 leave S and E as they came. For kind 10, x values 2 and 5 both
    // become 2 while the y values stay, which makes the base line vertical.
    double tx = 0, ty = 0;
    if (kind == 10) {
        S.x = E.x = std::min(S.x, E.x);
        if (q1 < 0 || q2 < 0) {
            // Only tx is used: the base shifts along x, and the y values of S and E must stay on
            // the member's ends of the load.
            CalcPLoadArrowEnd(ctrl, bMirrorY, 1, S.x, S.y, g.dDY / g.dLength, g.dDX / g.dLength, 3, tx, ty);
            S.x = E.x = tx;
        }
    } else if (kind == 11) {
        S.y = E.y = bMirrorY ? std::max(S.y, E.y) : std::min(S.y, E.y);
        if (bMirrorY ? (q1 > 0 || q2 > 0) : (q1 < 0 || q2 < 0)) {
            CalcPLoadArrowEnd(ctrl, bMirrorY, bMirrorY ? -1 : 1, S.x, S.y, 0.0, 1.0, 4, tx, ty);
            S.y = E.y = ty;
        }
    }
}

// Screen direction of a member, sine negated for an upward y axis.
void MemberScreenDirection(TLumoraCtrl& ctrl, const TLocalMemberData& g, bool bYUp, double& sn, double& cs)
{
    // Measured on the screen, because unequal x and y scales change the angle of a member.
    // Differences 3 and 4 give n = 5, cosine 0.6 and sine 0.8, or -0.8 with bYUp. A member without
    // length on the screen gets n = 1, so both results are 0 and nothing is divided by zero.
    const double sx = ctrl.WorldToScreenDx(g.dX2 - g.dX1), sy = ctrl.WorldToScreenDy(g.dY2 - g.dY1);
    double n = std::sqrt(sx * sx + sy * sy);
    if (n == 0) n = 1;
    sn = bYUp ? -sy / n : sy / n;
    cs = sx / n;
}

// Draws the point forces of one load case: node loads of type 1 and 2 and member loads of kind 2
// to 5. Arrows get the factored value as a share of F: value 10 with factor 1.5 and F = 30 gives
// 0.5. F must not be 0, which FindMaxForces sees to.
void DrawLoadF1(const TConstruction& c, TLumoraCtrl& ctrl, int nCase, double f, double F)
{
    // The same limit as in FindMaxForces, so a load case that did not count for the maximum is not
    // drawn either.
    if (std::fabs(f) < kZeroFactor) return;
    const TProbSpec& h = c.GetProbSpec();
    if (h.bDrawNodeLoads) {
        SetSymbolSlots(10, 11, 5);
        for (int i = 1; i <= c.CGetNum(ikNodeLoad); ++i) {
            if (c.CGetNodeLoadLCase(i) != nCase || !c.CheckLegalNodeLoad(i)) continue;
            const int n = c.CGetNodeLoadNode(i);
            const double v = f * c.CGetNodeLoadValue(i) / F, x = c.CGetNodeX(n), y = c.CGetNodeY(n);
            // Type 3 is passed over here; DrawLoadM1 draws it as a moment.
            if (c.CGetNodeLoadType(i) == 1)
                DrawLoadArrowHorizontal(ctrl, true, true, v, x, y, 0.0, 1.0);
            else if (c.CGetNodeLoadType(i) == 2)
                DrawLoadArrowVertical(ctrl, h.bDrawYAxisUp, true, v, x, y, 0.0, 1.0);
        }
    }
    if (h.bDrawMemberLoads) {
        SetSymbolSlots(12, 13, 6);
        for (int i = 1; i <= c.CGetNum(ikMemberLoad); ++i) {
            const int kind = c.CGetMemberLoadType(i);
            if (c.CGetMemberLoadLCase(i) != nCase || kind < 2 || kind > 5 || !c.CheckLegalMemberLoad(i)) continue;
            TLocalMemberData g;
            c.SetLocalMember(c.CGetMemberLoadMember(i), g);
            TWPoint P, E;
            LoadPlaces(c, i, g, P, E);
            double sn = 0, cs = 1;
            MemberScreenDirection(ctrl, g, h.bDrawYAxisUp, sn, cs);
            const double v = f * c.CGetMemberLoadValue1(i) / F;
            // Kinds 2 and 3 turn with the member's screen direction. Kinds 4 and 5 get sine 0 and
            // cosine 1, so they stay along the axes however the member lies.
            switch (kind) {
            case 2: DrawLoadArrowHorizontal(ctrl, false, true, v, P.x, P.y, sn, cs); break;
            case 3: DrawLoadArrowVertical(ctrl, h.bDrawYAxisUp, true, v, P.x, P.y, sn, cs); break;
            case 4: DrawLoadArrowHorizontal(ctrl, false, true, v, P.x, P.y, 0.0, 1.0); break;
            case 5: DrawLoadArrowVertical(ctrl, h.bDrawYAxisUp, true, v, P.x, P.y, 0.0, 1.0); break;
            default: break;
            }
        }
    }
}

// The counterpart of DrawLoadF1 for moments: node loads of type 3 and member loads of kind 1, with
// M as the divisor. The sign stays in the ratio that goes to the arrow circle.
void DrawLoadM1(const TConstruction& c, TLumoraCtrl& ctrl, int nCase, double f, double M)
{
    if (std::fabs(f) < kZeroFactor) return;
    const TProbSpec& h = c.GetProbSpec();
    if (h.bDrawNodeLoads) {
        SetSymbolSlots(10, 11, 5);
        for (int i = 1; i <= c.CGetNum(ikNodeLoad); ++i) {
            if (c.CGetNodeLoadLCase(i) != nCase || c.CGetNodeLoadType(i) != 3 || !c.CheckLegalNodeLoad(i)) continue;
            const int n = c.CGetNodeLoadNode(i);
            DrawLoadArrowCircle(ctrl, h.bDrawYAxisUp, f * c.CGetNodeLoadValue(i) / M, c.CGetNodeX(n), c.CGetNodeY(n));
        }
    }
    if (h.bDrawMemberLoads) {
        SetSymbolSlots(12, 13, 6);
        for (int i = 1; i <= c.CGetNum(ikMemberLoad); ++i) {
            if (c.CGetMemberLoadLCase(i) != nCase || c.CGetMemberLoadType(i) != 1 || !c.CheckLegalMemberLoad(i))
                continue;
            TLocalMemberData g;
            c.SetLocalMember(c.CGetMemberLoadMember(i), g);
            TWPoint P, E;
            LoadPlaces(c, i, g, P, E);
            // A moment acts at one point, so only place 1 and value 1 count.
            DrawLoadArrowCircle(ctrl, h.bDrawYAxisUp, f * c.CGetMemberLoadValue1(i) / M, P.x, P.y);
        }
    }
}

// Draws the distributed member loads, kinds 6 to 11. Unlike the two routines above it does not
// divide by the maximum itself: DrawPLoad gets the factored values and Q separately.
void DrawLoadP1(const TConstruction& c, TLumoraCtrl& ctrl, int nCase, double f, double Q)
{
    if (std::fabs(f) < kZeroFactor) return;
    const TProbSpec& h = c.GetProbSpec();
    if (!h.bDrawMemberLoads) return;
    SetSymbolSlots(12, 13, 6);
    for (int i = 1; i <= c.CGetNum(ikMemberLoad); ++i) {
        const int kind = c.CGetMemberLoadType(i);
        if (c.CGetMemberLoadLCase(i) != nCase || kind < 6 || kind > 11 || !c.CheckLegalMemberLoad(i)) continue;
        TLocalMemberData g;
        c.SetLocalMember(c.CGetMemberLoadMember(i), g);
        TWPoint S, E;
        LoadPlaces(c, i, g, S, E);
        // The factor is applied before the base line is chosen, because the sign decides the side:
        // value 4 with factor -1 is a load of -4, which moves the base of kind 10.
        const double q1 = f * c.CGetMemberLoadValue1(i), q2 = f * c.CGetMemberLoadValue2(i);
        GlobalLoadBase(ctrl, kind, h.bDrawYAxisUp, q1, q2, g, S, E);
        DrawPLoad(ctrl, kind, h.bDrawYAxisUp, S.x, S.y, E.x, E.y, q1, q2, Q);
    }
}

}  // namespace

// ---- The frame ----

int CDraw(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, bool bScaleLegend, bool bMMGrid)
{
    // The order decides what lies on top: grid, members, supports and prescribed displacements,
    // loads, and last the nodes, whose boxes then lie over the member ends. The left-bottom text
    // alignment set here also serves the numbers that CDrawNode and CDrawMember write.
    const TProbSpec& h = c.GetProbSpec();
    ctrl.SetTextAlign(kTextAlignLeftBottom);
    DrawRastergrid(ctrl, bMMGrid);

    // CDrawMember changes the pen widths of the slots but not their colours, so its hinges and
    // direction marks use the colour set here.
    SetSymbolSlots(5, 5, 1);
    ctrl.SetLineWidth(Width(2));
    ctrl.SetColorCanvasForeground(Color(1));
    OswChangeFontDraw(ctrl, gaFont[4]);
    for (int m = 1; m <= c.CGetNum(ikMember); ++m)
        CDrawMember(c, ctrl, m, true);

    for (int i = 1; i <= c.CGetNum(ikSupport); ++i)
        CDrawSupport(c, ctrl, i);
    for (int i = 1; i <= c.CGetNum(ikPrescDisp); ++i)
        CDrawPrescDisp(c, ctrl, i);

    double F = 0, Q = 0, M = 0;
    // Must run before the loads are drawn. Mind the order of the results: force, distributed load,
    // moment, while the calls below start with the moment.
    FindMaxForces(c, nLoadNr, F, Q, M);
    DrawLoadM(c, ctrl, nLoadNr, M);
    DrawLoadF(c, ctrl, nLoadNr, F);
    DrawLoadP(c, ctrl, nLoadNr, Q);

    ctrl.SetLineWidth(Width(1));
    ctrl.SetColorCanvasForeground(Color(2));
    for (int n = 1; n <= c.CGetNum(ikNode); ++n)
        CDrawNode(c, ctrl, n);

    // The legend appears on paper only. It is centred by its own width: limits 0 and 10 with a
    // text 2 wide put its left side at x = 4.
    if (bScaleLegend && ctrl.IsPrinting()) {
        ctrl.SetColorCanvasForeground(platform::OleColor{0});
        std::string text;
        ScaleLegend(ctrl, text);
        const QString t = QString::fromStdString(text);
        const double y = ctrl.IsYReversed() ? h.dGInputLimitY1 : h.dGInputLimitY2;
        const double x = (h.dGInputLimitX1 + h.dGInputLimitX2 - ctrl.WGetTextWidth(t)) / 2;
        ctrl.WDrawText(x, y, t);
    }
    return 0;
}

// Covers the control's world limits as they are at this moment, so the limits have to be set
// before drawing.
void DrawRastergrid(TLumoraCtrl& ctrl, bool bMMGrid)
{
    if (!bMMGrid) return;
    ctrl.WDrawRasterGrid(ctrl.WLimitsLeft(), ctrl.WLimitsTop(), ctrl.WLimitsRight(), ctrl.WLimitsBottom(), 0.0, 0.0,
                         1);
}

// A scale of 2.54 gives 2.54 * 0.039370079 * 1000 = 100 after rounding, so "1:100".
std::string ScaleLegendText(double dScaleX, double dScaleY)
{
    auto ratio = [](double scale) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "1:%ld", std::lrint(scale * 0.039370079 * 1000));
        return std::string(buf);
    };
    const std::string x = ratio(dScaleX), y = ratio(dScaleY);
    // The rounded texts are compared, not the scales, so a difference too small to show does not
    // produce two ratios. Scales 2.54 and 1.27 give "Schaal X is 1:100. Schaal Y is 1:50."
    if (x != y) return "Schaal X is " + x + ". Schaal Y is " + y + ".";
    return "Schaal is " + x + ".";
}

void ScaleLegend(TLumoraCtrl& ctrl, std::string& sText) { sText = ScaleLegendText(ctrl.ScaleX(), ctrl.ScaleY()); }

// Works in pixels around the converted node position, so the box keeps its size at any zoom and
// grows only with the line width: w = 1 gives a box from sx - 2 to sx + 3.
int CDrawNode(const TConstruction& c, TLumoraCtrl& ctrl, int nNode)
{
    const int sx = ctrl.WorldToScreenX(c.CGetNodeX(nNode));
    const int sy = ctrl.WorldToScreenY(c.CGetNodeY(nNode));
    const int w = Width(1);
    ctrl.SetColorCanvasBackground(Color(11));
    ctrl.SetColorCanvasForeground(Color(2));
    ctrl.SetLineWidth(w);
    ctrl.DrawRect(sx - 2 * w, sy - 2 * w, sx + 2 * w + 1, sy + 2 * w + 1);
    if (c.GetProbSpec().bDrawNodeNrs) {
        // Transparent, so the number does not wipe out lines behind it; member numbers use an
        // opaque background instead.
        ctrl.SetBkMode(kBkTransparent);
        ctrl.DrawText(sx + 2 * w + 1, sy + 1, QString::number(nNode));
    }
    return 0;
}

int CDrawMember(const TConstruction& c, TLumoraCtrl& ctrl, int nMember, bool bEndMarks, bool bNumbers)
{
    if (!c.CheckLegalMember(nMember)) return -1;
    // A member with a node number of 0 at either end is skipped without an error: the result is 0,
    // not -1.
    if (c.CGetMemberStartNode(nMember) == 0 || c.CGetMemberEndNode(nMember) == 0) return 0;
    const TProbSpec& h = c.GetProbSpec();
    const bool up = h.bDrawYAxisUp;
    TLocalMemberData g;
    c.SetLocalMember(nMember, g);

    ctrl.SetLineWidth(Width(2));
    ctrl.WDrawSetPos(g.dX1, g.dY1);
    ctrl.WDrawLine(g.dX2, g.dY2);
    const double cs = g.dDX / g.dLength, sn = g.dDY / g.dLength;
    // Symbol sizes are in pixels but positions along the member are in world units. Converting
    // here keeps the distance between symbol and node the same on the screen at any zoom; x and y
    // are converted apart because their scales can differ.
    const double wx = ctrl.ScreenToWorldDx(Element(3)), wy = ctrl.ScreenToWorldDy(Element(13));
    ShapeSetPenWidth(1, Width(3));
    ShapeSetPenWidth(2, Width(4));

    const int type = c.CGetMemberType(nMember);
    // Type 2 has a hinge at the start, type 3 at the end and type 4 at both. The hinge is placed
    // half a symbol inward from the node: with cs = 1 and wx = 0.4 it lies 0.2 along the member.
    if (type == 2 || type == 4)
        ShapeWDraw(ctrl, ShapeHinge, Element(3), g.dX1 + cs * wx / 2, g.dY1 + sn * wy / 2, Element(13), false, up);
    if (type == 3 || type == 4)
        ShapeWDraw(ctrl, ShapeHinge, Element(3), g.dX2 - cs * wx / 2, g.dY2 - sn * wy / 2, Element(13), false, up);

    if (bEndMarks && h.bDrawMemberOrientation) {
        // The rotation is a screen angle, so its sine changes sign when y points up; the positions
        // below are in world units and keep the plain sine.
        const double rs = up ? -sn : sn;
        ShapeWDrawRotated(ctrl, ShapeMemberDirection, Element(2), g.dX2 - cs * wx, g.dY2 - sn * wy, Element(12),
                          false, up, rs, cs);
        ShapeWDrawRotated(ctrl, ShapeMemberDirection, Element(4), g.dX1 + 2 * cs * wx, g.dY1 + 2 * sn * wy,
                          Element(12), false, up, rs, cs);
    }

    if (bNumbers && h.bDrawMemberNrs) {
        ctrl.SetBkMode(kBkOpaque);
        const QString t = QString::number(nMember);
        const int p = ganLineWidthPixels[2];
        // The box leaves 2 * p beside the text on both sides. With a text 20 wide and p = 2, w is
        // 24: the text runs from sx to sx + 20 and the box from sx - 4 to sx + 24. Here sy is the
        // bottom of the text, which relies on the left-bottom alignment.
        const int w = ctrl.GetTextWidth(t) + 2 * p;
        const int ht = ctrl.GetTextHeight(t) + p;
        const int sx = ctrl.WorldToScreenX((g.dX1 + g.dX2) / 2) - w / 2;
        const int sy = ctrl.WorldToScreenY((g.dY1 + g.dY2) / 2) + ht / 2;
        ctrl.SetLineWidth(p);
        ctrl.DrawRect(sx - 2 * p, sy + p, sx + w, sy - ht);
        ctrl.DrawText(sx, sy, t);
    }
    return 0;
}

int CDrawSupport(const TConstruction& c, TLumoraCtrl& ctrl, int nSupport)
{
    // Supports that are switched off also give -1, so that result does not by itself mean a bad
    // number.
    if (!c.CheckLegalSupport(nSupport) || !c.GetProbSpec().bDrawSupports) return -1;
    static const TShape* const shapes[5] = {nullptr, &ShapeSupportRollerX, &ShapeSupportRollerY, &ShapeSupportHinged,
                                            &ShapeSupportClamped};
    SetSymbolSlots(6, 7, 3);
    const int n = c.CGetSupportNode(nSupport);
    // The type indexes the table without a further check, so it has to be 1 to 4 here; entry 0 is
    // null.
    ShapeWDraw(ctrl, *shapes[c.CGetSupportType(nSupport)], Element(4), c.CGetNodeX(n), c.CGetNodeY(n), Element(14),
               false, false);
    return 0;
}

int CDrawPrescDisp(const TConstruction& c, TLumoraCtrl& ctrl, int nPrescDisp)
{
    if (!c.CheckLegalPrescDisp(nPrescDisp) || !c.GetProbSpec().bDrawPrescDisps) return -1;
    SetSymbolSlots(8, 9, 4);
    const int n = c.CGetPrescDispNode(nPrescDisp);
    const bool neg = c.CGetPrescDispValue(nPrescDisp) < 0;
    // An upward y axis and a negative value each turn the symbol over, so together they cancel: y
    // up with value -2 gives no flip. Type 1 lies along x and therefore looks at the sign alone.
    const bool flipY = c.GetProbSpec().bDrawYAxisUp != neg;
    const double x = c.CGetNodeX(n), y = c.CGetNodeY(n);
    switch (c.CGetPrescDispType(nPrescDisp)) {
    case 1: ShapeWDraw(ctrl, ShapePrescDispX, Element(5), x, y, Element(15), neg, false); break;
    case 2: ShapeWDraw(ctrl, ShapePrescDispY, Element(5), x, y, Element(15), false, flipY); break;
    case 3: ShapeWDraw(ctrl, ShapePrescDispRotation, Element(5), x, y, Element(15), false, flipY); break;
    default: break;
    }
    return 0;
}

// ---- Loads ----

void FindMaxForces(const TConstruction& c, int nLoadNr, double& dFMax, double& dQMax, double& dMMax)
{
    // Collects the largest absolute factored values over the load cases, not their sum: value -20
    // with factor 1.5 counts as 30. That matches the drawing, where load cases of a combination
    // are drawn one by one.
    dFMax = dQMax = dMMax = 0;
    auto raise = [](double& m, double v) { m = std::max(m, std::fabs(v)); };
    ForEachLoadCase(c, nLoadNr, [&](int nCase, double f) {
        if (std::fabs(f) < kZeroFactor) return;
        for (int i = 1; i <= c.CGetNum(ikNodeLoad); ++i) {
            if (c.CGetNodeLoadLCase(i) != nCase) continue;
            const int dir = c.CGetNodeLoadType(i);
            if (dir == 1 || dir == 2) raise(dFMax, f * c.CGetNodeLoadValue(i));
            else if (dir == 3) raise(dMMax, f * c.CGetNodeLoadValue(i));
        }
        for (int i = 1; i <= c.CGetNum(ikMemberLoad); ++i) {
            if (c.CGetMemberLoadLCase(i) != nCase) continue;
            const int kind = c.CGetMemberLoadType(i);
            if (kind == 1) {
                raise(dMMax, f * c.CGetMemberLoadValue1(i));
            } else if (kind >= 2 && kind <= 5) {
                raise(dFMax, f * c.CGetMemberLoadValue1(i));
            } else if (kind >= 6 && kind <= 11) {
                // Both ends count, since a load that varies along the member can have its largest
                // value at either.
                raise(dQMax, f * c.CGetMemberLoadValue1(i));
                raise(dQMax, f * c.CGetMemberLoadValue2(i));
            }
        }
    });
    // The results serve as divisors, so a kind of load that does not occur gets 1 instead of 0.
    for (double* m : {&dFMax, &dQMax, &dMMax})
        if (*m < kZeroFactor) *m = 1.0;
}

// This routine and the two after it draw a combination as separate symbols per load case, each
// with its own factor; loads at one place are not added up. dMax should come from FindMaxForces
// for the same load number, otherwise the sizes do not match.
void DrawLoadM(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, double dMax)
{
    ForEachLoadCase(c, nLoadNr, [&](int nCase, double f) { DrawLoadM1(c, ctrl, nCase, f, dMax); });
}

void DrawLoadF(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, double dMax)
{
    ForEachLoadCase(c, nLoadNr, [&](int nCase, double f) { DrawLoadF1(c, ctrl, nCase, f, dMax); });
}

void DrawLoadP(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, double dMax)
{
    ForEachLoadCase(c, nLoadNr, [&](int nCase, double f) { DrawLoadP1(c, ctrl, nCase, f, dMax); });
}

// ---- Member-load outline and selection ----

bool GetMemberLoadEnvelop(const TConstruction& c, TLumoraCtrl& ctrl, int nMemberLoad, double& dX, double& dY,
                          TLoadPolygon& polygon, double dFactor, double dQMax)
{
    // Gives four screen points around a member load and, in dX and dY, its anchor in world units.
    // A kind outside 1 to 11 leaves the points at zero and dX and dY as they were, and still
    // returns true, so callers should set these beforehand.
    polygon.fill(QPoint(0, 0));
    const bool rev = ctrl.IsYReversed();
    TLocalMemberData g;
    c.SetLocalMember(c.CGetMemberLoadMember(nMemberLoad), g);
    TWPoint S, E;
    LoadPlaces(c, nMemberLoad, g, S, E);
    const int kind = c.CGetMemberLoadType(nMemberLoad);
    const double v1 = c.CGetMemberLoadValue1(nMemberLoad), v2 = c.CGetMemberLoadValue2(nMemberLoad);

    if (kind >= 6 && kind <= 11) {
        // The anchor is taken before GlobalLoadBase moves S and E, so it stays halfway the loaded
        // part of the member itself.
        dX = (S.x + E.x) / 2;
        dY = (S.y + E.y) / 2;
        GlobalLoadBase(ctrl, kind, rev, v1, v2, g, S, E);
        // Factor 1.5, value 10 and a maximum of 30 give 0.5. dQMax must not be 0.
        const double r1 = dFactor * v1 / dQMax, r2 = dFactor * v2 / dQMax;
        const double su = rev ? -g.dDY / g.dLength : g.dDY / g.dLength, cu = g.dDX / g.dLength;
        std::array<TWPoint, 4> w;
        // Kind 6 gets a band around the member whose width does not depend on the value: an
        // element of 20 pixels gives 0.3 * 20 = 6 to either side. The offset is taken across the
        // member, hence sine for x and cosine for y.
        if (kind == 6) {
            const double wd = 0.3 * ctrl.ScreenToWorldDy(Element(18));
            const double ox = wd * su, oy = rev ? -wd * cu : wd * cu;
            w = {TWPoint{S.x - ox, S.y + oy}, TWPoint{S.x + ox, S.y - oy}, TWPoint{E.x + ox, E.y - oy},
                 TWPoint{E.x - ox, E.y + oy}};
        } else {
            const int type = kind == 7 ? 4 : (kind == 8 || kind == 10) ? 1 : 2;
            TWPoint T1, T2;
            CalcPLoadArrowEnd(ctrl, rev, r1, S.x, S.y, su, cu, type, T1.x, T1.y);
            CalcPLoadArrowEnd(ctrl, rev, r2, E.x, E.y, su, cu, type, T2.x, T2.y);
            // Base, tip, tip, base: the corners are listed going round the load, because the
            // polygon is drawn in this order.
            w = {S, T1, T2, E};
        }
        for (std::size_t k = 0; k < 4; ++k)
            polygon[k] = QPoint(ctrl.WorldToScreenX(w[k].x), ctrl.WorldToScreenY(w[k].y));
        return true;
    }

    if (kind >= 1 && kind <= 5) {
        dX = S.x;
        dY = S.y;
        // Point loads get a box of fixed pixel size; of the value only the sign matters.
        const int x = ctrl.WorldToScreenX(S.x), y = ctrl.WorldToScreenY(S.y);
        // Zero counts as positive, so a load without a value still has an outline.
        int sg = v1 >= 0 ? 1 : -1;
        const int W = kind == 1 ? Element(6) : Element(7), H = kind == 1 ? Element(16) : Element(17);
        // Turns the finished corners about the load's point. With sgn = -1 both sine and cosine
        // change sign, which adds half a turn and puts the box on the other side of the point.
        auto rotate = [&](int sgn) {
            const double rc = sgn * g.dDX / g.dLength;
            double rs = sgn * g.dDY / g.dLength;
            if (rev) rs = -rs;
            for (QPoint& p : polygon) {
                int px = p.x(), py = p.y();
                XYRotate(x, y, px, rs, rc, py);
                p = QPoint(px, py);
            }
        };
        switch (kind) {
        case 1:
        case 2:
            // With x = 100 and W = 30 the box runs from 70 to 100. Kind 1 keeps it so whatever its
            // sign; kind 2 then turns it along the member.
            polygon = {QPoint(x, y + H / 2), QPoint(x - W, y + H / 2), QPoint(x - W, y - H / 2), QPoint(x, y - H / 2)};
            if (kind == 2) rotate(sg);
            break;
        case 3:
            // Screen y runs downward, so with a reversed y axis the sign has to change to keep the
            // box on the arrow's side.
            if (rev) sg = -sg;
            polygon = {QPoint(x - W / 2, y), QPoint(x - W / 2, y - H), QPoint(x + W / 2, y - H), QPoint(x + W / 2, y)};
            rotate(sg);
            break;
        case 4:
            // Kind 4 follows the x axis, so the sign moves the box directly instead of through a
            // rotation: with x = 100 and W = 30 the far side is 70, or 130 for a negative value.
            polygon = {QPoint(x, y + H / 2), QPoint(x - sg * W, y + H / 2), QPoint(x - sg * W, y - H / 2),
                       QPoint(x, y - H / 2)};
            break;
        case 5:
            if (rev) sg = -sg;
            // With y = 50 and H = 30 the far side is 20 for sg = 1 and 80 for sg = -1.
            polygon = {QPoint(x - W / 2, y), QPoint(x - W / 2, y - sg * H), QPoint(x + W / 2, y - sg * H),
                       QPoint(x + W / 2, y)};
            break;
        default: break;
        }
    }
    return true;
}

// Like the other CDrawSelected routines, it sets no drawing mode itself and relies on the one
// CDrawSelection has chosen.
int CDrawSelectedNode(const TConstruction& c, TLumoraCtrl& ctrl, int nItem)
{
    DrawDragNode(ctrl, c.CGetNodeX(nItem), c.CGetNodeY(nItem));
    return 0;
}

int CDrawSelectedMember(const TConstruction& c, TLumoraCtrl& ctrl, int nItem)
{
    const int a = c.CGetMemberStartNode(nItem), b = c.CGetMemberEndNode(nItem);
    DrawDragMember(ctrl, c.CGetNodeX(a), c.CGetNodeY(a), c.CGetNodeX(b), c.CGetNodeY(b));
    return 0;
}

int CDrawSelectedSupport(const TConstruction& c, TLumoraCtrl& ctrl, int nItem)
{
    const int n = c.CGetSupportNode(nItem);
    DrawDragSupport(ctrl, c.CGetSupportType(nItem), c.CGetNodeX(n), c.CGetNodeY(n));
    return 0;
}

int CDrawSelectedPrescDisp(const TConstruction& c, TLumoraCtrl& ctrl, int nItem)
{
    const int n = c.CGetPrescDispNode(nItem);
    // Only the sign of the displacement is passed on, as in CDrawPrescDisp, where the size plays
    // no part either.
    DrawDragPrescDisp(ctrl, c.CGetPrescDispType(nItem), c.CGetPrescDispValue(nItem) < 0, c.CGetNodeX(n),
                      c.CGetNodeY(n));
    return 0;
}

int CDrawSelectedNodeLoad(const TConstruction& c, TLumoraCtrl& ctrl, int nItem)
{
    const int n = c.CGetNodeLoadNode(nItem);
    // The value goes in as stored, without a load factor.
    DrawDragNodeLoad(ctrl, c.CGetNodeLoadType(nItem), c.CGetNodeLoadValue(nItem), c.CGetNodeX(n), c.CGetNodeY(n));
    return 0;
}

int CDrawSelectedMemberLoad(const TConstruction& c, TLumoraCtrl& ctrl, int nItem, double dFactor, double dQMax)
{
    double x = 0, y = 0;
    TLoadPolygon p;
    // The anchor point is not needed here; only the polygon is drawn.
    GetMemberLoadEnvelop(c, ctrl, nItem, x, y, p, dFactor, dQMax);
    DrawDragMemberLoad(ctrl, p);
    return 0;
}

int CDrawSelection(const TConstruction& c, TLumoraCtrl& ctrl, bool bInPaint, double, double dQMax, int nLoadNr)
{
    // Leaves before BeginDraw, so no EndDraw is owed, and makes sure that element 0 exists for the
    // union below.
    if (c.nNumDrawSelections <= 0 || c.DrawSelection.empty()) return 0;
    // Inside a paint the drawing is already open; outside it, this routine opens and closes it
    // itself.
    if (!bInPaint) ctrl.BeginDraw();
    const int oldRop = ctrl.GetROP2();
    // Inverting the same pixels twice brings them back, so a second call with an unchanged
    // selection and view removes the highlight.
    ctrl.SetROP2(kRopInvert);
    ctrl.SetColorCanvasForeground(platform::OleColor{0});
    // The union starts from a real rectangle; starting from zeros would stretch the focus frame to
    // the origin.
    TWRect u = c.DrawSelection[0].SelectionWRect;
    // The smaller of the two counts, so a counter ahead of the list does not read past its end.
    const int count = std::min<int>(c.nNumDrawSelections, static_cast<int>(c.DrawSelection.size()));
    for (int k = 0; k < count; ++k) {
        const TDrawSelection& s = c.DrawSelection[static_cast<std::size_t>(k)];
        if (s.SelectionType != 0) VekUnionWRect(u, s.SelectionWRect, u);
        // Type 3 has no highlight of its own, but its rectangle has already widened the focus
        // frame.
        switch (s.SelectionType) {
        case 1: CDrawSelectedNode(c, ctrl, s.SelectionNr); break;
        case 2: CDrawSelectedMember(c, ctrl, s.SelectionNr); break;
        case 4: CDrawSelectedSupport(c, ctrl, s.SelectionNr); break;
        case 5: CDrawSelectedPrescDisp(c, ctrl, s.SelectionNr); break;
        case 6: CDrawSelectedNodeLoad(c, ctrl, s.SelectionNr); break;
        case 7:
            // The load's factor for this load number goes along, so the outline is sized for the
            // load as shown.
            CDrawSelectedMemberLoad(c, ctrl, s.SelectionNr, c.CGetMemberLoadLCaseFactor(s.SelectionNr, nLoadNr),
                                    dQMax);
            break;
        default: break;
        }
    }
    ctrl.WDrawFocusRect(u.Left, u.Top, u.Right, u.Bottom);
    // Restored before EndDraw, so that later drawing does not invert.
    ctrl.SetROP2(oldRop);
    if (!bInPaint) ctrl.EndDraw();
    return 0;
}

// The hit tester: test shapes of the items in pixels against the mouse point.
#include "graphics/OswSense.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "model/TConstruction.h"

#include <QPolygon>

#include <cmath>
#include <cstdlib>

namespace {

// Turns the control's last mouse position into the number of the frame item under it. Each item
// kind hands Scan a filter and a shape test, and Scan walks the items in rising number until one
// answers. SenseAll tries the kinds in a fixed order and stops at the first hit. The test shapes
// are built in pixels, so the trigger widths do not change with the zoom. Loads take part only
// when LoadCaseShownFactor is not zero for the load number shown.
constexpr double kZeroFactor = 1e-8;

// The scan rule shared by every kind: rising numbers from max(1, nGiven); items failing the
// filter are passed over; the first whose shape holds the mouse point, or that is nGiven, wins.
template <class Filter, class Shape>
int Scan(int count, int nGiven, Filter filter, Shape hit, TRect& rect)
{
    if (count <= 0) return -1;
    // With nGiven 4 of 10 items the scan starts at 4 and returns it at once if it passes the
    // filter. With -1 it starts at 1 and i == nGiven never holds, so only a shape under the mouse
    // ends it. A number above count gives -1.
    for (int i = std::max(1, nGiven); i <= count; ++i) {
        if (!filter(i)) continue;
        TRect r;
        const bool inside = hit(i, r);
        if (inside || i == nGiven) {
            // The rectangle is written only together with a result; after -1 the caller's
            // rectangle still holds its old contents.
            rect = r;
            return i;
        }
    }
    return -1;
}

}  // namespace

double LoadCaseShownFactor(const TConstruction& c, int nCase, int nLoadNr)
{
    if (nCase == nLoadNr) return 1.0;
    // Combinations are numbered on from the largest load case number: with at most 9 cases, number
    // 12 is combination 3.
    if (nLoadNr > c.CGetMaxNum(ikLoadCase)) {
        const double f = c.CGetLoadingCombinationFactor(nLoadNr - c.CGetMaxNum(ikLoadCase), nCase);
        // Factors smaller than 1e-8 fall through to exactly 0, which lets the load filters compare
        // with != 0.
        if (std::fabs(f) >= kZeroFactor) return f;
    }
    return 0.0;
}

void TSense::Create()
{
    nNodeTrigger = 5;
    nMemberTrigger = 3;
    bSenseSwitch.fill(true);
}

void TSense::SetSenseSwitch(int nKind, bool bOn)
{
    // The kinds index the array directly, hence seven entries with number 0 left out of use by the
    // tests.
    if (nKind >= 1 && nKind <= 6) bSenseSwitch[static_cast<std::size_t>(nKind)] = bOn;
}

QPoint TSense::MousePoint(TLumoraCtrl& ctrl)
{
    return QPoint(ctrl.WorldToScreenX(ctrl.WMouseLocationX()), ctrl.WorldToScreenY(ctrl.WMouseLocationY()));
}

bool TSense::SenseRect(TLumoraCtrl& ctrl, const TRect& rect) const
{
    const QPoint m = MousePoint(ctrl);
    return PointInSRect(rect, m.x(), m.y());
}

bool TSense::SenseAll(TConstruction* model, TLumoraCtrl& ctrl, double dQMax, int nLoadNr,
                      TDrawSelection& selection) const
{
    // Cleared before the model is checked, so a false result goes with type and number 0 in each
    // case.
    selection.SelectionType = 0;
    selection.SelectionNr = 0;
    if (!model) return false;
    TRect r;
    int found = -1, type = 0;
    // sw is the switch number and kind the stored SelectionType. They differ from supports on,
    // because type 3 is skipped: switch 3 gives type 4 and switch 6 gives type 7. After a hit the
    // remaining attempts return at once, which makes the call order below the priority: a node
    // wins over the members that meet in it.
    auto attempt = [&](int sw, int kind, auto sense) {
        if (found >= 1 || !bSenseSwitch[static_cast<std::size_t>(sw)]) return;
        found = sense();
        if (found >= 1) type = kind;
    };
    attempt(1, 1, [&] { return SenseNode(model, ctrl, -1, r); });
    attempt(2, 2, [&] { return SenseMember(model, ctrl, -1, r); });
    attempt(3, 4, [&] { return SenseSupport(model, ctrl, -1, r); });
    attempt(4, 5, [&] { return SensePrescDisp(model, ctrl, -1, r); });
    attempt(5, 6, [&] { return SenseNodeLoad(model, ctrl, nLoadNr, -1, r); });
    attempt(6, 7, [&] { return SenseMemberLoad(model, ctrl, dQMax, nLoadNr, -1, r); });
    if (found < 1) return false;
    selection.SelectionType = type;
    selection.SelectionNr = found;
    selection.SelectionSRect = r;
    OswAssignSRectToWRect(ctrl, selection.SelectionWRect, r);
    return true;
}

int TSense::SenseNode(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const
{
    if (!model) return -1;
    const TConstruction& c = *model;
    const QPoint m = MousePoint(ctrl);
    const int T = nNodeTrigger;
    return Scan(
        c.CGetNum(ikNode), nGiven, [](int) { return true; },
        [&](int i, TRect& r) {
            const int x = ctrl.WorldToScreenX(c.CGetNodeX(i)), y = ctrl.WorldToScreenY(c.CGetNodeY(i));
            r = {x - T, y - T, x + T, y + T};
            // The hit is decided on the box of 5 pixels to each side, before the minimum size of 3
            // * T = 15 is applied. That minimum therefore affects only the rectangle handed back,
            // not how near the mouse must be.
            const bool inside = PointInSRect(r, m.x(), m.y());
            VekMinimumSizeRect(r, 3 * T, 3 * T);
            return inside;
        },
        rect);
}

int TSense::SenseMember(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const
{
    if (!model) return -1;
    const TConstruction& c = *model;
    const QPoint m = MousePoint(ctrl);
    // Sign of the pixel y offset, so that the band's sides stay square to the member for both
    // directions of the y axis.
    const int g = ctrl.IsYReversed() ? -1 : 1;
    return Scan(
        c.CGetNum(ikMember), nGiven, [&](int i) { return c.CheckLegalMember(i); },
        [&](int i, TRect& r) {
            TLocalMemberData d;
            c.SetLocalMember(i, d);
            const int x1 = ctrl.WorldToScreenX(d.dX1), y1 = ctrl.WorldToScreenY(d.dY1);
            const int x2 = ctrl.WorldToScreenX(d.dX2), y2 = ctrl.WorldToScreenY(d.dY2);
            const double T = nMemberTrigger;
            // (dx, dy) is the trigger width turned square to the member. A horizontal member gives
            // dx = 0, dy = 3; a member with dDX = 4, dDY = 3, length 5 gives 1.8 and 2.4, both
            // rounded to 2.
            const int dx = static_cast<int>(std::lrint(T * d.dDY / d.dLength));
            const int dy = static_cast<int>(std::lrint(T * d.dDX / d.dLength));
            const QPolygon band({QPoint(x1 - dx, y1 + g * dy), QPoint(x2 - dx, y2 + g * dy),
                                 QPoint(x2 + dx, y2 - g * dy), QPoint(x1 + dx, y1 - g * dy)});
            r = {x1, y1, x2, y2};
            // A horizontal or vertical member spans a rectangle without height or width. The
            // minimum gives it some: 3 * 3 = 9 pixels high for the horizontal one.
            VekMinimumSizeRect(r, 3 * std::abs(dx), 3 * std::abs(dy));
            return band.containsPoint(m, Qt::WindingFill);
        },
        rect);
}

int TSense::SenseSupport(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const
{
    if (!model) return -1;
    const TConstruction& c = *model;
    const QPoint m = MousePoint(ctrl);
    return Scan(
        c.CGetNum(ikSupport), nGiven, [&](int i) { return c.CheckLegalSupport(i); },
        [&](int i, TRect& r) {
            const int n = c.CGetSupportNode(i);
            RectSupportDrag(ctrl, false, c.CGetSupportType(i), c.CGetNodeX(n), c.CGetNodeY(n), r);
            // Unlike for nodes, the rectangle tested is also the one returned.
            return PointInSRect(r, m.x(), m.y());
        },
        rect);
}

int TSense::SensePrescDisp(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const
{
    if (!model) return -1;
    const TConstruction& c = *model;
    const QPoint m = MousePoint(ctrl);
    return Scan(
        c.CGetNum(ikPrescDisp), nGiven, [&](int i) { return c.CheckLegalPrescDisp(i); },
        [&](int i, TRect& r) {
            const int n = c.CGetPrescDispNode(i);
            // Only the sign of the value is passed on; a value of 0 counts as not negative.
            RectPrescDispDrag(ctrl, false, c.CGetPrescDispType(i), c.CGetPrescDispValue(i) < 0, c.CGetNodeX(n),
                              c.CGetNodeY(n), r);
            return PointInSRect(r, m.x(), m.y());
        },
        rect);
}

int TSense::SenseNodeLoad(TConstruction* model, TLumoraCtrl& ctrl, int nLoadNr, int nGiven, TRect& rect) const
{
    if (!model) return -1;
    const TConstruction& c = *model;
    const QPoint m = MousePoint(ctrl);
    return Scan(
        c.CGetNum(ikNodeLoad), nGiven,
        [&](int i) { return c.CheckLegalNodeLoad(i) && LoadCaseShownFactor(c, c.CGetNodeLoadLCase(i), nLoadNr) != 0; },
        [&](int i, TRect& r) {
            const int n = c.CGetNodeLoadNode(i);
            RectNodeLoadDrag(ctrl, false, c.CGetNodeLoadType(i), c.CGetNodeLoadValue(i), c.CGetNodeX(n),
                             c.CGetNodeY(n), r);
            return PointInSRect(r, m.x(), m.y());
        },
        rect);
}

int TSense::SenseMemberLoad(TConstruction* model, TLumoraCtrl& ctrl, double dQMax, int nLoadNr, int nGiven,
                            TRect& rect) const
{
    if (!model) return -1;
    const TConstruction& c = *model;
    const QPoint m = MousePoint(ctrl);
    return Scan(
        c.CGetNum(ikMemberLoad), nGiven,
        [&](int i) {
            return c.CheckLegalMemberLoad(i) && LoadCaseShownFactor(c, c.CGetMemberLoadLCase(i), nLoadNr) != 0;
        },
        [&](int i, TRect& r) {
            double x = 0, y = 0;
            TLoadPolygon p;
            // The polygon is built with the case's factor and dQMax, so dQMax has to be the value
            // the drawing used for the mouse to match what is seen.
            GetMemberLoadEnvelop(c, ctrl, i, x, y, p, LoadCaseShownFactor(c, c.CGetMemberLoadLCase(i), nLoadNr),
                                 dQMax);
            RectMemberLoadDrag(ctrl, false, p, r);
            // The mouse is tested against the load's four corners and not against r, because the
            // rectangle around a slanted load also covers empty area beside it.
            return QPolygon({p[0], p[1], p[2], p[3]}).containsPoint(m, Qt::WindingFill);
        },
        rect);
}

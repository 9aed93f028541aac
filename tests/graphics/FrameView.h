// A graph control on an offscreen host showing a world, for the drawing tests and the PNG tool:
// registers the control library once, creates the control through its typed wrapper and runs
// a chosen routine in its Paint event. Also the two-storey test frame built in code.
#pragma once

#include "graphctl/TLumoraCtrl.h"
#include "library/gui/OswLib.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/core/ComponentRegistry.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

namespace frameview {

// Symbol sizes and line widths for a device of the given resolution.
inline void SetDrawingSizes(int dpi)
{
    OswLibCalcCanvasElements(dpi, dpi, gadCanvasElementSize, ganCanvasElementPixels);
    OswLibCalcLineWidthPixel(dpi, ganLineWidth, ganLineWidthPixels);
}

inline bool RegisterControl(const char* library)
{
    static const bool ok = platform::Succeeded(platform::registerServerLibrary(library));
    return ok;
}

struct TFrameView {
    QWidget host;
    std::unique_ptr<TLumoraCtrl> ctrl;
    std::function<void()> paint;  // runs in every Paint event

    // A control of w x h pixels showing world x1..x2, y1..y2, y upwards when yUp.
    bool Open(const char* library, int w, int h, double x1, double x2, double y1, double y2, bool yUp)
    {
        if (!RegisterControl(library)) return false;
        host.resize(w, h);
        ctrl = TLumoraCtrl::Create(&host);
        if (!ctrl) return false;
        ctrl->Window()->setGeometry(0, 0, w, h);
        ctrl->OnPaint = [this] {
            if (paint) paint();
        };
        ctrl->SetIsYReversed(yUp);
        ctrl->SetColorCanvasBackground(platform::OleColor{0xFFFFFF});
        ctrl->SetWLimitsLeft(x1);
        ctrl->SetWLimitsRight(x2);
        ctrl->SetWLimitsTop(y1);
        ctrl->SetWLimitsBottom(y2);
        host.show();
        QApplication::processEvents();
        ctrl->ZoomLimits();
        QApplication::processEvents();
        return true;
    }
    // Runs the drawing cycle now and returns the window's picture.
    QImage Picture()
    {
        ctrl->Refresh();
        QApplication::processEvents();
        return ctrl->Window()->grab().toImage();
    }
};

// Two storeys, a side bay with a sloped member, hinges at member ends, every support kind,
// every prescribed-displacement direction, node loads of every direction and member loads of
// every kind 1..11 in load case 1; one node load in load case 2; combination 1 = 1.0 x case 1
// + 0.5 x case 2.
inline void BuildTwoStoreyFrame(TConstruction& c)
{
    c.CFrameInit();
    auto add = [&c](TItemKind k) { return c.CSetNum(k, c.CGetNum(k) + 1); };
    auto node = [&](double x, double y) {
        const int i = add(ikNode);
        c.CSetNodeX(i, x);
        c.CSetNodeY(i, y);
    };
    node(0, 0), node(6, 0), node(0, 3.5), node(6, 3.5), node(0, 7), node(6, 7), node(10, 3.5), node(10, 0);
    const int s = add(ikSection);
    c.CSetSectionName(s, "HEA 200");
    c.CSetSectionE(s, 2.1e8);
    c.CSetSectionA(s, 5.38e-3);
    c.CSetSectionI(s, 3.69e-5);
    c.CSetSectionW(s, 3.89e-4);
    auto member = [&](int a, int b, int type) {
        const int i = add(ikMember);
        c.CSetMemberStartNode(i, a);
        c.CSetMemberEndNode(i, b);
        c.CSetMemberType(i, type);
        c.CSetMemberProfileNr(i, s);
    };
    member(1, 3, 1), member(3, 5, 1), member(2, 4, 1), member(4, 6, 1);
    member(3, 4, 4), member(5, 6, 2), member(4, 7, 3), member(8, 7, 1), member(6, 7, 1);
    auto support = [&](int n, int kind) {
        const int i = add(ikSupport);
        c.CSetSupportNode(i, n);
        c.CSetSupportType(i, kind);
    };
    support(1, 4), support(2, 3), support(8, 2), support(5, 1);
    auto presc = [&](int n, int dir, double v) {
        const int i = add(ikPrescDisp);
        c.CSetPrescDispNode(i, n);
        c.CSetPrescDispType(i, dir);
        c.CSetPrescDispValue(i, v);
    };
    presc(2, 2, -0.01), presc(8, 1, 0.005), presc(1, 3, 0.001);
    c.CSetNum(ikLoadCase, 2);
    c.CSetLoadingName(1, "Permanent");
    c.CSetLoadingName(2, "Wind");
    auto nodeLoad = [&](int lc, int n, int dir, double v) {
        const int i = add(ikNodeLoad);
        c.CSetNodeLoadLCase(i, lc);
        c.CSetNodeLoadNode(i, n);
        c.CSetNodeLoadType(i, dir);
        c.CSetNodeLoadValue(i, v);
    };
    nodeLoad(1, 6, 1, 20), nodeLoad(1, 5, 2, -30), nodeLoad(1, 4, 3, 15), nodeLoad(2, 3, 1, -10);
    auto memberLoad = [&](int m, int kind, double p1, double v1, double p2, double v2) {
        const int i = add(ikMemberLoad);
        c.CSetMemberLoadLCase(i, 1);
        c.CSetMemberLoadMember(i, m);
        c.CSetMemberLoadType(i, kind);
        c.CSetMemberLoadPlace1(i, p1);
        c.CSetMemberLoadValue1(i, v1);
        c.CSetMemberLoadPlace2(i, p2);
        c.CSetMemberLoadValue2(i, v2);
    };
    memberLoad(5, 1, 0.5, 10, 0, 0);      // moment
    memberLoad(7, 2, 0.5, 8, 0, 0);       // FxL
    memberLoad(9, 3, 0.5, -12, 0, 0);     // FyL
    memberLoad(2, 4, 0.5, 10, 0, 0);      // FxG
    memberLoad(5, 5, 0.3, -25, 0, 0);     // FyG
    memberLoad(9, 6, 0.1, 4, 0.9, 4);     // qxL
    memberLoad(6, 7, 0.0, -5, 1.0, -5);   // qyL
    memberLoad(1, 8, 0.0, 3, 1.0, 6);     // qxG
    memberLoad(7, 9, 0.0, -8, 1.0, -4);   // qyG
    memberLoad(8, 10, 0.0, 2, 1.0, 2);    // qxG per projected length
    memberLoad(9, 11, 0.0, -6, 1.0, -6);  // qyG per projected length
    c.CSetNum(ikLoadCombination, 1);
    c.CSetLoadingCombinationFactor(1, 1, 1.0);
    c.CSetLoadingCombinationFactor(1, 2, 0.5);

    TProbSpec h;
    c.CGetProbSpec(h);
    h.sProject = "Twee bouwlagen";
    h.bDrawYAxisUp = true;
    h.bDrawNodeNrs = h.bDrawMemberNrs = h.bDrawNodeLoads = h.bDrawMemberLoads = true;
    h.bDrawSupports = h.bDrawPrescDisps = h.bDrawMemberOrientation = true;
    h.dGInputLimitX1 = -2, h.dGInputLimitX2 = 12, h.dGInputLimitY1 = -2, h.dGInputLimitY2 = 9;
    h.dGridXStep = h.dGridYStep = 1;
    h.nNumNodes = c.CGetNum(ikNode), h.nNumMembers = c.CGetNum(ikMember), h.nNumSections = c.CGetNum(ikSection);
    h.nNumSupports = c.CGetNum(ikSupport), h.nNumPrescDisps = c.CGetNum(ikPrescDisp);
    h.nNumNodeLoads = c.CGetNum(ikNodeLoad), h.nNumMemberLoads = c.CGetNum(ikMemberLoad);
    h.nNumLoadCases = c.CGetNum(ikLoadCase), h.nNumLoadCombinations = c.CGetNum(ikLoadCombination);
    c.CSetProbSpec(h);
}

}  // namespace frameview

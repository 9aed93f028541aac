// A graph control on an offscreen host showing a world, for the drawing tests and the PNG tool:
// registers the control library once, creates the control through its typed wrapper and runs
// a chosen routine in its Paint event. Also the two-storey test frame built in code.
#pragma once

#include "graphctl/TLumoraCtrl.h"
#include "library/gui/OswLib.h"
#include "model/FrameBuilder.h"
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

// Default settings with sizes for 96 dpi, and a project header that shows every item kind.
inline void ResetDrawingSettings()
{
    OswVarSetDefaults();
    SetDrawingSizes(96);
}
inline void ShowEverything(TConstruction& c, bool yUp)
{
    TProbSpec h = c.GetProbSpec();
    h.bDrawYAxisUp = yUp;
    h.bDrawNodeNrs = h.bDrawMemberNrs = h.bDrawNodeLoads = h.bDrawMemberLoads = true;
    h.bDrawSupports = h.bDrawPrescDisps = h.bDrawMemberOrientation = true;
    c.CSetProbSpec(h);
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

// Everything shown, y upwards, the project name and the input limits on a 1 m grid.
inline void SetProjectHeader(TConstruction& c, const char* name, double x1, double x2, double y1, double y2)
{
    ShowEverything(c, true);
    TProbSpec h = c.GetProbSpec();
    h.sProject = name;
    h.dGInputLimitX1 = x1, h.dGInputLimitX2 = x2, h.dGInputLimitY1 = y1, h.dGInputLimitY2 = y2;
    h.dGridXStep = h.dGridYStep = 1;
    c.CSetProbSpec(h);
}

// An empty open project as the program's model, x -1..10 and y -1..8, for the input window.
inline void OpenEmptyProject(TConstruction& c, const char* name)
{
    ResetDrawingSettings();
    c.CFrameInit();
    c.CSetProjectIsOpen(true);
    SetProjectHeader(c, name, -1, 10, -1, 8);
    gpConstruction = &c;
}

// Two storeys, a side bay with a sloped member, hinges at member ends, every support kind,
// every prescribed-displacement direction, node loads of every direction and member loads of
// every kind 1..11 in load case 1; one node load in load case 2; combination 1 = 1.0 x case 1
// + 0.5 x case 2.
inline void BuildTwoStoreyFrame(TFrameBuilder& b)
{
    TConstruction& c = b.c;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {6.0, 0.0}, {0.0, 3.5}, {6.0, 3.5}, {0.0, 7.0}, {6.0, 7.0}, {10.0, 3.5},
                        {10.0, 0.0}})
        b.Node(x, y);
    b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
    b.Member(1, 3), b.Member(3, 5), b.Member(2, 4), b.Member(4, 6);
    b.Member(3, 4, 4), b.Member(5, 6, 2), b.Member(4, 7, 3), b.Member(8, 7), b.Member(6, 7);
    b.Support(1, 4), b.Support(2, 3), b.Support(8, 2), b.Support(5, 1);
    b.PrescDisp(2, 2, -0.01), b.PrescDisp(8, 1, 0.005), b.PrescDisp(1, 3, 0.001);
    b.Cases(2);
    c.CSetLoadingName(1, "Permanent");
    c.CSetLoadingName(2, "Wind");
    b.NodeLoad(1, 6, 1, 20), b.NodeLoad(1, 5, 2, -30), b.NodeLoad(1, 4, 3, 15), b.NodeLoad(2, 3, 1, -10);
    b.MemberLoad(1, 5, 1, 0.5, 10);          // moment
    b.MemberLoad(1, 7, 2, 0.5, 8);           // FxL
    b.MemberLoad(1, 9, 3, 0.5, -12);         // FyL
    b.MemberLoad(1, 2, 4, 0.5, 10);          // FxG
    b.MemberLoad(1, 5, 5, 0.3, -25);         // FyG
    b.MemberLoad(1, 9, 6, 0.1, 4, 0.9, 4);   // qxL
    b.MemberLoad(1, 6, 7, 0.0, -5, 1, -5);   // qyL
    b.MemberLoad(1, 1, 8, 0.0, 3, 1, 6);     // qxG
    b.MemberLoad(1, 7, 9, 0.0, -8, 1, -4);   // qyG
    b.MemberLoad(1, 8, 10, 0.0, 2, 1, 2);    // qxG per projected length
    b.MemberLoad(1, 9, 11, 0.0, -6, 1, -6);  // qyG per projected length
    b.Combination({1.0, 0.5});
    SetProjectHeader(c, "Twee bouwlagen", -2, 12, -2, 9);
}

// A portal frame 8 m wide and 4 m high, clamped at both feet: a uniform load of 10 kN/m down on
// the beam and 15 kN of wind at the left corner in load case 1.
inline void BuildPortalFrame(TFrameBuilder& b)
{
    TConstruction& c = b.c;
    b.Node(0, 0), b.Node(0, 4), b.Node(8, 4), b.Node(8, 0);
    b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
    b.Member(1, 2), b.Member(2, 3), b.Member(3, 4);
    b.Support(1, 4), b.Support(4, 4);
    b.Cases(1);
    c.CSetLoadingName(1, "Permanent en wind");
    b.MemberLoad(1, 2, 9, 0.0, -10, 1, -10);
    b.NodeLoad(1, 2, 1, 15);
    SetProjectHeader(c, "Portaal", -3, 11, -2, 7);
}

}  // namespace frameview

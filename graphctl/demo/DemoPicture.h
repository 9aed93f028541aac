// The demo picture of the graph control: a small portal frame on supports with a load arrow, a
// moment arc, a pie, a circle, a hatched box, points and texts (every kind of primitive once).
// Drawn through the control's members, so it serves the host wrapper and the control alike.
#pragma once

#include "platform/core/Component.h"
#include "platform/gui/DrawDevice.h"

#include <QString>

namespace lumora {

inline platform::OleColor DemoRgb(int r, int g, int b) { return platform::OleColor{platform::rgb(r, g, b)}; }

// World units: the picture fills limits (0, 0) to (10, 7).
template <class Control>
void DrawDemoPicture(Control& c)
{
    c.SetLineWidth(3);
    c.SetColorCanvasForeground(DemoRgb(0, 0, 160));
    c.WDrawSetPos(2.0, 1.0);
    c.WDrawLine(2.0, 5.0);
    c.WDrawLine(8.0, 5.0);
    c.WDrawLine(8.0, 1.0);

    c.SetLineWidth(1);
    c.SetColorCanvasForeground(DemoRgb(0, 120, 0));
    for (double x : {2.0, 8.0}) {
        double xs[3] = {x, x - 0.4, x + 0.4};
        double ys[3] = {1.0, 0.4, 0.4};
        c.WDrawPolygon(xs, ys, 3);
    }
    c.SetColorCanvasForeground(DemoRgb(200, 0, 0));
    c.WDrawSetPos(5.0, 6.5);
    c.WDrawLine(5.0, 5.2);
    double hx[3] = {5.0, 4.85, 5.15};
    double hy[3] = {5.05, 5.5, 5.5};
    c.WDrawPolygon(hx, hy, 3);
    c.WDrawArc(7.4, 4.4, 8.6, 5.6, 8.6, 5.0, 8.0, 5.6);  // counter-clockwise quarter
    c.SetColorCanvasForeground(DemoRgb(128, 0, 128));
    c.WDrawPie(0.4, 5.2, 1.6, 6.4, 1.6, 5.8, 1.0, 6.4);
    c.WDrawCircle(5.0, 3.0, 0.5, platform::BS_NULL);
    c.SetFillStyle(platform::BS_HATCHED);
    c.SetHatchStyle(platform::HS_DIAGCROSS, DemoRgb(255, 140, 0));
    c.WDrawRect(8.8, 0.5, 9.8, 1.5);
    c.SetFillStyle(platform::BS_SOLID);
    c.SetColorCanvasForeground(DemoRgb(0, 0, 0));
    for (double x : {2.0, 8.0}) {
        c.WDrawPointSized(x, 5.0, 7);
        c.WDrawPointSized(x, 1.0, 7);
    }
    c.SetTextAlign(platform::TA_LEFT | platform::TA_BOTTOM);
    c.WDrawText(2.2, 5.1, QStringLiteral("Lumora"));
    c.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    c.WDrawText(5.0, 6.95, QStringLiteral("F = 10 kN"));
    c.SetTextAlign(0);
    c.RDrawText(0.02, 0.05, QStringLiteral("versie ") + c.GetVersion());
}

}  // namespace lumora

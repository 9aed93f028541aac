// The program's helpers between the settings and a graph control: print scaling and nice scales,
// the drawing font, fonts measured for a device, and rectangles between screen and world.
// Templates on the control's typed wrapper, so this library does not depend on the control.
#pragma once

#include "library/base/VekLib.h"
#include "model/OswVar.h"
#include "platform/core/FontObject.h"
#include "platform/gui/DrawDevice.h"

#include <QFont>

// The description of a font as the component layer's font objects carry it.
platform::FontDesc OswFontDesc(const QFont& font);

// Prints at one nice scale for both axes with the program's seven scale mantissas.
template <class TGraph>
void OswGraphInit(TGraph& graph)
{
    graph.SetPrintScaling(1);
    graph.SetNiceScales(&gadNiceScales[1], 7);
}

// The control's drawing font: its FontDraw property, then the same font as a font object.
template <class TGraph>
void OswChangeFontDraw(TGraph& graph, const QFont& font)
{
    platform::FontObject* object = platform::FontObject::create(OswFontDesc(font));
    graph.SetFontDraw(object);
    graph.SetFontDraw1(object);
    object->Release();
}

// Selects the font into the canvas at its point size for a device of this resolution, so text
// is measured for that device.
void OswChangeFont(platform::DrawDevice& canvas, const QFont& font, int pixelsPerInch);

// Screen rectangle (pixels) to world rectangle through the control's conversions; no normalising.
template <class TGraph>
void OswAssignSRectToWRect(TGraph& graph, TWRect& world, const TRect& screen)
{
    world.Left = graph.ScreenToWorldX(screen.Left);
    world.Right = graph.ScreenToWorldX(screen.Right);
    world.Top = graph.ScreenToWorldY(screen.Top);
    world.Bottom = graph.ScreenToWorldY(screen.Bottom);
}

// World rectangle to screen rectangle (pixels) through the control's conversions.
template <class TGraph>
void OswAssignWRectToSRect(TGraph& graph, TRect& screen, const TWRect& world)
{
    screen.Left = graph.WorldToScreenX(world.Left);
    screen.Right = graph.WorldToScreenX(world.Right);
    screen.Top = graph.WorldToScreenY(world.Top);
    screen.Bottom = graph.WorldToScreenY(world.Bottom);
}

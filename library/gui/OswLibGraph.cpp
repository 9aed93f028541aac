// Fonts for graph controls and drawing devices.
#include "library/gui/OswLibGraph.h"

#include <cmath>

// Turns a QFont into the font records of the platform layer, one for font objects and one for a
// drawing device; both use 10 points when the font has no point size.
platform::FontDesc OswFontDesc(const QFont& font)
{
    platform::FontDesc d;
    d.name = font.family();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    // Ten-thousandths of a point: 10 points give 100000.
    d.sizeCy = std::llround(points * 10000.0);
    d.weight = static_cast<std::int16_t>(font.bold() ? 700 : 400);
    d.italic = font.italic();
    d.underline = font.underline();
    d.strikethrough = font.strikeOut();
    return d;
}

void OswChangeFont(platform::DrawDevice& canvas, const QFont& font, int pixelsPerInch)
{
    platform::LogFont f;
    f.face = font.family();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    // A negative height asks for the character height, without internal leading. 10 points at 96
    // per inch give -13.
    f.height = -static_cast<int>(std::lround(points * pixelsPerInch / 72.0));
    f.weight = font.bold() ? 700 : 400;
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    canvas.selectFont(f);
}

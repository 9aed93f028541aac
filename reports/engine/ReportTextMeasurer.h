// Text metrics of the report canvas, in inches: the Liberation faces (metric twins of Arial,
// Times New Roman and Courier New) for real output, a fixed-metric fake for tests.
#pragma once

#include "reports/engine/ReportDisplayList.h"

#include <memory>
#include <vector>

class QFont;
class QFontMetricsF;

namespace report {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double TextWidth(const QString& text, const FontSpec& font) const = 0;
    // Distance from one line's top to the next line's top.
    virtual double LineHeight(const FontSpec& font) const = 0;
    // Distance from the line's top to its baseline.
    virtual double Ascent(const FontSpec& font) const = 0;
};

// Measures with the installed Liberation fonts; needs a QGuiApplication. Keeps the metrics
// of the fonts it has met (a report uses a handful).
class LiberationTextMeasurer final : public TextMeasurer {
public:
    LiberationTextMeasurer();
    ~LiberationTextMeasurer() override;
    double TextWidth(const QString& text, const FontSpec& font) const override;
    double LineHeight(const FontSpec& font) const override;
    double Ascent(const FontSpec& font) const override;

private:
    struct Font;
    Font& FontOf(const FontSpec& font) const;
    const QFontMetricsF& Metrics(const FontSpec& font) const;
    struct Cache;
    std::unique_ptr<Cache> FCache;
};

// Asks another measurer once per font and text and remembers the answer: a report measures its
// cells several times (to shorten, to justify, to record) and repeats many of them. Meant to live
// for one report run; its memory goes with it.
class CachingTextMeasurer final : public TextMeasurer {
public:
    explicit CachingTextMeasurer(const TextMeasurer& measurer);
    ~CachingTextMeasurer() override;
    double TextWidth(const QString& text, const FontSpec& font) const override;
    double LineHeight(const FontSpec& font) const override;
    double Ascent(const FontSpec& font) const override;

private:
    struct FontCache;
    FontCache& Cache(const FontSpec& font) const;
    const TextMeasurer& FMeasurer;
    mutable std::vector<std::unique_ptr<FontCache>> FFonts;
    mutable FontCache* FLast = nullptr;
};

// Every character charWidth wide and every line lineHeight high, whatever the font.
class FixedTextMeasurer final : public TextMeasurer {
public:
    explicit FixedTextMeasurer(double charWidth = 0.06, double lineHeight = 0.15)
        : FCharWidth(charWidth), FLineHeight(lineHeight) {}
    double TextWidth(const QString& text, const FontSpec&) const override { return FCharWidth * text.size(); }
    double LineHeight(const FontSpec&) const override { return FLineHeight; }
    double Ascent(const FontSpec&) const override { return FLineHeight * 0.8; }

private:
    double FCharWidth;
    double FLineHeight;
};

// Resolution of the font that measures and paints: 1/7200 inch per unit, so that widths are
// free of hinting and rounding and the screen, the printer and the files agree.
inline constexpr double kFontUnitsPerInch = 7200.0;

// The installed face of a report font family ("Arial" -> "Liberation Sans").
QString installedFamily(const QString& family);
// The font in units of 1/kFontUnitsPerInch inch, unhinted, for measuring and painting.
QFont qtFont(const FontSpec& font);

}  // namespace report

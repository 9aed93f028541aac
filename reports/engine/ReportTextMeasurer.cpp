// Text metrics of the report canvas on the Liberation fonts.
#include "reports/engine/ReportTextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <utility>
#include <vector>

namespace report {

QString installedFamily(const QString& family)
{
    const QString f = family.trimmed().toLower();
    if (f == QLatin1String("arial") || f == QLatin1String("helvetica") || f.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (f == QLatin1String("times new roman") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    return family;
}

QFont qtFont(const FontSpec& font)
{
    QFont f(installedFamily(font.name));
    f.setPixelSize(std::max(1, int(std::lround(font.sizePt / 72.0 * kFontUnitsPerInch))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferMatch));
    return f;
}

struct LiberationTextMeasurer::Cache {
    std::vector<std::pair<FontSpec, QFontMetricsF>> fonts;
};

LiberationTextMeasurer::LiberationTextMeasurer() : FCache(std::make_unique<Cache>()) {}
LiberationTextMeasurer::~LiberationTextMeasurer() = default;

const QFontMetricsF& LiberationTextMeasurer::Metrics(const FontSpec& font) const
{
    for (const auto& [spec, metrics] : FCache->fonts)
        if (spec == font)
            return metrics;
    FCache->fonts.emplace_back(font, QFontMetricsF(qtFont(font)));
    return FCache->fonts.back().second;
}

double LiberationTextMeasurer::TextWidth(const QString& text, const FontSpec& font) const
{
    if (text.isEmpty())
        return 0;
    return Metrics(font).horizontalAdvance(text) / kFontUnitsPerInch;
}

double LiberationTextMeasurer::LineHeight(const FontSpec& font) const
{
    return Metrics(font).lineSpacing() / kFontUnitsPerInch;
}

double LiberationTextMeasurer::Ascent(const FontSpec& font) const
{
    return Metrics(font).ascent() / kFontUnitsPerInch;
}

struct CachingTextMeasurer::FontCache {
    FontSpec font;
    double lineHeight = 0;
    double ascent = 0;
    QHash<QString, double> widths;
};

CachingTextMeasurer::CachingTextMeasurer(const TextMeasurer& measurer) : FMeasurer(measurer) {}
CachingTextMeasurer::~CachingTextMeasurer() = default;

CachingTextMeasurer::FontCache& CachingTextMeasurer::Cache(const FontSpec& font) const
{
    if (FLast && FLast->font == font)
        return *FLast;
    for (const auto& cache : FFonts)
        if (cache->font == font)
            return *(FLast = cache.get());
    auto cache = std::make_unique<FontCache>();
    cache->font = font;
    cache->lineHeight = FMeasurer.LineHeight(font);
    cache->ascent = FMeasurer.Ascent(font);
    FFonts.push_back(std::move(cache));
    return *(FLast = FFonts.back().get());
}

double CachingTextMeasurer::TextWidth(const QString& text, const FontSpec& font) const
{
    if (text.isEmpty())
        return 0;
    FontCache& cache = Cache(font);
    const auto found = cache.widths.constFind(text);
    if (found != cache.widths.cend())
        return *found;
    const double width = FMeasurer.TextWidth(text, font);
    cache.widths.insert(text, width);
    return width;
}

double CachingTextMeasurer::LineHeight(const FontSpec& font) const
{
    return Cache(font).lineHeight;
}

double CachingTextMeasurer::Ascent(const FontSpec& font) const
{
    return Cache(font).ascent;
}

}  // namespace report

// Text metrics of the report canvas on the Liberation fonts.
#include "reports/engine/ReportTextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <array>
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

namespace {

// The characters of numbers, whose widths are summed instead of shaping the text.
constexpr char kNumberChars[] = "0123456789.,-+E ";
constexpr int kNumberCharCount = int(sizeof kNumberChars) - 1;

// Index of the character in kNumberChars; -1 for any other.
int NumberCharIndex(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    for (int i = 10; i < kNumberCharCount; ++i)
        if (c == char16_t(kNumberChars[i]))
            return i;
    return -1;
}

}  // namespace

// A font's metrics, and for the characters of numbers their advances and the kerning of each
// pair: a text of them alone is as wide as its advances plus the kerning of its neighbours.
struct LiberationTextMeasurer::Font {
    FontSpec spec;
    QFontMetricsF metrics;
    std::array<qreal, kNumberCharCount> advance = {};
    std::array<std::array<qreal, kNumberCharCount>, kNumberCharCount> kerning = {};

    Font(const FontSpec& font) : spec(font), metrics(qtFont(font))
    {
        for (int a = 0; a < kNumberCharCount; ++a)
            advance[size_t(a)] = metrics.horizontalAdvance(QString(QLatin1Char(kNumberChars[a])));
        for (int a = 0; a < kNumberCharCount; ++a)
            for (int b = 0; b < kNumberCharCount; ++b) {
                const QString pair = QString(QLatin1Char(kNumberChars[a])) + QLatin1Char(kNumberChars[b]);
                kerning[size_t(a)][size_t(b)] =
                    metrics.horizontalAdvance(pair) - advance[size_t(a)] - advance[size_t(b)];
            }
    }
};

struct LiberationTextMeasurer::Cache {
    std::vector<std::unique_ptr<Font>> fonts;
};

LiberationTextMeasurer::LiberationTextMeasurer() : FCache(std::make_unique<Cache>()) {}
LiberationTextMeasurer::~LiberationTextMeasurer() = default;

const LiberationTextMeasurer::Font& LiberationTextMeasurer::FontOf(const FontSpec& font) const
{
    for (const auto& known : FCache->fonts)
        if (known->spec == font)
            return *known;
    FCache->fonts.push_back(std::make_unique<Font>(font));
    return *FCache->fonts.back();
}

const QFontMetricsF& LiberationTextMeasurer::Metrics(const FontSpec& font) const
{
    return FontOf(font).metrics;
}

double LiberationTextMeasurer::TextWidth(const QString& text, const FontSpec& font) const
{
    if (text.isEmpty())
        return 0;
    const Font& f = FontOf(font);
    // Advances and kerning are whole 64ths of a font unit, so this sum is exact, as the shaper's.
    qreal sum = 0;
    int previous = -1;
    for (QChar c : text) {
        const int index = NumberCharIndex(c.unicode());
        if (index < 0)
            return f.metrics.horizontalAdvance(text) / kFontUnitsPerInch;
        sum += f.advance[size_t(index)];
        if (previous >= 0)
            sum += f.kerning[size_t(previous)][size_t(index)];
        previous = index;
    }
    return sum / kFontUnitsPerInch;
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

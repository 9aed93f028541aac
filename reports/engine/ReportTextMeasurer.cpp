// Text metrics of the report canvas on the Liberation fonts.
#include "reports/engine/ReportTextMeasurer.h"

#include "reports/engine/ReportFontTables.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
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

// The characters of numbers, whose widths are summed in any font.
constexpr char kNumberChars[] = "0123456789.,-+E ";

// Characters whose widths are summed where the font's tables show that shaping a text of them
// gives each its advance plus the kerning with the next: printable Latin-1 without the soft hyphen
// and the no-break space (no marks, no controls), of the Latin or the common script.
constexpr char16_t kSummableEnd = 0x100;
bool SummableCandidate(char16_t c)
{
    const QChar::Script script = QChar(c).script();
    return ((c >= 0x20 && c < 0x7F) || (c > 0xA0 && c < kSummableEnd && c != 0xAD)) &&
           (script == QChar::Script_Latin || script == QChar::Script_Common);
}

// Learnt kerning of pairs: printable ASCII pairs in a table with a row per first character,
// made when first needed, others in a hash.
class PairTable {
public:
    // The kerning of the pair, learnt with learn() when first asked.
    template <class Learn>
    qreal Get(char16_t a, char16_t b, Learn learn)
    {
        if (a >= kFirst && a < kFirst + kCount && b >= kFirst && b < kFirst + kCount) {
            std::unique_ptr<Row>& row = FAscii[size_t(a - kFirst)];
            if (!row) {
                row = std::make_unique<Row>();
                row->fill(std::numeric_limits<qreal>::quiet_NaN());
            }
            qreal& known = (*row)[size_t(b - kFirst)];
            if (std::isnan(known))
                known = learn();
            return known;
        }
        const quint32 key = quint32(a) << 16 | b;
        if (const auto found = FOther.constFind(key); found != FOther.cend())
            return *found;
        return *FOther.insert(key, learn());
    }

private:
    static constexpr int kFirst = 0x20, kCount = 0x7F - kFirst;
    using Row = std::array<qreal, kCount>;
    std::array<std::unique_ptr<Row>, kCount> FAscii;
    QHash<quint32, qreal> FOther;
};

}  // namespace

// A font's metrics, and for the characters whose widths are summed their advances and the
// kerning of each pair met, learnt from the shaper: numbers always (their characters have no
// other shaping in the report fonts), other texts where the font's layout tables show that
// shaping does nothing else to their characters. A text with a Latin letter is shaped as Latin,
// one without as the common script, whose features may differ: a pair of common characters
// (digits, signs) is learnt in each.
struct LiberationTextMeasurer::Font {
    FontSpec spec;
    QFontMetricsF metrics;
    std::array<qreal, kSummableEnd> advance;  // NaN until learnt
    std::array<bool, kSummableEnd> number = {}, proven = {}, latin = {};
    char16_t latinLetter = 'E';  // a summed Latin letter, to learn pairs as Latin
    PairTable kerning, commonInLatin;

    Font(const FontSpec& font) : spec(font), metrics(qtFont(font))
    {
        for (const char* c = kNumberChars; *c; ++c)
            number[size_t(*c)] = true;
        QString candidates;
        for (char16_t c = 0; c < kSummableEnd; ++c) {
            latin[c] = QChar(c).script() == QChar::Script_Latin;
            if (SummableCandidate(c))
                candidates += QChar(c);
        }
        const QRawFont raw = QRawFont::fromFont(qtFont(font));
        const QList<quint32> glyphs = raw.isValid() ? raw.glyphIndexesForString(candidates) : QList<quint32>();
        if (glyphs.size() == candidates.size()) {
            FontTables tables{raw.fontTable("GSUB"), raw.fontTable("GPOS"), raw.fontTable("GDEF"), false,
                              !raw.fontTable("kern").isEmpty()};
            for (const char* aat : {"morx", "mort", "kerx", "trak"})
                tables.hasAatLayout = tables.hasAatLayout || !raw.fontTable(aat).isEmpty();
            const std::optional<std::vector<bool>> shaped =
                GlyphsShapedBeyondPairs(tables, std::vector<unsigned>(glyphs.begin(), glyphs.end()));
            for (qsizetype i = 0; shaped && i < candidates.size(); ++i)
                proven[candidates[i].unicode()] = glyphs[i] != 0 && !(*shaped)[glyphs[i]];
        }
        advance.fill(std::numeric_limits<qreal>::quiet_NaN());
        for (char16_t c : u"nmoHEA")
            if (c && proven[c]) {
                latinLetter = c;
                break;
            }
    }

    // The advance of a summed character, learnt when first asked.
    qreal Advance(char16_t c)
    {
        if (std::isnan(advance[c]))
            advance[c] = metrics.horizontalAdvance(QString(QChar(c)));
        return advance[c];
    }

    // The kerning of a pair in a text that has a Latin letter (inLatin) or not.
    qreal Kerning(char16_t a, char16_t b, bool inLatin)
    {
        if (!inLatin || latin[a] || latin[b])
            return kerning.Get(a, b, [&] {
                return metrics.horizontalAdvance(QString(QChar(a)) + QChar(b)) - Advance(a) - Advance(b);
            });
        // After a Latin letter L, the pair adds b's advance and its kerning (L's own kerning with a
        // is in both widths).
        return commonInLatin.Get(a, b, [&] {
            const QString after = QString(QChar(latinLetter)) + QChar(a);
            return metrics.horizontalAdvance(after + QChar(b)) - metrics.horizontalAdvance(after) - Advance(b);
        });
    }
};

struct LiberationTextMeasurer::Cache {
    std::vector<std::unique_ptr<Font>> fonts;
};

LiberationTextMeasurer::LiberationTextMeasurer() : FCache(std::make_unique<Cache>()) {}
LiberationTextMeasurer::~LiberationTextMeasurer() = default;

LiberationTextMeasurer::Font& LiberationTextMeasurer::FontOf(const FontSpec& font) const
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
    Font& f = FontOf(font);
    bool numbers = true, proven = true, inLatin = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        numbers = numbers && u < kSummableEnd && f.number[u];
        proven = proven && u < kSummableEnd && f.proven[u];
        if (!numbers && !proven)
            return f.metrics.horizontalAdvance(text) / kFontUnitsPerInch;
        inLatin = inLatin || f.latin[u];
    }
    // Advances and kerning are whole 64ths of a font unit, so this sum is exact, as the shaper's.
    qreal sum = 0;
    char16_t previous = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        sum += f.Advance(u);
        if (previous)
            sum += f.Kerning(previous, u, inLatin);
        previous = u;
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

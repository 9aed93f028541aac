// Which glyphs a font's layout tables may shape beyond their advances and pair kerning: small
// GSUB, GPOS and GDEF tables built here, and the report fonts themselves.
#include "reports/engine/ReportFontTables.h"
#include "reports/engine/ReportTextMeasurer.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using report::FontTables;
using report::GlyphsShapedBeyondPairs;

void Put16(QByteArray& d, unsigned v)
{
    d.append(char(v >> 8));
    d.append(char(v & 0xFF));
}

void Set16(QByteArray& d, qsizetype at, unsigned v)
{
    d[at] = char(v >> 8);
    d[at + 1] = char(v & 0xFF);
}

QByteArray Coverage(const std::vector<unsigned>& glyphs)
{
    QByteArray d;
    Put16(d, 1);
    Put16(d, unsigned(glyphs.size()));
    for (unsigned g : glyphs)
        Put16(d, g);
    return d;
}

// A subtable of the format, its coverage offset, the other fields, then the coverage.
QByteArray Covered(unsigned format, const std::vector<unsigned>& fields, const std::vector<unsigned>& glyphs)
{
    QByteArray d;
    Put16(d, format);
    Put16(d, unsigned(4 + 2 * fields.size()));
    for (unsigned f : fields)
        Put16(d, f);
    return d + Coverage(glyphs);
}

// A chained context of format 3 with one input and one lookahead coverage.
QByteArray Chained(const std::vector<unsigned>& input, const std::vector<unsigned>& lookahead)
{
    QByteArray d;
    for (unsigned v : {3u, 0u, 1u, 14u, 1u, unsigned(14 + 4 + 2 * input.size()), 0u})
        Put16(d, v);
    return d + Coverage(input) + Coverage(lookahead);
}

struct Lookup {
    unsigned type = 1, flags = 0;
    QByteArray subtable;
};

// A GSUB or GPOS table with one script whose default language has every feature.
QByteArray Layout(const std::vector<std::pair<std::string, std::vector<unsigned>>>& features,
                  const std::vector<Lookup>& lookups)
{
    QByteArray d;
    for (unsigned v : {1u, 0u, 10u, 0u, 0u})
        Put16(d, v);
    // Script list: DFLT, its default language.
    Put16(d, 1);
    d.append("DFLT");
    Put16(d, 8);
    Put16(d, 4);
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 0xFFFF);
    Put16(d, unsigned(features.size()));
    for (unsigned i = 0; i < features.size(); ++i)
        Put16(d, i);
    const qsizetype featureList = d.size();
    Set16(d, 6, unsigned(featureList));
    Put16(d, unsigned(features.size()));
    for (const auto& feature : features) {
        d.append(feature.first.c_str(), 4);
        Put16(d, 0);
    }
    for (size_t i = 0; i < features.size(); ++i) {
        Set16(d, featureList + 2 + 6 * qsizetype(i) + 4, unsigned(d.size() - featureList));
        Put16(d, 0);
        Put16(d, unsigned(features[i].second.size()));
        for (unsigned l : features[i].second)
            Put16(d, l);
    }
    const qsizetype lookupList = d.size();
    Set16(d, 8, unsigned(lookupList));
    Put16(d, unsigned(lookups.size()));
    for (size_t i = 0; i < lookups.size(); ++i)
        Put16(d, 0);
    for (size_t i = 0; i < lookups.size(); ++i) {
        Set16(d, lookupList + 2 + 2 * qsizetype(i), unsigned(d.size() - lookupList));
        for (unsigned v : {lookups[i].type, lookups[i].flags, 1u, 8u})
            Put16(d, v);
        d += lookups[i].subtable;
    }
    return d;
}

// Glyph classes: class 3 (mark) for the glyphs given.
QByteArray MarkClasses(unsigned first, unsigned last)
{
    QByteArray d;
    for (unsigned v : {1u, 0u, 6u, 2u, 1u, first, last, 3u})
        Put16(d, v);
    return d;
}

std::vector<unsigned> Shaped(const FontTables& font)
{
    std::vector<unsigned> glyphs(30);
    for (unsigned g = 0; g < glyphs.size(); ++g)
        glyphs[g] = g;
    const auto shaped = GlyphsShapedBeyondPairs(font, glyphs);
    std::vector<unsigned> result;
    if (!shaped)
        return {9999};
    for (unsigned g = 0; g < 100; ++g)
        if ((*shaped)[g])
            result.push_back(g);
    return result;
}

TEST(FontTables, GlyphsThatShapingMayTouchBeyondPairKerning)
{
    FontTables font;
    font.gsub = Layout({{"liga", {0}}, {"sups", {1}}, {"ccmp", {2, 3}}},
                       {{4, 0, Covered(1, {0}, {5})},       // ligature from glyph 5
                        {1, 0, Covered(1, {0}, {7})},       // superscripts: not applied unasked
                        {6, 0, Chained({12}, {99})},        // needs glyph 99 after 12: never a candidate
                        {6, 0, Chained({13}, {14})}});      // 13 before 14
    font.gpos = Layout({{"kern", {0, 1, 2}}, {"mark", {3}}},
                       {{2, 8, Covered(1, {4, 0, 0}, {10})},    // kerning of the first glyph
                        {2, 0, Covered(1, {4, 4, 0}, {11})},    // also moves the second glyph
                        {2, 2, Covered(2, {4, 0, 0, 0, 0, 0}, {16})},  // skips base glyphs
                        {4, 0, Covered(1, {0, 0, 0, 0}, {17})}});      // a mark on a base
    font.gdef = MarkClasses(20, 21);
    font.hasKern = true;
    EXPECT_EQ(Shaped(font), (std::vector<unsigned>{5, 11, 13, 16, 17, 20, 21}));

    FontTables aat = font;
    aat.hasAatLayout = true;
    EXPECT_EQ(Shaped(aat), std::vector<unsigned>{9999});
    FontTables legacyKerning;
    legacyKerning.hasKern = true;
    EXPECT_EQ(Shaped(legacyKerning), std::vector<unsigned>{9999});
    FontTables cut = font;
    cut.gpos.chop(4);
    EXPECT_EQ(Shaped(cut), std::vector<unsigned>{9999});
    EXPECT_EQ(Shaped(FontTables{}), std::vector<unsigned>{});
}

// Texts of Latin-1 letters, digits and signs in the report fonts measure as the shaper measures
// them, ligature and kerning pairs included.
TEST(FontTables, ReportTextsMeasureAsTheShaperMeasuresThem)
{
    report::LiberationTextMeasurer measurer;
    QString characters = QStringLiteral("Snedekrachten staaf belastingsgeval Max. doorbuiging fi fl ffi AV To Wa LT");
    for (char16_t c = 0x20; c < 0x100; ++c)
        if (c < 0x7F || c > 0xA0)
            characters += QChar(c);
    characters += QStringLiteral("\u03c3\u2264\u0301\t");  // shaped: Greek, a sign, a mark, a tab
    std::mt19937 random(38);
    for (const char* family : {"Arial", "Times New Roman", "Courier New"})
        for (int style = 0; style < 4; ++style) {
            report::FontSpec font;
            font.name = QLatin1String(family);
            font.sizePt = 9 + style;
            font.bold = style & 1;
            font.italic = style & 2;
            const QFontMetricsF shaper(report::qtFont(font));
            for (int i = 0; i < 1000; ++i) {
                QString text;
                for (int n = 1 + int(random() % 30); n > 0; --n)
                    text += characters[qsizetype(random() % unsigned(characters.size()))];
                ASSERT_EQ(measurer.TextWidth(text, font), shaper.horizontalAdvance(text) / report::kFontUnitsPerInch)
                    << text.toStdString() << " in " << family << " " << style;
            }
        }
}

}  // namespace

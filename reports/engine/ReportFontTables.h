// What a font's OpenType layout tables may do to a text beyond the advances of its glyphs and
// the kerning of neighbouring pairs.
#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace report {

// The tables of a font that shaping reads.
struct FontTables {
    QByteArray gsub, gpos, gdef;
    bool hasAatLayout = false;  // morx, mort, kerx or trak: shaped by other rules
    bool hasKern = false;       // the legacy kerning table
};

// Of the candidate glyphs (glyph ids), those that shaping may substitute, position other than by
// pair kerning, treat as marks, or pair with a glyph other than its neighbour: every glyph that
// the main coverage of a substitution, of a non-pair positioning or of a pair positioning that
// also moves the second glyph or skips other than marks may reach (a contextual rule only when
// every glyph it needs can be a candidate), and the marks of the glyph classes. Shaping a text of
// the other candidates alone gives each glyph its advance plus the kerning with the next glyph.
// Empty when the tables cannot be read or shaping follows other tables (the result is then true
// for no glyph).
std::optional<std::vector<bool>> GlyphsShapedBeyondPairs(const FontTables& font,
                                                         const std::vector<unsigned>& candidates);

}  // namespace report

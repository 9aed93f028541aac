// Reads the coverage of a font's GSUB, GPOS and GDEF lookups.
#include "reports/engine/ReportFontTables.h"

#include <cstdint>
#include <stdexcept>

namespace report {

namespace {

constexpr unsigned kGlyphIds = 0x10000;

// Big-endian reads within one table; any read past its end throws.
class Table {
public:
    explicit Table(const QByteArray& data) : FData(data) {}
    unsigned U16(size_t at) const
    {
        Check(at, 2);
        return unsigned(Byte(at)) << 8 | Byte(at + 1);
    }
    size_t U32(size_t at) const
    {
        Check(at, 4);
        return size_t(U16(at)) << 16 | U16(at + 2);
    }
    bool Empty() const { return FData.isEmpty(); }

private:
    void Check(size_t at, size_t n) const
    {
        if (at + n > size_t(FData.size()))
            throw std::out_of_range("font table");
    }
    uint8_t Byte(size_t at) const { return uint8_t(FData[qsizetype(at)]); }
    const QByteArray& FData;
};

// Calls use(glyph) for every glyph of the coverage table at the offset.
template <class Use>
void ForCoverage(const Table& t, size_t at, Use use)
{
    const unsigned format = t.U16(at), count = t.U16(at + 2);
    if (format == 1) {
        for (unsigned i = 0; i < count; ++i)
            use(t.U16(at + 4 + 2 * i));
    } else if (format == 2) {
        for (unsigned i = 0; i < count; ++i) {
            const size_t range = at + 4 + 6 * i;
            for (unsigned g = t.U16(range), end = t.U16(range + 2); g <= end; ++g)
                use(g);
        }
    } else {
        throw std::out_of_range("coverage format");
    }
}

constexpr uint32_t Tag(const char (&tag)[5])
{
    return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8 |
           uint8_t(tag[3]);
}

// The features that shaping turns on for horizontal text without being asked (HarfBuzz's common
// and horizontal features, the variation, direction, random, fraction and tracking features, and
// the tags it turns on for fonts to recognise it).
bool AppliedByDefault(size_t tag)
{
    static constexpr uint32_t kTags[] = {
        Tag("abvm"), Tag("blwm"), Tag("ccmp"), Tag("locl"), Tag("mark"), Tag("mkmk"), Tag("rlig"), Tag("calt"),
        Tag("clig"), Tag("curs"), Tag("dist"), Tag("kern"), Tag("liga"), Tag("rclt"), Tag("rvrn"), Tag("ltra"),
        Tag("ltrm"), Tag("rtla"), Tag("rtlm"), Tag("rand"), Tag("frac"), Tag("numr"), Tag("dnom"), Tag("trak"),
        Tag("Harf"), Tag("HARF"), Tag("Buzz"), Tag("BUZZ")};
    for (uint32_t known : kTags)
        if (tag == known)
            return true;
    return false;
}

class Analysis {
public:
    Analysis(const std::vector<bool>& candidate) : FCandidate(candidate), FTouched(kGlyphIds, false) {}

    void Touch(const Table& t, size_t coverage)
    {
        ForCoverage(t, coverage, [&](unsigned g) { FTouched[g] = true; });
    }
    // Whether any glyph of the coverage is a candidate.
    bool Reaches(const Table& t, size_t coverage) const
    {
        bool any = false;
        ForCoverage(t, coverage, [&](unsigned g) { any = any || FCandidate[g]; });
        return any;
    }
    // A contextual subtable (GSUB 5/6, GPOS 7/8): formats 1 and 2 start at their coverage; format
    // 3 needs a glyph of each of its coverages in a row, so it matters only when each reaches a
    // candidate.
    void Contextual(const Table& t, size_t at, bool chained)
    {
        const unsigned format = t.U16(at);
        if (format == 1 || format == 2) {
            Touch(t, at + t.U16(at + 2));
            return;
        }
        if (format != 3)
            throw std::out_of_range("context format");
        std::vector<size_t> needed, input;
        size_t p = at + 2;
        auto read = [&](std::vector<size_t>* also) {
            const unsigned count = t.U16(p);
            p += 2;
            for (unsigned i = 0; i < count; ++i, p += 2) {
                needed.push_back(at + t.U16(p));
                if (also)
                    also->push_back(at + t.U16(p));
            }
        };
        if (chained) {
            read(nullptr);  // backtrack
            read(&input);
            read(nullptr);  // lookahead
        } else {
            const unsigned count = t.U16(p);
            p += 4;  // glyph count, lookup count
            for (unsigned i = 0; i < count; ++i, p += 2) {
                needed.push_back(at + t.U16(p));
                input.push_back(at + t.U16(p));
            }
        }
        for (size_t coverage : needed)
            if (!Reaches(t, coverage))
                return;
        for (size_t coverage : input)
            Touch(t, coverage);
    }

    void Substitution(const Table& t, unsigned type, size_t at)
    {
        if (type == 7) {  // extension
            if (t.U16(at) != 1)
                throw std::out_of_range("extension format");
            return Substitution(t, t.U16(at + 2), at + t.U32(at + 4));
        }
        if (type == 5 || type == 6)
            return Contextual(t, at, type == 6);
        if (type < 1 || type > 8)
            throw std::out_of_range("lookup type");
        Touch(t, at + t.U16(at + 2));
    }

    void Positioning(const Table& t, unsigned type, unsigned flags, size_t at)
    {
        if (type == 9) {  // extension
            if (t.U16(at) != 1)
                throw std::out_of_range("extension format");
            return Positioning(t, t.U16(at + 2), flags, at + t.U32(at + 4));
        }
        if (type == 7 || type == 8)
            return Contextual(t, at, type == 8);
        if (type < 1 || type > 6)
            throw std::out_of_range("lookup type");
        // A pair that moves its second glyph is not applied to the next pair; skipping base
        // glyphs or ligatures pairs glyphs that are not neighbours. Marks are never candidates.
        constexpr unsigned kSkipsMarksOnly = 0x0001 | 0x0008 | 0x0010 | 0xFF00;
        if (type == 2 && (t.U16(at) == 1 || t.U16(at) == 2) && t.U16(at + 6) == 0 && (flags & ~kSkipsMarksOnly) == 0)
            return;
        Touch(t, at + t.U16(at + 2));
    }

    // Calls each(type, flags, subtable) for the subtables of the lookups that shaping applies:
    // those of the features that it turns on for horizontal text of any script, and the
    // required features of the scripts' languages.
    template <class Each>
    void Lookups(const Table& t, Each each)
    {
        if (t.Empty())
            return;
        const size_t scripts = t.U16(4), features = t.U16(6), list = t.U16(8);
        std::vector<bool> applied(t.U16(list), false);
        auto feature = [&](unsigned index) {
            if (index >= t.U16(features))
                throw std::out_of_range("feature index");
            const size_t table = features + t.U16(features + 2 + 6 * index + 4);
            for (unsigned i = 0, n = t.U16(table + 2); i < n; ++i)
                if (const unsigned lookup = t.U16(table + 4 + 2 * i); lookup < applied.size())
                    applied[lookup] = true;
        };
        for (unsigned i = 0, n = t.U16(features); i < n; ++i)
            if (AppliedByDefault(t.U32(features + 2 + 6 * i)))
                feature(i);
        auto language = [&](size_t langSys) {
            if (const unsigned required = t.U16(langSys + 2); required != 0xFFFF)
                feature(required);
        };
        for (unsigned i = 0, n = t.U16(scripts); i < n; ++i) {
            const size_t script = scripts + t.U16(scripts + 2 + 6 * i + 4);
            if (const unsigned defaultLangSys = t.U16(script); defaultLangSys != 0)
                language(script + defaultLangSys);
            for (unsigned l = 0, languages = t.U16(script + 2); l < languages; ++l)
                language(script + t.U16(script + 4 + 6 * l + 4));
        }
        for (unsigned i = 0; i < applied.size(); ++i) {
            if (!applied[i])
                continue;
            const size_t lookup = list + t.U16(list + 2 + 2 * i);
            const unsigned type = t.U16(lookup), flags = t.U16(lookup + 2);
            for (unsigned s = 0, subtables = t.U16(lookup + 4); s < subtables; ++s)
                each(type, flags, lookup + t.U16(lookup + 6 + 2 * s));
        }
    }

    void Marks(const Table& gdef)
    {
        if (gdef.Empty())
            return;
        const size_t classes = gdef.U16(4);
        if (classes == 0)
            return;
        const unsigned format = gdef.U16(classes);
        constexpr unsigned kMark = 3;
        if (format == 1) {
            const unsigned start = gdef.U16(classes + 2), count = gdef.U16(classes + 4);
            for (unsigned i = 0; i < count; ++i)
                if (gdef.U16(classes + 6 + 2 * i) == kMark)
                    FTouched[(start + i) % kGlyphIds] = true;
        } else if (format == 2) {
            for (unsigned i = 0, n = gdef.U16(classes + 2); i < n; ++i) {
                const size_t range = classes + 4 + 6 * i;
                if (gdef.U16(range + 4) == kMark)
                    for (unsigned g = gdef.U16(range), end = gdef.U16(range + 2); g <= end; ++g)
                        FTouched[g] = true;
            }
        } else {
            throw std::out_of_range("class format");
        }
    }

    std::vector<bool> Touched() const { return FTouched; }

private:
    const std::vector<bool>& FCandidate;
    std::vector<bool> FTouched;
};

// Whether the GPOS feature list holds kerning.
bool HasKerningFeature(const Table& gpos)
{
    if (gpos.Empty())
        return false;
    const size_t list = gpos.U16(6);
    for (unsigned i = 0, n = gpos.U16(list); i < n; ++i) {
        const size_t record = list + 2 + 6 * i;
        if (gpos.U32(record) == Tag("kern"))
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<bool>> GlyphsShapedBeyondPairs(const FontTables& font, const std::vector<unsigned>& candidates)
{
    const Table gsub(font.gsub), gpos(font.gpos), gdef(font.gdef);
    try {
        // Legacy kerning applies where GPOS has none, and may be contextual.
        if (font.hasAatLayout || (font.hasKern && !HasKerningFeature(gpos)))
            return std::nullopt;
        std::vector<bool> candidate(kGlyphIds, false);
        for (unsigned g : candidates)
            if (g < kGlyphIds)
                candidate[g] = true;
        Analysis analysis(candidate);
        analysis.Lookups(gsub, [&](unsigned type, unsigned, size_t at) { analysis.Substitution(gsub, type, at); });
        analysis.Lookups(gpos, [&](unsigned type, unsigned flags, size_t at) { analysis.Positioning(gpos, type, flags, at); });
        analysis.Marks(gdef);
        return analysis.Touched();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace report

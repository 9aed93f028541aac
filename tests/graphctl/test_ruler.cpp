// Rulers: tick steps, exponents, labels, unit texts and drawing.
#include "FakeOwner.h"
#include "graphctl/CRuler.h"

#include <gtest/gtest.h>

using platform::DevRect;

namespace {

// Collects the labels of the ticks from 0 to 0.25 only, since ticks may lie outside the range. The
// small margin keeps the last tick if i * step lands just above 0.25.
QStringList Labels(const CRuler& r)
{
    QStringList out;
    for (int i = 0; i < r.GetTickCount(); ++i) {
        const double v = r.GetFirstTick() + i * r.GetStep();
        if (v >= 0.0 && v <= 0.25 + 1e-12) out << r.FormatTickLabel(v);
    }
    return out;
}

}  // namespace

TEST(Ruler, TickSteps)
{
    struct Row {
        const char* name;
        double start, end;
        double step;
        int exponent;
        double first;
    };
    // The exponent is the power of ten of the step: 0.05 gives -2 and 5000 gives 3. The first tick
    // is a multiple of the step at or below the start, so -3.7 gives -4. Empty and reversed ranges
    // fall back to step 1 from 0.
    const Row rows[] = {
        {"0 to 10", 0.0, 10.0, 1.0, 0, 0.0},
        {"0 to 0.25", 0.0, 0.25, 0.05, -2, 0.0},
        {"negative start", -3.7, 6.3, 1.0, 0, -4.0},
        {"large", 0.0, 25000.0, 5000.0, 3, 0.0},
        {"empty range", 5.0, 5.0, 1.0, 0, 0.0},
        {"reversed range", 10.0, 0.0, 1.0, 0, 0.0},
    };
    FakeOwner owner;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CRuler r(&owner, CRuler::Top, DevRect{0, 0, 400, 20});
        r.SetRange(row.start, row.end);
        EXPECT_NEAR(r.GetStep(), row.step, row.step * 1e-12);
        EXPECT_EQ(r.GetExponent(), row.exponent);
        EXPECT_DOUBLE_EQ(r.GetFirstTick(), row.first);
    }
}

TEST(Ruler, LabelsWithAndWithoutExponentNotation)
{
    FakeOwner owner;
    CRuler r(&owner, CRuler::Top, DevRect{0, 0, 400, 20});
    r.SetRange(0.0, 10.0);
    EXPECT_EQ(r.GetMinorStep(), 0.1);
    EXPECT_EQ(r.FormatTickLabel(10.0), "10");
    EXPECT_EQ(CRuler::FormatUnitLabel(r.GetExponent(), "m"), "m");

    r.SetRange(0.0, 0.25);
    // Labels are divided by the power of ten that the unit text shows, so 0.05 reads "5" next to
    // "(-2) m".
    EXPECT_EQ(Labels(r), QStringList({"0", "5", "10", "15", "20", "25"}));
    EXPECT_EQ(CRuler::FormatUnitLabel(r.GetExponent(), "m"), "(-2) m");
    EXPECT_EQ(CRuler::FormatUnitLabel(-2, ""), "(-2) ");
    EXPECT_EQ(CRuler::FormatUnitLabel(0, ""), "");
    EXPECT_EQ(CRuler::FormatUnitLabel(12, "kN/m%1"), "(12) kN/m%1");  // the unit is taken as it stands

    r.m_bExponentNotation = false;
    // The range is set again so that the exponent is worked out under the changed setting.
    r.SetRange(0.0, 0.25);
    EXPECT_EQ(r.GetExponent(), 0);
    EXPECT_EQ(Labels(r), QStringList({"0.00", "0.05", "0.10", "0.15", "0.20", "0.25"}));
}

// Unreversed pixel positions are not checked here; reversed, 10 lies at pixel 0 and 0 at the lower
// edge, 400.
TEST(Ruler, ReversedRulerPutsTheRangeEndAtTheTop)
{
    FakeOwner owner;
    CRuler r(&owner, CRuler::Left, DevRect{0, 0, 40, 400});
    r.SetRange(0.0, 10.0);
    r.SetRulerReversed(true);
    EXPECT_EQ(r.ValueToPixel(10.0), 0);
    EXPECT_EQ(r.ValueToPixel(0.0), 400);
}

TEST(Ruler, PhysicalSpacingAtPrinterResolution)
{
    FakeOwner owner(600);
    CRuler r(&owner, CRuler::Top, DevRect{0, 0, 4000, 165});
    // Set before SetRange, so the ticks are laid out with it. At 600 pixels per inch, 944 pixels
    // are about 40 mm.
    r.m_bPhysicalSpacing = true;
    r.SetRange(0.0, 10.0);
    EXPECT_EQ(r.GetMinTickDistance(), 944);
}

// An unknown kind is replaced, not refused, and IsHorizontal follows the replaced kind.
TEST(Ruler, KindOutsideOneToFourIsTop)
{
    FakeOwner owner;
    CRuler r(&owner, 9, DevRect{0, 0, 400, 20});
    EXPECT_EQ(r.GetRulerKind(), CRuler::Top);
    EXPECT_TRUE(r.IsHorizontal());
}

TEST(Ruler, DrawsTicksInsideTheTickRangeAndTheUnitBox)
{
    FakeOwner owner;
    CRuler r(&owner, CRuler::Top, DevRect{0, 0, 400, 20});
    r.SetRange(0.0, 10.0);
    // Narrows the ticks to half the range without changing the scale.
    r.SetTickRange(0.0, 5.0);
    r.SetUnit("m");
    platform::RecordingDrawDevice dc(400, 20);
    r.DrawRuler(&dc);
    const QStringList texts = dc.list("TextOut");
    EXPECT_EQ(texts.size(), 7);  // labels 0 to 5 and the unit
    EXPECT_EQ(texts.first(), "TextOut(2,13,\"0\")");
    // The unit is written after the labels, so it is the last text.
    EXPECT_TRUE(texts.last().endsWith(",\"m\")"));
    EXPECT_EQ(dc.list("Rectangle").size(), 1);

    // Without clearing, the operations of the first drawing would still be in the list.
    dc.clear();
    r.SetUnit("");
    r.SetRulerVisible(false);
    r.DrawRuler(&dc);
    EXPECT_TRUE(dc.ops().empty());
}

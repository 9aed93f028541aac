// The print dialog: standard scales and their labels, the page range and the controls shown
// for each kind of job.
#include "reports/printing/OswPrint.h"

#include "library/base/KvNumFormat.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <limits>

namespace {
// Multiplied by powers of ten these give the standard scales: 2.5 stands for 0.25, 2.5, 25, 250
// and so on. The order is ascending, and the expected rows below rise the same way.
const std::vector<double> kMantissas{1, 1.5, 2, 2.5, 4, 5, 7.5};
}

TEST(PrintScales, StandardScalesFromTheNiceMantissas)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Each row expects ten scales, starting at the first standard one not below min: 230 skips 200
    // and starts at 250, and 250 itself is kept. Below 1 the series goes on downwards, so 0.3
    // gives 0.4. Zero, negative, infinite and NaN minimums have no usable power of ten and start
    // at 1.
    struct Case {
        double min;
        std::vector<double> scales;
    } cases[] = {
        {230, {250, 400, 500, 750, 1000, 1500, 2000, 2500, 4000, 5000}},
        {80, {100, 150, 200, 250, 400, 500, 750, 1000, 1500, 2000}},
        {250, {250, 400, 500, 750, 1000, 1500, 2000, 2500, 4000, 5000}},
        {800, {1000, 1500, 2000, 2500, 4000, 5000, 7500, 10000, 15000, 20000}},
        {0.3, {0.4, 0.5, 0.75, 1, 1.5, 2, 2.5, 4, 5, 7.5}},
        {0, {1, 1.5, 2, 2.5, 4, 5, 7.5, 10, 15, 20}},
        {-5, {1, 1.5, 2, 2.5, 4, 5, 7.5, 10, 15, 20}},
        {inf, {1, 1.5, 2, 2.5, 4, 5, 7.5, 10, 15, 20}},
        {std::nan(""), {1, 1.5, 2, 2.5, 4, 5, 7.5, 10, 15, 20}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = CalcScales(kMantissas, c.min);
        ASSERT_EQ(got.size(), c.scales.size()) << c.min;
        // The tolerance is relative, because the scales run from 0.4 to 20000 and a power of ten
        // need not be exact in floating point.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.scales[i], 1e-9 * c.scales[i]) << c.min << " #" << i;
    }

    // Below 1 a label has four decimals; above it the decimals go when they round away, so 7.004
    // reads as 7 while 2.5 keeps its one.
    struct Label {
        double v;
        const char* text;
    } labels[] = {{0.5, "1 : 0.5000"}, {2.5, "1 : 2.5"}, {7, "1 : 7"}, {7.004, "1 : 7"}, {250, "1 : 250"}};
    for (const Label& l : labels) EXPECT_EQ(ScaleLabel(l.v), l.text) << l.v;
    // Comes after the loop, whose labels expect a point; the guard holds until the end of the
    // test.
    TDecimalSeparatorGuard comma(',');
    EXPECT_EQ(ScaleLabel(2.5), "1 : 2,5");
    EXPECT_EQ(ScaleLabel(0.5), "1 : 0,5000");
}

TEST(PrintDialog, ControlsFollowTheJob)
{
    // One dialog serves all the cases, so each show must also hide what the previous job type had
    // shown.
    TfrmPrint dialog;
    struct Case {
        int type;
        bool selection, printSelect, frameLegend;
    } cases[] = {{1, true, false, false}, {2, true, true, false}, {3, false, false, true}, {0, false, false, false}};
    for (const Case& c : cases) {
        // The type is set before the show, which arranges the controls; isVisible would be false
        // for them while the dialog is hidden.
        dialog.nReportType = c.type;
        dialog.show();
        EXPECT_EQ(dialog.gbSelection->isVisible(), c.selection) << c.type;
        EXPECT_EQ(dialog.btnPrintSelect->isVisible(), c.printSelect) << c.type;
        EXPECT_EQ(dialog.btnFrameLegend->isVisible(), c.frameLegend) << c.type;
        EXPECT_FALSE(dialog.gbScales->isVisible()) << c.type;  // no graphical input drawing
        dialog.hide();
    }

    // The range: clamped to 1..1000, its edits enabled only for a chosen range, kept between uses.
    dialog.nReportType = 2;
    dialog.show();
    EXPECT_FALSE(dialog.edtFrom->isEnabled());
    dialog.rbPages->click();
    EXPECT_TRUE(dialog.bPageSelection);
    EXPECT_TRUE(dialog.edtTo->isEnabled());
    dialog.edtFrom->setValue(0);
    dialog.edtTo->setValue(5000);
    // The values went in through the spin boxes and are read from the dialog's own fields, so the
    // limits must have reached both.
    EXPECT_EQ(dialog.nPageFrom, 1);
    EXPECT_EQ(dialog.nPageTo, 1000);
    dialog.hide();
    dialog.show();
    EXPECT_TRUE(dialog.rbPages->isChecked());

    // Scales: the combos list the standard scales and work only when set by hand.
    dialog.FillScalingControls(kMantissas, 230, 80);
    EXPECT_EQ(dialog.cbXScale->itemText(0), "1 : 250");
    // Y starts from 80, so its list begins at 100 and the tenth entry is 2000.
    EXPECT_EQ(dialog.cbYScale->itemText(9), "1 : 2000");
    EXPECT_EQ(dialog.nOptimalScaleIndexX, 1);
    dialog.rbScaleManual->click();
    EXPECT_EQ(dialog.FPrintScaling, 3);
    EXPECT_TRUE(dialog.cbXScale->isEnabled());
    dialog.rbScaleFit->click();
    EXPECT_EQ(dialog.FPrintScaling, 0);
    EXPECT_FALSE(dialog.cbXScale->isEnabled());
    dialog.rbScaleNiceFit->click();
    EXPECT_EQ(dialog.FPrintScaling, 2);  // no graph control: a scale per axis
    dialog.hide();
}

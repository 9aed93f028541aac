// Page setups with their clamps, the printer geometry rules, duplex, and the margin check with
// its warning dialog.
#include "FakePrinterDevice.h"

#include "reports/printing/TfrmPrintMargins.h"

#include <QLabel>
#include <QGroupBox>
#include <QTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

// Margins below 3 mm, zero and negative ones included, are stored as 3, and larger ones are kept:
// -5 gives 3 and 12 stays 12. The loop sets a different side in each setup, so both setups go
// through the clamp.
TEST(Printers, PageSetupsClampAndRestore)
{
    FakePrinterScope scope(FakePrinterDevice::A4());
    struct Row {
        int set, stored;
    } rows[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {-5, 3}, {12, 12}};
    for (const Row& r : rows) {
        OswPrinterSetLeftMarginMM(2, r.set);
        OswPrinterSetBottomMarginMM(1, r.set);
        EXPECT_EQ(OswPrinterGetLeftMarginMM(2), r.stored) << r.set;
        EXPECT_EQ(OswPrinterGetBottomMarginMM(1), r.stored) << r.set;
    }
    OswPrinterSetOrientationInt(2, 1);
    // An orientation other than 0 or 1 leaves the stored value alone, so the 1 from the line above
    // must still be there.
    OswPrinterSetOrientationInt(2, 2);  // ignored
    EXPECT_EQ(OswPrinterGetOrientationInt(2), 1);
    EXPECT_EQ(OswPrinterGetOrientation(2), QPageLayout::Landscape);
    EXPECT_EQ(OswPrinterGetOrientationStr(2), "Liggend");
    // There is no setup 3. Asking for its orientation gives portrait, while setting it throws, as
    // does reading a margin of setup 0.
    EXPECT_EQ(OswPrinterGetOrientation(3), QPageLayout::Portrait);
    EXPECT_THROW(OswPrinterGetTopMarginMM(0), std::out_of_range);
    EXPECT_THROW(OswPrinterSetOrientationInt(3, 0), std::out_of_range);

    // The saved copy covers both setups.
    OswPrinterSetTopMarginMM(1, 20);
    // The copy holds 20 for setup 1 and landscape for setup 2. Both are changed afterwards, so a
    // restore that skipped one setup would show.
    OswPrinterStoreValues();
    OswPrinterSetTopMarginMM(1, 40);
    OswPrinterSetOrientationInt(2, 0);
    OswPrinterReStoreValues();
    EXPECT_EQ(OswPrinterGetTopMarginMM(1), 20);
    EXPECT_EQ(OswPrinterGetOrientationInt(2), 1);
}

TEST(Printers, UnprintableBorderAndClientArea)
{
    // Device sizes are in tenths of a millimetre. In the first row the strip on the right is 2100
    // - 2015 - 45 = 40, so 4 mm, and the extra millimetre makes it 5. The borderless row gets 1 on
    // the right and at the bottom for the same reason.
    struct Row {
        const char* name;
        int offset, pageWidth, pageHeight;
        int left, right, top, bottom;
    } rows[] = {
        // Offsets of 4.5 mm round (halves to even) to 5; the right side adds one millimetre.
        {"4.5 mm offsets", 45, 2015, 2885, 5, 5, 5, 5},
        {"borderless", 0, 2100, 2970, 0, 1, 0, 1},
        {"6.4 mm offsets, 6.5 rounds to 6", 64, 1972, 2842, 7, 7, 7, 7},
    };
    for (const Row& r : rows) {
        FakePrinterScope scope(FakePrinterDevice::A4(r.offset, r.offset, r.pageWidth, r.pageHeight));
        // No border can be -1, so a value that the call leaves unset fails the comparison.
        int l = -1, rt = -1, t = -1, b = -1;
        OswPrinterGetPrintAreaMM(l, rt, t, b);
        EXPECT_EQ(l, r.left) << r.name;
        EXPECT_EQ(rt, r.right) << r.name;
        EXPECT_EQ(t, r.top) << r.name;
        EXPECT_EQ(b, r.bottom) << r.name;
    }
    FakePrinterScope scope(FakePrinterDevice::A4());
    OswPrinterSetLeftMarginMM(1, 20);
    OswPrinterSetRightMarginMM(1, 10);
    OswPrinterSetTopMarginMM(1, 12);
    OswPrinterSetBottomMarginMM(1, 8);
    EXPECT_EQ(OswPrinterGetClientLeft(1), 200 - 45);  // from the printable area's origin
    EXPECT_EQ(OswPrinterGetClientTop(1), 120 - 45);
    // Margins are taken off the whole sheet, not off the printable area: 20 + 10 mm from the width
    // leaves 180 mm, and 12 + 8 mm from the height leaves 277 mm.
    EXPECT_EQ(OswPrinterGetClientWidth(1), 2100 - 300);
    EXPECT_EQ(OswPrinterGetClientHeight(1), 2970 - 200);
    EXPECT_EQ(OswPrinterGetClientWidthMM(1), 180);
    EXPECT_EQ(OswPrinterGetClientHeightMM(1), 277);
    EXPECT_TRUE(OswCheckPrintPageSize(100, 100));
    // Both sides must reach 100 mm; a length of 300 does not make up for a width of 99.
    EXPECT_FALSE(OswCheckPrintPageSize(99, 300));
}

// Duplex counts as on when the device supports it and its mode is vertical or horizontal. A
// two-sided mode without support is off, and so is mode 0 with support.
TEST(Printers, DuplexNeedsSupportAndATwoSidedMode)
{
    FakePrinterScope scope(FakePrinterDevice::A4());
    struct Row {
        bool supports;
        int mode;
        bool on;
    } rows[] = {{false, DMDUP_VERTICAL, false}, {true, DMDUP_VERTICAL, true}, {true, DMDUP_HORIZONTAL, true},
                {true, DMDUP_SIMPLEX, false},   {true, 0, false}};
    for (const Row& r : rows) {
        scope.device->duplex = r.supports;
        scope.device->duplexMode = r.mode;
        EXPECT_EQ(OswPrinterIsDuplexOn(), r.on) << r.supports << " " << r.mode;
    }
}

TEST(Printers, MarginCheckAndItsWarning)
{
    FakePrinterScope scope(FakePrinterDevice::A4());  // border 5 mm on each side
    int shown = 0;
    QString warning, pageRight;
    enum class Answer { Ok, Adjust, Cancel } answer = Answer::Ok;
    // Stands in for showing the dialog: it fills the form, notes the texts and clicks the button
    // chosen in answer. That variable is captured by reference, so each step below steers the next
    // call by assigning to it.
    OswPrinterSetMarginsDialogRunner([&](TfrmPrintMargins& d) {
        ++shown;
        d.mbAutoAdjust = true;  // the show clears it
        d.FormShow();
        warning = d.mmoWarning->toPlainText();
        pageRight = d.lblPageRight->text();
        if (answer == Answer::Adjust) d.btnAdjust->click();
        else if (answer == Answer::Ok) d.btnOK->click();
        else d.btnCancel->click();
        return d.result();
    });
    // The order here is left, top, right, bottom, whereas OswPrinterGetPrintAreaMM takes left,
    // right, top, bottom.
    auto setMargins = [](int l, int t, int r, int b) {
        OswPrinterSetLeftMarginMM(2, l);
        OswPrinterSetTopMarginMM(2, t);
        OswPrinterSetRightMarginMM(2, r);
        OswPrinterSetBottomMarginMM(2, b);
    };

    // Margins equal to the border pass without the dialog.
    setMargins(5, 5, 5, 5);
    EXPECT_TRUE(OswPrinterCheckMargins(2));
    EXPECT_EQ(shown, 0);
    // With no margin inside the border there is nothing to raise, and the result is false.
    EXPECT_FALSE(OswPrinterAutoAdjustMargins(2));

    // Right and bottom inside the border: the warning names them; OK prints unchanged.
    setMargins(10, 10, 3, 4);
    EXPECT_TRUE(OswPrinterCheckMargins(2));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(warning.startsWith('\n'));
    EXPECT_TRUE(warning.contains("Het betreft de marge(s):  rechts, onderkant.")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("kies [Annuleren] als u het afdrukken wilt afbreken."));
    EXPECT_EQ(pageRight, "Rechts = 3 (mm)");
    EXPECT_EQ(OswPrinterGetRightMarginMM(2), 3);

    // The OK before this left 3 and 4 in place, so the same warning comes up again. Cancel makes
    // the check fail and changes no margin either.
    answer = Answer::Cancel;
    EXPECT_FALSE(OswPrinterCheckMargins(2));
    EXPECT_EQ(OswPrinterGetRightMarginMM(2), 3);

    // "Aanpassen" raises the offending margins to the border and goes on.
    answer = Answer::Adjust;
    EXPECT_TRUE(OswPrinterCheckMargins(2));
    EXPECT_EQ(OswPrinterGetRightMarginMM(2), 5);
    EXPECT_EQ(OswPrinterGetBottomMarginMM(2), 5);
    // Margins already outside the border are not pulled in to it: left stays 10 and does not
    // become 5.
    EXPECT_EQ(OswPrinterGetLeftMarginMM(2), 10);
}

TEST(Printers, MarginsDialogLayout)
{
    TfrmPrintMargins d;
    // The dialog must be visible first: isVisible is false for every child of a hidden window, and
    // the check on the help button would then prove nothing.
    d.show();
    d.resize(500, 400);
    EXPECT_EQ(d.windowTitle(), "Pagina instellingen");
    EXPECT_FALSE(d.btnHelp->isVisible());
    EXPECT_EQ(d.btnAdjust->size(), d.btnOK->size());
    // QRect::right() is the last pixel inside the button, so 1 is added to get its edge. The other
    // 4 are the gap between the buttons.
    EXPECT_EQ(d.btnAdjust->geometry().right() + 1 + 4, d.btnOK->geometry().left());
    EXPECT_EQ(d.btnAdjust->y(), d.btnOK->y());
    // 250 is half the width set above: the print area group stays in the left half and the page
    // settings start in the right half.
    EXPECT_LE(d.gbPrintArea->geometry().right(), 250);
    EXPECT_GE(d.gbPageSettings->x(), 250);
    const QString keep = qEnvironmentVariable("OSTRA_DIALOG_OUT");  // a picture for people to look at
    if (!keep.isEmpty()) {
        d.mnPrintAreaMMRight = 5;
        d.mnPrintAreaMMBottom = 6;
        d.mnPageMMRight = 3;
        d.mnPageMMBottom = 4;
        // Fills the labels and the warning from the four values above; both page margins lie 2 mm
        // inside the border.
        d.FormShow();
        d.grab().save(keep);
    }
}

// The platform's current printer (the built-in PDF printer on a machine without printers).
TEST(Printers, PlatformDeviceFollowsTheOrientation)
{
    IOswPrinterDevice& d = OswPrinterDevice();
    if (!d.IsAvailable()) GTEST_SKIP() << "no printer";
    const int dpi = d.GetDeviceCaps(LOGPIXELSX);
    ASSERT_GT(dpi, 0);
    for (int o : {0, 1}) {
        d.SetOrientation(o);
        const int w = d.GetDeviceCaps(PHYSICALWIDTH), h = d.GetDeviceCaps(PHYSICALHEIGHT);
        EXPECT_EQ(w > h, o == 1);
        EXPECT_GE(d.GetDeviceCaps(PHYSICALOFFSETX), 0);
        // The printable area together with its offset has to lie within the sheet, in both
        // orientations.
        EXPECT_LE(d.GetDeviceCaps(HORZRES) + d.GetDeviceCaps(PHYSICALOFFSETX), w);
        EXPECT_LE(d.GetDeviceCaps(VERTRES) + d.GetDeviceCaps(PHYSICALOFFSETY), h);
        int l = 0, r = 0, t = 0, b = 0;
        OswPrinterGetPrintAreaMM(l, r, t, b);
        EXPECT_TRUE(l >= 0 && r >= 0 && t >= 0 && b >= 0 && l < 30 && r < 30 && t < 30 && b < 30);
    }
    // The device is shared with later tests, so it goes back to portrait.
    d.SetOrientation(0);
}

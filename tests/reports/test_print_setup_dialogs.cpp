// The print setup dialog (paper, margins against the unprintable border, OK and Cancel on both
// page setups) and the header and footer dialog (band switches, Cancel, free texts).
#include "FakePrinterDevice.h"
#include "common/TypeText.h"
#include "model/OswVar.h"
#include "reports/printing/OswHeader.h"
#include "reports/printing/OswPrintSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A4 whose unprintable border is 5 mm on every side (a pixel is 0.1 mm).
FakePrinterDevice* A4Border5()
{
    // The sizes set below are in millimetres, and the dialog shows them as the width and height of
    // the paper.
    FakePrinterDevice* d = FakePrinterDevice::A4();
    d->caps[HORZSIZE] = 210;
    d->caps[VERTSIZE] = 297;
    return d;
}

// The order of the values is the same as in PageSetup, so an array read there can be passed back
// here. Orientation 0 is portrait and 1 landscape.
void SetSetup(int s, int left, int right, int top, int bottom, int orientation)
{
    OswPrinterSetLeftMarginMM(s, left);
    OswPrinterSetRightMarginMM(s, right);
    OswPrinterSetTopMarginMM(s, top);
    OswPrinterSetBottomMarginMM(s, bottom);
    OswPrinterSetOrientationInt(s, orientation);
}

// Reads the stored setup, not the dialog's fields, so a test can see when an edit reaches the
// settings.
std::array<int, 5> PageSetup(int s)
{
    return {OswPrinterGetLeftMarginMM(s), OswPrinterGetRightMarginMM(s), OswPrinterGetTopMarginMM(s),
            OswPrinterGetBottomMarginMM(s), OswPrinterGetOrientationInt(s)};
}

// The dialog takes its own snapshot of the page setups when shown; this puts back the test's.
struct PageSetupsScope {
    // Read when the object is created, so it must be declared before the test's first SetSetup.
    // Declared after the FakePrinterScope, it is also destroyed before it, and the setups go back
    // while the fake printer is still there.
    std::array<int, 5> one = PageSetup(1), two = PageSetup(2);
    ~PageSetupsScope()
    {
        SetSetup(1, one[0], one[1], one[2], one[3], one[4]);
        SetSetup(2, two[0], two[1], two[2], two[3], two[4]);
    }
};
}  // namespace

TEST(PrintSetupDialog, PaperSizeComesFromThePrinterElseA4Landscape)
{
    {
        auto* none = A4Border5();
        // With no printer available the dialog falls back on 210 mm wide by 297 mm high. The block
        // ends this scope before the next printer is put in place.
        none->available = false;
        FakePrinterScope scope(none);
        TfrmPrintSetup form;
        // The constructor already fills in the paper size; the form is not shown in this test.
        EXPECT_EQ(form.mnPrintPageHeight, 297);
        EXPECT_EQ(form.mnPrintPageWidth, 210);
        EXPECT_EQ(form.lblPaperHeight->text(), QStringLiteral("Hoogte = 297 mm"));
        EXPECT_EQ(form.lblPaperWidth->text(), QStringLiteral("Breedte = 210 mm"));
    }
    auto* letter = A4Border5();
    // Differs from the fallback in both directions, so these numbers can only come from the
    // printer.
    letter->caps[HORZSIZE] = 216;
    letter->caps[VERTSIZE] = 279;
    FakePrinterScope scope(letter);
    TfrmPrintSetup form;
    EXPECT_EQ(form.lblPaperHeight->text(), QStringLiteral("Hoogte = 279 mm"));
    EXPECT_EQ(form.lblPaperWidth->text(), QStringLiteral("Breedte = 216 mm"));
}

TEST(PrintSetupDialog, MarginsInsideTheBorderShowAndStoreTheBorderAndEmptyStoresTheMinimum)
{
    FakePrinterScope scope(A4Border5());
    PageSetupsScope setups;
    // Left 3 and top 4 lie inside the 5 mm border and must show as 5; right 20 and bottom 30 lie
    // outside it and stay.
    SetSetup(1, 3, 20, 4, 30, 0);
    TfrmPrintSetup form;
    form.InitialPageSettingsSelection = 1;
    // Called directly, it fills the fields from the setup chosen above without opening a window.
    form.FormShow();
    EXPECT_EQ(form.pcSetup->currentWidget(), form.tabPage);
    EXPECT_EQ(form.edtLeft->text(), QStringLiteral("5"));
    EXPECT_EQ(form.edtRight->text(), QStringLiteral("20"));
    EXPECT_EQ(form.edtTop->text(), QStringLiteral("5"));
    form.edtBottom->clear();
    form.done(TfrmDialog::mrOk);
    // Left and top are stored as the border that was shown, and the emptied bottom field as 3, the
    // minimum.
    EXPECT_EQ(PageSetup(1), (std::array<int, 5>{5, 20, 5, 3, 0}));
}

// A margin typed inside the printer's unprintable border (5 mm) shows the border as soon as the
// field is left, by Tab or by Enter, and the border is stored: the field never shows a number that
// is not used.
TEST(PrintSetupDialog, AMarginInsideTheBorderShowsTheBorderWhenTheFieldIsLeft)
{
    FakePrinterScope scope(A4Border5());
    PageSetupsScope setups;
    SetSetup(1, 20, 20, 20, 20, 0);
    TfrmPrintSetup form;
    form.InitialPageSettingsSelection = 1;
    // A real show is needed here, unlike in the test above, because the correction hangs on keys
    // and on the field being left.
    form.show();
    // Without an active window setFocus would not give the field the focus, and Tab would have
    // nothing to leave.
    QApplication::setActiveWindow(&form);
    for (QLineEdit* edit : {form.edtLeft, form.edtTop}) {
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, QStringLiteral("1"));
        // While the field is being edited the 1 stays: it may be the start of 15, which could not
        // be typed if each key were corrected.
        EXPECT_EQ(edit->text(), QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->text(), QStringLiteral("5")) << edit->objectName().toStdString();
    }
    form.edtRight->setFocus();
    form.edtRight->selectAll();
    TypeText(form.edtRight, QStringLiteral("2"));
    // Enter finishes the edit while the field keeps the focus, so this is a second way to the same
    // correction.
    QTest::keyClick(form.edtRight, Qt::Key_Return);
    EXPECT_EQ(form.edtRight->text(), QStringLiteral("5"));
    // Typed and confirmed at once: what is stored is shown.
    form.edtBottom->setText(QStringLiteral("0"));
    // setText does not count as finishing an edit, so the 0 is still in the field when OK comes.
    // Storing must correct it and write the 5 back into the field.
    form.done(TfrmDialog::mrOk);
    EXPECT_EQ(form.edtBottom->text(), QStringLiteral("5"));
    EXPECT_EQ(PageSetup(1), (std::array<int, 5>{5, 5, 5, 5, 0}));
}

TEST(PrintSetupDialog, SwitchingKeepsEditsAndCancelRestoresBothSetups)
{
    FakePrinterScope scope(A4Border5());
    PageSetupsScope setups;
    SetSetup(1, 10, 11, 12, 13, 0);
    SetSetup(2, 14, 15, 16, 17, 1);
    // Values below 2 open the first page setup, and 2 or more the second, so 0 and 7 fall back on
    // an existing one.
    for (int initial : {0, 1, 2, 7}) {
        TfrmPrintSetup form;
        form.InitialPageSettingsSelection = initial;
        form.FormShow();
        EXPECT_EQ(form.mnPageSettingsSelection, initial >= 2 ? 2 : 1) << initial;
    }
    TfrmPrintSetup form;
    form.InitialPageSettingsSelection = 1;
    form.FormShow();
    form.edtLeft->setText(QStringLiteral("40"));
    form.rbLandscape->setChecked(true);
    // Leaving setup 1 stores its edits, left 40 and landscape, and loads setup 2 with left 14.
    form.cbSelection->setCurrentIndex(1);
    EXPECT_EQ(form.edtLeft->text(), QStringLiteral("14"));
    EXPECT_TRUE(form.rbLandscape->isChecked());
    form.edtTop->setText(QStringLiteral("50"));
    form.rbPortrait->setChecked(true);
    form.cbSelection->setCurrentIndex(0);
    // The 40 comes back from the setup itself, where the first switch had put it.
    EXPECT_EQ(form.edtLeft->text(), QStringLiteral("40"));
    EXPECT_TRUE(form.rbLandscape->isChecked());
    // Top 50 and portrait are in the settings already, before any OK. Cancel therefore has to put
    // back both setups and not just the one shown.
    EXPECT_EQ(PageSetup(2), (std::array<int, 5>{14, 15, 50, 17, 0}));
    form.done(TfrmDialog::mrCancel);
    // Back to the values from before FormShow, including those of the setup that was edited and
    // then left.
    EXPECT_EQ(PageSetup(1), (std::array<int, 5>{10, 11, 12, 13, 0}));
    EXPECT_EQ(PageSetup(2), (std::array<int, 5>{14, 15, 16, 17, 1}));
}

TEST(PrintSetupDialog, OkStoresRulersGridAndDuplex)
{
    FakePrinterScope scope(A4Border5());
    PageSetupsScope setups;
    // Copies of the program's settings, put back at the end of the test; a failed EXPECT does not
    // leave the test, so those lines are still reached.
    const auto rulers = ganPrintRuler;
    const auto grids = gabPrintMMGrid;
    const TDuplexPrinting duplex = gDuplexPrinting;
    // Set before FormShow, which loads the controls from them. Slots 2 to 5 all differ, so a ruler
    // box tied to the wrong slot among these would show up.
    ganPrintRuler = {0, 0, 1, 2, 3, 4};
    gabPrintMMGrid = {false, true, false, true, false, true};
    gDuplexPrinting = TDuplexPrinting::dpForcedOff;
    TfrmPrintSetup form;
    form.FormShow();
    EXPECT_EQ(form.cbMDiagram->currentText(), QStringLiteral("Lineaal links"));
    EXPECT_TRUE(form.DuplexForcedOffRadioButton->isChecked());
    form.cbDeflection->setCurrentIndex(5);
    form.cbMMGridConstruction->setChecked(false);
    form.DuplexForcedOnRadioButton->setChecked(true);
    form.done(TfrmDialog::mrOk);
    // Just the last slot has changed, from 4 to 5; the boxes that were not touched must write back
    // what they were loaded with.
    EXPECT_EQ(ganPrintRuler, (std::array<int, 6>{0, 0, 1, 2, 3, 5}));
    // Slot 1 went from true to false by the construction box, and the other slots are as they
    // were.
    EXPECT_EQ(gabPrintMMGrid, (std::array<bool, 6>{false, false, false, true, false, true}));
    EXPECT_EQ(gDuplexPrinting, TDuplexPrinting::dpForcedOn);
    ganPrintRuler = rulers;
    gabPrintMMGrid = grids;
    gDuplexPrinting = duplex;
}

namespace {
// Keeps the header and footer settings of the program around a test.
struct HeaderSettingsScope {
    // In these arrays index 1 is the header and 2 the footer, while the tabs of the dialog count
    // from 0.
    std::array<int, 3> visible = ganHeaderFooterVisible, line = ganHeaderFooterLine;
    THeaderFooterInts element = ganHeaderFooterElement, bold = ganHeaderFooterBold, italic = ganHeaderFooterItalic,
                      underline = ganHeaderFooterUnderline, size = ganHeaderFooterSize;
    // Kept apart from the layout arrays, because the dialog stores the free texts even when it is
    // cancelled.
    std::array<std::array<std::string, 4>, 3> texts = gasHeaderFooterText;
    ~HeaderSettingsScope()
    {
        ganHeaderFooterVisible = visible;
        ganHeaderFooterLine = line;
        ganHeaderFooterElement = element;
        ganHeaderFooterBold = bold;
        ganHeaderFooterItalic = italic;
        ganHeaderFooterUnderline = underline;
        ganHeaderFooterSize = size;
        gasHeaderFooterText = texts;
    }
};
}  // namespace

TEST(HeaderDialog, BandSwitchesShowHideAndSelectTheTabs)
{
    HeaderSettingsScope keep;
    ganHeaderFooterVisible = {0, 1, 1};
    TfrmHeader form;
    form.FormShow();
    // The form itself is never shown here, so isVisible would be false for all its controls;
    // isVisibleTo tells whether the tabs would appear with it.
    EXPECT_TRUE(form.tcSettings->isVisibleTo(&form));
    form.cbHeader->click();
    // Switching the header off moves to the footer's tab, the one band still in use.
    EXPECT_EQ(form.tcSettings->currentIndex(), 1);
    form.cbFooter->click();
    // With both bands off there is nothing left to set, so the tabs go as a whole.
    EXPECT_FALSE(form.tcSettings->isVisibleTo(&form));
    EXPECT_EQ(ganHeaderFooterVisible, (std::array<int, 3>{0, 0, 0}));
    form.cbFooter->click();
    EXPECT_TRUE(form.tcSettings->isVisibleTo(&form));
    // Switching a band on also selects its tab, so that its settings are at hand at once.
    EXPECT_EQ(form.tcSettings->currentIndex(), 1);
    EXPECT_EQ(ganHeaderFooterVisible, (std::array<int, 3>{0, 0, 1}));
}

TEST(HeaderDialog, ControlsShowAndStoreTheCodes)
{
    HeaderSettingsScope keep;
    // The header has no line code (0) and the footer has 3, the thick line.
    ganHeaderFooterLine = {0, 0, 3};
    ganHeaderFooterSize[1][1] = 2;
    ganHeaderFooterElement[1][1] = 9;
    TfrmHeader form;
    form.FormShow();
    // A header code of 0 is shown as the double line.
    EXPECT_TRUE(form.rbDoubleLine->isChecked());
    EXPECT_TRUE(form.rbLarge->isChecked());
    EXPECT_EQ(form.cbElement->currentText(), QStringLiteral("Pagina nummer"));
    form.rbSmall->click();
    EXPECT_EQ(ganHeaderFooterSize[1][1], 0);
    // A click on the size stores the other controls of the band too: the line shown as double goes
    // from 0 to its own code, 4.
    EXPECT_EQ(ganHeaderFooterLine[1], 4);
    // On the footer's tab the same buttons show the footer's code 3, independent of the 4 just
    // stored for the header.
    form.tcSettings->setCurrentIndex(1);
    EXPECT_TRUE(form.rbThickLine->isChecked());
}

TEST(HeaderDialog, CancelRestoresTheLayoutButKeepsTheFreeTexts)
{
    HeaderSettingsScope keep;
    ganHeaderFooterVisible = {0, 1, 1};
    ganHeaderFooterLine = {0, 1, 2};
    ganHeaderFooterElement[1][1] = 4;
    ganHeaderFooterElement[2][7] = 5;
    ganHeaderFooterBold[1][1] = 0;
    ganHeaderFooterSize[2][7] = 1;
    gasHeaderFooterText[1] = {"", "a", "b", "c"};
    // make_tuple copies the arrays, so this stays as it is while the dialog writes to the globals.
    // The free texts are not in it, since they are checked separately at the end.
    const auto before = std::make_tuple(ganHeaderFooterVisible, ganHeaderFooterLine, ganHeaderFooterElement,
                                        ganHeaderFooterBold, ganHeaderFooterItalic, ganHeaderFooterUnderline,
                                        ganHeaderFooterSize);
    TfrmHeader form;
    form.FormShow();
    form.cbElement->setCurrentIndex(8);
    // QComboBox sends activated when a user picks an entry and not for setCurrentIndex, so the
    // signal is sent by hand.
    emit form.cbElement->activated(8);
    form.cbBold->click();
    form.rbThickLine->click();
    form.tcSettings->setCurrentIndex(1);
    // Rows count from 0 and elements from 1, so row 6 is element 7 of the footer.
    form.lbElements->setCurrentRow(6);
    form.cbItalic->click();
    form.rbLarge->click();
    form.rbDoubleLine->click();
    form.cbHeader->click();
    // The header's tab must be current before the text dialog is opened, because that decides
    // whose texts are edited.
    form.tcSettings->setCurrentIndex(0);
    // The stored code is not the row: entry 8 of the list is stored as 10.
    EXPECT_EQ(ganHeaderFooterElement[1][1], 10);
    EXPECT_EQ(ganHeaderFooterBold[1][1], 1);
    EXPECT_EQ(ganHeaderFooterSize[2][7], 2);
    // Thick was chosen on the header's tab and double on the footer's; the edits are in the
    // globals before OK, so Cancel has something to undo.
    EXPECT_EQ(ganHeaderFooterLine, (std::array<int, 3>{0, 3, 4}));

    // Stands in for the modal dialog, which would wait for a user. It changes texts 1 and 3 and
    // leaves 2, to show that an untouched text survives.
    form.RunTextDialog = [](TfrmHeaderText& text) {
        EXPECT_EQ(text.windowTitle(), QStringLiteral("Vrije teksten voor kopteksten"));
        EXPECT_EQ(text.edtText2->text(), QStringLiteral("b"));
        text.edtText1->setText(QStringLiteral("Eerste"));
        text.edtText3->setText(QStringLiteral("Derde"));
        return TfrmDialog::mrOk;
    };
    form.btnEditClick();
    form.done(TfrmDialog::mrCancel);
    EXPECT_EQ(std::make_tuple(ganHeaderFooterVisible, ganHeaderFooterLine, ganHeaderFooterElement, ganHeaderFooterBold,
                              ganHeaderFooterItalic, ganHeaderFooterUnderline, ganHeaderFooterSize),
              before);
    // The text dialog ended with OK, and its result outlives the Cancel of the dialog around it.
    EXPECT_EQ(gasHeaderFooterText[1], (std::array<std::string, 4>{"", "Eerste", "b", "Derde"}));
}

namespace {
// Opens a dialog offscreen: at least its layout's size, every label and check/radio text whole;
// with OSTRA_DIALOG_OUT set each page is also saved as <dir>/<name><page>.png to look at.
void ExpectOpensWhole(TfrmDialog& d, QTabWidget* pages)
{
    d.show();
    // Lets the pending layout work finish first; the sizes read below would otherwise be those
    // from before it.
    QApplication::processEvents();
    EXPECT_GE(d.width(), d.sizeHint().width());
    EXPECT_GE(d.height(), d.sizeHint().height());
    // A dialog without tabs is checked in a single pass.
    const int count = pages ? pages->count() : 1;
    for (int i = 0; i < count; ++i) {
        if (pages) pages->setCurrentIndex(i);
        QApplication::processEvents();
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
            // Controls on the other tab pages are skipped here and have their turn when their own
            // page is current.
            if (b->isVisibleTo(&d) && !b->text().isEmpty()) {
                // The minimum size hint allows for the text, so a narrower button would cut it
                // off.
                EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
            }
        }
        for (QLabel* l : d.findChildren<QLabel*>()) {
            if (l->isVisibleTo(&d) && !l->text().isEmpty()) {
                EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
            }
        }
        const QString dir = qEnvironmentVariable("OSTRA_DIALOG_OUT");
        if (!dir.isEmpty()) d.grab().save(dir + u'/' + d.objectName() + QString::number(i) + QStringLiteral(".png"));
    }
    d.hide();
}
}  // namespace

TEST(PrintSetupDialog, DialogsOpenWhole)
{
    FakePrinterScope scope(A4Border5());
    PageSetupsScope setups;
    HeaderSettingsScope keep;
    TfrmPrintSetup setup;
    ExpectOpensWhole(setup, setup.pcSetup);
    // The setup dialog was hidden and not ended by OK or Cancel, so the snapshot it took when
    // shown is put back here.
    OswPrinterReStoreValues();
    TfrmHeader header;
    ExpectOpensWhole(header, nullptr);
    // Ended as a user would cancel it, so the header dialog puts back the layout it found.
    header.done(TfrmDialog::mrCancel);
    TfrmHeaderText text;
    // Opened here on its own and not through the header dialog, so the title has to be given.
    text.setWindowTitle(QStringLiteral("Vrije teksten voor kopteksten"));
    ExpectOpensWhole(text, nullptr);
}

// Setup dialog: live changes and their restore on Annuleren and the close box, folders, limits, rights.
#include "library/base/KvNumFormat.h"
#include "library/gui/OswLib.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswVar.h"
#include "shell/OswProgram.h"
#include "shell/TfrmSetup.h"
#include "shell/TfrmSetupUnits.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Drives the setup dialog through its handlers and buttons and then checks the program's global
// settings. The fixture resets those globals, replaces the colour and font choosers by fixed
// answers, and counts the calls that apply the user rights. Colours, fonts and rights reach the
// globals while the dialog is open, so cancelling has to put them back; numbers are limited and
// stored by OK. The dialog shows the globals as they are when it opens, so a test that needs
// certain values on a page sets them first.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        OswUnitsStartup();
        TfrmSetup::ChooseColor = [](QWidget*, TColor& c) {
            c = RGBColor(1, 2, 3);
            return true;
        };
        TfrmSetup::ChooseFont = [](QWidget*, TOswFont& f) {
            f.Name = "Changed";
            f.Bold = true;
            return true;
        };
        TfrmSetup::ApplyUserRights = [this] { ++applied; };
        // Both folders start at one that exists, so a refused change has a usable value to fall
        // back on.
        dir = std::filesystem::temp_directory_path().string();
        gsDataDirectory = dir;
        gsBasisDirectory = dir;
    }
    // This hook holds the fixture's address, which is invalid after the test. The two choosers
    // capture nothing and can stay.
    void TearDown() override { TfrmSetup::ApplyUserRights = nullptr; }

    // The tests type numbers with a point, such as "0.05". The guard is constructed before SetUp
    // runs and lasts as long as the fixture.
    TDecimalSeparatorGuard sep{'.'};
    std::string dir;
    int applied = 0;
};

}  // namespace

TEST_F(SetupTest, CancelAndCloseBoxRestoreLiveChanges)
{
    for (const bool viaCloseBox : {false, true}) {
        SCOPED_TRACE(viaCloseBox ? "close box" : "Annuleren");
        gbSuperUserMode = true;
        // 1015 is 1023 - 8: nine bits set, with bit 3 clear. Clearing the first box takes away bit
        // 0, which gives the 1014 expected below.
        gUserRights = 1015;
        const auto colors = ganColor;
        const auto fonts = gaFont;
        TfrmSetup dlg;
        dlg.show();
        // List rows count from 0 and the colour table from 1 here, so row 2 changes ganColor[3].
        // The font list has the same shift: row 0 is gaFont[1].
        dlg.lstColors->setCurrentRow(2);
        dlg.ColorClick();
        EXPECT_EQ(ganColor[3], RGBColor(1, 2, 3));
        dlg.lstFonts->setCurrentRow(0);
        dlg.FontClick();
        EXPECT_EQ(gaFont[1].Name, "Changed");
        dlg.chkRights[0]->setChecked(false);
        EXPECT_EQ(gUserRights, 1014);  // rebuilt from the nine boxes
        dlg.edtDataDirectory->setText("/no/such/folder/x");
        // Leaving the edit with a folder that does not exist must restore both the global and the
        // text in the edit.
        dlg.DataDirectoryExit();
        EXPECT_EQ(gsDataDirectory, dir);
        EXPECT_EQ(dlg.edtDataDirectory->text().toStdString(), dir);
        // Makes the box differ from the global as it stands now; after cancelling, the two must
        // agree again.
        dlg.chkDraw[1]->setChecked(!gbDrawNodeNrs);

        // Reset here so that the count below covers only the cancel, whatever the steps above
        // caused.
        applied = 0;
        if (viaCloseBox)
            dlg.close();
        else
            dlg.btnCancel->click();
        EXPECT_EQ(dlg.result(), TfrmDialog::mrCancel);
        EXPECT_EQ(ganColor, colors);
        EXPECT_EQ(gaFont[1].Name, fonts[1].Name);
        EXPECT_EQ(gUserRights, 1015);
        // Restoring the number is not enough: the old rights must also be applied to the program
        // again, exactly once.
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(dlg.chkDraw[1]->isChecked(), gbDrawNodeNrs);
    }
}

TEST_F(SetupTest, OkKeepsColourAndClampsNumbers)
{
    TfrmSetup dlg;
    dlg.show();
    dlg.lstColors->setCurrentRow(0);
    dlg.ColorClick();
    // The typed values fall outside the limits: 5 is raised to 10 and 5000 is lowered to 1000,
    // while the unreadable "abc" must still give a usable 10.
    dlg.edtAnalysisSteps->setText("5");
    dlg.edtEnlarge->setText("5000");
    dlg.edtDrawSteps->setText("abc");
    dlg.edtWorld[0]->setText("0");
    // With X1 at 0, an X2 of 0.05 is too small and is stored as 0.1.
    dlg.edtWorld[1]->setText("0.05");
    dlg.OKClick();
    EXPECT_EQ(dlg.result(), TfrmDialog::mrOk);
    EXPECT_EQ(ganColor[1], RGBColor(1, 2, 3));
    EXPECT_EQ(gnMemberAnalysisSteps, 10);
    EXPECT_EQ(gnDrawEnlargeDeformation, 1000);
    EXPECT_EQ(gnDrawStepsPerMember, 10);
    EXPECT_DOUBLE_EQ(gdDrawLimitsX1, 0.0);
    EXPECT_NEAR(gdDrawLimitsX2, 0.1, 1e-12);
}

TEST_F(SetupTest, FoldersAndRightsPage)
{
    gbSuperUserMode = false;
    gUserRights = 1015;
    TfrmSetup dlg;
    dlg.show();
    EXPECT_FALSE(dlg.pgcSetup->isTabVisible(dlg.pgcSetup->indexOf(dlg.tsRights)));
    // A base folder differing only in case changes nothing.
    dlg.ChangeBasisDirectory(QString::fromStdString(dir).toUpper());
    EXPECT_EQ(gsBasisDirectory, dir);
    dlg.ChangeBasisDirectory("/no/such/base");
    EXPECT_EQ(gsBasisDirectory, dir);
    dlg.OKClick();
    // With the rights page hidden, OK must leave the rights number as it was.
    EXPECT_EQ(gUserRights, 1015);
    // Each style that is set adds its word and a space, so the text ends in a space. Here the
    // first and third flags are on.
    EXPECT_EQ(TfrmSetup::FontStyleText(TOswFont{"A", 10, true, false, true, false}), "Dik Onderstreept ");
}

TEST_F(SetupTest, MaterialIsReadInTheUnitItWasShownInWhenTheUnitsChange)
{
    // Declared before the dialog that points to it, so it is destroyed after that dialog.
    TfrmSetupUnits units;
    TfrmSetup dlg;
    dlg.SetupUnits = &units;
    dlg.show();
    // Cleared after the dialog has opened, so the value checked at the end can only come from the
    // edit.
    gdDefaultMaterialEMod = 0;
    dlg.edtMaterialEMod->setText("2.1E8");  // kN/m2, the unit shown
    // UnitsClick waits until the units dialog is closed, so the answer is queued first and runs
    // inside that dialog's event loop.
    QTimer::singleShot(0, &units, [&units] {
        TOswUnits changed;
        changed.Assign(units.GetUnits());
        changed.SetUnit(6, "N/mm2");
        units.SetUnits(changed);
        units.OKClick();
    });
    dlg.UnitsClick();
    // Without the changed unit the value check below would prove nothing, hence the ASSERT. 1
    // N/mm2 is 1000 kN/m2, so reading the typed 2.1E8 in the new unit would give 2.1e11.
    ASSERT_EQ(dlg.WorkingUnits().GetUnitName(6), "N/mm2");
    dlg.OKClick();
    EXPECT_DOUBLE_EQ(gdDefaultMaterialEMod, 2.1e8);
    EXPECT_EQ(gUnits.GetUnitName(6), "N/mm2");
}

TEST_F(SetupTest, CompanyPageKeepsTheUsersCompanyForTitleBlockAndReport)
{
    gUserCompany = TOswUserCompany{"7", "Oud BV", "", "Kade 1", "1000 AA", "Delft", "", "015"};
    OswFrameLegendInit();
    gasFrameLegendText[7] = "eigen tekst";
    TfrmSetup dlg;
    dlg.show();
    dlg.pgcSetup->setCurrentWidget(dlg.tsCompany);
    EXPECT_EQ(dlg.pgcSetup->tabText(dlg.pgcSetup->currentIndex()), "Bedrijfsgegevens");
    EXPECT_EQ(dlg.edtCompany[1]->text(), "Oud BV");
    EXPECT_EQ(dlg.edtCompany[7]->text(), "015");

    // Typed texts, cut to their lengths by the edits; Annuleren keeps the old company.
    const auto type = [&dlg](int field, const QString& text) {
        dlg.edtCompany[field]->setFocus();
        dlg.edtCompany[field]->selectAll();
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(dlg.edtCompany[field], char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, dlg.edtCompany[field], Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    };
    type(0, "1234567890AB");
    type(1, QString::fromUtf8("Zoë Bouw en Staal BV"));
    // Twelve characters were typed and nine are kept.
    EXPECT_EQ(dlg.edtCompany[0]->text(), "123456789");
    dlg.btnCancel->click();
    EXPECT_EQ(gUserCompany.sName, "Oud BV");
    EXPECT_EQ(gasFrameLegendText[13], "Oud BV");

    dlg.show();
    EXPECT_EQ(dlg.edtCompany[1]->text(), "Oud BV") << "the edits show the company again";
    type(0, "1234567890AB");
    type(1, QString::fromUtf8("Zoë Bouw en Staal BV"));
    type(2, "J. Jansen");
    type(6, "Nederland");
    type(7, "015 123");
    // Return in the last edit must act as OK.
    QTest::keyClick(dlg.edtCompany[7], Qt::Key_Return);
    EXPECT_EQ(dlg.result(), TfrmDialog::mrOk);
    // Address, postal code and town were not typed again and must keep their old values.
    const TOswUserCompany expected{"123456789", "Zo\xC3\xAB Bouw en Staal BV", "J. Jansen", "Kade 1", "1000 AA",
                                   "Delft",     "Nederland",                "015 123"};
    EXPECT_EQ(gUserCompany, expected);
    // The open project's title block shows the new company; the user's other texts stay.
    EXPECT_EQ(gasFrameLegendText[2], "123456789");
    EXPECT_EQ(gasFrameLegendText[13], "Zo\xC3\xAB Bouw en Staal BV");
    EXPECT_EQ(gasFrameLegendText[6], "015 123");
    EXPECT_EQ(gasFrameLegendText[7], "eigen tekst");
    // The company is a global, so it is emptied to keep it out of later tests.
    gUserCompany = {};
}

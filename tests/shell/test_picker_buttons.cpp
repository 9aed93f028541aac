// The library picker buttons of the project-properties and setup dialogs: the pickers open on the
// edit's text and their choice lands in the edits.
#include "library/base/KvNumFormat.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/OswProgram.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmSetup.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/dialogs/TfrmSelectMaterial.h"
#include "tables/dialogs/TfrmSelectStandardLoading.h"
#include "tables/dialogs/TfrmSelectStandardProfile.h"
#include "tables/libraries/TMaterialDataModule.h"
#include "tables/libraries/TProfileDataModule.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// QString::number writes a point as decimal mark whatever the locale, so the expected texts match
// the edits, which sep keeps on the point too. For example, 7850 with 'f' and 0 gives "7850".
QString Num(double v, char fmt, int prec) { return QString::number(v, fmt, prec); }

// Material and profile libraries in a private base folder, and the program's two pickers.
class PickerButtonsTest : public ::testing::Test {
protected:
    // The order matters: the base folder is set before the libraries are opened, and the pickers
    // are made last, when both module pointers are set and the records are in. A failed ASSERT
    // here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        OswVarSetDefaults();
        OswUnitsStartup();
        ASSERT_TRUE(dir.isValid());
        gsBasisDirectory = dir.path().toStdString();
        MaterialDataModule = &materials;
        ProfileDataModule = &profiles;
        ASSERT_TRUE(materials.LibExists() && materials.LibOpen());
        ASSERT_TRUE(profiles.LibExists() && profiles.LibOpen());
        // Beton becomes row 0 and Staal row 1, both as added and by alphabet; the tests address
        // the grid by these row numbers.
        AddMaterial("Beton", 3.0e7, 2400);
        AddMaterial("Staal", 2.1e8, 7850);
        AddProfile("HE 200 A");
        AddProfile("IPE 300");
        // Adding records leaves the cursor on the last one. Back on the first, a picker that lands
        // on Staal or IPE 300 can only have got there through the edit's text.
        materials.ClientDataSet.first();
        profiles.ClientDataSet.first();
        frmSelectMaterial = new TfrmSelectMaterial;
        frmSelectStandardProfile = new TfrmSelectStandardProfile;
        c.CFrameInit();
    }
    // The pickers go while the modules, members of the fixture, still exist. Deleting a null
    // pointer does nothing, so a test may already have deleted a picker itself, as long as it also
    // cleared the pointer. The globals are cleared because they would otherwise point into a
    // destroyed fixture.
    void TearDown() override
    {
        delete frmSelectMaterial;
        frmSelectMaterial = nullptr;
        delete frmSelectStandardProfile;
        frmSelectStandardProfile = nullptr;
        MaterialDataModule = nullptr;
        ProfileDataModule = nullptr;
    }
    // The values go in as the library holds them; the dialogs show them multiplied by a unit
    // factor, which the tests repeat in their expected texts.
    void AddMaterial(const char* name, double e, double sm)
    {
        auto& ds = materials.ClientDataSet;
        ds.append();
        ds.setValue(u"Name", QString::fromLatin1(name));
        ds.setValue(u"EModulus", e);
        ds.setValue(u"SpecificMass", sm);
        ds.post();
    }
    void AddProfile(const char* name)
    {
        auto& ds = profiles.ClientDataSet;
        ds.append();
        // Profile names are stored encoded, unlike material names, yet the dialogs show the plain
        // name again: "IPE 300" is expected in the edit.
        ds.setValue(u"Name", TProfileDataModule::EnCode(QString::fromLatin1(name)));
        // One value serves for all profiles, as the tests here compare names only.
        ds.setValue(u"A", 1e-3);
        ds.post();
    }
    // Clicks the button; the picker it opens gets the action once it is up.
    static void ClickThrough(QPushButton* button, TfrmDialog* picker, const std::function<void()>& action)
    {
        bool opened = false;
        // The timer has to be set before the click: the click does not return while the modal
        // picker runs its own event loop, and that loop is what fires the timer. The captured
        // locals are still alive then, because this function is waiting in mouseClick.
        QTimer::singleShot(0, picker, [&] {
            opened = picker->isVisible();
            action();
            // An action that did not close the picker would leave the click waiting forever, so
            // the picker is then closed as cancelled.
            if (picker->isVisible())
                picker->done(TfrmDialog::mrCancel);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(opened);
    }

    TDecimalSeparatorGuard sep{'.'};
    // Declared before the modules because members are destroyed in reverse order: the folder and
    // its files are removed only after both libraries are gone.
    QTemporaryDir dir;
    platform::TScriptedMessageBoxes boxes;
    TMaterialDataModule materials;
    TProfileDataModule profiles;
    TConstruction c;
};

}  // namespace

TEST_F(PickerButtonsTest, InfoMaterialButtonFillsTheThreeEdits)
{
    TfrmInfo dlg;
    dlg.mpConstruction = &c;
    dlg.show();
    ASSERT_TRUE(dlg.btnSelectMaterial->isEnabled());
    // The record cursor stands on Beton, so row 1 in the picker below must come from this text.
    dlg.edtMaterialName->setText("Staal");
    ClickThrough(dlg.btnSelectMaterial, frmSelectMaterial, [] {
        EXPECT_EQ(frmSelectMaterial->dbgrdMaterials->currentRow(), 1);  // on the edit's name
        QTest::mouseClick(frmSelectMaterial->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.edtMaterialName->text(), "Staal");
    // With a unit factor of 1 this would be "2.10000000000E+08": eleven decimals, so twelve
    // significant digits.
    EXPECT_EQ(dlg.edtMaterialEMod->text(), Num(2.1e8 * c.GetUnitFactor(6), 'E', 11));
    EXPECT_EQ(dlg.edtMaterialSM->text(), Num(7850 * c.GetUnitFactor(29), 'f', 0));
    EXPECT_FALSE(frmSelectMaterial->bSearchOnName);

    // Another row and Annuleren: the edits stay.
    ClickThrough(dlg.btnSelectMaterial, frmSelectMaterial, [] {
        // Row 0 is Beton; if Cancel passed the row on, the name edit would change from Staal.
        frmSelectMaterial->dbgrdMaterials->setCurrentCell(0, 0);
        QTest::mouseClick(frmSelectMaterial->btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.edtMaterialName->text(), "Staal");

    // OK writes them to the project.
    dlg.OKClick();
    EXPECT_EQ(c.GetDefaultMaterialName(), "Staal");
    // The modulus went through the edit's text and back, so it is compared by ratio. Rounding to
    // twelve significant digits shifts it by at most 5e-12 of its value, which stays inside the
    // 1e-11 allowed.
    EXPECT_NEAR(c.GetDefaultMaterialEMod() / 2.1e8, 1.0, 1e-11);
    EXPECT_DOUBLE_EQ(c.GetDefaultMaterialSpecificMass(), 7850);
}

TEST_F(PickerButtonsTest, SetupProfileAndMaterialButtons)
{
    TfrmSetup dlg;
    dlg.show();
    ASSERT_TRUE(dlg.btnProfile->isEnabled());
    ASSERT_TRUE(dlg.btnMaterial->isEnabled());

    // Differs from the stored name in case and in the space. The cursor stands on HE 200 A and the
    // action only presses OK, so getting "IPE 300" shows that the search ignores both.
    dlg.edtProfile->setText("ipe300");
    ClickThrough(dlg.btnProfile, frmSelectStandardProfile,
                 [] { QTest::mouseClick(frmSelectStandardProfile->btnOK, Qt::LeftButton); });
    EXPECT_EQ(dlg.edtProfile->text(), "IPE 300");

    dlg.edtMaterialName->setText("Beton");
    ClickThrough(dlg.btnMaterial, frmSelectMaterial, [] {
        // A double click on the other row picks that one.
        TLibraryPickGrid* grid = frmSelectMaterial->dbgrdMaterials;
        // The rectangle is in viewport coordinates, and the grid takes its mouse events there, so
        // the clicks go to the viewport and not to the grid itself.
        const QPoint at = grid->visualItemRect(grid->item(1, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        // No OK is pressed: the double click has to accept and close the picker by itself.
        // Otherwise ClickThrough would cancel it and the edit would keep "Beton".
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(dlg.edtMaterialName->text(), "Staal");
    EXPECT_EQ(dlg.edtMaterialEMod->text(), Num(2.1e8 * gUnits.GetUnitFactor(6), 'E', 11));
    EXPECT_EQ(dlg.edtMaterialSM->text(), Num(7850 * gUnits.GetUnitFactor(29), 'f', 0));
    // This dialog writes to the program-wide defaults, where the project-properties dialog writes
    // to its construction.
    dlg.OKClick();
    EXPECT_EQ(gsDefaultProfile, "IPE 300");
    EXPECT_EQ(gsDefaultMaterialName, "Staal");
    EXPECT_DOUBLE_EQ(gdDefaultMaterialSpecificMass, 7850);
}

TEST_F(PickerButtonsTest, ButtonsWaitForThePickers)
{
    // The picker is gone before either dialog is shown. Each button depends on its own picker
    // only, so the profile button stays enabled.
    delete frmSelectMaterial;
    frmSelectMaterial = nullptr;
    TfrmInfo info;
    info.mpConstruction = &c;
    info.show();
    EXPECT_FALSE(info.btnSelectMaterial->isEnabled());
    TfrmSetup setup;
    setup.show();
    EXPECT_FALSE(setup.btnMaterial->isEnabled());
    EXPECT_TRUE(setup.btnProfile->isEnabled());
}

TEST_F(PickerButtonsTest, ProgramCreatesThePickersOnce)
{
    // The fixture's own pickers are removed first, so that the call below has to supply all of
    // them.
    delete frmSelectMaterial;
    delete frmSelectStandardProfile;
    frmSelectMaterial = nullptr;
    frmSelectStandardProfile = nullptr;
    {
        // The inner block ends the owner's life within the test, so that the pointers can be
        // checked afterwards.
        QWidget owner;
        OswCreateSingleInstances(&owner);
        ASSERT_NE(frmSelectMaterial, nullptr);
        ASSERT_NE(frmSelectStandardProfile, nullptr);
        ASSERT_NE(frmSelectStandardLoading, nullptr);
        // Each is made on its first use, once, owned by the owner.
        EXPECT_TRUE(owner.findChildren<QDialog*>().isEmpty());
        // Comparing with nullptr above made no dialog; taking the plain pointer does. That is why
        // the owner had no dialog children until here.
        TfrmSelectMaterial* first = frmSelectMaterial;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->parent(), &owner);
        OswCreateSingleInstances(&owner);
        EXPECT_EQ(frmSelectMaterial, first);
        // One dialog, although three pickers are available: only the material picker has been
        // used, and the second call added none.
        EXPECT_EQ(owner.findChildren<QDialog*>().size(), 1);
    }
    EXPECT_EQ(frmSelectMaterial, nullptr);  // gone with their owner
    EXPECT_EQ(frmSelectStandardLoading, nullptr);
}

// Tests of the library pick dialogs: positioning on the caller's name or modulus, OK and double
// click returning the chosen record, a missing library, the field width and the cleared flags.
#include "library/base/KvNumFormat.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/dialogs/TfrmSelectMaterial.h"
#include "tables/dialogs/TfrmSelectStandardLoading.h"
#include "tables/dialogs/TfrmSelectStandardProfile.h"
#include "tables/libraries/TMaterialDataModule.h"
#include "tables/libraries/TProfileDataModule.h"
#include "tables/libraries/TStandardLoadingDataModule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Libraries in a private base folder, installed as the program's modules, and scripted boxes.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The old base folder is kept for TearDown. The modules are members and exist before this
        // change, so what counts is the folder at the moment a library is looked up or opened.
        savedBase = gsBasisDirectory;
        gsBasisDirectory = dir.path().toStdString();
        MaterialDataModule = &materials;
        ProfileDataModule = &profiles;
        StandardLoadingDataModule = &loadings;
    }
    void TearDown() override
    {
        // The modules are members that die after TearDown, so the globals are cleared while they
        // still exist.
        MaterialDataModule = nullptr;
        ProfileDataModule = nullptr;
        StandardLoadingDataModule = nullptr;
        gsBasisDirectory = savedBase;
    }
    static void Open(TLibraryDataModule& lib)
    {
        // As a fatal assertion only leaves the helper, a test continues after a failed Open with
        // the failure recorded.
        ASSERT_TRUE(lib.LibExists());
        ASSERT_TRUE(lib.LibOpen());
    }
    void AddMaterial(const QString& name, double e, double sm)
    {
        auto& ds = materials.ClientDataSet;
        ds.append();
        ds.setValue(u"Name", name);
        ds.setValue(u"EModulus", e);
        ds.setValue(u"SpecificMass", sm);
        ds.post();
    }
    void AddProfile(const QString& name, double a, double i, double w)
    {
        auto& ds = profiles.ClientDataSet;
        ds.append();
        // The name is stored as its key and the description is made from the readable name, so a
        // test can tell the two forms apart. Area, Ixx and Wxx go in unconverted, in stored units.
        ds.setValue(u"Name", TProfileDataModule::EnCode(name));
        ds.setValue(u"Description", name + QStringLiteral(" beschrijving"));
        ds.setValue(u"A", a);
        ds.setValue(u"Ixx", i);
        ds.setValue(u"Wxx", w);
        ds.post();
    }
    void AddLoading(const QString& name, int type, bool perWidth, double value)
    {
        auto& ds = loadings.ClientDataSet;
        ds.append();
        ds.setValue(u"Name", name);
        // The type is stored as given, without a range check, so a test can put in a type that the
        // picker does not know.
        ds.setValue(u"LoadType", type);
        ds.setValue(u"UsesFieldWidth", perWidth);
        ds.setValue(u"Value", value);
        ds.post();
    }
    // Three materials; index order: "Aluminium", "Hout", "Staal", "Staal S355" (Staal twice in E).
    void FillMaterials()
    {
        Open(materials);
        AddMaterial("Staal", 2.1e8, 7850);
        AddMaterial("Hout", 1.1e7, 500);
        AddMaterial("Aluminium", 7.0e7, 2700);
        // Has the same modulus as Staal but a mass of 7851 instead of 7850, so the mass tells
        // which of the two a search by modulus returned.
        AddMaterial("Staal S355", 2.1e8, 7851);
        // Adding moves the current record, so it is put back on Aluminium, the first in index
        // order; tests rely on that start.
        materials.ClientDataSet.first();
    }
    // Shows a dialog, lets the queued work run, and clicks OK when it is still open.
    static int ShowAndOk(TfrmDialog& dlg)
    {
        dlg.show();
        QApplication::processEvents();
        // A dialog that could not open its library has closed itself by now. The click is then
        // skipped and the result is the one it closed with.
        if (dlg.isVisible())
            QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        return dlg.result();
    }
    static void DoubleClickRow(TLibraryPickGrid& grid, int row)
    {
        grid.setCurrentCell(row, 0);
        // Qt item views take mouse events on their viewport, and visualItemRect gives viewport
        // coordinates, so both clicks go there. A single click precedes the double click, as with
        // a real mouse.
        QWidget* vp = grid.viewport();
        const QPoint at = grid.visualItemRect(grid.item(row, 0)).center();
        QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
    }
    QStringList Errors() const
    {
        QStringList out;
        // The mask keeps only the icon bits, so the buttons of a box do not matter and questions,
        // which have another icon, are left out.
        for (const auto& b : boxes.Shown())
            if ((b.flags & 0xF0) == platform::kMbIconError)
                out << QString::fromStdString(b.text);
        return out;
    }

    TDecimalSeparatorGuard sep{'.'};
    // Constructed before the modules and so destroyed after them; the folder and the library files
    // in it are removed at that point.
    QTemporaryDir dir;
    std::string savedBase;
    platform::TScriptedMessageBoxes boxes;
    TMaterialDataModule materials;
    TProfileDataModule profiles;
    TStandardLoadingDataModule loadings;
};

}  // namespace

TEST_F(PickerTest, MaterialSearchByNameIsExact)
{
    FillMaterials();
    struct TCase {
        const char* name;
        const char* search;
        const char* result;
        double eMod;
    };
    // 123.0 is the modulus of no record. Where it comes back, the failed search left the caller's
    // values alone and did not take 7.0e7 from Aluminium, the current record.
    const TCase cases[] = {
        {"found", "Hout", "Hout", 1.1e7},
        {"trailing blanks ignored by the store", "Hout  ", "Hout", 1.1e7},
        {"other case not found: presets stay", "hout", "hout", 123.0},
        {"leading blank not found", " Hout", " Hout", 123.0},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        // Each case starts on a record that none of them looks for, so a found Hout comes from the
        // search and not from the case before.
        materials.ClientDataSet.first();  // Aluminium
        TfrmSelectMaterial dlg;
        dlg.sMaterialName = t.search;
        dlg.dMaterialEMod = 123.0;
        dlg.bSearchOnName = true;
        EXPECT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
        EXPECT_EQ(dlg.sMaterialName, QString::fromLatin1(t.result));
        EXPECT_DOUBLE_EQ(dlg.dMaterialEMod, t.eMod);
    }
}

TEST_F(PickerTest, MaterialSearchByModulusEndsOnFirstMatchOrFirstRecord)
{
    FillMaterials();
    TfrmSelectMaterial dlg;
    dlg.dMaterialEMod = 2.1e8 + 5e-9;
    dlg.bSearchOnEMod = true;
    // Starts on Staal S355, which has the wanted modulus too. A search that began at the current
    // record would stop there and return 7851; the expected 7850 shows that it begins at the first
    // record.
    materials.ClientDataSet.last();
    ASSERT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
    EXPECT_EQ(dlg.sMaterialName, "Staal");  // the first of two equal moduli in index order
    EXPECT_DOUBLE_EQ(dlg.dMaterialSpecificMass, 7850);
    EXPECT_EQ(dlg.dbgrdMaterials->currentRow(), 2);

    // No modulus is near 5.0, so the search ends on the first record and all three fields are
    // replaced by those of Aluminium. The flag has to be set again because each use of the dialog
    // clears it.
    dlg.dMaterialEMod = 5.0;
    dlg.bSearchOnEMod = true;
    ASSERT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
    EXPECT_EQ(dlg.sMaterialName, "Aluminium");
    EXPECT_DOUBLE_EQ(dlg.dMaterialEMod, 7.0e7);
    EXPECT_DOUBLE_EQ(dlg.dMaterialSpecificMass, 2700);
}

TEST_F(PickerTest, MaterialPicksTheClickedRowAndClearsItsFlags)
{
    FillMaterials();
    TfrmSelectMaterial dlg;
    dlg.sMaterialName = "Aluminium";
    dlg.bSearchOnName = true;
    dlg.bSearchOnEMod = true;
    dlg.show();
    QApplication::processEvents();
    ASSERT_EQ(dlg.dbgrdMaterials->rowCount(), 4);
    EXPECT_EQ(dlg.dbgrdMaterials->item(3, 0)->text(), "Staal S355");
    // Row 1 is Hout, while the search had put the dialog on Aluminium in row 0. The values
    // returned must therefore follow the click and not the preset name.
    DoubleClickRow(*dlg.dbgrdMaterials, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), TfrmDialog::mrOk);
    EXPECT_EQ(dlg.sMaterialName, "Hout");
    EXPECT_DOUBLE_EQ(dlg.dMaterialEMod, 1.1e7);
    EXPECT_DOUBLE_EQ(dlg.dMaterialSpecificMass, 500);
    EXPECT_FALSE(dlg.bSearchOnName);
    EXPECT_FALSE(dlg.bSearchOnEMod);

    // Cancel clears them as well; a later use that finds nothing keeps what the fields held.
    dlg.bSearchOnName = true;
    dlg.show();
    QApplication::processEvents();
    // Hout was found again on this showing; Cancel must leave the fields as they were and still
    // clear the flag.
    QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), TfrmDialog::mrCancel);
    EXPECT_FALSE(dlg.bSearchOnName);
    EXPECT_EQ(dlg.sMaterialName, "Hout");
}

TEST_F(PickerTest, FirstUseKeepsThePresetNameAndTakesTheRestFromTheCurrentRecord)
{
    FillMaterials();  // current: Aluminium
    TfrmSelectMaterial dlg;
    dlg.sMaterialName = "Koper";
    dlg.bSearchOnName = true;
    ASSERT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
    // The caller set only the name, so that stays, while modulus and mass come from the current
    // record, Aluminium. In the exact name test the modulus was set too, and there it is kept.
    EXPECT_EQ(dlg.sMaterialName, "Koper");
    EXPECT_DOUBLE_EQ(dlg.dMaterialEMod, 7.0e7);
    EXPECT_DOUBLE_EQ(dlg.dMaterialSpecificMass, 2700);
}

TEST_F(PickerTest, MissingLibraryShowsItsMessageAndCancels)
{
    struct TCase {
        const char* name;
        // A factory and not a finished dialog, so each picker is built inside the loop, after the
        // boxes are cleared and the answer is ready.
        std::function<TfrmDialog*()> make;
        const char* message;
    };
    const TCase cases[] = {
        {"material", [] { return new TfrmSelectMaterial; }, "Kan materialenbestand niet openen"},
        {"profile", [] { return new TfrmSelectStandardProfile; }, "Kan profielenbestand niet openen"},
        {"loading", [] { return new TfrmSelectStandardLoading; }, "Kan belastingenbestand niet openen"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        // Drops the boxes of the case before; otherwise its error would still be in the list and
        // the comparison with exactly one message would fail.
        boxes.Clear();
        boxes.Answer(platform::kIdNo);  // do not create the file
        std::unique_ptr<TfrmDialog> dlg(t.make());
        // ShowAndOk is not used here, because the dialog has to close by itself, without any
        // click.
        dlg->show();
        QApplication::processEvents();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), TfrmDialog::mrCancel);
        EXPECT_EQ(Errors(), QStringList{QString::fromUtf8(t.message)});
    }
}

TEST_F(PickerTest, LibraryCreatedOnTheSpotStaysClosedAndEmpty)
{
    TfrmSelectMaterial dlg;
    dlg.sMaterialName = "Staal";
    dlg.bSearchOnName = true;
    boxes.Answer(platform::kIdYes);
    EXPECT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
    EXPECT_TRUE(QFile::exists(dir.filePath("OswMtNL.xml")));
    // Answering Yes makes the file but does not open the library. The picker then shows an empty
    // grid, reports no error, and OK returns the preset name.
    EXPECT_FALSE(materials.LibIsOpen());
    EXPECT_EQ(dlg.dbgrdMaterials->rowCount(), 0);
    EXPECT_EQ(dlg.sMaterialName, "Staal");
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(PickerTest, ProfileFoundByKeyReturnsTheDisplayForm)
{
    Open(profiles);
    AddProfile("HE 200 A", 53.8e-4, 3692e-8, 389e-6);
    // Has the same area as HE 200 A, so the area cannot show which profile was found; the name,
    // Ixx and Wxx can.
    AddProfile("IPE 300", 53.8e-4, 8356e-8, 557e-6);
    TfrmSelectStandardProfile dlg;
    for (const char* typed : {"ipe300", "IPE 300", "i p e 3 0 0"}) {
        SCOPED_TRACE(typed);
        // Goes back to HE 200 A, so each spelling has to move to the other record. All three
        // spellings lead to the key of IPE 300.
        profiles.ClientDataSet.first();
        dlg.SetProfileName(QString::fromLatin1(typed));
        ASSERT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
        EXPECT_EQ(dlg.ProfileName(), "IPE 300");
        EXPECT_EQ(dlg.ProfileDescription(), "IPE 300 beschrijving");
        EXPECT_DOUBLE_EQ(dlg.ProfileA(), 53.8e-4);
        EXPECT_DOUBLE_EQ(dlg.ProfileI(), 8356e-8);
        EXPECT_DOUBLE_EQ(dlg.ProfileW(), 557e-6);
        EXPECT_EQ(dlg.dbgrdProfiles->item(1, 0)->text(), "IPE 300");  // the grid shows display names
    }
    // Even when the found record was already current.
    dlg.SetProfileName("ipe300");
    ASSERT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
    EXPECT_EQ(dlg.ProfileName(), "IPE 300");
}

TEST_F(PickerTest, StandardLoadingFieldWidthAndInformation)
{
    TConstruction c;
    c.CFrameInit();
    TOswUnits units = c.GetUnits();
    units.SetUnit(28, "cm");
    // units is a copy, so the change to cm counts only once it is handed back to the construction.
    // With a factor of 100, a width of 2.5 m is shown as 250.00.
    c.SetUnits(units);
    ASSERT_DOUBLE_EQ(c.GetUnitFactor(28), 100.0);
    TConstruction* savedModel = gpConstruction;
    // The picker takes its units from the global construction, which is a local of this test for
    // now; the old pointer is put back at the end, before c is destroyed.
    gpConstruction = &c;

    Open(loadings);
    AddLoading("Sneeuw", 7, true, 0.7);
    // Type 42 has no name in the picker, which must show "Onbekend" and not fail. Its flag is off,
    // so the width edit is hidden as well.
    AddLoading("Vreemd", 42, false, 2.5);
    TfrmSelectStandardLoading dlg;
    dlg.sStandardLoadingName = "Sneeuw";
    dlg.bSearchOnName = true;
    // A width of zero counts as not given: the edit then starts at 1 m.
    dlg.dFieldWidth = 0.0;
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.edtFieldWidth->text(), "100.00");  // 1 m in cm
    EXPECT_TRUE(dlg.edtFieldWidth->isVisibleTo(&dlg));
    const QStringList info = dlg.memInfo->toPlainText().split('\n');
    ASSERT_EQ(info.size(), 3);
    EXPECT_EQ(info[0], "Type: qyL/xL");
    EXPECT_EQ(info[1], "Belasting vermenigvuldigen met veldlengte");
    dlg.edtFieldWidth->setText("250");
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), TfrmDialog::mrOk);
    EXPECT_EQ(dlg.sStandardLoadingName, "Sneeuw");
    EXPECT_EQ(dlg.nStandardLoadingLoadType, 7);
    EXPECT_DOUBLE_EQ(dlg.dStandardLoadingValue, 0.7);
    EXPECT_TRUE(dlg.bUsesFieldWidth);
    // The text 250 is in cm and is read when OK is clicked: 250 / 100 = 2.5 m.
    EXPECT_DOUBLE_EQ(dlg.dFieldWidth, 2.5);
    EXPECT_FALSE(dlg.bSearchOnName);

    dlg.sStandardLoadingName = "Vreemd";
    dlg.bSearchOnName = true;
    dlg.show();
    QApplication::processEvents();
    // The same dialog is used again, so the 2.5 m from the first pick is still in dFieldWidth and
    // comes back as 250.00.
    EXPECT_EQ(dlg.edtFieldWidth->text(), "250.00");
    EXPECT_FALSE(dlg.edtFieldWidth->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.memInfo->toPlainText(),
              "Type: Onbekend\nVeldlengte wordt niet gebruikt\nBelasting: 2.50 ");
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_FALSE(dlg.bUsesFieldWidth);
    EXPECT_DOUBLE_EQ(dlg.dFieldWidth, 2.5);  // taken from the hidden edit too
    gpConstruction = savedModel;
}

// The pickers show the longest names of their library whole.
TEST_F(PickerTest, LongNamesShowWhole)
{
    Open(materials);
    const QString material = QStringLiteral("Gewapend beton C30/37 klasse 4");  // 30, the field's length
    AddMaterial(material, 3.3e7, 2500);
    Open(loadings);
    const QString loading = QStringLiteral("Verkeersbelasting parkeergarage voor personenauto's tot 2500 kg, gelijkmatig");
    AddLoading(loading, 7, false, 2.0);
    TfrmSelectMaterial materialPicker;
    TfrmSelectStandardLoading loadingPicker;
    const std::pair<TfrmDialog*, QString> cases[] = {{&materialPicker, material}, {&loadingPicker, loading}};
    for (const auto& [dlg, name] : cases) {
        SCOPED_TRACE(name.toStdString());
        dlg->show();
        QApplication::processEvents();
        // The grids have different member names in the two dialogs, so the grid is looked up by
        // its type.
        auto* grid = dlg->findChild<TLibraryPickGrid*>();
        ASSERT_NE(grid, nullptr);
        const QRect cell = grid->visualItemRect(grid->item(0, 0));
        EXPECT_GE(cell.width(), grid->fontMetrics().horizontalAdvance(name) + 8);
        // The name must fit in the cell, and the cell in the viewport; a column that is wide
        // enough but runs out of view would still hide part of the name.
        EXPECT_LE(cell.right(), grid->viewport()->width());
        EXPECT_GE(cell.left(), 0);
        QTest::mouseClick(dlg->btnCancel, Qt::LeftButton);
    }
}

// A letter typed in the name grid moves no record: OK returns the record the dialog showed.
TEST_F(PickerTest, TypedLettersDoNotMoveTheRecord)
{
    FillMaterials();
    TfrmSelectMaterial dlg;
    dlg.sMaterialName = "Hout";
    dlg.bSearchOnName = true;
    dlg.show();
    // Qt gives a widget the keyboard focus only in the active window, so the dialog is made active
    // before setFocus.
    QApplication::setActiveWindow(&dlg);
    QApplication::processEvents();
    dlg.dbgrdMaterials->setFocus();
    // The usual keyboard search of a Qt item view would jump to Staal, row 2, on the "s". The grid
    // must stay on Hout, row 1.
    QTest::keyClicks(dlg.dbgrdMaterials, QStringLiteral("sa"));
    QApplication::processEvents();
    EXPECT_EQ(dlg.dbgrdMaterials->currentRow(), 1);
    // The dialog is already visible, so showing it again changes nothing and this only clicks OK.
    EXPECT_EQ(ShowAndOk(dlg), TfrmDialog::mrOk);
    EXPECT_EQ(dlg.sMaterialName, "Hout");
}

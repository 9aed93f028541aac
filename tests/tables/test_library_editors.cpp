// Tests of the library editors: adding, renaming and deleting records with and without the user
// right, the name checks and their questions, and what reaches the library file.
#include "tables/LibraryTestFolder.h"
#include "library/base/KvNumFormat.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswVar.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/editors/TfrmMaterials.h"
#include "tables/editors/TfrmProfiles.h"
#include "tables/editors/TfrmStandardLoadings.h"
#include "tables/libraries/TMaterialDataModule.h"
#include "tables/libraries/TProfileDataModule.h"
#include "tables/libraries/TStandardLoadingDataModule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Fixture for the editors. It owns one module of each library and installs them in the global
// pointers, through which an editor built without arguments finds its data. No library is open at
// the start; each test opens what it needs.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // folder that could not be made.
        ASSERT_TRUE(folder.IsValid());
        MaterialDataModule = materials.get();
        ProfileDataModule = profiles.get();
        StandardLoadingDataModule = loadings.get();
    }
    void TearDown() override
    {
        // The modules are destroyed only with the fixture, after TearDown, so the globals are
        // cleared first and never point at a destroyed module.
        MaterialDataModule = nullptr;
        ProfileDataModule = nullptr;
        StandardLoadingDataModule = nullptr;
    }
    static void Open(TLibraryDataModule& lib)
    {
        // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(lib.LibExists());
        ASSERT_TRUE(lib.LibOpen());
    }
    void AddMaterial(const QString& name, double e, double sm)
    {
        // Writes straight into the dataset, past the editor and its name checks. The numbers are
        // therefore in stored units, not in the display units that the edits use.
        auto& ds = materials->ClientDataSet;
        ds.append();
        ds.setValue(u"Name", name);
        ds.setValue(u"EModulus", e);
        ds.setValue(u"SpecificMass", sm);
        ds.post();
    }
    // The library as a program started afterwards reads it from its file.
    template <class T>
    static std::unique_ptr<T> Restart(std::unique_ptr<T>& lib)
    {
        // The first module is closed before the second opens the same file, so checks on the
        // result see what was written and not the old buffer. The new module is not installed in
        // the global pointer.
        EXPECT_TRUE(lib->LibClose());
        auto again = std::make_unique<T>();
        EXPECT_TRUE(again->LibOpen());
        return again;
    }
    static QStringList Names(platform::DataSet& ds)
    {
        QStringList out;
        // Record numbers start at 1 while grid rows start at 0, so record 3 is row 2 for
        // SelectRow.
        for (int r = 1; r <= ds.recordCount(); ++r)
            out << ds.valueAt(r, u"Name").toString();
        return out;
    }
    static void SelectRow(TLibraryEditor& ed, int row)
    {
        ed.dbgrdLibrary->setCurrentCell(row, 0);
    }
    static void TypeName(TLibraryEditor& ed, const QString& name)
    {
        // The old name is cleared first, because key clicks would only add to it. Return is what
        // sets off the name check; with an empty name it is the only key sent.
        ed.edtName->clear();
        QTest::keyClicks(ed.edtName, name);
        QTest::keyClick(ed.edtName, Qt::Key_Return);
    }
    static void Show(QDialog& ed)
    {
        // Shown without exec, so the test keeps control. The round of events lets work that the
        // editor queued on showing run before the first check.
        ed.show();
        QApplication::processEvents();
    }

    TDecimalSeparatorGuard sep{'.'};
    // Declared before the modules, so it is constructed first and destroyed after them; the folder
    // outlives every module that has a file in it.
    TLibraryTestFolder folder;
    // Answers are scripted before the action that raises the question, since the box comes up
    // inside that call.
    platform::TScriptedMessageBoxes boxes;
    std::unique_ptr<TMaterialDataModule> materials = std::make_unique<TMaterialDataModule>();
    std::unique_ptr<TProfileDataModule> profiles = std::make_unique<TProfileDataModule>();
    std::unique_ptr<TStandardLoadingDataModule> loadings = std::make_unique<TStandardLoadingDataModule>();
};

}  // namespace

TEST_F(EditorTest, MaterialsAreAddedRenamedAndDeletedAndReachTheFile)
{
    Open(*materials);
    AddMaterial("Staal", 2.1e8, 7850);
    AddMaterial("Hout", 1.1e7, 500);
    materials->ClientDataSet.first();  // Hout
    TfrmMaterials ed;
    Show(ed);
    EXPECT_EQ(ed.lblCount->text(), QStringLiteral("Aantal = 2"));
    EXPECT_EQ(ed.edtName->text(), QStringLiteral("Hout"));

    // Add copies the current record's values; the second press does nothing.
    ed.btnAdd->click();
    ed.btnAdd->click();
    EXPECT_TRUE(ed.Adding());
    // The blanks around the name are dropped: the file holds "Beton" at the end. Return also
    // finishes the adding.
    TypeName(ed, QStringLiteral("  Beton "));
    EXPECT_FALSE(ed.Adding());
    EXPECT_EQ(ed.lblCount->text(), QStringLiteral("Aantal = 3"));
    ed.edtE->setText(QStringLiteral("3E7"));
    // setText sends no key or focus event, so the accept method is called directly to take the
    // text into the record.
    ed.AcceptE();

    // Rename Staal (row 3) to a name another record holds: refused, No keeps the old name.
    SelectRow(ed, 2);
    boxes.Answer(platform::kIdNo);
    TypeName(ed, QStringLiteral("Hout"));
    EXPECT_EQ(boxes.Last().text,
              "Naam is al in gebruik.Opnieuw proberen ? (Als u nee kiest, wordt de oude naam gebruikt)");
    EXPECT_EQ(ed.edtName->text(), QStringLiteral("Staal"));
    // The new name still sorts after Beton and Hout, so the record stays in row 2, where the next
    // line looks for it.
    TypeName(ed, QStringLiteral("Staal S235"));
    EXPECT_EQ(ed.dbgrdLibrary->item(2, 0)->text(), QStringLiteral("Staal S235"));

    SelectRow(ed, 1);  // Hout
    ed.btnDelete->click();
    ed.btnOK->click();
    EXPECT_EQ(ed.result(), 1);

    auto again = Restart(materials);
    platform::DataSet& ds = again->ClientDataSet;
    EXPECT_EQ(Names(ds), (QStringList{"Beton", "Staal S235"}));
    ASSERT_TRUE(ds.findKey(QStringLiteral("Beton")));
    // The edit takes display units and the file keeps stored ones, hence the division by the unit
    // factor. The 500 below was never typed: Add copied it from Hout, the current record at that
    // moment.
    EXPECT_DOUBLE_EQ(ds.asFloat(u"EModulus"), 3e7 / gUnits.GetUnitFactor(6));
    EXPECT_DOUBLE_EQ(ds.asFloat(u"SpecificMass"), 500);
    ASSERT_TRUE(ds.findKey(QStringLiteral("Staal S235")));
    EXPECT_DOUBLE_EQ(ds.asFloat(u"EModulus"), 2.1e8);
}

TEST_F(EditorTest, WithoutTheRightTheEditorOnlyBrowses)
{
    Open(*materials);
    AddMaterial("Staal", 2.1e8, 7850);
    // Closing puts the record in the file while the right is still there. The bytes read next are
    // the reference for the comparison after the editor has been used.
    ASSERT_TRUE(materials->LibClose());
    QFile file(materials->GetTableFilename());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(materials->LibOpen());

    // Starts from a full mask and takes out one right, so the result can only come from that
    // right. It is set before the editor is built.
    gUserRights = WithUserRight(0xFFFF, urEditMaterials, false);
    TfrmMaterials ed;
    Show(ed);
    EXPECT_TRUE(ed.btnAdd->isHidden());
    EXPECT_TRUE(ed.btnDelete->isHidden());
    EXPECT_FALSE(ed.edtName->isEnabled());
    EXPECT_FALSE(ed.edtE->isEnabled());
    ed.edtE->setText(QStringLiteral("1"));
    ed.AcceptE();  // the buffer changes, but the module writes nothing back
    ed.btnOK->click();

    auto again = Restart(materials);
    EXPECT_DOUBLE_EQ(again->ClientDataSet.asFloat(u"EModulus"), 2.1e8);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the bytes is stricter than comparing the modulus: even a rewrite with equal values
    // but another layout would fail.
    EXPECT_EQ(file.readAll(), before);

    // The same for a profile.
    Open(*profiles);
    profiles->ClientDataSet.append();
    profiles->ClientDataSet.setValue(u"Name", TProfileDataModule::EnCode("IPE 300"));
    profiles->ClientDataSet.setValue(u"A", 0.005);
    profiles->ClientDataSet.post();
    // Built from 0xFFFF again and not from the current mask, so the material right withdrawn above
    // does not stay withdrawn.
    gUserRights = WithUserRight(0xFFFF, urEditProfiles, false);
    TfrmProfiles profileEditor;
    Show(profileEditor);
    EXPECT_TRUE(profileEditor.btnAdd->isHidden());
    EXPECT_FALSE(profileEditor.edtA->isEnabled());
    profileEditor.edtA->setText(QStringLiteral("1"));
    profileEditor.AcceptA();
    profileEditor.btnOK->click();
    auto profilesAgain = Restart(profiles);
    EXPECT_DOUBLE_EQ(profilesAgain->ClientDataSet.asFloat(u"A"), 0.005);
}

TEST_F(EditorTest, ProfilesAreStoredUnderTheirKey)
{
    Open(*profiles);
    TfrmProfiles ed;
    Show(ed);
    EXPECT_EQ(ed.lblCount->text(), QStringLiteral("Aantal = 0"));
    // Without a record there is nothing to delete or edit, so both are off until a profile is
    // added.
    EXPECT_FALSE(ed.btnDelete->isEnabled());
    EXPECT_FALSE(ed.gbValues->isEnabled());

    ed.btnAdd->click();
    TypeName(ed, QStringLiteral("kx 120 b"));
    // The edit shows the display form of the name. "kx 120 b", "KX120B" and "KX 120 B" all lead to
    // one key, which is why the second is refused below and the third finds the record after the
    // restart.
    EXPECT_EQ(ed.edtName->text(), QStringLiteral("KX 120B"));
    ed.edtA->setText(QStringLiteral("5E-3"));
    ed.AcceptA();
    ed.edtDescription->setText(QStringLiteral("Kokerprofiel"));
    QTest::keyClick(ed.edtDescription, Qt::Key_Return);

    // Another form of the same key is refused while adding; No adds nothing.
    ed.btnAdd->click();
    boxes.Answer(platform::kIdNo);
    TypeName(ed, QStringLiteral("KX120B"));
    EXPECT_EQ(boxes.Last().text,
              "Naam is al in gebruik.Opnieuw proberen ? (Als u nee kiest, wordt er geen profiel toegevoegd)");
    EXPECT_FALSE(ed.Adding());
    EXPECT_EQ(profiles->GetCount(), 1);
    // An empty name is refused; Yes keeps the focus in the name edit.
    ed.btnAdd->click();
    boxes.Answer(platform::kIdYes);
    TypeName(ed, QStringLiteral("   "));
    // rfind with position 0 tests whether the text starts with this sentence; the question after
    // it is left open.
    EXPECT_EQ(boxes.Last().text.rfind("Naam moet ingevuld worden.", 0), 0u);
    EXPECT_TRUE(ed.Adding());
    boxes.Answer(platform::kIdNo);
    // The adding was still going on after Yes. This empty name is refused as well, and No now ends
    // the adding, so the count stays 1.
    TypeName(ed, QStringLiteral(""));
    ed.btnOK->click();

    auto again = Restart(profiles);
    TProfile p;
    ASSERT_TRUE(again->GetProfile(QStringLiteral("KX 120 B"), p));
    EXPECT_EQ(p.sDescription, "Kokerprofiel");
    EXPECT_DOUBLE_EQ(p.dA, 5e-3 / gUnits.GetUnitFactor(7));
    EXPECT_EQ(again->GetCount(), 1);
}

TEST_F(EditorTest, StandardLoadingTypeFlagAndValueAreKept)
{
    Open(*loadings);
    TfrmStandardLoadings ed;
    Show(ed);
    ed.btnAdd->click();
    TypeName(ed, QStringLiteral("Sneeuw"));
    ed.cbLoadType->setCurrentIndex(8);
    ed.AcceptLoadType();
    ed.dbcbUsesFieldWidth->click();
    ed.edtValue->setText(QStringLiteral("-0.75"));
    ed.AcceptValue();
    // Deleting the last record empties the list.
    ed.btnOK->click();
    auto again = Restart(loadings);
    ASSERT_TRUE(again->ClientDataSet.findKey(QStringLiteral("Sneeuw")));
    // The list index starts at 0 and the stored type at 1, so index 8 is kept as 9.
    EXPECT_EQ(again->ClientDataSet.asInteger(u"LoadType"), 9);
    EXPECT_TRUE(again->ClientDataSet.asBoolean(u"UsesFieldWidth"));
    EXPECT_DOUBLE_EQ(again->ClientDataSet.asFloat(u"Value"), -0.75);

    // The second editor has to work on the reopened module, so the global is pointed at it before
    // the editor is built.
    StandardLoadingDataModule = again.get();
    TfrmStandardLoadings second;
    Show(second);
    second.btnDelete->click();
    EXPECT_EQ(second.lblCount->text(), QStringLiteral("Aantal = 0"));
    EXPECT_FALSE(second.btnDelete->isEnabled());
    EXPECT_FALSE(second.gbValues->isEnabled());
    second.btnOK->click();
    // The reopened module ends with the test body, before TearDown, so the global goes back to the
    // fixture's module here.
    StandardLoadingDataModule = loadings.get();
}

TEST_F(EditorTest, MissingOrDamagedLibraryFileIsRefused)
{
    // Missing, not created: the message, and the editor closes itself.
    boxes.Answer(platform::kIdNo);
    TfrmMaterials ed;
    Show(ed);
    // Show has already run one round of events; this one lets whatever that round queued run
    // before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(ed.Failed());
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(boxes.Last().text, "Kan materialenbestand niet openen");

    // Damaged: the module refuses it with its message; the editor changes nothing.
    QFile file(materials->GetTableFilename());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text stops inside a FIELD tag, so it is not well-formed XML and cannot be read as a
    // library.
    file.write("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD");
    file.close();
    boxes.Clear();
    EXPECT_FALSE(materials->LibOpen());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_NE(boxes.Last().text.find("kan niet gelezen of geschreven worden"), std::string::npos);
    TfrmMaterials again;
    Show(again);
    EXPECT_FALSE(again.btnAdd->isEnabled());
    EXPECT_FALSE(again.gbValues->isEnabled());
    again.btnOK->click();
    EXPECT_TRUE(materials->LibClose());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Neither the editor's OK nor LibClose may write over a file that could not be read; an empty
    // library saved here would wipe out its contents.
    EXPECT_EQ(file.readAll(), QByteArray("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD"));
}

// Editor of the material library.
#include "tables/editors/TfrmMaterials.h"

#include "library/gui/TVekNumEdit.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/libraries/TMaterialDataModule.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// Fits the shared library editor to materials, with one edit for the modulus of elasticity and one
// for the specific mass. The module's buffer holds values in internal units: showing multiplies by
// the unit factor and accepting divides by the same factor. The accept handlers change only the
// buffer and mark it as changed. When a record is added, the base class has the buffer's values
// saved before the append and written back after it.
TSingleInstance<TfrmMaterials> frmMaterials;

namespace {
// These numbers select both the factor and the label, so the value shown, the value read back and
// the unit text agree.
constexpr int kQuantityE = 6;
constexpr int kQuantitySw = 29;
}  // namespace

TfrmMaterials::TfrmMaterials(QWidget* parent) : TLibraryEditor(parent)
{
    setObjectName(QStringLiteral("frmMaterials"));
    setWindowTitle(QStringLiteral("Materialenbestand bijwerken"));
    dbgrdLibrary->SetColumnTitle(QStringLiteral("Materiaal naam"));
    gbValues->setTitle(QStringLiteral("Materiaal waarden"));
    SetHelpContext(kHelpContext);
    edtE = NumberEdit("edtE", AsExpo, 8, 2, 1e-30, 1e30, static_cast<void (TLibraryEditor::*)()>(&TfrmMaterials::AcceptE));
    edtSw = NumberEdit("edtSw", AsFixed, 8, 2, 1e-30, 1e30,
                       static_cast<void (TLibraryEditor::*)()>(&TfrmMaterials::AcceptSw));
    lblUnitE = new QLabel(gbValues);
    lblUnitSw = new QLabel(gbValues);
    AddValueRow(new QLabel(QStringLiteral("E-Modulus:"), gbValues), edtE, lblUnitE);
    AddValueRow(new QLabel(QStringLiteral("Soortelijke massa:"), gbValues), edtSw, lblUnitSw);
}

TLibraryDataModule* TfrmMaterials::Library() const { return MaterialDataModule; }

QWidget* TfrmMaterials::FocusAfterName() const { return edtE; }

QString TfrmMaterials::NotOpenMessage() const { return QStringLiteral("Kan materialenbestand niet openen"); }

QString TfrmMaterials::AddAbandonQuestion() const
{
    return QStringLiteral("Opnieuw proberen ? (Als u nee kiest, wordt er geen materiaal toegevoegd)");
}

// Uses the module without a null test, because AcceptName calls it only after finding the library
// open.
QString TfrmMaterials::BufferName() const { return MaterialDataModule->MaterialName(); }

void TfrmMaterials::SetBufferName(const QString& name) { MaterialDataModule->SetMaterialName(name); }

void TfrmMaterials::SetBufferChanged() { MaterialDataModule->SetMaterialChanged(true); }

void TfrmMaterials::SetUnitLabels()
{
    lblUnitE->setText(UnitName(kQuantityE));
    lblUnitSw->setText(UnitName(kQuantitySw));
}

void TfrmMaterials::EnableEditing(bool enabled)
{
    // The name edit is not included here, as the base class enables it itself.
    edtE->setEnabled(enabled);
    edtSw->setEnabled(enabled);
}

void TfrmMaterials::RefreshValues()
{
    const platform::DataSet& ds = MaterialDataModule->ClientDataSet;
    ShowNumber(edtE, ds.asFloat(u"EModulus"), UnitFactor(kQuantityE));
    ShowNumber(edtSw, ds.asFloat(u"SpecificMass"), UnitFactor(kQuantitySw));
}

void TfrmMaterials::AcceptE()
{
    // With a unit factor of 1000, a typed 210 is stored as 0.21, and ShowNumber turns it back into
    // 210.
    MaterialDataModule->SetMaterialE(EditNumber(edtE) / UnitFactor(kQuantityE));
    SetBufferChanged();
}

void TfrmMaterials::AcceptSw()
{
    MaterialDataModule->SetMaterialSW(EditNumber(edtSw) / UnitFactor(kQuantitySw));
    SetBufferChanged();
}

void TfrmMaterials::KeepValues()
{
    // Read from the buffer and not from the edits, so the values are already in internal units and
    // need no factor.
    FKeptE = MaterialDataModule->MaterialE();
    FKeptSw = MaterialDataModule->MaterialSM();
}

void TfrmMaterials::WriteKeptValues()
{
    // Runs between the append and the post in AcceptName, so these values are stored together with
    // the new name.
    MaterialDataModule->ClientDataSet.setValue(u"EModulus", FKeptE);
    MaterialDataModule->ClientDataSet.setValue(u"SpecificMass", FKeptSw);
    MaterialDataModule->SetMaterialE(FKeptE);
    MaterialDataModule->SetMaterialSW(FKeptSw);
}

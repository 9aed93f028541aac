// Editor of the standard-loading library.
#include "tables/editors/TfrmStandardLoadings.h"

#include "library/gui/TVekNumEdit.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "model/TConstruction.h"
#include "platform/core/DataSet.h"
#include "tables/libraries/TStandardLoadingDataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

TSingleInstance<TfrmStandardLoadings> frmStandardLoadings;

TfrmStandardLoadings::TfrmStandardLoadings(QWidget* parent) : TLibraryEditor(parent)
{
    setObjectName(QStringLiteral("frmStandardLoadings"));
    setWindowTitle(QStringLiteral("Belastingen bestand bijwerken"));
    dbgrdLibrary->SetColumnTitle(QStringLiteral("Belasting naam"));
    gbValues->setTitle(QStringLiteral("Belasting waarden"));
    lblName->setText(QStringLiteral("&Naam:"));
    SetHelpContext(kHelpContext);
    cbLoadType = new QComboBox(gbValues);
    cbLoadType->setObjectName(QStringLiteral("cbLoadType"));
    dbcbUsesFieldWidth = new QCheckBox(QStringLiteral("&Gebruik veldlengte"), gbValues);
    dbcbUsesFieldWidth->setObjectName(QStringLiteral("dbcbUsesFieldWidth"));
    // The cast turns a pointer to a method of this class into one of the base class, the type
    // NumberEdit takes. It is valid as long as the pointer is called on an object that really is a
    // TfrmStandardLoadings, as this one is.
    edtValue = NumberEdit("edtValue", AsFixed, 12, 2, -1e30, 1e30,
                          static_cast<void (TLibraryEditor::*)()>(&TfrmStandardLoadings::AcceptValue));
    lblUnitValue = new QLabel(gbValues);
    AddValueRow(new QLabel(QStringLiteral("&Type:"), gbValues), cbLoadType);
    AddValueRow(new QLabel(QString(), gbValues), dbcbUsesFieldWidth);
    AddValueRow(new QLabel(QStringLiteral("&Belasting:"), gbValues), edtValue, lblUnitValue);
    InitLoadTypeComboBox();
    // Qt emits activated and clicked for user actions and not for setCurrentIndex or setChecked.
    // Filling the controls from a record therefore doesn't mark the buffer as changed.
    connect(cbLoadType, &QComboBox::activated, this, &TfrmStandardLoadings::AcceptLoadType);
    connect(dbcbUsesFieldWidth, &QCheckBox::clicked, this, &TfrmStandardLoadings::dbcbUsesFieldWidthClick);
}

void TfrmStandardLoadings::InitLoadTypeComboBox()
{
    cbLoadType->clear();
    // The items go in as types 1 to 11 without gaps, because the index helpers convert by adding
    // or subtracting one. Leaving a type out would shift the ones after it.
    for (int type = 1; type <= 11; ++type)
        cbLoadType->addItem(TStandardLoadingDataModule::LoadTypeText(type));
    cbLoadType->setCurrentIndex(0);
}

TLibraryDataModule* TfrmStandardLoadings::Library() const { return StandardLoadingDataModule; }

QString TfrmStandardLoadings::NotOpenMessage() const { return QStringLiteral("Kan belastingenbestand niet openen"); }

QString TfrmStandardLoadings::AddAbandonQuestion() const
{
    return QStringLiteral("Opnieuw proberen ? (Als u nee kiest, wordt er geen belasting toegevoegd)");
}

QString TfrmStandardLoadings::BufferName() const { return StandardLoadingDataModule->LoadName(); }

void TfrmStandardLoadings::SetBufferName(const QString& name) { StandardLoadingDataModule->SetLoadName(name); }

void TfrmStandardLoadings::SetBufferChanged() { StandardLoadingDataModule->SetChanged(true); }

// The unit of the value depends on both the field-width box and the load type, so both controls
// must be up to date before this is asked. It returns -1 when there is no construction to take
// units from.
int TfrmStandardLoadings::ValueQuantity() const
{
    if (!gpConstruction)
        return -1;
    return gpConstruction->GetUnitIndexMemberLoad(dbcbUsesFieldWidth->isChecked(),
                                                  LoadTypeNumberFromCBIndex(cbLoadType->currentIndex()));
}

double TfrmStandardLoadings::ValueUnitFactor() const { return UnitFactor(ValueQuantity()); }

void TfrmStandardLoadings::UpdateUnits()
{
    lblUnitValue->setText(UnitName(ValueQuantity()));
}

void TfrmStandardLoadings::EnableEditing(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(cbLoadType), static_cast<QWidget*>(dbcbUsesFieldWidth),
                       static_cast<QWidget*>(edtValue)})
        w->setEnabled(enabled);
}

void TfrmStandardLoadings::RefreshValues()
{
    const platform::DataSet& ds = StandardLoadingDataModule->ClientDataSet;
    // The box and the type are set first, since UpdateUnits and ValueUnitFactor read them from the
    // controls; the other way round the value would show in the previous record's unit. The stored
    // type is clamped: 0 becomes 1 and selects index 0, 15 becomes 11 and selects index 10.
    FRefreshing = true;
    dbcbUsesFieldWidth->setChecked(ds.asBoolean(u"UsesFieldWidth"));
    cbLoadType->setCurrentIndex(CBIndexFromLoadTypeNumber(std::clamp(int(ds.asInteger(u"LoadType")), 1, 11)));
    UpdateUnits();
    ShowNumber(edtValue, ds.asFloat(u"Value"), ValueUnitFactor());
    FRefreshing = false;
}

void TfrmStandardLoadings::AcceptValue()
{
    // The factor leads from stored to shown units, so typed text is divided by it: with a factor
    // of 0.001, a typed 5 is stored as 5000.
    StandardLoadingDataModule->SetValue(EditNumber(edtValue) / ValueUnitFactor());
    SetBufferChanged();
}

void TfrmStandardLoadings::AcceptLoadType()
{
    if (FRefreshing)
        return;
    StandardLoadingDataModule->SetLoadType(LoadTypeNumberFromCBIndex(cbLoadType->currentIndex()));
    SetBufferChanged();
    UpdateUnits();
}

void TfrmStandardLoadings::dbcbUsesFieldWidthClick()
{
    StandardLoadingDataModule->SetUsesFieldWidth(dbcbUsesFieldWidth->isChecked());
    SetBufferChanged();
    UpdateUnits();
}

// Takes the values from the module's edit buffer and not from the controls, so they are in stored
// units and need no conversion on the way back.
void TfrmStandardLoadings::KeepValues()
{
    FKeptType = StandardLoadingDataModule->LoadType();
    FKeptUsesFieldWidth = StandardLoadingDataModule->UsesFieldWidth();
    FKeptValue = StandardLoadingDataModule->LoadValue();
}

void TfrmStandardLoadings::WriteKeptValues()
{
    // The kept values go to the data set's fields as well as to the edit buffer. Writing one of
    // the two would leave the record and the buffer with different values.
    platform::DataSet& ds = StandardLoadingDataModule->ClientDataSet;
    ds.setValue(u"LoadType", FKeptType);
    ds.setValue(u"UsesFieldWidth", FKeptUsesFieldWidth);
    ds.setValue(u"Value", FKeptValue);
    StandardLoadingDataModule->SetLoadType(FKeptType);
    StandardLoadingDataModule->SetUsesFieldWidth(FKeptUsesFieldWidth);
    StandardLoadingDataModule->SetValue(FKeptValue);
}

QWidget* TfrmStandardLoadings::FocusAfterName() const { return cbLoadType; }

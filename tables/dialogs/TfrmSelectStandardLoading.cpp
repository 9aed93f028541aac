// Standard-loading picker over the standard-loading library.
#include "tables/dialogs/TfrmSelectStandardLoading.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/core/DataSet.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/libraries/TStandardLoadingDataModule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

// Lets the user pick a standard loading from the library and, where the loading calls for it,
// enter a field width. ShowRecord copies the current record into hidden controls, and the change
// handlers move type, value and name from there into the result fields, from which the info box is
// written. Value and width are stored without the project's unit factor, which is applied only for
// display. The entered width and its flag reach their fields only on OK, and FormClose clears the
// search flag, so the caller sets it anew for each show.
TSingleInstance<TfrmSelectStandardLoading> frmSelectStandardLoading;

namespace {
constexpr int kFieldWidthQuantity = 28;
// Field widths smaller than this count as not set.
constexpr double kZeroWidth = 1e-8;

platform::DataSet* OpenLoadings()
{
    return StandardLoadingDataModule != nullptr && StandardLoadingDataModule->LibIsOpen()
               ? &StandardLoadingDataModule->ClientDataSet
               : nullptr;
}

// Unit factor of a quantity in the project's units; 1 without a project.
double UnitFactor(int quantity)
{
    const double f = gpConstruction != nullptr ? gpConstruction->GetUnitFactor(quantity) : 1.0;
    // Replaces 0, infinity and NaN by 1, because btnOKClick divides by this factor.
    return f != 0.0 && std::isfinite(f) ? f : 1.0;
}
}  // namespace

TfrmSelectStandardLoading::TfrmSelectStandardLoading(QWidget* parent) : TLibraryPickDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectStandardLoading"));
    setWindowTitle(QStringLiteral("Selecteer standaard belasting"));
    SetHelpContext(kHelpContext);

    dbgrdStandardLoadings = new TLibraryPickGrid(pnlMain);
    dbgrdStandardLoadings->setObjectName(QStringLiteral("dbgrdStandardLoadings"));
    dbgrdStandardLoadings->SetColumnTitle(QStringLiteral("Belasting naam"));
    grpInfo = new QGroupBox(QStringLiteral("Informatie"), pnlMain);
    grpInfo->setObjectName(QStringLiteral("grpInfo"));
    memInfo = new QPlainTextEdit(grpInfo);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    (new QVBoxLayout(grpInfo))->addWidget(memInfo);
    lblFieldWidth = new QLabel(QStringLiteral("&Veldlengte"), pnlMain);
    lblFieldWidth->setObjectName(QStringLiteral("lblFieldWidth"));
    edtFieldWidth = new TVekNumEdit(pnlMain);
    edtFieldWidth->setObjectName(QStringLiteral("edtFieldWidth"));
    edtFieldWidth->SetValueType(AsFixed);
    edtFieldWidth->SetMaxLength(12);
    edtFieldWidth->SetMaxDigit(2);
    edtFieldWidth->SetMinValue(0.01);
    edtFieldWidth->SetMaxValue(1e8);
    lblFieldWidth->setBuddy(edtFieldWidth);
    auto* layout = new QGridLayout(pnlMain);
    layout->addWidget(dbgrdStandardLoadings, 0, 0, 3, 1);
    layout->addWidget(grpInfo, 0, 1, 1, 2);
    layout->addWidget(lblFieldWidth, 1, 1);
    layout->addWidget(edtFieldWidth, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);

    dbedtName = HiddenEdit("dbedtName");
    dbedtLoadType = HiddenEdit("dbedtLoadType");
    dbedtValue = HiddenEdit("dbedtValue");
    dbchkUsesFieldWidth = new QCheckBox(pnlMain);
    dbchkUsesFieldWidth->setObjectName(QStringLiteral("dbchkUsesFieldWidth"));
    dbchkUsesFieldWidth->setVisible(false);
    lblFieldWidth->setVisible(false);
    edtFieldWidth->setVisible(false);
    connect(dbgrdStandardLoadings, &TLibraryPickGrid::RecordChanged, this,
            &TfrmSelectStandardLoading::TakeOverRecord);
    connect(dbgrdStandardLoadings, &TLibraryPickGrid::RecordDoubleClicked, this,
            &TfrmSelectStandardLoading::btnOKClick);
    // Replaces the base class's connection, so OK and a double click in the grid both end up in
    // the handler that stores the field width.
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectStandardLoading::btnOKClick);

    bSearchOnName = false;
    resize(520, 360);
}

bool TfrmSelectStandardLoading::GetbUsesFieldWidth() const
{
    // Reads the current record's flag from the hidden checkbox; the field bUsesFieldWidth gets it
    // only on OK.
    return dbchkUsesFieldWidth->isChecked();
}

void TfrmSelectStandardLoading::FormShow()
{
    FFailed = false;
    const bool exists = StandardLoadingDataModule != nullptr && StandardLoadingDataModule->LibExists();
    if (!exists) {
        VekDispError("Kan belastingenbestand niet openen");
        FFailed = true;
    }
    platform::DataSet* ds = OpenLoadings();
    // Fills the hidden controls first, since the first-use handlers below read from them.
    ShowRecord();
    if (!FBound && ds != nullptr) {
        // The library's first record fills what neither the caller nor an earlier use set.
        FBound = true;
        if (nStandardLoadingLoadType == 0)
            dbedtLoadTypeChange();
        if (dStandardLoadingValue == 0.0)
            dbedtValueChange();
        if (sStandardLoadingName.isEmpty())
            dbedtNameChange();
    }
    // Needed here as well: when the caller has already set a name, the name handler has not run to
    // write the info.
    UpdateInfo();
    UpdateControls();

    // A width near zero becomes 1.0. With a unit factor of 1000, a stored 2.5 appears as 2500.00
    // and btnOKClick divides it back to 2.5.
    const double width = std::fabs(dFieldWidth) < kZeroWidth ? 1.0 : dFieldWidth;
    edtFieldWidth->setText(QString::fromStdString(FormatFixed(width * UnitFactor(kFieldWidthQuantity), 2)));
    // The tests run left to right, so findKey is reached only with an open dataset and a name;
    // without a match the result fields stay as they are.
    if (exists && ds != nullptr && bSearchOnName && !sStandardLoadingName.trimmed().isEmpty()
        && ds->findKey(sStandardLoadingName))
        TakeOverRecord();
    dbgrdStandardLoadings->Fill(ds);
    dbgrdStandardLoadings->setFocus(Qt::OtherFocusReason);
}

void TfrmSelectStandardLoading::ShowRecord()
{
    const platform::DataSet* ds = OpenLoadings();
    // Type, value and flag first: the name's handler shows them.
    dbedtLoadType->setText(LibraryFieldText(ds, u"LoadType"));
    dbedtValue->setText(LibraryFieldText(ds, u"Value"));
    // Without an active dataset the box is cleared, which hides the width edit at the next
    // UpdateControls.
    dbchkUsesFieldWidth->setChecked(ds != nullptr && ds->active() && ds->asBoolean(u"UsesFieldWidth"));
    dbedtName->setText(LibraryFieldText(ds, u"Name"));
}

void TfrmSelectStandardLoading::TakeOverRecord()
{
    ShowRecord();
    dbedtLoadTypeChange();
    dbedtValueChange();
    // The name goes last because, of the three, only its handler rewrites the info box, which must
    // see the new type and value.
    dbedtNameChange();
}

void TfrmSelectStandardLoading::dbedtNameChange()
{
    const QString text = dbedtName->text();
    if (!text.trimmed().isEmpty())
        sStandardLoadingName = text;
    UpdateInfo();
    UpdateControls();
}

void TfrmSelectStandardLoading::dbedtLoadTypeChange()
{
    const QString text = dbedtLoadType->text();
    // The bounds passed match the non-negative range of int, into which the result is cast.
    if (!text.trimmed().isEmpty())
        nStandardLoadingLoadType = int(LibraryFieldNumber(text, 0, INT_MAX));
}

void TfrmSelectStandardLoading::dbedtValueChange()
{
    const QString text = dbedtValue->text();
    if (!text.trimmed().isEmpty())
        dStandardLoadingValue = LibraryFieldNumber(text, -1e30, 1e30);
}

void TfrmSelectStandardLoading::UpdateInfo()
{
    const bool perWidth = GetbUsesFieldWidth();
    const int type = nStandardLoadingLoadType;
    double factor = 1.0;
    QString unit;
    // Outside types 1 to 11, or without a project, the value is shown with factor 1 and no unit
    // text. The per-width flag takes part in the choice of unit index.
    if (type >= 1 && type <= 11 && gpConstruction != nullptr) {
        const int q = gpConstruction->GetUnitIndexMemberLoad(perWidth, type);
        factor = UnitFactor(q);
        unit = QString::fromStdString(gpConstruction->GetUnitNameBraced(q));
    }
    memInfo->clear();
    memInfo->appendPlainText(QStringLiteral("Type: %1").arg(TStandardLoadingDataModule::LoadTypeText(type)));
    memInfo->appendPlainText(perWidth ? QStringLiteral("Belasting vermenigvuldigen met veldlengte")
                                      : QStringLiteral("Veldlengte wordt niet gebruikt"));
    // A stored 1.5 with factor 1000 is shown as 1500.00; the stored value itself stays unscaled.
    memInfo->appendPlainText(QStringLiteral("Belasting: %1 %2")
                                 .arg(QString::fromStdString(FormatFixed(dStandardLoadingValue * factor, 2)), unit));
}

void TfrmSelectStandardLoading::UpdateControls()
{
    const bool perWidth = GetbUsesFieldWidth();
    lblFieldWidth->setVisible(perWidth);
    edtFieldWidth->setVisible(perWidth);
}

void TfrmSelectStandardLoading::btnOKClick()
{
    btnOK->setFocus(Qt::OtherFocusReason);  // the edit's exit check first
    // Undoes the scaling of FormShow. Width and flag are stored before the base handler runs, so
    // they are already set if that handler ends the dialog.
    dFieldWidth = VekStrToFloat(edtFieldWidth->text().toStdString(), -5e300, 5e300) / UnitFactor(kFieldWidthQuantity);
    bUsesFieldWidth = GetbUsesFieldWidth();
    TfrmDialog::btnOKClick();
}

void TfrmSelectStandardLoading::FormClose()
{
    bSearchOnName = false;
}

// Units setup dialog.
#include "shell/TfrmSetupUnits.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

// Lets the user pick a unit for each quantity in a list, working on the dialog's own mUnits.
// Showing the dialog fills the list, moving through the list refills the combo box for that
// quantity, and picking a combo entry writes mUnits and fills the list again. FRow holds the
// selected row throughout, so the selection survives these refills.
TSingleInstance<TfrmSetupUnits> frmSetupUnits;

TfrmSetupUnits::TfrmSetupUnits(QWidget* parent)
    : TfrmDialog(parent)
{
    setObjectName("frmSetupUnits");
    setWindowTitle("Eenheden instellen");
    SetHelpContext(146);

    auto* lay = new QHBoxLayout(pnlMain);
    lstUnits = new QListWidget(pnlMain);
    lay->addWidget(lstUnits, 1);
    auto* right = new QVBoxLayout;
    lblUnit = new QLabel("Ingestelde eenheid", pnlMain);
    cmbUnit = new QComboBox(pnlMain);
    cmbUnit->setEditable(false);
    right->addWidget(lblUnit);
    right->addWidget(cmbUnit);
    right->addStretch();
    lay->addLayout(right);

    // A click on the row that is already current changes no row, so it needs its own connection.
    connect(lstUnits, &QListWidget::itemClicked, this, [this] { UpdateUnitChoice(); });
    connect(lstUnits, &QListWidget::currentRowChanged, this, [this] {
        if (!FFilling)
            UpdateUnitChoice();
    });
    connect(cmbUnit, &QComboBox::activated, this, [this](int i) { UnitChosen(i); });
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TfrmSetupUnits::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FillList();
}

void TfrmSetupUnits::FillList()
{
    // clear() and setCurrentRow() can emit currentRowChanged; the flag holds that back, so the
    // combo is filled once, after the list is complete.
    FFilling = true;
    lstUnits->clear();
    for (int q = 1; q <= kNumUnitQuantities; ++q)
        lstUnits->addItem(QString::fromStdString(mUnits.GetUnitDescription(q) + " " + mUnits.GetUnitNameBraced(q)));
    lstUnits->setCurrentRow(FRow);
    FFilling = false;
    UpdateUnitChoice();
}

void TfrmSetupUnits::UpdateUnitChoice()
{
    if (lstUnits->currentRow() >= 0)
        FRow = lstUnits->currentRow();
    // Quantities count from 1 and rows from 0: row 4 is quantity 5.
    const int q = FRow + 1;
    const std::string current = mUnits.GetUnitName(q);
    std::vector<std::string> names;
    TOswUnits::GetTypeStringList(mUnits.GetUnitType(q), names);
    cmbUnit->clear();
    // Without a match the index stays -1 and the combo shows no selection.
    int match = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        cmbUnit->addItem(QString::fromStdString(names[i]));
        if (match < 0 && names[i] == current)
            match = static_cast<int>(i);
    }
    cmbUnit->setCurrentIndex(match);
}

void TfrmSetupUnits::UnitChosen(int index)
{
    if (index < 0 || index >= cmbUnit->count())
        return;
    // The row text contains the unit name, so the list is rebuilt after the change.
    mUnits.SetUnit(FRow + 1, cmbUnit->itemText(index).left(255).toStdString());
    FillList();
}

void TfrmSetupUnits::OKClick()
{
    mbUnitsChanged = true;
    btnOKClick();
}
